#pragma once
// The up-down arrows of a number field (its buddy edit). Pages set a range and a step and read
// and write the number through it. Besides whole numbers the arrows step decimal numbers and
// fractions typed into the edit. Its label (the window before the edit) follows it when it is
// enabled, disabled, shown or hidden.
//
// Like the platform control it stands for, a spin field either writes its new position into
// the edit after every step (whole-number fields, the default) or leaves the edit to the
// stepping rules alone (SetWritesBuddy(false)); only there do decimals and fractions stay.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <limits>
#include <string>

class IniFile;
class QLineEdit;
class QToolButton;

class WSpinValue : public QWidget {
    Q_OBJECT
public:
    static constexpr std::int32_t kNoRange = std::numeric_limits<std::int32_t>::min();
    static constexpr std::size_t kMaxKey = 32;
    static constexpr int kMaxReadChars = 127;
    static constexpr int kMaxStoreChars = 31;

    explicit WSpinValue(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* edit);
    QLineEdit* Buddy() const { return buddy_; }
    void SetWritesBuddy(bool writes) { writesBuddy_ = writes; }
    bool WritesBuddy() const { return writesBuddy_; }

    // The first value is ignored. Stores labelFollows, the range and the step; the maximum is
    // limited to minimum .. the largest 32-bit value and returned.
    std::int32_t SetRange(int ignored, std::int32_t minimum, std::int32_t maximum, std::int32_t step,
                          bool labelFollows);
    // The edit's text read as a decimal integer, limited to the range; 0 without an edit.
    std::int32_t GetValue() const;
    // Writes n into the edit; sets the range 0 .. 100000000 first when none has been set.
    std::int32_t SetValue(std::int32_t n);
    // The label in front of the edit takes text n (only while the label follows).
    bool SetLabelText(std::uint32_t n);

    // Reads key of the document's current section as an integer with that default and range,
    // sets range and step, shows the value and keeps key and document for Store.
    std::int32_t Bind(IniFile& document, const char* key, std::int32_t defaultValue, std::int32_t minimum,
                      std::int32_t maximum, std::int32_t step);
    // Writes the edit's text, read as a decimal integer, to the bound key and returns it.
    std::int32_t Store();

    // One arrow: +1 up (the value grows), -1 down.
    void Step(int direction);

    std::int32_t Minimum() const { return minimum_; }
    std::int32_t Maximum() const { return maximum_; }
    std::int32_t StepSize() const { return step_; }
    bool LabelFollows() const { return labelFollows_; }
    double DecimalMinimum() const { return decimalMinimum_; }
    double DecimalMaximum() const { return decimalMaximum_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    void setVisible(bool visible) override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string BuddyText(int maxChars) const;
    void WriteBuddy(const std::string& text);
    QWidget* Label() const;
    void StepFraction(const std::string& text, std::size_t separator, int direction);
    void StepDecimal(const std::string& text, std::size_t separator, int direction);
    void StepPosition(const std::string& text, int direction);

    QPointer<QLineEdit> buddy_;
    // The buddy as the QObject that events name: compared without converting a pointer to an
    // edit field that may be half destroyed when its last events arrive.
    const QObject* buddyObject_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    bool writesBuddy_ = true;
    std::int32_t minimum_ = kNoRange;
    std::int32_t maximum_ = std::numeric_limits<std::int32_t>::max();
    std::int32_t step_ = 1;
    bool labelFollows_ = true;
    double decimalMinimum_ = -1e100;
    double decimalMaximum_ = 1e100;
    std::string key_ = "UNKNOWN";
    IniFile* document_ = nullptr;
};
