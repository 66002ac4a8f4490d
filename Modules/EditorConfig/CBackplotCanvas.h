#pragma once
// Draws a tool path as the backplot does, in an oblique view from the front right: the
// background (a gradient between four corner colours, or one colour), the bounding box, the
// moves in their colours, the last move highlighted and the tool at its end.

#include "preview/GToolPath.h"

#include <QColor>
#include <QWidget>

class QPainter;

class CBackplotCanvas : public QWidget {
    Q_OBJECT
public:
    struct Colors {
        QColor upperLeft, upperRight, lowerLeft, lowerRight;
        QColor rapid, linear, circular, helical, highlighted, box;
        QColor flute, shoulder, shaft, holder;
    };

    explicit CBackplotCanvas(QWidget* parent);

    void Show(const GToolPath* path, const Colors& colors);
    const Colors& ShownColors() const { return colors_; }
    // Draws the picture into painter on an area of size.
    void Paint(QPainter& painter, QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const GToolPath* path_ = nullptr;
    Colors colors_;
};
