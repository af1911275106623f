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

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

void AppendHexByte(std::string& out, char c) {
  const auto byte = static_cast<unsigned char>(c);
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// The length of a line break tag "<br>", "<br/>" or "<br />" (any letter case,
// any blanks before the slash) at text[at]; 0 when there is none.
std::size_t BreakTagAt(std::string_view text, std::size_t at) {
  if (at + 3 > text.size() || !EqualsIgnoreAsciiCase(text.substr(at, 3), "<br")) return 0;
  std::size_t end = at + 3;
  while (end < text.size() && text[end] == ' ') ++end;
  if (end < text.size() && text[end] == '/') ++end;
  if (end < text.size() && text[end] == '>') return end + 1 - at;
  return 0;
}

// The scheme of an address ("http" of "http://..."), lower case; empty for a
// relative address. What precedes the first ':' is a scheme only when it is
// one by its letters and no '/', '?' or '#' comes before it, as browsers read it.
std::string SchemeOf(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view head = address.substr(0, colon);
  if (!IsAsciiLetter(head[0])) return {};
  const bool plain = std::all_of(head.begin(), head.end(), [](char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
  });
  return plain ? AsciiLower(head) : std::string();
}

bool IsLinkScheme(const std::string& scheme) {
  static constexpr std::array<std::string_view, 5> kSchemes = {"http", "https", "ftp", "mailto", "file"};
  return std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '~': out += "&#126;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string LegendHtml(std::string_view legend) {
  std::string out;
  std::size_t line_start = 0;
  for (std::size_t at = 0; at < legend.size(); ++at) {
    const std::size_t tag = BreakTagAt(legend, at);
    if (tag == 0) continue;
    out += EscapeHtml(legend.substr(line_start, at - line_start));
    out += "<br>";
    at += tag - 1;
    line_start = at + 1;
  }
  out += EscapeHtml(legend.substr(line_start));
  return out;
}

std::string EscapeUrlSegment(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (IsInert(c)) {
      out += c;
    } else {
      out += '%';
      AppendHexByte(out, c);
    }
  }
  return out;
}

std::string EscapeLinkAddress(std::string_view address) {
  std::string cleaned;
  for (const char c : address) {
    if (!IsControl(c)) cleaned += c;
  }
  const std::size_t first = cleaned.find_first_not_of(' ');
  cleaned = first == std::string::npos ? "" : cleaned.substr(first, cleaned.find_last_not_of(' ') + 1 - first);
  const std::string scheme = SchemeOf(cleaned);
  if (!scheme.empty() && !IsLinkScheme(scheme)) return "#";
  // What a URL cannot carry as it is (blanks, quotes, angle brackets, letters
  // outside ASCII in an album folder's name) is written as %XX.
  std::string encoded;
  for (const char c : cleaned) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos) {
      encoded += '%';
      AppendHexByte(encoded, c);
    } else {
      encoded += c;
    }
  }
  return EscapeHtml(encoded);
}

std::string EscapeJsString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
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
  const bool hex = value.size() == 6 && std::all_of(value.begin(), value.end(), IsHexDigit);
  return std::string(hex ? value : fallback);
}

std::string PlainCharSet(std::string_view value) {
  const bool plain = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '_' || c == '.' || c == ':';
  });
  return plain ? std::string(value) : "iso-8859-1";
}

}  // namespace zarvenna
