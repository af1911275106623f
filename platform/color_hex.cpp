/*
 * Converts between the in-memory colour, which has red in the low byte, and the stored text, which
 * puts red first, so each direction swaps the red and blue bytes.
 */
#include "platform/color_hex.h"

#include <charconv>

#include <fmt/format.h>

namespace zarvenna {

std::string ColorToHex(std::uint32_t color) {
  const unsigned red = color & 0xFF;
  const unsigned green = (color >> 8) & 0xFF;
  const unsigned blue = (color >> 16) & 0xFF;
  return fmt::format("{:02X}{:02X}{:02X}", red, green, blue);
}

std::optional<std::uint32_t> HexToColor(std::string_view hex) {
  if (hex.size() != 6) return std::nullopt;
  std::uint32_t rgb = 0;
  // from_chars would accept a sign or fewer digits; six hex digits are required.
  for (char c : hex) {
    const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit) return std::nullopt;
  }
  // This cannot fail here: the six checked digits always fit in 24 bits.
  std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
  const std::uint32_t red = (rgb >> 16) & 0xFF;
  const std::uint32_t green = (rgb >> 8) & 0xFF;
  const std::uint32_t blue = rgb & 0xFF;
  // Example: "74685A" gives rgb 0x74685A and returns 0x5A6874.
  return red | (green << 8) | (blue << 16);
}

}  // namespace zarvenna
