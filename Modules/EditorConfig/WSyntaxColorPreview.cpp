/*
 * Colours the first kMaxLines lines of the program with a GSyntaxColorizer. The colorizer is built
 * from the machine type's colour settings, overlaid with the page's unsaved switches and list.
 * Current turns the list into a colour table through DMchColors::StoreWords and records which
 * table entry each row became. That lets the row selected in the list be matched against the
 * entries of the colorizer's spans. Refresh rebuilds the whole document, inserting each span in
 * its colour, then sets the current-line band followed by one inverted mark per span of the
 * selected entry. ColorAt reads the resulting formats back.
 */
#include "Modules/EditorConfig/WSyntaxColorPreview.h"

#include "Modules/EditorConfig/CProgramView.h"
#include "Modules/EditorConfig/DMchColors.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/AnsiText.h"
#include "controls/ColorRef.h"
#include "controls/DialogForm.h"
#include "preview/GSyntaxColorizer.h"
#include "preview/PreviewSettings.h"
#include "preview/ProgramLines.h"
#include "support/GString.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kValueRole = Qt::UserRole; // the colour value a row of the list carries

// The page's list as the colour table saving would make, and for each row its table entry
// (-1 for a word that saving drops).
SyntaxColorSettings Current(const DialogForm& form, std::vector<int>& entryOfRow)
{
    SyntaxColorSettings s;
    // Starting from the machine type's settings keeps the values the page does not show. With no
    // machine type, the defaults remain.
    if (const MachineType* type = SetupState::Library().Current())
        s = PreviewSettings::Colours(*type);
    s.USE = form.isChecked(WSyntaxColorPreview::kUseControl);
    s.INBLOCK = form.isChecked(WSyntaxColorPreview::kInBlockControl);
    s.USEMODALCOLORS = form.isChecked(WSyntaxColorPreview::kModalControl);
    const QTreeWidget* list = form.list(WSyntaxColorPreview::kListControl);
    std::vector<DMchColors::Word> words;
    entryOfRow.assign(std::size_t(list->topLevelItemCount()), -1);
    // Word rows are numbered from kFixedCount on, in list order. A row whose text trims to empty
    // gets no number, but it is still passed to StoreWords.
    std::int32_t display = ColorTable::kFixedCount;
    std::vector<std::int32_t> displayOfRow(entryOfRow.size(), -1);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        const std::uint32_t value = item->data(0, kValueRole).toUInt();
        // The first kFixedCount rows are the fixed entries. A row's index is its entry index, and
        // its value is masked with kColorBits.
        if (row < int(ColorTable::kFixedCount)) {
            s.table.entries[std::size_t(row)].value = std::int32_t(value & ColorRef::kColorBits);
            entryOfRow[std::size_t(row)] = row;
            continue;
        }
        const std::string text = AnsiText::FromQString(item->text(0));
        if (!GString::Trim(text).empty())
            displayOfRow[std::size_t(row)] = display++;
        words.push_back({text, value});
    }
    DMchColors::StoreWords(words, s.table);
    // A word row maps to the table entry whose displayNumber equals the row's number. With F fixed
    // entries and rows F, F+1 (blank) and F+2, the numbers are F, none and F+1, so row F+1 stays
    // -1.
    for (std::size_t entry = ColorTable::kFixedCount; entry < s.table.entries.size(); ++entry)
        for (std::size_t row = 0; row < displayOfRow.size(); ++row)
            if (displayOfRow[row] == s.table.entries[entry].displayNumber)
                entryOfRow[row] = int(entry);
    return s;
}

} // namespace

WSyntaxColorPreview::WSyntaxColorPreview(DMchColors& page) : WPagePreview(page, kPreviewWith)
{
    view_ = new CProgramView(this);
    view_->setObjectName("colorPreview");
    Body()->addWidget(view_, 1);
}

QColor WSyntaxColorPreview::ColorAt(int line, int column) const
{
    // The colour is looked up in the format ranges of that line's block. A column outside every
    // range gets the view's palette text colour.
    const QTextBlock block = view_->document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& range : block.textFormats())
        if (column >= range.start && column < range.start + range.length)
            return range.format.foreground().color();
    return view_->palette().color(QPalette::Text);
}

