#pragma once
// Copies the files (not the sub-folders) of one folder into another, as when the
// machine-type folder moves.

#include <string_view>

// createDestination: make the destination folder (with its parents) first.
// keepExisting: skip files the destination already has; otherwise an existing file loses
// its read-only attribute and is overwritten (the destination is then made when missing).
// clearReadOnly: clear the read-only attribute of every file placed.
// Returns 0 minus the number of files placed, or the positive error code of the first copy
// that failed for another reason than an existing file; files placed before it stay.
int CopyFolderFiles(std::string_view destination, std::string_view source, bool keepExisting,
                    bool createDestination, bool clearReadOnly);
