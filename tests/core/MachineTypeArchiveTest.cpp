// Machine types carried between installations: export, the checks of an archive before anything
// is written, the import, name clashes and the five-axis machines that go with the types.
#include "MachineTypeFixture.h"

#include "Modules/EditorConfig/MachineTypeArchive.h"
#include "Modules/EditorConfig/MachineTypeArchiveReader.h"
#include "Modules/EditorConfig/MachineTypeExport.h"
#include "Modules/EditorConfig/MachineTypeFile.h"
#include "Modules/EditorConfig/MachineTypeImport.h"
#include "Modules/EditorConfig/Mch5Axis.h"
#include "Modules/EditorConfig/Mch5AxisListFiles.h"
#include "platform/HostEnvironment.h"
#include "store/InstallPaths.h"

#include <zip.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

namespace {

using Problem = MachineTypeArchive::Problem;
namespace fs = std::filesystem;

// Unix type bits of a symbolic link with every permission bit set; MakeZip shifts this into the
// high 16 bits of an entry's external attributes, where zip tools read the Unix mode.
constexpr std::uint32_t kLinkMode = 0120777;

struct ZipEntry {
    std::string name;
    std::string bytes;
    std::uint32_t mode = 0100644;
};

// A zip archive in memory, written with the library itself, so that entries a writer of ours
// never makes (links, folders, "..") can be tried.
std::string MakeZip(const std::vector<ZipEntry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_source_keep adds a reference, so zip_close, which frees the archive and its hold on the
    // source, leaves the written bytes behind to be read back below.
    zip_source_keep(source);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    for (const ZipEntry& entry : entries) {
        // The buffer source points at entry.bytes without taking ownership (freep 0), so the
        // entries must stay alive until zip_close writes them.
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_RAW);
        // The mode goes into the upper 16 bits of the external attributes with the host system
        // marked as Unix; the low 16 bits stay zero.
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, entry.mode << 16);
    }
    zip_close(archive);
    std::string bytes;
    zip_source_open(source);
    // Seek to the end to learn the size, then back to the start to copy every byte of the finished
    // archive into the string.
    zip_source_seek(source, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(zip_source_tell(source)));
    zip_source_seek(source, 0, SEEK_SET);
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    zip_source_free(source);
    zip_error_fini(&error);
    return bytes;
}

void PutLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    // Least significant byte first, as zip headers store numbers: 0x80000000 becomes 00 00 00 80.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t LittleEndian16(const std::string& bytes, std::size_t at)
{
    // Two bytes read low first: 0x09 0x00 gives 9.
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Where the data of entry name starts (behind its local header).
std::size_t DataOffset(const std::string& archive, const std::string& name)
{
    // Walks each local file header signature; the fixed header is 30 bytes, with the name length
    // at 26, the extra field length at 28 and the name right after. For DRILL.MAC (9 bytes) with
    // no extra field, data starts at at + 39.
    for (std::size_t at = archive.find("PK\x03\x04"); at != std::string::npos; at = archive.find("PK\x03\x04", at + 1))
        if (archive.compare(at + 30, LittleEndian16(archive, at + 26), name) == 0)
            return at + 30 + LittleEndian16(archive, at + 26) + LittleEndian16(archive, at + 28);
    return std::string::npos;
}

// The archive with the uncompressed size of entry name claimed as size, in its local header and
// in the central directory.
std::string ClaimSize(std::string archive, const std::string& name, std::uint32_t size)
{
    struct Header {
        const char* signature;
        std::size_t nameLengthAt, nameAt, sizeAt;
    };
    // Offsets in the local header and the central directory header of the name length, the name
    // and the 32-bit uncompressed size; both copies are patched so the two records claim the same
    // size.
    const Header headers[] = {{"PK\x03\x04", 26, 30, 22}, {"PK\x01\x02", 28, 46, 24}};
    for (const Header& header : headers)
        for (std::size_t at = archive.find(header.signature); at != std::string::npos;
             at = archive.find(header.signature, at + 1)) {
            const std::size_t length = LittleEndian16(archive, at + header.nameLengthAt);
            if (archive.compare(at + header.nameAt, length, name) == 0)
                PutLittleEndian32(archive, at + header.sizeAt, size);
        }
    return archive;
}

std::string UserMachine(const std::string& name)
{
    Mch5Axis machine;
    machine.FromString(Mch5Axis::kDefaultString, false);
    machine.name = name;
    // Makes machines differ by more than their names: the offset depends on the name length, so
    // Trunnion (8 characters) gets -108.
    machine.axis1.offset[2] = -100 - static_cast<double>(name.size());
    return machine.ToString();
}

class MachineTypeArchiveTest : public MachineTypeFixture {
protected:
    // Makes folder the installation (and configuration root) from now on.
    void UseInstallation(const std::string& folder)
    {
        // The Types folder must exist before any type is written there; InstallPaths is reset
        // after the executable path changes so paths are worked out again from the new folder.
        fs::create_directories(folder + "/Types");
        platform::HostEnvironment::SetExecutablePath(folder + "/VELMOEdit");
        InstallPaths::Reset();
    }

    // A machine type in steady state whose five-axis machine is fiveAxis.
    void MakeType(const std::string& name, const std::string& fiveAxis)
    {
        // The internal name is built from the length and first three letters, so Mill one gets
        // T8Mil and Lathe two T9Lat; the two loads that follow bring the file to steady state as
        // SteadyStateType does.
        WriteType(name, "[GENERAL]\r\nTYPENAME = T" + std::to_string(name.size()) + name.substr(0, 3) +
                            "\r\nDESCRIPTION = " + name + "\r\n[INSPECT]\r\nCFG5AXIS = " + fiveAxis + "\r\n");
        { MachineType type(TypePath(name).c_str()); }
        { MachineType type(TypePath(name).c_str()); }
    }

    // Each record is owned by the returned vector and released with it; Pointers hands out
    // non-owning pointers that are valid only while that vector lives.
    std::vector<std::unique_ptr<MachineType>> LoadTypes(const std::vector<std::string>& names)
    {
        std::vector<std::unique_ptr<MachineType>> types;
        for (const std::string& name : names)
            types.push_back(std::make_unique<MachineType>(TypePath(name).c_str()));
        return types;
    }
    static std::vector<MachineType*> Pointers(const std::vector<std::unique_ptr<MachineType>>& types)
    {
        std::vector<MachineType*> pointers;
        for (const auto& type : types)
            pointers.push_back(type.get());
        return pointers;
    }

    // Every file below folder with its bytes.
    static std::map<std::string, std::string> Snapshot(const std::string& folder)
    {
        std::map<std::string, std::string> files;
        // Keyed by full path, so the sorted map compares equal whatever order the walk visits
        // files in; folders get a marker so a folder created by an import also counts as a change.
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().string()] =
                entry.is_directory() ? "<folder>" : std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

    // The source installation: two types on two user machines, a third machine nobody uses.
    void MakeSourceInstallation()
    {
        UseInstallation(Install());
        // Three machines in the user list, in this order; only the first and third are used by the
        // types below.
        const std::string list = UserMachine("Mill five") + "\r\n" + UserMachine("Unused head") + "\r\n" +
                                 UserMachine("Trunnion") + "\r\n";
        std::ofstream(Mch5AxisUserListPath(), std::ios::binary) << list;
        MakeType("Mill one", UserMachine("Mill five"));
        MakeType("Lathe two", UserMachine("Trunnion"));
    }

    std::string ExportSource(const std::vector<std::string>& names)
    {
        auto types = LoadTypes(names);
        const std::string file = temp_.File("types.zip");
        const MachineTypeArchive::Result result = MachineTypeExport::Write(Pointers(types), file);
        // EXPECT rather than ASSERT, so a failed export still returns the path and the test fails
        // later on what it reads.
        EXPECT_TRUE(result.Ok()) << result.detail;
        return file;
    }

    // A manifest with the given types (name, entry) and each a matching type file.
    static std::vector<ZipEntry> ValidEntries(const std::vector<std::string>& names, int format = 1)
    {
        MachineTypeArchive::Manifest manifest;
        // Format 1 is what the valid archives here carry; callers pass another value to build a
        // manifest of a foreign format.
        manifest.format = format;
        std::vector<ZipEntry> entries;
        for (const std::string& name : names) {
            // Entry names are the upper-cased type name plus .MAC, e.g. Drill gives DRILL.MAC, and
            // the file's DESCRIPTION matches the manifest name.
            const std::string file = GString::Upper(name) + ".MAC";
            manifest.types.push_back({name, file, MachineType::kCurrentVersion, "us"});
            entries.push_back({file, "[GENERAL]\r\nVERSION = 60136\r\nTYPENAME = X" + std::to_string(name.size()) +
                                         "\r\nDESCRIPTION = " + name + "\r\n"});
        }
        // The manifest goes first, so entries[1] is the first type file; the refusal cases edit
        // that index.
        entries.insert(entries.begin(), {std::string(MachineTypeArchive::kManifestEntry),
                                         MachineTypeArchive::ManifestText(manifest)});
        return entries;
    }

    MachineTypeArchive::Result Import(const std::string& archiveBytes, const std::vector<MachineType*>& existing,
                                      const MachineTypeImport::NameChooser& choose,
                                      std::vector<MachineTypeImport::Imported>& imported)
    {
        const std::string file = temp_.File("import.zip");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << archiveBytes;
        return MachineTypeImport::Run(file, existing, choose, imported);
    }
};

TEST_F(MachineTypeArchiveTest, ExportThenImportIntoAnEmptyInstallationGivesTheSameFilesAndMachines)
{
    MakeSourceInstallation();
    const std::string archive = ExportSource({"Mill one", "Lathe two"});
    const std::string millFile = ReadType("Mill one");
    const std::string latheFile = ReadType("Lathe two");

    UseInstallation(temp_.File("second"));
    std::vector<MachineTypeImport::Imported> imported;
    // No existing types and a null chooser; the import is expected to succeed because no name is
    // taken.
    const MachineTypeArchive::Result result = MachineTypeImport::Run(archive, {}, nullptr, imported);
    ASSERT_TRUE(result.Ok()) << static_cast<int>(result.problem) << " " << result.detail;
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported[0].record->GENERAL.DESCRIPTION, "Mill one");
    EXPECT_EQ(imported[1].record->GENERAL.DESCRIPTION, "Lathe two");
    EXPECT_TRUE(imported[0].record->loaded);
    imported.clear(); // the records save themselves as a host's would

    // Placed as Add places a file: the file name upper-cased.
    EXPECT_EQ(temp_.Read("second/Types/MILL ONE.MAC"), millFile);
    EXPECT_EQ(temp_.Read("second/Types/LATHE TWO.MAC"), latheFile);
    // The two machines the types use came along, the unused one did not.
    Mch5AxisList list;
    // Only the first users records of the list are compared; the count comes back from filling it.
    const int users = Fill5AxisList(list, Mch5Axis{});
    std::vector<std::string> machines;
    for (int i = 0; i < users; ++i)
        machines.push_back(list.Record(i)->name);
    EXPECT_EQ(machines, (std::vector<std::string>{"Mill five", "Trunnion"}));
}

