/*
 * Builds the dialog's controls from the template through DialogBuilder, connects OK to OnOk and
 * Cancel to reject, and shows the title bar's help button only when a help table is given. OnOk
 * asks the virtual AcceptOk, so a subclass can keep the dialog open. What's-This clicks and plain
 * F1 both reach RequestHelpFor. It passes the control concerned, the dialog and a screen position
 * to ContextHelp::Handle with the help table and topic.
 */
#include "Modules/EditorConfig/WTemplateDialog.h"

#include "controls/DialogBuilder.h"
#include "controls/DialogForm.h"

#include <QAbstractButton>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>

// help_ is a span and does not own the table, so the caller's table must outlive the dialog.
WTemplateDialog::WTemplateDialog(QWidget* parent, const DialogTemplate& dialogTemplate,
                                 std::span<const HelpEntry> help, const char* helpTopic)
    : QDialog(parent)
    , help_(help)
    , helpTopic_(helpTopic)
{
    form_ = DialogBuilder::Build(this, dialogTemplate);
    // When the template has no button with that identifier, that connection is simply not made.
    if (QAbstractButton* ok = form_->button(kIdOk))
        connect(ok, &QAbstractButton::clicked, this, &WTemplateDialog::OnOk);
    if (QAbstractButton* cancel = form_->button(kIdCancel))
        connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    if (!help_.empty())
        setWindowFlag(Qt::WindowContextHelpButtonHint, true);
}

WTemplateDialog::~WTemplateDialog() = default;

int WTemplateDialog::RunModal()
{
    return exec() == QDialog::Accepted ? kResultOk : kResultCancel;
}

void WTemplateDialog::OnOk()
{
    if (AcceptOk())
        accept();
}

bool WTemplateDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WhatsThis && !help_.empty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // childAt takes the position relative to the dialog. With no control there, the dialog
        // itself is used.
        QWidget* clicked = childAt(help->pos());
        RequestHelpFor(clicked ? clicked : this, help->globalPos());
        event->accept();
        return true;
    }
    // Accepting QueryWhatsThis tells Qt that help exists here, so the What's-This cursor is
    // offered.
    if (event->type() == QEvent::QueryWhatsThis && !help_.empty()) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void WTemplateDialog::keyPressEvent(QKeyEvent* event)
{
    // Only F1 without modifiers opens help. Every other key, Escape included, goes on to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && !help_.empty()) {
        RequestHelpFor(focusWidget() ? focusWidget() : this, QCursor::pos());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WTemplateDialog::RequestHelpFor(QWidget* widget, const QPoint& globalPos)
{
    ContextHelp::Handle(ContextHelp::ControlRequest(widget, this, globalPos), help_, helpTopic_);
}
