// Turning a directory entry's raw bytes into a value text and into a number:
// the formatting rules shared by the EXIF walk, the GPS directory and the
// maker-note reader. Pure functions, safe on any input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "metadata/end_ind.h"
#include "metadata/tag_entry.h"

namespace zarvenna {

// Field types of the TIFF directory entries.
enum TiffType : int {
  kTypeByte = 1, kTypeAscii = 2, kTypeShort = 3, kTypeLong = 4, kTypeRational = 5,
  kTypeSByte = 6, kTypeUndefined = 7, kTypeSShort = 8, kTypeSLong = 9,
  kTypeSRational = 10, kTypeFloat = 11, kTypeDouble = 12,
};

// Bytes per element of a field type; 0 for type 0 and for types above 12.
std::size_t TypeSize(int type);

// Formatting steps 1 to 4: the text of a value before its formatter (or the cut).
std::string FormatTagValue(std::string_view raw, int type, std::string_view codes,
                           std::string_view format, ByteOrder order);

// Step 5: the formatter's text when there is one, otherwise the first 50
// characters with every character below code 32 replaced by ".". Either way the
// text holds no zero byte.
std::string FinishTagValue(std::string_view text, TagFormatter formatter);
std::string CleanValueText(std::string_view text);

// `text` with every character below code 32 replaced by ".": how a value from a
// picture is shown, so that no control character of a stranger's file reaches
// a terminal or cuts a text short.
std::string ReplaceControlCharacters(std::string_view text);

// The number a value stands for: integers from all raw bytes, the first
// rational as a quotient (0 for a zero denominator), 0 for other types.
double TagNumericValue(std::string_view raw, int type, ByteOrder order);

// The text that `codes` gives for `number` ("" when not listed).
std::string CodeText(std::string_view codes, std::string_view number);

// "[w ]n/d" as a number, 0 when the text does not read that way.
double ReadFraction(std::string_view text);

// Nearest integer, ties to even; values outside 32 bits (and NaN) are clamped
// (NaN gives 0), so hostile numbers never overflow.
std::int32_t RoundToInt32(double value);

// `format` ("%5.2f", "F%0.1f", ...) applied to one number, or to one text when
// it holds "%s". Formats come only from this system's own tables.
std::string FormatNumber(std::string_view format, double value);
std::string FormatText(std::string_view format, std::string_view text);


}  // namespace zarvenna
