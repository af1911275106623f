/*
 * Escapes values for the place each one lands in a page: legend text with its line breaks, strings
 * inside script addresses, colours and character set names. Unknown colours and set names are
 * replaced by a fallback rather than escaped. The script helpers build on AppendHexByte, and
 * LegendHtml builds on BreakTagAt.
 */
#include "site/html_escape.h"

#include <algorithm>
#include <array>

#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Letters, digits, '-', '.' and '_': the same in every place a page puts text.
bool IsInert(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_'; }

// Two upper-case hex digits, high nibble first: a quote (0x27) gives "27".
void AppendHexByte(std::string& out, char c) {
  const auto byte = static_cast<unsigned char>(c);
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// The length of a line break tag "<br>", "<br/>" or "<br />" (any letter case,
// any blanks before the slash) at text[at]; 0 when there is none.
std::size_t BreakTagAt(std::string_view text, std::size_t at) {
  // Matches "<br" in any case, then spaces, an optional '/', and '>': "<BR />" gives 6, while "<br
  // x>" or "<bra>" gives 0.
  if (at + 3 > text.size() || !EqualsIgnoreAsciiCase(text.substr(at, 3), "<br")) return 0;
  std::size_t end = at + 3;
  while (end < text.size() && text[end] == ' ') ++end;
  if (end < text.size() && text[end] == '/') ++end;
  if (end < text.size() && text[end] == '>') return end + 1 - at;
  return 0;
}

}  // namespace

std::string LegendHtml(std::string_view legend) {
  std::string out;
  std::size_t line_start = 0;
  for (std::size_t at = 0; at < legend.size(); ++at) {
    // Text between breaks is escaped as it stands, and each break is written as plain "<br>":
    // "a<BR/>b" gives "a<br>b".
    const std::size_t tag = BreakTagAt(legend, at);
    if (tag == 0) continue;
    out += EscapeHtml(legend.substr(line_start, at - line_start));
    out += "<br>";
    // Moves to the tag's '>'; the loop's ++at then steps past it, and the next text starts there.
    at += tag - 1;
    line_start = at + 1;
  }
  out += EscapeHtml(legend.substr(line_start));
  return out;
}

std::string EscapeJsString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Bytes of 0x80 and above pass unchanged so multibyte UTF-8 stays whole; "it's" gives
    // "it\x27s".
    if (IsInert(c) || static_cast<unsigned char>(c) >= 0x80) {
      out += c;
    } else {
      out += "\\x";
      AppendHexByte(out, c);
    }
  }
  return out;
}

std::string EscapeJsStringInAddress(std::string_view text) {
  return EscapeUrlSegment(EscapeJsString(text));
}

std::string CssColourOr(std::string_view value, std::string_view fallback) {
  // Exactly six hex digits in either case: "ff00AA" is kept, while "red" or "#ff00aa" gives the
  // fallback.
  const bool hex = value.size() == 6 && std::all_of(value.begin(), value.end(), IsHexDigit);
  return std::string(hex ? value : fallback);
}

std::string PlainCharSet(std::string_view value) {
  const bool plain = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '_' || c == '.' || c == ':';
  });
  // An empty name or one with any other character, such as a blank or a quote, gives "iso-8859-1".
  return plain ? std::string(value) : "iso-8859-1";
}

}  // namespace zarvenna
