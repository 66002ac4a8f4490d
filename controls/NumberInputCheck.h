#pragma once
// Marks a number field whose text is not a number of its range while it is typed: a red frame,
// and a tooltip that names what is allowed (the field's own tooltip comes back once the text is
// good). It only shows: what the page stores from the text stays the page's rule.
//
//   NumberInputCheck::Attach(form.edit(1061), NumberRange::Integer(0, 10));

#include <QObject>
#include <QString>

#include <limits>

class QLineEdit;

struct NumberRange {
    bool decimal = false;
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();
    bool emptyAllowed = false; // an empty field means something (no limit, nothing stored)

    static constexpr NumberRange Integer(double low, double high) { return {false, low, high, false}; }
    static constexpr NumberRange Decimal(double low, double high) { return {true, low, high, false}; }
    static constexpr NumberRange AnyDecimal(bool emptyAllowed = false)
    {
        return {true, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                emptyAllowed};
    }
};

class NumberInputCheck : public QObject {
    Q_OBJECT
public:
    // Watches edit from now on (a second call changes the range); the current text is checked
    // at once.
    static void Attach(QLineEdit* edit, const NumberRange& range);
    // True while edit shows text that range does not accept.
    static bool IsMarked(const QLineEdit* edit);

    // Whether text is a number of range: optional blanks and sign, digits (a '.' or ',' and
    // more digits for decimals), nothing after them, and within the range.
    static bool Accepts(const QString& text, const NumberRange& range);
    // The tooltip of a marked field.
    static QString AllowedText(const NumberRange& range);

private:
    NumberInputCheck(QLineEdit* edit, const NumberRange& range);
    void Check();

    QLineEdit* edit_;
    NumberRange range_;
    QString ownToolTip_;
    bool marked_ = false;
};
