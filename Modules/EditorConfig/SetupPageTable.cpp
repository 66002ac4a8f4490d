/*
 * Holds the constant page tree and the order of saving, decides from the record's disable flags
 * whether each page is present, and finds page factories by class name. Rows refer to one another
 * by index: parent and expandAfter are indices into kPages, and kSaveOrder lists kPages indices.
 * Inserting a row therefore shifts every later reference.
 */
#include "Modules/EditorConfig/SetupPageTable.h"

#include "interface/EditorConfig.h"

namespace {

using P = PagePresence;

// Rows: node, parent, class, template, title text, start page, presence, expand after, filter table.
constexpr SetupPageRow kPages[] = {
    /* 0 */ {"General", -1, "DGlobal", 1033, 1002, 1, P::Always, -1, false},
    /* 1 */ {"Editor", 0, "DEditor", 1029, 1003, 2, P::Always, -1, false},
    /* 2 */ {"Printer", 0, "DPrinter", 1034, 1007, 3, P::Always, 0, false},
    /* 3 */ {"Machine types", -1, "DMch", 1036, 1238, 4, P::Always, -1, false},
    /* 4 */ {"Syntax colours", 3, "DMchColors", 1035, 1006, 5, P::Always, -1, false},
    /* 5 */ {"Renumbering", 3, "DMchRenum", 1038, 1004, 6, P::Always, -1, false},
    /* 6 */ {"Load and save", 3, "DMchFile", 1046, 1011, 8, P::Always, -1, false},
    /* 7 */ {"File compare", 3, "DMchFilecompare", 1048, 1009, 9, P::UnlessFileCompareHidden, -1, false},
    /* 8 */ {"Machine", 3, "DMchMachine", 1049, 1008, 12, P::Always, -1, false},
    /* 9 */ {"Backplot", 3, "DMchInspect", 1074, 1010, 10, P::UnlessBackplotHidden, -1, true},
    /* 10 */ {"CNC calculator", 3, "DMchCNCCalc", 1069, 2335, 11, P::UnlessCalculatorHidden, -1, false},
    /* 11 */ {"Multi-channel", 3, "WMchMultiChannel", 1105, 1038, 20, P::UnlessMathFunctionsDisabled, -1, false},
    /* 12 */ {"Tool list", 3, "DMchToollist", 1104, 1543, 19, P::UnlessMathFunctionsDisabled, -1, false},
    /* 13 */ {"General machine settings", 3, "DMchGeneral", 1067, 1514, 13, P::Always, 3, false},
    /* 14 */ {"Backplot colours", -1, "DInspectColors", 1072, 1014, 16, P::UnlessBackplotAndCalculatorHidden, -1, false},
    /* 15 */ {"DNC administration", -1, "DVIZIvi", 1052, 1012, 14, P::WithDncBlock, -1, false},
    /* 16 */ {"DNC ports", 15, "DVIZIviPortlist", 1063, 3613, 0, P::WithParent, -1, false},
    /* 17 */ {"External commands", -1, "DExternalCmd", 1102, 1571, 0, P::Always, -1, false},
    /* 18 */ {"Mazatrol viewer", -1, "DSetupMazakView", 1103, 1105, 0, P::Always, -1, false},
    /* 19 */ {"Modules", -1, "DPlugingSelect", 1064, 1013, 0, P::Always, 19, false},
};

// General, Editor, Printer, Machine types, Syntax colours, Renumbering, Load and save, File
// compare, Machine, Backplot, CNC calculator, Backplot colours, Multi-channel, Tool list, General
// machine settings, DNC administration, DNC ports, External commands, Mazatrol viewer, Modules.
constexpr int kSaveOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 11, 12, 13, 15, 16, 17, 18, 19};
// Only the counts are checked, not that each row appears once. The order differs from the tree
// only in that row 14 is stored after row 10, before rows 11 to 13.
static_assert(std::size(kSaveOrder) == std::size(kPages), "every page stores on OK");

} // namespace

std::span<const SetupPageRow> SetupPageTable()
{
    return kPages;
}

std::span<const int> SetupPageSaveOrder()
{
    return kSaveOrder;
}

PageVisibility PageVisibility::Of(const EcSettings* settings, bool dncGiven)
{
    PageVisibility visibility;
    // With no record all flags stay false: every page is present except rows 15 and 16, which need
    // dncPresent.
    if (!settings)
        return visibility;
    visibility.backplotHidden = settings->DISABLEBACKPLOT != 0;
    visibility.calculatorHidden = settings->DISABLEMINICAD != 0;
    // Hidden only when both flags are set; either module alone keeps the page.
    visibility.fileCompareHidden = settings->DISABLEFILECOMP != 0 && settings->DISABLEVAULTRA != 0;
    visibility.mathFunctionsDisabled = settings->DISABLEMATHFUNC != 0;
    visibility.dncPresent = dncGiven && settings->DISABLEVIZIVI == 0;
    return visibility;
}

// row must be a valid index into table; it is not checked.
bool PageVisibility::IsPresent(std::span<const SetupPageRow> table, int row) const
{
    switch (table[row].presence) {
    case P::Always: return true;
    case P::UnlessFileCompareHidden: return !fileCompareHidden;
    case P::UnlessBackplotHidden: return !backplotHidden;
    case P::UnlessCalculatorHidden: return !calculatorHidden;
    case P::UnlessMathFunctionsDisabled: return !mathFunctionsDisabled;
    case P::UnlessBackplotAndCalculatorHidden: return !(backplotHidden && calculatorHidden);
    case P::WithDncBlock: return dncPresent;
    // Recursion through the parent, where a root parent (-1) counts as absent. Row 16's parent is
    // row 15 (WithDncBlock), so row 16 is present exactly when dncPresent is set.
    case P::WithParent: return table[row].parent >= 0 && IsPresent(table, table[row].parent);
    }
    // Reached only for a value outside the enum.
    return false;
}

PageFactory FindPageFactory(std::string_view pageClass)
{
    for (const PageFactoryRow& row : SetupPageFactories())
        if (pageClass == row.pageClass)
            return row.make;
    return nullptr;
}
