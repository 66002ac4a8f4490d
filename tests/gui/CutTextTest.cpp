// No cut text on any page or dialog, in English and in German: every label, check box, button,
// group title and list heading has the room its text needs. The test command runs these cases at
// 100 % and again at 150 % scale (tests/CMakeLists.txt).
#include "CutTextCheck.h"
#include "SetupFixture.h"

#include "Modules/EditorConfig/DAddMch.h"
#include "Modules/EditorConfig/DChooseMch.h"
#include "Modules/EditorConfig/DCompareMch.h"
#include "Modules/EditorConfig/DGetConfigPassword.h"
#include "Modules/EditorConfig/DRenameMch.h"
#include "Modules/EditorConfig/Mch5AxisLayout.h"
#include "Modules/EditorConfig/SetupGallery.h"
#include "Modules/EditorConfig/WInspect5Axis.h"
#include "Modules/EditorConfig/WInspect5AxisGetName.h"

#include <QWhatsThis>
#include "tests/common/TestPaths.h"

namespace {

class CutTextTest : public SetupFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        const std::string language = GetParam();
        const std::string file = "/Msg/msg_" + language + ".bin";
        ASSERT_GT(ReadMessageFile(test_paths::BuildInstallDir() + file, texts_), 0u);
        table_.assign(std::max<std::size_t>(EC_MESSAGE_TABLE_SIZE, texts_.Count()), nullptr);
        for (std::uint32_t n = 0; n < texts_.Count(); ++n)
            table_[n] = texts_.Text(n);
        MessageTable::Host().Unbind();
        MessageTable::Host().Bind(EcMessageTable{table_.data(), static_cast<std::uint32_t>(table_.size())});
        first_ = AddMachineType("Fanuc 31i Mill");
        second_ = AddMachineType("Heidenhain TNC 640");
    }

    // Shows dialog, checks it and hides it again.
    void CheckDialog(QWidget& dialog, const std::string& where)
    {
        dialog.show();
        QApplication::processEvents();
        const std::vector<CutText> cut = CutTextCheck::Find(&dialog, where);
        EXPECT_TRUE(cut.empty()) << CutTextCheck::Describe(cut);
        dialog.hide();
    }

    MessageFile texts_;
    std::vector<const char*> table_;
    MachineType* first_ = nullptr;
    MachineType* second_ = nullptr;
};

TEST_P(CutTextTest, EveryPageOfTheSetupWindowShowsItsTextsWhole)
{
    DEditorSetupMain window;
    window.Open(0);
    window.show();
    int pages = 0;
    for (const SetupPageRow& row : SetupPageTable()) {
        if (!window.SelectPage(row.pageClass))
            continue;
        ++pages;
        QApplication::processEvents();
        const std::vector<CutText> cut = CutTextCheck::Find(&window, std::string(GetParam()) + " " + row.pageClass);
        EXPECT_TRUE(cut.empty()) << CutTextCheck::Describe(cut);
    }
    EXPECT_GT(pages, 10);
}

