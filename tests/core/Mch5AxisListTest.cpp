/*
 * Tests how Fill5AxisList builds the machine list. User machines come first, then template
 * machines in millimetres, then the same templates converted to inches. The selection is set by
 * matching the current machine's fingerprint. Tests also cover how Save5AxisUserList writes back
 * only the leading user block. Each fixture test writes its own user and template files into a
 * temporary installation and reads them back through platform::FileSystem. The last test exercises
 * the list model alone: insert, remove and select, and how the selection index follows its entry.
 */
#include "InstallPathsFixture.h"

#include "Modules/EditorConfig/Mch5AxisList.h"
#include "Modules/EditorConfig/Mch5AxisListFiles.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include "tests/common/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// A five-axis string of a machine named name whose first axis sits offsetZ below the table.
std::string Machine(const std::string& name, int offsetZ)
{
    // Fields run: version, name, then axis 1 (present, mount, letter, direction 0/1/-1, offset
    // 0/0/offsetZ, 180 then 0 as its limits), axis 2 (letter field 2, direction along Z, zero
    // offset, limits -99999 to 99999), tool along Z and reserved 0. Every real is written with
    // seven decimals, so Machine("DMU-70", -155) gives the same text that Mch5AxisTest uses as the
    // default string.
    return "1$" + name + "$1$1$1$0.0000000$1.0000000$-1.0000000$0.0000000$0.0000000$" +
           std::to_string(offsetZ) +
           ".0000000$180.0000000$0.0000000$1$1$2$0.0000000$0.0000000$1.0000000$0.0000000$"
           "0.0000000$0.0000000$-99999.0000000$99999.0000000$0.0000000$0.0000000$1.0000000$0";
}

// Fails the test without stopping it when the text does not parse, and then returns the
// default-constructed record.
Mch5Axis Parsed(const std::string& text, bool imperial = false)
{
    Mch5Axis machine;
    EXPECT_TRUE(machine.FromString(text, imperial)) << text;
    return machine;
}

// Collects the display texts in list order so a whole list can be compared in one expectation.
std::vector<std::string> Texts(const Mch5AxisList& list)
{
    std::vector<std::string> texts;
    for (int index = 0; index < list.Count(); ++index)
        texts.push_back(list.Text(index));
    return texts;
}

// An installation whose configuration root is the installation folder itself.
class Mch5AxisListTest : public InstallPathsFixture {
protected:
    void SetUp() override
    {
        InstallPathsFixture::SetUp();
        // Every fixture test runs under this host name, which decides where the configuration
        // paths resolve.
        UseHost("nceditor");
    }

    // The user list and the template list live in separate folders of the installation;
    // UserListFollowsTheMachineTypeFolder shows the user folder can be moved elsewhere.
    std::string UserList() const { return Install() + "/Types/User5Axis.cfg"; }
    std::string TemplateList() const { return Install() + "/Templates/5Axis.cfg"; }

    // ASSERT_TRUE inside a void helper only ends this helper, so a failed write still lets the
    // calling test go on.
    static void Write(const std::string& path, const std::string& content)
    {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(platform::FileSystem::ReplaceAtomically(path, content));
    }
    static std::string Read(const std::string& path)
    {
        std::string content;
        EXPECT_EQ(platform::FileSystem::ReadWhole(path, content), platform::ReadStatus::Ok) << path;
        return content;
    }

    // Two user machines around a line that is not one, two template machines.
    void WriteBothLists()
    {
        // Mixes CRLF and a bare LF and puts a non-machine line between the machines, so the reader
        // must split on either line end and skip lines that do not parse. Two user entries result.
        Write(UserList(), Machine("Mine A", -100) + "\r\nnot a machine\r\n" + Machine("Mine B", -110) + "\n");
        // The trailing "1$broken" line must be dropped, leaving two templates. That gives 2 user +
        // 2 millimetre + 2 inch entries, 6 in all.
        Write(TemplateList(), Machine("DMU-70", -155) + "\r\n" + Machine("Cube", -200) + "\r\n1$broken\r\n");
    }
};

