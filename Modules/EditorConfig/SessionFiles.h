#pragma once
// The files a setup session may write, as they were when it began: for each path whether a file
// was there and its bytes. Restore puts every one back as it was (a file that was missing is
// removed again, and so are the folders made for it); a file that still holds its old bytes is
// not touched, so that restoring an unchanged installation writes nothing.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class SessionFiles {
public:
    // Remembers the file at path as it is now; a path already remembered keeps its first state.
    // Empty paths are ignored.
    void Keep(std::string_view path);
    // Takes the present state of every remembered path as the new starting point.
    void KeepAgain();
    // Puts every remembered file back as it was. False when a file could not be put back.
    bool Restore() const;

    bool Holds(std::string_view path) const;
    void Clear() { files_.clear(); }

private:
    struct State {
        std::optional<std::string> content; // nothing when no file was there
        std::string existingFolder;         // without a file: its nearest folder that existed
    };

    // Nothing when the file is there but cannot be read.
    static std::optional<State> Read(const std::string& path);
    static bool RestoreOne(const std::string& path, const State& state);

    // Resolved path -> its state.
    std::map<std::string, State> files_;
};
