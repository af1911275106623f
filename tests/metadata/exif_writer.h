// A small writer of TIFF directories, EXIF JPEGs, maker notes and IPTC blocks,
// so that every metadata test builds the exact bytes it needs and nothing large
// is kept in the repository.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zarvenna::testing {

// One directory entry. Numbers are written in the writer's byte order with the
// size of `type` (a rational takes two numbers); `bytes` are written as they are.
struct IfdEntry {
  std::uint16_t tag = 0;
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::vector<std::uint32_t> numbers;
  std::string bytes;
  int child = -1;                             // directory whose offset is the value
  std::optional<std::uint32_t> value_field;   // written as it is into the value field
  // Bytes that depend on where they land: called with the value's TIFF offset.
  std::function<std::string(std::uint32_t offset)> placed;
};

IfdEntry Ascii(std::uint16_t tag, const std::string& text);  // with its zero byte
IfdEntry Undefined(std::uint16_t tag, const std::string& bytes);
IfdEntry ByteList(std::uint16_t tag, std::vector<std::uint32_t> values);
IfdEntry Short(std::uint16_t tag, std::vector<std::uint32_t> values);
IfdEntry Long(std::uint16_t tag, std::vector<std::uint32_t> values);
IfdEntry Rational(std::uint16_t tag, std::vector<std::uint32_t> numerators_and_denominators);
IfdEntry SRational(std::uint16_t tag, std::vector<std::uint32_t> numerators_and_denominators);
IfdEntry Pointer(std::uint16_t tag, int child_directory);
// An entry with any type, count and value field, for damaged directories.
IfdEntry RawEntry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value_field);

class TiffWriter {
 public:
  explicit TiffWriter(bool motorola) : motorola_(motorola) { directories_.emplace_back(); }

  // Directory 0 is IFD0; others are placed after it in index order.
  int AddDirectory() { directories_.emplace_back(); return static_cast<int>(directories_.size()) - 1; }
  TiffWriter& Add(int directory, IfdEntry entry);
  TiffWriter& Add(IfdEntry entry) { return Add(0, std::move(entry)); }

  // The TIFF data: header, directories and their values. `ifd0_field` replaces
  // the header's IFD0 offset (8 by default); `tail` is appended at the end.
  std::string Build(std::optional<std::uint32_t> ifd0_field = std::nullopt) const;

  bool motorola() const { return motorola_; }

 private:
  bool motorola_;
  std::vector<std::vector<IfdEntry>> directories_;
};

// A maker note: `prefix`, a directory of `entries` and their values. Out-of-line
// value offsets are the value's position in the note plus `offset_origin`.
std::string MakerNoteBytes(bool motorola, const std::string& prefix,
                           const std::vector<IfdEntry>& entries, std::int64_t offset_origin);

// JPEG pieces. A segment is 0xFF, marker, big-endian length (payload + 2), payload.
std::string Segment(std::uint8_t marker, const std::string& payload);
std::string ExifSegment(const std::string& tiff);  // APP1 "Exif\0\0" + tiff
// SOI, the segments, then a start of scan followed by fake compressed data.
std::string Jpeg(const std::vector<std::string>& segments, std::size_t scan_bytes = 64);

struct IptcDataset {
  std::uint8_t record;
  std::uint8_t dataset;
  std::string value;
};
// An APP13 payload: "Photoshop 3.0", one 8BIM IPTC resource with the datasets.
std::string IptcPayload(const std::vector<IptcDataset>& datasets);

std::string Be16(std::uint32_t value);
std::string Number(std::uint32_t value, std::size_t size, bool motorola);

}  // namespace zarvenna::testing
