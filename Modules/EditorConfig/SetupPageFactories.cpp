// The page classes of the setup window. A page joins the window with one row here: its class
// name as the page table names it, and the function that makes it.
#include "Modules/EditorConfig/SetupPageTable.h"

#include "Modules/EditorConfig/DEditor.h"
#include "Modules/EditorConfig/DExternalCmd.h"
#include "Modules/EditorConfig/DGlobal.h"
#include "Modules/EditorConfig/DPrinter.h"
#include "Modules/EditorConfig/DInspectColors.h"
#include "Modules/EditorConfig/DMchFile.h"
#include "Modules/EditorConfig/DMchFilecompare.h"
#include "Modules/EditorConfig/DMchMachine.h"
#include "Modules/EditorConfig/DMchRenum.h"
#include "Modules/EditorConfig/DPlugingSelect.h"
#include "Modules/EditorConfig/DMchCNCCalc.h"
#include "Modules/EditorConfig/DMchColors.h"
#include "Modules/EditorConfig/DMchInspect.h"
#include "Modules/EditorConfig/DMchToollist.h"
#include "Modules/EditorConfig/DMch.h"
#include "Modules/EditorConfig/DMchGeneral.h"
#include "Modules/EditorConfig/DSetupMazakView.h"
#include "Modules/EditorConfig/DVIZIvi.h"
#include "Modules/EditorConfig/DVIZIviPortlist.h"
#include "Modules/EditorConfig/WMchMultiChannel.h"

namespace {

// A plain function pointer for each page class, so the table can be constexpr. Each call returns a
// new default-constructed page owned by the caller.
template <typename Page>
std::unique_ptr<WEditorConfigBase> MakePage()
{
    return std::make_unique<Page>();
}

// FindPageFactory compares these names as strings with SetupPageRow::pageClass and returns the
// first match. A class missing here gets a null factory. The order of the tree comes from the page
// table, not from this table.
constexpr PageFactoryRow kFactories[] = {
    {"DGlobal", &MakePage<DGlobal>},
    {"DEditor", &MakePage<DEditor>},
    {"DExternalCmd", &MakePage<DExternalCmd>},
    {"DPrinter", &MakePage<DPrinter>},
    {"DMchCNCCalc", &MakePage<DMchCNCCalc>},
    {"DMchColors", &MakePage<DMchColors>},
    {"DMchInspect", &MakePage<DMchInspect>},
    {"DMchToollist", &MakePage<DMchToollist>},
    {"DMch", &MakePage<DMch>},
    {"DMchGeneral", &MakePage<DMchGeneral>},
    {"DSetupMazakView", &MakePage<DSetupMazakView>},
    {"WMchMultiChannel", &MakePage<WMchMultiChannel>},
    {"DPlugingSelect", &MakePage<DPlugingSelect>},
    {"DInspectColors", &MakePage<DInspectColors>},
    {"DVIZIvi", &MakePage<DVIZIvi>},
    {"DVIZIviPortlist", &MakePage<DVIZIviPortlist>},
    {"DMchRenum", &MakePage<DMchRenum>},
    {"DMchMachine", &MakePage<DMchMachine>},
    {"DMchFilecompare", &MakePage<DMchFilecompare>},
    {"DMchFile", &MakePage<DMchFile>},
};

} // namespace

// The array has static storage, so the returned span stays valid for the whole program.
std::span<const PageFactoryRow> SetupPageFactories()
{
    return kFactories;
}
