/*
 * Edits one 5-axis machine record in a dialog. The dialog offers a list of machines, a machine
 * type with its picture, two rotary-axis choices with their limits, the lengths L1 and L2, and
 * five detail vectors. Entries below userCount_ are the user's and can be edited; later entries
 * are shown read-only. Show takes a record into the controls by recognising its shape. Every edit
 * runs Refresh, which builds working_ from the controls and writes it back into the selected user
 * entry. BusyScope marks the dialog's own control changes so that their handlers ignore them.
 * AcceptOk validates, saves the user list and copies the selection into the caller's record.
 */
#include "Modules/EditorConfig/WInspect5Axis.h"

#include "Modules/EditorConfig/FiveAxisPicture.h"
#include "Modules/EditorConfig/Mch5AxisListFiles.h"
#include "Modules/EditorConfig/WInspect5AxisGetName.h"
#include "controls/AnsiText.h"
#include "controls/DialogForm.h"
#include "controls/NumberInputCheck.h"
#include "controls/UiServices.h"
#include "support/GString.h"
#include "support/ParseDecimal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <array>
#include <cstdio>
#include <iterator>

namespace {

using W = WInspect5Axis;

// kHeadingX must stay last, because the Y and Z headings use kHeadingX + 1 and kHeadingX + 2.
enum : int {
    kMachineRow = 20001,
    kTypeRow,
    kAxesPanel,
    kDetailsPanel,
    kButtonRow,
    kTemplateHint,
    kPictureCaption,
    kHeadingX, // and the two after it
};

// Texts the dialog adds: the tooltips of its two icons and the note under a template machine.
constexpr std::uint32_t kDetailsTip = 20305;
constexpr std::uint32_t kRecogniseTip = 20306;
constexpr std::uint32_t kTemplateHintText = 20307;

// The five rows of detail fields: a label and the X, Y, Z fields after it.
struct DetailRow {
    // The X, Y and Z fields of a row are firstField, firstField + 1 and firstField + 2.
    int label;
    std::uint32_t caption;
    const char* text;
    int firstField;
};
// The rows follow WriteVectors' order: axis 1 direction, axis 1 offset, axis 2 direction, axis 2
// offset, then the tool. For example, the "Off. 1:" row's fields are 1096, 1097 and 1098.
constexpr DetailRow kDetailRows[] = {
    {1113, 1592, "Axis 1:", 1093}, {1114, 1591, "Off. 1:", 1096}, {1115, 1590, "Axis 2:", 1099},
    {1116, 1589, "Off. 2:", 1102}, {1117, 1588, "Tool:", 1108},
};
// The twelve detail fields whose change refreshes the layout (the tool fields do not).
constexpr int kLastAxisField = 1104;

constexpr ControlTemplate DetailLabel(int row)
{
    // The labels sit in column 0 of row + 1, because row 0 of the panel holds the X, Y and Z
    // headings.
    return Control(ControlKind::Label, kDetailRows[row].label, kDetailRows[row].text)
        .Caption(kDetailRows[row].caption)
        .In(kDetailsPanel, row + 1, 0);
}
constexpr ControlTemplate DetailField(int row, int column)
{
    // The field sits in the column after its label. For example, DetailField(2, 1) is id 1100,
    // placed at row 3, column 2.
    return Control(ControlKind::Edit, kDetailRows[row].firstField + column)
        .In(kDetailsPanel, row + 1, column + 1)
        .Flags(kGrowColumn)
        .MaxLength(64);
}
// The macro expands to one row's label and its three fields, and it is undefined right after the
// table.
#define EC_DETAIL_ROW(r) DetailLabel(r), DetailField(r, 0), DetailField(r, 1), DetailField(r, 2)

// The group holds the machine row, the type row, the axes panel and the details panel stacked in
// column 0, followed by a growing empty label. The picture, two hidden lines and the caption sit
// beside them in column 1. The OK and Cancel row lies under the group.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, W::kGroup, "5-Axis Machine Configuration").Caption(1586).At(0, 0).Flags(kGrowRow | kGrowColumn),
    Control(ControlKind::Panel, kMachineRow).In(W::kGroup, 0, 0, 1, 2),
    Control(ControlKind::ComboList, W::kMachineList).In(kMachineRow, 0, 0).Flags(kGrowColumn),
    Control(ControlKind::PushButton, W::kAdd, "Add").Caption(438).In(kMachineRow, 0, 1),
    Control(ControlKind::PushButton, W::kDelete, "Delete").Caption(485).In(kMachineRow, 0, 2),
    Control(ControlKind::PushButton, W::kRename, "Rename").Caption(445).In(kMachineRow, 0, 3),
    Control(ControlKind::Label, kTemplateHint, "Template machines are read-only.").Caption(kTemplateHintText).In(kMachineRow, 1, 0, 1, 4),
    Control(ControlKind::Panel, kTypeRow).In(W::kGroup, 1, 0),
    Control(ControlKind::Label, kNoControlId, "Type:").Caption(1595).In(kTypeRow, 0, 0),
    Control(ControlKind::ComboList, W::kTypeList).In(kTypeRow, 0, 1).Flags(kGrowColumn),
    Control(ControlKind::IconButton, W::kDetailsIcon).Image(1086).Tip(kDetailsTip).In(kTypeRow, 0, 2),
    Control(ControlKind::Panel, kAxesPanel).In(W::kGroup, 2, 0),
    Control(ControlKind::Label, kNoControlId, "1st Axis:").Caption(1594).In(kAxesPanel, 0, 0),
    Control(ControlKind::ComboList, W::kAxis1List).In(kAxesPanel, 0, 1),
    Control(ControlKind::Label, kNoControlId, "Min:").Caption(424).In(kAxesPanel, 0, 2).Flags(kAlignRight),
    Control(ControlKind::Edit, W::kMin1).In(kAxesPanel, 0, 3).Flags(kGrowColumn).MaxLength(32),
    Control(ControlKind::Label, kNoControlId, "Min:").Caption(425).In(kAxesPanel, 0, 4).Flags(kAlignRight),
    Control(ControlKind::Edit, W::kMax1).In(kAxesPanel, 0, 5).Flags(kGrowColumn).MaxLength(32),
    Control(ControlKind::IconButton, W::kRecogniseIcon).Image(1085).Tip(kRecogniseTip).In(kAxesPanel, 0, 6),
    Control(ControlKind::Label, kNoControlId, "2nd Axis:").Caption(1593).In(kAxesPanel, 1, 0),
    Control(ControlKind::ComboList, W::kAxis2List).In(kAxesPanel, 1, 1),
    Control(ControlKind::Label, kNoControlId, "Min:").Caption(424).In(kAxesPanel, 1, 2).Flags(kAlignRight),
    Control(ControlKind::Edit, W::kMin2).In(kAxesPanel, 1, 3).Flags(kGrowColumn).MaxLength(32),
    Control(ControlKind::Label, kNoControlId, "Min:").Caption(425).In(kAxesPanel, 1, 4).Flags(kAlignRight),
    Control(ControlKind::Edit, W::kMax2).In(kAxesPanel, 1, 5).Flags(kGrowColumn).MaxLength(32),
    Control(ControlKind::Label, W::kL1Label, "L1:").In(kAxesPanel, 2, 0),
    Control(ControlKind::Edit, W::kL1).In(kAxesPanel, 2, 1).MaxLength(32),
    Control(ControlKind::Label, W::kL2Label, "L2:").In(kAxesPanel, 2, 2).Flags(kAlignRight),
    Control(ControlKind::Edit, W::kL2).In(kAxesPanel, 2, 3).MaxLength(32),
    Control(ControlKind::Panel, kDetailsPanel).In(W::kGroup, 3, 0),
    // The vector components over the detail fields' three columns.
    Control(ControlKind::Label, kHeadingX, "X").In(kDetailsPanel, 0, 1).Flags(kCentered),
    Control(ControlKind::Label, kHeadingX + 1, "Y").In(kDetailsPanel, 0, 2).Flags(kCentered),
    Control(ControlKind::Label, kHeadingX + 2, "Z").In(kDetailsPanel, 0, 3).Flags(kCentered),
    EC_DETAIL_ROW(0), EC_DETAIL_ROW(1), EC_DETAIL_ROW(2), EC_DETAIL_ROW(3), EC_DETAIL_ROW(4),
    Control(ControlKind::Label).In(W::kGroup, 4, 0).Flags(kGrowRow),
    Control(ControlKind::Picture, W::kPicture).In(W::kGroup, 1, 1, 4, 1),
    Control(ControlKind::Line, W::kTopLine).In(W::kGroup, 5, 1).Flags(kHidden),
    Control(ControlKind::Line, W::kBottomLine).In(W::kGroup, 6, 1).Flags(kHidden),
    Control(ControlKind::Label, kPictureCaption).In(W::kGroup, 7, 1),
    Control(ControlKind::Panel, kButtonRow).At(1, 0),
    Control(ControlKind::Label).In(kButtonRow, 0, 0).Flags(kGrowColumn),
    Control(ControlKind::PushButton, WTemplateDialog::kIdOk, "OK").Caption(332).In(kButtonRow, 0, 1).Flags(kDefault),
    Control(ControlKind::PushButton, WTemplateDialog::kIdCancel, "Cancel").Caption(330).In(kButtonRow, 0, 2),
};
#undef EC_DETAIL_ROW

