/*
 * Checks the path text helpers, and MakePath under a host that is not recognised, so the
 * configuration root is the installation folder itself. NormalizePath and JoinPath are checked on
 * text alone. MakePath formats its pattern and joins it below the root; when the shared settings
 * file names a TYPESDIR in its GLOBAL section, a leading Types folder goes there instead. Through
 * the fixture, each MakePath test gets a fresh executable path and fresh cached decisions.
 */
#include "InstallPathsFixture.h"

#include "store/MakePath.h"
#include "store/NormalizePath.h"

#include <cstring>

namespace {

namespace fs = std::filesystem;

// An input and the exact text NormalizePath must return for it.
struct TextCase {
    const char* input;
    const char* expected;
};

} // namespace

TEST(NormalizePath, FollowsTheSeparatorQuoteAndBlankRules)
{
    // Backslashes become slashes, runs of separators collapse, outer quotes, blanks and trailing
    // separators go, and a path of the root alone ends up empty, so "/" gives "".
    const TextCase cases[] = {
        {"C:\\VELMO\\Cfg", "C:/VELMO/Cfg"},
        {"/opt/velmo/", "/opt/velmo"},
        {"/opt/velmo\\/ \t", "/opt/velmo"},
        {" \t\"/opt/velmo\"", "/opt/velmo"},
        {"\"\"/opt/velmo\\\"\"", "/opt/velmo"},
        {"/opt//velmo\\\\\\Cfg", "/opt/velmo/Cfg"},
        {"\\\\server\\share\\", "//server/share"},   // a leading pair stays
        {"///server//share", "//server/share"},      // a leading run becomes that pair
        {" \"\\\\server", "//server"},
        {"/my \"odd\" folder/a b", "/my \"odd\" folder/a b"}, // inner blanks and quotes stay
        {"Cfg\\VELMO.INI", "Cfg/VELMO.INI"},
        {"/", ""},
        {"  \"\" ", ""},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(NormalizePath(c.input), c.expected);
    }
}

TEST(NormalizePath, JoinPutsExactlyOneSeparatorBetween)
{
    struct Case {
        const char* base;
        const char* relative;
        const char* expected;
    };
    // An empty relative part leaves the base as it is, while an empty base still gets the one
    // separator, giving "/Cfg".
    const Case cases[] = {
        {"/opt/velmo", "Cfg\\VELMO.INI", "/opt/velmo/Cfg/VELMO.INI"},
        {"/opt/velmo\\", "\\Cfg\\VELMO.INI", "/opt/velmo/Cfg/VELMO.INI"},
        {"/opt/velmo/", "/Types/%s.MAC", "/opt/velmo/Types/%s.MAC"},
        {"/opt/velmo", "", "/opt/velmo"},
        {"", "Cfg", "/Cfg"}, // the file-system root normalises to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.relative);
        EXPECT_EQ(JoinPath(c.base, c.relative), c.expected);
    }
}

// An unrecognised host: the configuration root is the installation folder.
class MakePathTest : public InstallPathsFixture {
protected:
    void SetUp() override
    {
        InstallPathsFixture::SetUp();
        // The fixture's host is swapped for nceditor, which these tests take as unrecognised, so
        // the root is the installation folder.
        UseHost("nceditor");
    }
    std::string Root() const { return Install(); }
    void SetTypesDir(const std::string& folder) const
    {
        // Replaces the whole shared file, so each call drops any TYPESDIR written before.
        WriteSharedFile("[GLOBAL]\r\nTYPESDIR=" + folder + "\r\n");
    }
};

