#pragma once
// A host installation for machine-type tests: the configuration root is the temporary
// installation folder, the host's texts are English ("us"), the locale is metric unless a
// test says otherwise, and translation goes through a table the test can fill.

#include "InstallPathsFixture.h"

#include "platform/HostEnvironment.h"
#include "store/MachineType.h"
#include "support/GString.h"
#include "support/MessageTable.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "tests/common/TestPaths.h"

class MachineTypeFixture : public InstallPathsFixture {
protected:
    void SetUp() override
    {
        InstallPathsFixture::SetUp();
        previousTable_ = MessageTable::Host().Table();
        if (previousTable_ != nullptr)
            savedTable_ = *previousTable_;
        UseLanguage("us");
        platform::HostEnvironment::SetLocaleIsInch(0);
        translations().clear();
        previousTranslator_ = MachineType::SetTranslator(&FakeTranslate);
        std::filesystem::create_directories(Install() + "/Types");
    }

    void TearDown() override
    {
        MachineType::SetTranslator(previousTranslator_);
        platform::HostEnvironment::SetLocaleIsInch(-1);
        if (previousTable_ != nullptr)
            MessageTable::Host().Bind(savedTable_);
        else
            MessageTable::Host().Unbind();
        InstallPathsFixture::TearDown();
    }

    // The host's message table with code as its language (text 312).
    void UseLanguage(const std::string& code)
    {
        texts_.assign(700, nullptr);
        language_ = code;
        texts_[MessageTable::kLanguageCode] = language_.c_str();
        texts_[MessageTable::kRequiredEntry] = "***";
        MessageTable::Host().Bind({texts_.data(), static_cast<std::uint32_t>(texts_.size())});
    }

    // English literals and what the fake translation turns them into.
    static std::map<std::string, std::string>& translations()
    {
        static std::map<std::string, std::string> table;
        return table;
    }
    static char* FakeTranslate(char* buffer, std::size_t size)
    {
        auto it = translations().find(buffer);
        if (it != translations().end())
            GString::CopyBounded(buffer, it->second, size);
        return buffer;
    }

    std::string TypePath(const std::string& name) const { return MachineType::FilePath(name); }
    void WriteType(const std::string& name, const std::string& content) const
    {
        std::ofstream(TypePath(name), std::ios::binary) << content;
    }
    std::string ReadType(const std::string& name) const
    {
        std::ifstream in(TypePath(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The file's text with the installation folder written as @INSTALL@, as golden files hold it.
    std::string WithInstallPlaceholder(std::string text) const
    {
        const std::string install = Install();
        for (std::size_t at = text.find(install); at != std::string::npos; at = text.find(install, at))
            text.replace(at, install.size(), "@INSTALL@");
        return text;
    }

    static std::string Golden(const std::string& name)
    {
        std::ifstream in(test_paths::SourceDir() + "/tests/data/machinetype/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A file of the current version in steady state: created from a file holding only the
    // name and description, loaded, and saved on release (the first load marks it changed).
    std::string SteadyStateType(const std::string& name, const std::string& extra = {})
    {
        WriteType(name, "[GENERAL]\r\nTYPENAME = " + name + "\r\nDESCRIPTION = " + name + " machine\r\n" + extra);
        { MachineType type(TypePath(name).c_str()); }
        { MachineType type(TypePath(name).c_str()); }
        return ReadType(name);
    }

    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The lines of after that differ from before at the same place; both texts must have
    // the same number of lines.
    static std::vector<std::string> ChangedLines(const std::string& before, const std::string& after)
    {
        std::vector<std::string> a = Lines(before);
        std::vector<std::string> b = Lines(after);
        std::vector<std::string> changed;
        if (a.size() != b.size())
            return {"line count " + std::to_string(a.size()) + " -> " + std::to_string(b.size())};
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                changed.push_back(b[i]);
        return changed;
    }

private:
    const EcMessageTable* previousTable_ = nullptr;
    EcMessageTable savedTable_{};
    std::vector<const char*> texts_;
    std::string language_;
    MachineType::Translator previousTranslator_ = nullptr;
};
