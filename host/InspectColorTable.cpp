/*
 * Holds the built-in colour table as one constant array and hands it out as a read-only span. Each
 * entry gives a name, two colour values (equal in every entry, so each colour starts at its
 * factory value), a number, an opacity flag and a page text number. Rows with a nonzero text
 * number come first, with 2037 to 2053 followed by 1274 to 1283; rows with zero follow. A
 * compile-time check pins the entry count the header promises.
 */
#include "host/InspectColorTable.h"

namespace {

// Shared by many of the unlisted entries, so they all start with the same value, and changing it
// changes each of them at once.
constexpr std::uint32_t kGrey = 0xFF808080;
// Used only by the upper-left corner entry. The other three corners are written as literal values
// further down, so they do not follow a change to this constant and must be edited by hand to stay
// derived from it.
constexpr std::uint32_t kBackground = 0xFFD83F3F;

// The listed colours first, in the order of the page's rows; then the derived and internal ones.
constexpr EcInspectColor kColors[] = {
    {"background upper left", kBackground, kBackground, 2, 0, 2037},
    {"toolpath rapid", 0xC000F0F0, 0xC000F0F0, 24, 1, 2038},
    {"toolpath linear move", 0xE0E5E5E5, 0xE0E5E5E5, 29, 1, 2039},
    {"toolpath circular move", 0xE0FF0000, 0xE0FF0000, 31, 1, 2040},
    {"toolpath helix move", 0xE0FF0000, 0xE0FF0000, 30, 1, 2041},
    {"highlighted toolpath entity", 0xC000FFFF, 0xC000FFFF, 32, 1, 2042},
    {"bounding box frame", 0x7FFFFFFF, 0x7FFFFFFF, 53, 1, 2043},
    {"tool flute", 0xFFC81818, 0xFFC81818, 59, 1, 2044},
    {"tool shoulder", 0xFF189518, 0xFF189518, 60, 1, 2045},
    {"tool shaft", 0xFF009090, 0xFF009090, 61, 1, 2046},
    {"tool holder", 0xFF7F3F3F, 0xFF7F3F3F, 62, 1, 2047},
    {"solid verification stock", 0xFF5B9ADE, 0xFF5B9ADE, 75, 0, 2048},
    {"solid verification rapid collision", 0xFF0000DE, 0xFF0000DE, 76, 0, 2049},
    {"solid verification shoulder collision", 0xFF0000DE, 0xFF0000DE, 78, 0, 2050},
    {"solid verification shaft collision", 0xFF0000DE, 0xFF0000DE, 79, 0, 2051},
    {"solid verification holder collision", 0xFF0000DE, 0xFF0000DE, 80, 0, 2052},
    {"solid verification geometry", 0xFFB66F00, 0xFFB66F00, 81, 0, 2053},
    {"cnccalc backgroundColor", 0xFFE04040, 0xFFE04040, 500, 0, 1274},
    {"cnccalc gridColor", 0xFFFFFFFF, 0xFFFFFFFF, 501, 0, 1275},
    {"cnccalc subGridColor", 0xFFC0C0C0, 0xFFC0C0C0, 502, 0, 1276},
    {"cnccalc axisColor", 0xFFB0B0B0, 0xFFB0B0B0, 503, 0, 1277},
    {"cnccalc drawingColor", 0xFF00FC00, 0xFF00FC00, 504, 0, 1278},
    {"cnccalc selectedElementColor", 0xFFFFFFFF, 0xFFFFFFFF, 505, 0, 1279},
    {"cnccalc selectableElementColor", 0xFF0000FF, 0xFF0000FF, 506, 0, 1280},
    {"cnccalc cncSelectableElementColor", 0xFFFFFF80, 0xFFFFFF80, 507, 0, 1281},
    {"cnccalc cncContourColor", 0xFFEEC9C9, 0xFFEEC9C9, 508, 0, 1282},
    {"cnccalc elementHitColor", 0xFFFF80FF, 0xFFFF80FF, 509, 0, 1283},
    {"main background", 0xFF000000, 0xFF000000, 0, 0, 0},
    {"main background pattern", kGrey, kGrey, 1, 0, 0},
    // The other corners as the colours page derives them from kBackground (lighter and more
    // saturated below, darker at the upper right), so that saving the page unchanged keeps them.
    {"background lower left", 0xFFE46262, 0xFFE46262, 3, 0, 0},
    {"background lower right", 0xFFED8686, 0xFFED8686, 4, 0, 0},
    {"background upper right", 0xFFCB3030, 0xFFCB3030, 5, 0, 0},
    {"toolpath cutting", 0xE0E5E5E5, 0xE0E5E5E5, 25, 1, 0},
    {"toolpath lead in and out", kGrey, kGrey, 26, 1, 0},
    {"toolpath entry", kGrey, kGrey, 20, 1, 0},
    {"toolpath exit", kGrey, kGrey, 21, 1, 0},
    {"toolpath tool change", kGrey, kGrey, 22, 1, 0},
    {"toolpath dwell", kGrey, kGrey, 23, 1, 0},
    {"toolpath tool direction", kGrey, kGrey, 27, 1, 0},
    {"toolpath end point", kGrey, kGrey, 28, 1, 0},
    {"coordinate system axis", kGrey, kGrey, 6, 0, 0},
    {"coordinate system x-axis", 0xFF0000FF, 0xFF0000FF, 7, 0, 0},
    {"coordinate system y-axis", 0xFF00FF00, 0xFF00FF00, 8, 0, 0},
    {"coordinate system z-axis", 0xFFFF0000, 0xFFFF0000, 9, 0, 0},
    {"center system", kGrey, kGrey, 10, 0, 0},
    {"origin", kGrey, kGrey, 11, 0, 0},
    {"normal body", kGrey, kGrey, 12, 0, 0},
    {"normal tip", kGrey, kGrey, 13, 0, 0},
    {"geometry polygon point", kGrey, kGrey, 14, 0, 0},
    {"geometry polygon line", kGrey, kGrey, 15, 0, 0},
    {"highlighted facet", kGrey, kGrey, 16, 0, 0},
    {"highlighted facet boundary", kGrey, kGrey, 17, 0, 0},
    {"edited facet", kGrey, kGrey, 18, 0, 0},
    {"edited facet boundary", kGrey, kGrey, 19, 0, 0},
    {"highlighted toolpath entity linear", 0xC000FFFF, 0xC000FFFF, 33, 1, 0},
    {"highlighted toolpath entity circular", 0xC000FFFF, 0xC000FFFF, 34, 1, 0},
    {"highlighted toolpath entity helical", 0xC000FFFF, 0xC000FFFF, 35, 1, 0},
    {"current tool position", kGrey, kGrey, 36, 0, 0},
    {"current tool direction", kGrey, kGrey, 37, 0, 0},
    {"tool direction toward eye", kGrey, kGrey, 38, 0, 0},
    {"tool direction away from eye", kGrey, kGrey, 39, 0, 0},
    {"accept cancel edge", kGrey, kGrey, 40, 0, 0},
    {"accept cancel background", kGrey, kGrey, 41, 0, 0},
    {"highlighted accept cancel background", kGrey, kGrey, 42, 0, 0},
    {"zoom window", kGrey, kGrey, 43, 1, 0},
    {"zoom window boundary", kGrey, kGrey, 44, 0, 0},
    {"selection window", kGrey, kGrey, 45, 1, 0},
    {"selection window boundary", kGrey, kGrey, 46, 0, 0},
    {"selected object", kGrey, kGrey, 47, 0, 0},
    {"snap point", kGrey, kGrey, 48, 0, 0},
    {"toolpath direction", kGrey, kGrey, 49, 0, 0},
    {"toolpath direction toward eye", kGrey, kGrey, 50, 0, 0},
    {"toolpath direction away from eye", kGrey, kGrey, 51, 0, 0},
    {"measurement arrow", kGrey, kGrey, 52, 0, 0},
    {"bounding box side", 0x26FFFFFF, 0x26FFFFFF, 54, 1, 0},
    {"bounding box upper left front corner", 0xBFFFFFFF, 0xBFFFFFFF, 55, 1, 0},
    {"clipping plane", kGrey, kGrey, 56, 1, 0},
    {"clipping plane intersection", kGrey, kGrey, 57, 0, 0},
    {"tool wireframe", kGrey, kGrey, 58, 0, 0},
    {"tool outline", kGrey, kGrey, 63, 0, 0},
    {"tool highlight section", kGrey, kGrey, 64, 0, 0},
    {"solid verification stock edge", kGrey, kGrey, 74, 0, 0},
    {"solid verification lead collision", 0xFF0000DE, 0xFF0000DE, 77, 0, 0},
};
// Counts the entries at compile time: 27 listed rows plus 56 unlisted ones make 83. Adding or
// dropping a row breaks the build until this number and the count stated in the header are changed
// together.
static_assert(std::size(kColors) == 83, "the table holds 83 colours");

} // namespace

// Takes no arguments and keeps no state, so every call yields the same 83 entries in the same
// order. An entry's position is not its number (the third entry carries 29, the fourth 31, the
// fifth 30), so a lookup by number must search.
std::span<const EcInspectColor> InspectColorTable()
{
    // The array converts implicitly to a span of const entries. Because the array has static
    // storage duration, the span stays valid for the whole program, and nothing is copied.
    return kColors;
}
