#pragma once
// "Copy from..." on every machine-type page: the button under the page's controls asks for
// another machine type and fills the page's controls from that type's record, through the
// page's own load with that record standing in as the current type for the moment. Nothing is
// stored: the controls hold the copied values as any edit, the page stores them into the
// current type when it is left, and Cancel of the setup drops them.

class WEditorConfigBase;

class MachinePageCopyFrom {
public:
    static constexpr const char* kButtonName = "copyFrom";

    // Puts the button below the page's controls (right-aligned).
    static void Attach(WEditorConfigBase* page);
    // Asks for the source type and fills the page; false when there is none or nothing was chosen.
    static bool Run(WEditorConfigBase* page);
};
