#pragma once
// The rules on machine-type names that the Add and Rename dialogs and the import share: which
// characters a name keeps, how a typed name is trimmed before use, and the list of the names
// already taken. MachineTypeName.cpp is Qt-free (core); the two functions on Qt's text and
// line edit live in MachineTypeNameField.cpp.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MachineType;
class QLineEdit;
class QString;

class MachineTypeName {
public:
    static constexpr int kMaxLength = 128;
    // The names list holds names while it is shorter than this many bytes (each name counted
    // with its terminating NUL).
    static constexpr std::size_t kNamesListBytes = 16128;

    // Whether c may stand in a name: no control character, DEL, comma or character that a
    // file name cannot hold (the name becomes the type's file name).
    static bool Allowed(char16_t c);
    // text without the characters that may not stand in a name.
    static QString Filtered(const QString& text);
    // Limits field to kMaxLength characters, removes refused characters as they are typed and
    // makes the field wide enough for a long name.
    static void Attach(QLineEdit* field);

    // Trailing white space and the leading blanks, tabs, line and page breaks, backspace and
    // bell characters removed.
    static std::string Trimmed(std::string_view name);

    // The DESCRIPTION of every type, in list order, up to kNamesListBytes.
    static std::vector<std::string> NamesOf(const std::vector<MachineType*>& types);
    static bool Contains(const std::vector<std::string>& names, std::string_view name);

    // The trimmed name when it is one a user could type (not empty, at most kMaxLength
    // characters, only allowed characters); nothing otherwise.
    static std::optional<std::string> Checked(std::string_view typed);
    // "%08X" of the product of two pseudo-random numbers that no type of types has as its
    // TYPENAME (compared ignoring case).
    static std::string UniqueInternalName(const std::vector<MachineType*>& types);
};
