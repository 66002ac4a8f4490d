#pragma once
// The operations behind the buttons of the machine types page: Add, Rename, Remove, Move up and
// Move down. Each works on the setup's working list of machine types and keeps the page's list
// control in step with it, so that row i always shows entry i. File changes happen at once.
//
// Every operation does nothing (false) unless there is a current machine type and it is the
// entry at the selected row.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class MachineType;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class MachineTypeAdmin {
public:
    // Texts of the four kinds in the list's second column.
    static std::uint32_t KindText(std::int32_t basicType);
    // The row of type: name, kind text, the record as item data and, with the database column,
    // a check box showing its database-store flag.
    static void FillRow(QTreeWidgetItem* row, MachineType* type, bool databaseColumn);
    static MachineType* TypeOfRow(const QTreeWidgetItem* row);

    // The BASICTYPE an origin of the Add dialog stands for, when it is one of the kind texts.
    static std::optional<std::int32_t> KindOfOrigin(const std::string& origin);

    // parent owns the dialogs and questions; list is the page's list control.
    static bool Add(QWidget* parent, QTreeWidget* list, int selected);
    static bool Rename(QWidget* parent, QTreeWidget* list, int selected);
    static bool Remove(QWidget* parent, QTreeWidget* list, int selected);
    static bool MoveUp(QTreeWidget* list, int selected);
    static bool MoveDown(QTreeWidget* list, int selected);

    // Makes the file at path a new machine type called name, of kind (or of the kind its file
    // names), with an internal name no listed type has, and loads it.
    static void InitialiseNewType(MachineType& type, const std::string& name, std::optional<std::int32_t> kind);

private:
    static bool SelectedIsCurrent(int selected);
    // The Remove question for type: its name and what becomes of its file.
    static QString RemoveQuestion(const MachineType& type);
    static void CopyOrigin(const std::string& origin, const std::string& path);
    static bool MoveRow(QTreeWidget* list, int from, int to);
};