TEST_F(Mch5AxisListTest, UserMachinesComeFirstThenTemplatesInMillimetresThenInInches)
{
    WriteBothLists();
    Mch5AxisList list;
    const Mch5Axis current = Parsed(Machine("Cube", -200));
    // The return value is the size of the user block: 2 here, because the current Cube is a
    // template and is not added.
    EXPECT_EQ(Fill5AxisList(list, current), 2);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Mine A", "Mine B", "DMU-70", "Cube",
                                                      "DMU-70 (Imperial)", "Cube (Imperial)"}));
    // Cube's millimetre entry sits at index 3 (after Mine A, Mine B, DMU-70), and its fingerprint
    // equals the current machine's.
    EXPECT_EQ(list.Selection(), 3);

    const Mch5Axis* imperial = list.Record(4);
    ASSERT_NE(imperial, nullptr);
    EXPECT_EQ(imperial->name, "DMU-70");
    // Only offsets are converted: -155 mm becomes -155/25.4 inches, while the 180 degree limit
    // stays as it was.
    EXPECT_DOUBLE_EQ(imperial->axis1.offset[2], -155.0 / 25.4);
    EXPECT_EQ(imperial->axis1.maxAngle, 180.0);
    EXPECT_EQ(*list.Record(2), Parsed(Machine("DMU-70", -155)));
}

TEST_F(Mch5AxisListTest, SelectionFollowsTheFingerprintOfTheCurrentMachine)
{
    WriteBothLists();
    struct Case {
        Mch5Axis current;
        int selection;
    };
    // Case three spells the reals as "0" instead of "0.0000000" and puts a blank before the name.
    // It still selects Mine A, because the name is trimmed and the fingerprint is taken from the
    // canonical text.
    const Case cases[] = {
        {Parsed(Machine("Mine B", -110)), 1},
        {Parsed(Machine("Cube", -200), true), 5},            // an inch machine finds its imperial entry
        {Parsed("1$ Mine A$1$1$1$0$1$-1$0$0$-100$180$0$1$1$2$0$0$1$0$0$0$-99999$99999$0$0$1$0"), 0},
    };
    for (const Case& c : cases) {
        Mch5AxisList list;
        EXPECT_EQ(Fill5AxisList(list, c.current), 2) << c.current.name;
        EXPECT_EQ(list.Selection(), c.selection) << c.current.name;
        // A known current machine adds nothing, so the count stays 6.
        EXPECT_EQ(list.Count(), 6);
    }
}

TEST_F(Mch5AxisListTest, UnknownCurrentMachineJoinsTheUserBlock)
{
    WriteBothLists();
    Mch5AxisList list;
    const Mch5Axis current = Parsed(Machine("Mine C", -300));
    // Mine C matches nothing, so it joins the end of the user block at index 2 and the user count
    // grows to 3. The selection stays on the first entry.
    EXPECT_EQ(Fill5AxisList(list, current), 3);
    EXPECT_EQ(list.Text(2), "Mine C");
    ASSERT_NE(list.Record(2), nullptr);
    EXPECT_EQ(*list.Record(2), current);
    EXPECT_EQ(list.Text(3), "DMU-70");
    EXPECT_EQ(list.Selection(), 0);

    // Without a name it is not listed.
    Mch5Axis unnamed = current;
    unnamed.name.clear();
    // Clearing the name changes the text, so the stored fingerprint must be recomputed to stay
    // consistent.
    unnamed.fingerprint = unnamed.Fingerprint();
    // The list already holds 7 entries from the previous fill. Getting back 6 shows that each fill
    // replaces the earlier contents rather than adding to them.
    EXPECT_EQ(Fill5AxisList(list, unnamed), 2);
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Selection(), 0);
}

