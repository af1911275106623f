/*
 * Builds TIFF, EXIF-in-JPEG, maker-note and IPTC byte strings in memory for metadata tests.
 * Factories fill an IfdEntry with tag, type, count and one value source: numbers, raw bytes, a
 * child directory, a fixed value field or a placement callback. TiffWriter::Build lays directories
 * out in two passes. It first measures each with DirectorySize to learn every offset, then writes
 * each with DirectoryBytes, so pointers can refer to directories that come later. Segment,
 * ExifSegment and Jpeg wrap the result in JPEG markers, and IptcPayload builds an APP13 body.
 */
#include "tests/metadata/exif_writer.h"

#include <stdexcept>

namespace zarvenna::testing {
namespace {

// Byte width of one value of field type 0 to 12, so type 3 gives 2 and type 4 gives 4; any larger
// type gives 0.
std::size_t SizeOf(std::uint16_t type) {
  static constexpr std::size_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
  return type <= 12 ? kSizes[type] : 0;
}

// Rational types 5 and 10 take numerator and denominator as separate numbers, so the count is half
// the list: {18, 1, 70, 1} gives count 2.
IfdEntry Numbers(std::uint16_t tag, std::uint16_t type, std::vector<std::uint32_t> values) {
  IfdEntry entry;
  entry.tag = tag;
  entry.type = type;
  const bool rational = type == 5 || type == 10;
  entry.count = static_cast<std::uint32_t>(rational ? values.size() / 2 : values.size());
  entry.numbers = std::move(values);
  return entry;
}

// Numbers win over raw bytes when both are set; each rational half becomes its own 4-byte word.
// The result's length decides between in-line and out-of-line storage.
std::string ValueBytes(const IfdEntry& entry, bool motorola) {
  if (!entry.numbers.empty()) {
    const bool rational = entry.type == 5 || entry.type == 10;
    const std::size_t width = rational ? 4 : SizeOf(entry.type);
    std::string bytes;
    for (std::uint32_t n : entry.numbers) bytes += Number(n, width, motorola);
    return bytes;
  }
  return entry.bytes;
}

// Must match what DirectoryBytes writes, since Build adds these sizes to place the following
// directories. Child and value_field entries take no value space. A placed entry is measured by
// its count, so its callback must return exactly count bytes. Longer values are padded to even
// length: three entries, one an Ascii of 6 bytes, give 2 + 36 + 4 + 6 = 48.
std::uint32_t DirectorySize(const std::vector<IfdEntry>& entries, bool motorola) {
  std::uint32_t size = 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
  for (const IfdEntry& entry : entries) {
    if (entry.value_field || entry.child >= 0) continue;
    const std::size_t length = entry.placed ? entry.count : ValueBytes(entry, motorola).size();
    if (length > 4) size += static_cast<std::uint32_t>(length + (length & 1));
  }
  return size;
}

// Writes one directory at `at`; `offsets` are the directories' TIFF offsets and
// `origin` is added to every out-of-line value position.
std::string DirectoryBytes(const std::vector<IfdEntry>& entries, bool motorola, std::uint32_t at,
                           const std::vector<std::uint32_t>& offsets, std::int64_t origin) {
  // Out-of-line values collect in `values` and go after the zero next-directory offset, starting
  // at values_at.
  std::string table = Number(static_cast<std::uint32_t>(entries.size()), 2, motorola);
  std::string values;
  const std::uint32_t values_at = at + 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
  for (const IfdEntry& entry : entries) {
    table += Number(entry.tag, 2, motorola) + Number(entry.type, 2, motorola) +
             Number(entry.child >= 0 ? 1 : entry.count, 4, motorola);
    if (entry.child >= 0) {
      table += Number(offsets.at(static_cast<std::size_t>(entry.child)), 4, motorola);
      continue;
    }
    if (entry.value_field) {
      table += Number(*entry.value_field, 4, motorola);
      continue;
    }
    // A negative origin lowers the written offset: here 72 with origin -10 is written as 62.
    const std::uint32_t here = values_at + static_cast<std::uint32_t>(values.size());
    std::string bytes = entry.placed ? entry.placed(static_cast<std::uint32_t>(here + origin))
                                     : ValueBytes(entry, motorola);
    // Values up to 4 bytes sit left-aligned and zero-padded in the value field. Longer ones get an
    // offset and are padded so the next value starts at an even position.
    if (bytes.size() <= 4) {
      bytes.resize(4, '\0');
      table += bytes;
    } else {
      table += Number(static_cast<std::uint32_t>(here + origin), 4, motorola);
      values += bytes;
      if (values.size() & 1) values += '\0';
    }
  }
  // The next-directory offset is always zero, so directories are linked only through pointer
  // entries.
  return table + std::string(4, '\0') + values;
}

}  // namespace

// Keeps the low `size` bytes, least significant first, or reversed for Motorola order: 0x1234 with
// size 2 gives 34 12, or 12 34.
std::string Number(std::uint32_t value, std::size_t size, bool motorola) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<char>((value >> (8 * i)) & 0xFF);
    bytes[motorola ? size - 1 - i : i] = byte;
  }
  return bytes;
}

