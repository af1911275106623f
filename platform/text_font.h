// Drawing and measuring text in the program's default user-interface font: the
// fontconfig match for "sans-serif" at 8 points on a 96 dpi surface, through
// FreeType. Characters the first font lacks come from the next fonts fontconfig
// ranks for that pattern, so any Unicode text the installed fonts cover is
// drawn. Text is laid out left to right, one glyph per character, without
// kerning or shaping.
//
// The same code measures a text and draws it, so an area computed from
// MeasureText covers exactly what DrawTextOpaque paints.
//
// Thread-safe: the fonts are loaded on first use and shared behind one lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace zarvenna {

// Raised when no font can be found or loaded.
class TextFontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TextExtent {
  int width = 0;   // sum of the characters' advances, in pixels
  int height = 0;  // the font's line height (ascent + descent), in pixels
  bool operator==(const TextExtent&) const = default;
};

// Pixels owned by the caller: 3 bytes per pixel (any channel order, all three
// get the same value), rows `stride` bytes apart.
struct RgbRasterView {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
};

// The extent of `utf8_text` in the default font. Invalid UTF-8 bytes count as
// one replacement character each. Empty text measures 0 wide and a line high.
TextExtent MeasureText(std::string_view utf8_text);

// Paints a white box of MeasureText(utf8_text) with its top-left corner at
// (left, top) and draws the text on it in black, anti-aliased; everything is
// clipped to the box and to the raster.
void DrawTextOpaque(RgbRasterView raster, int left, int top, std::string_view utf8_text);

}  // namespace zarvenna
