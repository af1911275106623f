// Every input that once made a reader misbehave, kept under regressions/ by
// reader (jpeg, tiff, iptc), read again: each must load or fail cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "metadata/img_data.h"
#include "metadata/iptc_data.h"
#include "metadata/picture_summary.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

const std::filesystem::path kRegressions = ZARVENNA_METADATA_REGRESSIONS;

TEST(MetadataRegressions, EveryKeptInputReadsWithoutFault) {
  int replayed = 0;
  for (const char* kind : {"jpeg", "tiff", "iptc"}) {
    const std::filesystem::path folder = kRegressions / kind;
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
      const std::string bytes = testing::ReadFile(file.path());
      SCOPED_TRACE(file.path().string());
      if (std::string(kind) == "iptc") {
        TIPTCdata iptc;
        iptc.ParseIptc(bytes);
      } else {
        TimgData data;
        const bool loaded = data.LoadPictureBytes(std::string("x.") + (kind[0] == 'j' ? "jpg" : "tif"), bytes);
        EXPECT_EQ(data.ErrorText().empty(), false);
        if (const auto summary = loaded ? BuildPictureSummary(data) : std::nullopt) BuildMetaDataText(*summary);
      }
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace zarvenna
