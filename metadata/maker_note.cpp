#include "metadata/maker_note.h"

#include <exception>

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

std::string MakerValueText(std::string_view raw, int type, const TTagEntry& row, bool motorola) {
  if (type == kTypeAscii) return "\"" + std::string(raw.substr(0, raw.find('\0'))) + "\"";
  if (type == kTypeUndefined) return "\"" + std::string(raw) + "\"";
  try {
    return FormatTagValue(raw, type, row.codes, row.format, motorola);
  } catch (const std::exception&) {
    return "\"" + std::string(raw) + "\"";
  }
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

bool TmsInfo::ChooseLayout(MakerLayout& layout) const {
  const std::string make5 = AsciiLower(std::string_view(info_.CameraMake()).substr(0, 5));
  const std::string_view note = info_.MakerNote();
  const std::uint64_t tiff_relative = info_.TiffBase();
  auto set = [&layout](MakerTableId table, std::size_t start, std::uint64_t origin, bool little) {
    layout = MakerLayout{table, start, origin, little};
    return true;
  };
  if (make5 == "nikon") {
    const std::string& version = info_.ExifVersion();
    if (version > "0210" ||
        (version.empty() && tiff_ && ModelSeriesLetter(info_.CameraModel()) == 'D')) {
      return set(MakerTableId::kNikon2, 18, maker_position_ + kNikonHeader, false);
    }
    if (note.substr(0, 5) == "Nikon") return set(MakerTableId::kNikon1, 8, tiff_relative, false);
    return set(MakerTableId::kNikon2, 0, tiff_relative, false);
  }
  if (make5 == "olymp") return set(MakerTableId::kOlympus, 8, tiff_relative, false);
  if (make5 == "casio") {
    if (note.substr(0, 3) == "QVC") return set(MakerTableId::kCasioQvc, 6, tiff_relative, false);
    return set(MakerTableId::kCasio, 0, tiff_relative, false);
  }
  if (make5 == "fujif") return set(MakerTableId::kFuji, 12, maker_position_, true);
  if (make5 == "canon") return set(MakerTableId::kCanon, 0, tiff_relative, false);
  if (make5 == "seiko") return set(MakerTableId::kEpson, 8, tiff_relative, false);
  if (make5 == "sanyo") return set(MakerTableId::kSanyo, 8, tiff_relative, false);
  if (make5 == "minol") return set(MakerTableId::kMinolta, 0, tiff_relative, false);
  return false;
}

bool TmsInfo::ReadMakerNote() {
  MakerLayout layout{};
  if (!ChooseLayout(layout)) return false;
  const bool motorola = layout.little_endian ? false : info_.MotorolaOrder();
  try {
    ReadMakerDirectory(info_, info_.MakerNote(), info_.Buffer(), MakerTable(layout.table),
                       layout.value_origin, layout.directory_start, motorola);
  } catch (const std::exception& failure) {
    info_.ReportError(std::string("Error Detected = ") + failure.what());
  }
  return true;
}

bool ReadMakerNote(TImageInfo& info) {
  return TmsInfo(info.IsTiff(), info, info.MakerNotePosition()).ReadMakerNote();
}

void ReadMakerDirectory(TImageInfo& info, std::string_view note, std::string_view exif,
                        std::span<const TTagEntry> table, std::uint64_t value_origin,
                        std::size_t start, bool motorola) {
  const std::size_t count = ReadU16(note, start, motorola);
  for (std::size_t i = 0; i < count && info.TakeEntry(); ++i) {
    const std::size_t entry = start + 2 + 12 * i;
    const std::uint16_t tag = ReadU16(note, entry, motorola);
    const std::uint16_t type = ReadU16(note, entry + 2, motorola);
    const std::uint32_t value_count = ReadU32(note, entry + 4, motorola);
    const TTagEntry* row = FindMakerRow(table, tag);
    if (row == nullptr || AsciiLower(row->description) == "skip") continue;

    const std::uint64_t size = std::uint64_t{TypeSize(type)} * value_count;
    // Offsets are resolved in the EXIF buffer, so a value outside the note is read right too.
    const std::string_view raw =
        size <= 4 ? SliceClamped(note, entry + 8, size)
                  : info.TakeValueBytes(exif, value_origin + ReadU32(note, entry + 8, motorola), size);
    TTagEntry kept = *row;
    kept.origin = kMakerNoteOrigin;
    kept.type = type;
    kept.value = FinishTagValue(MakerValueText(raw, type, *row, motorola), row->formatter);
    kept.raw = raw;
    info.AddTag(kept);
  }
}

}  // namespace zarvenna
