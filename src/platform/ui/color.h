#pragma once
// Colours of the window models: plain RGB values and the 16-colour palette that the charts draw in.
#include <array>
#include <cstdint>

namespace deriza {

struct Color {
  uint8_t R = 0, G = 0, B = 0;
  friend constexpr bool operator==(Color, Color) = default;
};

constexpr Color Rgb(int r, int g, int b) {
  return Color{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// The 16-colour palette by index 0..15.
inline constexpr std::array<Color, 16> kPalette16 = {{
    Rgb(0, 0, 0),        // 0 black
    Rgb(0, 0, 128),      // 1 blue
    Rgb(0, 128, 0),      // 2 green
    Rgb(0, 128, 128),    // 3 cyan
    Rgb(128, 0, 0),      // 4 red
    Rgb(128, 0, 128),    // 5 magenta
    Rgb(128, 128, 0),    // 6 dark yellow
    Rgb(192, 192, 192),  // 7 light grey
    Rgb(128, 128, 128),  // 8 grey
    Rgb(0, 0, 255),      // 9 light blue
    Rgb(0, 255, 0),      // 10 light green
    Rgb(0, 255, 255),    // 11 light cyan
    Rgb(255, 0, 0),      // 12 light red
    Rgb(255, 0, 255),    // 13 light magenta
    Rgb(255, 255, 0),    // 14 yellow
    Rgb(255, 255, 255),  // 15 white
}};

// Palette colour `index`; an index outside 0..15 wraps around the palette (never read outside it).
constexpr Color Palette16(int index) { return kPalette16[static_cast<unsigned>(((index % 16) + 16) % 16)]; }

// The palette index whose colour is `c`, or -1 when `c` is not a palette colour (for test messages).
constexpr int PaletteIndexOf(Color c) {
  for (int i = 0; i < 16; ++i)
    if (kPalette16[static_cast<unsigned>(i)] == c) return i;
  return -1;
}

// The desktop's default colours for controls that the windows do not colour themselves.
inline constexpr Color kButtonFace = Rgb(240, 240, 240);
inline constexpr Color kWindowBack = Rgb(255, 255, 255);
inline constexpr Color kWindowText = Rgb(0, 0, 0);

}  // namespace deriza
