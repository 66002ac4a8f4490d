#pragma once
// The library's images by resource number: button icons, field images, pictures. An image n is
// the resource ":/images/n.svg" (or n.png); any library linked into the program may add its
// own under that prefix.

#include <QIcon>
#include <QPixmap>
#include <QSize>

class ImageLibrary {
public:
    static bool Has(int number);
    // Null when there is no such image.
    static QIcon Icon(int number);
    // At size, or at the image's own size when size is empty; null when there is none.
    static QPixmap Pixmap(int number, QSize size = {});
};
