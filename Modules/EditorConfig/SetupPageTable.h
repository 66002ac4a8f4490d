#pragma once
// The pages of the setup window: the tree in insertion order with each page's class, template,
// title, start page number and the rule that decides whether it is present; the order in which
// OK stores them; and the page classes that exist, each with the function that makes it.
//
// A new page joins the window with its class file and one row in SetupPageFactories.cpp.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class WEditorConfigBase;
struct EcSettings;

enum class PagePresence {
    Always,
    UnlessFileCompareHidden,           // DISABLEFILECOMP and DISABLEVAULTRA both set
    UnlessBackplotHidden,              // DISABLEBACKPLOT
    UnlessCalculatorHidden,            // DISABLEMINICAD
    UnlessMathFunctionsDisabled,       // DISABLEMATHFUNC
    UnlessBackplotAndCalculatorHidden, // both of the two above
    WithDncBlock,                      // a DNC settings block was given and DISABLEVIZIVI is clear
    WithParent,                        // present exactly when its parent is
};

struct SetupPageRow {
    const char* node;            // what the node is (the label shown is the page's short title)
    int parent;                  // row of the parent node; -1 for a node at the root
    const char* pageClass;
    int dialogTemplate;
    std::uint32_t title;         // text number of the page title
    int startPage;               // the number RunSetup selects the node with; 0: none
    PagePresence presence;
    int expandAfter;             // row of a node that is expanded after this one; -1: none
    bool needsFilterTable;       // the NC filter table of the settings record is built with it
};

// The page tree, in insertion order.
std::span<const SetupPageRow> SetupPageTable();
// The rows of the tree in the order OK asks the pages to store.
std::span<const int> SetupPageSaveOrder();
// The row whose page is shown when no start page selects another one (General).
inline constexpr int kDefaultPageRow = 0;

// The hidden-page flags of the settings record (the module switches).
struct PageVisibility {
    bool backplotHidden = false;
    bool calculatorHidden = false;
    bool fileCompareHidden = false;
    bool mathFunctionsDisabled = false;
    bool dncPresent = false;

    static PageVisibility Of(const EcSettings* settings, bool dncGiven);
    // Whether the page of row is present (its parent's presence decides WithParent rows).
    bool IsPresent(std::span<const SetupPageRow> table, int row) const;
};

using PageFactory = std::unique_ptr<WEditorConfigBase> (*)();
struct PageFactoryRow {
    const char* pageClass;
    PageFactory make;
};
// The page classes that exist (SetupPageFactories.cpp).
std::span<const PageFactoryRow> SetupPageFactories();
// The factory of a page class; null while the class does not exist.
PageFactory FindPageFactory(std::string_view pageClass);
