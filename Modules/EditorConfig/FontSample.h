#pragma once
// The working font of a page (editor, printer and viewer fonts) and the sample field that shows
// it. The page copies the record's font in on loading, lets the user choose another one, and
// copies it back on saving; the sample field always shows the working font.

#include "support/LogFont.h"

class DialogForm;
class QWidget;

class FontSample {
public:
    explicit FontSample(int sampleControl);

    const LogFont& Font() const { return font_; }
    // Takes font as the working font and shows it in the sample field of form.
    void SetFont(DialogForm& form, const LogFont& font);
    // The platform's font dialog on the working font; a chosen font becomes the working font
    // (with its italic byte 0 when forceItalicOff). False when cancelled.
    bool Choose(DialogForm& form, QWidget* parent, bool forceItalicOff);

private:
    void Show(DialogForm& form) const;

    int sampleControl_;
    LogFont font_;
};
