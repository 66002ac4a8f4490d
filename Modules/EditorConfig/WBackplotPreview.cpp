/*
 * Previews the backplot colours page: a canvas that draws the sample program's tool path. Refresh
 * parses up to kMaxLines lines of the program head and derives the page's colours as saving would.
 * It then maps the needed colour names to QColors and hands the path and colours to the canvas.
 * Picture renders the same canvas into an off-screen image.
 */
#include "Modules/EditorConfig/WBackplotPreview.h"

#include "Modules/EditorConfig/CBackplotCanvas.h"
#include "Modules/EditorConfig/DInspectColors.h"
#include "controls/DialogForm.h"

#include <QPainter>
#include <QVBoxLayout>

#include <vector>

namespace {

// The colour value 0xAABBGGRR as a colour with its opacity.
QColor ColorOf(std::uint32_t value)
{
    // Channels are read low byte first. For example, 0x80FF0000 gives red 0, green 0, blue 255 and
    // alpha 128.
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF), int(value >> 24 & 0xFF));
}

} // namespace

WBackplotPreview::WBackplotPreview(DInspectColors& page) : WPagePreview(page, kPreviewWith), colorsPage_(page)
{
    canvas_ = new CBackplotCanvas(this);
    canvas_->setObjectName("backplotPreview");
    Body()->addWidget(canvas_, 1);
}

QImage WBackplotPreview::Picture(QSize size) const
{
    QImage image(size, QImage::Format_ARGB32);
    // The image starts transparent, so anything the canvas leaves unpainted stays see-through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    canvas_->Paint(painter, size);
    return image;
}

void WBackplotPreview::Refresh()
{
    path_ = GToolPath::Parse(ProgramHead(kMaxLines));
    // The colours as saving would leave them, the background corners derived.
    const DInspectColors::ColorTable pageTable = colorsPage_.PageTable();
    // The derivation works on a copy, so the page's own table is not changed.
    std::vector<EcInspectColor> table(pageTable.begin(), pageTable.end());
    DInspectColors::DeriveColors(table, Form().isChecked(kNoGradientControl));
    auto colour = [&](const char* name) {
        const EcInspectColor* entry = DInspectColors::Find(table, name);
        // A name missing from the table gives opaque black.
        return ColorOf(entry ? entry->colour : 0xFF000000u);
    };
    CBackplotCanvas::Colors colors;
    auto opaque = [](QColor c) {
        c.setAlpha(255);
        return c;
    };
    // Only the background corners are forced opaque; every other colour keeps its alpha.
    colors.upperLeft = opaque(colour("background upper left"));
    colors.upperRight = opaque(colour("background upper right"));
    colors.lowerLeft = opaque(colour("background lower left"));
    colors.lowerRight = opaque(colour("background lower right"));
    colors.rapid = colour("toolpath rapid");
    colors.linear = colour("toolpath linear move");
    colors.circular = colour("toolpath circular move");
    colors.helical = colour("toolpath helix move");
    colors.highlighted = colour("highlighted toolpath entity");
    colors.box = colour("bounding box frame");
    colors.flute = colour("tool flute");
    colors.shoulder = colour("tool shoulder");
    colors.shaft = colour("tool shaft");
    colors.holder = colour("tool holder");
    // The canvas gets the address of the member path_, which each Refresh replaces in place.
    canvas_->Show(&path_, colors);
}
