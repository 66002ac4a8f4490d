#pragma once
// The base of every settings page. A page is described by data: its dialog template, its title
// text, its help table and topic, and its kind (program-wide, or one of the ways a machine-type
// page follows the current machine type). What is left to the page is LoadSettings,
// SaveSettings, SetDefaults, UpdateControls and the handlers of its controls:
//
//   class DMchRenum : public WEditorConfigBase {
//   public:
//       DMchRenum() : WEditorConfigBase(kPage) {}
//       void LoadSettings() override { if (PrepareOnce()) { ...fixed lists... } ...fill... }
//       bool SaveSettings() override { MachineType* type = StoreTarget(); if (!type) return true; ... }
//   };
//
// Program-wide pages store only once they were loaded (shown); machine-type pages store into the
// current machine type only while they are the shown page, and store when they are left.

#include "Modules/EditorConfig/BoundSettings.h"
#include "Modules/EditorConfig/WConfigBase.h"

#include "controls/DialogTemplate.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QMenu;

class DialogForm;
class MachineType;
struct EcSettings;

// How a page follows the current machine type (its OnShowPage).
enum class PageKind {
    ProgramWide,          // filled once, stored at OK only
    MachineReloadOnShow,  // shown again: load; left: store
    MachineReloadAndFlag, // as MachineReloadOnShow, and both set "machine types changed"
    MachineAlwaysReload,  // shown: load (also on the first showing); left: store
};

struct PageDescription {
    const DialogTemplate* dialog = nullptr;
    std::uint32_t title = 0; // message number of the page title
    std::span<const HelpEntry> help;
    const char* helpTopic = "index";
    PageKind kind = PageKind::ProgramWide;
};

class WEditorConfigBase : public WConfigBase {
    Q_OBJECT
public:
    explicit WEditorConfigBase(const PageDescription& description);
    ~WEditorConfigBase() override;

    const PageDescription& Description() const { return description_; }
    bool IsMachinePage() const { return description_.kind != PageKind::ProgramWide; }
    // The controls; null until Create.
    DialogForm* Form() const { return form_; }

    void Create(QWidget* parent) override;
    // The title text; on machine-type pages the long form is "%s - %s" with the current type's
    // name (the title alone while there is no current type).
    std::string GetTitle(bool shortForm) const override;
    // The standard behaviour of the page's kind.
    void OnShowPage(bool show) override;
    // The shared help routine with the page's help table and topic.
    bool OnHelp(const HelpRequest& request) override;

    // The settings the page binds (BoundSettings.h), for markers, reset, Find, Copy and Compare.
    const std::vector<std::unique_ptr<BoundTable>>& BoundTables() const { return bound_; }
    // The bound setting of control (of its entry, for a list whose entries are settings); null
    // when control is not bound.
    const SettingControl* BoundSetting(int control, int entry = -1) const;
    // Whether the bound setting of control differs from its factory default: as its control
    // shows it while the controls hold the settings, else as the record holds it.
    bool SettingDiffers(int control, int entry = -1) const;
    // Whether any bound setting differs.
    bool AnySettingDiffers() const;
    // The factory default of the setting of control into the control ("Reset to default");
    // false when control is not bound or has no known default. Nothing is stored.
    bool ResetSetting(int control, int entry = -1);
    // Whether the controls hold the page's settings (loaded; machine-type pages: shown).
    bool ControlsHoldSettings() const;
    // The context menu of a bound control: the edit's own entries, then "Reset to default"
    // (enabled while the setting differs); null for a control that is not bound. A list whose
    // entries are settings offers it for the entry under the cursor.
    std::unique_ptr<QMenu> MakeSettingMenu(int control, int entry = -1);

protected:
    // A font setting's sample shows another font: the markers and enablers follow.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A bound setting of the page was changed, reset or loaded; any says whether one differs.
    void settingsDifferChanged(bool any);

protected:
    // Registers a binding table with where its record is (see BoundSettings.h).
    template <typename Fields>
    void BindSettings(std::span<const typename RecordBinding<Fields>::Row> rows,
                      typename RecordTable<Fields>::Target target)
    {
        bound_.push_back(std::make_unique<RecordTable<Fields>>(rows, target));
    }
    // Registers settings kept straight in keys of section (see KeyBinding.h).
    void BindKeys(std::span<const SettingControl> rows, const char* section, KeyTable::Target target)
    {
        bound_.push_back(std::make_unique<KeyTable>(rows, section, target));
    }

    // Registers the entries of a list control as settings (see BoundSettings.h: EntryTable).
    EntryTable& BindEntries(const EntryTable::Source& source)
    {
        auto table = std::make_unique<EntryTable>(source);
        EntryTable& entries = *table;
        bound_.push_back(std::move(table));
        return entries;
    }
    // Marks again what differs (after the page refilled a list whose entries are settings).
    void MarkSettings() { OnBoundControlChanged(); }

    // Registers controls that are no settings but follow enablers as the rows do (browse
    // buttons, samples, results): run with the rows' enablers after every change.
    void EnableAlso(std::span<const ControlEnabler> enablers) { unboundEnablers_.push_back(enablers); }
    // Runs the enablers of every bound row and of the controls registered with EnableAlso.
    void RunEnablers();

    // The bound settings record and the current machine type (either may be null).
    static EcSettings* Settings();
    static MachineType* CurrentType();

    // True on the first fill (captions not yet set): sets the captions of the template and
    // returns true, so that the page can fill its fixed lists and ranges once.
    bool PrepareOnce();
    // Where SaveSettings may store. Program-wide pages: the settings record once the page was
    // loaded. Machine-type pages: the current machine type while the page is shown.
    // Null: store nothing.
    EcSettings* StoreSettingsTarget() const;
    MachineType* StoreTarget() const;
    // The current machine type while there is one to fill a machine-type page from.
    MachineType* LoadTarget() const { return CurrentType(); }

private:
    void SetMachineTypesChanged() const;
    // After the first fill: every bound control re-runs the enablers and the markers on change
    // and offers "Reset to default" in its context menu.
    void WatchBoundControls();
    void OnBoundControlChanged();
    // A list whose entries are settings: their changes and their "Reset to default".
    void WatchEntries(int control);
    void ShowResetMenu(int control, int entry, const QPoint& globalPos);
    bool StoredDiffers(const BoundTable& table, std::size_t row) const;

    std::vector<std::unique_ptr<BoundTable>> bound_;
    std::vector<std::span<const ControlEnabler>> unboundEnablers_;
    bool anyDiffered_ = false;

    PageDescription description_;
    DialogForm* form_ = nullptr;
    bool captionsSet_ = false;
};
