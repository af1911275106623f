// The result of walking a picture's TIFF directories: the list of known tags
// with their value texts, and the few values kept apart (make, model, date,
// picture size, flash, user comment, maker note).
//
// One TImageInfo belongs to one TimgData and is used by one thread at a time.
// Damaged data never escapes as an exception from WalkDirectory's callers in
// TimgData; inside, reads outside the buffer raise MetadataError, which ends the
// directory being walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metadata/end_ind.h"
#include "metadata/tag_entry.h"

namespace zarvenna {

class TImageInfo : public tEndInd {
 public:
  // `tiff`: the buffer is the head of a TIFF-structured file, whose offsets
  // count from the start of the buffer; otherwise it is a JPEG's EXIF section
  // with the TIFF header at position 8. `error_text` receives the texts of
  // failures met while walking (the owner's error text); it may be null and must
  // outlive this object.
  TImageInfo(bool tiff, std::string* error_text);

  // Walks the directory at buffer position `start` whose offsets count from
  // `base`, looking tags up in the table of `kind` (WalkKind). Sub-directories
  // are followed once each. Throws MetadataError when the directory's own
  // entry count or entries cannot be read, or a formatter fails in it.
  void WalkDirectory(std::size_t start, std::size_t base, int kind, std::size_t length);

  // Adds the 35 mm equivalent focal length when the tags allow an estimate.
  void EstimateFocal35();

  int FindTagIndex(std::string_view name) const;        // -1 when none; case ignored
  std::string TagValueText(std::string_view name) const;  // "" when none
  // TagNumericValue of the record named `name`; 0 when none.
  double TagNumber(std::string_view name) const;
  // Appends a copy unless its tag number is 0; the index of the last record (-1: none).
  int AddTag(const TTagEntry& record);

  const std::vector<TTagEntry>& Tags() const { return tags_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  const std::string& CameraMake() const { return make_; }
  const std::string& CameraModel() const { return model_; }
  const std::string& DateTime() const { return date_time_; }
  const std::string& ExifVersion() const { return exif_version_; }
  std::int32_t FlashValue() const { return flash_; }
  const std::string& UserComment() const { return user_comment_; }
  const std::string& MakerNote() const { return maker_note_; }
  std::size_t MakerNotePosition() const { return maker_note_position_; }
  bool MakerNoteRecognised() const { return maker_note_recognised_; }
  bool IsTiff() const { return tiff_; }
  // Where TIFF offsets count from in the buffer: 8 in an EXIF section, 0 in a TIFF file.
  std::size_t TiffBase() const { return tiff_ ? 0 : 8; }

  // Sets the owner's error text (each text replaces the previous one).
  void ReportError(const std::string& text);
  // Takes one entry from the picture's entry allowance; false when it is used up.
  bool TakeEntry();
  // The bytes of a value: clamped to the buffer and to what remains of the
  // picture's value-byte allowance, which they use up.
  std::string_view TakeValueBytes(std::string_view data, std::uint64_t pos, std::uint64_t count);

 private:
  void Walk(std::size_t start, std::size_t base, int kind, std::size_t length, int depth);
  void ReadEntry(std::size_t entry, std::size_t base, int kind, std::size_t length, int depth);
  void FollowSubDirectory(std::uint64_t value_pos, std::size_t base, int kind, std::size_t length,
                          int depth);
  void KeepMakerNote(std::string_view raw, std::uint64_t value_pos);

  bool tiff_;
  std::string* error_text_;
  std::vector<TTagEntry> tags_;
  std::set<std::pair<std::size_t, std::size_t>> visited_;  // (base, start)
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::string make_;
  std::string model_;
  std::string date_time_;
  std::string exif_version_;
  std::int32_t flash_ = 0;
  std::string user_comment_;
  std::string maker_note_;
  std::size_t maker_note_position_ = 0;
  bool maker_note_recognised_ = false;
  // Allowances that bound the work a hostile file can cause; far above what
  // any camera writes.
  std::size_t entries_left_;
  std::size_t value_bytes_left_;
};

}  // namespace zarvenna
