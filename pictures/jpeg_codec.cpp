#include "pictures/jpeg_codec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "pictures/jpeg_error_manager.h"
#include "pictures/picture_error.h"
#include "platform/atomic_file.h"

namespace zarvenna {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Raise(const std::string& path, const std::string& reason) {
  throw PictureError(path + ": " + reason);
}

// One decompress object and its file, released together on every path.
class JpegReader {
 public:
  explicit JpegReader(const std::string& path) : path_(path), errors_(Common()) {
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) Raise(path_, std::string("cannot open the file: ") + std::strerror(errno));
    Check(errors_.Guard([this] { jpeg_create_decompress(&info_); }));
    created_ = true;
    // Nothing that can fail may follow here: a constructor that throws never
    // runs the destructor that releases the decompress object.
  }
  ~JpegReader() {
    if (created_) jpeg_destroy_decompress(&info_);
  }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  // Reads the markers up to the first scan.
  void ReadHeader() {
    Check(errors_.Guard([this] {
      jpeg_stdio_src(&info_, file_.get());
      jpeg_read_header(&info_, TRUE);
    }));
  }

  // REQUIRES: ReadHeader() succeeded, for this and for Decode().
  PictureSize HeaderSize() const {
    return {static_cast<int>(info_.image_width), static_cast<int>(info_.image_height)};
  }

  Bitmap Decode(int eighths) {
    const bool cmyk = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
    info_.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    info_.scale_num = static_cast<unsigned>(std::clamp(eighths, 1, 8));
    info_.scale_denom = 8;
    Check(errors_.Guard([this] { jpeg_calc_output_dimensions(&info_); }));
    const PictureSize size{static_cast<int>(info_.output_width),
                           static_cast<int>(info_.output_height)};
    Bitmap bitmap(size.width, size.height);
    // CMYK rows arrive here first and are converted into the bitmap one by one.
    std::vector<JSAMPLE> cmyk_row(cmyk ? static_cast<std::size_t>(size.width) * 4 : 0);
    Check(errors_.Guard([this] { jpeg_start_decompress(&info_); }));
    if (static_cast<int>(info_.output_width) != size.width ||
        static_cast<int>(info_.output_height) != size.height ||
        info_.output_components != (cmyk ? 4 : 3)) {
      Raise(path_, "the decoder gives another picture than the header describes");
    }
    Check(errors_.Guard([&] {
      if (cmyk) ReadCmykRows(bitmap, cmyk_row.data());
      else ReadRgbRows(bitmap);
      jpeg_finish_decompress(&info_);
    }));
    return bitmap;
  }

 private:
  j_common_ptr Common() { return reinterpret_cast<j_common_ptr>(&info_); }

  void Check(bool succeeded) const {
    if (!succeeded) Raise(path_, errors_.Message());
  }

  void ReadRgbRows(Bitmap& bitmap) {
    JSAMPROW rows[16];
    while (info_.output_scanline < info_.output_height) {
      const int first = static_cast<int>(info_.output_scanline);
      const int count = std::min<int>(16, bitmap.height() - first);
      for (int i = 0; i < count; ++i) rows[i] = bitmap.Row(first + i);
      jpeg_read_scanlines(&info_, rows, static_cast<JDIMENSION>(count));
    }
  }

  void ReadCmykRows(Bitmap& bitmap, JSAMPLE* cmyk_row) {
    // Adobe programs store CMYK inverted (0 = full ink); the Adobe marker
    // says so. Without it the values are taken as plain ink amounts.
    const bool inverted = info_.saw_Adobe_marker;
    while (info_.output_scanline < info_.output_height) {
      const int y = static_cast<int>(info_.output_scanline);
      JSAMPROW row = cmyk_row;
      jpeg_read_scanlines(&info_, &row, 1);
      std::uint8_t* out = bitmap.Row(y);
      for (int x = 0; x < bitmap.width(); ++x) {
        const JSAMPLE* ink = cmyk_row + 4 * x;
        const unsigned k = inverted ? ink[3] : 255u - ink[3];
        for (int c = 0; c < 3; ++c) {
          const unsigned v = inverted ? ink[c] : 255u - ink[c];
          out[3 * x + c] = static_cast<std::uint8_t>((v * k + 127) / 255);
        }
      }
    }
  }

  std::string path_;
  jpeg_decompress_struct info_{};
  JpegErrorManager errors_;
  FilePtr file_;
  bool created_ = false;
};

// Collects libjpeg's output in a string that grows as needed. libjpeg's own
// memory destination is not used: after it has grown its buffer, an error
// leaves the caller's pointer dangling and the new buffer unfreed.
class StringDestination {
 public:
  explicit StringDestination(j_compress_ptr info) {
    base_.init_destination = &StringDestination::Init;
    base_.empty_output_buffer = &StringDestination::Grow;
    base_.term_destination = &StringDestination::Finish;
    info->dest = &base_;
  }
  StringDestination(const StringDestination&) = delete;
  StringDestination& operator=(const StringDestination&) = delete;

  std::string Take() { return std::move(bytes_); }

 private:
  static constexpr std::size_t kFirstSize = 64 * 1024;

