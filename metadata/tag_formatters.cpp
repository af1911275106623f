/*
 * Display formatters for single EXIF and GPS values, plus the list splitting they share. Each one
 * takes the value text that FormatTagValue produced. It reads numbers from that text through
 * ReadFraction or a strict integer parse and builds the shown text with FormatNumber. Only
 * FormatFlash throws (MetadataError) on text it cannot read; the others turn unreadable input into
 * zeros or empty text.
 */
#include "metadata/tag_formatters.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "metadata/end_ind.h"
#include "metadata/tag_values.h"
#include "platform/text_helpers.h"

namespace zarvenna {
namespace {

// The character with code `code`, as UTF-8 (codes above 0xFF cannot occur here).
void AppendCodePoint(std::string& out, unsigned code) {
  // Two bytes of UTF-8 are enough because callers pass only codes below 0x100: 0xE9 becomes 0xC3
  // 0xA9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Blanks around the number and one leading '+' are allowed; an empty text or any leftover
// character fails.
bool ParseInt(std::string_view text, long long& out) {
  text = TrimSpaces(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

// Skips `index` separators. With fewer items than that the result is empty, which ReadFraction
// reads as 0. For "51/1, 30/1, 0/1", index 1 gives "30/1".
std::string_view NthListItem(std::string_view text, std::size_t index) {
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t comma = text.find(", ");
    if (comma == std::string_view::npos) return {};
    text.remove_prefix(comma + 2);
  }
  return text.substr(0, text.find(", "));
}

// Index 0 is skipped because it is the opening quote FormatTagValue puts round undefined values,
// and at most four bytes are read after it. The closing quote and codes outside 1 to 6 add
// nothing, so "\"\x01\x02\x03\"" gives YCbCr.
std::string FormatComponentsConfiguration(std::string_view text) {
  static constexpr const char* kComponents[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
  std::string result;
  for (std::size_t i = 1; i <= 4 && i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code >= 1 && code <= 6) result += kComponents[code];
  }
  return result;
}

// The value is an APEX time, 2 to the minus value in seconds: "8/1" gives 1/256 = 0.0039. The
// fraction is appended only for times up to half a second. Unreadable text reads as 0 and gives
// "1.0000 sec".
std::string FormatShutterSpeed(std::string_view text) {
  const double seconds = 1.0 / std::pow(2.0, ReadFraction(text));
  std::string result = FormatNumber("%4.4f sec", seconds);
  if (seconds <= 0.5 && seconds > 0) {
    result += FormatNumber(" (1/%.0f)", RoundToInt32(1.0 / seconds));
  }
  return result;
}

// Bit 0 is On or Off, bits 1-2 the return, bits 3-4 the mode, and bits 5 and 6 are single flags.
// For 25 = 0x19, bit 0 gives On and bits 3-4 are 0x18, so the result is "On, auto mode".
std::string FormatFlash(std::string_view text) {
  long long value = 0;
  if (!ParseInt(text, value)) throw MetadataError("'" + std::string(text) + "' is not a valid integer value");
  const auto f = static_cast<std::uint64_t>(value);
  std::string result = (f & 1) ? "On" : "Off";
  switch (f & 6) {
    case 2: result += ", UNKNOWN"; break;
    case 4: result += ", no strobe return"; break;
    case 6: result += ", strobe return"; break;
    default: break;
  }
  switch (f & 0x18) {
    case 0x08: result += ", forced"; break;
    case 0x10: result += ", surpressed"; break;
    case 0x18: result += ", auto mode"; break;
    default: break;
  }
  if (f & 0x20) result += ", no flash function";
  if (f & 0x40) result += ", red-eye reduction";
  return result;
}

// The first eight bytes are dropped whole; a text of eight bytes or fewer gives an empty comment.
std::string FormatUserComment(std::string_view text) {
  return text.size() > 8 ? std::string(text.substr(8)) : std::string();
}

// Only odd-numbered items are kept, never the last item, and each only when it reads as 1 to 255.
// So "72,0,105,0,0,0" yields "Hi": item 5 is zero and adds nothing, and even items are skipped
// outright.
std::string FormatXpText(std::string_view text) {
  std::size_t commas = 0;
  for (char c : text) commas += c == ',';
  std::string result;
  std::string_view rest = text;
  for (std::size_t position = 1; position <= commas + 1 && !rest.empty(); ++position) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    long long code = 0;
    if (position % 2 == 1 && position <= commas && ParseInt(item, code) && code > 0 && code < 0x100) {
      AppendCodePoint(result, static_cast<unsigned>(code));
    }
  }
  return result;
}

// A zero seconds value means the minutes may carry the fraction, so 30.5 minutes becomes 30
// minutes and 30 seconds. %0.0f rounds each part to a whole number.
std::string FormatGpsCoordinate(std::string_view text) {
  const double degrees = ReadFraction(NthListItem(text, 0));
  double minutes = ReadFraction(NthListItem(text, 1));
  double seconds = ReadFraction(NthListItem(text, 2));
  if (seconds == 0) {
    const double whole = std::trunc(minutes);
    seconds = (minutes - whole) * 60;
    minutes = whole;
  }
  return FormatNumber("%0.0f Degrees ", degrees) + FormatNumber("%0.0f Minutes ", minutes) +
         FormatNumber("%0.0f Seconds", seconds);
}

// Parts are rounded and not padded, so 9, 5, 3 gives "9:5:3".
std::string FormatGpsTimeStamp(std::string_view text) {
  return FormatNumber("%0.0f:", ReadFraction(NthListItem(text, 0))) +
         FormatNumber("%0.0f:", ReadFraction(NthListItem(text, 1))) +
         FormatNumber("%0.0f", ReadFraction(NthListItem(text, 2)));
}

}  // namespace zarvenna
