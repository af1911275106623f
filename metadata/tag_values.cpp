/*
 * Turns a directory entry's raw bytes into the value text the readers store, and into the number
 * that numeric formats print. FormatTagValue builds the text by field type and then applies the
 * row's format: it either inserts the text at "%s" or prints TagNumericValue. FinishTagValue then
 * passes that text to the row's formatter, or cuts and cleans it. ReadFraction, CodeText and the
 * printing helpers are also used by the formatters.
 */
#include "metadata/tag_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/utf8_text.h"
#include "platform/text_helpers.h"

namespace zarvenna {
namespace {

// Caps the elements listed per value, so a large element count adds at most 128 items to the text.
constexpr std::size_t kMaxElements = 128;
constexpr std::size_t kMaxCleanChars = 50;

bool IsIntegerType(int type) {
  switch (type) {
    case kTypeByte: case kTypeShort: case kTypeLong:
    case kTypeSByte: case kTypeSShort: case kTypeSLong:
      return true;
    default:
      return false;
  }
}

// Reinterprets the 32 bits as signed, so 0xFFFFFFFF prints as -1.
std::string SignedText(std::uint32_t value) {
  return std::to_string(static_cast<std::int32_t>(value));
}

bool ParseInt64(std::string_view text, std::int64_t& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

// Only whole elements are read; trailing bytes short of one are ignored, so 5 bytes of SHORT give
// two numbers. Integer elements go through `codes` when a list is given, and a number the list
// lacks becomes empty text.
std::string FormatElements(std::string_view raw, int type, std::string_view codes, ByteOrder order) {
  const std::size_t size = TypeSize(type);
  if (size == 0) return "0";
  std::string text;
  const std::size_t elements = std::min(raw.size() / size, kMaxElements);
  for (std::size_t i = 0; i < elements; ++i) {
    if (i > 0) text += ", ";
    const std::string_view element = raw.substr(i * size, size);
    if (IsIntegerType(type)) {
      const std::string number = SignedText(IntegerFromBytes(element, order));
      text += codes.empty() ? number : CodeText(codes, number);
    } else if (type == kTypeRational || type == kTypeSRational) {
      // A rational is two 32-bit integers, numerator then denominator, printed unreduced as "n/d".
      text += SignedText(IntegerFromBytes(element.substr(0, 4), order));
      text += '/';
      text += SignedText(IntegerFromBytes(element.substr(4, 4), order));
      if (!codes.empty()) text += CodeText(codes, text);
    } else if (type == kTypeFloat || type == kTypeDouble) {
      text += "-9999.99";
    } else {
      text += "?";
    }
  }
  return text;
}

}  // namespace

std::size_t TypeSize(int type) {
  // Indexed by TIFF type number, for example 1 byte for BYTE and ASCII, 2 for SHORT, 4 for LONG
  // and 8 for RATIONAL and DOUBLE.
  static constexpr std::size_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
  return type >= 0 && type <= 12 ? kSizes[type] : 0;
}

std::string FormatTagValue(std::string_view raw, int type, std::string_view codes,
                           std::string_view format, ByteOrder order) {
  std::string text;
  if (type == kTypeAscii) {
    text.assign(raw);
    // Only one trailing zero byte is removed; zeros inside the text stay until step 5 replaces
    // them.
    if (!text.empty() && text.back() == '\0') text.pop_back();
  } else if (type == kTypeUndefined) {
    // Undefined bytes are quoted up to the first zero byte, and FormatComponentsConfiguration
    // relies on this opening quote.
    text = "\"" + std::string(raw.substr(0, raw.find('\0'))) + "\"";
  } else {
    text = FormatElements(raw, type, codes, order);
  }
  // A format replaces the type text. A "%s" format wraps the text; any other format prints the
  // numeric value, so "F%0.1f" on the rational 56/10 gives "F5.6".
  if (!format.empty()) {
    text = format.find("%s") != std::string_view::npos
               ? FormatText(format, text)
               : FormatNumber(format, TagNumericValue(raw, type, order));
  }
  return text;
}

std::string FinishTagValue(std::string_view text, TagFormatter formatter) {
  if (formatter == nullptr) return CleanValueText(text);
  // A formatter may hand back the value's bytes as they came (a text it does
  // not know); a zero byte there would end the text early wherever it goes.
  std::string finished = formatter(text);
  std::replace(finished.begin(), finished.end(), '\0', '.');
  return finished;
}

std::string CleanValueText(std::string_view text) {
  return ReplaceControlCharacters(Utf8Prefix(text, kMaxCleanChars));
}

std::string ReplaceControlCharacters(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32) c = '.';
  }
  return shown;
}

