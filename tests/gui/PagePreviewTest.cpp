// The page previews: each shows the effect of the page's current controls on the sample program
// that fits the machine type, follows an edit in the next turn of the event loop, and writes
// neither the record nor any file.
#include "MachinePageFixture.h"

#include "Modules/EditorConfig/DInspectColors.h"
#include "Modules/EditorConfig/DMchColors.h"
#include "Modules/EditorConfig/DMchRenum.h"
#include "Modules/EditorConfig/WBackplotPreview.h"
#include "Modules/EditorConfig/WChannelTestPreview.h"
#include "Modules/EditorConfig/WMchMultiChannel.h"
#include "Modules/EditorConfig/WRenumberPreview.h"
#include "Modules/EditorConfig/WSyntaxColorPreview.h"
#include "controls/AnsiText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include <cstring>
#include <set>
#include "tests/common/TestPaths.h"

namespace {

// The installation's sample programs in the test's installation.
void CopySamples(const std::string& install)
{
    // Called from each fixture's SetUp after the base SetUp, which has already created the
    // installation folder that the Samples folder is copied into. The copy gives the previews
    // sample programs to show.
    std::filesystem::copy(test_paths::SourceDir() + "/resources/install/Samples", install + "/Samples",
                          std::filesystem::copy_options::recursive);
}

std::string FileOf(const TempDir& temp, const std::string& typeName)
{
    // TempDir::Read takes a name relative to the temporary folder, so the machine type's absolute
    // file path is made relative first. Tests read the file before and after edits to show that
    // the page never rewrote it.
    return temp.Read(std::filesystem::relative(MachineType::FilePath(typeName), temp.path()).string());
}

template <typename Preview>
Preview& PreviewOf(DialogForm& form)
{
    // The preview is looked up by type anywhere below the form's host. If none exists, the check
    // records a failure but the test goes on.
    auto* preview = form.host()->findChild<Preview*>();
    EXPECT_NE(preview, nullptr);
    return *preview;
}

void Turn()
{
    // Previews refresh in the next turn of the event loop, so every test calls this after an edit
    // before it reads the preview.
    QCoreApplication::processEvents();
}

// ---- Renumbering

class RenumberPreview : public MachinePageFixture<DMchRenum> {
protected:
    void SetUp() override
    {
        MachinePageFixture::SetUp();
        CopySamples(Install());
    }
};

TEST_F(RenumberPreview, EditsRenumberTheSampleOnceAndWriteNothing)
{
    // As the checks below show, INTERVAL holds the page's list index rather than the step: index 3
    // numbers N10, N20 and so on. Lines beginning with a SKIP character, such as the "(MATERIAL"
    // comment, stay unnumbered.
    MachineType* type = AddType("Mill", "[RENUM]\r\nINTERVAL = 3\r\nSTART = 10\r\nSKIP = %,O,(\r\n");
    Show(type);
    const std::string file = FileOf(temp_, "Mill");
    // A copy of the record taken before any edit, so the final comparison shows that edits reach
    // only the preview.
    const MachineType::Renum renum = type->RENUM;
    WRenumberPreview& preview = PreviewOf<WRenumberPreview>(Form());
    Turn();
    EXPECT_EQ(preview.ProgramName(), "Bracket.nc");
    EXPECT_NE(preview.AfterText().find("\nN10 G21 G17"), std::string::npos);
    EXPECT_NE(preview.AfterText().find("\nN20 G91 G28 Z0."), std::string::npos);
    EXPECT_NE(preview.BeforeText().find("\n(MATERIAL"), std::string::npos);

    // Two edits, one refresh in the next turn, with both.
    const int refreshes = preview.Refreshes();
    Form().setCurrentIndex(1032, 2); // interval 5
    Form().setText(1110, "2");       // spaces after the number
    // Both edits are pending and no refresh has run yet. After the turn, exactly one refresh
    // covers both of them.
    EXPECT_EQ(preview.Refreshes(), refreshes);
    Turn();
    EXPECT_EQ(preview.Refreshes(), refreshes + 1);
    // Interval index 2 gives step 5: from N10 the second numbered line becomes N15, followed by
    // two spaces.
    EXPECT_NE(preview.AfterText().find("\nN15  G91 G28 Z0."), std::string::npos);
    EXPECT_GT(preview.ChangedLines(), 0);

    EXPECT_EQ(type->RENUM, renum);
    EXPECT_EQ(FileOf(temp_, "Mill"), file);
}

TEST_F(RenumberPreview, PreviewWithPicksAProgramThatStaysAcrossEdits)
{
    MachineType* type = AddType("Mill", "[RENUM]\r\nINTERVAL = 3\r\nSTART = 10\r\n");
    Show(type);
    WRenumberPreview& preview = PreviewOf<WRenumberPreview>(Form());
    Turn();
    temp_.Write("mine.nc", "G0 X1\r\nG1 Y2\r\n");
    auto* pick = preview.findChild<QPushButton*>("previewPick");
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->text(), AnsiText::Message(WPagePreview::kPreviewWith));

