/*
 * Keeps a logical font on a sample widget as a dynamic property holding the font's raw bytes, and
 * shows it as the widget's own font. Choose reads the kept font with Of, lets the platform dialog
 * change it, and writes it back with Put.
 */
#include "Modules/EditorConfig/FontSample.h"

#include "controls/DialogForm.h"
#include "controls/FontConversion.h"
#include "controls/UiServices.h"

#include <QByteArray>
#include <QVariant>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

// The font is kept whole as the bytes of the record's layout.
constexpr char kFontProperty[] = "ecLogFont";
// Put and Of copy the font as raw bytes, which is only valid for a trivially copyable record.
static_assert(std::is_trivially_copyable_v<LogFont>);

} // namespace

void FontSample::Put(DialogForm& form, int control, const LogFont& font)
{
    QWidget* sample = form.control(control);
    if (!sample)
        return;
    sample->setProperty(kFontProperty, QByteArray(reinterpret_cast<const char*>(&font), sizeof font));
    sample->setFont(FontConversion::ToQFont(font));
    sample->updateGeometry();
}

LogFont FontSample::Of(const DialogForm& form, int control)
{
    LogFont font;
    if (const QWidget* sample = form.control(control)) {
        const QByteArray kept = sample->property(kFontProperty).toByteArray();
        // A missing property, or one of a different size, leaves the default-constructed font.
        if (kept.size() == static_cast<qsizetype>(sizeof font))
            std::memcpy(&font, kept.constData(), sizeof font);
    }
    return font;
}

bool FontSample::Choose(DialogForm& form, int control, QWidget* parent, bool forceItalicOff)
{
    LogFont font = Of(form, control);
    // On cancel the sample keeps its current font.
    if (!UiServices::Current().ChooseFont(parent, font, forceItalicOff))
        return false;
    Put(form, control, font);
    return true;
}

std::string FontSample::Describe(const LogFont& font)
{
    // Heights are shown by magnitude, so a negative height reads as positive.
    return std::string(font.FaceName()) + ", " + std::to_string(std::abs(font.height));
}
