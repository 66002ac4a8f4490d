/*
 * Builds a settings page from its description. Create makes the form from the template, routes
 * hover help to OnHelp and attaches copy-from support to machine-type pages, and OnShowPage loads
 * and stores according to the page kind. The bound tables registered by the page drive the
 * markers. After the first PrepareOnce, every bound control's change runs OnBoundControlChanged,
 * which runs the enablers, marks each differing control with a "Default:" tooltip and emits
 * settingsDifferChanged. Each bound control's context menu offers "Reset to default". Comparisons
 * read the controls while they hold the settings, and otherwise the stored record.
 */
#include "Modules/EditorConfig/WEditorConfigBase.h"

#include "Modules/EditorConfig/MachinePageCopyFrom.h"
#include "Modules/EditorConfig/BindingCheck.h"
#include "Modules/EditorConfig/SettingMarker.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/AnsiText.h"
#include "controls/DialogBuilder.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"
#include "store/MachineType.h"
#include "support/MessageTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QWidget>

#include <set>

namespace {

constexpr std::uint32_t kDefaultIsText = 20106;
constexpr std::uint32_t kResetText = 20107;

} // namespace

// A description without a dialog gives template number 0, and Create then builds nothing.
WEditorConfigBase::WEditorConfigBase(const PageDescription& description)
    : WConfigBase(description.dialog ? description.dialog->number : 0)
    , description_(description)
{
}

WEditorConfigBase::~WEditorConfigBase() = default;

void WEditorConfigBase::Create(QWidget* parent)
{
    // A second call, or a page without a dialog, does nothing, so the form is built at most once.
    if (form_ || !description_.dialog)
        return;
    form_ = DialogBuilder::Build(this, *description_.dialog);
    // Help entries whose control is 0 are skipped. Each other entry's control id is checked
    // against the built form.
    for (const HelpEntry& entry : description_.help)
        if (entry.control != 0)
            BindingCheck::Control(*form_, entry.control, BindingCheck::Needs::Any, "help table");
    // A hover request carries the control's id, its widget and the cursor position, and is
    // answered by the same OnHelp as F1.
    connect(form_, &DialogForm::hoverHelp, this, [this](int controlId, QPoint globalPos) {
        HelpRequest request;
        request.contextType = HelpRequest::kHover;
        request.controlId = controlId;
        request.control = form_->control(controlId);
        request.mousePos = globalPos;
        OnHelp(request);
    });
    if (IsMachinePage())
        MachinePageCopyFrom::Attach(this);
    // The page is parented only after its controls exist, and it stays hidden until ShowPage.
    setParent(parent);
    hide();
}

std::string WEditorConfigBase::GetTitle(bool shortForm) const
{
    std::string title = MessageTable::Host().Text(description_.title);
    const MachineType* type = CurrentType();
    // The long form needs a current type. With shortForm false and no current type, only the title
    // text is returned.
    if (!shortForm && IsMachinePage() && type)
        title += " - " + type->GENERAL.DESCRIPTION;
    return title;
}

void WEditorConfigBase::SetMachineTypesChanged() const
{
    if (EcSettings* settings = Settings())
        settings->machineTypesChanged = 1;
}

void WEditorConfigBase::OnShowPage(bool show)
{
    switch (description_.kind) {
    case PageKind::ProgramWide:
        return;
    case PageKind::MachineReloadOnShow:
    case PageKind::MachineReloadAndFlag:
        // On the first showing, WConfigBase::ShowPage has already called LoadSettings while
        // notLoaded is still true, so the load here is skipped rather than done twice.
        if (!show)
            SaveSettings();
        else if (!notLoaded) // the first showing has just loaded the page
            LoadSettings();
        if (description_.kind == PageKind::MachineReloadAndFlag)
            SetMachineTypesChanged();
        return;
    case PageKind::MachineAlwaysReload:
        // On the first showing this is a second LoadSettings, after the one ShowPage made.
        if (show)
            LoadSettings();
        else
            SaveSettings();
        return;
    }
}

bool WEditorConfigBase::OnHelp(const HelpRequest& request)
{
    return ContextHelp::Handle(request, description_.help, description_.helpTopic);
}

