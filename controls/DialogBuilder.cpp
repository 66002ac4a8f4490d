/*
 * Turns a DialogTemplate into widgets on a host. One pass over the rows makes each widget through
 * a factory table indexed by ControlKind and places it in the grid of the form or of a container
 * listed earlier. The same pass joins an edit to the spin arrows in the next row, groups radio
 * buttons and registers each widget with the DialogForm. Two later passes give labels their
 * buddies, then show the template texts and apply the disabled and hidden flags. Containers must
 * come before their contents, and spin arrows directly after their edit.
 */
#include "controls/DialogBuilder.h"

#include "controls/AnsiText.h"
#include "controls/CGradientStatic.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "controls/ImageLibrary.h"
#include "controls/WAutoCheckbox.h"
#include "controls/WColorSwatch.h"
#include "controls/WEditAscii.h"
#include "controls/WIconButton.h"
#include "controls/WPathField.h"
#include "controls/WPushButton.h"
#include "controls/WSpinValue.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>
#include <QtDebug>

#include <span>
#include <unordered_map>
#include <vector>

// The widgets are created with a parent that owns them.

namespace {

using Factory = QWidget* (*)(const ControlTemplate& row, QWidget* parent);

// A null list gives no items. "a\nb" gives two items, and a trailing '\n' adds an empty one.
QStringList ItemsOf(const ControlTemplate& row)
{
    if (!row.items)
        return {};
    return AnsiText::ToQString(row.items).split(u'\n');
}

bool Has(const ControlTemplate& row, ControlFlag flag)
{
    return (row.flags & flag) != 0;
}

// The grid becomes the container's layout, and AddContainer later reads it back through layout().
// The form and group boxes keep the default margins; panels and page areas have none.
QGridLayout* MakeGrid(QWidget* container, bool margins)
{
    auto* grid = new QGridLayout(container);
    if (!margins)
        grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

QWidget* MakeLabel(const ControlTemplate& row, QWidget* parent)
{
    // kCentered wins when both alignment flags are set.
    auto* label = new QLabel(parent);
    if (Has(row, kCentered))
        label->setAlignment(Qt::AlignCenter);
    else if (Has(row, kAlignRight))
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QWidget* MakePicture(const ControlTemplate& row, QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(ImageLibrary::Pixmap(row.image));
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

QWidget* MakeLine(const ControlTemplate&, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QWidget* MakeGroupBox(const ControlTemplate&, QWidget* parent)
{
    auto* group = new QGroupBox(parent);
    MakeGrid(group, true);
    return group;
}

QWidget* MakePanel(const ControlTemplate&, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    MakeGrid(panel, false);
    return panel;
}

QWidget* MakePageArea(const ControlTemplate&, QWidget* parent)
{
    auto* area = new QFrame(parent);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    MakeGrid(area, false);
    return area;
}

void ApplyEditFlags(const ControlTemplate& row, QLineEdit* edit)
{
    // A maxLength of 0 keeps QLineEdit's own limit.
    if (row.maxLength > 0)
        edit->setMaxLength(row.maxLength);
    edit->setReadOnly(Has(row, kReadOnly));
    if (Has(row, kPassword))
        edit->setEchoMode(QLineEdit::Password);
    if (Has(row, kCentered))
        edit->setAlignment(Qt::AlignCenter);
}

QWidget* MakeEdit(const ControlTemplate& row, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    ApplyEditFlags(row, edit);
    return edit;
}

QWidget* MakeMultiLineEdit(const ControlTemplate& row, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly(Has(row, kReadOnly));
    return edit;
}

QWidget* MakeEditAscii(const ControlTemplate& row, QWidget* parent)
{
    auto* edit = new WEditAscii(parent);
    ApplyEditFlags(row, edit);
    return edit;
}

QWidget* MakeSpinValue(const ControlTemplate& row, QWidget* parent)
{
    auto* spin = new WSpinValue(parent);
    spin->SetWritesBuddy(!Has(row, kNoBuddyWrite));
    // The range is set only when maximum exceeds minimum, with a step of 0 read as 1.
    if (row.maximum > row.minimum)
        spin->SetRange(0, row.minimum, row.maximum, row.step > 0 ? row.step : 1, true);
    return spin;
}

QWidget* MakeCheckBox(const ControlTemplate&, QWidget* parent)
{
    return new QCheckBox(parent);
}

QWidget* MakeAutoCheckBox(const ControlTemplate&, QWidget* parent)
{
    return new WAutoCheckbox(parent);
}

QWidget* MakeRadioButton(const ControlTemplate&, QWidget* parent)
{
    return new QRadioButton(parent);
}

QWidget* MakePushButton(const ControlTemplate& row, QWidget* parent)
{
    auto* button = new WPushButton(parent);
    button->setDefault(Has(row, kDefault));
    return button;
}

QWidget* MakeIconButton(const ControlTemplate& row, QWidget* parent)
{
    return new WIconButton(parent, row.image);
}

QWidget* MakeCombo(const ControlTemplate& row, QWidget* parent, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable);
    combo->addItems(ItemsOf(row));
    // Only the editable kind has a line edit, so only it gets the length limit.
    if (editable && row.maxLength > 0)
        combo->lineEdit()->setMaxLength(row.maxLength);
    return combo;
}

QWidget* MakeComboList(const ControlTemplate& row, QWidget* parent)
{
    return MakeCombo(row, parent, false);
}

QWidget* MakeComboEdit(const ControlTemplate& row, QWidget* parent)
{
    return MakeCombo(row, parent, true);
}

QWidget* MakeListView(const ControlTemplate& row, QWidget* parent)
{
    auto* view = new QTreeWidget(parent);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setIconSize(QSize(16, 16));
    // Here items holds the column titles. Without them the view still has one column.
    const QStringList titles = ItemsOf(row);
    view->setColumnCount(std::max<int>(1, static_cast<int>(titles.size())));
    if (!titles.isEmpty())
        view->setHeaderLabels(titles);
    view->setHeaderHidden(Has(row, kNoHeader));
    return view;
}

QWidget* MakeTreeView(const ControlTemplate&, QWidget* parent)
{
    auto* view = new QTreeWidget(parent);
    view->setHeaderHidden(true);
    view->setColumnCount(1);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAllColumnsShowFocus(true);
    return view;
}

QWidget* MakeSlider(const ControlTemplate& row, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // When maximum is not above minimum, the slider keeps QSlider's default range. A page step
    // also sets the tick spacing and shows ticks below.
    if (row.maximum > row.minimum)
        slider->setRange(row.minimum, row.maximum);
    slider->setSingleStep(row.step > 0 ? row.step : 1);
    if (row.page > 0) {
        slider->setPageStep(row.page);
        slider->setTickInterval(row.page);
        slider->setTickPosition(QSlider::TicksBelow);
    }
    return slider;
}

QWidget* MakeColorSwatch(const ControlTemplate& row, QWidget* parent)
{
    auto* swatch = new WColorSwatch(parent);
    swatch->SetReadOnly(Has(row, kReadOnly));
    return swatch;
}

QWidget* MakePathField(const ControlTemplate&, QWidget* parent)
{
    return new WPathField(parent);
}

QWidget* MakeGradientCaption(const ControlTemplate&, QWidget* parent)
{
    return new CGradientStatic(parent);
}

struct KindFactory {
    ControlKind kind;
    Factory make;
    // A container's grid receives the later rows whose place.in names its id. A takesFocus widget
    // becomes the buddy of a label directly before it.
    bool container;
    bool takesFocus; // a label before it becomes its buddy
};

constexpr KindFactory kFactories[] = {
    {ControlKind::Label, MakeLabel, false, false},
    {ControlKind::Picture, MakePicture, false, false},
    {ControlKind::Line, MakeLine, false, false},
    {ControlKind::GroupBox, MakeGroupBox, true, false},
    {ControlKind::Panel, MakePanel, true, false},
    {ControlKind::PageArea, MakePageArea, true, false},
    {ControlKind::Edit, MakeEdit, false, true},
    {ControlKind::MultiLineEdit, MakeMultiLineEdit, false, true},
    {ControlKind::EditAscii, MakeEditAscii, false, true},
    {ControlKind::SpinValue, MakeSpinValue, false, false},
    {ControlKind::CheckBox, MakeCheckBox, false, false},
    {ControlKind::AutoCheckBox, MakeAutoCheckBox, false, false},
    {ControlKind::RadioButton, MakeRadioButton, false, false},
    {ControlKind::PushButton, MakePushButton, false, false},
    {ControlKind::IconButton, MakeIconButton, false, false},
    {ControlKind::ComboList, MakeComboList, false, true},
    {ControlKind::ComboEdit, MakeComboEdit, false, true},
    {ControlKind::ListView, MakeListView, false, true},
    {ControlKind::TreeView, MakeTreeView, false, true},
    {ControlKind::Slider, MakeSlider, false, true},
    {ControlKind::ColorSwatch, MakeColorSwatch, false, true},
    {ControlKind::PathField, MakePathField, false, false},
    {ControlKind::GradientCaption, MakeGradientCaption, false, false},
};
// Together these assertions let FactoryOf index the table by the enum value. A new kind needs its
// row at the matching position, or the build fails.
static_assert(std::size(kFactories) == kControlKindCount, "one factory per control kind");

constexpr bool FactoriesInKindOrder()
{
    for (int i = 0; i < kControlKindCount; ++i)
        if (static_cast<int>(kFactories[i].kind) != i)
            return false;
    return true;
}
static_assert(FactoriesInKindOrder(), "kFactories is indexed by ControlKind");

const KindFactory& FactoryOf(ControlKind kind)
{
    return kFactories[static_cast<int>(kind)];
}

// The grids rows are placed in, by container identifier (0: the form).
class Placement {
public:
    // Key 0 is the form itself, with its grid on the host.
    explicit Placement(QWidget* host)
    {
        grids_.emplace(0, MakeGrid(host, true));
        widgets_.emplace(0, host);
    }

    QWidget* ParentFor(const ControlTemplate& row) const
    {
        // Containers are entered only as they are built. A row naming a later or unknown container
        // is warned about and goes into the form.
        const auto found = widgets_.find(row.place.in);
        if (found != widgets_.end())
            return found->second;
        qWarning("dialog template: control %d is placed in %d, which is no container before it", row.id, row.place.in);
        return widgets_.at(0);
    }

    void AddContainer(int id, QWidget* container)
    {
        // Id 0 is the form, and the first container registered with a given id wins. The cast
        // relies on the factory having given the container a QGridLayout.
        if (id == 0 || grids_.contains(id))
            return;
        grids_.emplace(id, static_cast<QGridLayout*>(container->layout()));
        widgets_.emplace(id, container);
    }

    void Place(const ControlTemplate& row, QWidget* widget)
    {
        const auto found = grids_.find(row.place.in);
        QGridLayout* grid = found != grids_.end() ? found->second : grids_.at(0);
        const ControlPlace& place = row.place;
        grid->addWidget(widget, place.row, place.column, place.rowSpan, place.columnSpan);
        // Stretch is set for the whole grid row or column, so one flagged cell makes all of it
        // grow.
        if (Has(row, kGrowRow))
            grid->setRowStretch(place.row, 1);
        if (Has(row, kGrowColumn))
            grid->setColumnStretch(place.column, 1);
    }

private:
    std::unordered_map<int, QGridLayout*> grids_;
    std::unordered_map<int, QWidget*> widgets_;
};

bool SpinFollows(std::span<const ControlTemplate> rows, std::size_t index)
{
    // Only the very next row counts.
    return index + 1 < rows.size() && rows[index + 1].kind == ControlKind::SpinValue;
}

// An edit with spin arrows after it: both share the edit's cell, the arrows at its right.
QHBoxLayout* MakeEditWithArrows(Placement& placement, const ControlTemplate& row, QWidget* edit, QWidget* parent)
{
    // The edit moves into a pair widget without margins or spacing, and the pair takes the edit's
    // cell. The edit gets stretch 1, so the arrows added later keep their own width. The returned
    // layout is where the next row's arrows go.
    auto* pair = new QWidget(parent);
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit->setParent(pair);
    layout->addWidget(edit, 1);
    placement.Place(row, pair);
    return layout;
}

void GroupRadioButton(DialogForm* form, const ControlTemplate& row, bool previousWasRadio, QWidget* widget,
                      QButtonGroup*& group)
{
    // A new exclusive group starts at the first radio button, after any row that is not a radio
    // button, and at kGroupStart. For example, radio, radio, check box, radio gives groups {1, 2}
    // and {4}. The form owns the groups.
    if (!group || !previousWasRadio || Has(row, kGroupStart)) {
        group = new QButtonGroup(form);
        group->setExclusive(true);
    }
    group->addButton(static_cast<QRadioButton*>(widget));
}

} // namespace

DialogForm* DialogBuilder::Build(QWidget* host, const DialogTemplate& dialogTemplate)
{
    auto* form = new DialogForm(host, dialogTemplate);
    const std::span<const ControlTemplate> rows = dialogTemplate.controls;
    // Placement would give the host a second grid, so the form is returned without any controls.
    if (host->layout()) {
        qWarning("dialog template %d: the host already has a layout", dialogTemplate.number);
        return form;
    }
    Placement placement(host);
    // Set by an edit whose next row is a spin field, and consumed by that very row.
    QHBoxLayout* arrowsBeside = nullptr;
    QButtonGroup* radioGroup = nullptr;
    std::vector<QWidget*> widgets;
    widgets.reserve(rows.size());

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlTemplate& row = rows[i];
        const KindFactory& factory = FactoryOf(row.kind);
        QWidget* parent = placement.ParentFor(row);
        QWidget* widget = factory.make(row, parent);
        // The spin widget pairs with the edit made just before it, widgets.back(). It joins that
        // edit in the pair widget instead of taking a cell of its own.
        if (row.kind == ControlKind::SpinValue && arrowsBeside) {
            static_cast<WSpinValue*>(widget)->SetBuddy(qobject_cast<QLineEdit*>(widgets.back()));
            widget->setParent(arrowsBeside->parentWidget());
            arrowsBeside->addWidget(widget);
            arrowsBeside = nullptr;
        } else if (SpinFollows(rows, i) && qobject_cast<QLineEdit*>(widget)) {
            // Only a QLineEdit-based widget gets the arrows. Otherwise a following spin row is
            // warned about and placed in its own cell.
            arrowsBeside = MakeEditWithArrows(placement, row, widget, parent);
        } else {
            if (row.kind == ControlKind::SpinValue)
                qWarning("dialog template %d: spin field %d follows no edit", dialogTemplate.number, row.id);
            placement.Place(row, widget);
        }
        // Registered right after creation, so the rows that follow can already be placed inside
        // it.
        if (factory.container)
            placement.AddContainer(row.id, widget);
        if (row.kind == ControlKind::RadioButton)
            GroupRadioButton(form, row, i > 0 && rows[i - 1].kind == ControlKind::RadioButton, widget, radioGroup);
        // The check box's hover help is passed on through the form's own signal.
        if (auto* check = qobject_cast<WAutoCheckbox*>(widget))
            QObject::connect(check, &WAutoCheckbox::hoverHelp, form, &DialogForm::hoverHelp);
        form->Register(row, widget);
        widgets.push_back(widget);
    }

    // Buddies are set only once every widget exists, because a label comes before its field. For
    // an edit with arrows, the buddy is the edit itself, not the pair widget.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        if (rows[i].kind == ControlKind::Label && FactoryOf(rows[i + 1].kind).takesFocus)
            static_cast<QLabel*>(widgets[i])->setBuddy(widgets[i + 1]);

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlTemplate& row = rows[i];
        // This pass comes after the buddies because ShowText keeps a label's mnemonic marks only
        // when the label has a buddy. Empty texts are skipped, and drop-down lists and list views
        // never show the template text.
        if (row.text && *row.text && row.kind != ControlKind::ComboList && row.kind != ControlKind::ListView)
            Captions::ShowText(widgets[i], AnsiText::ToQString(row.text));
        if (Has(row, kDisabled))
            widgets[i]->setEnabled(false);
        if (Has(row, kHidden))
            widgets[i]->setVisible(false);
    }
    // The template title is used only when the host is a top-level window and the title is not
    // empty.
    if (host->isWindow() && dialogTemplate.title && *dialogTemplate.title)
        host->setWindowTitle(AnsiText::ToQString(dialogTemplate.title));
    return form;
}