// The dialog template is made of the template number, the title, its message number and the
// control table.
constexpr DialogTemplate kDialog{W::kTemplate, "5-Axis Machine Configuration", 1585, kControls};

// Each pair is a control id and its help message. All fifteen detail fields share one text, as do
// the two Min fields, the two Max fields, and each length with its label.
constexpr HelpEntry kHelp[] = {
    {0, 1611},
    {W::kMax1, 1613}, {W::kMax2, 1613}, {W::kMin1, 1614}, {W::kMin2, 1614},
    {W::kDelete, 1615}, {W::kAdd, 1616}, {W::kRename, 1617}, {W::kMachineList, 1618},
    {W::kL1, 1619}, {W::kL1Label, 1619}, {W::kL2, 1620}, {W::kL2Label, 1620},
    {1093, 1621}, {1094, 1621}, {1095, 1621}, {1096, 1621}, {1097, 1621}, {1098, 1621}, {1099, 1621},
    {1100, 1621}, {1101, 1621}, {1102, 1621}, {1103, 1621}, {1104, 1621}, {1108, 1621}, {1109, 1621},
    {1110, 1621},
    {W::kAxis1List, 1622}, {W::kAxis2List, 1622}, {W::kTypeList, 1612},
    {1113, 1611}, {1114, 1611}, {1115, 1611}, {1116, 1611}, {1117, 1611},
    {W::kTopLine, 1611}, {W::kBottomLine, 1611}, {WTemplateDialog::kIdOk, 1611},
    {WTemplateDialog::kIdCancel, 1611}, {W::kPicture, 1611},
};

