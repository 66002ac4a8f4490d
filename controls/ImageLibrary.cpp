/*
 * Finds numbered images among the program's resources and turns them into pixmaps and icons,
 * preferring the SVG form and falling back to PNG. Every public entry first makes sure this
 * library's resources are registered.
 */
#include "controls/ImageLibrary.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

// Outside any namespace, as the resource system asks: keeps this static library's images
// from being dropped by the linker.
static void EnsureControlImages()
{
    // The lambda runs only on the first call, so the resources are registered once however often
    // images are requested.
    static const bool registered = [] {
        Q_INIT_RESOURCE(controls);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48};

QString SvgPath(int number)
{
    return QStringLiteral(":/images/%1.svg").arg(number);
}

QString PngPath(int number)
{
    return QStringLiteral(":/images/%1.png").arg(number);
}

QPixmap RenderSvg(const QString& path, QSize size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    if (size.isEmpty())
        size = renderer.defaultSize();
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The buffer is in device pixels while size stays logical: a 24x24 request at ratio 2 renders
    // 48x48 pixels that display as 24x24.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

bool ImageLibrary::Has(int number)
{
    EnsureControlImages();
    return QFile::exists(SvgPath(number)) || QFile::exists(PngPath(number));
}

QPixmap ImageLibrary::Pixmap(int number, QSize size)
{
    EnsureControlImages();
    if (QFile::exists(SvgPath(number)))
        return RenderSvg(SvgPath(number), size);
    QPixmap pixmap(PngPath(number));
    if (pixmap.isNull() || size.isEmpty())
        return pixmap;
    // Keeps the aspect ratio, so a 64x32 PNG requested at 24x24 comes back as 24x12.
    return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QIcon ImageLibrary::Icon(int number)
{
    if (!Has(number))
        return {};
    QIcon icon;
    for (int side : kIconSizes)
        icon.addPixmap(Pixmap(number, QSize(side, side)));
    return icon;
}
