/*
 * Converts between the nine fixed five-axis kinematic layouts and the raw vectors of an Mch5Axis
 * record. Each layout is one row of a constant table giving the mounts, the allowed letters, a Z
 * tilt for the first axis and, for each offset component, which length fills it. Build turns a
 * Shape into a record by making letters into unit directions and terms into numbers. Recognise
 * tries the rows in turn through Match, which reads the lengths back out of the record's offsets
 * and accepts a row only when rebuilding gives identical vectors. Check tests letter choices
 * against a row before Build is called.
 */
#include "Modules/EditorConfig/Mch5AxisLayout.h"

#include <iterator>
#include <optional>

namespace {

using Vector = std::array<double, 3>;

// Which length fills a component of an offset.
enum class Term { Zero, L1, MinusL1, L2 };
// Which letters an axis list may hold in a layout.
enum class Letters { AorB, C, OtherAorB };

// offset1WithA or offset1WithB is picked by the first axis's letter, while offset2 serves the
// second axis whatever its letter; usesL2 is set on exactly the rows that hold an L2 term.
struct Layout {
    int mount1;
    int mount2;
    Letters axis1;
    Letters axis2;
    double tiltZ; // Z of the first axis direction: the 45-degree layouts tilt it
    std::array<Term, 3> offset1WithA;
    std::array<Term, 3> offset1WithB;
    std::array<Term, 3> offset2;
    bool usesL2;
};

constexpr int kHead = RotaryAxis::kInHead;
constexpr int kTable = RotaryAxis::kInTable;
constexpr Term O = Term::Zero;
constexpr Term L1 = Term::L1;
constexpr Term NegL1 = Term::MinusL1;
constexpr Term L2 = Term::L2;

// Types 0 to 8. The first axis points along its letter (X for A, Y for B) with its sign; the
// second likewise (Z for C).
constexpr Layout kLayouts[] = {
    /* 0 */ {kHead, kHead, Letters::AorB, Letters::C, 0.0, {O, O, L1}, {O, O, L1}, {O, O, O}, false},
    /* 1 */ {kHead, kHead, Letters::AorB, Letters::C, 0.0, {L2, O, L1}, {O, L2, L1}, {O, O, O}, true},
    /* 2 */ {kHead, kHead, Letters::AorB, Letters::OtherAorB, 0.0, {O, O, L1}, {O, O, L1}, {O, O, O}, false},
    /* 3 */ {kHead, kHead, Letters::AorB, Letters::C, 1.0, {O, O, L1}, {O, O, L1}, {O, O, O}, false},
    /* 4 */ {kHead, kTable, Letters::AorB, Letters::C, 0.0, {O, O, L1}, {O, O, L1}, {O, O, O}, false},
    /* 5 */ {kHead, kTable, Letters::AorB, Letters::OtherAorB, 0.0, {O, O, L1}, {O, O, L1}, {O, O, L2}, true},
    /* 6 */ {kHead, kTable, Letters::AorB, Letters::C, 1.0, {O, O, L1}, {O, O, L1}, {O, O, O}, false},
    /* 7 */ {kTable, kTable, Letters::AorB, Letters::C, 0.0, {O, L1, L2}, {L1, O, L2}, {O, O, O}, true},
    /* 8 */ {kTable, kTable, Letters::AorB, Letters::C, -1.0, {O, O, NegL1}, {O, O, NegL1}, {O, O, O}, false},
};
// Each standard type 0 to 8 needs a row, because LayoutOf indexes the table directly.
static_assert(std::size(kLayouts) == Mch5AxisLayout::kFreeForm);

// The caller must pass a standard type: Mount1, Mount2, UsesL2 and Check test IsStandard first,
// Match only sees types below kFreeForm, and Build relies on its shape already being standard.
const Layout& LayoutOf(int type) { return kLayouts[type]; }

bool Allows(Letters letters, int letter, int otherLetter)
{
    switch (letters) {
    case Letters::AorB: return letter == RotaryAxis::kLetterA || letter == RotaryAxis::kLetterB;
    case Letters::C: return letter == RotaryAxis::kLetterC;
    // The second axis of types 2 and 5 must tilt too, on the letter axis 1 does not use, so A with
    // B or B with A.
    case Letters::OtherAorB: return Allows(Letters::AorB, letter, otherLetter) && letter != otherLetter;
    }
    return false;
}

const std::array<Term, 3>& Offset1Terms(const Layout& layout, int letter1)
{
    return letter1 == RotaryAxis::kLetterA ? layout.offset1WithA : layout.offset1WithB;
}

double Value(Term term, double l1, double l2)
{
    switch (term) {
    case Term::Zero: return 0.0;
    case Term::L1: return l1;
    case Term::MinusL1: return -l1;
    case Term::L2: return l2;
    }
    return 0.0;
}

Vector OffsetOf(const std::array<Term, 3>& terms, double l1, double l2)
{
    return {Value(terms[0], l1, l2), Value(terms[1], l1, l2), Value(terms[2], l1, l2)};
}

// The axis along the letter's component (X for A, Y for B, Z for C), with the sign.
Vector AlongLetter(const Mch5AxisLayout::AxisChoice& choice)
{
    Vector direction{};
    // The letter value is used as the component index, so a B choice with the minus sign gives {0,
    // -1, 0}.
    direction[static_cast<std::size_t>(choice.letter)] = choice.Sign();
    return direction;
}

Vector Direction1(const Layout& layout, const Mch5AxisLayout::AxisChoice& choice)
{
    Vector direction = AlongLetter(choice);
    // Types 3 and 6 add 1 and type 8 subtracts 1, so A plus in type 3 gives {1, 0, 1}; the vector
    // is not normalised, and ChoiceFor rebuilds it the same way to compare.
    direction[2] += layout.tiltZ;
    return direction;
}

// The choice (letter and sign) that gives direction exactly, among the letters allowed.
std::optional<Mch5AxisLayout::AxisChoice> ChoiceFor(const Vector& direction, Letters letters, int otherLetter,
                                                    const Layout* tilted)
{
    // index / 2 is the letter and index % 2 the minus sign, as FromIndex decodes them.
    for (int index = 0; index < 6; ++index) {
        const auto choice = Mch5AxisLayout::AxisChoice::FromIndex(index);
        if (!Allows(letters, choice.letter, otherLetter))
            continue;
        const Vector built = tilted ? Direction1(*tilted, choice) : AlongLetter(choice);
        // Doubles are compared exactly, so a direction such as {0.707, 0, 0.707} matches no choice
        // and the record falls to the next type or the free form.
        if (built == direction)
            return choice;
    }
    return std::nullopt;
}

// The length a layout fills from term, read back from the first component it fills.
std::optional<double> ReadLength(const std::array<Term, 3>& terms, const Vector& offset, Term term)
{
    for (std::size_t i = 0; i < terms.size(); ++i) {
        // Only the first component holding the term is read; for type 8 with offset {0, 0, -120},
        // MinusL1 gives 120.
        if (terms[i] == term)
            return term == Term::MinusL1 ? -offset[i] : offset[i];
    }
    return std::nullopt;
}

// Any mount value other than kHead counts as table.
int MountClass(int mount) { return mount == kHead ? kHead : kTable; }

std::optional<Mch5AxisLayout::Shape> Match(int type, const Mch5Axis& machine)
{
    const Layout& layout = LayoutOf(type);
    if (MountClass(machine.axis1.mount) != layout.mount1 || MountClass(machine.axis2.mount) != layout.mount2)
        return std::nullopt;
    // Axis 1 is given the layout so its tilt is rebuilt; -1 excludes no letter.
    const auto axis1 = ChoiceFor(machine.axis1.direction, layout.axis1, -1, &layout);
    if (!axis1)
        return std::nullopt;
    // Axis 2 is built without tilt, and axis 1's letter is passed so the rows with two tilting
    // axes reject a repeated letter.
    const auto axis2 = ChoiceFor(machine.axis2.direction, layout.axis2, axis1->letter, nullptr);
    if (!axis2)
        return std::nullopt;

    const auto& terms1 = Offset1Terms(layout, axis1->letter);
    // Depending on the row, L1 is stored as +L1 or -L1, so both are tried.
    std::optional<double> l1 = ReadLength(terms1, machine.axis1.offset, Term::L1);
    if (!l1)
        l1 = ReadLength(terms1, machine.axis1.offset, Term::MinusL1);
    // L2 sits in the first offset for types 1 and 7 and in the second offset for type 5.
    std::optional<double> l2 = ReadLength(terms1, machine.axis1.offset, Term::L2);
    if (!l2)
        l2 = ReadLength(layout.offset2, machine.axis2.offset, Term::L2);
    // A length that no term of the row uses stays kUnusedLength; no offset component takes it, so
    // the rebuild below does not depend on it.
    const double length1 = l1.value_or(Mch5AxisLayout::kUnusedLength);
    const double length2 = l2.value_or(Mch5AxisLayout::kUnusedLength);
    // The rebuild rejects a nonzero value wherever the row has Zero. Type 0 with the axis-1 offset
    // {5, 0, 100} fails here, while type 1 with letter A reads L2 = 5 and L1 = 100 and matches.
    if (OffsetOf(terms1, length1, length2) != machine.axis1.offset ||
        OffsetOf(layout.offset2, length1, length2) != machine.axis2.offset)
        return std::nullopt;
    return Mch5AxisLayout::Shape{type, *axis1, *axis2, length1, length2};
}

const Vector kToolAlongZ{0.0, 0.0, 1.0};

} // namespace

