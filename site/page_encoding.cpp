/*
 * Converts UTF-8 page text into the page's declared character set one character at a time. ASCII
 * bytes pass straight through. Other characters are decoded by DecodeAt; for UTF-8 they are copied
 * whole, and for another set iconv converts them. A character that cannot be converted, or that is
 * invalid, becomes a numeric reference. The iconv handle lives in Converter, which is held only
 * when the set passes the ASCII probe in the constructor.
 */
#include "site/page_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsUtf8Name(const std::string& charset) {
  const std::string name = AsciiLower(charset);
  return name == "utf-8" || name == "utf8";
}

// Decodes the UTF-8 sequence at text[at]; sets `length` to its byte count.
// An invalid or cut sequence gives the replacement character for one byte.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  // Any byte above 0x7F falls into one of the multibyte branches or into the invalid-lead branch.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  length = 1;
  int extra = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if (lead < 0x80) return lead;
  // "é" is C3 A9: the lead gives extra 1 and code 0x03, and the continuation adds 0x29, so (0x03
  // << 6) | 0x29 = 0xE9.
  if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07; minimum = 0x10000; }
  else return kReplacement;
  // The sequence's last byte, at + extra, must lie inside the text; a cut sequence ends here with
  // length still 1.
  if (at + extra >= text.size()) return kReplacement;
  for (int i = 1; i <= extra; ++i) {
    const std::uint8_t next = byte(at + i);
    if ((next & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms (C0 80 gives 0, below 0x80), values past U+10FFFF and surrogates are rejected,
  // so each of them consumes one byte.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kReplacement;
  length = static_cast<std::size_t>(extra) + 1;
  return code;
}

void AppendReference(std::string& out, char32_t code) {
  out += "&#";
  out += std::to_string(static_cast<std::uint32_t>(code));
  out += ';';
}

}  // namespace

struct PageEncoding::Converter {
  // -1 is iconv_open's failure value; the destructor closes only a handle that was really opened.
  iconv_t handle = reinterpret_cast<iconv_t>(-1);
  ~Converter() {
    if (handle != reinterpret_cast<iconv_t>(-1)) iconv_close(handle);
  }

  // The bytes of one character in the target set; false when it has none.
  bool Convert(std::string_view utf8_char, std::string& out) {
    // Resets the shift state so each character converts from the initial state, independent of the
    // one before it.
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* in = const_cast<char*>(utf8_char.data());
    std::size_t in_left = utf8_char.size();
    char* result = buffer;
    std::size_t out_left = sizeof buffer;
    if (iconv(handle, &in, &in_left, &result, &out_left) == static_cast<std::size_t>(-1)) return false;
    // Flushes any closing shift sequence; out is appended only after both calls succeed, so a
    // failure leaves it untouched.
    if (iconv(handle, nullptr, nullptr, &result, &out_left) == static_cast<std::size_t>(-1)) return false;
    out.append(buffer, static_cast<std::size_t>(result - buffer));
    return true;
  }
};

// For UTF-8 no converter is made, because Encode copies valid sequences itself.
PageEncoding::PageEncoding(const std::string& charset) : utf8_(IsUtf8Name(charset)) {
  if (utf8_) return;
  auto converter = std::make_unique<Converter>();
  converter->handle = iconv_open(charset.c_str(), "UTF-8");
  // If iconv cannot open this set, converter_ stays null and the local Converter is dropped, which
  // gives ASCII plus references.
  if (converter->handle == reinterpret_cast<iconv_t>(-1)) return;
  // The templates are ASCII: a set that would turn them into other bytes
  // (UTF-16, EBCDIC) is not one a page can be written in here.
  std::string probe;
  // '<' must convert to the same single byte, or the set is refused and converter_ stays null.
  if (!converter->Convert("<", probe) || probe != "<") return;
  converter_ = std::move(converter);
}

PageEncoding::~PageEncoding() = default;

std::string PageEncoding::Encode(std::string_view text) const {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x80) {
      out += text[at++];
      continue;
    }
    std::size_t length = 1;
    const char32_t code = DecodeAt(text, at, length);
    if (utf8_) {
      // In UTF-8, only an invalid byte (a replacement with length 1) is rewritten as the three
      // bytes of U+FFFD; a valid sequence, even one that encodes U+FFFD itself, is copied.
      if (code == kReplacement && length == 1) out += "\xEF\xBF\xBD";
      else out.append(text, at, length);
    } else if (code == kReplacement || !converter_ ||
               !converter_->Convert(text.substr(at, length), out)) {
      // "€" (U+20AC) written for iso-8859-1 has no byte there and becomes "&#8364;"; an invalid
      // byte becomes "&#65533;".
      AppendReference(out, code);
    }
    at += length;
  }
  return out;
}

}  // namespace zarvenna
