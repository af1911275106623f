/*
 * Walks TIFF directories held in the buffer. Walk checks that a directory's entry table fits and
 * hands each entry to ReadEntry. ReadEntry locates the value inline or at base plus offset,
 * formats it through the tag tables, keeps the special values apart and recurses through
 * FollowSubDirectory for offset tags. Recognised tags are appended to tags_, which FindTagIndex,
 * TagNumber and EstimateFocal35 search afterwards. The visited set and both allowances are shared
 * by every directory one object walks. A MetadataError is caught where a sub-directory is
 * followed, while one in the top directory leaves WalkDirectory.
 */
#include "metadata/image_info.h"

#include <algorithm>
#include <cmath>

#include "metadata/maker_note.h"
#include "metadata/tag_tables.h"
#include "metadata/tag_values.h"
#include "platform/utf8_text.h"
#include "platform/text_helpers.h"

namespace zarvenna {
namespace {

// Camera files nest directories three or four deep; the bound stops chains of
// pointers from exhausting the stack.
constexpr int kMaxDirectoryDepth = 16;
// Allowances for one whole picture: entries read across all directories (TakeEntry) and bytes of
// values handed out (TakeValueBytes).
constexpr std::size_t kMaxEntries = 20000;
constexpr std::size_t kMaxValueBytes = 16 * 1024 * 1024;

// Limits passed to Utf8Prefix for the kept make, model and date texts; the EXIF version is instead
// cut by bytes from the raw value.
constexpr std::size_t kMakeChars = 32;
constexpr std::size_t kModelChars = 40;
constexpr std::size_t kDateTimeChars = 20;
constexpr std::size_t kExifVersionBytes = 6;

// Diagonal of a 36 × 24 mm frame: the square root of 1296 + 576.
constexpr double kFullFrameDiagonalMm = 43.26661531;

enum : std::uint16_t {
  kTagImageWidth = 0x0100, kTagImageLength = 0x0101, kTagMake = 0x010F, kTagModel = 0x0110,
  kTagDateTime = 0x0132, kTagSubIFDs = 0x014A, kTagExifOffset = 0x8769, kTagGpsInfo = 0x8825,
  kTagExifVersion = 0x9000, kTagDateTimeOriginal = 0x9003, kTagFlash = 0x9209,
  kTagMakerNote = 0x927C, kTagUserComment = 0x9286, kTagExifImageWidth = 0xA002,
  kTagExifImageLength = 0xA003, kTagInteroperabilityOffset = 0xA005,
};

// Values above the largest int32 become 2147483647 (3000000000 does, for example), so
// value_position never turns negative.
std::int32_t ClampToInt32(std::uint64_t value) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(value, 0x7FFFFFFF));
}

// The comment of a UserComment value. Its 8-byte character-code prefix is
// skipped whatever it says. Cameras end the text with zero bytes, pad it with
// blanks, or fill its whole length: the text ends at its first zero byte, if
// any, and loses the blanks and control characters around it.
std::string CommentText(std::string_view raw) {
  constexpr std::size_t kCharacterCodeBytes = 8;
  // A value no longer than the prefix holds no text.
  if (raw.size() <= kCharacterCodeBytes) return {};
  const std::string_view text = TrimControlsAndBlanks(raw.substr(kCharacterCodeBytes));
  // Cut at the first zero byte, then trim again, since the text before the zero may itself end in
  // blanks.
  return std::string(TrimControlsAndBlanks(text.substr(0, text.find('\0'))));
}

// TIFF resolution unit codes: 2 is inches and 3 is centimetres; any other unit gives 0, which
// makes EstimateFocal35 give up.
double MillimetresPerUnit(std::int32_t unit) {
  if (unit == 2) return 25.4;
  if (unit == 3) return 10.0;
  return 0;
}

}  // namespace

// Both allowances start full and are never refilled, so they cover every directory this object
// walks.
TImageInfo::TImageInfo(bool tiff, std::string* error_text)
    : tiff_(tiff), error_text_(error_text), entries_left_(kMaxEntries), value_bytes_left_(kMaxValueBytes) {}

void TImageInfo::WalkDirectory(std::size_t start, std::size_t base, int kind, std::size_t length) {
  Walk(start, base, kind, length, 0);
}

