#pragma once
// Small colour squares for list rows, one per colour, made once and kept: a grey frame around
// the colour on a transparent 16×16 image. The cache holds at most kMaxIcons colours; every
// further colour shows the first image made.

#include <QIcon>

#include <cstdint>
#include <unordered_map>

class ColorSwatchIcons {
public:
    static constexpr std::size_t kMaxIcons = 1024;
    static constexpr int kSize = 16;

    // The swatch of the low 24 bits of value (0x00BBGGRR).
    QIcon Icon(std::uint32_t value);
    std::size_t Count() const { return icons_.size(); }

private:
    static QIcon Draw(std::uint32_t color);

    std::unordered_map<std::uint32_t, QIcon> icons_;
    QIcon first_;
};
