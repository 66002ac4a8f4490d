/*
 * Shows the renumbering preview as two program views, before and after, in a grid inside the
 * base's body. On each refresh it reads the page's unsaved controls and the current machine type,
 * and renumbers the first kMaxLines lines of the program. Lines that differ at the same index are
 * marked in both views, and the after view's count is kept for ChangedLines. The two vertical
 * scroll bars are linked both ways.
 */
#include "Modules/EditorConfig/WRenumberPreview.h"

#include "Modules/EditorConfig/CProgramView.h"
#include "Modules/EditorConfig/DMchRenum.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/AnsiText.h"
#include "preview/GRenumber.h"
#include "preview/PreviewSettings.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>

#include <algorithm>

namespace {

const QColor kChangedLine(255, 245, 190);

constexpr int kLinesAboveFirstChange = 2;

// Marks the lines of view that differ from the same line of other; first is the first of them.
int MarkChanged(CProgramView& view, const QStringList& lines, const QStringList& other, int* first = nullptr)
{
    QList<QTextEdit::ExtraSelection> marks;
    for (int i = 0; i < lines.size(); ++i) {
        if (i < other.size() && lines[i] == other[i])
            continue;
        // When nothing differs, *first is left as the caller set it.
        if (first && marks.empty())
            *first = i;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(view.document()->findBlockByNumber(i));
        mark.format.setBackground(kChangedLine);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.push_back(mark);
    }
    view.setExtraSelections(marks);
    return int(marks.size());
}

} // namespace

WRenumberPreview::WRenumberPreview(DMchRenum& page) : WPagePreview(page, kPreviewWith), renumPage_(page)
{
    auto* grid = new QGridLayout;
    beforeLabel_ = new QLabel(AnsiText::Message(kBefore), this);
    grid->addWidget(beforeLabel_, 0, 0);
    grid->addWidget(new QLabel(AnsiText::Message(kAfter), this), 0, 1);
    before_ = new CProgramView(this);
    before_->setObjectName("renumberBefore");
    after_ = new CProgramView(this);
    after_->setObjectName("renumberAfter");
    grid->addWidget(before_, 1, 0);
    grid->addWidget(after_, 1, 1);
    grid->setRowStretch(1, 1);
    Body()->addLayout(grid, 1);
    // Both views scroll together.
    connect(before_->verticalScrollBar(), &QScrollBar::valueChanged, after_->verticalScrollBar(), &QScrollBar::setValue);
    connect(after_->verticalScrollBar(), &QScrollBar::valueChanged, before_->verticalScrollBar(), &QScrollBar::setValue);
}

std::string WRenumberPreview::BeforeText() const
{
    return AnsiText::FromQString(before_->toPlainText());
}

std::string WRenumberPreview::AfterText() const
{
    return AnsiText::FromQString(after_->toPlainText());
}

void WRenumberPreview::Refresh()
{
    bool whole = true;
    const std::string program = ProgramHead(kMaxLines, &whole);
    // ReadControls fills renum from the page's controls without saving anything.
    MachineType::Renum renum;
    renumPage_.ReadControls(renum);
    const MachineType* type = SetupState::Library().Current();
    // Without a current machine type, a default machine with block skip "/" is used.
    MachineType::Machine machine;
    machine.BLOCKSKIP = "/";
    if (type)
        machine = type->MACHINETYPE;
    // Only the shown head is renumbered, so the after text lines up with the before text.
    const GRenumber::Result result = GRenumber(PreviewSettings::Renumbering(renum, machine)).Run(program);

    QString title = AnsiText::Message(kBefore);
    if (!whole)
        title += "  " + AnsiText::Message(kFirstLines).arg(kMaxLines);
    beforeLabel_->setText(title);
    // Line ends show as line breaks, CR LF or LF.
    const QString beforeText = AnsiText::ToQString(program).remove('\r');
    const QString afterText = AnsiText::ToQString(result.text).remove('\r');
    // The scroll position is captured before the texts are replaced.
    const int scroll = before_->verticalScrollBar()->value();
    before_->setPlainText(beforeText);
    after_->setPlainText(afterText);
    // Splitting after the '\r' removal makes a CR LF line compare equal to the same LF line.
    const QStringList beforeLines = beforeText.split('\n');
    const QStringList afterLines = afterText.split('\n');
    int firstChange = 0;
    // Only the after view's count is reported. The before view gets the mirror marks.
    changed_ = MarkChanged(*after_, afterLines, beforeLines, &firstChange);
    MarkChanged(*before_, beforeLines, afterLines);
    // Where the user has not scrolled, the views start just above the first line that changes.
    before_->verticalScrollBar()->setValue(scroll > 0 ? scroll : std::max(firstChange - kLinesAboveFirstChange, 0));
}
