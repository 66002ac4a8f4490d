/*
 * Checks which program of the installation's Samples folder SampleProgram::PathFor picks for each
 * machine description, comparing only the file name of the returned path. A missing Samples folder
 * must yield an empty path. Read must load a picked program, fail with a limit of 10, and fail for
 * an absent file.
 */
#include "preview/SampleProgram.h"

#include <gtest/gtest.h>

#include <string>
#include "tests/common/TestPaths.h"

namespace {

const std::string kSamples = test_paths::SourceDir() + "/resources/install/Samples";

std::string NameOf(const std::string& path)
{
    // When there is no '/', find_last_of gives npos, npos + 1 wraps to 0, and the whole string is
    // returned.
    return path.substr(path.find_last_of('/') + 1);
}

struct Case {
    const char* name;
    SampleMachine machine;
    const char* sample;
};

const Case kCases[] = {
    {"ISO mill", {0, "NC", {"NCL", "ISO"}, false, 0}, "Bracket.nc"},
    {"ISO lathe with two channels", {0, "NC", {"NC"}, true, 4}, "Shaft_2CH.nc"},
    {"two turrets", {0, "MIN", {}, true, 3}, "Flange.min"},
    {"plain language by its extension", {1, "H", {"HH", "HNC"}, false, 0}, "Plate.h"},
    {"APT by its extension in any case", {2, "apt", {}, false, 0}, "Housing.apt"},
    {"a load extension", {0, "XYZ", {"MPF"}, false, 0}, "Pocket.mpf"},
    {"no extension fits: by basic type", {1, "TXT", {"TEXT"}, false, 0}, "Plate.h"},
    {"text machine type", {3, "TXT", {"TEXT"}, false, 0}, "Bracket.nc"},
    {"a basic type out of range", {9, "", {}, false, 0}, "Bracket.nc"},
};

TEST(SampleProgram, FitsTheMachineType)
{
    for (const Case& c : kCases)
        EXPECT_EQ(NameOf(SampleProgram::PathFor(kSamples, c.machine)), c.sample) << c.name;
}

TEST(SampleProgram, NoSamplesFolderGivesNothing)
{
    EXPECT_EQ(SampleProgram::PathFor(kSamples + "/missing", {}), "");
}

TEST(SampleProgram, ReadsAProgramWithinItsLimit)
{
    std::string text;
    // An all-default machine still gets a program, one starting "%\r\n".
    const std::string path = SampleProgram::PathFor(kSamples, {});
    ASSERT_TRUE(SampleProgram::Read(path, text));
    EXPECT_TRUE(text.starts_with("%\r\n")) << text.substr(0, 20);
    EXPECT_FALSE(SampleProgram::Read(path, text, 10));
    EXPECT_FALSE(SampleProgram::Read(kSamples + "/none.nc", text));
}

} // namespace
