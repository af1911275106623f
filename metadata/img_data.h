// One picture file's metadata container: the sections of a JPEG (EXIF, IPTC,
// comment, JFIF header) or the head of a TIFF-structured file, and the
// TImageInfo that walks the EXIF directories.
//
// LoadPictureFile never throws: it reports through its result and ErrorText().
// A TimgData is used by one thread at a time; several may run at once.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/end_ind.h"
#include "metadata/image_info.h"

namespace zarvenna {

class TIPTCdata;

struct JpegSection {
  std::uint8_t marker = 0;  // the JPEG marker without its 0xFF prefix (0 for a TIFF head)
  std::uint16_t size = 0;   // the segment's length field
  std::string data;         // the two length bytes, then the payload
};

class TimgData : public tEndInd {
 public:
  TimgData();
  ~TimgData();
  TimgData(const TimgData&) = delete;
  TimgData& operator=(const TimgData&) = delete;

  // Reads the metadata of a ".jpg", ".jpeg", ".jpe", ".tif", ".tiff" or ".nef"
  // file (extension case ignored); true when any metadata section was found.
  bool LoadPictureFile(const std::string& path);
  // The same over bytes in memory; `name` stands for the file name.
  bool LoadPictureBytes(std::string_view name, std::string_view bytes);

  bool HasExif() const { return exif_section_.has_value(); }

  const std::vector<JpegSection>& Sections() const { return sections_; }
  const JpegSection* ExifSection() const { return SectionAt(exif_section_); }
  const JpegSection* IptcSection() const { return SectionAt(iptc_section_); }
  const JpegSection* CommentSection() const { return SectionAt(comment_section_); }
  const JpegSection* HeaderSection() const { return SectionAt(header_section_); }

  const std::string& FileName() const { return file_name_; }
  std::time_t FileDateTime() const { return file_date_time_; }
  std::uintmax_t FileSize() const { return file_size_; }
  const std::string& ErrorText() const { return error_text_; }

  // Null until an EXIF section or a TIFF file has been read.
  const TImageInfo* ImageInfo() const { return image_info_.get(); }
  // Null until an APP13 section has been met; its data is parsed only on request.
  TIPTCdata* Iptc() { return iptc_.get(); }
  const TIPTCdata* Iptc() const { return iptc_.get(); }

 private:
  enum class FileKind { kNone, kJpeg, kTiff };

  void Reset();
  bool LoadCatchingFailures(const std::function<bool()>& load);
  bool LoadFile(const std::string& path);
  bool LoadBytes(std::string_view name, std::string_view bytes);
  bool Read(FileKind kind, std::istream& in);
  bool ScanJpeg(std::istream& in);
  bool ReadTiff(std::istream& in);
  void ReadExifSection(const std::string& data);
  const JpegSection* SectionAt(const std::optional<std::size_t>& index) const;
  static FileKind KindOf(std::string_view name);

  std::vector<JpegSection> sections_;
  std::optional<std::size_t> exif_section_;
  std::optional<std::size_t> iptc_section_;
  std::optional<std::size_t> comment_section_;
  std::optional<std::size_t> header_section_;
  std::string file_name_;
  std::time_t file_date_time_ = 0;
  std::uintmax_t file_size_ = 0;
  std::string error_text_;
  bool tiff_ = false;
  std::unique_ptr<TImageInfo> image_info_;
  std::unique_ptr<TIPTCdata> iptc_;
};

}  // namespace zarvenna