void WSyntaxColorPreview::Refresh()
{
    std::vector<int> entryOfRow;
    const SyntaxColorSettings settings = Current(Form(), entryOfRow);
    const int selectedRow = Form().currentIndex(kListControl);
    // No current row, or a row outside the list, gives -1.
    const int selected = selectedRow >= 0 && std::size_t(selectedRow) < entryOfRow.size() ? entryOfRow[std::size_t(selectedRow)] : -1;
    GSyntaxColorizer colorizer(settings);
    const QColor text = ColorRef::ToQColor(colorizer.ColorOf(GSyntaxColorizer::NormalText));
    const QColor background = ColorRef::ToQColor(colorizer.ColorOf(GSyntaxColorizer::Background));
    view_->SetColors(text, background);
    const MachineType* type = SetupState::Library().Current();
    // With no machine type, the column indicator is set to 0.
    view_->SetColumnIndicator(type ? type->GENERAL.COLINDICATOR : 0,
                              ColorRef::ToQColor(colorizer.ColorOf(GSyntaxColorizer::ColumnIndicator)));

    view_->clear();
    QTextCursor cursor(view_->document());
    // The whole rebuild is one edit block, so the document changes once.
    cursor.beginEditBlock();
    QTextCharFormat plain;
    plain.setForeground(text);
    std::vector<GSyntaxColorizer::Span> spans;
    QList<QTextEdit::ExtraSelection> marks;
    bool first = true;
    program_lines::ForEach(ProgramHead(kMaxLines), [&](std::string_view line, std::string_view) {
        // A block is inserted before every line but the first, so the document has no empty
        // leading line.
        if (!first)
            cursor.insertBlock();
        first = false;
        const int blockStart = cursor.position();
        colorizer.ColorLine(line, spans);
        // at is the end of the line written so far, and the text between spans is written plain.
        // Spans must come in order without overlap, because the gap length span.begin - at is
        // unsigned.
        std::size_t at = 0;
        for (const GSyntaxColorizer::Span& span : spans) {
            cursor.insertText(AnsiText::ToQString(line.substr(at, span.begin - at)), plain);
            QTextCharFormat format;
            format.setForeground(ColorRef::ToQColor(colorizer.ColorOf(span.entry)));
            cursor.insertText(AnsiText::ToQString(line.substr(span.begin, span.length)), format);
            at = span.begin + span.length;
            if (span.entry == selected) {
                QTextEdit::ExtraSelection mark;
                mark.cursor = QTextCursor(view_->document());
                // Block start plus column gives document positions. The mark selects exactly the
                // span's text.
                mark.cursor.setPosition(blockStart + int(span.begin));
                mark.cursor.setPosition(blockStart + int(span.begin + span.length), QTextCursor::KeepAnchor);
                // Inverted: the background takes the span's colour, and the text takes the
                // background colour.
                mark.format.setBackground(format.foreground());
                mark.format.setForeground(background);
                marks.push_back(mark);
            }
        }
        // The min guards the case where the last span reaches past the line end.
        cursor.insertText(AnsiText::ToQString(line.substr(std::min(at, line.size()))), plain);
    });
    cursor.endEditBlock();

    // The cursor sits at the document start, so the current-line band lies on the first line. It
    // is pushed to the front, so marks[1] is the first selected span and the count is size minus
    // one.
    QTextEdit::ExtraSelection current;
    current.cursor = QTextCursor(view_->document());
    current.format.setBackground(ColorRef::ToQColor(colorizer.ColorOf(GSyntaxColorizer::CurrentLine)));
    current.format.setProperty(QTextFormat::FullWidthSelection, true);
    marks.push_front(current);
    occurrences_ = int(marks.size()) - 1;
    view_->setExtraSelections(marks);
    // The first place the selected entry colours comes into view.
    if (occurrences_ > 0) {
        QTextCursor first = marks[1].cursor;
        // clearSelection leaves the cursor at the span's end, the position the mark was moved to.
        first.clearSelection();
        view_->setTextCursor(first);
        view_->ensureCursorVisible();
    }
}
