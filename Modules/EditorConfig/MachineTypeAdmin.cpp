/*
 * Carries out the machine types page's list operations on SetupState's working list and mirrors
 * each change in the tree control. Every row keeps its MachineType pointer as item data. Add,
 * Remove and the moves change the state first, and they change the row at the same index only when
 * the state accepted the change. Add and Rename create or move the type's file through
 * MachineTypeFile before the list changes, and Remove asks first with a question naming the file.
 * The free helpers reach SetupState::Library and select rows.
 */
#include "Modules/EditorConfig/MachineTypeAdmin.h"

#include "Modules/EditorConfig/DAddMch.h"
#include "Modules/EditorConfig/DRenameMch.h"
#include "Modules/EditorConfig/MachineTypeFile.h"
#include "Modules/EditorConfig/MachineTypeName.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/AnsiText.h"
#include "controls/UiServices.h"
#include "interface/EditorConfig.h"
#include "platform/FileSystem.h"
#include "store/MachineType.h"
#include "support/GString.h"
#include "support/MessageBoxHook.h"
#include "support/MessageTable.h"

#include <QSignalBlocker>
#include <QTreeWidget>


namespace {

constexpr char kGeneral[] = "GENERAL";
constexpr char kVaultra[] = "VAULTRA";
constexpr std::uint32_t kRemoveQuestion = 3106;
// The same question saying what becomes of the file: name, then file, for its two "%s".
constexpr std::uint32_t kRemoveFileQuestion = 20001;

struct KindTextRow {
    std::int32_t basicType;
    std::uint32_t text;
};
// Kinds 0, 1 and 2 have their own text; any other BASICTYPE falls back to kOtherKindText in
// KindText.
constexpr KindTextRow kKindTexts[] = {{0, 3089}, {1, 3090}, {2, 3092}};
constexpr std::uint32_t kOtherKindText = 3091;

SetupState& State()
{
    return SetupState::Library();
}

bool DatabaseColumnShown()
{
    // Without loaded settings the database column counts as hidden.
    return State().Settings() && State().Settings()->databaseColumnShown;
}

void SelectRow(QTreeWidget* list, int row)
{
    // An out-of-range row, such as -1 after the last row went, selects nothing.
    if (QTreeWidgetItem* item = list->topLevelItem(row)) {
        list->setCurrentItem(item);
        item->setSelected(true);
    }
}

} // namespace

std::uint32_t MachineTypeAdmin::KindText(std::int32_t basicType)
{
    for (const KindTextRow& row : kKindTexts)
        if (row.basicType == basicType)
            return row.text;
    return kOtherKindText;
}

void MachineTypeAdmin::FillRow(QTreeWidgetItem* row, MachineType* type, bool databaseColumn)
{
    row->setText(0, AnsiText::ToQString(type->GENERAL.DESCRIPTION));
    row->setText(1, AnsiText::Message(KindText(type->GENERAL.BASICTYPE)));
    // The row holds the raw MachineType pointer as a quintptr, and TypeOfRow turns it back, so the
    // row is only meaningful while that record stays in the list.
    row->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(type)));
    if (databaseColumn)
        row->setCheckState(0, type->VAULTRA.STORE ? Qt::Checked : Qt::Unchecked);
}

