// Any bytes, read as a TIFF-structured picture file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "metadata/img_data.h"
#include "metadata/picture_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvenna::TimgData picture;
  picture.LoadPictureBytes("fuzz.nef", std::string_view(reinterpret_cast<const char*>(data), size));
  // The text is built only when a summary results, and its value is discarded.
  if (const auto summary = zarvenna::BuildPictureSummary(picture)) zarvenna::BuildMetaDataText(*summary);
  return 0;
}
