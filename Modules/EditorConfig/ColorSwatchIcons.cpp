#include "Modules/EditorConfig/ColorSwatchIcons.h"

#include "controls/ColorRef.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr std::uint32_t kFrameColor = 0x606060;
// The image list's transparent colour; a swatch of exactly this colour is drawn a step off it
// so that it stays visible.
constexpr std::uint32_t kTransparentKey = 0xFF00FF;
constexpr std::uint32_t kTransparentStandIn = 0xFF00FE;

} // namespace

QIcon ColorSwatchIcons::Icon(std::uint32_t value)
{
    const std::uint32_t color = value & ColorRef::kColorBits;
    if (const auto found = icons_.find(color); found != icons_.end())
        return found->second;
    if (icons_.size() >= kMaxIcons)
        return first_;
    QIcon icon = Draw(color);
    if (icons_.empty())
        first_ = icon;
    icons_.emplace(color, icon);
    return icon;
}

QIcon ColorSwatchIcons::Draw(std::uint32_t color)
{
    QPixmap image(kSize, kSize);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(1, 1, kSize - 2, kSize - 2, ColorRef::ToQColor(kFrameColor));
    painter.fillRect(2, 2, kSize - 4, kSize - 4,
                     ColorRef::ToQColor(color == kTransparentKey ? kTransparentStandIn : color));
    painter.end();
    return QIcon(image);
}
