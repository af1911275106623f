/*
 * Loads one picture's metadata from a file or from bytes. Each load resets the object, picks JPEG
 * or TIFF by extension, and runs inside LoadCatchingFailures, which turns any exception into
 * false. A JPEG is scanned section by section. Its first usable APP1 is walked at once by a
 * TImageInfo that writes failures into error_text_, while an APP13 only gets an empty TIPTCdata. A
 * TIFF-structured file has its header and a fixed-size head read into one section, which is walked
 * with offsets counted from the file start.
 */
#include "metadata/img_data.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <istream>
#include <streambuf>

#include "metadata/iptc_data.h"
#include "metadata/tag_tables.h"
#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

// Sections kept per JPEG; the scan stops once this many are stored.
constexpr std::size_t kMaxSections = 20;
// A JPEG with no EXIF, IPTC or comment among its first sections is given up at this one.
constexpr std::size_t kGiveUpSection = 5;
// Bytes read after a TIFF header; directories and values beyond them lie outside the walked
// buffer.
constexpr std::size_t kTiffHeadBytes = 256000;
constexpr std::size_t kTiffHeaderBytes = 8;

constexpr std::uint8_t kMarkerStartOfScan = 0xDA;
constexpr std::uint8_t kMarkerEndOfImage = 0xD9;
constexpr std::uint8_t kMarkerApp0 = 0xE0;
constexpr std::uint8_t kMarkerApp1 = 0xE1;
constexpr std::uint8_t kMarkerApp13 = 0xED;
constexpr std::uint8_t kMarkerComment = 0xFE;

// Reads bytes held in memory through the same stream code as a file.
class MemoryBuffer : public std::streambuf {
 public:
  // Only a get area is set over the bytes, and they must outlive the stream reading them.
  explicit MemoryBuffer(std::string_view bytes) {
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
  }
};

// Returns 0 when the time cannot be read; the file clock is converted to system time before it
// becomes a time_t.
std::time_t LastWriteTime(const std::filesystem::path& path) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return 0;
  const auto system = std::chrono::file_clock::to_sys(written);
  return std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
}

}  // namespace

TimgData::TimgData() = default;
TimgData::~TimgData() = default;

// Clears every field so that a reused object keeps nothing of its previous picture.
void TimgData::Reset() {
  sections_.clear();
  exif_section_.reset();
  iptc_section_.reset();
  comment_section_.reset();
  header_section_.reset();
  file_name_.clear();
  file_date_time_ = 0;
  file_size_ = 0;
  error_text_.clear();
  tiff_ = false;
  image_info_.reset();
  iptc_.reset();
  order_ = ByteOrder::kLittleEndian;
}

// The extension alone decides and the content is not examined; ".nef" is read as TIFF.
TimgData::FileKind TimgData::KindOf(std::string_view name) {
  const std::string extension = AsciiLower(std::filesystem::path(name).extension().string());
  if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe") return FileKind::kJpeg;
  if (extension == ".tif" || extension == ".tiff" || extension == ".nef") return FileKind::kTiff;
  return FileKind::kNone;
}

bool TimgData::LoadPictureFile(const std::string& path) {
  return LoadCatchingFailures([&] { return LoadFile(path); });
}

bool TimgData::LoadPictureBytes(std::string_view name, std::string_view bytes) {
  return LoadCatchingFailures([&] { return LoadBytes(name, bytes); });
}

// The reader's one catch: whatever fails inside a load (a read outside the data,
// a formatter that cannot read its text, memory) ends that load here, and the
// caller only ever sees false and the error text.
bool TimgData::LoadCatchingFailures(const std::function<bool()>& load) {
  Reset();
  try {
    // A load that returns false keeps the error text it set, such as "Not an EXIF file".
    if (!load()) return false;
  } catch (...) {
    error_text_ = "Illegal Exif construction";
    return false;
  }
  error_text_ = "<none>";
  return true;
}

bool TimgData::LoadFile(const std::string& path) {
  std::error_code error;
  // A missing file returns before any error text is set, so the text stays empty after Reset.
  if (!std::filesystem::exists(path, error)) return false;
  file_name_ = path;
  file_date_time_ = LastWriteTime(path);
  const auto size = std::filesystem::file_size(path, error);
  // A size that cannot be read is recorded as 0, and the load goes on.
  file_size_ = error ? 0 : size;
  error_text_ = "Not an EXIF file";
  const FileKind kind = KindOf(path);
  if (kind == FileKind::kNone) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  return Read(kind, in);
}

bool TimgData::LoadBytes(std::string_view name, std::string_view bytes) {
  file_name_ = name;
  file_size_ = bytes.size();
  error_text_ = "Not an EXIF file";
  const FileKind kind = KindOf(name);
  if (kind == FileKind::kNone) return false;
  MemoryBuffer buffer(bytes);
  std::istream in(&buffer);
  return Read(kind, in);
}

bool TimgData::Read(FileKind kind, std::istream& in) {
  return kind == FileKind::kJpeg ? ScanJpeg(in) : ReadTiff(in);
}