    // AnswerOpenFile scripts the answer to the next open-file dialog. nullopt stands for a
    // dismissed dialog.
    ui_.AnswerOpenFile(std::nullopt); // dismissed: the sample stays
    pick->click();
    Turn();
    EXPECT_EQ(preview.ProgramName(), "Bracket.nc");
    // The named file was never written, so the pick fails and the current program stays.
    ui_.AnswerOpenFile(QString::fromStdString(temp_.File("missing.nc"))); // unreadable: the sample stays
    pick->click();
    Turn();
    EXPECT_EQ(preview.ProgramName(), "Bracket.nc");

    ui_.AnswerOpenFile(QString::fromStdString(temp_.File("mine.nc")));
    pick->click();
    Turn();
    EXPECT_EQ(preview.ProgramName(), "mine.nc");
    // The picked file's CRLF line ends come back as "\n". Interval index 3 steps by 10 from START
    // 10.
    EXPECT_EQ(preview.AfterText(), "N10 G0 X1\nN20 G1 Y2\n");
    const std::vector<ScriptedUiServices::Request> asked = ui_.RequestsOf(ScriptedUiServices::Kind::OpenFile);
    // Each of the three clicks asked for one open-file dialog, whatever the answer was.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_FALSE(asked[0].file.filters.empty());

    // Index 0 is step 1, so the two lines become N10 and N11. The picked file is still the program
    // shown.
    Form().setCurrentIndex(1032, 0); // interval 1: the picked program is renumbered again
    Turn();
    EXPECT_EQ(preview.ProgramName(), "mine.nc");
    EXPECT_EQ(preview.AfterText(), "N10 G0 X1\nN11 G1 Y2\n");
}

// ---- Syntax colours

class ColorPreview : public MachinePageFixture<DMchColors> {
protected:
    void SetUp() override
    {
        MachinePageFixture::SetUp();
        CopySamples(Install());
    }
};

