#pragma once
// Turns the text typed into a character or pattern field into bytes: backslash escapes name
// control characters ("\CR", "\dc3"), decimal codes ("\13") or the letters n, r and t.

#include <cstddef>
#include <string>
#include <string_view>

struct ControlCharacterName {
    const char* name;
    unsigned char code;
};

// The names a field offers for insertion and understands after a backslash: codes 0 to 32 in
// order, then 127.
inline constexpr ControlCharacterName kControlCharacterNames[] = {
    {"NUL", 0},   {"SOH", 1},   {"STX", 2},   {"ETX", 3},   {"EOT", 4},   {"ENQ", 5},
    {"ACK", 6},   {"BEL", 7},   {"BS", 8},    {"HT", 9},    {"LF", 10},   {"VT", 11},
    {"FF", 12},   {"CR", 13},   {"SO", 14},   {"SI", 15},   {"DLE", 16},  {"DC1", 17},
    {"DC2", 18},  {"DC3", 19},  {"DC4", 20},  {"NAK", 21},  {"SYN", 22},  {"ETB", 23},
    {"CAN", 24},  {"EM", 25},   {"SUB", 26},  {"ESC", 27},  {"FS", 28},   {"GS", 29},
    {"RS", 30},   {"US", 31},   {"SPC", 32},  {"DEL", 127},
};

// Decodes text left to right. size is the room of the caller's buffer including its terminator:
// values outside 1..16383 mean 256, and at most size - 1 bytes are produced. With keepSpaces
// off every space is dropped; with it on a space right after an escape is still dropped, so
// that a space can separate an escape from what follows ("\CR \LF").
std::string DecodeEscapes(std::string_view text, bool keepSpaces, int size);
