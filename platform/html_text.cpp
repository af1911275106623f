#include "platform/html_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// Letters, digits, '-', '.' and '_': the same in every place a page puts text.
bool IsInert(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_'; }

int HexValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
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

// The character a numeric reference's digits name ("35" or "x23"); none for
// digits that are not a number or a code point no text may hold.
bool NumericReference(std::string_view digits, std::uint32_t& code) {
  const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
  if (hex) digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 7) return false;
  code = 0;
  for (const char c : digits) {
    if (hex ? !IsHexDigit(c) : !IsAsciiDigit(c)) return false;
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(HexValue(c));
  }
  return code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// What the reference `name` (between '&' and ';') stands for; false when it
// is not one this reader knows.
bool ReferenceText(std::string_view name, std::string& out) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNamed = {{
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"},
  }};
  if (!name.empty() && name[0] == '#') {
    std::uint32_t code = 0;
    if (!NumericReference(name.substr(1), code)) return false;
    AppendUtf8(out, code);
    return true;
  }
  for (const auto& [named, text] : kNamed) {
    if (name == named) {
      out += text;
      return true;
    }
  }
  return false;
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

std::string EscapeUrlSegment(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (IsInert(c)) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string SafeLinkAddress(std::string_view address) {
  std::string cleaned;
  for (const char c : address) {
    if (!IsControl(c)) cleaned += c;
  }
  const std::size_t first = cleaned.find_first_not_of(' ');
  cleaned = first == std::string::npos ? "" : cleaned.substr(first, cleaned.find_last_not_of(' ') + 1 - first);
  const std::string scheme = SchemeOf(cleaned);
  if (!scheme.empty() && !IsLinkScheme(scheme)) return "#";
  return cleaned;
}

std::string EscapeLinkAddress(std::string_view address) {
  // What a URL cannot carry as it is (blanks, quotes, angle brackets, letters
  // outside ASCII in an album folder's name) is written as %XX.
  std::string encoded;
  for (const char c : SafeLinkAddress(address)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos) {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    } else {
      encoded += c;
    }
  }
  return EscapeHtml(encoded);
}

std::string UnescapeHtml(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  std::size_t at = 0;
  while (at < html.size()) {
    const std::size_t amp = html.find('&', at);
    out += html.substr(at, amp == std::string_view::npos ? std::string_view::npos : amp - at);
    if (amp == std::string_view::npos) break;
    const std::size_t semicolon = html.find(';', amp + 1);
    // References are short; a far ';' belongs to other text.
    if (semicolon != std::string_view::npos && semicolon - amp <= 10 &&
        ReferenceText(html.substr(amp + 1, semicolon - amp - 1), out)) {
      at = semicolon + 1;
    } else {
      out += '&';
      at = amp + 1;
    }
  }
  return out;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 2 < text.size() && IsHexDigit(text[at + 1]) && IsHexDigit(text[at + 2])) {
      out += static_cast<char>(HexValue(text[at + 1]) * 16 + HexValue(text[at + 2]));
      at += 2;
    } else {
      out += text[at];
    }
  }
  return out;
}

}  // namespace zarvenna
