// Colours as the album file stores them: six hexadecimal digits, red, green,
// blue, without prefix ("74685A"). In memory a colour is the platform's value
// with red in the low byte, then green, then blue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvenna {

// Six upper-case digits, red first. Bits above the blue byte are ignored.
std::string ColorToHex(std::uint32_t color);

// The colour of six hexadecimal digits in either case; nothing for any other
// text (a hand-edited "#FFF" or "white"), so the caller can fall back to its default.
std::optional<std::uint32_t> HexToColor(std::string_view hex);

}  // namespace zarvenna
