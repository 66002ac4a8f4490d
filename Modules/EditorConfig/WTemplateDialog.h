#pragma once
// A small modal dialog made from a dialog template: its controls come from the template table,
// OK (identifier 1) and Cancel (2) end it through AcceptOk and Escape, and F1 or What's-This on
// a control shows the control's help text from the dialog's help table.

#include "Modules/EditorConfig/ContextHelp.h"

#include "controls/DialogTemplate.h"

#include <QDialog>

#include <span>

class DialogForm;

class WTemplateDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;
    // Dialog results of Run.
    static constexpr int kResultOk = 1;
    static constexpr int kResultCancel = 2;

    WTemplateDialog(QWidget* parent, const DialogTemplate& dialogTemplate, std::span<const HelpEntry> help = {},
                    const char* helpTopic = "index");
    ~WTemplateDialog() override;

    DialogForm* Form() const { return form_; }
    // The help topic the dialog names to the host.
    const char* HelpTopic() const { return helpTopic_; }
    // Runs the dialog modally: kResultOk or kResultCancel.
    int RunModal();

    // Ends the dialog with OK when AcceptOk agrees.
    void OnOk();

protected:
    // The OK check of the dialog: true closes it with OK, false keeps it open.
    virtual bool AcceptOk() { return true; }

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RequestHelpFor(QWidget* widget, const QPoint& globalPos);

    DialogForm* form_ = nullptr;
    std::span<const HelpEntry> help_;
    const char* helpTopic_;
};
