// The maker-note reader: decides from the camera make which maker table and
// layout apply and adds the maker note's known entries to the picture's tag
// list. Called by the directory walk when it meets a MakerNote entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "metadata/end_ind.h"
#include "metadata/image_info.h"
#include "metadata/maker_tables.h"

namespace zarvenna {

// Where a maker directory lies, how its numbers are written and where the
// offsets of its out-of-line values count from.
struct MakerLayout {
  MakerTableId table;
  std::size_t directory_start;  // in the maker note
  std::uint64_t value_origin;   // position in the EXIF buffer that offset 0 stands for
  ByteOrder order;
};

class TmsInfo {
 public:
  // `maker_position`: where the maker-note value starts in the EXIF buffer.
  TmsInfo(bool tiff, TImageInfo& info, std::size_t maker_position);

  // Reads the maker note held by the TImageInfo; false when the camera make is
  // not one whose maker note is known (the note is then left unread). A damaged
  // note stops with "Error Detected = ..." as the picture's error text; the
  // entries read before stay.
  bool ReadMakerNote();

  // The layout for the camera; none when the make is not known.
  std::optional<MakerLayout> ChooseLayout() const;

 private:
  bool tiff_;
  TImageInfo& info_;
  std::size_t maker_position_;
};

bool ReadMakerNote(TImageInfo& info);

// Reads the directory at `start` of `note`; out-of-line values are read from
// `exif` at value_origin + offset. Throws MetadataError on a read outside the note.
void ReadMakerDirectory(TImageInfo& info, std::string_view note, std::string_view exif,
                        std::span<const TTagEntry> table, std::uint64_t value_origin,
                        std::size_t start, ByteOrder order);

}  // namespace zarvenna
