#pragma once
// The character and pattern field: an edit with a button at its right edge that shows which
// interpretation the text is in (character set, text, regular expression) and lets the user
// switch it. The text may name control characters with backslash escapes ("\CR", "\13"); the
// right-click menu inserts them. In regular-expression mode the field checks the pattern as
// the user types and shows whether it compiles.

#include "support/GTrigger.h"

#include <QLineEdit>

#include <cstdint>
#include <memory>
#include <string>

class QMenu;
class QToolButton;

class WEditAscii : public QLineEdit {
    Q_OBJECT
public:
    enum Mode : int { ModeCharacterSet = 0, ModeText = 1, ModeRegex = 2 };

    // Kinds: the interpretations the field offers.
    static constexpr int kKindCharacterSet = 0; // character set only
    static constexpr int kKindText = 1;         // text only
    static constexpr int kKindSetOrText = 2;    // character set or text
    static constexpr int kKindRegex = 3;        // regular expression only
    static constexpr int kKindAll = 4;          // all three (the character set unless left out)

    // Button images.
    static constexpr int kImageNone = -1;
    static constexpr int kImageCharacterSet = 9063;
    static constexpr int kImageText = 9064;
    static constexpr int kImageRegexValid = 9065;
    static constexpr int kImageRegexInvalid = 9066;

    static constexpr int kDefaultMaxLength = 255;
    static constexpr int kMaxReadChars = 16384;
    static constexpr int kDefaultBytesSize = 256;

    explicit WEditAscii(QWidget* parent = nullptr);

    // Stores kind and noCharacterSet and selects the kind's mode with its image.
    void SetKind(int kind, bool noCharacterSet = false);
    int Kind() const { return kind_; }
    bool NoCharacterSet() const { return noCharacterSet_; }

    // Selects mode 0..2 and shows its image; in regular-expression mode the text is checked.
    void SetMode(int mode);
    int GetMode() const { return mode_; }
    // The digit that leads a stored value: '0', '1' or '2' selects that mode; any other
    // character leaves the field unchanged (false).
    bool SetModeFromDigit(char digit);

    // The label in front of the field takes text n.
    bool SetLabelText(std::uint32_t n);

    // The text decoded into bytes by the current mode, cut to size - 1 bytes and terminated
    // (size as for DecodeEscapes). Returns the length.
    int GetBytes(char* buffer, int size, bool keepSpaces) const;
    std::string Bytes(bool keepSpaces, int size = kDefaultBytesSize) const;

    // False only while the text is an invalid regular expression.
    bool IsValid() const { return valid_; }
    int LastValidity() const { return lastValidity_; }
    int ShownImage() const { return shownImage_; }

    void SetEnableLabel(bool follows) { enableLabel_ = follows; }
    bool EnableLabel() const { return enableLabel_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Name() const { return name_; }
    QToolButton* ModeButton() const { return button_; }

    // The menus the button and the right mouse button show; the caller runs them.
    std::unique_ptr<QMenu> CreateModeMenu();
    std::unique_ptr<QMenu> CreateEditMenu();
    // Replaces the selection with the escape that names code (undoable), followed by a space
    // when it is shorter than four characters or a letter follows it.
    void InsertControlCharacter(unsigned char code);

signals:
    // Every SetMode; pages that react to the text react to this as well.
    void modeChanged(int mode);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowImage(int image);
    int ImageOfMode() const;
    // Compiles the decoded text; true when it is usable as a pattern (an empty one is).
    bool PatternCompiles();
    std::string CheckedBytes() const;
    void OnTextChanged();
    void ChooseMode(int mode);
    void ShowModeMenu();
    void PlaceButton();
    bool LetterFollowsInsertion() const;

    QToolButton* button_;
    int kind_ = kKindText;
    bool noCharacterSet_ = false;
    int mode_ = ModeText;
    int lastValidity_ = -1;
    bool valid_ = true;
    int shownImage_ = kImageNone;
    bool enableLabel_ = true;
    std::string name_ = "UNKNOWN";
    GTrigger trigger_;
};
