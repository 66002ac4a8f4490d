#pragma once
// A one-line display of a file or folder path. A path too long for the field is shortened in
// the middle with "...\" (or ".../", the separator the path itself uses there), keeping the
// root and as much of the end as fits; the whole path shows as the tooltip.

#include <QFrame>
#include <QString>

#include <functional>

class WPathField : public QFrame {
    Q_OBJECT
public:
    explicit WPathField(QWidget* parent = nullptr);

    void SetPath(const QString& path);
    const QString& Path() const { return path_; }
    // The text currently drawn.
    QString ShownText() const;

    // The shortened form of path that fits into available (measured by widthOf): the path
    // itself when it fits; else root, "..." and the longest tail of whole components; else
    // "..." and the last component; else that cut at the end with "...".
    static QString Shorten(const QString& path, int available, const std::function<int(const QString&)>& widthOf);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

signals:
    // SetPath changed the path.
    void pathChanged();

private:
    QString path_;
};
