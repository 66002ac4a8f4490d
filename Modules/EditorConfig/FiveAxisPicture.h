#pragma once
// The illustration of a five-axis kinematic type: a drawing whose words (axis names, head and
// table, the free form's vector names) come from the message table, so that they read in the
// host's language; and the caption under it that says what L1 and L2 measure.

#include <QByteArray>
#include <QPixmap>
#include <QString>

class FiveAxisPicture {
public:
    // The drawing of type (0 to 9) as SVG text with its words filled in; empty for other types.
    static QByteArray Svg(int type);
    // The drawing rendered at its own size for the screen's pixel ratio.
    static QPixmap Pixmap(int type);
    // The caption of type in the host's language.
    static QString Caption(int type);
};
