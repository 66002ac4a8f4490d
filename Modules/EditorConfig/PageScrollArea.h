#pragma once
// The setup window's page area inside a scroll area: the window asks for room for its largest
// page, but may be made smaller than that (a small screen, a large scale), and then the page
// scrolls while the tree and the buttons stay where they are.

#include <QScrollArea>

class PageScrollArea : public QScrollArea {
    Q_OBJECT
public:
    // The scrolled widget (setWidget) is resized with the viewport, never below its minimum size.
    explicit PageScrollArea(QWidget* parent);

    // The page area's full size (QScrollArea caps its hint at a few dozen lines of text).
    QSize sizeHint() const override;
};
