#pragma once
// Makes the Qt widgets of a dialog template: one widget per row, laid out in the grids of the
// form and of its containers (group boxes, panels, page areas), labels made the buddies of
// the fields after them, radio buttons grouped, spin arrows put beside their edit. Nothing
// has a fixed pixel size; the layouts size the window to its texts.

#include "controls/DialogTemplate.h"

class DialogForm;
class QWidget;

class DialogBuilder {
public:
    // Builds the controls of dialogTemplate into host (a page or a QDialog without a layout
    // of its own) and returns the form that finds them; the form belongs to host. The
    // template's rows must outlive the form (they are constant tables).
    static DialogForm* Build(QWidget* host, const DialogTemplate& dialogTemplate);
};
