// The layout a machine-type file gets: a new file fills itself with every key in the order
// loading reads them, and the first release writes the record back in its saved form.

#include "MachineTypeFixture.h"

#include <gtest/gtest.h>

namespace {

class MachineTypeLayoutTest : public MachineTypeFixture {
protected:
    void WriteNewFile(int basicType)
    {
        std::string content = "[GENERAL]\r\nTYPENAME = 1A2B3C4D\r\nDESCRIPTION = Vertical mill\r\n";
        if (basicType != 0)
            content += "BASICTYPE = " + std::to_string(basicType) + "\r\n";
        WriteType("MILL", content);
    }

    // Loads a file that holds only the two names and returns what the load left in it.
    std::string FillNewFile(int basicType)
    {
        WriteNewFile(basicType);
        MachineType type(TypePath("MILL").c_str());
        EXPECT_TRUE(type.loaded);
        std::string filled = ReadType("MILL");
        type.loaded = false; // keep the release from saving: the layout of the load alone
        return filled;
    }

    void ExpectGolden(const std::string& actual, const std::string& name)
    {
        std::string text = WithInstallPlaceholder(actual);
        std::string expected = Golden(name);
        if (text != expected)
            std::ofstream(::testing::TempDir() + "/" + name, std::ios::binary) << text;
        EXPECT_EQ(text, expected) << "actual text written to " << ::testing::TempDir() << "/" << name;
    }
};

TEST_F(MachineTypeLayoutTest, NewIsoFileIsFilledWithEveryKeyInLoadOrder)
{
    ExpectGolden(FillNewFile(MachineType::kIso), "new_iso_metric.mac");
}

TEST_F(MachineTypeLayoutTest, NewHeidenhainFileReadsItsFilterAndCalculatorTypeEarly)
{
    ExpectGolden(FillNewFile(MachineType::kHeidenhain), "new_heidenhain_metric.mac");
}

TEST_F(MachineTypeLayoutTest, FirstReleaseSavesTheFilledRecordAndTheNextOneChangesNothing)
{
    WriteNewFile(MachineType::kIso);
    {
        MachineType type(TypePath("MILL").c_str());
        EXPECT_TRUE(type.changed); // the file named no NC filter
    }
    ExpectGolden(ReadType("MILL"), "saved_iso_metric.mac");
    std::string steady = ReadType("MILL");
    { MachineType type(TypePath("MILL").c_str()); }
    EXPECT_EQ(ReadType("MILL"), steady);
}

} // namespace
