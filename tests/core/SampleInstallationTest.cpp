// The sample installation (resources/install): its machine-type templates and installed
// machine types load as usable records and survive a load and save unchanged, their NC
// filters are entries of the catalogue, their five-axis machines are template machines,
// the five-axis template list is canonical, and the multi-channel samples line up with the
// channel patterns of the lathe templates.

#include "InstallPathsFixture.h"

#include "Modules/EditorConfig/Mch5Axis.h"
#include "Modules/EditorConfig/Mch5AxisList.h"
#include "Modules/EditorConfig/Mch5AxisListFiles.h"
#include "platform/HostEnvironment.h"
#include "store/BasicMachineTypes.h"
#include "store/IniFile.h"
#include "store/MachineType.h"
#include "support/ChannelDetection.h"
#include "support/GString.h"
#include "support/MessageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>
#include "tests/common/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Tests load machine types only from copies made by CopyIn. Anything written back on load lands in
// the temporary installation, and these files stay the reference.
const std::string kSampleInstall = test_paths::SourceDir() + "/resources/install";

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps CR LF; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a CR LF text, without their line ends.
std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    // "A\r\nB\r\n" and "A\r\nB" both give {"A", "B"}. An empty text gives no lines, and a lone LF
    // stays inside its line.
    for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2)
        lines.push_back(text.substr(begin, end - begin));
    if (begin < text.size())
        lines.push_back(text.substr(begin));
    return lines;
}

// What the sample installation's machine-type files are meant to hold.
struct SampleType {
    const char* file; // below resources/install
    const char* typeName;
    const char* description;
    std::int32_t basicType;
    // Compared with INSPECT.FILTERTYPE. A name starting "TURN" also means the record must load as
    // a turning one.
    const char* filterType;
    std::int32_t multiChannelMode; // 0: multi-channel programs not enabled
};

// Each .typ and .MAC file under Templates and Types needs exactly one row here. The coverage test
// fails for a file without a row and for a row without a file.
const SampleType kSampleTypes[] = {
    {"Templates/ISO_MILL.typ", "ISOMILL3", "Vertical Machining Centre", 0, "MILLFANUC", 0},
    {"Templates/LATHE_2CH.typ", "LATHE2CH", "Multi-Channel Lathe", 0, "TURNFANUCA", 4},
    {"Templates/CONV_MILL.typ", "CONVMILL", "Conversational Mill", 1, "HEIDENHAIN", 0},
    {"Templates/S840D_MILL.typ", "MILL840D", "5-Axis Machining Centre", 0, "MILLS840DNEW", 0},
    {"Templates/LATHE_2TURRET.typ", "LATHE2TR", "Twin-Turret Lathe", 0, "TURNOKUMA", 3},
    {"Templates/APT.typ", "APTCL", "APT Programs", 2, "MILLTURNAPT", 0},
    {"Templates/TEXT.typ", "TEXT", "Text Files", 3, "MILLISO", 0},
    {"Types/Mill Cell 1.MAC", "1A7F3C02", "Mill Cell 1", 0, "MILLFANUC", 0},
    {"Types/Lathe Twin Channel.MAC", "4E0B9D61", "Lathe Twin Channel", 0, "TURNFANUCA", 4},
    {"Types/5-Axis Conversational.MAC", "7C2E5A18", "5-Axis Conversational", 1, "HEIDENHAIN", 0},
    {"Types/Text Files.MAC", "0D93B4E7", "Text Files", 3, "MILLISO", 0},
};

// gtest prints parameters through PrintTo, so failure messages name the file instead of dumping
// the struct's bytes.
void PrintTo(const SampleType& type, std::ostream* out) { *out << type.file; }

// A host installation in a temporary folder whose configuration root is the installation
// folder, with English texts and a metric locale.
class SampleInstallation : public InstallPathsFixture {
protected:
    void SetUp() override
    {
        // Set-up order is the base fixture first, then the host, then the message table, which is
        // saved before being replaced.
        InstallPathsFixture::SetUp();
        UseHost("VELMOEdit");
        // The previous table's contents are copied before Bind. TearDown binds the copy back, or
        // unbinds when no table was bound.
        previousTable_ = MessageTable::Host().Table();
        if (previousTable_ != nullptr)
            savedTable_ = *previousTable_;
        // The table has kRequiredEntry + 1 entries, all null except the language code and the
        // required entry.
        texts_.assign(MessageTable::kRequiredEntry + 1, nullptr);
        texts_[MessageTable::kLanguageCode] = "us";
        texts_[MessageTable::kRequiredEntry] = "***";
        MessageTable::Host().Bind({texts_.data(), static_cast<std::uint32_t>(texts_.size())});
        platform::HostEnvironment::SetLocaleIsInch(0);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the locale first, then the message table, and the base fixture
        // last.
        platform::HostEnvironment::SetLocaleIsInch(-1);
        if (previousTable_ != nullptr)
            MessageTable::Host().Bind(savedTable_);
        else
            MessageTable::Host().Unbind();
        InstallPathsFixture::TearDown();
    }

