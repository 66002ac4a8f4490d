/*
 * Keeps three pieces of state in step: kind_ limits which interpretations the mode menu offers,
 * mode_ decides how Bytes decodes the text, and lastValidity_ (-1 unknown, 0 invalid, 1 valid)
 * decides which image the right-edge button shows. SetKind picks the kind's starting mode through
 * SetMode. In regular-expression mode each text change recompiles the decoded pattern with
 * trigger_ and updates the button only when the validity flips. The button opens the mode menu,
 * the right mouse button opens an edit menu that also inserts control-character escapes, and
 * resizing re-places the button and the text margin.
 */
#include "controls/WEditAscii.h"

#include "controls/AnsiText.h"
#include "controls/Captions.h"
#include "controls/ControlLinks.h"
#include "controls/ImageLibrary.h"

#include "support/EscapeDecoding.h"
#include "support/GString.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A menu caption: its number in the host's message table, and the text used when the table has
// none.
struct MenuText {
    std::uint32_t number;
    const char* fallback; // while the host's table has no such text
};

// The mode menu's entries, by mode.
constexpr MenuText kModeTexts[] = {{5000, "Character set"}, {5001, "Text"}, {5002, "Regular expression"}};

constexpr MenuText kUndoText = {2414, "&Undo"};
constexpr MenuText kCutText = {2418, "Cu&t"};
constexpr MenuText kCopyText = {2420, "&Copy"};
constexpr MenuText kPasteText = {2422, "&Paste"};
constexpr MenuText kDeleteText = {2424, "&Delete"};
constexpr MenuText kSelectAllText = {2431, "Select &All"};

// A name shorter than this (with its backslash) is followed by a space when inserted.
constexpr std::size_t kSeparatedNameLength = 4;

QString TextOf(const MenuText& text)
{
    return AnsiText::Message(text.number, text.fallback);
}

QString ControlCharacterLabel(const ControlCharacterName& entry)
{
    // An entry with code 13 and name CR gives "ASCII 13<tab>CR / x0D", where the tab puts the hex
    // form in the menu's shortcut column.
    return QString::asprintf("ASCII %d\t%s / x%02X", entry.code, entry.name, entry.code);
}

// Each byte kept once, at its first place.
std::string WithoutRepeats(const std::string& bytes)
{
    // One flag per byte value, so "abca" gives "abc" in a single pass.
    std::array<bool, 256> seen{};
    std::string kept;
    for (char byte : bytes) {
        bool& wasSeen = seen[static_cast<unsigned char>(byte)];
        if (!wasSeen)
            kept.push_back(byte);
        wasSeen = true;
    }
    return kept;
}

} // namespace

WEditAscii::WEditAscii(QWidget* parent)
    : QLineEdit(parent)
    , button_(new QToolButton(this)) // owned by this
{
    // The edit's maximum length starts at 255 characters, while reading still cuts the text at
    // kMaxReadChars.
    setMaxLength(kDefaultMaxLength);
    button_->setAutoRaise(true);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    connect(button_, &QToolButton::clicked, this, &WEditAscii::ShowModeMenu);
    connect(this, &QLineEdit::textChanged, this, &WEditAscii::OnTextChanged);
    PlaceButton();
}

void WEditAscii::SetKind(int kind, bool noCharacterSet)
{
    // Out-of-range kinds are pulled into 0..4, so kModeOfKind is never indexed outside its five
    // entries; kind 2 (set or text) starts in text mode, and kind 3 starts in regular-expression
    // mode.
    kind_ = std::clamp(kind, kKindCharacterSet, kKindAll);
    noCharacterSet_ = noCharacterSet;
    constexpr int kModeOfKind[] = {ModeCharacterSet, ModeText, ModeText, ModeRegex, ModeText};
    SetMode(kModeOfKind[kind_]);
}

void WEditAscii::SetMode(int mode)
{
    // Modes outside 0..2 are clamped; for example, 7 becomes ModeRegex.
    mode_ = std::clamp(mode, static_cast<int>(ModeCharacterSet), static_cast<int>(ModeRegex));
    if (mode_ == ModeRegex) {
        // Entering regular-expression mode checks the current text at once, so lastValidity_ and
        // the image agree with it before any typing.
        const bool compiles = PatternCompiles();
        lastValidity_ = compiles ? 1 : 0;
        valid_ = compiles;
    } else {
        valid_ = true; // only a regular expression can be unusable
    }
    ShowImage(ImageOfMode());
    emit modeChanged(mode_);
}