TEST_F(ColorPreview, SwitchesAndRowsChangeTheColouredSampleAndWriteNothing)
{
    // FIXCOLOR6 = 49152 is 0x00C000, the comment colour checked below. COUNT = 1 adds one user
    // row, USRCOLOR0.
    MachineType* type = AddType("Mill", "[GLOBALCOLORLIST]\r\nUSE = 1\r\nINBLOCK = 1\r\nUSEMODALCOLORS = 0\r\n"
                                        "FIXCOLOR0 = 0\r\nFIXCOLOR6 = 49152\r\nCOUNT = 1\r\nUSRCOLOR0 = 255:12:G0\r\n");
    Show(type);
    const std::string file = FileOf(temp_, "Mill");
    WSyntaxColorPreview& preview = PreviewOf<WSyntaxColorPreview>(Form());
    Turn();
    EXPECT_EQ(preview.ProgramName(), "Bracket.nc");
    // Line 2: "O1001 (BRACKET - OP10)", its comment in the comment colour 0x00C000.
    EXPECT_EQ(preview.ColorAt(1, 8), QColor(0, 0xC0, 0));
    EXPECT_EQ(preview.Occurrences(), 0); // the selected row is the normal text

    QTreeWidget* list = Form().list(WSyntaxColorPreview::kListControl);
    // Selecting the G0 row makes the preview count that word's occurrences in the sample.
    list->setCurrentItem(list->topLevelItem(12)); // the word G0
    Turn();
    EXPECT_GT(preview.Occurrences(), 5);

    Form().setChecked(WSyntaxColorPreview::kUseControl, false);
    Turn();
    // With USE off, the comment is drawn in plain black and the selected row no longer counts any
    // occurrences.
    EXPECT_EQ(preview.ColorAt(1, 8), QColor(0, 0, 0));
    EXPECT_EQ(preview.Occurrences(), 0);

    EXPECT_EQ(FileOf(temp_, "Mill"), file);
    // The record still holds the stored values, even though the page's switch is off.
    EXPECT_TRUE(type->GLOBALCOLORLIST.USE);
    EXPECT_EQ(type->colorTable.entries[6].value, 49152);
}

// ---- Multi-channel

class ChannelPreview : public MachinePageFixture<WMchMultiChannel> {
protected:
    void SetUp() override
    {
        MachinePageFixture::SetUp();
        CopySamples(Install());
    }
    // A program of two channels repeated to about bytes.
    std::string WriteLargeProgram(std::size_t bytes)
    {
        // Channels of about 1 KB each: enough of them to fill the list, few enough that the
        // sanitizer run does not take minutes.
        std::string body;
        // Each line is 18 bytes, so one channel body is 900 bytes.
        for (int line = 0; line < 50; ++line)
            body += "N20 G1 X10. Z-5.\r\n";
        std::string text;
        // One repetition adds two channels, 2 × 21 header bytes plus 2 × 900 body bytes = 1842
        // bytes. The loop stops at the first size at or above bytes, so the text can exceed it by
        // up to one repetition. For 2 MiB that is 1139 repetitions, or 2278 channels.
        while (text.size() < bytes)
            text += "O1001\r\nN10 M100 P12\r\n" + body + "O2001\r\nN10 M100 P12\r\n" + body;
        temp_.Write("large.nc", text);
        return temp_.File("large.nc");
    }
    static bool WaitUntilDone(WChannelTestPreview& preview)
    {
        QElapsedTimer clock;
        clock.start();
        // Events are pumped in 50 ms slices for at most 240000 ms (4 minutes) while the background
        // test runs.
        while (preview.Running() && clock.elapsed() < 240000) // the sanitizer run is slow
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // True only if the run finished before the time ran out.
        return !preview.Running();
    }
};

TEST_F(ChannelPreview, TestsTheTwoChannelSampleAndFollowsTheModeWithoutWriting)
{
    MachineType* type = AddType("Lathe", "[MULTICHANNEL]\r\nENABLE = Yes\r\nMODE = 4\r\n");
    Show(type);
    const std::string file = FileOf(temp_, "Lathe");
    WChannelTestPreview& preview = PreviewOf<WChannelTestPreview>(Form());
    Turn();
    EXPECT_EQ(preview.ProgramName(), "Shaft_2CH.nc");
    ASSERT_EQ(preview.Result().channels.size(), 2u);
    EXPECT_EQ(preview.Result().channels[0].name, "1001");
    EXPECT_EQ(preview.Result().channels[1].name, "2001");
    // These are the first lines of the two O-numbered channels in the sample.
    EXPECT_EQ(preview.Result().channels[0].firstLine, 2u);
    EXPECT_EQ(preview.Result().channels[1].firstLine, 37u);
    EXPECT_EQ(preview.Channels()->topLevelItemCount(), 2);
    // M100 P12 joins channels 1 and 2.
    EXPECT_EQ(preview.Channels()->topLevelItem(0)->child(0)->text(0), AnsiText::Message(WChannelTestPreview::kSync).arg(12) + " (1, 2)");
    EXPECT_TRUE(preview.isEnabled());

    // The view is switched back on afterwards so that the later steps run with the preview
    // enabled.
    Form().setChecked(1130, false); // the view off: the test follows the test line
    Turn();
    EXPECT_FALSE(preview.isEnabled());
    Form().setChecked(1130, true);

    Form().setCurrentIndex(1059, 3); // the G13/G14 preset finds no channel in this program
    Turn();
    // An empty result also empties the tree, so no rows from the earlier run remain.
    EXPECT_TRUE(preview.Result().channels.empty());
    EXPECT_EQ(preview.Channels()->topLevelItemCount(), 0);

    EXPECT_EQ(FileOf(temp_, "Lathe"), file);
    EXPECT_EQ(type->MULTICHANNEL.MODE, 4);
}

