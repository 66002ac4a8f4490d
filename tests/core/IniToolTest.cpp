// ec-ini on the command line: a write that lands exits 0, a dropped one exits 1 and says why
// on standard error, leaving the file as it was; a wrong command line exits 2.
#include "platform/FileLock.h"

#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "tests/common/TestPaths.h"

namespace {

constexpr char kSettings[] = "[GENERAL]\r\nLANGUAGE\t= English\r\n";

std::string Quoted(const std::string& word)
{
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The tool's exit code; what it said on standard error goes to dir/stderr.txt.
int RunTool(const TempDir& dir, const std::vector<std::string>& args)
{
    std::string command = Quoted(test_paths::IniToolPath());
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    command += " >/dev/null 2>" + Quoted(dir.File("stderr.txt"));
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(IniToolExit, DroppedWritesFailWithTheirReasonAndLeaveTheFile)
{
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> prepare; // makes dir/s.ini and what the case needs
        std::vector<std::string> args;               // "{dir}" stands for the case's folder
        bool unprivileged;                           // run by a user who is not root
        int exitCode;
        const char* says;  // on standard error; empty: nothing
        const char* holds; // what s.ini holds afterwards; nullptr: it is unchanged
    };
    const auto plain = [](const TempDir& dir) { dir.Write("s.ini", kSettings); };
    const Case cases[] = {
        {"a new value lands", plain, {"set", "{dir}/s.ini", "GENERAL", "LANGUAGE", "German"}, false, 0, "",
         "LANGUAGE\t= German\r\n"},
        {"a section removed", plain, {"delete", "{dir}/s.ini", "GENERAL"}, false, 0, "", "[INIFILEVERSION]"},
        {"a file of another user", plain, {"set", "{dir}/s.ini", "GENERAL", "LANGUAGE", "German"}, true, 1,
         "cannot be written", nullptr},
        {"a section of another user's file", plain, {"delete", "{dir}/s.ini", "GENERAL"}, true, 1,
         "was not written", nullptr},
        {"a folder that is not there", plain, {"set", "{dir}/missing/s.ini", "A", "K", "v"}, false, 1,
         "missing/s.ini: No such file or directory", nullptr},
        {"a new file in a folder of another user",
         [](const TempDir& dir) {
             dir.Write("s.ini", kSettings);
             ::mkdir(dir.File("locked").c_str(), 0755);
         },
         {"set", "{dir}/locked/new.ini", "A", "K", "v"}, true, 1, "locked/new.ini: Permission denied", nullptr},
        {"a symbolic link of another user",
         [](const TempDir& dir) {
             dir.Write("target.ini", kSettings);
             ::symlink(dir.File("target.ini").c_str(), dir.File("s.ini").c_str());
             ::lchown(dir.File("s.ini").c_str(), 65534, 65534); // root only: the case needs root
         },
         {"set", "{dir}/s.ini", "GENERAL", "LANGUAGE", "German"}, false, 1, "symbolic link of another user", nullptr},
        {"held by another program", plain, {"set", "{dir}/s.ini", "GENERAL", "LANGUAGE", "German"}, false, 1,
         "another program holds it", nullptr},
        {"a command line without its value", plain, {"set", "{dir}/s.ini", "GENERAL", "LANGUAGE"}, false, 2,
         "usage:", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0777); // the unprivileged run writes its stderr.txt there
        c.prepare(dir);
        const std::string before = dir.Read("s.ini");
        std::vector<std::string> args = c.args;
        for (std::string& arg : args)
            if (arg.starts_with("{dir}"))
                arg = dir.path() + arg.substr(5);
        platform::FileLock holder;
        if (std::string_view(c.what) == "held by another program") {
            ASSERT_TRUE(holder.Acquire(dir.File("s.ini"), {}));
        }
        const int exitCode =
            c.unprivileged ? unprivileged::Run([&] { return RunTool(dir, args); }) : RunTool(dir, args);
        holder.Release();
        EXPECT_EQ(exitCode, c.exitCode);
        const std::string errors = dir.Read("stderr.txt");
        if (*c.says == '\0') {
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        }
        if (c.holds) {
            EXPECT_NE(dir.Read("s.ini").find(c.holds), std::string::npos) << dir.Read("s.ini");
        } else {
            EXPECT_EQ(dir.Read("s.ini"), before);
        }
    }
}