void TImageInfo::Walk(std::size_t start, std::size_t base, int kind, std::size_t length, int depth) {
  // Marked before any entry is read, so a sub-directory that points back here is skipped by
  // FollowSubDirectory.
  visited_.insert({base, start});
  // A count that lies outside the buffer throws out of Walk.
  const std::size_t count = Read16(start);
  // The entry table must end inside the TIFF data and inside the buffer.
  const std::uint64_t table_end = std::uint64_t{start} + 2 + 12 * std::uint64_t{count};
  // For example, a count of 3 at start 16 ends the table at 54, which must pass neither the buffer
  // size nor start + base + length.
  const std::uint64_t limit = std::min<std::uint64_t>(buffer_.size(), std::uint64_t{start} + base + length);
  if (table_end > limit) {
    ReportError("Illegally sized directory");
    return;
  }
  // Once the entry allowance is spent, the rest of this directory and of every later one is left
  // unread.
  for (std::size_t i = 0; i < count && TakeEntry(); ++i) {
    ReadEntry(start + 2 + 12 * i, base, kind, length, depth);
  }
}

void TImageInfo::ReadEntry(std::size_t entry, std::size_t base, int kind, std::size_t length, int depth) {
  const std::uint16_t tag = Read16(entry);
  const std::uint16_t type = Read16(entry + 2);
  const std::uint32_t count = Read32(entry + 4);
  // Computed in 64 bits, so a 32-bit count times the type size cannot wrap. When it is zero (a
  // count of 0, or TypeSize giving 0), the entry is neither formatted nor recorded.
  const std::uint64_t byte_count = std::uint64_t{TypeSize(type)} * count;
  if (byte_count == 0) return;
  // Up to four bytes sit in the entry's own offset field; longer values lie at base plus that
  // field, so base 8 and a field of 0x20 give position 40.
  const std::uint64_t value_pos = byte_count <= 4 ? entry + 8 : std::uint64_t{base} + Read32(entry + 8);
  // raw may be shorter than byte_count, or empty, when the value runs off the buffer or the
  // value-byte allowance is spent.
  const std::string_view raw = TakeValueBytes(buffer_, value_pos, byte_count);

  const TTagEntry& row = LookupTag(tag, kind);
  // A row whose tag is 0 stands for a tag the table does not know, and its formatter is not used.
  std::string text = FinishTagValue(FormatTagValue(raw, type, row.codes, row.format, order_),
                                    row.tag != 0 ? row.formatter : nullptr);
  switch (tag) {
    case kTagImageWidth: case kTagExifImageWidth:
      width_ = RoundToInt32(TagNumericValue(raw, type, order_));
      break;
    case kTagImageLength: case kTagExifImageLength:
      height_ = RoundToInt32(TagNumericValue(raw, type, order_));
      break;
    case kTagMake: make_ = Utf8Prefix(text, kMakeChars); break;
    case kTagModel: model_ = Utf8Prefix(text, kModelChars); break;
    case kTagDateTime: case kTagDateTimeOriginal: date_time_ = Utf8Prefix(text, kDateTimeChars); break;
    case kTagExifVersion: exif_version_ = raw.substr(0, kExifVersionBytes); break;
    case kTagFlash: flash_ = RoundToInt32(TagNumericValue(raw, type, order_)); break;
    case kTagUserComment:
      user_comment_ = CommentText(raw);
      // The stored record carries the cleaned comment rather than the formatted value.
      text = user_comment_;
      break;
    case kTagMakerNote: KeepMakerNote(raw, value_pos); break;
    // Only the first 32-bit offset of the value is followed, counted from the same base; GPS
    // directories are looked up in the GPS table.
    case kTagSubIFDs: case kTagExifOffset: case kTagInteroperabilityOffset:
      FollowSubDirectory(value_pos, base, kMainTable, length, depth);
      break;
    case kTagGpsInfo: FollowSubDirectory(value_pos, base, kGpsTable, length, depth); break;
    default: break;
  }
  // Unknown tags still set the kept values above, but they add no record.
  if (row.tag == 0) return;
  TTagEntry kept = row;
  kept.type = type;
  kept.value = std::move(text);
  kept.raw = raw;
  kept.raw_size = static_cast<std::int32_t>(raw.size());
  kept.value_position = ClampToInt32(value_pos);
  AddTag(kept);
}

void TImageInfo::FollowSubDirectory(std::uint64_t value_pos, std::size_t base, int kind,
                                    std::size_t length, int depth) {
  if (depth + 1 > kMaxDirectoryDepth) return;
  try {
    // Read32 throws when the offset itself lies outside the buffer; the pointed-to directory
    // starts at base plus that offset.
    const std::size_t start = base + Read32(static_cast<std::size_t>(std::min<std::uint64_t>(value_pos, SIZE_MAX)));
    // Compared with the same base that Walk stores, so a loop of pointers ends after one visit.
    if (visited_.count({base, start}) == 0) Walk(start, base, kind, length, depth + 1);
  } catch (const MetadataError&) {
    // A damaged sub-directory is abandoned; the directory that points to it goes on.
  }
}