TEST_F(Mch5AxisListTest, FallbackMachineOnlyWithoutTemplatesUserMachinesAndCurrentName)
{
    Mch5AxisList list;
    // With no user file, no template file and an unnamed current machine, the list holds the
    // built-in fallback machine alone and selects it. The user count is 0.
    EXPECT_EQ(Fill5AxisList(list, Mch5Axis()), 0);
    EXPECT_EQ(Texts(list), std::vector<std::string>{"DMU-70"});
    ASSERT_NE(list.SelectedRecord(), nullptr);
    EXPECT_EQ(*list.SelectedRecord(), Mch5Axis::FallbackMachine());

    // A named current machine becomes the only (user) entry instead.
    EXPECT_EQ(Fill5AxisList(list, Parsed(Machine("Mine", -1))), 1);
    EXPECT_EQ(Texts(list), std::vector<std::string>{"Mine"});

    Write(UserList(), Machine("Mine A", -100) + "\n");
    // Once a user file exists, the fallback is left out again.
    EXPECT_EQ(Fill5AxisList(list, Mch5Axis()), 1);
    EXPECT_EQ(Texts(list), std::vector<std::string>{"Mine A"});

    // A template list that opens, even an empty one, keeps it out.
    fs::remove(UserList());
    Write(TemplateList(), "");
    // The template file opens but holds no lines. No fallback is added, so the list ends up empty
    // with nothing selected.
    EXPECT_EQ(Fill5AxisList(list, Mch5Axis()), 0);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Selection(), Mch5AxisList::kNoSelection);
}

TEST_F(Mch5AxisListTest, SavingWritesTheUserBlockOnly)
{
    WriteBothLists();
    Mch5AxisList list;
    int userCount = Fill5AxisList(list, Parsed(Machine("Mine C", -300)));
    ASSERT_EQ(userCount, 3);
    // The '$' would split the field and the ',' is also rewritten on writing, so this name tests
    // how saving cleans names.
    list.Record(0)->name = "Mine$A, renamed";
    ASSERT_TRUE(Save5AxisUserList(list, userCount));

    // Copied after saving: writing has already swapped the record's '$' for ':', and ToString here
    // yields the same text that went into the file.
    Mch5Axis renamed = *list.Record(0);
    // The non-machine line and the bare LF are gone: every saved line ends in CRLF, and only the
    // three user entries are written.
    EXPECT_EQ(Read(UserList()), renamed.ToString() + "\r\n" + Machine("Mine B", -110) + "\r\n" +
                                    Machine("Mine C", -300) + "\r\n");
    // The template file must be untouched byte for byte, its broken line included.
    EXPECT_EQ(Read(TemplateList()), Machine("DMU-70", -155) + "\r\n" + Machine("Cube", -200) + "\r\n1$broken\r\n");

    // What was saved is what the next list starts with.
    Mch5AxisList again;
    EXPECT_EQ(Fill5AxisList(again, Mch5Axis()), 3);
    // Read back from the file, the comma has become a full stop, as written.
    EXPECT_EQ(again.Text(0), "Mine:A. renamed");
    EXPECT_EQ(again.Text(2), "Mine C");
    // 3 user + 2 millimetre + 2 inch entries.
    EXPECT_EQ(again.Count(), 7);

    // A user count beyond the list writes what there is.
    EXPECT_TRUE(Save5AxisUserList(again, 99));
    const std::string all = Read(UserList());
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 7);
}

TEST_F(Mch5AxisListTest, SavingNoUserMachinesLeavesAnEmptyFile)
{
    WriteBothLists();
    Mch5AxisList list;
    Fill5AxisList(list, Mch5Axis());
    // A user count of 0 still creates the file, empty, rather than leaving the old one in place.
    EXPECT_TRUE(Save5AxisUserList(list, 0));
    EXPECT_TRUE(fs::exists(UserList()));
    EXPECT_EQ(Read(UserList()), "");
}