TEST_F(MakePathTest, BuildsBelowTheRootWithOneSeparator)
{
    struct Case {
        const char* format;
        const char* expectedBelowRoot;
    };
    // The %s takes "MILL"; a leading separator or none gives the same result, and an empty format
    // yields the root alone.
    const Case cases[] = {
        {"\\Types\\%s.MAC", "/Types/MILL.MAC"},
        {"Types\\%s.MAC", "/Types/MILL.MAC"},
        {"Cfg\\VELMO.INI", "/Cfg/VELMO.INI"},
        {"\\Cfg\\VELMO.INI", "/Cfg/VELMO.INI"},
        {"/Templates/*.typ", "/Templates/*.typ"},
        {"Types", "/Types"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        char out[kMakePathSize];
        // MakePath hands back the buffer it was given, so the call can sit inside an expression.
        EXPECT_EQ(MakePath(out, c.format, "MILL"), out);
        EXPECT_EQ(std::string(out), Root() + c.expectedBelowRoot);
    }
}

TEST_F(MakePathTest, TypesDirMovesOnlyTheMachineTypeFolder)
{
    // Given as the other system writes it, with a trailing separator.
    const std::string typesDir = temp_.File("my types");
    SetTypesDir(typesDir + "\\");
    struct Case {
        const char* format;
        std::string expected;
    };
    // Only a first component named Types, in any case, moves to TYPESDIR, and the trailing
    // backslash from the settings is dropped; Cfg and Templates stay below the root.
    const Case cases[] = {
        {"\\Types\\%s.MAC", typesDir + "/MILL.MAC"},
        {"/TYPES/%s.MAC", typesDir + "/MILL.MAC"},
        {"types\\User5Axis.cfg", typesDir + "/User5Axis.cfg"},
        {"Types", typesDir},
        {"Cfg\\VELMO.INI", Root() + "/Cfg/VELMO.INI"},
        {"\\Templates\\5Axis.cfg", Root() + "/Templates/5Axis.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        char out[kMakePathSize];
        MakePath(out, c.format, "MILL");
        EXPECT_EQ(std::string(out), c.expected);
    }
    EXPECT_TRUE(fs::is_directory(typesDir)); // created on the way
}

TEST_F(MakePathTest, TypesDirIsReadOnEveryCall)
{
    char out[kMakePathSize];
    // With no shared file yet, the path stays below the root; each rewrite of TYPESDIR then takes
    // effect on the very next call without any Reset.
    EXPECT_EQ(std::string(MakePath(out, "\\Types\\%s.MAC", "MILL")), Root() + "/Types/MILL.MAC");
    SetTypesDir(temp_.File("first"));
    EXPECT_EQ(std::string(MakePath(out, "\\Types\\%s.MAC", "MILL")), temp_.File("first/MILL.MAC"));
    SetTypesDir(temp_.File("second"));
    EXPECT_EQ(std::string(MakePath(out, "\\Types\\%s.MAC", "MILL")), temp_.File("second/MILL.MAC"));
}

TEST_F(MakePathTest, TypesDirThatCannotBeCreatedIsIgnored)
{
    // A file named blocker makes the TYPESDIR folder impossible to create, so MakePath keeps the
    // Types folder below the root.
    temp_.Write("blocker", "a file where a folder should be");
    SetTypesDir(temp_.File("blocker/types"));
    char out[kMakePathSize];
    EXPECT_EQ(std::string(MakePath(out, "\\Types\\%s.MAC", "MILL")), Root() + "/Types/MILL.MAC");
}

TEST_F(MakePathTest, UntidyExecutablePathGivesATidyRoot)
{
    const std::string tidy = Install();
    // Every slash is turned into a backslash, so the whole executable path reads as the other
    // system would write it.
    std::string backslashed = tidy + "\\nceditor";
    for (char& c : backslashed)
        c = c == '/' ? '\\' : c;
    const std::string untidy[] = {
        temp_.path() + "//" + std::string(kTitle) + "//nceditor",
        backslashed,
    };
    for (const std::string& executable : untidy) {
        SCOPED_TRACE(executable);
        platform::HostEnvironment::SetExecutablePath(executable);
        // Reset is needed because the root is worked out once from the executable path and then
        // kept.
        InstallPaths::Reset();
        char out[kMakePathSize];
        EXPECT_EQ(std::string(MakePath(out, "Cfg\\VELMO.INI")), tidy + "/Cfg/VELMO.INI");
        EXPECT_EQ(InstallPaths::BelowInstallFolder("\\Samples"), tidy + "/Samples");
    }
}

TEST_F(MakePathTest, FormattedPartIsCutAt1024Characters)
{
    const std::string longName(3000, 'a');
    char out[kMakePathSize];
    MakePath(out, "%s", longName.c_str());
    // Of the 3000 characters from %s, only the first kMakePathFormattedMax survive the join below
    // the root.
    EXPECT_EQ(std::string(out), Root() + "/" + std::string(kMakePathFormattedMax, 'a'));
}

TEST_F(MakePathTest, StringFormMatchesBufferForm)
{
    char out[kMakePathSize];
    MakePath(out, "\\Types\\%s.MAC", "LATHE");
    // The string form takes text that is already formatted and must give the same path as the
    // buffer form.
    EXPECT_EQ(MakePath("\\Types\\LATHE.MAC"), out);
}
