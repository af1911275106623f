// The record of one metadata tag: a row of the EXIF, GPS and maker-note tables,
// and an entry of every tag list the readers fill. Plain data, freely copied.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zarvenna {

// Turns a formatted value text into its display text. May throw MetadataError
// (metadata/end_ind.h) on text it cannot read; the reader treats that as a
// failure of the directory being walked.
using TagFormatter = std::string (*)(std::string_view text);

// Origin marker of entries added by the maker-note reader.
inline constexpr std::int32_t kMakerNoteOrigin = 1;

struct TTagEntry {
  std::int32_t origin = 0;        // kMakerNoteOrigin for maker-note entries, else 0
  std::uint16_t type = 0;         // TIFF field type (IPTC: record number); 0 in the tables
  std::uint16_t tag = 0;          // 0 marks the "Unknown" record, which is never kept
  std::string name;               // the key by which values are looked up
  std::string description;
  std::string codes;              // "number:text,number:text,..."
  std::string value;              // the formatted value text
  std::string raw;                // the value's bytes as found
  std::int32_t value_position = 0;
  std::string format;             // printf-style, applied in formatting step 4
  std::int32_t raw_size = 0;      // IPTC: the dataset's maximum length
  TagFormatter formatter = nullptr;
};

}  // namespace zarvenna
