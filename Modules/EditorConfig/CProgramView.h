#pragma once
// A read-only view of an NC program for the page previews: fixed-pitch font, no wrapping, the
// text drawn in given colours, and an optional column indicator (a vertical line before a
// column, as the editor draws it).

#include <QPlainTextEdit>

class CProgramView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CProgramView(QWidget* parent);

    // Line before column (counted from 1); 0 draws none.
    void SetColumnIndicator(int column, const QColor& color);
    int ColumnIndicator() const { return column_; }
    // The view's normal text and background.
    void SetColors(const QColor& text, const QColor& background);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int column_ = 0;
    QColor columnColor_;
};
