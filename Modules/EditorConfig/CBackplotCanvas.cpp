/*
 * Paints a tool path over a four-colour gradient background, using a fixed oblique projection.
 * Show stores the path pointer and colours and asks for a repaint; paintEvent and outside grabs
 * both draw through Paint. Paint fits the projected bounding box into the widget less a margin. It
 * then draws the box edges and every move in its kind's colour, draws the last move again
 * highlighted, and stacks the tool's parts on that move's end point.
 */
#include "Modules/EditorConfig/CBackplotCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMargin = 24;
// Angle step used to break arcs into points for drawing.
constexpr double kArcStepDegrees = 6.0;

// The oblique view: x to the right, y going back up-right, z up.
QPointF Project(const GToolPath::Point& p)
{
    // Screen y grows downward, so height and depth are negated to draw upward.
    return {p.x + 0.45 * p.y, -(p.z + 0.35 * p.y)};
}

} // namespace

CBackplotCanvas::CBackplotCanvas(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(240, 160);
}

void CBackplotCanvas::Show(const GToolPath* path, const Colors& colors)
{
    path_ = path;
    colors_ = colors;
    update();
}

void CBackplotCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, size());
}

void CBackplotCanvas::Paint(QPainter& painter, QSize size) const
{
    const int width = size.width();
    const int height = size.height();
    const QRect rect(QPoint(0, 0), size);
    // Painted before the first Show (a grab while the preview's refresh is still queued): there
    // are no colours yet, and an image of invalid colours would show whatever its memory held.
    if (!colors_.upperLeft.isValid())
        return;
    // Four corner colours stretched smoothly give the gradient between them.
    QImage corners(2, 2, QImage::Format_ARGB32);
    corners.setPixelColor(0, 0, colors_.upperLeft);
    corners.setPixelColor(1, 0, colors_.upperRight);
    corners.setPixelColor(0, 1, colors_.lowerLeft);
    corners.setPixelColor(1, 1, colors_.lowerRight);
    // Scaling to at least 2×2 keeps the target size valid for a zero-width or zero-height area.
    painter.drawImage(rect, corners.scaled(std::max(width, 2), std::max(height, 2), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation));
    // Without moves or with empty bounds, only the background is shown.
    if (!path_ || path_->moves.empty() || path_->bounds.empty)
        return;

    const GToolPath::Box& box = path_->bounds;
    std::vector<GToolPath::Point> corners3;
    // Bits 0, 1 and 2 of i pick max or min for x, y and z, giving all eight box corners.
    for (int i = 0; i < 8; ++i)
        corners3.push_back({i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z});
    QRectF extent;
    for (const GToolPath::Point& p : corners3)
        extent |= QRectF(Project(p), QSizeF(1e-6, 1e-6));
    // This is the largest scale that fits both ways. E.g. a 300×200 area with a 100×50 extent
    // gives min(252/100, 152/50) = 2.52. The 1e-6 floor avoids dividing by zero for a flat path.
    const double scale = std::min((width - 2.0 * kMargin) / std::max(extent.width(), 1e-6),
                                  (height - 2.0 * kMargin) / std::max(extent.height(), 1e-6));
    // Centres the scaled extent in the area inside the margin. In the example, x gets no slack,
    // while y gets (152 − 126)/2 = 13 extra pixels on each side.
    const QPointF offset(kMargin + (width - 2.0 * kMargin - extent.width() * scale) / 2 - extent.left() * scale,
                         kMargin + (height - 2.0 * kMargin - extent.height() * scale) / 2 - extent.top() * scale);
    auto toScreen = [&](const GToolPath::Point& p) { return Project(p) * scale + offset; };

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors_.box, 1));
    // Each edge joins a corner to the one differing in a single set bit, so each of the 12 edges
    // is drawn once.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit))
                painter.drawLine(toScreen(corners3[std::size_t(i)]), toScreen(corners3[std::size_t(i | bit)]));

    std::vector<GToolPath::Point> points;
    // Points is refilled for each move. front() assumes GToolPath::Points yields at least one
    // point.
    auto drawMove = [&](const GToolPath::Move& move, const QColor& colour, double width) {
        GToolPath::Points(move, points, kArcStepDegrees);
        QPainterPath line;
        line.moveTo(toScreen(points.front()));
        for (std::size_t i = 1; i < points.size(); ++i)
            line.lineTo(toScreen(points[i]));
        QPen pen(colour, width);
        if (move.kind == GToolPath::Kind::Rapid)
            pen.setStyle(Qt::DashLine);
        painter.strokePath(line, pen);
    };
    for (const GToolPath::Move& move : path_->moves) {
        switch (move.kind) {
        case GToolPath::Kind::Rapid: drawMove(move, colors_.rapid, 1.0); break;
        case GToolPath::Kind::Linear: drawMove(move, colors_.linear, 1.5); break;
        case GToolPath::Kind::Circular: drawMove(move, colors_.circular, 1.5); break;
        case GToolPath::Kind::Helical: drawMove(move, colors_.helical, 1.5); break;
        }
    }
    const GToolPath::Move& last = path_->moves.back();
    // Drawn after all the others so the highlight lies on top of the last move.
    drawMove(last, colors_.highlighted, 3.0);

    // The tool standing on the end of the last move: flute, shoulder, shaft and holder upwards.
    const QPointF tip = toScreen(last.to);
    struct Part {
        const QColor* colour;
        double width;
        double height;
    };
    // Each part is width then height in pixels, centred on the tip. Each one sits above the
    // previous because top moves up by its height.
    const Part parts[] = {{&colors_.flute, 8, 16}, {&colors_.shoulder, 8, 4}, {&colors_.shaft, 6, 16}, {&colors_.holder, 16, 12}};
    double top = tip.y();
    painter.setPen(Qt::NoPen);
    for (const Part& part : parts) {
        top -= part.height;
        painter.setBrush(*part.colour);
        painter.drawRect(QRectF(tip.x() - part.width / 2, top, part.width, part.height));
    }
}
