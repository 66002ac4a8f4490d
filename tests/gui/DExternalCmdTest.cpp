// The External commands page: the quoting of parameters, the states, the restart notice and the
// program chooser.
#include "SetupFixture.h"
#include "GlobalPageTestSupport.h"

#include "Modules/EditorConfig/DExternalCmd.h"
#include "Modules/EditorConfig/SettingMarker.h"
#include "controls/AnsiText.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// Ids of the two commands' controls; each command has a title, a program with its browse button,
// parameters and an output file.
enum : int {
    kTitle1 = 1060, kProgram1 = 1059, kBrowse1 = 1122, kParameters1 = 1061, kOutput1 = 1062,
    kTitle2 = 1063, kProgram2 = 1064, kBrowse2 = 1124, kParameters2 = 1065, kOutput2 = 1066,
};
// The default text of both parameter fields; QuoteParameters leaves it unchanged, as one of its
// cases shows.
constexpr char kDefaultParameters[] = "\"$PATH\\$FILE\" \"$OUTFILE\"";
constexpr char kDefaultOutput[] = "$PATH\\$FILENOEXT.OUT";

class ExternalCommandsPage : public SetupFixture {
protected:
    DExternalCmd& Shown()
    {
        page_.Create(&area_);
        page_.ShowPage(true);
        return page_;
    }
    std::string SettingsFile() const { return temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI"); }
    // Writes a command straight into the record of Settings(), cut to each fixed array, so a test
    // can start from a stored command before the page loads it.
    void SetCommand(int n, const char* title, const char* program, const char* parameters, const char* output,
                    std::int32_t state)
    {
        EcExternalCommand& command = Settings().externalCommands[n];
        GString::CopyBounded(command.title, title, sizeof command.title);
        GString::CopyBounded(command.program, program, sizeof command.program);
        GString::CopyBounded(command.parameters, parameters, sizeof command.parameters);
        GString::CopyBounded(command.outputFile, output, sizeof command.outputFile);
        command.state = state;
    }
    // Whether the last save asked for a restart.
    bool Notice() const { return SetupState::Library().RestartNotice(); }

    QWidget area_;
    DExternalCmd page_;
};

// Each word with a placeholder, even in lower case, is quoted whole; runs of spaces and tabs
// become one space and ends are trimmed; an already quoted word stays, and a stray trailing quote
// becomes part of one quoted word; blank input gives an empty text.
TEST(ParameterQuoting, PlaceholderWordsAreQuoted)
{
    const std::pair<const char*, const char*> cases[] = {
        {"-a $PATH\\$FILE", "-a \"$PATH\\$FILE\""},
        {"$OUTFILE", "\"$OUTFILE\""},
        {kDefaultParameters, kDefaultParameters},
        {"  -x    -y\t-z  ", "-x -y -z"},
        {"--out=$outfile", "\"--out=$outfile\""},
        {"\"$PATH\\my file.nc\"", "\"$PATH\\my file.nc\""},
        {"$FILE\"", "\"$FILE\""},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(DExternalCmd::QuoteParameters(typed), stored) << typed;
}

// After 59 separators the rest, with its double space, counts as one word: the last 13 characters
// are two quotes around the 11 of "last  $FILE".
TEST(ParameterQuoting, TextAfterTheFiftyNinthSeparatorStaysOneWord)
{
    std::string typed;
    for (int i = 0; i < 59; ++i)
        typed += "w ";
    typed += "last  $FILE";
    const std::string stored = DExternalCmd::QuoteParameters(typed);
    EXPECT_EQ(stored.substr(stored.size() - 13), "\"last  $FILE\""); // one word, quoted whole
}

// The title is trimmed and the parameters are quoted in the record, while the file keeps them as
// typed; the test expects state 2 for the command now holding a title and program and 0 for the
// one without a title.
TEST_F(ExternalCommandsPage, SavingWritesTheKeysAndQuotesTheRecordOnly)
{
    Shown();
    page_.Form()->setText(kTitle1, "  Check  ");
    page_.Form()->setText(kProgram1, "/opt/check");
    page_.Form()->setText(kParameters1, "-a $PATH\\$FILE");
    page_.Form()->setText(kOutput1, "");
    page_.SaveSettings();

    const EcExternalCommand& first = Settings().externalCommands[0];
    EXPECT_STREQ(first.title, "Check");
    EXPECT_STREQ(first.parameters, "-a \"$PATH\\$FILE\"");
    EXPECT_EQ(first.state, 2);
    EXPECT_EQ(Settings().externalCommands[1].state, 0);
    EXPECT_TRUE(Notice());
    const std::vector<std::string> lines = SectionLines(SettingsFile(), "EXTCMD");
    // Four keys for each of the two commands, in the order TITLE, OUTPUT, EXE, PARAM.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "TITLE00=Check");
    EXPECT_EQ(lines[1], "OUTPUT00=");
    EXPECT_EQ(lines[2], "EXE00=/opt/check");
    EXPECT_EQ(lines[3].substr(0, 8), "PARAM00=");
    char typed[64] = {};
    ReadIniValue("EXTCMD", "PARAM00", "", typed, sizeof typed, (Install() + "/Cfg/VELMO.INI").c_str());
    EXPECT_STREQ(typed, "-a $PATH\\$FILE"); // the file keeps the text as typed
    EXPECT_EQ(lines[4], "TITLE01=");
}

// A title alone gives its command state 0, yet a new title still sets the notice; the untouched
// first command keeps state 1.
TEST_F(ExternalCommandsPage, TitleOnlyIsStateZeroWithTheNotice)
{
    SetCommand(0, "Check", "/opt/check", kDefaultParameters, kDefaultOutput, 1);
    Shown();
    page_.Form()->setText(kTitle2, "Convert");
    page_.SaveSettings();
    EXPECT_EQ(Settings().externalCommands[0].state, 1);
    EXPECT_EQ(Settings().externalCommands[1].state, 0);
    EXPECT_STREQ(Settings().externalCommands[1].title, "Convert");
    EXPECT_TRUE(Notice());
}

// Saving without a change keeps the stored state and asks for no restart.
TEST_F(ExternalCommandsPage, UnchangedCommandsSetNoNotice)
{
    SetCommand(0, "Check", "/opt/check", kDefaultParameters, kDefaultOutput, 1);
    Shown();
    page_.SaveSettings();
    EXPECT_FALSE(Notice());
    EXPECT_EQ(Settings().externalCommands[0].state, 1);
}

// The fields of a command are enabled only while its title is not blank; a title of spaces
// disables them, but the save still stores and quotes their texts and gives state 0.
TEST_F(ExternalCommandsPage, ClearingATitleDisablesItsFieldsButTheyAreStillSaved)
{
    SetCommand(1, "Convert", "/opt/convert", "$FILE", "out.txt", 1);
    Shown();
    for (int id : {kProgram2, kBrowse2, kParameters2, kOutput2})
        EXPECT_TRUE(page_.Form()->control(id)->isEnabled()) << id;
    for (int id : {kProgram1, kBrowse1, kParameters1, kOutput1})
        EXPECT_FALSE(page_.Form()->control(id)->isEnabled()) << id;
    page_.Form()->setText(kTitle2, "   ");
    for (int id : {kProgram2, kBrowse2, kParameters2, kOutput2})
        EXPECT_FALSE(page_.Form()->control(id)->isEnabled()) << id;
    page_.SaveSettings();
    EXPECT_STREQ(Settings().externalCommands[1].program, "/opt/convert");
    EXPECT_STREQ(Settings().externalCommands[1].parameters, "\"$FILE\"");
    EXPECT_EQ(Settings().externalCommands[1].state, 0);
    EXPECT_TRUE(Notice()); // the title changed
}

TEST_F(ExternalCommandsPage, EnablersFollowEachTitle)
{
    struct Case {
        const char* first;
        const char* second;
    };
    // Titles of spaces or a tab count as blank, as GString::Trim decides below; each case sets
    // both titles, so it does not depend on the case before.
    const Case cases[] = {{"", ""}, {"Check", ""}, {"  ", "Convert"}, {" x ", "\t"}, {"Check", "Convert"}};
    DialogForm& form = *Shown().Form();
    for (const Case& c : cases) {
        form.setText(kTitle1, c.first);
        form.setText(kTitle2, c.second);
        const bool first = !GString::Trim(c.first).empty();
        const bool second = !GString::Trim(c.second).empty();
        for (int id : {kProgram1, kBrowse1, kParameters1, kOutput1})
            EXPECT_EQ(form.control(id)->isEnabled(), first) << id << " \"" << c.first << '"';
        for (int id : {kProgram2, kBrowse2, kParameters2, kOutput2})
            EXPECT_EQ(form.control(id)->isEnabled(), second) << id << " \"" << c.second << '"';
        EXPECT_TRUE(form.control(kTitle1)->isEnabled());
        EXPECT_TRUE(form.control(kTitle2)->isEnabled());
    }
}

// Parameters of "-q" differ from the default, so they get a marker whose tip quotes the default;
// the output equals its default and gets none; a stored title differs from the empty default.
TEST_F(ExternalCommandsPage, MarkersAndResetOfOneField)
{
    SetCommand(0, "Check", "/opt/check", "-q", kDefaultOutput, 1);
    DialogForm& form = *Shown().Form();
    const SettingMarker* parameters = SettingMarker::Of(form.control(kParameters1));
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->toolTip(), QStringLiteral("Default: \"") + AnsiText::ToQString(kDefaultParameters) + "\"");
    EXPECT_EQ(SettingMarker::Of(form.control(kOutput1)), nullptr);
    EXPECT_NE(SettingMarker::Of(form.control(kTitle1)), nullptr);
    EXPECT_TRUE(page_.SettingDiffers(kProgram1));
    EXPECT_FALSE(page_.SettingDiffers(kProgram2));

    // Resetting one field brings back its default and drops its marker, leaving the title and
    // program as stored.
    ASSERT_TRUE(page_.ResetSetting(kParameters1));
    EXPECT_EQ(form.text(kParameters1), kDefaultParameters);
    EXPECT_EQ(SettingMarker::Of(form.control(kParameters1)), nullptr);
    EXPECT_EQ(form.text(kTitle1), "Check") << "only that setting";
    page_.SaveSettings();
    EXPECT_STREQ(Settings().externalCommands[0].parameters, kDefaultParameters);
    EXPECT_STREQ(Settings().externalCommands[0].program, "/opt/check");
}

TEST_F(ExternalCommandsPage, TextsAreStoredUpToWhatTheRecordHolds)
{
    const std::string longTitle(80, 't');
    const std::string longProgram(5000, 'p');
    DialogForm& form = *Shown().Form();
    // Typing stops at the limits; a text put into the field by other means is cut when stored.
    form.edit(kTitle1)->setMaxLength(32767);
    form.edit(kProgram1)->setMaxLength(32767);
    form.setText(kTitle1, longTitle);
    form.setText(kProgram1, longProgram);
    page_.SaveSettings();
    EXPECT_EQ(std::string(Settings().externalCommands[0].title), longTitle.substr(0, 63));
    EXPECT_EQ(std::string(Settings().externalCommands[0].program), longProgram.substr(0, 4094));
}

// Two tables, one for each command; they read and write the record in Settings() with no page
// shown, passing nullptr where a page would go.
TEST_F(ExternalCommandsPage, TheTablesReadAndWriteTheCommandsWithoutThePage)
{
    SetCommand(1, "Convert", "/opt/convert", "$FILE", "out.txt", 1);
    ASSERT_EQ(page_.BoundTables().size(), 2u);
    const BoundTable& second = *page_.BoundTables()[1];
    bool found = false;
    for (std::size_t row = 0; row < second.Size(); ++row) {
        if (second.Setting(row).control != kProgram2)
            continue;
        found = true;
        SettingValue stored;
        ASSERT_TRUE(second.Stored(row, nullptr, stored));
        EXPECT_EQ(stored.text, "/opt/convert");
        // Storing 5000 characters through the table keeps 4095, and the first command's program
        // stays empty, so the row writes only its own command.
        ASSERT_TRUE(second.Store(row, nullptr, SettingValue{0, std::string(5000, 'x')}));
        EXPECT_EQ(std::string(Settings().externalCommands[1].program), std::string(4095, 'x'))
            << "the array holds 4095 characters and its zero";
    }
    EXPECT_TRUE(found);
    EXPECT_STREQ(Settings().externalCommands[0].program, "");
}

// Defaults blank the titles and programs and refill parameters and output, but without
// SaveSettings the destroyed page leaves Settings() and the file as before.
TEST_F(ExternalCommandsPage, DefaultsThenCancelStoreNothing)
{
    SetCommand(0, "Check", "/opt/check", "-q", "x.out", 1);
    const std::string before = SettingsFile();
    {
        DExternalCmd page;
        page.Create(&area_);
        page.ShowPage(true);
        page.RestoreDefaults();
        for (int id : {kTitle1, kProgram1, kTitle2, kProgram2})
            EXPECT_EQ(page.Form()->text(id), "") << id;
        for (int id : {kParameters1, kParameters2})
            EXPECT_EQ(page.Form()->text(id), kDefaultParameters);
        for (int id : {kOutput1, kOutput2})
            EXPECT_EQ(page.Form()->text(id), kDefaultOutput);
        EXPECT_FALSE(page.Form()->control(kProgram1)->isEnabled());
    }
    EXPECT_STREQ(Settings().externalCommands[0].title, "Check");
    EXPECT_EQ(SettingsFile(), before);
}

TEST_F(ExternalCommandsPage, NeverShownPageWritesNothing)
{
    const std::string before = SettingsFile();
    page_.Create(&area_);
    page_.SaveSettings();
    EXPECT_EQ(SettingsFile(), before);
}

// The chooser starts at the program the field holds; an answer fills the field, and no answer
// leaves it as it was.
TEST_F(ExternalCommandsPage, ProgramChooserStartsAtTheFieldAndFillsIt)
{
    SetCommand(0, "Check", "/opt/old/check", "", "", 2);
    Shown();
    ui_.AnswerOpenFile(QString("/usr/local/bin/checker"));
    page_.Form()->button(kBrowse1)->click();
    EXPECT_EQ(page_.Form()->text(kProgram1), "/usr/local/bin/checker");
    ui_.AnswerOpenFile(std::nullopt);
    page_.Form()->button(kBrowse1)->click();
    EXPECT_EQ(page_.Form()->text(kProgram1), "/usr/local/bin/checker");
    const auto requests = ui_.RequestsOf(ScriptedUiServices::Kind::OpenFile);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].file.title, AnsiText::Message(1579));
    EXPECT_EQ(requests[0].file.initialPath, "/opt/old/check");
    ASSERT_EQ(requests[0].file.filters.size(), 2u);
    // Two filters, the second matching every file.
    EXPECT_EQ(requests[0].file.filters[1].patterns, QStringList{"*.*"});
}