// The free form has no table row and reports a head mount and no L2.
int Mch5AxisLayout::Mount1(int type) { return IsStandard(type) ? LayoutOf(type).mount1 : kHead; }
int Mch5AxisLayout::Mount2(int type) { return IsStandard(type) ? LayoutOf(type).mount2 : kHead; }
bool Mch5AxisLayout::UsesL2(int type) { return IsStandard(type) && LayoutOf(type).usesL2; }

// The free form accepts any letters; letter 2 is checked against letter 1 for the OtherAorB rows.
Mch5AxisLayout::Fault Mch5AxisLayout::Check(int type, int letter1, int letter2)
{
    if (!IsStandard(type))
        return Fault::None;
    const Layout& layout = LayoutOf(type);
    if (!Allows(layout.axis1, letter1, -1))
        return Fault::Axis1;
    if (!Allows(layout.axis2, letter2, letter1))
        return Fault::Axis2;
    return Fault::None;
}

void Mch5AxisLayout::Build(const Shape& shape, Mch5Axis& machine)
{
    const Layout& layout = LayoutOf(shape.type);
    RotaryAxis& axis1 = machine.axis1;
    RotaryAxis& axis2 = machine.axis2;
    axis1.present = axis2.present = 1;
    axis1.mount = layout.mount1;
    axis2.mount = layout.mount2;
    axis1.letter = shape.axis1.letter;
    axis2.letter = shape.axis2.letter;
    axis1.direction = Direction1(layout, shape.axis1);
    axis2.direction = AlongLetter(shape.axis2);
    // The offset row follows axis 1's letter: type 7 with B, l1 = 50 and l2 = 200 gives {50, 0,
    // 200}; a length the row does not use has no effect.
    axis1.offset = OffsetOf(Offset1Terms(layout, shape.axis1.letter), shape.l1, shape.l2);
    axis2.offset = OffsetOf(layout.offset2, shape.l1, shape.l2);
    machine.toolDirection = kToolAlongZ;
}

Mch5AxisLayout::Shape Mch5AxisLayout::Recognise(const Mch5Axis& machine)
{
    // Any tool direction other than exactly {0, 0, 1} goes straight to the free form.
    if (machine.toolDirection == kToolAlongZ) {
        // Types are tried in ascending order and the first match wins: an axis-1 offset {0, 0,
        // 100} also fits type 1 with L2 = 0, but type 0 is returned.
        for (int type = kFirstType; type < kFreeForm; ++type) {
            if (auto shape = Match(type, machine))
                return *shape;
        }
    }
    // The free form: each list shows the letter and the mount.
    Shape free;
    // Here second holds the table mount rather than a sign; type stays kFreeForm and both lengths
    // stay kUnusedLength from Shape's defaults.
    free.axis1 = {machine.axis1.letter, machine.axis1.mount != kHead};
    free.axis2 = {machine.axis2.letter, machine.axis2.mount != kHead};
    return free;
}