MachineType* MachineTypeAdmin::TypeOfRow(const QTreeWidgetItem* row)
{
    return row ? reinterpret_cast<MachineType*>(row->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

std::optional<std::int32_t> MachineTypeAdmin::KindOfOrigin(const std::string& origin)
{
    for (const DAddMch::Kind& kind : DAddMch::kKinds) {
        const char* text = MessageTable::Host().Text(kind.text);
        // A kind whose text the host's table lacks cannot match. An origin that matches no kind
        // text is handled by CopyOrigin as a file path or a type name.
        if (text && origin == text)
            return kind.basicType;
    }
    return std::nullopt;
}

QString MachineTypeAdmin::RemoveQuestion(const MachineType& type)
{
    // A host whose table lacks the longer question gets the short one, which names the type only.
    const char* longer = MessageTable::Host().Text(kRemoveFileQuestion);
    QString question = AnsiText::Message(longer && *longer ? kRemoveFileQuestion : kRemoveQuestion);
    const QString fills[] = {AnsiText::ToQString(type.GENERAL.DESCRIPTION),
                             QString::fromStdString(platform::FileSystem::Resolve(type.Path()))};
    // Each "%s" in turn takes the next fill; the fills themselves are never read as marks.
    qsizetype from = 0;
    for (const QString& fill : fills) {
        const qsizetype mark = question.indexOf(QStringLiteral("%s"), from);
        if (mark < 0)
            break;
        question.replace(mark, 2, fill);
        // Example: "Delete %s? File %s" with name "A%s" becomes "Delete A%s? File %s" and from
        // moves to 7 + 3 = 10, so the next search skips the name's "%s" and lands on the file
        // mark.
        from = mark + fill.size();
    }
    return question;
}

bool MachineTypeAdmin::SelectedIsCurrent(int selected)
{
    const auto& types = State().MachineTypes();
    const MachineType* current = State().Current();
    // selected is checked against the list size before indexing, so -1 or a row beyond the list is
    // simply not current.
    return current && selected >= 0 && static_cast<std::size_t>(selected) < types.size() && types[selected] == current;
}

void MachineTypeAdmin::CopyOrigin(const std::string& origin, const std::string& path)
{
    // An origin naming an existing file is copied as it is. Otherwise it is looked up as a type
    // name, case-insensitively, and when none matches nothing is copied.
    if (platform::FileSystem::IsFile(origin)) {
        MachineTypeFile::CopyOver(origin, path);
        return;
    }
    for (MachineType* type : State().MachineTypes()) {
        if (GString::EqualNoCase(type->GENERAL.DESCRIPTION, origin)) {
            type->Flush();
            MachineTypeFile::CopyOver(type->Path(), path);
            return;
        }
    }
}

void MachineTypeAdmin::InitialiseNewType(MachineType& type, const std::string& name,
                                         std::optional<std::int32_t> kind)
{
    // With a kind, the file is given that BASICTYPE. Without one, as for a copied origin, the
    // value already in the file is only read, with default 0 and range 0 to 3.
    if (kind)
        type.WriteInt(kGeneral, "BASICTYPE", *kind);
    else
        type.ReadInt(kGeneral, "BASICTYPE", 0, 0, 3);
    type.WriteString(kGeneral, "DESCRIPTION", name.c_str());
    // The database fields are set whatever the origin held: no groups, not stored, ID 0.
    type.WriteString(kVaultra, "GROUPS", "");
    type.WriteBool(kVaultra, "STORE", false);
    type.WriteInt(kVaultra, "ID", 0);
    type.WriteString(kGeneral, "TYPENAME", MachineTypeName::UniqueInternalName(State().MachineTypes()).c_str());
    // Load comes after all the writes, so the record's fields reflect the file as just set up.
    type.Load();
    type.changed = true;
}

bool MachineTypeAdmin::Add(QWidget* parent, QTreeWidget* list, int selected)
{
    // Add needs the selected row to be current and the list to be below kMaxMachineTypes.
    if (!SelectedIsCurrent(selected) || State().MachineTypes().size() >= SetupState::kMaxMachineTypes)
        return false;
    const std::vector<std::string> names = MachineTypeName::NamesOf(State().MachineTypes());
    std::string name;
    std::string origin;
    DAddMch dialog(parent);
    if (dialog.Run(&name, &origin, State().Current()->GENERAL.DESCRIPTION.c_str(), &names) != DAddMch::kResultOk)
        return false;

    const std::string path = MachineTypeFile::PathOf(name);
    const std::optional<std::int32_t> kind = KindOfOrigin(origin);
    // Only an origin that is not a kind text brings a file to copy; a kind starts from whatever
    // Open finds at path.
    if (!kind)
        CopyOrigin(origin, path);
    auto record = std::make_unique<MachineType>();
    record->Open(path.c_str());
    InitialiseNewType(*record, name, kind);

    // The pointer is taken before the record is moved into the state, which then owns it.
    MachineType* added = record.get();
    // The new type goes just below the selected one, and its row is inserted at the same position
    // so that row and entry indices stay equal.
    const int position = selected + 1;
    if (!State().Insert(static_cast<std::size_t>(position), std::move(record)))
        return false;
    State().SetCurrent(added);
    auto* row = new QTreeWidgetItem;
    FillRow(row, added, DatabaseColumnShown());
    list->insertTopLevelItem(position, row);
    SelectRow(list, position);
    list->setFocus();
    return true;
}

bool MachineTypeAdmin::Rename(QWidget* parent, QTreeWidget* list, int selected)
{
    if (!SelectedIsCurrent(selected))
        return false;
    MachineType* type = State().Current();
    const std::vector<std::string> names = MachineTypeName::NamesOf(State().MachineTypes());
    std::string name = type->GENERAL.DESCRIPTION;
    DRenameMch dialog(parent);
    if (dialog.Run(&name, &names) != DRenameMch::kResultOk)
        return false;

    const std::string path = MachineTypeFile::PathOf(name);
    // The record is flushed while it still points at the old path, and Move then carries that file
    // over. After a failed move nothing is reopened or renamed.
    type->Flush();
    if (!MachineTypeFile::Move(type->Path(), path))
        return false; // the type keeps its file and its name
    type->Open(path.c_str());
    type->GENERAL.DESCRIPTION = name;
    type->changed = true;
    if (QTreeWidgetItem* row = list->topLevelItem(selected))
        row->setText(0, AnsiText::ToQString(name));
    State().MarkChanged();
    return true;
}

bool MachineTypeAdmin::Remove(QWidget* parent, QTreeWidget* list, int selected)
{
    const std::size_t count = State().MachineTypes().size();
    // Remove refuses to remove the only type and stops once the removed list reaches kMaxRemoved.
    if (!SelectedIsCurrent(selected) || count < 2 || State().Removed().size() >= SetupState::kMaxRemoved)
        return false;
    if (UiServices::Current().ShowMessage(parent, RemoveQuestion(*State().Current()),
                                          AnsiText::Message(UiServices::kQuestionCaption),
                                          MessageBoxHook::kDestructiveQuestion) != UiServices::kIdYes)
        return false;

    if (!State().Remove(static_cast<std::size_t>(selected)))
        return false;
    {
        // The list's signals are blocked while the row is taken out and deleted, so no handler
        // runs before the new current type is set below.
        const QSignalBlocker quiet(list);
        delete list->takeTopLevelItem(selected);
    }
    const int rows = list->topLevelItemCount();
    // The row now at selected becomes current, or the new last row when the removed one was last.
    // For example, removing row 2 of 3 leaves 2 rows and selects row 1.
    const int next = selected < rows ? selected : rows - 1;
    State().SetCurrent(next >= 0 ? State().MachineTypes()[next] : nullptr);
    // The current item is cleared first, so SelectRow sets next afresh even if the list had
    // already moved its current item there.
    list->setCurrentItem(nullptr);
    SelectRow(list, next);
    return true;
}

bool MachineTypeAdmin::MoveRow(QTreeWidget* list, int from, int to)
{
    // The state is swapped first, and the list changes only when Swap succeeds.
    if (!State().Swap(static_cast<std::size_t>(from), static_cast<std::size_t>(to)))
        return false;
    QTreeWidgetItem* row = nullptr;
    {
        const QSignalBlocker quiet(list);
        // Taking row from and inserting it at to is the same as a swap only because the callers
        // pass neighbouring rows.
        row = list->takeTopLevelItem(from);
        list->insertTopLevelItem(to, row);
        list->setCurrentItem(nullptr);
    }
    SelectRow(list, to);
    return true;
}

bool MachineTypeAdmin::MoveUp(QTreeWidget* list, int selected)
{
    if (!SelectedIsCurrent(selected) || selected < 1)
        return false;
    return MoveRow(list, selected, selected - 1);
}

bool MachineTypeAdmin::MoveDown(QTreeWidget* list, int selected)
{
    // selected + 1 must still be an entry, so the last row cannot move down.
    if (!SelectedIsCurrent(selected) || static_cast<std::size_t>(selected) + 1 >= State().MachineTypes().size())
        return false;
    return MoveRow(list, selected, selected + 1);
}