    // Copies a file of the sample installation into the temporary one; returns its path there.
    std::string CopyIn(const std::string& relative) const
    {
        const fs::path target = fs::path(Install()) / relative;
        // Creates Templates or Types below the temporary root as needed. Overwriting lets a test
        // copy the same file twice, and copy_file throws when the sample file is absent.
        fs::create_directories(target.parent_path());
        fs::copy_file(kSampleInstall + "/" + relative, target, fs::copy_options::overwrite_existing);
        return target.string();
    }

private:
    const EcMessageTable* previousTable_ = nullptr;
    EcMessageTable savedTable_{};
    std::vector<const char*> texts_;
};

class SampleTypeFile : public SampleInstallation, public ::testing::WithParamInterface<SampleType> {};

// Characters other than letters and digits become '_', so "Types/Mill Cell 1.MAC" gives
// "Types_Mill_Cell_1_MAC".
std::string ParamName(const ::testing::TestParamInfo<SampleType>& info)
{
    std::string name;
    for (const char* p = info.param.file; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

TEST(SampleInstallationFiles, EveryTemplateAndInstalledTypeIsCovered)
{
    std::set<std::string> onDisk;
    // Only .typ and .MAC files count, in any case; other files in these folders, such as
    // 5Axis.cfg, are left out.
    for (const char* folder : {"Templates", "Types"})
        for (const auto& entry : fs::directory_iterator(kSampleInstall + "/" + folder)) {
            const std::string extension = entry.path().extension().string();
            if (GString::CompareNoCase(extension, ".typ") == 0 || GString::CompareNoCase(extension, ".MAC") == 0)
                onDisk.insert(std::string(folder) + "/" + entry.path().filename().string());
        }
    std::set<std::string> described;
    for (const SampleType& type : kSampleTypes)
        described.insert(type.file);
    // Set equality fails both for a file with no row and for a row whose file is gone.
    EXPECT_EQ(onDisk, described);
}

TEST_P(SampleTypeFile, LoadsAsAUsableRecordOfItsKind)
{
    const SampleType& expected = GetParam();
    const std::string path = CopyIn(expected.file);
    MachineType type(path.c_str());
    ASSERT_TRUE(type.loaded);
    EXPECT_EQ(type.GENERAL.TYPENAME, expected.typeName);
    EXPECT_EQ(type.GENERAL.DESCRIPTION, expected.description);
    EXPECT_EQ(type.GENERAL.BASICTYPE, expected.basicType);
    EXPECT_EQ(type.INSPECT.FILTERTYPE, expected.filterType);
    EXPECT_EQ(type.GENERAL.VERSION, MachineType::kCurrentVersion);
    EXPECT_FALSE(type.languageChanged);
    EXPECT_FALSE(type.changed) << "loading filled in or corrected settings";
    // rfind at position 0 tests for the prefix. TURNFANUCA and TURNOKUMA must load as turning;
    // MILLTURNAPT, which only contains TURN, must not.
    EXPECT_EQ(type.INSPECT.TURNPRG, std::string(expected.filterType).rfind("TURN", 0) == 0);
    EXPECT_EQ(type.CNCCALC.ISTURN, type.INSPECT.TURNPRG);

    // Every colour row and every macro of the file was taken.
    char count[16];
    // The counts come from the file's own COUNT keys, so the loaded rows and macros must match the
    // file exactly. The GT checks keep a file with none of them from passing.
    ReadIniValue("GLOBALCOLORLIST", "COUNT", "", count, sizeof count, path.c_str());
    EXPECT_EQ(type.colorTable.UserCount(), static_cast<std::size_t>(std::atoi(count)));
    EXPECT_GT(type.colorTable.UserCount(), 0u);
    ReadIniValue("MACROINF", "COUNT", "", count, sizeof count, path.c_str());
    EXPECT_EQ(type.macros.size(), static_cast<std::size_t>(std::atoi(count)));
    EXPECT_GT(type.macros.size(), 0u);

    // The load extensions stand in the file as saving writes them back.
    ASSERT_FALSE(type.LOADSAVE.LOADEXT.empty());
    const std::string joined = MachineType::JoinLoadExtensions(type.LOADSAVE.LOADEXT);
    // The search needs the exact line: a leading CR LF, two tabs before '=', and a trailing CR LF.
    // LOADEXT therefore cannot be the file's first line.
    EXPECT_NE(ReadFile(path).find("\r\nLOADEXT\t\t= " + joined + "\r\n"), std::string::npos) << joined;

    if (expected.multiChannelMode != 0) {
        EXPECT_TRUE(type.MULTICHANNEL.ENABLE);
        EXPECT_EQ(type.MULTICHANNEL.MODE, expected.multiChannelMode);
        // Enabled records must come with non-empty start and sync patterns, while the others must
        // return null from Channels().
        ASSERT_NE(type.Channels(), nullptr);
        EXPECT_FALSE(type.Channels()->start.IsEmpty());
        EXPECT_FALSE(type.Channels()->sync.IsEmpty());
    } else {
        EXPECT_FALSE(type.MULTICHANNEL.ENABLE);
        EXPECT_EQ(type.Channels(), nullptr);
    }
}

TEST_P(SampleTypeFile, LoadAndSaveOfAnUnchangedRecordKeepEveryByte)
{
    const std::string path = CopyIn(GetParam().file);
    const std::string original = ReadFile(kSampleInstall + "/" + GetParam().file);
    // Metric (0) and inch (1) locales are tried in turn. The record is destroyed inside the inner
    // scope before the file is read, and the comparison is against the sample itself, so neither
    // load may alter a byte.
    for (int inch : {0, 1}) {
        platform::HostEnvironment::SetLocaleIsInch(inch);
        {
            MachineType type(path.c_str());
            ASSERT_TRUE(type.loaded);
        }
        EXPECT_EQ(ReadFile(path), original) << (inch ? "inch" : "metric") << " locale";
    }
}

TEST_P(SampleTypeFile, FilterIsAnEntryOfTheCatalogue)
{
    const std::string path = CopyIn(GetParam().file);
    MachineType type(path.c_str());
    ASSERT_TRUE(type.loaded);
    BasicMachineTypes catalogue;
    catalogue.BuildBasicTypes();
    // As the backplot page selects it: URI and internal name, regardless of case.
    const auto& entries = catalogue.Entries();
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const BasicMachineType& candidate) {
        return GString::CompareNoCase(candidate.uri, type.INSPECT.FILTERURI) == 0 &&
               GString::CompareNoCase(candidate.internalName, type.INSPECT.FILTERTYPE) == 0;
    });
    ASSERT_NE(entry, entries.end()) << type.INSPECT.FILTERTYPE << " " << type.INSPECT.FILTERURI;
    EXPECT_EQ(entry->filter, type.INSPECT.FILTERDLL);
    EXPECT_EQ(entry->turning, type.INSPECT.TURNPRG);
}

