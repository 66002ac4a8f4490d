/*
 * Implements the UI services with Qt's standard dialogs. ShowMessage decodes a numeric style into
 * a button set, an icon and a default button, runs an application-modal QMessageBox and maps the
 * clicked standard button back to its numeric answer. The file and font pickers adjust their
 * dialogs first: the font dialog is made non-native with its effects hidden, and file name filters
 * are built from the request's labels and patterns. The colour and folder pickers turn an empty
 * result into no answer. Without a QApplication, messages go to standard error and help popups are
 * skipped.
 */
#include "controls/QtUiServices.h"

#include "controls/HelpPopup.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QMessageBox>

#include <cstdio>
#include <vector>

namespace {

constexpr unsigned kButtonMask = 0x0F;
constexpr unsigned kIconShift = 4;
constexpr unsigned kIconMask = 0x0F;
constexpr unsigned kDefaultButtonShift = 8;
constexpr unsigned kDefaultButtonMask = 0x0F;

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int id;
};

// The button sets of the style's low four bits, in the order the buttons stand.
const std::vector<ButtonAnswer> kButtonSets[] = {
    {{QMessageBox::Ok, UiServices::kIdOk}},
    {{QMessageBox::Ok, UiServices::kIdOk}, {QMessageBox::Cancel, UiServices::kIdCancel}},
    {{QMessageBox::Abort, UiServices::kIdAbort}, {QMessageBox::Retry, UiServices::kIdRetry},
     {QMessageBox::Ignore, UiServices::kIdIgnore}},
    {{QMessageBox::Yes, UiServices::kIdYes}, {QMessageBox::No, UiServices::kIdNo},
     {QMessageBox::Cancel, UiServices::kIdCancel}},
    {{QMessageBox::Yes, UiServices::kIdYes}, {QMessageBox::No, UiServices::kIdNo}},
    {{QMessageBox::Retry, UiServices::kIdRetry}, {QMessageBox::Cancel, UiServices::kIdCancel}},
};

// The icons of the style's second four bits: none, stop, question, exclamation, information.
constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question,
                                        QMessageBox::Warning, QMessageBox::Information};

const std::vector<ButtonAnswer>& ButtonsOf(unsigned style)
{
    const unsigned set = style & kButtonMask;
    // Sets outside the table fall back to OK alone. Example: style 0x124 has set 4, which is Yes
    // and No.
    return kButtonSets[set < std::size(kButtonSets) ? set : 0];
}

QMessageBox::Icon IconOf(unsigned style)
{
    const unsigned icon = (style >> kIconShift) & kIconMask;
    // Icon bits past the table show no icon; for 0x124 they are 2, the question icon.
    return icon < std::size(kIcons) ? kIcons[icon] : QMessageBox::NoIcon;
}

bool HaveWidgets()
{
    // Only a QApplication, not a bare QCoreApplication or QGuiApplication, can show widgets.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QString StartFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() ? path : info.absolutePath();
}

} // namespace

int QtUiServices::ShowMessage(QWidget* parent, const QString& text, const QString& caption, unsigned style)
{
    const std::vector<ButtonAnswer>& buttons = ButtonsOf(style);
    if (!HaveWidgets()) {
        std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
        // With no dialog to show, the first button of the set is the answer: OK for OK/Cancel, or
        // Yes for Yes/No.
        return buttons.front().id;
    }
    QMessageBox box(IconOf(style), caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    for (const ButtonAnswer& answer : buttons)
        box.addButton(answer.button);
    const unsigned defaultIndex = (style >> kDefaultButtonShift) & kDefaultButtonMask;
    // A default index past the end of the set picks its first button; for 0x124 the index is 1, so
    // No is the default.
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].button);
    box.exec();
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const ButtonAnswer& answer : buttons)
        if (answer.button == clicked)
            return answer.id;
    // No listed button matches when the box is closed from its window; the last button then
    // answers, for example Cancel for Yes/No/Cancel, and OK for OK alone.
    return buttons.size() > 1 ? buttons.back().id : buttons.front().id; // closed by the window
}

std::optional<QColor> QtUiServices::PickColor(QWidget* parent, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // The colour dialog returns an invalid colour on cancel.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QFont> QtUiServices::PickFont(QWidget* parent, const QFont& initial)
{
    QFontDialog dialog(initial, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog); // the effects can be hidden in Qt's own only
    HideFontEffects(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

void QtUiServices::HideFontEffects(QFontDialog& dialog)
{
    // The effects group holds the dialog's only check boxes.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        // Hiding the box's parent group as well leaves no empty frame where the effects were.
        box->hide();
        if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget()))
            group->hide();
    }
}

QString QtUiServices::NameFilter(const FileOpenRequest::Filter& filter)
{
    QStringList patterns;
    for (const QString& pattern : filter.patterns) {
        patterns.append(pattern);
        // Adds the upper-cased pattern too, so "Images" with *.png gives "Images (*.png *.PNG)"
        // and matches files named either way; a pattern that is already upper case is listed once.
        if (pattern.toUpper() != pattern)
            patterns.append(pattern.toUpper());
    }
    return filter.label + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

std::optional<QString> QtUiServices::PickOpenFile(QWidget* parent, const FileOpenRequest& request)
{
    QFileDialog dialog(parent, request.title, StartFolder(request.initialPath));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The labels already name their patterns; the dialog shows them as they are.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    QStringList nameFilters;
    for (const FileOpenRequest::Filter& filter : request.filters)
        nameFilters.append(NameFilter(filter));
    dialog.setNameFilters(nameFilters);
    // An existing file, or any path when saving, is preselected so the dialog opens on that name;
    // a folder only sets where the dialog starts.
    if (QFileInfo(request.initialPath).isFile() || request.save)
        dialog.selectFile(request.initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtUiServices::PickFolder(QWidget* parent, const QString& title, const QString& start)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, start);
    // getExistingDirectory returns an empty string on cancel.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

void QtUiServices::ShowHelpPopup(QWidget* widget, const QPoint& globalPos, const QString& text)
{
    if (HaveWidgets())
        HelpPopup::Show(widget, globalPos, text);
}