TEST_F(MachineTypeArchiveTest, ExportedManifestDescribesEachType)
{
    MakeSourceInstallation();
    const std::string archive = ExportSource({"Lathe two"});
    MachineTypeArchiveReader::Contents contents;
    ASSERT_TRUE(MachineTypeArchiveReader::ReadFile(archive, contents).Ok());
    ASSERT_EQ(contents.manifest.types.size(), 1u);
    const MachineTypeArchive::TypeInfo& type = contents.manifest.types[0];
    EXPECT_EQ(type.name, "Lathe two");
    EXPECT_EQ(type.file, "Lathe two.MAC"); // the name on disk
    EXPECT_EQ(type.version, MachineType::kCurrentVersion);
    EXPECT_EQ(type.language, "us");
    // Only the length of the date text is checked, as its value depends on when the export ran.
    EXPECT_EQ(contents.manifest.date.size(), std::string("2026-01-01 00:00:00").size());
    EXPECT_EQ(contents.typeFiles[0], ReadType("Lathe two"));
    // Only Trunnion travels, the machine Lathe two names, written as one line ending in CRLF.
    EXPECT_EQ(contents.fiveAxis, UserMachine("Trunnion") + "\r\n");
}

TEST_F(MachineTypeArchiveTest, RefusedArchivesLeaveTheInstallationByteIdentical)
{
    MakeSourceInstallation();
    ExportSource({"Mill one"});
    const std::string good = temp_.Read("types.zip");
    // Each list below is a valid archive spoilt in one way, so the expected problem can be pinned
    // on that single change.
    std::vector<ZipEntry> pathEntry = ValidEntries({"Drill"});
    pathEntry.push_back({"../x", "[GENERAL]\r\n"});
    std::vector<ZipEntry> absoluteEntry = ValidEntries({"Drill"});
    absoluteEntry.push_back({"/etc/x.MAC", "[GENERAL]\r\n"});
    std::vector<ZipEntry> folderEntry = ValidEntries({"Drill"});
    folderEntry[1].name = "Types/DRILL.MAC";
    std::vector<ZipEntry> linkEntry = ValidEntries({"Drill"});
    linkEntry[1].mode = kLinkMode;
    // A link entry whose content is an absolute target path.
    linkEntry[1].bytes = "/etc/passwd";
    std::vector<ZipEntry> extraEntry = ValidEntries({"Drill"});
    extraEntry.push_back({"OTHER.MAC", "[GENERAL]\r\nTYPENAME = O\r\nDESCRIPTION = Other\r\n"});
    std::vector<ZipEntry> missingFile = ValidEntries({"Drill", "Saw"});
    // Drops SAW.MAC, the last entry, while the manifest still lists Saw.
    missingFile.pop_back();
    std::vector<ZipEntry> wrongDescription = ValidEntries({"Drill"});
    // The description names another type than the manifest entry Drill.
    wrongDescription[1].bytes = "[GENERAL]\r\nVERSION = 60136\r\nTYPENAME = X\r\nDESCRIPTION = Mill one\r\n";
    std::vector<ZipEntry> noManifest = ValidEntries({"Drill"});
    noManifest.erase(noManifest.begin());
    std::vector<ZipEntry> big = ValidEntries({"Drill"});
    big[1].bytes += std::string(4000, ';');
    std::string brokenData = MakeZip(ValidEntries({"Drill"}));
    // Flips the bits of one byte eight bytes into the stored data of DRILL.MAC, leaving every
    // header intact, so only reading the entry data can notice.
    brokenData[DataOffset(brokenData, "DRILL.MAC") + 8] ^= 0x55;

    // 0x80000000 in the last case is the 2 GB size, claimed in both headers while the real data
    // stays small.
    const struct {
        const char* what;
        std::string archive;
        Problem problem;
    } cases[] = {
        {"truncated to half", good.substr(0, good.size() / 2), Problem::Damaged},
        {"last byte cut", good.substr(0, good.size() - 1), Problem::Damaged},
        {"no zip at all", "[GENERAL]\r\nDESCRIPTION = x\r\n", Problem::Damaged},
        {"empty file", "", Problem::Damaged},
        {"broken entry data", brokenData, Problem::Damaged},
        {"manifest of another format", MakeZip(ValidEntries({"Drill"}, 2)), Problem::FormatVersion},
        {"no manifest", MakeZip(noManifest), Problem::Manifest},
        {"entry the manifest does not name", MakeZip(extraEntry), Problem::Manifest},
        {"manifest names a missing entry", MakeZip(missingFile), Problem::Manifest},
        {"type file of another name", MakeZip(wrongDescription), Problem::Manifest},
        {"entry ../x", MakeZip(pathEntry), Problem::EntryName},
        {"absolute entry", MakeZip(absoluteEntry), Problem::EntryName},
        {"entry in a folder", MakeZip(folderEntry), Problem::EntryName},
        {"link", MakeZip(linkEntry), Problem::EntryLink},
        {"2 GB claimed by a small entry", ClaimSize(MakeZip(big), "DRILL.MAC", 0x80000000u), Problem::EntryTooLarge},
    };
    auto existing = LoadTypes({"Mill one", "Lathe two"});
    for (const auto& c : cases) {
        // Flushing before the snapshot and again after the import keeps writes the loaded records
        // make on their own from being blamed on the import.
        for (auto& type : existing)
            type->Flush();
        const auto before = Snapshot(Install());
        std::vector<MachineTypeImport::Imported> imported;
        const MachineTypeArchive::Result result =
            Import(c.archive, Pointers(existing), MachineTypeImport::FromRenames({}), imported);
        EXPECT_EQ(result.problem, c.problem) << c.what << ": " << result.detail;
        EXPECT_TRUE(imported.empty()) << c.what;
        for (auto& type : existing)
            type->Flush();
        EXPECT_EQ(Snapshot(Install()), before) << c.what;
    }
}

