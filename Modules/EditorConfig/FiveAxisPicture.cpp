/*
 * Supplies the drawing and the caption for each five-axis kinematic type. Svg loads the type's SVG
 * from the compiled-in resources, which are registered once, and replaces each {{n}} placeholder
 * with message n of the message table, HTML-escaped. Pixmap renders that SVG for the screen.
 * Caption returns the type's caption message with an English fallback. Known bounds every index
 * into kPictures.
 */
#include "Modules/EditorConfig/FiveAxisPicture.h"

#include "Modules/EditorConfig/Mch5AxisLayout.h"
#include "controls/AnsiText.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <array>

// Outside any namespace, as the resource system asks.
static void EnsureFiveAxisImages()
{
    // The static local runs the resource registration only on the first call.
    static const bool registered = [] {
        Q_INIT_RESOURCE(FiveAxisImages);
        return true;
    }();
    (void)registered;
}

namespace {

struct TypePicture {
    int image;                // the drawing: images/<image>.svg
    std::uint32_t caption;    // what L1 and L2 measure
    const char* englishCaption; // Windows-1252, as the message table
};

// Indexed by type, so the entry order is the type numbering. Types 0 and 4 share caption 20330.
constexpr std::array<TypePicture, Mch5AxisLayout::kTypeCount> kPictures = {{
    {1083, 20330, "L1: tilt axis above the tool tip"},
    {1082, 20331, "L1: height, L2: side offset of the tilt axis"},
    {1089, 20332, "L1: axis 1 above the tool tip; axis 2 through it"},
    {1090, 20333, "L1: 45\xB0 axis above the tool tip"},
    {1091, 20330, "L1: tilt axis above the tool tip"},
    {1093, 20334, "L1: head axis above the tool tip; L2: table axis"},
    {1096, 20335, "L1: 45\xB0 head axis above the tool tip"},
    {1094, 20336, "L1: side offset, L2: depth of the tilt axis"},
    {1095, 20337, "L1: 45° axis below the work zero (W0)"},
    {1098, 20338, "Offsets from W0, directions, tool vector: all free"},
}};

bool Known(int type)
{
    return type >= 0 && type < Mch5AxisLayout::kTypeCount;
}

} // namespace

QByteArray FiveAxisPicture::Svg(int type)
{
    if (!Known(type))
        return {};
    EnsureFiveAxisImages();
    // A missing resource file gives empty bytes, the same as an unknown type.
    QFile file(QStringLiteral(":/images/%1.svg").arg(kPictures[static_cast<std::size_t>(type)].image));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString svg = QString::fromUtf8(file.readAll());
    // {{n}}: text n of the message table, as SVG text.
    static const QRegularExpression word(QStringLiteral("\\{\\{(\\d+)\\}\\}"));
    QString filled;
    qsizetype done = 0;
    // Copies the text between placeholders unchanged and puts each message in place of its
    // placeholder. Example: "a{{7}}b" becomes "a", then message 7 escaped, then "b". The escaping
    // stops characters such as < and & in a message from breaking the SVG markup.
    for (QRegularExpressionMatchIterator it = word.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        filled += svg.mid(done, match.capturedStart() - done);
        filled += AnsiText::Message(match.captured(1).toUInt()).toHtmlEscaped();
        done = match.capturedEnd();
    }
    // Appends the tail after the last placeholder, or the whole text when there was none.
    filled += svg.mid(done);
    return filled.toUtf8();
}

QPixmap FiveAxisPicture::Pixmap(int type)
{
    QSvgRenderer renderer(Svg(type));
    // Empty bytes from Svg leave the renderer invalid, so an unknown type gives a null pixmap.
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    // Without a GUI application the ratio falls back to 1.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // Cleared first so that areas the drawing leaves empty stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QString FiveAxisPicture::Caption(int type)
{
    if (!Known(type))
        return {};
    const TypePicture& picture = kPictures[static_cast<std::size_t>(type)];
    return AnsiText::Message(picture.caption, picture.englishCaption);
}