TEST_F(Mch5AxisListTest, AFileThatCannotBeWrittenStaysAsItWas)
{
    WriteBothLists();
    const std::string before = Read(UserList());
    Mch5AxisList list;
    const int userCount = Fill5AxisList(list, Parsed(Machine("Mine C", -300)));
    ASSERT_TRUE(platform::FileSystem::SetReadOnly(UserList(), true));
    // Saving replaces the file in one step; on failure, the old content must survive.
    EXPECT_FALSE(Save5AxisUserList(list, userCount));
    EXPECT_EQ(Read(UserList()), before);
    // Only the list itself remains in the Types folder, with no leftover file from the failed
    // save.
    EXPECT_EQ(temp_.List(std::string(kTitle) + "/Types"), std::vector<std::string>{"User5Axis.cfg"});
}

TEST_F(Mch5AxisListTest, UserListFollowsTheMachineTypeFolder)
{
    const std::string elsewhere = temp_.File("shared types");
    // TYPESDIR in the shared file points the user list at a folder outside the installation, for
    // reading and saving alike.
    WriteSharedFile("[GLOBAL]\r\nTYPESDIR=" + elsewhere + "\r\n");
    Write(elsewhere + "/User5Axis.cfg", Machine("Moved", -1) + "\r\n");
    Mch5AxisList list;
    EXPECT_EQ(Fill5AxisList(list, Mch5Axis()), 1);
    EXPECT_EQ(list.Text(0), "Moved");

    list.Record(0)->name = "Moved again";
    EXPECT_TRUE(Save5AxisUserList(list, 1));
    EXPECT_EQ(Read(elsewhere + "/User5Axis.cfg"), Machine("Moved again", -1) + "\r\n");
    // Saving went to the TYPESDIR folder only; no user list appeared in the installation.
    EXPECT_FALSE(fs::exists(UserList()));
}

TEST_F(Mch5AxisListTest, EveryMachineOfTheShippedTemplateListIsListed)
{
    const std::string shipped = Read(test_paths::SourceDir() + "/resources/install/Templates/5Axis.cfg");
    Write(TemplateList(), shipped);
    // Each line of the shipped template must be a valid machine, since every line is expected to
    // yield two entries.
    const auto lines = std::count(shipped.begin(), shipped.end(), '\n');
    ASSERT_GT(lines, 0);
    Mch5AxisList list;
    // No user file exists and the current machine is one of the templates, so nothing is added and
    // the user count is 0.
    EXPECT_EQ(Fill5AxisList(list, Parsed(std::string(Mch5Axis::kDefaultString))), 0);
    EXPECT_EQ(list.Count(), 2 * lines);
    EXPECT_EQ(list.Text(list.Selection()), "DMU-70");
}

TEST(Mch5AxisListModel, SelectionStaysOnItsEntry)
{
    Mch5AxisList list;
    // Entries may carry no record at all; Record and SelectedRecord then give null.
    list.Append("b", std::make_unique<Mch5Axis>());
    list.Append("c", nullptr);
    list.Select(1);
    // Inserting before the selected entry shifts the selection from 1 to 2, so it still points at
    // "c".
    list.Insert(0, "a", std::make_unique<Mch5Axis>());
    EXPECT_EQ(list.Selection(), 2);
    EXPECT_EQ(list.SelectedRecord(), nullptr); // "c" has no record
    // An index past the end appends, here at 3, and leaves the selection alone.
    list.Insert(99, "d", nullptr);
    EXPECT_EQ(list.Text(3), "d");
    EXPECT_EQ(list.Selection(), 2);

    // Removing an entry before the selection shifts it down by one; removing the selected entry
    // itself clears the selection.
    list.Remove(0);
    EXPECT_EQ(list.Selection(), 1);
    EXPECT_EQ(list.Text(1), "c");
    list.Remove(1);
    EXPECT_EQ(list.Selection(), Mch5AxisList::kNoSelection);

    // Out-of-range indices select nothing, and Text and Record then return an empty string and
    // null.
    list.Select(5);
    EXPECT_EQ(list.Selection(), Mch5AxisList::kNoSelection);
    EXPECT_EQ(list.Text(-1), "");
    EXPECT_EQ(list.Record(7), nullptr);
    list.SetText(0, "b2");
    EXPECT_EQ(list.Text(0), "b2");
}

} // namespace