TEST_F(MachineTypeArchiveTest, ValidHandMadeArchiveImports)
{
    // The control case of the refusal table: the same hand-made archive, unspoilt, is taken.
    UseInstallation(Install());
    std::vector<MachineTypeImport::Imported> imported;
    const auto result = Import(MakeZip(ValidEntries({"Drill", "Saw"})), {}, nullptr, imported);
    ASSERT_TRUE(result.Ok()) << static_cast<int>(result.problem) << " " << result.detail;
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_TRUE(fs::exists(TypePath("DRILL")));
    EXPECT_TRUE(fs::exists(TypePath("SAW")));
}

TEST_F(MachineTypeArchiveTest, TakenNameGetsTheChosenNameAndAFreshInternalName)
{
    MakeSourceInstallation();
    const std::string archive = ExportSource({"Mill one", "Lathe two"});
    // The same types are loaded from the installation, so every archive name clashes.
    auto existing = LoadTypes({"Mill one", "Lathe two"});
    for (auto& type : existing)
        type->Flush();
    const auto before = Snapshot(Install());

    std::vector<MachineTypeImport::Imported> imported;
    // Without a chooser a taken name refuses the whole import.
    EXPECT_EQ(MachineTypeImport::Run(archive, Pointers(existing), nullptr, imported).problem, Problem::NameTaken);
    EXPECT_EQ(Snapshot(Install()), before);

    // Rename keys differ in case from the archive names (MILL ONE, mill one) yet are expected to
    // match, lathe TWO still clashes with Lathe two, and the leading spaces of the chosen name are
    // trimmed.
    const struct {
        const char* what;
        MachineTypeImport::NameChooser choose;
        Problem problem;
        std::string name;
    } cases[] = {
        {"user gives up", MachineTypeImport::FromRenames({}), Problem::Cancelled, ""},
        {"new name is taken too", MachineTypeImport::FromRenames({{"MILL ONE", "lathe TWO"}}), Problem::NameTaken, ""},
        {"new name breaks the rules", MachineTypeImport::FromRenames({{"Mill one", "a/b"}}), Problem::NameRefused, ""},
        {"rename", MachineTypeImport::FromRenames({{"mill one", "  Mill from home"}, {"Lathe two", "Lathe from home"}}),
         Problem::None, "Mill from home"},
    };
    // All cases reuse one archive and the same loaded types, and each refusal must leave the
    // installation as before.
    for (const auto& c : cases) {
        std::vector<MachineTypeImport::Imported> got;
        const MachineTypeArchive::Result result = MachineTypeImport::Run(archive, Pointers(existing), c.choose, got);
        EXPECT_EQ(result.problem, c.problem) << c.what << ": " << result.detail;
        if (c.problem != Problem::None) {
            EXPECT_EQ(Snapshot(Install()), before) << c.what;
            continue;
        }
        ASSERT_EQ(got.size(), 2u);
        MachineType& renamed = *got[0].record;
        EXPECT_EQ(got[0].archiveName, "Mill one");
        EXPECT_EQ(renamed.GENERAL.DESCRIPTION, c.name);
        // The file is placed at the path the chosen name gives, not at the archive's.
        EXPECT_EQ(std::string(renamed.Path()), MachineTypeFile::PathOf(c.name));
        EXPECT_NE(renamed.GENERAL.TYPENAME, existing[0]->GENERAL.TYPENAME);
        // Read back from the file, not the record, so the new name is on disk too.
        EXPECT_EQ(renamed.ReadString("GENERAL", "DESCRIPTION"), c.name);
        EXPECT_EQ(got[1].record->GENERAL.DESCRIPTION, "Lathe from home");
    }
}

