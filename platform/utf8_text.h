// Small text rules shared by the stores and lists: character counts of UTF-8 text
// (a cut never splits a character) and ASCII-only case folding, which is how the
// system compares names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarvenna {

// The first `max_chars` characters of `text`. A byte that does not start a valid
// UTF-8 sequence counts as one character, so any input is cut safely.
std::string_view Utf8Prefix(std::string_view text, std::size_t max_chars);
std::size_t Utf8Length(std::string_view text);

// Appends the UTF-8 bytes of the code point `code`. REQUIRES: code <= 0x10FFFF.
void AppendUtf8(std::string& out, std::uint32_t code);

std::string AsciiLower(std::string_view text);
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

}  // namespace zarvenna
