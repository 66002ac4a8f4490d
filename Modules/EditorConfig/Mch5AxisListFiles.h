#pragma once
// The two files behind the five-axis machine list, one five-axis string per line:
//  - the user list "Types/User5Axis.cfg" below the configuration root (it follows the
//    machine-type folder wherever TYPESDIR moves it), read and rewritten here;
//  - the template list "Templates/5Axis.cfg" below the installation folder, only read.
// Lines that are not valid five-axis strings are skipped; a missing file adds nothing.

#include "Modules/EditorConfig/Mch5AxisList.h"

#include <string>

// Empties the list and fills it: user machines, then each template machine in millimetres,
// then each again in inches with " (Imperial)" after its name in the entry text (the
// record keeps the plain name). Selects the first entry whose fingerprint is current's;
// when none is, a current machine with a name joins the end of the user block and entry 0
// is selected. Without a template list, an empty user list and a current machine without
// a name, the fallback machine is listed (not as a user machine). Returns the number of
// user machines.
int Fill5AxisList(Mch5AxisList& list, const Mch5Axis& current);

// The path of the user list as it is read.
std::string Mch5AxisUserListPath();

// Rewrites the user list from the first userCount entries, replacing the file as a whole
// (it is never truncated in place). False, with the file unchanged, when it cannot be
// written. A record without a text form is left out.
bool Save5AxisUserList(const Mch5AxisList& list, int userCount);
