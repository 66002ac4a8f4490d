/*
 * Runs the Export, Import and Compare actions on the library SetupState's list of machine types.
 * Each checks the selected row index, asks the user through dialogs, and hands the work to
 * MachineTypeExport, MachineTypeImport or DCompareMch. Archive failures are shown through
 * ShowProblem. Only Import changes state: it moves the loaded records into SetupState and inserts
 * a tree row at the same index for each, so the list control and the working list stay in step.
 */
#include "Modules/EditorConfig/MachineTypeTransfer.h"

#include "Modules/EditorConfig/DChooseMch.h"
#include "Modules/EditorConfig/DCompareMch.h"
#include "Modules/EditorConfig/DEditorSetupMain.h"
#include "Modules/EditorConfig/DRenameMch.h"
#include "Modules/EditorConfig/MachineTypeAdmin.h"
#include "Modules/EditorConfig/MachineTypeExport.h"
#include "Modules/EditorConfig/MachineTypeImport.h"
#include "Modules/EditorConfig/MachineTypeName.h"
#include "Modules/EditorConfig/SetupFind.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/AnsiText.h"
#include "controls/UiServices.h"
#include "interface/EditorConfig.h"
#include "platform/HostEnvironment.h"
#include "store/MachineType.h"
#include "support/MessageBoxHook.h"

#include <QDir>
#include <QTreeWidget>

namespace {

constexpr std::uint32_t kExportTitle = 20537;
constexpr std::uint32_t kExportLabel = 20538;
constexpr std::uint32_t kArchiveFilter = 20539;
constexpr std::uint32_t kExportFileTitle = 20545;
constexpr std::uint32_t kImportFileTitle = 20546;
constexpr std::uint32_t kNewNameTitle = 20547;
constexpr std::uint32_t kCompareTitle = 20548;
constexpr std::uint32_t kCompareLabel = 20549;
constexpr char kArchivePattern[] = "*.zip";

SetupState& State()
{
    return SetupState::Library();
}

// Names follow MachineTypes order, so an index chosen in a dialog built from them indexes
// MachineTypes directly.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const MachineType* type : State().MachineTypes())
        names.push_back(type->GENERAL.DESCRIPTION);
    return names;
}

bool Valid(int selected)
{
    // Example: with 3 types, only 0 to 2 pass, and -1 (no row selected) is refused.
    return selected >= 0 && static_cast<std::size_t>(selected) < State().MachineTypes().size();
}

void ShowProblem(QWidget* parent, const MachineTypeArchive::Result& result)
{
    UiServices::Current().ShowMessage(parent, AnsiText::ToQString(MachineTypeArchive::Describe(result)),
                                      AnsiText::Message(UiServices::kErrorCaption), MessageBoxHook::kStop);
}

// A save request does not require the file to exist; an open request does.
FileOpenRequest ArchiveRequest(std::uint32_t title, const QString& initialPath, bool save)
{
    FileOpenRequest request;
    request.title = AnsiText::Message(title);
    request.initialPath = initialPath;
    request.filters.push_back({AnsiText::Message(kArchiveFilter), {QString::fromLatin1(kArchivePattern)}});
    request.mustExist = !save;
    request.save = save;
    return request;
}

// Asks for a new name in the rename dialog, preset with a free one.
std::optional<std::string> AskNewName(QWidget* parent, const std::string& name, const std::string& suggestion,
                                      const std::vector<std::string>& taken)
{
    DRenameMch dialog(parent);
    dialog.Open(suggestion, taken);
    QString title = AnsiText::Message(kNewNameTitle);
    // Puts the archive's name for the type in place of "%s" in the title text.
    title.replace(QStringLiteral("%s"), AnsiText::ToQString(name));
    dialog.setWindowTitle(title);
    // A cancelled dialog returns nothing, which makes the import give up as a whole.
    if (dialog.RunModal() != WTemplateDialog::kResultOk)
        return std::nullopt;
    return dialog.Name();
}

} // namespace