void TImageInfo::KeepMakerNote(std::string_view raw, std::uint64_t value_pos) {
  // Set before ReadMakerNote runs, since it is given this whole object; the position is clamped to
  // the buffer size.
  maker_note_ = raw;
  maker_note_position_ = static_cast<std::size_t>(std::min<std::uint64_t>(value_pos, buffer_.size()));
  maker_note_recognised_ = ReadMakerNote(*this);
}

void TImageInfo::EstimateFocal35() {
  // A value the camera wrote wins over an estimate.
  if (FindTagIndex("FocalLengthin35mmFilm") >= 0) return;
  std::int32_t unit = RoundToInt32(TagNumber("FocalPlaneResolutionUnit"));
  // A result below 1 means the focal-plane unit is absent (TagNumber gives 0), so the picture's
  // ResolutionUnit is used instead.
  if (unit < 1) unit = RoundToInt32(TagNumber("ResolutionUnit"));
  const double mm_per_unit = MillimetresPerUnit(unit);
  const double focal = TagNumber("FocalLength");
  if (mm_per_unit == 0 || focal == 0) return;

  double sensor_width = 0;
  double sensor_height = 0;
  const std::int32_t x_resolution = RoundToInt32(TagNumber("FocalPlaneXResolution"));
  // Sensor size is pixels times millimetres per unit, divided by pixels per unit: 3000 pixels at
  // 2000 per inch gives 3000 × 25.4 / 2000 = 38.1 mm.
  if (x_resolution > 0) sensor_width = width_ * mm_per_unit / x_resolution;
  const std::int32_t y_resolution = RoundToInt32(TagNumber("FocalPlaneYResolution"));
  if (y_resolution > 0) sensor_height = height_ * mm_per_unit / y_resolution;
  // Written as a negated comparison so that a NaN product also ends here.
  if (!(sensor_width * sensor_height > 0)) return;

  const double diagonal = std::sqrt(sensor_width * sensor_width + sensor_height * sensor_height);
  // Continuing the example with a 2000-pixel height at 2000 per inch (25.4 mm), the diagonal is
  // 45.79 mm, so a 50 mm focal length gives 50 × 43.27 / 45.79 ≈ 47.24 mm.
  const double equivalent = focal * (kFullFrameDiagonalMm / diagonal);
  const int row = FindTableRow("FocalLengthIn35mmFilm");
  if (row < 0) return;
  // A copy of the table row supplies the name and description; the estimate is kept only as text.
  TTagEntry estimate = MainTagTable()[static_cast<std::size_t>(row)];
  estimate.value = FormatNumber("%5.2f", equivalent);
  estimate.format = "%s mm";
  estimate.type = kTypeSRational;
  AddTag(estimate);
}

// Linear, and the first match wins, so when a tag appears in several directories the one walked
// first is found.
int TImageInfo::FindTagIndex(std::string_view name) const {
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    if (EqualsIgnoreAsciiCase(tags_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

std::string TImageInfo::TagValueText(std::string_view name) const {
  const int index = FindTagIndex(name);
  return index < 0 ? std::string() : tags_[static_cast<std::size_t>(index)].value;
}

double TImageInfo::TagNumber(std::string_view name) const {
  const int index = FindTagIndex(name);
  if (index < 0) return 0;
  const TTagEntry& tag = tags_[static_cast<std::size_t>(index)];
  // Decoded from the raw bytes with the record's type, not from its value text.
  return TagNumericValue(tag.raw, tag.type, order_);
}

int TImageInfo::AddTag(const TTagEntry& record) {
  if (record.tag != 0) tags_.push_back(record);
  // When nothing is appended, the index still names the previous last record, or is -1 for an
  // empty list.
  return static_cast<int>(tags_.size()) - 1;
}

void TImageInfo::ReportError(const std::string& text) {
  if (error_text_) *error_text_ = text;
}

bool TImageInfo::TakeEntry() {
  if (entries_left_ == 0) return false;
  --entries_left_;
  return true;
}

std::string_view TImageInfo::TakeValueBytes(std::string_view data, std::uint64_t pos, std::uint64_t count) {
  const std::string_view bytes = SliceClamped(data, pos, std::min<std::uint64_t>(count, value_bytes_left_));
  // Only the bytes actually returned are charged; once the allowance reaches zero, every later
  // value is empty.
  value_bytes_left_ -= bytes.size();
  return bytes;
}

}  // namespace zarvenna
