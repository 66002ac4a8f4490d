#pragma once
// The backplot colours page's preview: the tool path of the sample program (rapid, linear,
// circular and helical moves, the bounding box, the last move highlighted and the tool at its
// end) drawn with the page's current colours on the background gradient, or on the plain
// background colour with "No gradient". It redraws as a slider moves.

#include "Modules/EditorConfig/WPagePreview.h"
#include "preview/GToolPath.h"

#include <QImage>

class CBackplotCanvas;
class DInspectColors;

class WBackplotPreview : public WPagePreview {
    Q_OBJECT
public:
    static constexpr int kNoGradientControl = 1127;
    static constexpr std::size_t kMaxLines = 5000;

    explicit WBackplotPreview(DInspectColors& page);

    const GToolPath& Path() const { return path_; }
    // The picture drawn on an image of size.
    QImage Picture(QSize size = QSize(320, 200)) const;

protected:
    void Refresh() override;
    bool FollowsMachineType() const override { return false; }

private:
    DInspectColors& colorsPage_;
    GToolPath path_;
    CBackplotCanvas* canvas_ = nullptr;
};
