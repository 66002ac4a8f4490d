#pragma once
// A flat button that shows an image of the image library and a tooltip from the message table.

#include <QToolButton>

#include <cstdint>

class WIconButton : public QToolButton {
    Q_OBJECT
public:
    explicit WIconButton(QWidget* parent = nullptr, int image = 0);

    void SetImage(int image);
    int Image() const { return image_; }
    // Tooltip text n of the message table (nothing while no table is bound).
    bool SetToolTipText(std::uint32_t n);

private:
    int image_ = 0;
};