bool TimgData::ScanJpeg(std::istream& in) {
  // The file must open with the start-of-image marker FF D8.
  if (in.get() != 0xFF || in.get() != 0xD8) return false;
  while (sections_.size() < kMaxSections) {
    // Runs of 0xFF fill bytes before a marker code are skipped.
    int marker = in.get();
    while (marker == 0xFF) marker = in.get();
    char length[2];
    if (marker == std::char_traits<char>::eof() || !in.read(length, 2)) break;
    JpegSection section;
    section.marker = static_cast<std::uint8_t>(marker);
    // Big-endian, and it counts its own two bytes: bytes 00 10 give 16, so 14 payload bytes
    // follow.
    section.size = static_cast<std::uint16_t>((static_cast<unsigned char>(length[0]) << 8) |
                                              static_cast<unsigned char>(length[1]));
    if (section.size < 2) break;  // a length that cannot hold itself: the file is damaged here
    section.data.assign(length, 2);
    // data keeps the length bytes at its front, and the payload is read in after them.
    section.data.resize(section.size);
    // A file that ends inside a section keeps the sections read before it.
    if (!in.read(section.data.data() + 2, section.size - 2)) break;
    sections_.push_back(std::move(section));
    const std::size_t index = sections_.size() - 1;

    // Checked before this section's own marker is looked at, so an EXIF, IPTC or comment section
    // arriving fifth does not keep the scan going.
    if (sections_.size() == kGiveUpSection && !exif_section_ && !iptc_section_ && !comment_section_) break;
    const std::uint8_t code = sections_[index].marker;
    // The entropy-coded data after start of scan is not divided into sections.
    if (code == kMarkerStartOfScan || code == kMarkerEndOfImage) break;
    if (code == kMarkerApp0) {
      header_section_ = index;
    } else if (code == kMarkerApp1) {
      // A second APP1, or one after the fifth section, is dropped from the list and counts against
      // neither limit.
      if (sections_.size() > kGiveUpSection || exif_section_) {
        sections_.pop_back();
        continue;
      }
      // The first remaining APP1 is taken as the EXIF section even when ReadExifSection rejects
      // its header, so HasExif is then true with no tags.
      exif_section_ = index;
      image_info_ = std::make_unique<TImageInfo>(false, &error_text_);
      ReadExifSection(sections_[index].data);
    } else if (code == kMarkerApp13) {
      if (!iptc_section_) {
        iptc_section_ = index;
        // Only the first APP13 is noted, and its datasets are left unparsed here.
        iptc_ = std::make_unique<TIPTCdata>();
      }
    } else if (code == kMarkerComment) {
      comment_section_ = index;
    }
  }
  // A JPEG with only a JFIF header or other sections counts as having no metadata.
  return exif_section_ || iptc_section_ || comment_section_;
}

void TimgData::ReadExifSection(const std::string& data) {
  const std::string_view bytes(data);
  // Section layout: two length bytes, "Exif", two more bytes, then the TIFF header at 8. A section
  // too short yields an empty slice and fails this test.
  if (SliceClamped(bytes, 2, 4) != "Exif") {
    error_text_ = "Incorrect Exif header";
    return;
  }
  const std::optional<ByteOrder> order = ByteOrderOfMark(SliceClamped(bytes, 8, 2));
  if (!order) {
    error_text_ = "Invalid Exif alignment marker";
    return;
  }
  order_ = *order;
  image_info_->SetOrder(order_);
  image_info_->SetBuffer(data);
  constexpr std::size_t kTiffHeader = 8;
  // The IFD0 offset sits four bytes into the TIFF header; a section too short for it throws, and
  // LoadCatchingFailures ends the load.
  const std::uint32_t ifd0 = image_info_->Read32(kTiffHeader + 4);
  const std::size_t length = sections_[*exif_section_].size - 6u;
  // Offsets count from the TIFF header, and an offset of 0 is taken as 8, the first byte after the
  // header; an offset of 8 starts the walk at position 16.
  image_info_->WalkDirectory(kTiffHeader + (ifd0 == 0 ? 8 : std::size_t{ifd0}), kTiffHeader, kMainTable, length);
  image_info_->EstimateFocal35();
}

bool TimgData::ReadTiff(std::istream& in) {
  // The header and the head share one zero-filled buffer, so positions in it equal file offsets.
  std::string head(kTiffHeaderBytes + kTiffHeadBytes, '\0');
  if (!in.read(head.data(), 2)) return false;
  const std::optional<ByteOrder> order = ByteOrderOfMark(std::string_view(head).substr(0, 2));
  if (!order) return false;
  // The magic number and the header's IFD0 offset are not consulted: IFD0 is
  // always taken at offset 8. A shorter file leaves the rest zero.
  in.ignore(kTiffHeaderBytes - 2);
  // A short read is not treated as a failure, and the load still returns true.
  in.read(head.data() + kTiffHeaderBytes, kTiffHeadBytes);
  tiff_ = true;
  order_ = *order;

  JpegSection section;
  // The head is also kept as the only section, with marker and size 0, so ExifSection returns it.
  section.data = head;
  sections_.push_back(std::move(section));
  exif_section_ = 0;

  image_info_ = std::make_unique<TImageInfo>(true, &error_text_);
  image_info_->SetOrder(order_);
  image_info_->SetBuffer(std::move(head));
  image_info_->WalkDirectory(kTiffHeaderBytes, 0, kMainTable, kTiffHeadBytes);
  image_info_->EstimateFocal35();
  return true;
}

// Returns null for an unset index and for one past the end of sections_.
const JpegSection* TimgData::SectionAt(const std::optional<std::size_t>& index) const {
  return index && *index < sections_.size() ? &sections_[*index] : nullptr;
}

}  // namespace zarvenna