EcSettings* WEditorConfigBase::Settings()
{
    return SetupState::Library().Settings();
}

MachineType* WEditorConfigBase::CurrentType()
{
    return SetupState::Library().Current();
}

bool WEditorConfigBase::PrepareOnce()
{
    // Returns true once only, and only after Create. Watching starts here, so the page must
    // register its bound tables before its first fill.
    if (captionsSet_ || !form_)
        return false;
    captionsSet_ = true;
    form_->applyCaptions();
    WatchBoundControls();
    return true;
}

const SettingControl* WEditorConfigBase::BoundSetting(int control, int entry) const
{
    // This is a linear search over all tables in registration order, and the first match wins. A
    // plain control is looked up with entry -1.
    for (const auto& table : bound_)
        for (std::size_t row = 0; row < table->Size(); ++row)
            if (table->Setting(row).control == control && table->Setting(row).entry == entry)
                return &table->Setting(row);
    return nullptr;
}

bool WEditorConfigBase::ControlsHoldSettings() const
{
    // Program-wide pages hold their settings from their first load on. Machine-type pages hold
    // them only while shown, because each showing reloads them from the current type.
    return form_ && !notLoaded && (!IsMachinePage() || shown);
}

bool WEditorConfigBase::StoredDiffers(const BoundTable& table, std::size_t row) const
{
    SettingValue stored;
    // A value that the table cannot read from the record (Stored returns false) counts as not
    // differing.
    return table.Stored(row, CurrentType(), stored) && SettingControls::DiffersFromFactory(table.Setting(row), stored);
}

bool WEditorConfigBase::SettingDiffers(int control, int entry) const
{
    for (const auto& table : bound_)
        for (std::size_t row = 0; row < table->Size(); ++row)
            if (table->Setting(row).control == control && table->Setting(row).entry == entry)
                return ControlsHoldSettings() ? SettingControls::Differs(*form_, table->Setting(row))
                                              : StoredDiffers(*table, row);
    return false;
}

bool WEditorConfigBase::AnySettingDiffers() const
{
    for (const auto& table : bound_)
        for (std::size_t row = 0; row < table->Size(); ++row)
            if (ControlsHoldSettings() ? SettingControls::Differs(*form_, table->Setting(row)) : StoredDiffers(*table, row))
                return true;
    return false;
}

bool WEditorConfigBase::ResetSetting(int control, int entry)
{
    const SettingControl* setting = BoundSetting(control, entry);
    // This fails when the setting is not bound, there is no form, or Reset knows no default. The
    // change of the control then runs the watchers, and UpdateControls re-runs the page's own
    // enabling.
    if (!setting || !form_ || !SettingControls::Reset(*form_, *setting))
        return false;
    UpdateControls();
    return true;
}

void WEditorConfigBase::WatchBoundControls()
{
    // The set of ids keeps a control that several rows bind from being connected more than once. A
    // list whose entries are settings has one row per entry, so WatchEntries runs for its first
    // row only.
    std::set<int> watched;
    for (const auto& table : bound_) {
        for (std::size_t row = 0; row < table->Size(); ++row) {
            const int id = table->Setting(row).control;
            QWidget* control = form_->control(id);
            if (!control || !watched.insert(id).second)
                continue; // missing: reported by the binding's check
            if (table->Setting(row).IsEntry()) {
                WatchEntries(id);
                continue;
            }
            // There are three ways to be notified: buttons through toggled, font samples through
            // the FontChange event filter, and every other control through the form's change
            // notification.
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                connect(button, &QAbstractButton::toggled, this, [this] { OnBoundControlChanged(); });
            else if (table->Setting(row).kind == SettingKind::Font)
                control->installEventFilter(this); // a sample's font is its value
            else
                form_->onChanged(id, [this] { OnBoundControlChanged(); });
            control->setContextMenuPolicy(Qt::CustomContextMenu);
            // A plain control's menu always asks for entry -1.
            connect(control, &QWidget::customContextMenuRequested, this,
                    [this, id, control](const QPoint& pos) { ShowResetMenu(id, -1, control->mapToGlobal(pos)); });
        }
    }
}

