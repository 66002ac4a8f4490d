#pragma once
// One control of a dialog template: what it is, what it shows until the captions are set,
// its limits and where it sits. Rows are listed in template order, which is also the order
// of the windows ("the window before a field" is the row before it).
//
// Tables are written with Control() and the setters, which read like the template itself:
//   Control(ControlKind::Label, kNoControlId, "Paper Height:").Caption(1189).In(1042, 3, 0),
//   Control(ControlKind::Edit, 1116).In(1042, 3, 1).MaxLength(3),
//   Control(ControlKind::SpinValue, 1043).Range(10, 300),

#include "controls/ControlKind.h"

#include <cstdint>

inline constexpr int kNoControlId = -1; // static texts that nobody addresses

// Where a control sits: a cell of a grid. The grid is that of the form itself (in = 0) or
// that of a container row (group box, panel, page area) listed before it.
struct ControlPlace {
    int in = 0;
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

enum ControlFlag : unsigned {
    kHidden = 1u << 0,
    kDisabled = 1u << 1,
    kReadOnly = 1u << 2,     // edits; a colour swatch that only shows its colour
    kPassword = 1u << 3,     // edits show every character as a mark
    kCentered = 1u << 4,     // edit and label text centred
    kNoAmpersand = 1u << 5,  // the caption loses every "&"
    kGroupStart = 1u << 6,   // a radio button that starts a new group
    kDefault = 1u << 7,      // the default push button
    kNoBuddyWrite = 1u << 8, // a spin field that leaves its edit to the stepping rules
    kGrowRow = 1u << 9,      // the grid row of this cell takes spare height
    kGrowColumn = 1u << 10,  // the grid column of this cell takes spare width
    kNoHeader = 1u << 11,    // a list view without column titles
    kAlignRight = 1u << 12,  // label text at the right, next to its field
};

struct ControlTemplate {
    int id = kNoControlId;
    ControlKind kind = ControlKind::Label;
    const char* text = "";       // template text: shown until the caption replaces it
    std::uint32_t caption = 0;   // message number that replaces the text (0: none)
    ControlPlace place = {};
    unsigned flags = 0;          // ControlFlag bits
    int maxLength = 0;           // edits: longest text (0: the kind's default)
    int minimum = 0;             // sliders and spin fields, when maximum > minimum
    int maximum = 0;
    int step = 0;                // arrow or line step (0: 1)
    int page = 0;                // slider page step and tick interval
    int image = 0;               // image number of icon buttons and pictures
    std::uint32_t tip = 0;       // message number of the tooltip (0: none)
    const char* items = nullptr; // '\n'-separated: initial list items, or a list view's column titles

    constexpr ControlTemplate Caption(std::uint32_t n) const { return With(&ControlTemplate::caption, n); }
    // A cell of the form's own grid.
    constexpr ControlTemplate At(int row, int column, int rowSpan = 1, int columnSpan = 1) const
    {
        return With(&ControlTemplate::place, ControlPlace{0, row, column, rowSpan, columnSpan});
    }
    // A cell of the grid of container (a group box, panel or page area listed before).
    constexpr ControlTemplate In(int container, int row, int column, int rowSpan = 1, int columnSpan = 1) const
    {
        return With(&ControlTemplate::place, ControlPlace{container, row, column, rowSpan, columnSpan});
    }
    constexpr ControlTemplate Flags(unsigned bits) const { return With(&ControlTemplate::flags, flags | bits); }
    constexpr ControlTemplate MaxLength(int length) const { return With(&ControlTemplate::maxLength, length); }
    constexpr ControlTemplate Range(int low, int high, int lineStep = 1, int pageStep = 0) const
    {
        ControlTemplate row = *this;
        row.minimum = low;
        row.maximum = high;
        row.step = lineStep;
        row.page = pageStep;
        return row;
    }
    constexpr ControlTemplate Image(int number) const { return With(&ControlTemplate::image, number); }
    constexpr ControlTemplate Tip(std::uint32_t n) const { return With(&ControlTemplate::tip, n); }
    constexpr ControlTemplate Items(const char* list) const { return With(&ControlTemplate::items, list); }

private:
    template <typename Field, typename Value>
    constexpr ControlTemplate With(Field ControlTemplate::*field, Value value) const
    {
        ControlTemplate row = *this;
        row.*field = value;
        return row;
    }
};

constexpr ControlTemplate Control(ControlKind kind, int id = kNoControlId, const char* text = "")
{
    ControlTemplate row;
    row.id = id;
    row.kind = kind;
    row.text = text;
    return row;
}
