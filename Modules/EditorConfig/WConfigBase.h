#pragma once
// The contract of every settings page: the setup window creates a page once, shows and hides it
// as the user moves through the page tree, resets it on Default and asks it to store its values
// on OK. A page that was never shown holds no settings and stores nothing (notLoaded).
//
// Keyboard inside a page: Enter and Escape neither close the setup window nor change anything;
// Tab moves through the page's controls and, where it would leave the page, goes to the setup
// window's OK button; F1 asks for the help of the focused control.

#include "Modules/EditorConfig/ContextHelp.h"

#include <QWidget>

#include <string>

class WConfigBase : public QWidget {
    Q_OBJECT
public:
    // The identifier of the setup window's OK button, where Tab goes when it leaves a page.
    static constexpr int kOkButtonId = 1;

    // A page is made with its dialog template number and no parent; Create makes its controls.
    explicit WConfigBase(int templateNumber);
    ~WConfigBase() override;

    int TemplateNumber() const { return templateNumber_; }
    bool NotLoaded() const { return notLoaded; }
    bool Shown() const { return shown; }

    // Makes the page's controls, hidden, as a child of parent (the setup window's page area).
    virtual void Create(QWidget* parent) = 0;

    // The page operations, in the order of the contract.
    // The page title; machine-type pages add " - " and the current type's name unless shortForm.
    virtual std::string GetTitle(bool shortForm) const = 0;
    // The page's factory defaults into the controls; nothing is stored.
    virtual void SetDefaults() {}
    virtual bool QueryShowPage(bool show, int reserved);
    // Called by ShowPage before the page is shown or after it was left.
    virtual void OnShowPage(bool /*show*/) {}
    // Enables and disables controls from the state of others.
    virtual void UpdateControls() {}
    // Controls into the settings record, the machine type and the INI files.
    virtual bool SaveSettings() = 0;
    // Settings into the controls; on the first call also captions, fixed lists and ranges.
    virtual void LoadSettings() = 0;
    virtual void RestoreDefaults();
    virtual bool ShowPageChecked(bool show, int reserved);
    virtual void ShowPage(bool show);
    virtual bool SaveIfLoaded();

    // Answers a help request (F1, What's-This, hover, the Help button); false when nothing
    // was shown or asked.
    virtual bool OnHelp(const HelpRequest& request) = 0;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    bool notLoaded = true; // never shown: the controls hold no settings
    bool shown = false;    // the page currently shown

private:
    // Steps 3 and 4 of showing: the state, then the controls' enabling and the visibility.
    void FinishShowPage(bool show);
    void RequestHelpFor(QWidget* widget, const QPoint& globalPos);
    // The next control of this page that Tab reaches from the focus, or null where Tab would
    // leave the page.
    QWidget* NextTabStop(bool next) const;
    QWidget* SetupOkButton() const;

    int templateNumber_;
};
