#pragma once
// A fresh folder under $TMPDIR (or /tmp) for one test, removed with everything in it
// when the object goes away.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TempDir {
public:
    TempDir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/ec-test-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data()))
            throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = buffer.data();
    }
    ~TempDir()
    {
        std::error_code ignored;
        // Read-only entries do not stop root, and remove_all does not follow links.
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, without a trailing separator.
    const std::string& path() const { return path_; }
    // path() + "/" + relative.
    std::string File(std::string_view relative) const { return path_ + "/" + std::string(relative); }

    // Writes content to the file (binary, truncating, folders must exist).
    void Write(std::string_view relative, std::string_view content) const
    {
        std::ofstream out(File(relative), std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out)
            throw std::runtime_error("cannot write " + File(relative));
    }
    // The file's whole content; empty when it cannot be read.
    std::string Read(std::string_view relative) const
    {
        std::ifstream in(File(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Names in the folder (not recursive), sorted.
    std::vector<std::string> List(std::string_view relative = {}) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(
                 relative.empty() ? path_ : File(relative)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};
