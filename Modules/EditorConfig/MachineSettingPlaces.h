#pragma once
// Where the setup edits each key of a machine-type file: the page, the control and the caption
// the page gives it (SettingCaptions), found through the binding tables of the machine pages.
// The entries of the colour table, which the syntax colours page keeps in its list, have their
// place there, named as the list names them. A key that no page binds (the tool rows, what the
// setup does not edit) has no place, and its caller names it by the key.

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct SettingControl;

class MachineSettingPlaces {
public:
    struct Place {
        std::string pageClass;
        int control = 0;
        QString caption; // in the language of the time the places were made
        bool colour = false; // the value is a colour (with a colour entry's options)
        const SettingControl* setting = nullptr; // the binding row; null for a colour table entry
        QStringList items; // a list's items where its template gives them (else filled at run time)
        int entry = -1; // the entry of the list that holds the setting, where it is one
    };

    // Every machine page of the page table, in tree order (the first page that binds a key
    // is its place).
    MachineSettingPlaces();

    // The place of key in section; none when no page binds it.
    std::optional<Place> Find(std::string_view section, std::string_view key) const;

private:
    std::map<std::pair<std::string, std::string>, Place> places_; // (section, key)
};
