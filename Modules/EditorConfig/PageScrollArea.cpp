/*
 * A frameless scroll area whose size hint asks for the whole page plus its frame.
 */
#include "Modules/EditorConfig/PageScrollArea.h"

PageScrollArea::PageScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}

QSize PageScrollArea::sizeHint() const
{
    const QWidget* area = widget();
    if (!area)
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    // Takes the largest of hint, minimum size and minimum size hint, plus the frame on both sides.
    return area->sizeHint().expandedTo(area->minimumSize()).expandedTo(area->minimumSizeHint()) + QSize(frame, frame);
}
