// The ten maker-note tables, built once on first use (safely for concurrent
// first users) and read-only after.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "metadata/tag_entry.h"

namespace zarvenna {

enum class MakerTableId {
  kNikon1, kNikon2, kOlympus, kCasio, kCasioQvc, kFuji, kCanon, kEpson, kSanyo, kMinolta,
};

std::span<const TTagEntry> MakerTable(MakerTableId id);

// The two Nikon formatters.
std::string FormatNikonLens(std::string_view text);       // "18/1, 70/1, 35/10, 45/10" -> "18.0-70.0(mm)  F3.5-F4.5"
std::string FormatNikonColorMode(std::string_view text);  // "\"MODE1\"" -> "Mode1 (sRGB)"

}  // namespace zarvenna
