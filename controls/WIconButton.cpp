/*
 * A flat, icon-only tool button that takes keyboard focus, with its image from the image library
 * and its tooltip from the message table.
 */
#include "controls/WIconButton.h"

#include "controls/Captions.h"
#include "controls/ImageLibrary.h"

WIconButton::WIconButton(QWidget* parent, int image)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::StrongFocus);
    // Image 0 leaves the button without an icon.
    if (image != 0)
        SetImage(image);
}

void WIconButton::SetImage(int image)
{
    image_ = image;
    setIcon(ImageLibrary::Icon(image));
}

bool WIconButton::SetToolTipText(std::uint32_t n)
{
    return Captions::SetToolTip(this, n);
}
