// The host on a copy of the sample installation, as a separate process: start-up problems are
// reported with a clear text, and without a real display it never waits for a prompt.
#include "platform/FileSystem.h"
#include "store/IniFile.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "tests/common/TestPaths.h"

namespace {

// The default machine of the five-axis setup: a machine, so a window would open for it.
constexpr char kMachine[] = "1$DMU-70$1$1$1$0$1$-1$0$0$-155$180$0$1$1$2$0$0$1$0$0$0$-99999$99999$0$0$1";
// A host that has not ended after this long waits for something: the case fails.
constexpr int kHangGuardMs = 60000;

struct HostRun {
    int exitCode = -1;
    bool ended = false;
    std::string errors;
};

class HostStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        install_ = folder_.path().toStdString() + "/install";
        test_paths::CopyFreshInstallation(install_);
    }

    HostRun Start(const QStringList& arguments, const QString& platform = "offscreen")
    {
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", folder_.path() + "/appdata");
        environment.insert("DISPLAY", ":99"); // a display server that offscreen does not use
        environment.remove("WAYLAND_DISPLAY");
        if (platform.isEmpty())
            environment.remove("QT_QPA_PLATFORM");
        else
            environment.insert("QT_QPA_PLATFORM", platform);
        host.setProcessEnvironment(environment);
        host.start(QString::fromStdString(install_ + "/VELMOEdit"),
                   QStringList{"--install", QString::fromStdString(install_)} + arguments);
        HostRun run;
        run.ended = host.waitForFinished(kHangGuardMs);
        if (!run.ended) {
            host.kill();
            host.waitForFinished();
        }
        run.exitCode = host.exitCode();
        run.errors = host.readAllStandardError().toStdString();
        return run;
    }

    // The global settings file the host uses (it names its configuration root on standard error).
    std::string SettingsFile()
    {
        const HostRun run = Start({"--five-axis", "not a machine"});
        const QRegularExpressionMatch match =
            QRegularExpression("settings (.*), language").match(QString::fromStdString(run.errors));
        EXPECT_TRUE(match.hasMatch()) << run.errors;
        return match.captured(1).toStdString() + "/Cfg/VELMO.INI";
    }

    // The settings file as a save makes it: a start that saves nothing leaves no file or folder.
    static void WriteSetting(const std::string& file, const char* section, const char* key, const char* value)
    {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        IniFile(file.c_str()).WriteString(section, key, value);
    }

    void SetPassword()
    {
        WriteSetting(SettingsFile(), "SYSTEM", "PASSWORD", "4142"); // "AB"
    }

    QTemporaryDir folder_;
    std::string install_;
};

TEST_F(HostStartTest, WithAPasswordSetNothingThatWouldAskWaitsWithoutARealDisplay)
{
    SetPassword();
    const std::vector<QStringList> commands = {
        {"--five-axis", kMachine}, {"--check-password"}, {"--page", "5"}, {"--page", "0"}};
    for (const QString platform : {"offscreen", "minimal", "offscreen:size=1366x768"}) {
        for (const QStringList& command : commands) {
            const HostRun run = Start(command, platform);
            const std::string what = platform.toStdString() + " " + command.join(' ').toStdString();
            ASSERT_TRUE(run.ended) << what << ": the host waited for an answer";
            EXPECT_NE(run.exitCode, 0) << what;
            EXPECT_NE(run.errors.find("no display to"), std::string::npos) << what << "\n" << run.errors;
        }
    }
}

TEST_F(HostStartTest, WithoutAPasswordTheSetupWindowIsRefusedButAStringThatIsNoMachineIsAnswered)
{
    const HostRun window = Start({"--page", "0"});
    ASSERT_TRUE(window.ended);
    EXPECT_NE(window.exitCode, 0);
    EXPECT_NE(window.errors.find("no display to show the setup window on"), std::string::npos) << window.errors;

    // The library refuses a string that is no machine before it shows anything: it can answer.
    const HostRun notMachine = Start({"--five-axis", "1$M$1"});
    ASSERT_TRUE(notMachine.ended);
    EXPECT_EQ(notMachine.exitCode, 3) << notMachine.errors;
    EXPECT_EQ(notMachine.errors.find("no display"), std::string::npos) << notMachine.errors;
}

TEST_F(HostStartTest, AMissingMessageFileIsNamedPlainly)
{
    struct Case {
        const char* language;
        std::vector<const char*> removed; // message files taken away
        int exitCode;
        const char* said;
    };
    const Case cases[] = {
        // In this order: each case takes more away.
        {"xx", {}, 3, "There are no texts for the language \"xx\""},
        {"us", {"msg_us.bin"}, 1, "(msg_us.bin cannot be read)"},
        {"de", {"msg_us.bin", "msg_de.bin"}, 1, "(neither msg_de.bin nor msg_us.bin can be read)"},
    };
    for (const Case& c : cases) {
        for (const char* file : c.removed)
            platform::FileSystem::Delete(install_ + "/Msg/" + file);
        const HostRun run = Start({"--language", c.language, "--five-axis", "1$M$1"});
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.language << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.language << "\n" << run.errors;
        EXPECT_EQ(run.errors.find("msg_us.bin or msg_us.bin"), std::string::npos) << run.errors;
    }
}

TEST_F(HostStartTest, AFirstStartAndAnInstallationWithoutMachineTypesAreReported)
{
    const std::string settings = SettingsFile();
    platform::FileSystem::Delete(settings);
    for (const platform::FoundEntry& entry : platform::FileSystem::Find(install_ + "/Types/*.MAC"))
        platform::FileSystem::Delete(install_ + "/Types/" + entry.name);
    const HostRun run = Start({"--five-axis", "1$M$1"});
    ASSERT_TRUE(run.ended);
    EXPECT_NE(run.errors.find("There was no settings file: the editor starts with its default settings and "
                              "keeps them in " + settings),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("There are no machine types in "), std::string::npos) << run.errors;
    // Once the editor has kept its settings there, the file is no news.
    WriteSetting(settings, "SYSTEM", "WARNINGBEEP", "Yes");
    const HostRun again = Start({"--five-axis", "1$M$1"});
    EXPECT_EQ(again.errors.find("There was no settings file"), std::string::npos) << again.errors;
}

TEST_F(HostStartTest, AStartOnAFreshInstallationThatSavesNothingLeavesItAsItWas)
{
    const auto tree = [this] {
        std::map<std::string, std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(install_)) {
            std::string bytes = entry.is_directory() ? "<folder>" : std::string();
            if (entry.is_regular_file())
                platform::FileSystem::ReadWhole(entry.path().string(), bytes);
            names[std::filesystem::relative(entry.path(), install_).string()] = bytes;
        }
        return names;
    };
    const auto before = tree();
    for (const QStringList& command : {QStringList{"--five-axis", "1$M$1"}, QStringList{"--list-types"}}) {
        const HostRun run = Start(command);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.errors.find("cannot be created"), std::string::npos) << run.errors;
        EXPECT_TRUE(tree() == before) << command.join(' ').toStdString() << "\n" << run.errors;
    }
}

} // namespace