double TagNumericValue(std::string_view raw, int type, ByteOrder order) {
  // The cast through int32 makes a value with the top bit set negative, even for unsigned types.
  if (IsIntegerType(type)) return static_cast<std::int32_t>(IntegerFromBytes(raw, order));
  if (type == kTypeRational || type == kTypeSRational) {
    // Fewer than 8 bytes cannot hold one rational, so the value is 0.
    if (raw.size() < 8) return 0;
    const auto numerator = static_cast<std::int32_t>(IntegerFromBytes(raw.substr(0, 4), order));
    const auto denominator = static_cast<std::int32_t>(IntegerFromBytes(raw.substr(4, 4), order));
    return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator;
  }
  return 0;
}

std::string CodeText(std::string_view codes, std::string_view number) {
  // Both sides are fenced with commas so a number matches only a whole entry. For codes
  // "0:Off,1:On,11:Auto" and number " 1", the key ",1:" finds "On" and never the ",11:" entry.
  const std::string key = "," + std::string(TrimSpaces(number)) + ":";
  const std::string list = "," + std::string(codes) + ",";
  const std::size_t found = list.find(key);
  if (found == std::string::npos) return {};
  const std::size_t from = found + key.size();
  return list.substr(from, list.find(',', from) - from);
}

double ReadFraction(std::string_view text) {
  text = TrimSpaces(text);
  std::int64_t whole = 0;
  // An optional whole part before the first blank is added to the fraction: "1 1/2" reads as (1 +
  // 2*1)/2 = 1.5. A text without a slash, such as "5", reads as 0.
  const std::size_t blank = text.find(' ');
  if (blank != std::string_view::npos) {
    if (!ParseInt64(text.substr(0, blank), whole)) return 0;
    text = TrimSpaces(text.substr(blank + 1));
  }
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return 0;
  std::int64_t numerator = 0;
  std::int64_t denominator = 0;
  if (!ParseInt64(text.substr(0, slash), numerator) ||
      !ParseInt64(text.substr(slash + 1), denominator) || denominator == 0) {
    return 0;
  }
  const double d = static_cast<double>(denominator);
  return (static_cast<double>(numerator) + d * static_cast<double>(whole)) / d;
}

std::int32_t RoundToInt32(double value) {
  // NaN is mapped to 0 here because both range checks below are false for it.
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  // The bounds are compared as doubles after rounding, so 3e9 yields INT32_MAX rather than an
  // out-of-range cast.
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(rounded);
}

std::string FormatNumber(std::string_view format, double value) {
  const std::string pattern(format);
  char buffer[512];
  // snprintf returns the length it wanted; when that exceeds the buffer, only the 511 characters
  // actually written are kept.
  const int written = std::snprintf(buffer, sizeof buffer, pattern.c_str(), value);
  if (written < 0) return {};
  return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
}

std::string FormatText(std::string_view format, std::string_view text) {
  // Only the first "%s" is replaced; the rest of the format is copied as it stands.
  const std::size_t at = format.find("%s");
  if (at == std::string_view::npos) return std::string(format);
  std::string result(format.substr(0, at));
  result += text;
  result += format.substr(at + 2);
  return result;
}

}  // namespace zarvenna