bool MachineTypeTransfer::Export(QWidget* parent, QTreeWidget*, int selected)
{
    if (!Valid(selected))
        return false;
    DChooseMch choose(parent);
    // The selected row is passed as the preset choice.
    if (choose.Run(kExportTitle, kExportLabel, Names(), true, {selected}) != WTemplateDialog::kResultOk)
        return false;
    std::vector<MachineType*> types;
    for (int index : choose.Chosen())
        types.push_back(State().MachineTypes()[static_cast<std::size_t>(index)]);

    // Example: a first chosen type named "Mill" suggests Mill.zip in the home folder.
    const QString suggested = QDir::home().filePath(AnsiText::ToQString(types.front()->GENERAL.DESCRIPTION) + ".zip");
    const std::optional<QString> file =
        UiServices::Current().PickOpenFile(parent, ArchiveRequest(kExportFileTitle, suggested, true));
    if (!file)
        return false;
    const MachineTypeArchive::Result result = MachineTypeExport::Write(types, file->toStdString());
    if (!result.Ok()) {
        ShowProblem(parent, result);
        return false;
    }
    return true;
}

bool MachineTypeTransfer::Import(QWidget* parent, QTreeWidget* list, int selected)
{
    // A list already at kMaxMachineTypes is refused before any file is asked for.
    if (!Valid(selected) || State().MachineTypes().size() >= SetupState::kMaxMachineTypes)
        return false;
    const std::optional<QString> file =
        UiServices::Current().PickOpenFile(parent, ArchiveRequest(kImportFileTitle, QDir::homePath(), false));
    if (!file)
        return false;
    std::vector<MachineTypeImport::Imported> imported;
    // The chooser is wrapped so that AskNewName gets the parent window for its dialog.
    const MachineTypeArchive::Result result = MachineTypeImport::Run(
        file->toStdString(), State().MachineTypes(),
        [parent](const std::string& name, const std::string& suggestion, const std::vector<std::string>& taken) {
            return AskNewName(parent, name, suggestion, taken);
        },
        imported);
    if (!result.Ok()) {
        // Cancelled comes from a chooser that gave up, and it is not reported.
        if (result.problem != MachineTypeArchive::Problem::Cancelled)
            ShowProblem(parent, result);
        return false;
    }
    // Settings may be null, and then the rows are filled without checks.
    const bool withChecks = State().Settings() && State().Settings()->databaseColumnShown;
    int position = selected + 1;
    MachineType* first = nullptr;
    for (MachineTypeImport::Imported& type : imported) {
        // The pointer is taken before the move, because type.record is empty afterwards.
        MachineType* record = type.record.get();
        // When Insert refuses, the remaining imported records are not added.
        if (!State().Insert(static_cast<std::size_t>(position), std::move(type.record)))
            break;
        auto* row = new QTreeWidgetItem;
        MachineTypeAdmin::FillRow(row, record, withChecks);
        // The row goes in at the record's own index. Example: with row 2 selected, two imported
        // types land at 3 and 4.
        list->insertTopLevelItem(position, row);
        first = first ? first : record;
        ++position;
    }
    // Nothing was inserted, so the current type and the selection stay as they were.
    if (!first)
        return false;
    State().SetCurrent(first);
    // Row selected + 1 holds the first inserted type, which matches the type just made current.
    list->setCurrentItem(list->topLevelItem(selected + 1));
    list->setFocus();
    return true;
}

bool MachineTypeTransfer::Compare(QWidget* parent, int selected)
{
    if (!Valid(selected) || State().MachineTypes().size() < 2)
        return false;
    const auto& types = State().MachineTypes();
    // The other types to choose from: every type but the selected one.
    std::vector<std::string> names;
    std::vector<MachineType*> others;
    // Example: with 4 types and row 1 selected, others holds types 0, 2 and 3, so a chosen index
    // of 1 means types[2].
    for (std::size_t i = 0; i < types.size(); ++i)
        if (static_cast<int>(i) != selected) {
            names.push_back(types[i]->GENERAL.DESCRIPTION);
            others.push_back(types[i]);
        }
    DChooseMch choose(parent);
    if (choose.Run(kCompareTitle, kCompareLabel, names, false, {}) != WTemplateDialog::kResultOk)
        return false;
    DCompareMch compare(parent);
    // The chosen index indexes others, not types.
    compare.Run(*types[static_cast<std::size_t>(selected)], *others[static_cast<std::size_t>(choose.Chosen().front())]);
    if (!compare.PageToShow().empty())
        if (auto* window = qobject_cast<DEditorSetupMain*>(parent ? parent->window() : nullptr)) {
            // As Find shows a setting: its page, the focus on its control, a short highlight.
            if (window->Find())
                window->Find()->Choose({compare.PageToShow(), compare.ControlToShow(), {}, compare.EntryToShow()});
            else
                window->SelectPage(compare.PageToShow());
        }
    // The result is true even when no page was shown.
    return true;
}