TEST_P(SampleTypeFile, FiveAxisMachineIsATemplateMachine)
{
    const std::string path = CopyIn(GetParam().file);
    CopyIn("Templates/5Axis.cfg");
    MachineType type(path.c_str());
    ASSERT_TRUE(type.loaded);
    Mch5Axis current;
    ASSERT_TRUE(current.FromString(type.INSPECT.CFG5AXIS, false)) << type.INSPECT.CFG5AXIS;
    Mch5AxisList list;
    // Found among the template machines, so the list gains no user machine for it.
    EXPECT_EQ(Fill5AxisList(list, current), 0);
    ASSERT_NE(list.SelectedRecord(), nullptr);
    // The selection must be the template with the record's fingerprint and show its name as list
    // text, and no user machine file may be written.
    EXPECT_EQ(list.SelectedRecord()->fingerprint, current.fingerprint);
    EXPECT_EQ(list.Text(list.Selection()), current.name);
    EXPECT_FALSE(fs::exists(Install() + "/Types/User5Axis.cfg"));
}

INSTANTIATE_TEST_SUITE_P(SampleInstallation, SampleTypeFile, ::testing::ValuesIn(kSampleTypes), ParamName);

TEST(SampleInstallationFiles, FiveAxisTemplateLinesAreCanonicalAndDistinct)
{
    const std::string text = ReadFile(kSampleInstall + "/Templates/5Axis.cfg");
    ASSERT_FALSE(text.empty());
    // The last line must also end CR LF, so CrLfLines returns no partial last line.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::set<std::string> names;
    std::set<std::uint32_t> fingerprints;
    bool headHead = false, headTable = false, tableTable = false, inclined = false;
    for (const std::string& line : CrLfLines(text)) {
        Mch5Axis machine;
        ASSERT_TRUE(machine.FromString(line, false)) << line;
        // Parsing and writing back must give the same line, so each template line is already in
        // ToString's form.
        EXPECT_EQ(machine.ToString(), line);
        EXPECT_TRUE(names.insert(machine.name).second) << machine.name;
        EXPECT_TRUE(fingerprints.insert(machine.fingerprint).second) << machine.name;
        EXPECT_EQ(machine.axis1.present, 1);
        EXPECT_EQ(machine.axis2.present, 1);
        for (const RotaryAxis* axis : {&machine.axis1, &machine.axis2}) {
            // A range of 0 to 0 is not checked; any other must have its minimum below its maximum.
            if (axis->minAngle != 0.0 || axis->maxAngle != 0.0) {
                EXPECT_LT(axis->minAngle, axis->maxAngle) << machine.name;
            }
            // An axis whose direction has more than one non-zero component counts as inclined, and
            // at least one such axis is required.
            int components = 0;
            for (double value : axis->direction)
                components += value != 0.0;
            inclined = inclined || components > 1;
        }
        // Mount pairs 0/0, 0/1 and 1/1 must each occur in some line; 1/0 is not required.
        headHead = headHead || (machine.axis1.mount == 0 && machine.axis2.mount == 0);
        headTable = headTable || (machine.axis1.mount == 0 && machine.axis2.mount == 1);
        tableTable = tableTable || (machine.axis1.mount == 1 && machine.axis2.mount == 1);
    }
    EXPECT_TRUE(headHead);
    EXPECT_TRUE(headTable);
    EXPECT_TRUE(tableTable);
    EXPECT_TRUE(inclined);
    // The machine of the CFG5AXIS default is one of them.
    Mch5Axis standard;
    // The default CFG5AXIS string must parse to a machine whose fingerprint is among the lines'.
    ASSERT_TRUE(standard.FromString(Mch5Axis::kDefaultString, false));
    EXPECT_EQ(fingerprints.count(standard.fingerprint), 1u);
}

