/*
 * Checks that the image library holds every numbered image the controls ask for, each drawn with
 * at least one visible pixel at 16 by 16. It also checks that a CGradientStatic caption paints a
 * gradient running from the palette's highlight colour to its window colour.
 */
#include "controls/CGradientStatic.h"
#include "controls/ImageLibrary.h"
#include "controls/WIconButton.h"

#include <QImage>

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The images the controls and pages ask for by number.
constexpr int kShippedImages[] = {1040, 1042, 1043, 1044, 1045, 1062, 1066, 1085, 1086,
                                  1670, 1672, 9063, 9064, 9065, 9066};

TEST(ImageLibrary, ShipsEveryImageTheControlsUse)
{
    for (int number : kShippedImages) {
        EXPECT_TRUE(ImageLibrary::Has(number)) << number;
        const QPixmap pixmap = ImageLibrary::Pixmap(number, QSize(16, 16));
        ASSERT_FALSE(pixmap.isNull()) << number;
        const QImage image = pixmap.toImage();
        // An image counts as drawn once any pixel has non-zero alpha, so a fully transparent image
        // fails.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn) << number << " is blank";
    }
    // A number the library does not hold gives a null icon.
    EXPECT_FALSE(ImageLibrary::Has(4711));
    EXPECT_TRUE(ImageLibrary::Icon(4711).isNull());
}

TEST(CGradientStatic, DrawsAGradientBehindItsText)
{
    CGradientStatic caption;
    caption.setText(QStringLiteral("Renumbering - Fanuc"));
    // The extra 100 pixels of width leave room beyond the text, so the rightmost column shows
    // background.
    caption.resize(caption.sizeHint().width() + 100, caption.sizeHint().height());
    const QImage image = caption.grab().toImage();
    const QColor left = image.pixelColor(0, 0);
    const QColor right = image.pixelColor(image.width() - 1, 0);
    // Colours count as equal within 2 per channel, which allows for rounding in the gradient.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
    };
    EXPECT_TRUE(near(left, caption.palette().color(QPalette::Highlight)));
    EXPECT_TRUE(near(right, caption.palette().color(QPalette::Window)));
    // The two ends must differ, so a flat fill fails.
    EXPECT_FALSE(near(left, right));
}

} // namespace
