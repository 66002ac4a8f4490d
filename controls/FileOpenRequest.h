#pragma once
// What a page asks of the file-open dialog.

#include <QString>
#include <QStringList>

#include <vector>

struct FileOpenRequest {
    struct Filter {
        QString label;        // shown as it stands, e.g. "Text files (*.txt, *.rtf)"
        QStringList patterns; // e.g. {"*.txt", "*.rtf"}; letter case does not matter
    };

    QString title;
    QString initialPath; // the folder to start in, with the file to preselect
    std::vector<Filter> filters;
    bool mustExist = true; // the file and its path must exist
    bool save = false;     // a file to write: the dialog asks before it names an existing file
};