TEST_P(CutTextTest, EveryDialogShowsItsTextsWhole)
{
    const std::string language = GetParam();
    DEditorSetupMain window;
    window.Open(0);
    const std::vector<std::string> names{"Fanuc 31i Mill", "Heidenhain TNC 640"};
    DAddMch add;
    add.Open(names[0], names);
    CheckDialog(add, language + " DAddMch");
    DRenameMch rename;
    rename.Open(names[1], names);
    CheckDialog(rename, language + " DRenameMch");
    DGetConfigPassword prompt;
    prompt.Open("");
    CheckDialog(prompt, language + " DGetConfigPassword");
    WInspect5AxisGetName name;
    name.Open("DMU 70");
    CheckDialog(name, language + " WInspect5AxisGetName");
    // Export (several types, check boxes), Compare and Copy from (one type, a drop-down).
    const struct {
        std::uint32_t title;
        std::uint32_t label;
        bool several;
    } choices[] = {{20537, 20538, true}, {20548, 20549, false}, {20550, 20551, false}};
    for (const auto& choice : choices) {
        DChooseMch choose;
        choose.Open(choice.title, choice.label, names, choice.several, {0});
        CheckDialog(choose, language + " DChooseMch " + std::to_string(choice.title));
    }
    DCompareMch compare;
    compare.Open(*first_, *second_);
    CheckDialog(compare, language + " DCompareMch");
    for (int type = 0; type < Mch5AxisLayout::kTypeCount; ++type) {
        Mch5Axis machine = SetupGallery::SampleMachine(type);
        WInspect5Axis fiveAxis;
        fiveAxis.Open(machine);
        CheckDialog(fiveAxis, language + " WInspect5Axis type " + std::to_string(type));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CutTextTest, ::testing::Values("us", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The check itself: each kind of widget, squeezed below its text, is found under its kind;
// with room to spare it is not.
struct SqueezeCase {
    const char* kind; // as the check reports it
    QWidget* (*make)(QWidget* parent);
    // Gives the widget width pixels of room for its text.
    void (*squeeze)(QWidget* widget, int width);
};

void SetWidth(QWidget* widget, int width)
{
    widget->setFixedWidth(width);
}

// The first of two columns gets the room; the last one would take what the view has beyond it.
void SetFirstColumnWidth(QWidget* widget, int width)
{
    auto* view = static_cast<QTreeWidget*>(widget);
    view->setFixedWidth(std::max(width, 100) + 300);
    view->header()->setStretchLastSection(false);
    view->header()->resizeSection(0, width);
    view->header()->resizeSection(1, 300);
}

// A wrapped label keeps its width and gets width pixels of height.
void SetWrappedHeight(QWidget* widget, int height)
{
    widget->setFixedSize(160, height);
}

const SqueezeCase kSqueezeCases[] = {
    {"label", [](QWidget* parent) -> QWidget* { return new QLabel("Nummerierung ab der Zeile beginnen", parent); },
     SetWidth},
    {"wrapped label",
     [](QWidget* parent) -> QWidget* {
         auto* label = new QLabel("Template machines are read-only: Add makes an editable copy of the selected one.",
                                  parent);
         label->setWordWrap(true);
         return label;
     },
     SetWrappedHeight},
    {"check box", [](QWidget* parent) -> QWidget* { return new QCheckBox("Leerzeilen nummerieren", parent); },
     SetWidth},
    {"radio button", [](QWidget* parent) -> QWidget* { return new QRadioButton("&Nur vorhandene", parent); },
     SetWidth},
    {"push button", [](QWidget* parent) -> QWidget* { return new QPushButton("Werkzeugbibliothek", parent); },
     SetWidth},
    {"tool button",
     [](QWidget* parent) -> QWidget* {
         auto* button = new QToolButton(parent);
         button->setText("Inhaltsverzeichnis");
         button->setToolButtonStyle(Qt::ToolButtonTextOnly);
         return button;
     },
     SetWidth},
    {"group title", [](QWidget* parent) -> QWidget* { return new QGroupBox("Nummerierung ab der Zeile", parent); },
     SetWidth},
    {"list heading",
     [](QWidget* parent) -> QWidget* {
         auto* view = new QTreeWidget(parent);
         view->setHeaderLabels({"Maschinentyp", "Datei"});
         return view;
     },
     SetFirstColumnWidth},
};

TEST(CutTextCheck, FindsEachKindOfWidgetSqueezedBelowItsTextAndNothingWithRoomToSpare)
{
    for (const SqueezeCase& test : kSqueezeCases) {
        SCOPED_TRACE(test.kind);
        QWidget window;
        QWidget* widget = test.make(&window);
        window.resize(1000, 400);
        window.show();

        test.squeeze(widget, 30);
        QApplication::processEvents();
        const std::vector<CutText> squeezed = CutTextCheck::Find(&window, "squeezed");
        ASSERT_EQ(squeezed.size(), 1u) << CutTextCheck::Describe(squeezed);
        EXPECT_EQ(squeezed[0].kind, test.kind);
        EXPECT_EQ(squeezed[0].room, 30);
        EXPECT_GT(squeezed[0].needed, 30);

        test.squeeze(widget, 600);
        QApplication::processEvents();
        const std::vector<CutText> roomy = CutTextCheck::Find(&window, "roomy");
        EXPECT_TRUE(roomy.empty()) << CutTextCheck::Describe(roomy);
    }
}

// A button that shows only its icon or arrow has no text to cut, however small it is; the same
// tool button made to show its text is found.
TEST(CutTextCheck, LeavesOutToolButtonsThatShowNoText)
{
    QWidget window;
    auto* whatsThis = new QToolButton(&window);
    whatsThis->setDefaultAction(QWhatsThis::createAction(whatsThis));
    auto* arrow = new QToolButton(&window);
    arrow->setArrowType(Qt::UpArrow);
    arrow->setText("Up");
    for (QToolButton* button : {whatsThis, arrow})
        button->setFixedSize(16, 16);
    window.show();
    QApplication::processEvents();
    ASSERT_FALSE(whatsThis->text().isEmpty());
    const std::vector<CutText> iconsOnly = CutTextCheck::Find(&window, "icons");
    EXPECT_TRUE(iconsOnly.empty()) << CutTextCheck::Describe(iconsOnly);

    whatsThis->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const std::vector<CutText> withText = CutTextCheck::Find(&window, "text");
    ASSERT_EQ(withText.size(), 1u) << CutTextCheck::Describe(withText);
    EXPECT_EQ(withText[0].kind, "tool button");
}

} // namespace