bool WEditAscii::SetModeFromDigit(char digit)
{
    // Only the digits 0 to 2 are accepted, mapped straight onto the Mode values.
    if (digit < '0' || digit > '2')
        return false;
    SetMode(digit - '0');
    return true;
}

bool WEditAscii::SetLabelText(std::uint32_t n)
{
    return Captions::SetLabel(this, n);
}

std::string WEditAscii::Bytes(bool keepSpaces, int size) const
{
    // At most kMaxReadChars characters are converted, however long the edit's text is.
    const std::string text = AnsiText::FromQString(this->text().left(kMaxReadChars));
    switch (mode_) {
    case ModeCharacterSet:
        // A character set is trimmed, loses its spaces and keeps each byte once.
        return WithoutRepeats(DecodeEscapes(GString::Trim(text), false, size));
    case ModeText:
        // Text always keeps its spaces; only regular-expression mode uses the caller's keepSpaces.
        return DecodeEscapes(text, true, size);
    default:
        return DecodeEscapes(text, keepSpaces, size);
    }
}

int WEditAscii::GetBytes(char* buffer, int size, bool keepSpaces) const
{
    // A null buffer, or a size of 0 or less, writes nothing and returns 0.
    if (!buffer || size <= 0)
        return 0;
    const std::string bytes = Bytes(keepSpaces, size);
    // Room is left for the terminator: with size 4 and decoded bytes "abcdef", 3 bytes are copied,
    // the buffer holds "abc" and 3 is returned.
    const std::size_t length = std::min(bytes.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, bytes.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

std::string WEditAscii::CheckedBytes() const
{
    // Spaces belong to a pattern; the check reads it as the stored form keeps it.
    return DecodeEscapes(AnsiText::FromQString(text().left(kMaxReadChars)), true, kMaxReadChars - 1);
}

bool WEditAscii::PatternCompiles()
{
    const std::string pattern = CheckedBytes();
    // An empty pattern counts as valid without being compiled.
    return pattern.empty() || trigger_.Compile(pattern, GTrigger::ModeMatch);
}

int WEditAscii::ImageOfMode() const
{
    // Fields with a single fixed interpretation show no image.
    if (kind_ == kKindCharacterSet || kind_ == kKindText)
        return kImageNone;
    switch (mode_) {
    case ModeCharacterSet:
        return kImageCharacterSet;
    case ModeText:
        return kImageText;
    default:
        // Only a known failure shows the invalid image; the unknown state -1 shows the valid one.
        return lastValidity_ == 0 ? kImageRegexInvalid : kImageRegexValid;
    }
}

void WEditAscii::ShowImage(int image)
{
    shownImage_ = image;
    button_->setIcon(image == kImageNone ? QIcon() : ImageLibrary::Icon(image));
}

void WEditAscii::OnTextChanged()
{
    // Only a regular expression can change validity, so other modes skip the compile on every
    // keystroke.
    if (mode_ != ModeRegex)
        return;
    const bool compiles = PatternCompiles();
    valid_ = compiles;
    const int validity = compiles ? 1 : 0;
    // An empty pattern counts as valid too, so that the next invalid one shows again.
    if (validity != lastValidity_) {
        lastValidity_ = validity;
        ShowImage(ImageOfMode());
    }
}

std::unique_ptr<QMenu> WEditAscii::CreateModeMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    // Adds one mode entry; a fixed entry (changes false) is shown checked and connected to
    // nothing, so it only names the interpretation.
    const auto addEntry = [this, &menu](int mode, bool changes) {
        QAction* action = menu->addAction(TextOf(kModeTexts[mode]));
        action->setCheckable(true);
        action->setChecked(mode == mode_ || !changes);
        if (changes)
            connect(action, &QAction::triggered, this, [this, mode] { ChooseMode(mode); });
    };
    switch (kind_) {
    case kKindAll:
        // The character-set entry is left out when SetKind was given noCharacterSet.
        if (!noCharacterSet_)
            addEntry(ModeCharacterSet, true);
        addEntry(ModeText, true);
        addEntry(ModeRegex, true);
        break;
    case kKindSetOrText:
        addEntry(ModeCharacterSet, true);
        addEntry(ModeText, true);
        break;
    case kKindRegex:
        addEntry(ModeRegex, false);
        break;
    default:
        addEntry(ModeText, false);
        break;
    }
    return menu;
}

void WEditAscii::ChooseMode(int mode)
{
    // Picking the current mode again does nothing, so no modeChanged is sent.
    if (mode == mode_)
        return;
    if (mode == ModeRegex)
        lastValidity_ = -1;
    // SetMode announces the change (modeChanged), which is what the platform field got by
    // setting its text again; the text, its selection and its undo history stay.
    SetMode(mode);
    // Focus returns to the edit only for the kind that can switch among all three modes.
    if (kind_ == kKindAll)
        setFocus();
}

void WEditAscii::ShowModeMenu()
{
    std::unique_ptr<QMenu> menu = CreateModeMenu();
    // The menu opens just under the button's bottom-left corner and is deleted when exec returns.
    menu->exec(button_->mapToGlobal(QPoint(0, button_->height())));
}

std::unique_ptr<QMenu> WEditAscii::CreateEditMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    const bool selected = hasSelectedText();
    const bool editable = !isReadOnly();
    QAction* undoAction = menu->addAction(TextOf(kUndoText), this, &QLineEdit::undo);
    // On a read-only edit, undo, cut, paste, delete and the insert entries are disabled; copy
    // needs only a selection.
    undoAction->setEnabled(editable && isUndoAvailable());
    menu->addSeparator();
    menu->addAction(TextOf(kCutText), this, &QLineEdit::cut)->setEnabled(editable && selected);
    menu->addAction(TextOf(kCopyText), this, &QLineEdit::copy)->setEnabled(selected);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Paste is offered only when the clipboard holds non-empty text.
    const bool canPaste = clipboard && !clipboard->text().isEmpty();
    menu->addAction(TextOf(kPasteText), this, &QLineEdit::paste)->setEnabled(editable && canPaste);
    menu->addAction(TextOf(kDeleteText), this, &QLineEdit::del)->setEnabled(editable && selected);
    menu->addSeparator();
    menu->addAction(TextOf(kSelectAllText), this, &QLineEdit::selectAll);
    menu->addSeparator();
    // Adds one entry per named control character, each inserting its escape through
    // InsertControlCharacter.
    for (const ControlCharacterName& entry : kControlCharacterNames) {
        const unsigned char code = entry.code;
        menu->addAction(ControlCharacterLabel(entry), this, [this, code] { InsertControlCharacter(code); })
            ->setEnabled(editable);
    }
    return menu;
}

