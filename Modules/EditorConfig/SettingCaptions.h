#pragma once
// What the user calls the setting of each control of a page: the control's own caption (a
// check box, a button) or that of the label just before it, in the current language, without
// mnemonic marks, without the placeholder of a label the page fills at run time and without the
// colon that ends a label. Find and Compare name settings by it.

#include <QString>

#include <map>

struct DialogTemplate;

class SettingCaptions {
public:
    // Control id -> caption, for every control of dialog that has one.
    static std::map<int, QString> Of(const DialogTemplate& dialog);
};
