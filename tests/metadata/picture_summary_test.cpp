/*
 * Checks the picture summary: the seven album keys built from a camera JPEG, and how each key is
 * derived from its EXIF tag. It also checks how the MetaData line joins and quotes its items, that
 * files without EXIF give no summary, and that TIFF-structured files are read directly. Loading
 * goes either from a file through ReadPictureSummary, or from bytes through TimgData and
 * BuildPictureSummary.
 */
#include <gtest/gtest.h>

#include <optional>

#include "metadata/img_data.h"
#include "metadata/picture_summary.h"
#include "tests/metadata/camera_fixture.h"
#include "tests/metadata/exif_writer.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::Ascii;
using testing::CameraJpeg;
using testing::CameraWriter;
using testing::ExifSegment;
using testing::Jpeg;
using testing::Rational;
using testing::Segment;
using testing::Short;
using testing::TiffWriter;

// Returns the first match, or "<missing>" so that an absent key is told apart from an empty value.
std::string Value(const std::vector<std::pair<std::string, std::string>>& keys, const std::string& key) {
  for (const auto& [k, v] : keys) {
    if (k == key) return v;
  }
  return "<missing>";
}

TEST(ReadPictureSummary, GivesTheSevenAlbumKeys) {
  testing::TempDir dir;
  testing::WriteFile(dir.File("p.jpg"), CameraJpeg(true));
  const std::optional<PictureSummary> read = ReadPictureSummary(dir.File("p.jpg"));
  ASSERT_TRUE(read);
  const PictureSummary& summary = *read;
  EXPECT_EQ(summary.camera_make, "Zarvenna Optics");
  EXPECT_EQ(summary.width, 3000);
  EXPECT_EQ(summary.height, 2000);
  EXPECT_EQ(summary.flash, 25);
  // MetaData joins date, model, lens, focal length, ISO, aperture and exposure with blanks; the
  // date's blank becomes '-'.
  const auto keys = PictureSummaryKeys(summary);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"DateTaken", "2005:07:14 10:22:33"},
      {"LensInfo", "18-55-35-56mm"},
      {"Focal", "18.00"},
      {"ISO", "200"},
      {"A", "F5.6"},
      {"E", "1/250"},
      {"MetaData", "2005:07:14-10:22:33 CAM-100 18-55-35-56mm 18.00 200 F5.6 1/250"},
  };
  EXPECT_EQ(keys, expected);
}

struct SummaryCase {
  const char* what;
  std::vector<testing::IfdEntry> exif_entries;  // replace the camera's EXIF directory entries
  const char* key;
  const char* value;
  const char* metadata;
};

// MetaData always keeps six separating blanks. For "prime lens", date and model are empty, which
// leaves two blanks before "50-50mm", and four blanks follow for the empty items after it. An ISO
// text containing a blank is quoted.
TEST(ReadPictureSummary, BuildsEachKeyFromItsTag) {
  const SummaryCase cases[] = {
      {"two ISO values", {Short(0x8827, {100, 100})}, "ISO", "100, 100", "    \"100, 100\"  "},
      {"focal length trimmed", {Rational(0x920A, {58, 10})}, "Focal", "5.80", "   5.80   "},
      {"no LensInfo", {}, "LensInfo", "", "      "},
      {"prime lens", {Rational(0xA432, {50, 1, 50, 1, 0, 1, 0, 1})}, "LensInfo", "50-50mm", "  50-50mm    "},
      {"exposure as stored", {Rational(0x829A, {10, 2500})}, "E", "10/2500", "      10/2500"},
  };
  for (const SummaryCase& c : cases) {
    // Only the EXIF pointer and the case's entries are written, so every other item stays empty.
    TiffWriter writer(false);
    const int exif = writer.AddDirectory();
    writer.Add(testing::Pointer(0x8769, exif));
    for (const auto& entry : c.exif_entries) writer.Add(exif, entry);
    TimgData data;
    ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(writer.Build())}))) << c.what;
    const std::optional<PictureSummary> summary = BuildPictureSummary(data);
    ASSERT_TRUE(summary) << c.what;
    const auto keys = PictureSummaryKeys(*summary);
    EXPECT_EQ(Value(keys, c.key), c.value) << c.what;
    EXPECT_EQ(Value(keys, "MetaData"), c.metadata) << c.what;
  }
}

// The model's blank becomes '-' and its quotes are doubled inside outer quotes. The tab in the
// lens is kept but quoted, and "100, 200" keeps its blank and is quoted.
TEST(BuildMetaDataText, QuotesItemsWithBlanksControlsAndQuotes) {
  PictureSummary summary;
  summary.date_time = "2005:07:14 10:22:33";
  summary.camera_model = "Say \"cheese\"";
  summary.lens = "tab\there";
  summary.focal_length = "18.00";
  summary.iso = "100, 200";
  summary.f_number = "F5.6";
  summary.exposure_time = "1/250";
  EXPECT_EQ(BuildMetaDataText(summary),
            "2005:07:14-10:22:33 \"Say-\"\"cheese\"\"\" \"tab\there\" 18.00 \"100, 200\" F5.6 1/250");
}

TEST(ReadPictureSummary, IsFalseWithoutExif) {
  testing::TempDir dir;
  testing::WriteFile(dir.File("plain.jpg"), Jpeg({Segment(0xFE, "just a comment")}));
  // A file cut short after six bytes.
  testing::WriteFile(dir.File("damaged.jpg"), std::string("\xFF\xD8\xFF\xE1\xFF\xFF", 6));
  // Camera JPEG bytes stored under a .png name.
  testing::WriteFile(dir.File("other.png"), CameraJpeg(false));
  // "missing.jpg" is never written, so the missing-file case is covered too.
  for (const char* name : {"plain.jpg", "damaged.jpg", "other.png", "missing.jpg"}) {
    EXPECT_FALSE(ReadPictureSummary(dir.File(name))) << name;
  }
}

// The TIFF bytes are written as a .nef without a JPEG wrapper, and the summary is still read from
// them.
TEST(ReadPictureSummary, ReadsTiffStructuredFiles) {
  testing::TempDir dir;
  testing::WriteFile(dir.File("raw.nef"), CameraWriter(true).Build());
  const std::optional<PictureSummary> summary = ReadPictureSummary(dir.File("raw.nef"));
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->f_number, "F5.6");
  EXPECT_EQ(summary->date_time, "2005:07:14 10:22:33");
}

}  // namespace
}  // namespace zarvenna
