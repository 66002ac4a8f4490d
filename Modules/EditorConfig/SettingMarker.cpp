#include "Modules/EditorConfig/SettingMarker.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr char kMarkerProperty[] = "ecSettingMarker";

SettingMarker* Attached(const QWidget* control)
{
    return control ? qvariant_cast<SettingMarker*>(control->property(kMarkerProperty)) : nullptr;
}

} // namespace

SettingMarker::SettingMarker(QWidget* control)
    : QWidget(control->parentWidget())
    , control_(control)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
    control->setProperty(kMarkerProperty, QVariant::fromValue(this));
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
    const QRect place = control_->geometry();
    setGeometry(place.left() - kGap - kWidth, place.top(), kWidth, place.height());
    const bool show = wanted_ && control_->isVisibleTo(control_->parentWidget());
    setVisible(show);
    if (show)
        raise();
}

bool SettingMarker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control_) {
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