  static StringDestination& Of(j_compress_ptr info) {
    static_assert(std::is_standard_layout_v<StringDestination>);
    return *reinterpret_cast<StringDestination*>(info->dest);
  }

  // Makes room for `size` bytes, keeping those written. A failure goes back to
  // libjpeg as its own out-of-memory error, never as an exception through it.
  static void Resize(j_compress_ptr info, std::size_t size) {
    StringDestination& self = Of(info);
    bool grown = true;
    try {
      self.bytes_.resize(size);
    } catch (...) {
      grown = false;
    }
    if (!grown) ERREXIT1(info, JERR_OUT_OF_MEMORY, 1);
  }

  static void Init(j_compress_ptr info) {
    Resize(info, kFirstSize);
    StringDestination& self = Of(info);
    self.base_.next_output_byte = reinterpret_cast<JOCTET*>(self.bytes_.data());
    self.base_.free_in_buffer = self.bytes_.size();
  }

  static boolean Grow(j_compress_ptr info) {
    const std::size_t used = Of(info).bytes_.size();  // libjpeg empties only a full buffer
    Resize(info, used * 2);
    StringDestination& self = Of(info);
    self.base_.next_output_byte = reinterpret_cast<JOCTET*>(self.bytes_.data()) + used;
    self.base_.free_in_buffer = self.bytes_.size() - used;
    return TRUE;
  }

  static void Finish(j_compress_ptr info) {
    StringDestination& self = Of(info);
    self.bytes_.resize(self.bytes_.size() - self.base_.free_in_buffer);
  }

  jpeg_destination_mgr base_{};  // first, see Of()
  std::string bytes_;
};

class JpegWriter {
 public:
  JpegWriter() : errors_(reinterpret_cast<j_common_ptr>(&info_)) {
    Check(errors_.Guard([this] { jpeg_create_compress(&info_); }));
    created_ = true;
  }
  ~JpegWriter() {
    if (created_) jpeg_destroy_compress(&info_);
  }
  JpegWriter(const JpegWriter&) = delete;
  JpegWriter& operator=(const JpegWriter&) = delete;

  std::string Encode(const Bitmap& bitmap, int quality) {
    StringDestination destination(&info_);
    info_.image_width = static_cast<JDIMENSION>(bitmap.width());
    info_.image_height = static_cast<JDIMENSION>(bitmap.height());
    info_.input_components = Bitmap::kBytesPerPixel;
    info_.in_color_space = JCS_RGB;
    Check(errors_.Guard([&] {
      jpeg_set_defaults(&info_);
      jpeg_set_quality(&info_, std::clamp(quality, 1, 100), TRUE);
      // Still baseline; only the Huffman tables are fitted to the picture,
      // which makes the file smaller for a small cost on a small picture.
      info_.optimize_coding = TRUE;
      jpeg_start_compress(&info_, TRUE);
      JSAMPROW rows[16];
      while (info_.next_scanline < info_.image_height) {
        const int first = static_cast<int>(info_.next_scanline);
        const int count = std::min(16, bitmap.height() - first);
        for (int i = 0; i < count; ++i) rows[i] = const_cast<JSAMPROW>(bitmap.Row(first + i));
        jpeg_write_scanlines(&info_, rows, static_cast<JDIMENSION>(count));
      }
      jpeg_finish_compress(&info_);
    }));
    return destination.Take();
  }

 private:
  void Check(bool succeeded) const {
    if (!succeeded) throw PictureError(std::string("JPEG encoding failed: ") + errors_.Message());
  }

  jpeg_compress_struct info_{};
  JpegErrorManager errors_;
  bool created_ = false;
};

}  // namespace

Bitmap DecodeJpegFile(const std::string& path, int eighths) {
  JpegReader reader(path);
  reader.ReadHeader();
  return reader.Decode(eighths);
}

PictureSize ReadJpegHeaderSize(const std::string& path) {
  JpegReader reader(path);
  reader.ReadHeader();
  return reader.HeaderSize();
}

Result<PictureSize> ReadPictureSize(const std::string& path) {
  try {
    JpegReader reader(path);
    reader.ReadHeader();
    return reader.HeaderSize();
  } catch (const PictureError& e) {
    return Status::Invalid(e.what());
  }
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality) {
  JpegWriter writer;
  return writer.Encode(bitmap, quality);
}

void WriteJpegFile(const Bitmap& bitmap, int quality, const std::string& path) {
  std::string bytes;
  try {
    bytes = EncodeJpeg(bitmap, quality);
  } catch (const PictureError& e) {
    Raise(path, e.what());
  }
  WritePictureFile(bytes, path);
}

void WritePictureFile(std::string_view bytes, const std::string& path) {
  // Album pictures are made from their originals and can be made again (a
  // re-import): whole is enough, without the cost of a flush to disk. Their
  // folders come with albums from strangers: a link there is no way out.
  const Status written =
      ReplaceFileAtomically(path, bytes, LinkPolicy::kReplaceLink, Durability::kWhole);
  if (!written.ok()) Raise(path, written.message());
}

}  // namespace zarvenna
