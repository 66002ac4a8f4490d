#pragma once
// The check that a page names only controls its template has: every control a binding row or
// the help table names must exist, with the kind the row needs. A failed check is a programming
// error (a wrong identifier would silently store "No" or show no help); it is reported as a
// warning and kept, so that the test over all pages fails on it.

#include <string>
#include <vector>

class DialogForm;

class BindingCheck {
public:
    // What a row needs of its control.
    enum class Needs { Any, Button, Edit, List, Colour };

    // Reports unless form has control with what it needs; where names the page and the table.
    static bool Control(const DialogForm& form, int control, Needs needs, const char* where);

    // The faults reported since the last call, one line each.
    static std::vector<std::string> TakeFaults();
};