void WEditorConfigBase::WatchEntries(int id)
{
    QTreeWidget* list = form_->list(id);
    if (!list)
        return; // reported by the binding's check
    // An entry's value is its item's data: a change of it, by the page or by a reset, re-runs
    // the markers; the marks themselves (tooltips, mark role) do not.
    connect(list->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.contains(SettingControls::kEntryValueRole))
                    OnBoundControlChanged();
            });
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, id, list](const QPoint& pos) {
        // Only a right-click on an item offers a reset; the item's top-level index is the entry. A
        // click on the list's empty area shows nothing.
        if (QTreeWidgetItem* item = list->itemAt(pos)) // pos is in the viewport
            ShowResetMenu(id, list->indexOfTopLevelItem(item), list->viewport()->mapToGlobal(pos));
    });
}

void WEditorConfigBase::OnBoundControlChanged()
{
    if (!ControlsHoldSettings() && notLoaded && !form_)
        return;
    bool any = false;
    RunEnablers();
    for (const auto& table : bound_) {
        for (std::size_t row = 0; row < table->Size(); ++row) {
            const SettingControl& setting = table->Setting(row);
            const bool differs = SettingControls::Differs(*form_, setting);
            any = any || differs;
            // The factory text replaces the "%s" in the message, for example "Default: 10".
            const QString tip = AnsiText::Message(kDefaultIsText, "Default: %s")
                                    .replace(QStringLiteral("%s"), AnsiText::ToQString(SettingControls::FactoryText(*form_, setting)));
            if (setting.IsEntry())
                SettingMarker::MarkEntry(form_->list(setting.control), setting.entry, differs, tip);
            else
                SettingMarker::Mark(form_->control(setting.control), differs, tip);
        }
    }
    // The signal is sent after every change, whether or not any setting differs.
    emit settingsDifferChanged(any);
}

bool WEditorConfigBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        OnBoundControlChanged();
    // The event is passed on, not consumed.
    return WConfigBase::eventFilter(watched, event);
}

void WEditorConfigBase::RunEnablers()
{
    if (!form_)
        return;
    for (const auto& table : bound_)
        for (std::size_t row = 0; row < table->Size(); ++row)
            SettingControls::Enable(*form_, table->Setting(row));
    // The extra enablers run after all bound rows, in the order EnableAlso registered them.
    for (std::span<const ControlEnabler> enablers : unboundEnablers_)
        for (const ControlEnabler& enabler : enablers)
            SettingControls::Enable(*form_, enabler);
}

void WEditorConfigBase::ShowResetMenu(int control, int entry, const QPoint& globalPos)
{
    if (std::unique_ptr<QMenu> menu = MakeSettingMenu(control, entry))
        menu->exec(globalPos);
}

std::unique_ptr<QMenu> WEditorConfigBase::MakeSettingMenu(int control, int entry)
{
    QWidget* widget = form_ ? form_->control(control) : nullptr;
    // Only bound controls get a menu. For a list, the entry must be bound as well.
    if (!widget || !BoundSetting(control, entry))
        return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(widget);
    // A line edit keeps its standard entries, with a separator before the reset. Any other control
    // gets an empty menu. Either way the unique_ptr owns the menu.
    std::unique_ptr<QMenu> menu(edit ? edit->createStandardContextMenu() : new QMenu(widget));
    if (edit)
        menu->addSeparator();
    QAction* reset = menu->addAction(AnsiText::Message(kResetText, "Reset to default"));
    // The reset is disabled while the control is disabled or the setting already equals its
    // factory default.
    reset->setEnabled(widget->isEnabled() && SettingDiffers(control, entry));
    connect(reset, &QAction::triggered, this, [this, control, entry] { ResetSetting(control, entry); });
    return menu;
}

EcSettings* WEditorConfigBase::StoreSettingsTarget() const
{
    if (!form_ || notLoaded)
        return nullptr;
    return Settings();
}

MachineType* WEditorConfigBase::StoreTarget() const
{
    // ShowPage(false) runs OnShowPage, and so SaveSettings, before FinishShowPage clears shown, so
    // a page being left still receives the current type. A machine page that is hidden at OK
    // receives null.
    if (!form_ || !shown)
        return nullptr;
    return CurrentType();
}