// A program on a Windows share is browsed for where the drive map puts it; the field and the
// settings file keep the path as the Windows program wrote it.
TEST_F(ExternalCommandsPage, ProgramChooserStartsWhereTheDriveMapPutsTheProgram)
{
    std::filesystem::create_directories(temp_.File("share/Bin"));
    temp_.Write("share/Bin/Check.exe", "");
    ASSERT_TRUE(WriteIniValue("DRIVEMAP", "\\\\server\\cnc", temp_.File("share").c_str(),
                              (Install() + "/Cfg/VELMO.INI").c_str(), false));
    struct Case {
        const char* program;
        QString start;
    };
    // Share and path match the map ignoring case and surrounding quotes, and the start is the
    // mapped file with its own case; a share not in the map gives an empty start.
    const Case cases[] = {
        {"\\\\SERVER\\cnc\\bin\\CHECK.EXE", QString::fromStdString(temp_.File("share/Bin/Check.exe"))},
        {"\"\\\\server\\CNC\\Bin\\check.exe\"", QString::fromStdString(temp_.File("share/Bin/Check.exe"))},
        {"\\\\office\\tools\\check.exe", QString()}, // not in the map: the chooser's own start
    };
    Shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        page_.Form()->setText(kTitle1, "Check");
        page_.Form()->setText(kProgram1, c.program);
        ui_.AnswerOpenFile(std::nullopt);
        page_.Form()->button(kBrowse1)->click();
        const auto requests = ui_.RequestsOf(ScriptedUiServices::Kind::OpenFile);
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().file.initialPath, c.start);
        page_.SaveSettings();
        char stored[256] = {};
        ReadIniValue("EXTCMD", "EXE00", "", stored, sizeof stored, (Install() + "/Cfg/VELMO.INI").c_str());
        // Both sides are trimmed, so the file must keep the program text as typed, quotes
        // included.
        EXPECT_EQ(GString::TrimCopy(stored), GString::TrimCopy(c.program));
    }
}

} // namespace