TEST_F(ChannelPreview, LargeProgramRunsOffTheUserInterfaceThreadAndCancels)
{
    MachineType* type = AddType("Lathe", "[MULTICHANNEL]\r\nENABLE = Yes\r\nMODE = 4\r\n");
    Show(type);
    WChannelTestPreview& preview = PreviewOf<WChannelTestPreview>(Form());
    // 2u << 20 is 2 MiB. UseProgram returns false if the file cannot be used.
    ASSERT_TRUE(preview.UseProgram(WriteLargeProgram(2u << 20)));
    Turn();
    // Still running after a full turn, which shows the test runs off the event loop's thread.
    ASSERT_TRUE(preview.Running());
    ASSERT_TRUE(WaitUntilDone(preview));
    EXPECT_GT(preview.Result().channels.size(), 1000u);
    // The result keeps every channel, but the tree shows only up to kMaxShownChannels of them.
    EXPECT_EQ(preview.Channels()->topLevelItemCount(), int(WChannelTestPreview::kMaxShownChannels));
    EXPECT_EQ(preview.ProgramName(), "large.nc");

    Form().setCurrentIndex(1059, 2);
    Turn();
    // A mode change starts a fresh run on the same large program.
    ASSERT_TRUE(preview.Running());
    preview.Cancel();
    // Cancel returns with the run already stopped, and the summary label reports the cancellation.
    EXPECT_FALSE(preview.Running());
    EXPECT_EQ(preview.findChild<QLabel*>("channelSummary")->text(), AnsiText::Message(WChannelTestPreview::kCancelled));
}

// ---- Backplot colours

class BackplotPreview : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        CopySamples(Install());
        // Eight colour rows are written from the start of the record's inspectColors array. Colour
        // and default are equal, so the page opens at its factory values.
        const struct {
            const char* name;
            std::uint32_t colour;
            std::uint32_t id;
            std::uint32_t text;
        } rows[] = {
            {"background upper left", 0xFFD83F3F, 2, 2037}, {"toolpath rapid", 0xC000F0F0, 24, 2038},
            {"toolpath linear move", 0xE0E5E5E5, 29, 2039}, {"toolpath circular move", 0xE0FF0000, 31, 2040},
            {"toolpath helix move", 0xE0FF0000, 30, 2041},  {"background lower left", 0xFFD83F3F, 3, 0},
            {"background lower right", 0xFFD83F3F, 4, 0},   {"background upper right", 0xFFD83F3F, 5, 0},
        };
        EcInspectColor* out = Settings().inspectColors;
        for (const auto& row : rows) {
            GString::CopyBounded(out->name, row.name, sizeof out->name);
            // As the pixel checks show, 0xFFD83F3F reads as red 0x3F, green 0x3F, blue 0xD8, with
            // the top byte held apart from these.
            out->colour = out->defaultColour = row.colour;
            out->id = row.id;
            out->text = row.text;
            out->transparent = 1;
            ++out;
        }
    }
    QWidget area_;
    // Declared after area_, so the page, created with area_ as its parent, is destroyed before
    // area_.
    DInspectColors page_;
};

