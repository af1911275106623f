#include "metadata/maker_note.h"

#include "metadata/tag_values.h"
#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

// Nikon's newer notes carry their own TIFF header at this position.
constexpr std::size_t kNikonHeader = 10;

const TTagEntry* FindMakerRow(std::span<const TTagEntry> table, std::uint16_t tag) {
  for (const TTagEntry& row : table) {
    if (row.tag == tag) return &row;
  }
  return nullptr;
}

std::string MakerValueText(std::string_view raw, int type, const TTagEntry& row, ByteOrder order) {
  if (type == kTypeAscii) return "\"" + std::string(raw.substr(0, raw.find('\0'))) + "\"";
  if (type == kTypeUndefined) return "\"" + std::string(raw) + "\"";
  // Formatting reads any bytes, so the raw bytes never need to stand in for a failed one.
  return FormatTagValue(raw, type, row.codes, row.format, order);
}

// The character after the model's first blank, or its first character.
char ModelSeriesLetter(std::string_view model) {
  const std::size_t blank = model.find(' ');
  const std::size_t at = blank == std::string_view::npos ? 0 : blank + 1;
  return at < model.size() ? model[at] : '\0';
}

}  // namespace

TmsInfo::TmsInfo(bool tiff, TImageInfo& info, std::size_t maker_position)
    : tiff_(tiff), info_(info), maker_position_(maker_position) {}

std::optional<MakerLayout> TmsInfo::ChooseLayout() const {
  const std::string make5 = AsciiLower(std::string_view(info_.CameraMake()).substr(0, 5));
  const std::string_view note = info_.MakerNote();
  const std::uint64_t tiff_relative = info_.TiffBase();
  const ByteOrder exif_order = info_.Order();
  if (make5 == "nikon") {
    const std::string& version = info_.ExifVersion();
    if (version > "0210" ||
        (version.empty() && tiff_ && ModelSeriesLetter(info_.CameraModel()) == 'D')) {
      // The note's own TIFF header says how its numbers are written, which
      // need not be the file's way (a little-endian D70s file holds a big-endian note).
      const ByteOrder order =
          ByteOrderOfMark(SliceClamped(note, kNikonHeader, 2)).value_or(exif_order);
      return MakerLayout{MakerTableId::kNikon2, 18, maker_position_ + kNikonHeader, order};
    }
    if (note.substr(0, 5) == "Nikon") return MakerLayout{MakerTableId::kNikon1, 8, tiff_relative, exif_order};
    return MakerLayout{MakerTableId::kNikon2, 0, tiff_relative, exif_order};
  }
  if (make5 == "olymp") return MakerLayout{MakerTableId::kOlympus, 8, tiff_relative, exif_order};
  if (make5 == "casio") {
    if (note.substr(0, 3) == "QVC") return MakerLayout{MakerTableId::kCasioQvc, 6, tiff_relative, exif_order};
    return MakerLayout{MakerTableId::kCasio, 0, tiff_relative, exif_order};
  }
  // Fuji writes its notes little-endian whatever the file's order.
  if (make5 == "fujif") return MakerLayout{MakerTableId::kFuji, 12, maker_position_, ByteOrder::kLittleEndian};
  if (make5 == "canon") return MakerLayout{MakerTableId::kCanon, 0, tiff_relative, exif_order};
  if (make5 == "seiko") return MakerLayout{MakerTableId::kEpson, 8, tiff_relative, exif_order};
  if (make5 == "sanyo") return MakerLayout{MakerTableId::kSanyo, 8, tiff_relative, exif_order};
  if (make5 == "minol") return MakerLayout{MakerTableId::kMinolta, 0, tiff_relative, exif_order};
  return std::nullopt;
}

bool TmsInfo::ReadMakerNote() {
  const std::optional<MakerLayout> layout = ChooseLayout();
  if (!layout) return false;
  try {
    ReadMakerDirectory(info_, info_.MakerNote(), info_.Buffer(), MakerTable(layout->table),
                       layout->value_origin, layout->directory_start, layout->order);
  } catch (const MetadataError& failure) {
    // A damaged note keeps the entries read before; the EXIF walk goes on.
    info_.ReportError(std::string("Error Detected = ") + failure.what());
  }
  return true;
}

bool ReadMakerNote(TImageInfo& info) {
  return TmsInfo(info.IsTiff(), info, info.MakerNotePosition()).ReadMakerNote();
}

void ReadMakerDirectory(TImageInfo& info, std::string_view note, std::string_view exif,
                        std::span<const TTagEntry> table, std::uint64_t value_origin,
                        std::size_t start, ByteOrder order) {
  const std::size_t count = ReadU16(note, start, order);
  for (std::size_t i = 0; i < count && info.TakeEntry(); ++i) {
    const std::size_t entry = start + 2 + 12 * i;
    const std::uint16_t tag = ReadU16(note, entry, order);
    const std::uint16_t type = ReadU16(note, entry + 2, order);
    const std::uint32_t value_count = ReadU32(note, entry + 4, order);
    const TTagEntry* row = FindMakerRow(table, tag);
    if (row == nullptr || AsciiLower(row->description) == "skip") continue;

    const std::uint64_t size = std::uint64_t{TypeSize(type)} * value_count;
    // Offsets are resolved in the EXIF buffer, so a value outside the note is read right too.
    const std::string_view raw =
        size <= 4 ? SliceClamped(note, entry + 8, size)
                  : info.TakeValueBytes(exif, value_origin + ReadU32(note, entry + 8, order), size);
    TTagEntry kept = *row;
    kept.origin = kMakerNoteOrigin;
    kept.type = type;
    kept.value = FinishTagValue(MakerValueText(raw, type, *row, order), row->formatter);
    kept.raw = raw;
    info.AddTag(kept);
  }
}

}  // namespace zarvenna
