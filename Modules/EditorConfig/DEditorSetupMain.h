#pragma once
// The setup window: the page tree on the left, the shown page on the right under a caption line
// that names it, and OK, Cancel, Default and Help. It creates every present page when it opens,
// moves between pages as the tree selection changes, and on OK lets every page store its values.
// Its Run reports the machine types that were added, removed, renamed or reordered to the host.

#include "Modules/EditorConfig/SetupPageTable.h"
#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DialogForm;
class MachineType;
class SetupSession;
class SetupFind;
class QTreeWidget;
class QTreeWidgetItem;

class DEditorSetupMain : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1026;
    // Control identifiers of the window.
    static constexpr int kTree = 1030;
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kDefault = 1001;
    static constexpr int kHelp = 1027;
    static constexpr int kCaption = 1032;
    static constexpr int kPageArea = 1031;
    static constexpr int kApply = 12321;

    // Makes the page object of a row of the page table; null while its class does not exist.
    using PageMaker = std::function<std::unique_ptr<WEditorConfigBase>(const SetupPageRow& row)>;
    // The page classes of SetupPageFactories.
    static std::unique_ptr<WEditorConfigBase> MakeRegisteredPage(const SetupPageRow& row);

    // Builds the controls and one object of every page class that exists (no page windows yet).
    explicit DEditorSetupMain(QWidget* parent = nullptr, const PageMaker& makePage = MakeRegisteredPage);
    ~DEditorSetupMain() override;

    // Opens the window on startPage, runs it modally and reports the machine-type list: resultCount
    // is -1 when it did not change, else the number of types written to resultList. Returns 1.
    int Run(int startPage, MachineType** resultList, int& resultCount);

    // The two halves of Run around the modal loop. Open is the window's initialisation: texts,
    // the working machine-type list, the present pages and their nodes, the start page shown.
    void Open(int startPage);
    // Run's report after the window closed. A window that did not end with OK first puts back
    // everything the setup changed since it opened or since the last Apply.
    int Finish(MachineType** resultList, int& resultCount);
    // The setup's session: what Cancel goes back to (null before Open).
    const SetupSession* Session() const { return session_.get(); }

    DialogForm* Form() const { return form_; }
    QTreeWidget* Tree() const;
    // The page object of a class of the page table; null when the class does not exist yet.
    WEditorConfigBase* Page(std::string_view pageClass) const;
    // The page of the selected node; null when there is none.
    WEditorConfigBase* CurrentPage() const;
    // Selects the node of the page of pageClass; false when it is not in the tree.
    bool SelectPage(std::string_view pageClass);
    // The tree node of a page class; null when it is not in the tree.
    QTreeWidgetItem* NodeOf(std::string_view pageClass) const;
    // The pages that are in the tree, in tree order.
    std::vector<WEditorConfigBase*> PresentPages() const;
    const PageVisibility& Visibility() const { return visibility_; }
    // The search field above the tree and its results.
    SetupFind* Find() const { return find_; }
    // Marks (in the markers' colour) the tree nodes of pages that hold a setting differing from its factory default.
    void MarkChangedPages();

    // The button handlers.
    void OnDefault();
    void OnHelp();
    void OnOk();
    // Stores every page as OK does without closing; the stored state is what Cancel goes back to.
    void OnApply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Node {
        std::unique_ptr<WEditorConfigBase> page; // null while the page class does not exist
        QTreeWidgetItem* item = nullptr;         // null while the node is not in the tree
    };

    void SetTexts();
    void CreateCaptionFont();
    void BuildTree();
    QTreeWidgetItem* InsertNode(int row);
    void FitTree();
    void FitCaption();
    void FitPageArea();
    void FitToScreen();
    QSize FittedSize();
    void GrowForPage();
    void OnSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    WEditorConfigBase* PageOf(const QTreeWidgetItem* item) const;
    void ShowCaption(const WEditorConfigBase& page);
    void FocusFromTree(bool forward);
    void SavePages();

    DialogForm* form_ = nullptr;
    std::vector<Node> nodes_; // one per row of the page table
    int startPage_ = 0;
    PageVisibility visibility_;
    std::unique_ptr<SetupSession> session_;
    SetupFind* find_ = nullptr;
};