void WEditAscii::InsertControlCharacter(unsigned char code)
{
    // A code with no entry in the table inserts nothing.
    for (const ControlCharacterName& entry : kControlCharacterNames) {
        if (entry.code != code)
            continue;
        std::string escape = std::string("\\") + entry.name;
        // With kSeparatedNameLength 4, a three-character escape such as \CR always gets a space; a
        // longer one gets a space only when a letter follows.
        if (escape.size() < kSeparatedNameLength || LetterFollowsInsertion())
            escape += ' '; // else a following letter would join the name
        insert(AnsiText::ToQString(escape)); // replaces the selection, undoably
        setFocus();
        return;
    }
}

bool WEditAscii::LetterFollowsInsertion() const
{
    // The character after the selection is what will follow the insertion, because insert replaces
    // the selection.
    const qsizetype after = hasSelectedText() ? selectionEnd() : cursorPosition();
    if (after >= text().size())
        return false;
    const QChar next = text().at(after);
    // Only ASCII letters count; a digit or other character after the escape does not add a space.
    return (next >= u'A' && next <= u'Z') || (next >= u'a' && next <= u'z');
}

void WEditAscii::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void WEditAscii::PlaceButton()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The button is a square as tall as the inside of the frame and at least 1 pixel; for example,
    // height 24 and frame 2 give side 20 and an icon of 16 by 16.
    const int side = std::max(height() - 2 * frame, 1);
    button_->setGeometry(width() - frame - side, frame, side, side);
    button_->setIconSize(QSize(side - 4, side - 4).boundedTo(QSize(16, 16)));
    // The right text margin keeps typed text from running under the button.
    setTextMargins(0, 0, side, 0);
}

void WEditAscii::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu = CreateEditMenu();
    menu->exec(event->globalPos());
}

void WEditAscii::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Only an enable change is passed on, and only while enableLabel_ is set.
    if (event->type() != QEvent::EnabledChange || !enableLabel_)
        return;
    if (QWidget* label = ControlLinks::Previous(this))
        label->setEnabled(!testAttribute(Qt::WA_ForceDisabled));
}
