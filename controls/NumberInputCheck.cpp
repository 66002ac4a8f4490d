/*
 * Attaches a child object to a line edit that rechecks the text on every change. When the text
 * leaves its range, it frames the edit in red and swaps in a tooltip naming what is allowed. The
 * child is found again by type, so a repeated Attach only changes the range, and IsMarked reads
 * the child's state.
 */
#include "controls/NumberInputCheck.h"

#include "controls/AnsiText.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr char kStyle[] = "QLineEdit { border: 2px solid #d01818; }";

// Texts of the tooltip; the English words stand in while no message table is bound.
constexpr std::uint32_t kIntegerRangeText = 20100;
constexpr std::uint32_t kDecimalRangeText = 20101;
constexpr std::uint32_t kAnyNumberText = 20102;
constexpr std::uint32_t kNumberOrEmptyText = 20103;

NumberInputCheck* CheckOf(const QLineEdit* edit)
{
    // Only a direct child of this type counts; there is at most one, since Attach creates one only
    // when this lookup finds none.
    return edit ? edit->findChild<NumberInputCheck*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString Bound(double value, bool decimal)
{
    // Integer bounds are cut to whole numbers; decimal bounds keep up to 12 significant digits, so
    // 0.5 reads "0.5" and 1e15 reads "1e+15".
    return decimal ? QString::number(value, 'g', 12) : QString::number(static_cast<long long>(value));
}

// format with its first two "%s" replaced by low and high (a translation without them shows as
// it is).
QString WithBounds(QString format, const QString& low, const QString& high)
{
    // Each bound takes the first "%s" still left, so low fills the first and high the second; a
    // format with one "%s" shows only low.
    for (const QString& bound : {low, high})
        if (const qsizetype at = format.indexOf(QStringLiteral("%s")); at >= 0)
            format.replace(at, 2, bound);
    return format;
}

} // namespace

NumberInputCheck::NumberInputCheck(QLineEdit* edit, const NumberRange& range)
    : QObject(edit)
    , edit_(edit)
    , range_(range)
{
    connect(edit, &QLineEdit::textChanged, this, &NumberInputCheck::Check);
}

void NumberInputCheck::Attach(QLineEdit* edit, const NumberRange& range)
{
    if (!edit)
        return;
    NumberInputCheck* check = CheckOf(edit);
    if (!check)
        check = new NumberInputCheck(edit, range); // owned by edit
    check->range_ = range;
    check->Check();
}

bool NumberInputCheck::IsMarked(const QLineEdit* edit)
{
    const NumberInputCheck* check = CheckOf(edit);
    return check && check->marked_;
}

bool NumberInputCheck::Accepts(const QString& text, const NumberRange& range)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    if (text.trimmed().isEmpty())
        return range.emptyAllowed;
    // Integer fields reject "3.0" and "1e3" here even when the value lies in range.
    if (!(range.decimal ? decimal : integer).match(text).hasMatch())
        return false;
    QString number = text.trimmed();
    // A comma decimal mark is read as a point: "-3,5" becomes -3.5 and passes a range of -10 to
    // 10.
    number.replace(u',', u'.');
    bool read = false;
    const double value = number.toDouble(&read);
    return read && value >= range.minimum && value <= range.maximum;
}

QString NumberInputCheck::AllowedText(const NumberRange& range)
{
    if (std::isfinite(range.minimum) && std::isfinite(range.maximum)) {
        const QString format = range.decimal ? AnsiText::Message(kDecimalRangeText, "Allowed: a number from %s to %s")
                                             : AnsiText::Message(kIntegerRangeText, "Allowed: a whole number from %s to %s");
        return WithBounds(format, Bound(range.minimum, range.decimal), Bound(range.maximum, range.decimal));
    }
    return range.emptyAllowed ? AnsiText::Message(kNumberOrEmptyText, "Allowed: a number, or nothing")
                              : AnsiText::Message(kAnyNumberText, "Allowed: a number");
}

void NumberInputCheck::Check()
{
    const bool bad = !Accepts(edit_->text(), range_);
    // Only a change of verdict touches the style sheet and the saved tooltip; saving again while
    // already marked would store the red tooltip as the field's own.
    if (bad == marked_) {
        if (bad)
            edit_->setToolTip(AllowedText(range_)); // the range may have changed
        return;
    }
    marked_ = bad;
    if (bad) {
        ownToolTip_ = edit_->toolTip();
        edit_->setStyleSheet(QString::fromLatin1(kStyle));
        edit_->setToolTip(AllowedText(range_));
    } else {
        edit_->setStyleSheet(QString());
        edit_->setToolTip(ownToolTip_);
    }
}
