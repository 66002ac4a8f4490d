#pragma once
// The caption line of the setup window: its text on a horizontal gradient from the selection
// colour to the window colour.

#include <QLabel>

class CGradientStatic : public QLabel {
    Q_OBJECT
public:
    explicit CGradientStatic(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
