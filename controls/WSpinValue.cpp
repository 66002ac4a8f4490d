/*
 * Provides the arrow pair beside a separate line edit (the buddy) and treats the edit's text as
 * the value. SetBuddy must come first; without a buddy, reads yield 0 and writes and steps do
 * nothing. Step is reached from the arrows and from Up/Down keys caught on the buddy, and picks
 * its rule from the text: an integer position when writesBuddy_ is set, a fraction at a slash, or
 * a decimal at a point. Show, hide and enable changes made on this widget pass to the buddy and,
 * with labelFollows_, to the label before it.
 */
#include "controls/WSpinValue.h"

#include "controls/AnsiText.h"
#include "controls/Captions.h"
#include "controls/ControlLinks.h"

#include "store/IniFile.h"
#include "support/GString.h"
#include "support/ParseDecimal.h"
#include "support/ParseInteger.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int32_t kDefaultMaximum = 100000000;
constexpr int kLargestDecimals = 8;
constexpr std::int32_t kLargestValue = std::numeric_limits<std::int32_t>::max();

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent); // owned by parent
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setMinimumSize(1, 1);
    return button;
}

// Position of the first of primary in text, else of the first of fallback, else npos.
std::size_t FindSeparator(const std::string& text, char primary, char fallback)
{
    const std::size_t found = text.find(primary);
    return found != std::string::npos ? found : text.find(fallback);
}

} // namespace