std::string Be16(std::uint32_t value) { return Number(value, 2, true); }

IfdEntry Ascii(std::uint16_t tag, const std::string& text) {
  IfdEntry entry;
  entry.tag = tag;
  entry.type = 2;
  // The zero byte counts too: "FINE" gives count 5, too long for the value field.
  entry.bytes = text + std::string(1, '\0');
  entry.count = static_cast<std::uint32_t>(entry.bytes.size());
  return entry;
}

IfdEntry Undefined(std::uint16_t tag, const std::string& bytes) {
  IfdEntry entry;
  entry.tag = tag;
  entry.type = 7;
  entry.bytes = bytes;
  entry.count = static_cast<std::uint32_t>(bytes.size());
  return entry;
}

IfdEntry ByteList(std::uint16_t tag, std::vector<std::uint32_t> values) { return Numbers(tag, 1, std::move(values)); }
IfdEntry Short(std::uint16_t tag, std::vector<std::uint32_t> values) { return Numbers(tag, 3, std::move(values)); }
IfdEntry Long(std::uint16_t tag, std::vector<std::uint32_t> values) { return Numbers(tag, 4, std::move(values)); }
IfdEntry Rational(std::uint16_t tag, std::vector<std::uint32_t> values) { return Numbers(tag, 5, std::move(values)); }
IfdEntry SRational(std::uint16_t tag, std::vector<std::uint32_t> values) { return Numbers(tag, 10, std::move(values)); }

IfdEntry Pointer(std::uint16_t tag, int child_directory) {
  IfdEntry entry;
  entry.tag = tag;
  entry.type = 4;
  entry.count = 1;
  entry.child = child_directory;
  return entry;
}

IfdEntry RawEntry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value_field) {
  IfdEntry entry;
  entry.tag = tag;
  entry.type = type;
  entry.count = count;
  entry.value_field = value_field;
  return entry;
}

TiffWriter& TiffWriter::Add(int directory, IfdEntry entry) {
  directories_.at(static_cast<std::size_t>(directory)).push_back(std::move(entry));
  return *this;
}

// IFD0 starts right after the 8-byte header, and each later directory starts right after the
// previous one's values. ifd0_field changes only the header field, not where IFD0 is written.
std::string TiffWriter::Build(std::optional<std::uint32_t> ifd0_field) const {
  std::vector<std::uint32_t> offsets;
  std::uint32_t at = 8;
  for (const auto& entries : directories_) {
    offsets.push_back(at);
    at += DirectorySize(entries, motorola_);
  }
  std::string tiff = motorola_ ? "MM" : "II";
  tiff += Number(42, 2, motorola_) + Number(ifd0_field.value_or(8), 4, motorola_);
  for (std::size_t i = 0; i < directories_.size(); ++i) {
    tiff += DirectoryBytes(directories_[i], motorola_, offsets[i], offsets, 0);
  }
  return tiff;
}

std::string MakerNoteBytes(bool motorola, const std::string& prefix,
                           const std::vector<IfdEntry>& entries, std::int64_t offset_origin) {
  const auto start = static_cast<std::uint32_t>(prefix.size());
  // The directory starts right after the prefix. No child offsets are passed, so a Pointer entry
  // here would throw from offsets.at.
  return prefix + DirectoryBytes(entries, motorola, start, {}, offset_origin);
}

std::string Segment(std::uint8_t marker, const std::string& payload) {
  // The stored length counts its own two bytes but not the marker, so payloads above 65533 bytes
  // are refused.
  if (payload.size() + 2 > 0xFFFF) throw std::length_error("segment too long");
  return std::string("\xFF", 1) + static_cast<char>(marker) +
         Be16(static_cast<std::uint32_t>(payload.size() + 2)) + payload;
}

std::string ExifSegment(const std::string& tiff) {
  return Segment(0xE1, std::string("Exif\0\0", 6) + tiff);
}

// A reader can walk from SOI through the caller's segments to one fixed start-of-scan segment,
// filler bytes and EOI.
std::string Jpeg(const std::vector<std::string>& segments, std::size_t scan_bytes) {
  std::string jpeg("\xFF\xD8", 2);
  for (const std::string& segment : segments) jpeg += segment;
  jpeg += Segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6));
  jpeg += std::string(scan_bytes, '\x55');
  jpeg += std::string("\xFF\xD9", 2);
  return jpeg;
}

std::string IptcPayload(const std::vector<IptcDataset>& datasets) {
  std::string records;
  for (const IptcDataset& d : datasets) {
    records += '\x1C';
    records += static_cast<char>(d.record);
    records += static_cast<char>(d.dataset);
    records += Be16(static_cast<std::uint32_t>(d.value.size())) + d.value;
  }
  // The records sit in one 8BIM resource after a 4-byte big-endian length, and the resource is
  // padded to even size.
  std::string resource = std::string("8BIM\x04\x04\0\0", 8) +
                         Number(static_cast<std::uint32_t>(records.size()), 4, true) + records;
  if (resource.size() & 1) resource += '\0';
  return std::string("Photoshop 3.0\0", 14) + resource;
}

}  // namespace zarvenna::testing