TEST_F(SampleInstallation, FiveAxisTemplateListFillsTheMachineList)
{
    CopyIn("Templates/5Axis.cfg");
    const std::size_t lines = CrLfLines(ReadFile(kSampleInstall + "/Templates/5Axis.cfg")).size();
    Mch5AxisList list;
    EXPECT_EQ(Fill5AxisList(list, Mch5Axis()), 0);
    // The list holds each line twice, in the same order: entries 0 to lines-1 as read, and entries
    // lines to 2*lines-1 with " (Imperial)" appended. With 6 lines, entry 6 is entry 0's text plus
    // the suffix.
    ASSERT_EQ(static_cast<std::size_t>(list.Count()), 2 * lines);
    for (std::size_t i = 0; i < lines; ++i)
        EXPECT_EQ(list.Text(static_cast<int>(lines + i)), list.Text(static_cast<int>(i)) + " (Imperial)");
}

// The channels of a multi-channel sample as the detection set of a template sees them: for
// each channel start, the numbers carried by its synchronisation commands.
std::vector<std::vector<std::string>> Channels(ChannelDetection& set, const std::string& program)
{
    std::vector<std::vector<std::string>> channels;
    for (const std::string& line : CrLfLines(program)) {
        // A start line opens a new channel and is not searched for a sync command.
        if (set.start.Match(line)) {
            channels.emplace_back();
            continue;
        }
        std::size_t start = 0;
        // Only one match per line is taken: Find returns its length and sets start to where it
        // begins, and 0 means none.
        const std::size_t length = set.sync.Find(line.data(), line.size(), start);
        if (length > 0) {
            // A sync before any channel start counts as a failure and is dropped rather than added
            // to a channel.
            EXPECT_FALSE(channels.empty()) << "sync before the first channel: " << line;
            if (!channels.empty())
                channels.back().push_back(line.substr(start, length));
        }
    }
    return channels;
}

