// The formatters of the EXIF and GPS tables: each turns a value text (after
// formatting steps 1 to 4) into the text shown for the tag.
#pragma once

#include <string>
#include <string_view>

namespace zarvenna {

std::string FormatComponentsConfiguration(std::string_view text);  // "\"\x01\x02\x03\"" -> YCbCr
std::string FormatShutterSpeed(std::string_view text);             // APEX value -> "0.0039 sec (1/256)"
std::string FormatFlash(std::string_view text);                    // 25 -> "On, auto mode"; throws on non-integers
std::string FormatUserComment(std::string_view text);              // drops the character-code prefix
std::string FormatXpText(std::string_view text);                   // UCS-2 byte list -> text
std::string FormatGpsCoordinate(std::string_view text);            // d, m, s -> "51 Degrees 30 Minutes 30 Seconds"
std::string FormatGpsTimeStamp(std::string_view text);             // h, m, s -> "10:22:33"

// Text split at ", " (the element separator of formatted values).
std::string_view NthListItem(std::string_view text, std::size_t index);

}  // namespace zarvenna