TEST_F(BackplotPreview, DrawsTheSamplePathWithThePagesColoursAndWritesNothing)
{
    page_.Create(&area_);
    page_.ShowPage(true);
    DialogForm& form = *page_.Form();
    // A byte snapshot of the whole array, compared after the edits.
    const std::vector<EcInspectColor> record(std::begin(Settings().inspectColors), std::end(Settings().inspectColors));
    WBackplotPreview& preview = PreviewOf<WBackplotPreview>(form);
    Turn();
    EXPECT_EQ(preview.ProgramName(), "Bracket.nc");
    std::set<GToolPath::Kind> kinds;
    for (const GToolPath::Move& move : preview.Path().moves)
        kinds.insert(move.kind);
    // The sample's moves must cover all four kinds, so each toolpath colour row has something to
    // colour.
    EXPECT_EQ(kinds.size(), 4u) << "rapid, linear, circular and helical moves";

    const QColor upperLeft(0x3F, 0x3F, 0xD8);
    QImage picture = preview.Picture();
    EXPECT_EQ(picture.pixelColor(0, 0), upperLeft);
    // With the gradient on, the bottom-right pixel differs from the upper-left colour. With the
    // gradient off, it matches.
    EXPECT_NE(picture.pixelColor(picture.width() - 1, picture.height() - 1), upperLeft) << "a gradient";

    form.setChecked(WBackplotPreview::kNoGradientControl, true);
    Turn();
    picture = preview.Picture();
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1), upperLeft);

    // Setting slider 1068 to 0x80 changes only the red of the background's upper-left colour.
    form.slider(1068)->setValue(0x80); // red of the background
    Turn();
    EXPECT_EQ(preview.Picture().pixelColor(0, 0), QColor(0x80, 0x3F, 0xD8));

    EXPECT_EQ(std::memcmp(record.data(), Settings().inspectColors, sizeof Settings().inspectColors), 0);
    char stored[32] = {};
    // The "(missing)" default comes back only when the COL002 key is absent, which shows that
    // nothing was written to the INI file.
    ReadIniValue("INSPECTCOLOR", "COL002", "(missing)", stored, sizeof stored, (Install() + "/Cfg/VELMO.INI").c_str());
    EXPECT_STREQ(stored, "(missing)");
}


// Qt's warnings while a test runs, collected instead of printed.
struct QtWarnings {
    QtWarnings()
    {
        collected.clear();
        // The handler is a plain function pointer with no context, so it collects into a static
        // list. The constructor clears that list, so each instance starts empty.
        previous = qInstallMessageHandler(&Collect);
    }
    ~QtWarnings() { qInstallMessageHandler(previous); }
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Only QtWarningMsg is kept. Debug, info, critical and fatal messages are dropped.
        if (type == QtWarningMsg)
            collected.push_back(text.toStdString());
    }
    static inline std::vector<std::string> collected;
    QtMessageHandler previous;
};

TEST_F(BackplotPreview, PaintedBeforeItsFirstRefreshItDrawsNothing)
{
    QtWarnings warnings;
    page_.Create(&area_);
    page_.ShowPage(true);
    WBackplotPreview& preview = PreviewOf<WBackplotPreview>(*page_.Form());
    // Taken before any turn, while the first refresh is still queued.
    const QImage picture = preview.Picture(); // the refresh is still queued
    for (const QPoint at : {QPoint(0, 0), QPoint(picture.width() / 2, picture.height() / 2)})
        EXPECT_EQ(picture.pixelColor(at), QColor(Qt::transparent)) << at.x() << "," << at.y();
    // Both the centre pixel and the corner must be fully transparent, and painting must not raise
    // a Qt warning.
    EXPECT_TRUE(warnings.collected.empty()) << warnings.collected.front();
}

} // namespace
