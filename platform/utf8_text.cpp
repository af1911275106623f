/*
 * Measures and cuts UTF-8 text by characters, counting any byte that does not begin a well-formed
 * sequence as one character. Also folds only ASCII letters, for comparing names without regard to
 * case, and turns a code point back into its UTF-8 bytes.
 */
#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

// Length in bytes of the valid UTF-8 sequence at `pos`, or 1 when it is not one.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
  // Lead bytes C2–DF, E0–EF and F0–F4 announce 2, 3 or 4 bytes; any other byte, including a stray
  // continuation byte, keeps length 1.
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  // A sequence that runs past the end, or whose following bytes are not all 10xxxxxx, gives 1, so
  // callers step over the lead byte alone. Example: "é" is C3 A9, giving 2.
  if (length == 1 || pos + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view Utf8Prefix(std::string_view text, std::size_t max_chars) {
  std::size_t pos = 0;
  // Example: "héllo" with max_chars 2 advances 1 byte, then 2, and returns the first 3 bytes,
  // "hé".
  for (std::size_t chars = 0; chars < max_chars && pos < text.size(); ++chars) {
    pos += SequenceLength(text, pos);
  }
  return text.substr(0, pos);
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += SequenceLength(text, pos)) ++chars;
  return chars;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// Example: 0xE9 takes the two-byte branch and appends C3 A9.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace zarvenna
