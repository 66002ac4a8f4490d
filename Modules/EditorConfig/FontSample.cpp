#include "Modules/EditorConfig/FontSample.h"

#include "controls/DialogForm.h"
#include "controls/FontConversion.h"
#include "controls/UiServices.h"

#include <QWidget>

FontSample::FontSample(int sampleControl)
    : sampleControl_(sampleControl)
{
}

void FontSample::SetFont(DialogForm& form, const LogFont& font)
{
    font_ = font;
    Show(form);
}

bool FontSample::Choose(DialogForm& form, QWidget* parent, bool forceItalicOff)
{
    if (!UiServices::Current().ChooseFont(parent, font_, forceItalicOff))
        return false;
    Show(form);
    return true;
}

void FontSample::Show(DialogForm& form) const
{
    if (QWidget* sample = form.control(sampleControl_)) {
        sample->setFont(FontConversion::ToQFont(font_));
        sample->updateGeometry();
    }
}