WSpinValue::WSpinValue(QWidget* parent)
    : QWidget(parent)
    , up_(MakeArrow(this, Qt::UpArrow))
    , down_(MakeArrow(this, Qt::DownArrow))
{
    auto* arrows = new QVBoxLayout(this); // owned by this
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void WSpinValue::SetBuddy(QLineEdit* edit)
{
    // The filter moves to the new edit, so the old one stops sending key presses here; a null edit
    // just unbinds.
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = edit;
    buddyObject_ = edit;
    if (buddy_)
        buddy_->installEventFilter(this);
}

std::int32_t WSpinValue::SetRange(int /*ignored*/, std::int32_t minimum, std::int32_t maximum, std::int32_t step,
                                  bool labelFollows)
{
    labelFollows_ = labelFollows;
    minimum_ = minimum;
    // A maximum below the minimum is raised to it, so 10..5 becomes 10..10, and the returned
    // maximum reflects that.
    maximum_ = std::max(maximum, minimum);
    step_ = step;
    return maximum_;
}

std::int32_t WSpinValue::GetValue() const
{
    if (!buddy_)
        return 0;
    // Text out of range is clamped here but left unchanged in the edit.
    return GString::Clamp(ParseInteger(BuddyText(kMaxReadChars)), minimum_, maximum_);
}

std::int32_t WSpinValue::SetValue(std::int32_t n)
{
    // While minimum_ still holds kNoRange, the first SetValue installs the range 0..100000000 with
    // step 1; n itself is written as given.
    if (minimum_ == kNoRange)
        SetRange(0, 0, kDefaultMaximum, 1, labelFollows_);
    WriteBuddy(std::to_string(n));
    return n;
}

bool WSpinValue::SetLabelText(std::uint32_t n)
{
    // Returns false without calling Captions when the label does not follow the edit or no buddy
    // is set.
    return labelFollows_ && buddy_ && Captions::SetLabel(buddy_, n);
}

std::int32_t WSpinValue::Bind(IniFile& document, const char* key, std::int32_t defaultValue, std::int32_t minimum,
                              std::int32_t maximum, std::int32_t step)
{
    // A null key becomes empty, and the key is cut to kMaxKey characters.
    key_ = std::string(key ? key : "").substr(0, kMaxKey);
    document_ = &document;
    const std::int32_t value = document.ReadInt(key_.c_str(), defaultValue, minimum, maximum);
    // The range comes from the same bounds that were passed to ReadInt, and the existing
    // labelFollows_ is kept.
    SetRange(0, minimum, maximum, step, labelFollows_);
    WriteBuddy(std::to_string(value));
    return value;
}

std::int32_t WSpinValue::Store()
{
    const std::int32_t value = ParseInteger(BuddyText(kMaxStoreChars));
    if (document_)
        document_->WriteInt(key_.c_str(), value);
    return value;
}

void WSpinValue::Step(int direction)
{
    // A direction of 0 means no step.
    if (!buddy_ || direction == 0)
        return;
    const std::string text = BuddyText(kMaxReadChars);
    if (writesBuddy_) {
        // The control reads its position before the step rules run and writes the stepped
        // position afterwards, so whatever those rules wrote would be replaced at once.
        StepPosition(text, direction);
        return;
    }
    // The fraction form takes precedence, so a text holding both a slash and a point is stepped as
    // a fraction; the backslash is used only when no slash is present.
    const std::size_t slash = FindSeparator(text, '/', '\\');
    if (slash != std::string::npos) {
        StepFraction(text, slash, direction);
        return;
    }
    const std::size_t point = FindSeparator(text, '.', ',');
    if (point != std::string::npos)
        StepDecimal(text, point, direction);
}

void WSpinValue::StepFraction(const std::string& text, std::size_t separator, int direction)
{
    // The numerator moves by exactly one in either direction, whatever step_ is; for example,
    // "3/4" stepped up gives "4/4".
    const double numerator = ParseDecimal(std::string_view(text).substr(0, separator)) + (direction > 0 ? 1 : -1);
    const std::int32_t denominator = ParseInteger(std::string_view(text).substr(separator + 1));
    // Whole numerators from 1 up; a fractional one is cut after the step.
    const auto shown = static_cast<std::int32_t>(GString::Clamp(numerator, 1.0, double(kLargestValue)));
    // For example, "1/8" stepped down gives 0, which is clamped to 1, so the result is "1/8"
    // again; the denominator is written back as parsed.
    WriteBuddy(std::to_string(shown) + "/" + std::to_string(denominator));
}

void WSpinValue::StepDecimal(const std::string& text, std::size_t separator, int direction)
{
    // The digits after the separator set the precision, kept within 1..8; for example, "0.25"
    // gives 2 decimals and a fine step of 0.01.
    const int decimals = GString::Clamp(static_cast<int>(text.size() - separator - 1), 1, kLargestDecimals);
    const double value = ParseDecimal(text);
    const double fineStep = std::pow(10.0, -decimals);
    // Values of magnitude 1 or more move by a whole unit and smaller ones by the fine step, so
    // "0.25" up gives 0.26 and "2.50" up gives 3.50.
    double stepped = value + (std::fabs(value) >= 1.0 ? 1.0 : fineStep) * (direction > 0 ? 1 : -1);
    // The result stays within decimalMinimum_..decimalMaximum_ and is written with as many
    // decimals as the text had.
    stepped = GString::Clamp(stepped, decimalMinimum_, decimalMaximum_);
    WriteBuddy(GString::FormatFixed(stepped, decimals));
}

void WSpinValue::StepPosition(const std::string& text, int direction)
{
    // Working in long long keeps position plus step_ from overflowing: 2147483647 + 10 is computed
    // exactly and then clamped back to maximum_.
    const auto position = static_cast<long long>(GString::Clamp(ParseInteger(text), minimum_, maximum_));
    const long long stepped = position + static_cast<long long>(step_) * (direction > 0 ? 1 : -1);
    WriteBuddy(std::to_string(GString::Clamp<long long>(stepped, minimum_, maximum_)));
}

std::string WSpinValue::BuddyText(int maxChars) const
{
    return buddy_ ? AnsiText::FromQString(buddy_->text().left(maxChars)) : std::string();
}

void WSpinValue::WriteBuddy(const std::string& text)
{
    if (buddy_)
        buddy_->setText(AnsiText::ToQString(text));
}

QWidget* WSpinValue::Label() const
{
    // The label is the widget before the buddy, and it counts only while labelFollows_ is set.
    return labelFollows_ ? ControlLinks::Previous(buddy_) : nullptr;
}

void WSpinValue::setVisible(bool visible)
{
    // Showing follows only where it undoes a hide of this control; a parent showing its
    // children shows this one too, and that must not bring back an edit or label hidden apart.
    const bool undoesHide = visible && isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    QWidget::setVisible(visible);
    if (visible && !undoesHide)
        return;
    // Hiding always passes to the edit and label; showing does so only when it undoes an earlier
    // hide of this control.
    if (buddy_)
        buddy_->setVisible(visible);
    if (QWidget* label = Label())
        label->setVisible(visible);
}

void WSpinValue::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    // Only an explicit change follows; a disabled parent reaches the edit and label anyway.
    const bool enabled = !testAttribute(Qt::WA_ForceDisabled);
    if (buddy_)
        buddy_->setEnabled(enabled);
    if (QWidget* label = Label())
        label->setEnabled(enabled);
}

bool WSpinValue::eventFilter(QObject* watched, QEvent* event)
{
    // Up and Down on the buddy step the value and are consumed, so the edit itself never sees
    // them; a disabled control lets them through.
    if (watched == buddyObject_ && event->type() == QEvent::KeyPress && isEnabled() && buddy_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QSize WSpinValue::sizeHint() const
{
    // The height matches the buddy's hint so the arrows line up with the edit, and the width is
    // one scroll-bar thickness.
    const int height = buddy_ ? buddy_->sizeHint().height() : fontMetrics().height() + 6;
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {width, height};
}