TEST_F(MachineTypeArchiveTest, SuggestedNameIsFreeAndWithinTheNameLength)
{
    UseInstallation(Install());
    WriteType("Saw (2)", "[GENERAL]\r\n"); // a file in the way counts as taken
    const std::string longName(128, 'L');
    // Saw (2) exists only as a file, so Saw gets (3); taken names compare without case, so Mill
    // goes to (4); the 128-letter name drops four letters for the four-character suffix, staying
    // 128 long.
    const struct {
        std::string name;
        std::vector<std::string> taken;
        std::string expected;
    } cases[] = {
        {"Saw", {"saw"}, "Saw (3)"},
        {"Mill", {"MILL", "Mill (2)", "mill (3)"}, "Mill (4)"},
        {longName, {longName}, std::string(124, 'L') + " (2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MachineTypeImport::SuggestName(c.name, c.taken), c.expected) << c.name;
}

TEST_F(MachineTypeArchiveTest, FiveAxisMachinesTheUserListHasAreNotAddedTwice)
{
    MakeSourceInstallation();
    const std::string archive = ExportSource({"Mill one", "Lathe two"});
    UseInstallation(temp_.File("second"));
    // The second installation already holds Trunnion and a machine of its own.
    const std::string list = UserMachine("Trunnion") + "\r\n" + UserMachine("Own") + "\r\n";
    std::ofstream(Mch5AxisUserListPath(), std::ios::binary) << list;

    std::vector<MachineTypeImport::Imported> imported;
    ASSERT_TRUE(MachineTypeImport::Run(archive, {}, nullptr, imported).Ok());
    Mch5AxisList machines;
    const int users = Fill5AxisList(machines, Mch5Axis{});
    std::vector<std::string> names;
    for (int i = 0; i < users; ++i)
        names.push_back(machines.Record(i)->name);
    // Trunnion is kept once and Mill five is appended after the machines already there.
    EXPECT_EQ(names, (std::vector<std::string>{"Trunnion", "Own", "Mill five"}));
}

TEST_F(MachineTypeArchiveTest, TypeRenamedButNotYetSavedTravelsUnderTheNameItsFileHolds)
{
    MakeSourceInstallation();
    auto types = LoadTypes({"Lathe two"});
    types[0]->GENERAL.DESCRIPTION = "Lathe renamed"; // as Rename leaves it until the record is saved
    const std::string file = temp_.File("renamed.zip");
    ASSERT_TRUE(MachineTypeExport::Write(Pointers(types), file).Ok());
    MachineTypeArchiveReader::Contents contents;
    const MachineTypeArchive::Result read = MachineTypeArchiveReader::ReadFile(file, contents);
    ASSERT_TRUE(read.Ok()) << static_cast<int>(read.problem) << " " << read.detail;
    // The manifest name comes from the DESCRIPTION in the file, not from the edited record.
    EXPECT_EQ(contents.manifest.types[0].name, "Lathe two");
}

TEST_F(MachineTypeArchiveTest, ExportOfAnUnreadableTypeWritesNoArchive)
{
    MakeSourceInstallation();
    auto types = LoadTypes({"Mill one"});
    // The record is loaded, then its file is removed, so the export fails when it reads the type.
    fs::remove(TypePath("Mill one"));
    const std::string file = temp_.File("out.zip");
    EXPECT_EQ(MachineTypeExport::Write(Pointers(types), file).problem, Problem::CannotRead);
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