TEST_F(SampleInstallation, TwoChannelLatheSampleLinesUpWithItsTemplate)
{
    const std::string path = CopyIn("Templates/LATHE_2CH.typ");
    MachineType type(path.c_str());
    ASSERT_TRUE(type.loaded);
    ChannelDetection set;
    BuildChannelDetection(set, type.MULTICHANNEL.MODE, type.MULTICHANNEL.SYNCUSINGCHNO, type.MULTICHANNEL.PRGTRIG,
                          type.MULTICHANNEL.SYNCTRIG, type.MULTICHANNEL.ENDTRIG);
    ASSERT_TRUE(set.syncByChannelNumbers);
    const auto channels = Channels(set, ReadFile(kSampleInstall + "/Samples/Shaft_2CH.nc"));
    ASSERT_EQ(channels.size(), 2u);
    // Four waits per channel, the same in both channels and in the same order.
    EXPECT_EQ(channels[0].size(), 4u);
    EXPECT_EQ(channels[0], channels[1]);
    for (const std::string& number : channels[0])
        EXPECT_EQ(number, "12"); // every wait joins channels 1 and 2
}

TEST_F(SampleInstallation, TwinTurretSampleLinesUpWithItsTemplate)
{
    const std::string path = CopyIn("Templates/LATHE_2TURRET.typ");
    MachineType type(path.c_str());
    ASSERT_TRUE(type.loaded);
    ChannelDetection set;
    BuildChannelDetection(set, type.MULTICHANNEL.MODE, type.MULTICHANNEL.SYNCUSINGCHNO, type.MULTICHANNEL.PRGTRIG,
                          type.MULTICHANNEL.SYNCTRIG, type.MULTICHANNEL.ENDTRIG);
    const auto channels = Channels(set, ReadFile(kSampleInstall + "/Samples/Flange.min"));
    ASSERT_EQ(channels.size(), 2u);
    // Both turrets wait at 1, 2 and 3, in that order.
    EXPECT_EQ(channels[0], (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(channels[1], channels[0]);
}

TEST_F(SampleInstallation, EverySampleProgramOpensWithATemplate)
{
    std::set<std::string> extensions;
    for (const SampleType& sample : kSampleTypes) {
        MachineType type(CopyIn(sample.file).c_str());
        ASSERT_TRUE(type.loaded) << sample.file;
        // Load extensions of all sample types are pooled. Each sample program's extension,
        // upper-cased and without its dot, must be one of them.
        extensions.insert(type.LOADSAVE.LOADEXT.begin(), type.LOADSAVE.LOADEXT.end());
    }
    int programs = 0;
    for (const auto& entry : fs::directory_iterator(kSampleInstall + "/Samples")) {
        std::string extension = entry.path().extension().string().substr(1);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        EXPECT_EQ(extensions.count(extension), 1u) << entry.path().filename();
        ++programs;
    }
    EXPECT_GE(programs, 3);
}

// Files written on the system's platform: CR LF line ends and 8-bit text, not UTF-8.
TEST(SampleInstallationFiles, EveryFileIsWindowsTextWithCrLfLineEnds)
{
    int files = 0;
    // Every regular file at any depth counts, and more than 10 are required.
    for (const auto& entry : fs::recursive_directory_iterator(kSampleInstall)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const std::string text = ReadFile(entry.path().string());
        ASSERT_FALSE(text.empty()) << entry.path();
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << entry.path();
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            // A LF must follow a CR, and a CR must precede a LF. A byte 0xC2 to 0xF4 followed by
            // 0x80 to 0xBF is rejected as UTF-8, and other bytes below 0x20 except tab are
            // rejected. Single high-bit bytes pass, so 8-bit text is allowed.
            if (byte == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << entry.path() << " has a bare LF at " << i;
            } else if (byte == '\r') {
                ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << entry.path() << " has a bare CR at " << i;
            } else if (byte >= 0xC2 && byte <= 0xF4 && i + 1 < text.size()) {
                const auto next = static_cast<unsigned char>(text[i + 1]);
                ASSERT_FALSE(next >= 0x80 && next <= 0xBF) << entry.path() << " holds UTF-8 at " << i;
            } else {
                ASSERT_TRUE(byte >= 0x20 || byte == '\t') << entry.path() << " holds control byte " << int(byte);
            }
        }
    }
    EXPECT_GT(files, 10);
}

TEST(SampleInstallationFiles, ToolListTemplateHoldsTheTriggerFields)
{
    const std::string text = ReadFile(kSampleInstall + "/Sys/Toollist.txt");
    // Each field only needs to occur somewhere in the text.
    for (const char* field : {"$TOOLNO", "$TOOLNAME", "$TOOL1", "$TOOL2"})
        EXPECT_NE(text.find(field), std::string::npos) << field;
}

} // namespace
