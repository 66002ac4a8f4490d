#pragma once
// A button that shows a colour. Clicking it opens the colour dialog of the UI services; a
// chosen colour replaces the low 24 bits of the value and keeps its top byte. A read-only
// swatch only shows its colour.

#include <QAbstractButton>

#include <cstdint>

class WColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    explicit WColorSwatch(QWidget* parent = nullptr);

    void SetColor(std::uint32_t value);
    std::uint32_t Color() const { return value_; }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }

    // Runs the colour dialog on the colour; true (and colorChosen) when one was chosen.
    bool Choose();

    QSize sizeHint() const override;

signals:
    void colorChosen(std::uint32_t value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t value_ = 0;
    bool readOnly_ = false;
};
