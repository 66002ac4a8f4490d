#pragma once
// The syntax colours page of a machine type: the twelve fixed colour roles and the user's words
// with a colour and option bits each, in one list. Each fixed role is a setting of its own (an
// entry of the list, bound with its factory colour); the words are the user's list. Saving sorts the words so that the editor
// meets the longest candidates of a letter first, and rebuilds the first-letter index; the
// page keeps showing the words in the user's order (their display numbers).

#include "Modules/EditorConfig/ColorSwatchIcons.h"
#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <cstdint>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class ColorTable;
class EntryTable;
class QTreeWidgetItem;

class DMchColors : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1035;
    static constexpr int kFixedRows = 12;
    static constexpr int kMaxRows = 256;
    // Option bits of a user word's colour value.
    static constexpr std::uint32_t kTrailingLetters = 0x1000000;
    static constexpr std::uint32_t kTrailingDigits = 0x2000000;
    static constexpr std::uint32_t kEntireLine = 0x4000000;

    DMchColors();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;

    // The user rows (text, colour value) as the colour table stores them: texts trimmed and
    // upper-cased, empty ones dropped, sorted for the editor with display numbers in list order,
    // and the letter index rebuilt.
    struct Word {
        std::string text;
        std::uint32_t value;
    };
    static void StoreWords(const std::vector<Word>& words, ColorTable& table);

    // The colour table lives in the page's list, not on binding rows. Compare names its entries
    // by these: the list control; an entry's key ("FIXCOLOR3", "USRCOLOR G01") as the list names
    // it (the role, the word), empty for any other key; a colour value as "#RRGGBB" followed by
    // the options of a word.
    static constexpr int kColorList = 9112;
    static QString EntryCaption(std::string_view key);
    // The list row of a fixed role's key ("FIXCOLOR3": 3); -1 for any other key.
    static int RoleRow(std::string_view key);
    static QString ValueText(std::uint32_t value);

private:
    QTreeWidgetItem* AddRow(const std::string& text, std::uint32_t value);
    QTreeWidgetItem* Row(int index) const;
    int RowCount() const;
    int SelectedRow() const;
    void SelectRow(int index);
    std::uint32_t ValueOf(int index) const;
    void SetValue(int index, std::uint32_t value);
    void RemoveUserRows();
    void ApplyButtonRules();

    void SelectionChanged();
    void ChooseColor();
    void AddWord();
    void DeleteWord();
    void MoveWord(int step);
    void TextChanged();
    void OptionToggled(int control, std::uint32_t bit);
    void AddLetterColors();

    ColorSwatchIcons swatches_;
    EntryTable* roles_ = nullptr; // the fixed roles' binding (owned by the base)
    bool changingList_ = false; // the page itself changes the list: selection changes are its own
};
