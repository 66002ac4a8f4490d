#pragma once
// The buttons Export, Import and Compare of the machine types page. Each works on the setup's
// working list of machine types and keeps the page's list control in step with it. Problems are
// shown as refusals (stop icon, caption text 322) with the archive's problem texts.

class QTreeWidget;
class QWidget;

class MachineTypeTransfer {
public:
    // Asks which types (the selected one checked) and the file, then writes the archive.
    static bool Export(QWidget* parent, QTreeWidget* list, int selected);
    // Asks for the file, a new name for each taken name, then adds the types of the archive
    // behind the selected row; the first of them becomes current.
    static bool Import(QWidget* parent, QTreeWidget* list, int selected);
    // Asks for the type to compare the selected one with and shows the differences; a double
    // click on one selects its page in the setup window.
    static bool Compare(QWidget* parent, int selected);
};
