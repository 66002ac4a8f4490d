#pragma once
// Groups below each other whose label and field columns line up: the grids of the groups get the
// same column widths and stretches.

#include <initializer_list>

class DialogForm;

class GridColumns {
public:
    // Gives the grids of the containers (identifiers of form's group boxes or panels) the widest
    // width each column has in any of them. Call after the captions are set.
    static void Align(const DialogForm& form, std::initializer_list<int> containers);
};
