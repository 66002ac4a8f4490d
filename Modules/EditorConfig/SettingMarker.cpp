#include "Modules/EditorConfig/SettingMarker.h"

#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

constexpr char kMarkerProperty[] = "ecSettingMarker";

SettingMarker* Attached(const QWidget* control)
{
    return control ? qvariant_cast<SettingMarker*>(control->property(kMarkerProperty)) : nullptr;
}

// Where the mark goes: the control's parent, or further up while the parent leaves no room at
// the control's left (an edit with spin arrows sits at the left edge of its own row).
QWidget* MarkHost(QWidget* control)
{
    QWidget* host = control->parentWidget();
    while (host->parentWidget() && control->mapTo(host, QPoint(0, 0)).x() < SettingMarker::kWidth + SettingMarker::kGap)
        host = host->parentWidget();
    return host;
}

// The item data role that says an entry's row is marked.
constexpr int kEntryMarkRole = Qt::UserRole + 0x100;
constexpr char kEntryMarksProperty[] = "ecEntryMarks";

// Draws the rows of a list whose entries are settings a mark's width further right, and the
// mark in that room where the entry differs.
class EntryMarkDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kRoom = SettingMarker::kWidth + SettingMarker::kGap;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shifted = option;
        if (index.column() == 0)
            shifted.rect.adjust(kRoom, 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
        if (index.column() == 0 && index.data(kEntryMarkRole).toBool())
            painter->fillRect(QRect(option.rect.left(), option.rect.top() + 1, SettingMarker::kWidth, option.rect.height() - 2),
                              SettingMarker::Colour());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return index.column() == 0 ? size + QSize(kRoom, 0) : size;
    }
};

} // namespace

void SettingMarker::MarkEntry(QTreeWidget* list, int entry, bool differs, const QString& tooltip)
{
    QTreeWidgetItem* item = list ? list->topLevelItem(entry) : nullptr;
    if (!item)
        return;
    if (!list->property(kEntryMarksProperty).toBool()) {
        list->setItemDelegate(new EntryMarkDelegate(list)); // owned by the list
        list->setProperty(kEntryMarksProperty, true);
    }
    if (item->data(0, kEntryMarkRole).toBool() == differs && (!differs || item->toolTip(0) == tooltip))
        return;
    item->setData(0, kEntryMarkRole, differs);
    item->setToolTip(0, differs ? tooltip : QString());
}

bool SettingMarker::EntryMarked(const QTreeWidget* list, int entry)
{
    const QTreeWidgetItem* item = list ? list->topLevelItem(entry) : nullptr;
    return item && item->data(0, kEntryMarkRole).toBool();
}

SettingMarker::SettingMarker(QWidget* control)
    : QWidget(MarkHost(control))
    , control_(control)
{
    setFocusPolicy(Qt::NoFocus);
    // The control and the widgets between it and the mark's parent move it.
    for (QWidget* w = control; w && w != parentWidget(); w = w->parentWidget())
        w->installEventFilter(this);
    control->setProperty(kMarkerProperty, QVariant::fromValue(this));
    connect(control, &QObject::destroyed, this, &QObject::deleteLater);
}

void SettingMarker::Mark(QWidget* control, bool differs, const QString& tooltip)
{
    if (!control || !control->parentWidget())
        return;
    SettingMarker* marker = Attached(control);
    if (!marker) {
        if (!differs)
            return;
        marker = new SettingMarker(control); // owned by the control's parent
    }
    marker->wanted_ = differs;
    marker->setToolTip(tooltip);
    marker->Follow();
}

QColor SettingMarker::Colour()
{
    return QColor(0x1E, 0x78, 0xD7);
}

SettingMarker* SettingMarker::Of(const QWidget* control)
{
    SettingMarker* marker = Attached(control);
    return marker && marker->wanted_ ? marker : nullptr;
}

void SettingMarker::Follow()
{
    if (!control_) {
        hide();
        return;
    }
    const QPoint topLeft = control_->mapTo(parentWidget(), QPoint(0, 0));
    setGeometry(topLeft.x() - kGap - kWidth, topLeft.y(), kWidth, control_->height());
    const bool show = wanted_ && control_->isVisibleTo(parentWidget());
    setVisible(show);
    if (show)
        raise();
}

bool SettingMarker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->isWidgetType()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            Follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettingMarker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Colour());
}
