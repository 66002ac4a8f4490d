/*
 * Pairs a check box with two independent pieces of state. Bind reads a Yes/No key into the check
 * state and keeps the document and key, so a later Store writes the current state back; Store
 * before any Bind writes nothing. A single-shot timer, started on mouse enter and stopped on leave
 * or press, emits hoverHelp with the control's identifier and the cursor's global position once
 * the pointer rests.
 */
#include "controls/WAutoCheckbox.h"

#include "controls/ControlLinks.h"

#include "store/IniFile.h"

#include <QCursor>
#include <QEnterEvent>
#include <QStyle>

WAutoCheckbox::WAutoCheckbox(QWidget* parent)
    : QCheckBox(parent)
{
    hoverTimer_.setSingleShot(true);
    hoverTimer_.setInterval(style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, this));
    connect(&hoverTimer_, &QTimer::timeout, this, &WAutoCheckbox::RequestHelp);
}

bool WAutoCheckbox::Bind(IniFile& document, const char* key, bool defaultValue)
{
    document_ = &document;
    // A null key reads as empty, and a key longer than kMaxKey keeps only its first 32 characters.
    key_ = std::string(key ? key : "").substr(0, kMaxKey);
    const bool value = document.ReadBool(key_.c_str(), defaultValue);
    setChecked(value);
    return value;
}

bool WAutoCheckbox::Store()
{
    const bool value = isChecked();
    if (document_)
        document_->WriteBool(key_.c_str(), value);
    return value;
}

void WAutoCheckbox::SetHoverDelay(int milliseconds)
{
    hoverTimer_.setInterval(milliseconds);
}

void WAutoCheckbox::enterEvent(QEnterEvent* event)
{
    QCheckBox::enterEvent(event);
    hoverTimer_.start();
}

void WAutoCheckbox::leaveEvent(QEvent* event)
{
    QCheckBox::leaveEvent(event);
    hoverTimer_.stop();
}

void WAutoCheckbox::mousePressEvent(QMouseEvent* event)
{
    hoverTimer_.stop();
    QCheckBox::mousePressEvent(event);
}

void WAutoCheckbox::RequestHelp()
{
    emit hoverHelp(ControlLinks::Id(this), QCursor::pos());
}
