#pragma once
// The UI services on Qt's own dialogs: QMessageBox, QColorDialog, QFontDialog, QFileDialog and
// QWhatsThis popups.

#include "controls/UiServices.h"

class QFontDialog;

class QtUiServices : public UiServices {
public:
    int ShowMessage(QWidget* parent, const QString& text, const QString& caption, unsigned style) override;
    std::optional<QColor> PickColor(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> PickFont(QWidget* parent, const QFont& initial) override;
    std::optional<QString> PickOpenFile(QWidget* parent, const FileOpenRequest& request) override;
    std::optional<QString> PickFolder(QWidget* parent, const QString& title, const QString& start) override;
    void ShowHelpPopup(QWidget* widget, const QPoint& globalPos, const QString& text) override;

    // The file dialog's name filter for one filter of a request: the label as shown, the
    // patterns (in the case given and upper-cased) after it for the dialog to use.
    static QString NameFilter(const FileOpenRequest::Filter& filter);
    // The font dialog as the settings use it: Qt's own dialog without its effects group
    // (underline and strikeout are not settings; the stored ones are kept).
    static void HideFontEffects(QFontDialog& dialog);
};
