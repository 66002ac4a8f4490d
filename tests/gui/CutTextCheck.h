#pragma once
// Finds text the user cannot read whole: a label, check box, radio button, push button, group
// title or list heading whose text is wider (or, wrapped, taller) than the room its widget has,
// measured with the widget's own font metrics. Only widgets that are shown count, and of a tool
// button only the text it shows (an icon-only button such as the What's-This one shows none).

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <vector>

struct CutText {
    std::string where; // the page or dialog
    std::string kind;  // label, check box, ...
    std::string text;
    int needed = 0; // pixels the text needs
    int room = 0;   // pixels it has
};

class CutTextCheck {
public:
    // Every cut text below root (root included), shown as root shows it.
    static std::vector<CutText> Find(QWidget* root, const std::string& where)
    {
        std::vector<CutText> found;
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* widget : widgets) {
            if (!widget->isVisibleTo(root) && widget != root)
                continue;
            if (auto* label = qobject_cast<QLabel*>(widget))
                CheckLabel(*label, where, found);
            else if (auto* tool = qobject_cast<QToolButton*>(widget))
                CheckToolButton(*tool, where, found);
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                CheckButton(*button, where, found);
            else if (auto* group = qobject_cast<QGroupBox*>(widget))
                CheckGroup(*group, where, found);
            else if (auto* view = qobject_cast<QTreeWidget*>(widget))
                CheckHeadings(*view, where, found);
        }
        return found;
    }

    static std::string Describe(const std::vector<CutText>& found)
    {
        std::string text;
        for (const CutText& cut : found)
            text += cut.where + ": " + cut.kind + " \"" + cut.text + "\" needs " + std::to_string(cut.needed) +
                    " px, has " + std::to_string(cut.room) + "\n";
        return text;
    }

    // The text as drawn: a single '&' marks a mnemonic and takes no room, "&&" is one '&'.
    static QString Shown(const QString& text)
    {
        QString shown;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && i + 1 < text.size())
                ++i;
            shown += text[i];
        }
        return shown;
    }

    static int WidestLine(const QFontMetrics& metrics, const QString& text)
    {
        int widest = 0;
        for (const QString& line : text.split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    }

private:
    static void Add(std::vector<CutText>& found, const std::string& where, const char* kind, const QString& text,
                    int needed, int room)
    {
        if (needed > room)
            found.push_back({where, kind, text.toStdString(), needed, room});
    }

    static void CheckLabel(const QLabel& label, const std::string& where, std::vector<CutText>& found)
    {
        const QString text = label.text();
        if (text.isEmpty() || label.textFormat() == Qt::RichText)
            return;
        const QRect room = label.contentsRect();
        const int margins = 2 * label.margin() + std::max(label.indent(), 0);
        if (label.wordWrap()) {
            Add(found, where, "wrapped label", text, label.heightForWidth(label.width()), label.height());
            return;
        }
        const QString shown = label.buddy() ? Shown(text) : text;
        Add(found, where, "label", text, WidestLine(label.fontMetrics(), shown) + margins, room.width());
    }

    static void CheckButton(const QAbstractButton& button, const std::string& where, std::vector<CutText>& found)
    {
        const QString text = button.text();
        if (text.isEmpty())
            return;
        const QFontMetrics metrics = button.fontMetrics();
        const int textWidth = WidestLine(metrics, Shown(text));
        const QStyle* style = button.style();
        if (qobject_cast<const QPushButton*>(&button)) {
            // The text and the style's margin on either side, inside the frame.
            const int padding = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                                     style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
            const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
            Add(found, where, "push button", text, textWidth + padding + icon, button.width());
            return;
        }
        const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
        const int indicator = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                                 nullptr, &button) +
                              style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                                 nullptr, &button);
        Add(found, where, radio ? "radio button" : "check box", text, indicator + textWidth, button.width());
    }

    // A tool button shows its text unless it shows only its icon or arrow.
    static bool ShowsText(const QToolButton& button)
    {
        Qt::ToolButtonStyle shown = button.toolButtonStyle();
        if (shown == Qt::ToolButtonFollowStyle)
            shown = static_cast<Qt::ToolButtonStyle>(button.style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, &button));
        if (shown != Qt::ToolButtonIconOnly)
            return true;
        return button.icon().isNull() && button.arrowType() == Qt::NoArrow;
    }

    static void CheckToolButton(const QToolButton& button, const std::string& where, std::vector<CutText>& found)
    {
        const QString text = button.text();
        if (text.isEmpty() || !ShowsText(button))
            return;
        const int frame = 2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
        const bool iconBeside = button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button.icon().isNull();
        const int icon = iconBeside ? button.iconSize().width() + 4 : 0;
        Add(found, where, "tool button", text, WidestLine(button.fontMetrics(), Shown(text)) + frame + icon,
            button.width());
    }

    static void CheckGroup(const QGroupBox& group, const std::string& where, std::vector<CutText>& found)
    {
        const QString title = group.title();
        if (title.isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(&group);
        option.text = title;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
        // The label must start and end inside the box.
        const int needed = label.left() + group.fontMetrics().horizontalAdvance(Shown(title));
        Add(found, where, "group title", title, needed, group.width());
    }

    static void CheckHeadings(const QTreeWidget& view, const std::string& where, std::vector<CutText>& found)
    {
        const QHeaderView* header = view.header();
        if (view.isHeaderHidden() || !header)
            return;
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QTreeWidgetItem* headings = view.headerItem();
        for (int column = 0; column < view.columnCount(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const QString text = headings->text(column);
            if (text.isEmpty())
                continue;
            int room = header->sectionSize(column);
            // The last heading may use what the view has beyond it.
            if (column == view.columnCount() - 1)
                room = std::max(room, view.viewport()->width() - header->sectionPosition(column));
            Add(found, where, "list heading", text, header->fontMetrics().horizontalAdvance(text) + margin, room);
        }
    }
};
