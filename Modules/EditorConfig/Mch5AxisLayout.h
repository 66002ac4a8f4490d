#pragma once
// The nine standard kinematic layouts of a five-axis machine and the free form. A standard
// layout is given by two axis choices (letter and sign) and one or two lengths, L1 and L2;
// from them it builds the vectors of the record. Recognise goes the other way: it finds the
// standard layout that produces a record exactly, or the free form.

#include "Modules/EditorConfig/Mch5Axis.h"

#include <array>

class Mch5AxisLayout {
public:
    static constexpr int kFirstType = 0;
    static constexpr int kFreeForm = 9;
    static constexpr int kTypeCount = 10;
    static constexpr double kUnusedLength = -1.0; // a length that a layout does not use

    // One axis choice: a letter (RotaryAxis::kLetterA ...) and a sign, or in the free form the mount.
    struct AxisChoice {
        int letter = RotaryAxis::kLetterA;
        bool second = false; // minus sign (standard layouts) or table mount (free form)

        // Index in the axis lists: letter times 2, plus 1 for the minus sign or the table.
        int Index() const { return letter * 2 + (second ? 1 : 0); }
        static AxisChoice FromIndex(int index) { return {index / 2, index % 2 != 0}; }
        double Sign() const { return second ? -1.0 : 1.0; }
        bool operator==(const AxisChoice&) const = default;
    };

    // What a standard layout is made of, or how a record was recognised.
    struct Shape {
        int type = kFreeForm;
        AxisChoice axis1;
        AxisChoice axis2;
        double l1 = kUnusedLength;
        double l2 = kUnusedLength;
    };

    // Which axis choice breaks the rules of a standard layout.
    enum class Fault { None, Axis1, Axis2 };

    static bool IsStandard(int type) { return type >= kFirstType && type < kFreeForm; }
    static int Mount1(int type);
    static int Mount2(int type);
    static bool UsesL2(int type);

    // Whether the two choices fit the layout: axis 1 is A or B; axis 2 is C, or for the
    // layouts with two tilting axes A or B and not the letter of axis 1.
    static Fault Check(int type, int letter1, int letter2);

    // Builds both axes of a standard layout (present 1, mounts, letters, directions, offsets)
    // and the tool direction 0, 0, 1 into machine; limits and name stay. The choices must
    // pass Check.
    static void Build(const Shape& shape, Mch5Axis& machine);

    // The lowest standard layout that gives machine's vectors exactly, with its choices and
    // lengths; otherwise the free form (type 9, lengths unused).
    static Shape Recognise(const Mch5Axis& machine);
};
