// The EXIF/TIFF and GPS tag tables and their lookups. The tables are built once
// (on first use, safely for concurrent first users) and are read-only after.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "metadata/tag_entry.h"

namespace zarvenna {

// Walk kinds: which table a directory's tags are looked up in.
enum WalkKind : int { kMainTable = 1, kGpsTable = 2 };

std::span<const TTagEntry> MainTagTable();  // 251 rows
std::span<const TTagEntry> GpsTagTable();   // 31 rows
const TTagEntry& UnknownTag();              // tag 0, name "Unknown"

// First row of the kind's table with that tag number; UnknownTag() when none.
const TTagEntry& LookupTag(std::uint16_t tag, int kind);

// Index of the first main-table row named `name` (ASCII case ignored); -1 when none.
int FindTableRow(std::string_view name);

// The description a row without its own gets: a blank before every upper-case
// letter that follows a character that is not one ("ISOSpeedRatings" ->
// "ISOSpeed Ratings").
std::string DescriptionFromName(std::string_view name);

}  // namespace zarvenna