// Texts of the type list (types 0 to 9).
constexpr std::uint32_t kFirstTypeText = 1601;
// The axis lists: signed letters for the standard types; letter and mount for the free form.
constexpr const char* kSignedLetters[] = {"A+", "A-", "B+", "B-", "C+", "C-"};
// In the free form, letter index 0, 1 and 2 take A, B and C.
constexpr const char kLetters[] = "ABC";
constexpr std::uint32_t kHeadText = 1599;
constexpr std::uint32_t kTableText = 1600;
// Both forms of the axis lists have six entries: the six signed letters, or three letters each
// with head and table. So an index kept across a change of form stays in range.
constexpr int kAxisListSize = 6;
constexpr std::uint32_t kDeleteQuestion = 1666;
// Lengths are shown with 4 decimals, and angles and vector components with 5, before FormatNumber
// trims the trailing zeros.
constexpr int kLengthDecimals = 4;
constexpr int kValueDecimals = 5;

int AxisIndex(const Mch5AxisLayout::AxisChoice& choice)
{
    // A recognised choice outside the lists is clamped to 0 to 5, so a list entry is always
    // selected.
    return GString::Clamp(choice.Index(), 0, kAxisListSize - 1);
}

} // namespace

// Marks the dialog's own changes of its controls, so that their notifications are ignored.
struct WInspect5Axis::BusyScope {
    // The previous value of the flag is saved and restored on exit. Nested scopes therefore leave
    // busy_ true until the outermost one ends; Show inside a click handler's scope, and Refresh
    // inside Show, are both nested this way.
    explicit BusyScope(bool& flag)
        : flag_(flag)
        , was_(flag)
    {
        flag_ = true;
    }
    ~BusyScope() { flag_ = was_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
    bool was_;
};

WInspect5Axis::WInspect5Axis(QWidget* parent)
    : WTemplateDialog(parent, kDialog, kHelp, "index")
{
    // The image resources are registered before any picture is loaded.
    Q_INIT_RESOURCE(FiveAxisImages);
    Form()->label(kTemplateHint)->setWordWrap(true);
    Form()->label(kPictureCaption)->setWordWrap(true);
    ConnectHandlers();
}

WInspect5Axis::~WInspect5Axis() = default;

// Example: 1.5 with 5 decimals gives "1.50000", which becomes "1.5", and 2 gives "2.00000", which
// becomes "2." and then "2". Text without a point is returned as it is, so "100" keeps its zeros.
std::string WInspect5Axis::FormatNumber(double value, int decimals)
{
    std::string text = GString::FormatFixed(value, decimals);
    if (text.find('.') == std::string::npos)
        return text;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

void WInspect5Axis::ConnectHandlers()
{
    DialogForm* form = Form();
    // The type list, both axis lists, L1, L2 and the twelve axis detail fields run OnEdited. The
    // tool fields are not connected.
    for (int id : {int(kTypeList), int(kAxis1List), int(kAxis2List), int(kL1), int(kL2)})
        form->onChanged(id, [this] { OnEdited(); });
    for (int id = kAxis1DirectionX; id <= kLastAxisField; ++id)
        form->onChanged(id, [this] { OnEdited(); });
    form->onChanged(kMachineList, [this] { OnMachineSelected(); });
    form->onClicked(kDetailsIcon, [this] {
        // details_ stays set while the dialog lives. Resetting shownType_ makes Refresh run
        // ShowType again, which now shows the detail fields for a standard type too.
        details_ = true;
        shownType_.reset();
        BusyScope busy(busy_);
        Refresh(false);
    });
    form->onClicked(kRecogniseIcon, [this] {
        BusyScope busy(busy_);
        // Refresh builds working_ from the controls, and Show then recognises that record's shape
        // and rewrites the controls, the type list included. A copy is passed because Show's own
        // Refresh rewrites working_.
        Refresh(false);
        const Mch5Axis shown = working_;
        Show(shown);
    });
    form->onClicked(kAdd, [this] { OnAdd(); });
    form->onClicked(kRename, [this] { OnRename(); });
    form->onClicked(kDelete, [this] { OnDelete(); });
}

void WInspect5Axis::BuildTypeList()
{
    QComboBox* types = Form()->combo(kTypeList);
    // Signals are blocked so that filling the list does not run OnEdited.
    const QSignalBlocker quiet(types);
    types->clear();
    for (int type = 0; type < Mch5AxisLayout::kTypeCount; ++type)
        types->addItem(AnsiText::Message(kFirstTypeText + static_cast<std::uint32_t>(type)));
    types->setCurrentIndex(0);
}

void WInspect5Axis::Open(Mch5Axis& machine)
{
    // While ready_ is false, the Refreshes run by this setup write nothing back into a list entry.
    // Resetting both caches makes the first Refresh redraw the picture and the enabling.
    BusyScope busy(busy_);
    caller_ = &machine;
    ready_ = false;
    shownType_.reset();
    readOnlyShown_.reset();
    Form()->applyCaptions();
    for (int id : {int(kL1), int(kL2)})
        NumberInputCheck::Attach(Form()->edit(id), NumberRange::AnyDecimal());
    // These four fields accept an empty value, which ReadLimit reads as no limit.
    for (int id : {int(kMin1), int(kMax1), int(kMin2), int(kMax2)}) // empty: no limit
        NumberInputCheck::Attach(Form()->edit(id), NumberRange::AnyDecimal(true));
    BuildTypeList();
    // Fill5AxisList returns how many of the filled entries belong to the user. The selected entry
    // is shown, or the caller's record if nothing is selected.
    userCount_ = Fill5AxisList(machines_, machine);
    SyncMachineCombo();
    const Mch5Axis* selected = machines_.SelectedRecord();
    Show(selected ? *selected : machine);
    Refresh(false);
    ready_ = true;
}

int WInspect5Axis::Run(Mch5Axis& machine)
{
    Open(machine);
    return RunModal();
}

int WInspect5Axis::RunOnString(QWidget* parent, std::string& fiveAxis)
{
    Mch5Axis machine;
    if (!machine.FromString(fiveAxis, false))
        return kResultCancel;
    WInspect5Axis dialog(parent);
    if (dialog.Run(machine) != kResultOk)
        return kResultCancel;
    std::string text = machine.ToString();
    if (text.empty())
        return kResultCancel;
    fiveAxis = std::move(text);
    return kResultOk;
}

void WInspect5Axis::SyncMachineCombo()
{
    QComboBox* combo = Form()->combo(kMachineList);
    // The combo is rebuilt from machines_ and its selection with signals blocked, so
    // OnMachineSelected does not run.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (int i = 0; i < machines_.Count(); ++i)
        combo->addItem(AnsiText::ToQString(machines_.Text(i)));
    combo->setCurrentIndex(machines_.Selection());
}

void WInspect5Axis::SetField(int field, const std::string& text)
{
    // Rewriting an unchanged field would move the caret of the field being typed in.
    if (Form()->text(field) != text)
        Form()->setText(field, text);
}

void WInspect5Axis::WriteVectors(const Mch5Axis& record)
{
    // Pointers into the record keep the kDetailRows order, so that row r writes the r-th vector.
    const std::array<const std::array<double, 3>*, 5> vectors = {
        &record.axis1.direction, &record.axis1.offset, &record.axis2.direction, &record.axis2.offset,
        &record.toolDirection};
    for (std::size_t row = 0; row < vectors.size(); ++row) {
        for (int column = 0; column < 3; ++column)
            SetField(kDetailRows[row].firstField + column, FormatNumber((*vectors[row])[column], kValueDecimals));
    }
}

void WInspect5Axis::ClearVectors()
{
    for (const DetailRow& row : kDetailRows) {
        for (int column = 0; column < 3; ++column)
            SetField(row.firstField + column, {});
    }
}

void WInspect5Axis::ReadVectors(Mch5Axis& record) const
{
    // This mirrors WriteVectors, with the same rows and the same columns.
    const std::array<std::array<double, 3>*, 5> vectors = {
        &record.axis1.direction, &record.axis1.offset, &record.axis2.direction, &record.axis2.offset,
        &record.toolDirection};
    for (std::size_t row = 0; row < vectors.size(); ++row) {
        for (int column = 0; column < 3; ++column)
            (*vectors[row])[column] = ReadNumber(kDetailRows[row].firstField + column);
    }
}

double WInspect5Axis::ReadNumber(int field) const
{
    return ParseDecimal(Form()->text(field));
}

double WInspect5Axis::ReadLimit(int field) const
{
    const std::string text = GString::TrimCopy(Form()->text(field));
    // A blank field, even one holding only spaces, reads as kNoLimit.
    return text.empty() ? kNoLimit : ParseDecimal(text);
}

void WInspect5Axis::ShowLimits(int minField, int maxField, const RotaryAxis& axis)
{
    // A minimum and a maximum that are both 0 mean no limit and are shown as two empty fields. A
    // single zero limit is shown as "0".
    const bool unlimited = axis.minAngle == 0.0 && axis.maxAngle == 0.0;
    SetField(minField, unlimited ? std::string() : FormatNumber(axis.minAngle, kValueDecimals));
    SetField(maxField, unlimited ? std::string() : FormatNumber(axis.maxAngle, kValueDecimals));
}

void WInspect5Axis::FillAxisLists(bool freeForm)
{
    QStringList texts;
    if (freeForm) {
        const QString head = AnsiText::Message(kHeadText);
        const QString table = AnsiText::Message(kTableText);
        // The free form lists each letter with head and then table, so index 2 × letter + (table ?
        // 1 : 0). For example, index 3 is B with table. In the standard form, index 3 is "B-".
        for (int letter = 0; letter < 3; ++letter) {
            texts << QString("%1/%2").arg(QChar(kLetters[letter]), head)
                  << QString("%1/%2").arg(QChar(kLetters[letter]), table);
        }
    } else {
        for (const char* text : kSignedLetters)
            texts << QString::fromLatin1(text);
    }
    for (int id : {int(kAxis1List), int(kAxis2List)}) {
        QComboBox* list = Form()->combo(id);
        const QSignalBlocker quiet(list);
        const int kept = list->currentIndex();
        list->clear();
        list->addItems(texts);
        // Each list keeps its current index across the refill, and falls back to 0 when it had
        // none.
        list->setCurrentIndex(kept < 0 ? 0 : kept);
    }
}

void WInspect5Axis::ShowDetails(bool visible)
{
    for (int heading = kHeadingX; heading < kHeadingX + 3; ++heading)
        Form()->setVisible(heading, visible);
    for (const DetailRow& row : kDetailRows) {
        Form()->setVisible(row.label, visible);
        for (int column = 0; column < 3; ++column)
            Form()->setVisible(row.firstField + column, visible);
    }
}

void WInspect5Axis::ShowType(int type)
{
    // shownType_ is what Refresh compares against before it calls ShowType again.
    shownType_ = type;
    const QPixmap picture = FiveAxisPicture::Pixmap(type);
    Form()->label(kPicture)->setPixmap(picture);
    // The caption wraps under the picture rather than widening the dialog.
    QLabel* caption = Form()->label(kPictureCaption);
    // The caption's width is limited to the picture's, so a long caption wraps under the picture.
    caption->setMaximumWidth(static_cast<int>(picture.deviceIndependentSize().width()));
    caption->setText(FiveAxisPicture::Caption(type));
    FillAxisLists(type == Mch5AxisLayout::kFreeForm);
    // Detail fields are shown for the free form, or for any type once the details icon was
    // clicked.
    ShowDetails(type == Mch5AxisLayout::kFreeForm || details_);
}

void WInspect5Axis::ApplyReadOnly(bool readOnly)
{
    // readOnlyShown_ caches the last state, so the enabling is redone only when read-only changes
    // or after Open resets the cache.
    if (readOnlyShown_ == readOnly)
        return;
    readOnlyShown_ = readOnly;
    const bool editable = !readOnly;
    Form()->setVisible(kTemplateHint, readOnly);
    for (int id : {int(kTypeList), int(kAxis1List), int(kAxis2List), int(kMin1), int(kMax1), int(kMin2), int(kMax2),
                   int(kL1), int(kL1Label), int(kL2), int(kL2Label), int(kDetailsIcon), int(kRecogniseIcon)})
        Form()->setEnabled(id, editable);
    for (int id : {int(kTypeList), int(kAxis1List), int(kAxis2List), int(kMin1), int(kMax1), int(kMin2), int(kMax2)})
        Form()->labelOf(id)->setEnabled(editable);
    for (const DetailRow& row : kDetailRows) {
        Form()->setEnabled(row.label, editable);
        for (int column = 0; column < 3; ++column)
            Form()->setEnabled(row.firstField + column, editable);
    }
    // Rename and Delete are disabled for template machines and are also kept from being default
    // buttons. Add and the machine list stay enabled.
    for (int id : {int(kRename), int(kDelete)}) {
        Form()->setEnabled(id, editable);
        if (auto* button = qobject_cast<QPushButton*>(Form()->button(id)))
            button->setDefault(false);
    }
}

void WInspect5Axis::Show(const Mch5Axis& record)
{
    BusyScope busy(busy_);
    const Mch5AxisLayout::Shape shape = Mch5AxisLayout::Recognise(record);
    const bool freeForm = shape.type == Mch5AxisLayout::kFreeForm;
    // The axis lists are refilled only when they switch between the free form and the standard
    // form, or before any type has been shown.
    if (freeForm ? shownType_ != Mch5AxisLayout::kFreeForm
                 : (!shownType_ || *shownType_ == Mch5AxisLayout::kFreeForm))
        FillAxisLists(freeForm);
    Form()->setCurrentIndex(kAxis1List, AxisIndex(shape.axis1));
    Form()->setCurrentIndex(kAxis2List, AxisIndex(shape.axis2));
    // Only the free form writes the vectors here. For a standard type, L1 and L2 are written, and
    // the Refresh at the end builds the vectors from the shape.
    if (freeForm) {
        WriteVectors(record);
    } else {
        SetField(kL1, FormatNumber(shape.l1, kLengthDecimals));
        SetField(kL2, FormatNumber(shape.l2, kLengthDecimals));
    }
    // The type is set after the axis lists and lengths. The busy flag keeps OnEdited from running,
    // so the Refresh below rebuilds once all the controls are set.
    Form()->setCurrentIndex(kTypeList, shape.type);
    ShowLimits(kMin1, kMax1, record.axis1);
    ShowLimits(kMin2, kMax2, record.axis2);
    Refresh(false);
}

bool WInspect5Axis::Refresh(bool validate)
{
    // validate is true only from AcceptOk. In that case an axis fault focuses the list at fault
    // and returns false before working_ or any entry changes.
    BusyScope busy(busy_);
    // The type is clamped to 0 to kFreeForm, so the free form is the highest index.
    const int type = GString::Clamp(Form()->currentIndex(kTypeList), 0, Mch5AxisLayout::kFreeForm);
    const int selection = machines_.Selection();
    const bool readOnly = selection >= userCount_;
    if (type != shownType_)
        ShowType(type);
    ApplyReadOnly(readOnly);

    Mch5AxisLayout::Shape shape;
    shape.type = type;
    // max maps a list with no selection (-1) to entry 0.
    shape.axis1 = Mch5AxisLayout::AxisChoice::FromIndex(std::max(Form()->currentIndex(kAxis1List), 0));
    shape.axis2 = Mch5AxisLayout::AxisChoice::FromIndex(std::max(Form()->currentIndex(kAxis2List), 0));
    shape.l1 = ReadNumber(kL1);
    shape.l2 = ReadNumber(kL2);

    const bool standard = Mch5AxisLayout::IsStandard(type);
    const Mch5AxisLayout::Fault fault = Mch5AxisLayout::Check(type, shape.axis1.letter, shape.axis2.letter);
    if (fault != Mch5AxisLayout::Fault::None && validate) {
        Form()->control(fault == Mch5AxisLayout::Fault::Axis1 ? kAxis1List : kAxis2List)->setFocus();
        return false;
    }

    Mch5Axis& record = working_;
    record.reserved = 0;
    if (standard) {
        // A standard shape with an axis fault, when not validating, clears the vectors but keeps
        // the present flags, the letters and the mounts that come from the type.
        if (fault == Mch5AxisLayout::Fault::None) {
            Mch5AxisLayout::Build(shape, record);
            WriteVectors(record);
        } else {
            ClearVectors();
            record.axis1.present = record.axis2.present = 1;
            record.axis1.mount = Mch5AxisLayout::Mount1(type);
            record.axis2.mount = Mch5AxisLayout::Mount2(type);
            record.axis1.letter = shape.axis1.letter;
            record.axis2.letter = shape.axis2.letter;
        }
    } else {
        // The free form: each list gives the letter and the mount.
        ReadVectors(record);
        record.axis1.present = record.axis2.present = 1;
        record.axis1.letter = shape.axis1.letter;
        // A list entry's second half, the table entries, means a table mount; the first half means
        // a head mount.
        record.axis1.mount = shape.axis1.second ? RotaryAxis::kInTable : RotaryAxis::kInHead;
        record.axis2.letter = shape.axis2.letter;
        record.axis2.mount = shape.axis2.second ? RotaryAxis::kInTable : RotaryAxis::kInHead;
    }
    record.axis1.minAngle = ReadLimit(kMin1);
    record.axis1.maxAngle = ReadLimit(kMax1);
    record.axis2.minAngle = ReadLimit(kMin2);
    record.axis2.maxAngle = ReadLimit(kMax2);

    // L1 is shown for every standard type, and L2 only where the type uses it. Both are hidden for
    // the free form.
    Form()->setVisible(kL1, standard);
    Form()->setVisible(kL1Label, standard);
    Form()->setVisible(kL2, Mch5AxisLayout::UsesL2(type));
    Form()->setVisible(kL2Label, Mch5AxisLayout::UsesL2(type));

    // Write-back happens only after Open has finished, and only into a user entry. The entry keeps
    // its own name, so template entries never change.
    if (ready_ && IsUserEntry(selection)) {
        Mch5Axis* entry = machines_.Record(selection);
        if (entry) {
            record.name = entry->name;
            *entry = record;
        }
    }
    return true;
}

void WInspect5Axis::OnEdited()
{
    // Changes the dialog itself makes are ignored, because Show and Refresh already rebuild.
    if (busy_)
        return;
    Refresh(false);
}

void WInspect5Axis::OnMachineSelected()
{
    if (busy_)
        return;
    int index = Form()->currentIndex(kMachineList);
    // An index without a record falls back to entry 0. The combo is moved there with signals
    // blocked, so this handler does not run again.
    if (!machines_.Record(index)) {
        index = 0;
        const QSignalBlocker quiet(Form()->combo(kMachineList));
        Form()->setCurrentIndex(kMachineList, index);
    }
    machines_.Select(index);
    if (const Mch5Axis* record = machines_.SelectedRecord())
        Show(*record);
}

void WInspect5Axis::OnAdd()
{
    const Mch5Axis* selected = machines_.SelectedRecord();
    if (!selected)
        return;
    std::string name;
    WInspect5AxisGetName prompt(this);
    if (prompt.Run(&name) != kResultOk)
        return;
    // The copy is taken from the selected entry, which may be a template, under the new name cut
    // to kMaxNameLength and with its fingerprint recomputed. Inserting it at 0 makes it the first
    // user entry, and ++userCount_ keeps it editable.
    auto copy = std::make_unique<Mch5Axis>(*selected);
    copy->name = name.substr(0, Mch5Axis::kMaxNameLength);
    copy->fingerprint = copy->Fingerprint();
    // shown is copied before the record is moved into the list.
    const Mch5Axis shown = *copy;
    machines_.Insert(0, shown.name, std::move(copy));
    machines_.Select(0);
    ++userCount_;
    {
        BusyScope busy(busy_);
        SyncMachineCombo();
    }
    Show(shown);
}

void WInspect5Axis::OnRename()
{
    const int selection = machines_.Selection();
    Mch5Axis* record = machines_.Record(selection);
    if (!IsUserEntry(selection) || !record)
        return;
    std::string name = record->name;
    WInspect5AxisGetName prompt(this);
    if (prompt.Run(&name) != kResultOk)
        return;
    record->name = name.substr(0, Mch5Axis::kMaxNameLength);
    // working_ takes the new name too, so it stays in step with the entry.
    working_.name = record->name;
    machines_.SetText(selection, record->name);
    BusyScope busy(busy_);
    SyncMachineCombo();
}

void WInspect5Axis::OnDelete()
{
    const int selection = machines_.Selection();
    // Only user entries can be deleted, and never the list's last remaining entry.
    if (!IsUserEntry(selection) || machines_.Count() < 2)
        return;
    if (!UiServices::Current().AskDestructiveQuestion(this, kDeleteQuestion))
        return;
    machines_.Remove(selection);
    --userCount_;
    // The previous entry is selected, or entry 0 when the first one was deleted. For example,
    // deleting entry 2 of 3 user entries selects 1 and leaves userCount_ at 2.
    machines_.Select(selection > 0 ? selection - 1 : 0);
    {
        BusyScope busy(busy_);
        SyncMachineCombo();
    }
    if (const Mch5Axis* record = machines_.SelectedRecord())
        Show(*record);
}

bool WInspect5Axis::AcceptOk()
{
    // The order is: validate, save the user list, then copy. Any failure returns false.
    if (!Refresh(true))
        return false;
    if (!Save5AxisUserList(machines_, userCount_))
        return false;
    const Mch5Axis* selected = machines_.SelectedRecord();
    if (!selected || !caller_)
        return false;
    *caller_ = *selected;
    caller_->fingerprint = caller_->Fingerprint();
    machines_.Clear();
    return true;
}
