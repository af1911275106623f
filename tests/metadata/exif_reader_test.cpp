/*
 * Exercises TimgData's loaders on synthetic JPEG and TIFF bytes built with TiffWriter and the
 * camera fixture, then checks what the loaded TImageInfo exposes: decoded fields, formatted tag
 * texts, tag order and limits. Each test loads bytes with LoadPictureBytes, or a file with
 * LoadPictureFile, and then reads ErrorText, HasExif, Sections and the tag list. The tests also
 * cover which JPEG sections are kept or examined, and how damaged offsets, oversized directories
 * and looping or deep directory chains are bounded. One TimgData can be loaded again, and each
 * load replaces the state of the previous picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "metadata/img_data.h"
#include "metadata/tag_tables.h"
#include "tests/metadata/camera_fixture.h"
#include "tests/metadata/exif_writer.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::Ascii;
using testing::CameraJpeg;
using testing::CameraTiff;
using testing::CameraWriter;
using testing::ExifSegment;
using testing::Jpeg;
using testing::Long;
using testing::Pointer;
using testing::Rational;
using testing::RawEntry;
using testing::Segment;
using testing::Short;
using testing::TiffWriter;
using testing::Undefined;

// Collects the tag names in the order TImageInfo stores them, so that a whole list can be
// compared, duplicates included.
std::vector<std::string> TagNames(const TImageInfo& info) {
  std::vector<std::string> names;
  for (const TTagEntry& tag : info.Tags()) names.push_back(tag.name);
  return names;
}

std::string Comment(const std::string& text) { return Segment(0xFE, text); }
std::string App2(const std::string& text) { return Segment(0xE2, text); }
// An APP1 segment whose payload is not EXIF. The length of 33 keeps the embedded zero byte, which
// a plain C-string constructor would cut off.
std::string Xmp() { return Segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0<x/>", 33)); }

TEST(LoadPictureBytes, ReadsACameraJpegInBothByteOrders) {
  // false is the little-endian (Intel) order and true the big-endian (Motorola) one; every value
  // must decode the same way in both.
  for (bool motorola : {false, true}) {
    TimgData data;
    ASSERT_TRUE(data.LoadPictureBytes("DSC_0001.JPG", CameraJpeg(motorola)));
    EXPECT_EQ(data.ErrorText(), "<none>");
    ASSERT_TRUE(data.HasExif());
    const TImageInfo& info = *data.ImageInfo();
    EXPECT_EQ(info.CameraMake(), "Zarvenna Optics");
    EXPECT_EQ(info.CameraModel(), "CAM 100");
    // DateTimeOriginal lies in the EXIF directory, met after IFD0's DateTime.
    EXPECT_EQ(info.DateTime(), "2005:07:14 10:22:33");
    EXPECT_EQ(info.Width(), 3000);
    EXPECT_EQ(info.Height(), 2000);
    EXPECT_EQ(info.FlashValue(), 25);
    EXPECT_EQ(info.ExifVersion(), "0220");
    EXPECT_EQ(info.TagValueText("ExposureTime"), "1/250");
    EXPECT_EQ(info.TagValueText("fnumber"), "F5.6");
    EXPECT_EQ(info.TagValueText("ISOSpeedRatings"), "200");
    EXPECT_EQ(info.TagValueText("FocalLength"), "18.00");
    EXPECT_EQ(info.TagValueText("Flash"), "On, auto mode");
    EXPECT_EQ(info.TagValueText("ShutterSpeedValue"), "0.0039 sec (1/256)");
    EXPECT_EQ(info.TagValueText("ComponentsConfiguration"), "YCbCr");
    EXPECT_EQ(info.TagValueText("Orientation"), "Normal");
    EXPECT_EQ(info.TagValueText("XResolution"), "72.00");
    EXPECT_EQ(info.TagValueText("GPSLatitude"), "51 Degrees 30 Minutes 30 Seconds");
    EXPECT_EQ(info.TagValueText("GPSTimeStamp"), "10:22:33");
    EXPECT_EQ(info.TagValueText("NoSuchTag"), "");
    ASSERT_EQ(data.Sections().size(), 3u);  // APP0, APP1 and the start of scan
    EXPECT_EQ(data.HeaderSection(), &data.Sections()[0]);
    EXPECT_EQ(data.ExifSection(), &data.Sections()[1]);
  }
}

// Each sub-directory's tags come before the pointer entry that links it. ExifOffset follows
// LensInfo, and GPSInfo is listed last, after the three GPS tags.
TEST(LoadPictureBytes, KeepsTagsInTheOrderMetWithSubDirectoriesFirst) {
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("a.jpg", CameraJpeg(false)));
  const std::vector<std::string> expected = {
      "Make", "Model", "Orientation", "XResolution", "ResolutionUnit", "DateTime",
      "ExposureTime", "FNumber", "ISOSpeedRatings", "ExifVersion", "DateTimeOriginal",
      "ComponentsConfiguration", "ShutterSpeedValue", "Flash", "FocalLength", "ExifImageWidth",
      "ExifImageLength", "LensInfo", "ExifOffset", "GPSLatitudeRef", "GPSLatitude", "GPSTimeStamp",
      "GPSInfo"};
  EXPECT_EQ(TagNames(*data.ImageInfo()), expected);
}

struct SectionCase {
  const char* what;
  std::vector<std::string> segments;
  bool loads;
  bool has_exif;
  std::size_t tags;
};

TEST(LoadPictureBytes, AppliesTheSectionRules) {
  const std::string exif = ExifSegment(CameraTiff(false));
  // 23 is the length of the tag list in the previous test: every tag of the camera block.
  const std::size_t all = 23;
  // By these cases, an APP1 is looked at only up to the fifth section. Loading goes past the
  // fourth section only when something in the first four was usable. The first APP1 claims the
  // EXIF slot even when it is not EXIF, so the camera segment after it yields no tags.
  const SectionCase cases[] = {
      {"EXIF APP1", {exif}, true, true, all},
      {"first APP1 not EXIF takes the slot", {Xmp(), exif}, true, true, 0},
      {"APP1 as sixth section ignored", {Comment("c"), App2("a"), App2("b"), App2("c"), App2("d"), exif}, true, false, 0},
      {"APP1 as fifth section examined", {Comment("c"), App2("a"), App2("b"), App2("c"), exif}, true, true, all},
      {"nothing in the first four sections", {App2("a"), App2("b"), App2("c"), App2("d"), exif}, false, false, 0},
      {"comment alone", {Comment("hello")}, true, false, 0},
      {"IPTC alone", {Segment(0xED, "Photoshop 3.0")}, true, false, 0},
      {"nothing at all", {App2("a")}, false, false, 0},
  };
  for (const SectionCase& c : cases) {
    TimgData data;
    EXPECT_EQ(data.LoadPictureBytes("x.jpg", Jpeg(c.segments)), c.loads) << c.what;
    EXPECT_EQ(data.ErrorText(), c.loads ? "<none>" : "Not an EXIF file") << c.what;
    EXPECT_EQ(data.HasExif(), c.has_exif) << c.what;
    // ImageInfo is null when no EXIF was found, so the count is taken as 0.
    const std::size_t tags = data.ImageInfo() ? data.ImageInfo()->Tags().size() : 0;
    EXPECT_EQ(tags, c.tags) << c.what;
  }
}

TEST(LoadPictureBytes, StopsAtTwentySectionsAndAtTheStartOfScan) {
  std::vector<std::string> many = {Comment("first")};
  // One comment followed by 30 APP2 segments makes 31 sections, of which only 20 are kept.
  for (int i = 0; i < 30; ++i) many.push_back(App2("x"));
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg(many)));
  EXPECT_EQ(data.Sections().size(), 20u);

  // A comment after the start of scan belongs to the compressed data: never read.
  std::string jpeg = Jpeg({App2("a")}) + Comment("late");
  // The only usable section, the comment, lies beyond the start of scan. The load therefore fails
  // and no comment section is set.
  EXPECT_FALSE(data.LoadPictureBytes("x.jpg", jpeg));
  EXPECT_EQ(data.CommentSection(), nullptr);
}

TEST(LoadPictureBytes, SkipsFillBytesAndKeepsTheLastCommentAndHeader) {
  // Extra 0xFF fill bytes follow the start marker. The first comment drops its own leading byte,
  // so the fill run provides its marker byte. The result is four sections: two comments and two
  // APP0s, and only the last of each kind is kept.
  std::string jpeg = std::string("\xFF\xD8\xFF\xFF\xFF", 5) + Comment("one").substr(1) +
                     Comment("two") + Segment(0xE0, "A") + Segment(0xE0, "B");
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", jpeg));
  ASSERT_EQ(data.Sections().size(), 4u);
  EXPECT_EQ(data.CommentSection()->data.substr(2), "two");
  EXPECT_EQ(data.HeaderSection()->data.substr(2), "B");
  // Section data includes the 2-byte length field, so the "one" comment has a size of 2 + 3 = 5,
  // and substr(2) skips that field above.
  EXPECT_EQ(data.Sections()[0].size, 5);
}

TEST(LoadPictureBytes, DamagedJpegsEndTheScanWithoutReadingOutside) {
  const std::string good = Jpeg({Comment("kept"), App2("ab")});
  const struct { const char* what; std::string bytes; bool loads; } cases[] = {
      {"not a JPEG", "GIF89a", false},
      {"empty", "", false},
      {"only the start marker", "\xFF\xD8", false},
      {"file ends inside a section", good.substr(0, 14), true},
      {"file ends inside the first section", good.substr(0, 7), false},
      {"length field below two", std::string("\xFF\xD8\xFF\xFE\x00\x01", 6), false},
      {"EXIF segment cut before its header", Jpeg({Segment(0xE1, "Exif")}), true},
  };
  for (const auto& c : cases) {
    TimgData data;
    EXPECT_EQ(data.LoadPictureBytes("x.jpg", c.bytes), c.loads) << c.what;
  }
}

TEST(LoadPictureBytes, ReadsIfd0OffsetZeroAsEight) {
  TiffWriter writer(true);
  writer.Add(Ascii(0x010F, "Zero"));
  TimgData data;
  // Build(0) writes 0 as the IFD0 offset, and the reader treats it as 8, the byte right after the
  // header.
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(writer.Build(0))})));
  EXPECT_EQ(data.ImageInfo()->CameraMake(), "Zero");
}

TEST(LoadPictureBytes, ReportsIllegalConstructionWhenIfd0CannotBeRead) {
  TiffWriter writer(false);
  writer.Add(Ascii(0x010F, "Far"));
  TimgData data;
  // An IFD0 offset of 0x10000 lies past the end of this small block.
  EXPECT_FALSE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(writer.Build(0x10000))})));
  EXPECT_EQ(data.ErrorText(), "Illegal Exif construction");

  // A formatter that cannot read its value ends the load when it is in IFD0 ...
  TiffWriter flash(false);
  flash.Add(Ascii(0x9209, "bright"));
  EXPECT_FALSE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(flash.Build())})));
  EXPECT_EQ(data.ErrorText(), "Illegal Exif construction");

  // ... and only its sub-directory anywhere else.
  TiffWriter nested(false);
  const int exif = nested.AddDirectory();
  nested.Add(Ascii(0x010F, "Kept")).Add(Pointer(0x8769, exif));
  // Only the entries before the failing one survive in the sub-directory: ExposureTime stays and
  // ISO is lost. The pointer entry that links the directory is still listed, and IFD0's Make is
  // kept.
  nested.Add(exif, Rational(0x829A, {1, 60})).Add(exif, Ascii(0x9209, "bright")).Add(exif, Short(0x8827, {400}));
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(nested.Build())})));
  EXPECT_EQ(data.ImageInfo()->CameraMake(), "Kept");
  EXPECT_EQ(data.ImageInfo()->TagValueText("ExposureTime"), "1/60");
  EXPECT_EQ(data.ImageInfo()->FindTagIndex("ISOSpeedRatings"), -1);
  EXPECT_GE(data.ImageInfo()->FindTagIndex("ExifOffset"), 0);
}

TEST(WalkDirectory, FollowsEachDirectoryOnceAndEndsLoops) {
  TiffWriter writer(false);
  const int exif = writer.AddDirectory();
  const int shared = writer.AddDirectory();
  // IFD0 reaches the shared directory through two different pointers. The EXIF directory points
  // back to IFD0 (index 0) and to itself, so without a visited check these tags would repeat or
  // the walk would never end.
  writer.Add(Pointer(0x8769, exif)).Add(Pointer(0x014A, shared)).Add(Pointer(0xA005, shared));
  writer.Add(exif, Short(0x8827, {100})).Add(exif, Pointer(0x8769, 0)).Add(exif, Pointer(0xA005, exif));
  writer.Add(shared, Ascii(0x0131, "Editor"));
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(writer.Build())})));
  const TImageInfo& info = *data.ImageInfo();
  int software = 0;
  int iso = 0;
  for (const TTagEntry& tag : info.Tags()) {
    software += tag.name == "Software";
    iso += tag.name == "ISOSpeedRatings";
  }
  EXPECT_EQ(software, 1);
  EXPECT_EQ(iso, 1);
}

TEST(WalkDirectory, UnknownTagsHaveTheirEffectButAreNotKept) {
  TiffWriter writer(true);
  const int gps = writer.AddDirectory();
  writer.Add(Pointer(0x8825, gps)).Add(Short(0x7777, {5}));
  // Make is not a GPS tag: unknown there, yet it still names the camera.
  writer.Add(gps, Ascii(0x010F, "Hidden Maker")).Add(gps, Ascii(0x01, "S"));
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(writer.Build())})));
  const TImageInfo& info = *data.ImageInfo();
  EXPECT_EQ(info.CameraMake(), "Hidden Maker");
  EXPECT_EQ(info.FindTagIndex("Make"), -1);
  // Only the known GPS tag and the GPS pointer are kept. The unknown tag in IFD0 and the Make
  // inside the GPS directory leave no entries.
  EXPECT_EQ(TagNames(info), (std::vector<std::string>{"GPSLatitudeRef", "GPSInfo"}));
}

TEST(WalkDirectory, KeepsValuesApartWithTheirLimits) {
  TiffWriter writer(false);
  const int exif = writer.AddDirectory();
  writer.Add(Ascii(0x010F, std::string(40, 'M'))).Add(Ascii(0x0110, std::string(50, 'm')))
      .Add(Ascii(0x0132, "2001:02:03 04:05:06 and more")).Add(Pointer(0x8769, exif))
      .Add(Rational(0x0100, {5, 2})).Add(Long(0x0101, {70000}));
  // An 8-byte character-code prefix, then text with blanks, a tab and a zero. The comment comes
  // back trimmed to "Nice day".
  writer.Add(exif, Undefined(0x9286, std::string("ASCII\0\0\0  Nice day \t\0", 21)))
      .Add(exif, Undefined(0x9000, "02300000")).Add(exif, Ascii(0x9003, "2001:02:03 04:05:07"));
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(writer.Build())})));
  const TImageInfo& info = *data.ImageInfo();
  // CameraMake is capped at 32 characters and CameraModel at 40, yet TagValueText("Make") below
  // still returns all 40 Ms.
  EXPECT_EQ(info.CameraMake(), std::string(32, 'M'));
  EXPECT_EQ(info.CameraModel(), std::string(40, 'm'));
  // DateTimeOriginal, met later in the EXIF directory, replaces the longer IFD0 DateTime.
  EXPECT_EQ(info.DateTime(), "2001:02:03 04:05:07");
  EXPECT_EQ(info.Width(), 2);  // 2.5 rounds to the even neighbour
  EXPECT_EQ(info.Height(), 70000);
  // The 8-byte version value comes back as its first 6 characters.
  EXPECT_EQ(info.ExifVersion(), "023000");
  EXPECT_EQ(info.UserComment(), "Nice day");
  EXPECT_EQ(info.TagValueText("UserComment"), "Nice day");
  EXPECT_EQ(info.TagValueText("Make"), std::string(40, 'M'));
}

TEST(WalkDirectory, UserCommentEndsAtItsFirstZeroByteOrAtItsEnd) {
  const std::string ascii("ASCII\0\0\0", 8);
  // Each value starts with the 8-byte prefix. The text ends at the first zero or at the end of the
  // value, with trailing blanks dropped; a value of only zeros, or the bare prefix, gives an empty
  // comment.
  const struct { const char* what; std::string bytes; const char* comment; } cases[] = {
      {"no terminating zero", ascii + "Chambord", "Chambord"},
      {"one character", ascii + "X", "X"},
      {"terminated", ascii + std::string("Chambord\0", 9), "Chambord"},
      {"padded with zeros", ascii + std::string("Chambord\0\0\0\0", 12), "Chambord"},
      {"padded with blanks", ascii + "Chambord    ", "Chambord"},
      {"leftovers after the zero", ascii + std::string("Chambord\0Blois", 14), "Chambord"},
      {"zeros only", std::string(8 + 24, '\0'), ""},
      {"prefix only", ascii, ""},
  };
  for (const auto& c : cases) {
    TiffWriter writer(false);
    const int exif = writer.AddDirectory();
    writer.Add(Pointer(0x8769, exif)).Add(exif, Undefined(0x9286, c.bytes));
    TimgData data;
    ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(writer.Build())}))) << c.what;
    const TImageInfo& info = *data.ImageInfo();
    EXPECT_EQ(info.UserComment(), c.comment) << c.what;
    EXPECT_EQ(info.TagValueText("UserComment"), c.comment) << c.what;
  }
}

TEST(WalkDirectory, DamagedEntriesAreBoundedByTheBuffer) {
  TiffWriter writer(true);
  const int bad = writer.AddDirectory();
  // RawEntry takes tag, type, count and offset. Each damaged entry is either skipped or read
  // within the buffer, and none of them stops the load.
  writer.Add(Ascii(0x010F, "Solid"))
      .Add(RawEntry(0x0131, 2, 0xFFFFFFFF, 0x7FFFFFF0))   // value far outside
      .Add(RawEntry(0x013B, 2, 0x40000000, 0x10))          // value runs past the end
      .Add(RawEntry(0x8769, 4, 1, 0xFFFFFFF0))             // sub-directory outside
      .Add(RawEntry(0x8825, 4, 1, 0))                      // GPS directory at the header
      .Add(Pointer(0x014A, bad))
      .Add(RawEntry(0x0110, 99, 5, 0));                    // type without size: skipped
  writer.Add(bad, RawEntry(0x010E, 2, 3, 0));
  std::string tiff = writer.Build();
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(tiff)})));
  const TImageInfo& info = *data.ImageInfo();
  EXPECT_EQ(info.CameraMake(), "Solid");
  // The entry whose value lies far outside is still listed, but its text is empty. The entry whose
  // value runs past the end still gives some text, cut at the buffer's end.
  EXPECT_EQ(info.TagValueText("Software"), "");
  EXPECT_GE(info.FindTagIndex("Software"), 0);
  EXPECT_FALSE(info.TagValueText("Artist").empty());
  // The entry with type 99 has no known size and leaves no tag behind.
  EXPECT_EQ(info.FindTagIndex("Model"), -1);
}

TEST(WalkDirectory, RejectsADirectoryLargerThanItsData) {
  TiffWriter writer(false);
  const int exif = writer.AddDirectory();
  writer.Add(Ascii(0x010F, "Before")).Add(Pointer(0x8769, exif));
  writer.Add(exif, Short(0x8827, {100}));
  std::string tiff = writer.Build();
  // Give the EXIF directory an entry count far beyond the segment.
  const std::size_t exif_at = 8 + 2 + 12 * 2 + 4 + 8;  // IFD0 entries, next link, Make value
  // In little-endian order these two bytes make a count of 0x7FFF = 32767 entries. At 12 bytes
  // each that is about 393 KB, far beyond the segment.
  tiff[exif_at] = '\xFF';
  tiff[exif_at + 1] = '\x7F';
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(tiff)})));
  // An oversized directory is dropped without setting an error; IFD0's Make, read before it, is
  // kept.
  EXPECT_EQ(data.ErrorText(), "<none>");
  EXPECT_EQ(data.ImageInfo()->CameraMake(), "Before");
  EXPECT_EQ(data.ImageInfo()->FindTagIndex("ISOSpeedRatings"), -1);
}

TEST(WalkDirectory, SurvivesLongChainsOfDirectories) {
  TiffWriter writer(false);
  int previous = 0;
  // Each new directory hangs off the previous one through an EXIF pointer, which gives a chain 400
  // deep. The raw TIFF is loaded without any JPEG wrapper.
  for (int i = 0; i < 400; ++i) {
    const int next = writer.AddDirectory();
    writer.Add(previous, Pointer(0x8769, next));
    previous = next;
  }
  writer.Add(previous, Short(0x8827, {100}));
  TimgData data;
  EXPECT_TRUE(data.LoadPictureBytes("x.tif", writer.Build()));
  EXPECT_EQ(data.ImageInfo()->FindTagIndex("ISOSpeedRatings"), -1);  // deeper than any camera nests
}

struct FocalCase {
  const char* what;
  std::vector<testing::IfdEntry> extra;
  std::string expected;  // "" : no estimate
};

TEST(EstimateFocal35, EstimatesFromTheFocalPlaneResolution) {
  // 3000 x 2000 pixels at 3000 pixels per inch: a 25.4 x 16.93 mm sensor.
  const double diagonal = std::sqrt(25.4 * 25.4 + (2000 * 25.4 / 3000) * (2000 * 25.4 / 3000));
  char expected[32];
  std::snprintf(expected, sizeof expected, "%5.2f", 18 * 43.26661531 / diagonal);
  // A missing unit falls back to the block's ResolutionUnit, which is 2 here, the same as the inch
  // case. Unit 1 yields no estimate. A FocalLengthIn35mmFilm value already present is shown as it
  // is, and no estimate replaces it.
  const FocalCase cases[] = {
      {"inch unit", {Rational(0xA20E, {3000, 1}), Rational(0xA20F, {3000, 1}), Short(0xA210, {2})}, expected},
      {"from ResolutionUnit", {Rational(0xA20E, {3000, 1}), Rational(0xA20F, {3000, 1})}, expected},
      {"no resolutions", {Short(0xA210, {2})}, ""},
      {"unknown unit", {Rational(0xA20E, {3000, 1}), Rational(0xA20F, {3000, 1}), Short(0xA210, {1})}, ""},
      {"already present", {Short(0xA405, {27}), Rational(0xA20E, {3000, 1}), Rational(0xA20F, {3000, 1})}, "27.00 mm"},
  };
  for (const FocalCase& c : cases) {
    TiffWriter writer = CameraWriter(false);
    // Directory 1 is the EXIF directory that CameraWriter creates first.
    for (const auto& entry : c.extra) writer.Add(1, entry);
    TimgData data;
    ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(writer.Build())}))) << c.what;
    const TImageInfo& info = *data.ImageInfo();
    EXPECT_EQ(info.TagValueText("FocalLengthIn35mmFilm"), c.expected) << c.what;
    if (c.expected == expected) {
      const TTagEntry& added = info.Tags().back();
      // The added entry is spelled with a lower-case "in", yet TagValueText still finds it,
      // because lookups ignore case, as "fnumber" showed earlier. Its raw bytes are empty because
      // the value is computed, not read.
      EXPECT_EQ(added.name, "FocalLengthin35mmFilm");
      EXPECT_EQ(added.description, "Focal Length in 35mm Film");
      EXPECT_EQ(added.format, "%s mm");
      EXPECT_EQ(added.type, 10);
      EXPECT_TRUE(added.raw.empty());
    }
  }
}

TEST(LoadPictureBytes, ReadsTiffFilesFromOffsetEight) {
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("raw.NEF", CameraTiff(true)));
  EXPECT_EQ(data.ErrorText(), "<none>");
  EXPECT_TRUE(data.HasExif());
  EXPECT_EQ(data.ImageInfo()->CameraModel(), "CAM 100");
  EXPECT_TRUE(data.ImageInfo()->IsTiff());

  // The header's IFD0 offset is not consulted.
  TimgData moved;
  // The header here names IFD0 at 0x500, yet the reader still starts at offset 8 and finds the
  // model.
  ASSERT_TRUE(moved.LoadPictureBytes("x.tif", CameraWriter(false).Build(0x500)));
  EXPECT_EQ(moved.ImageInfo()->CameraModel(), "CAM 100");

  TimgData tiny;
  // Two bytes are enough for a TIFF load that yields no tags, while "XX*" is refused.
  EXPECT_TRUE(tiny.LoadPictureBytes("x.tiff", "II"));
  EXPECT_TRUE(tiny.ImageInfo()->Tags().empty());
  EXPECT_FALSE(tiny.LoadPictureBytes("x.tiff", "XX*"));
  EXPECT_EQ(tiny.ErrorText(), "Not an EXIF file");
  EXPECT_FALSE(tiny.HasExif());
}

TEST(LoadPictureFile, ChoosesTheReaderByExtensionAndTakesFileFacts) {
  testing::TempDir dir;
  // The extension chooses the reader, in any letter case: jpg, jpeg and jpe for JPEG; tif, tiff
  // and nef for TIFF. A valid file with any other extension, or none, is refused; "i.jpg.txt"
  // fails because only the last extension counts.
  const struct { const char* name; bool loads; } cases[] = {
      {"a.jpg", true}, {"b.JPEG", true}, {"c.Jpe", true}, {"d.tif", true}, {"e.TIFF", true},
      {"f.nef", true}, {"g.png", false}, {"h", false}, {"i.jpg.txt", false},
  };
  for (const auto& c : cases) {
    const std::string name(c.name);
    // Picks which bytes to write by a rough look at the name. Even the refused files hold valid
    // content, so their failure comes from the extension alone.
    const bool tiff = name.find(".t") != std::string::npos || name.find(".T") != std::string::npos ||
                      name.find(".nef") != std::string::npos;
    const std::string bytes = tiff ? CameraTiff(false) : CameraJpeg(false);
    testing::WriteFile(dir.File(name), bytes);
    TimgData data;
    EXPECT_EQ(data.LoadPictureFile(dir.File(name)), c.loads) << name;
    EXPECT_EQ(data.ErrorText(), c.loads ? "<none>" : "Not an EXIF file") << name;
    // File size, date and name are set even when the load is refused.
    EXPECT_EQ(data.FileSize(), bytes.size());
    EXPECT_GT(data.FileDateTime(), 0);
    EXPECT_EQ(data.FileName(), dir.File(name));
  }
  TimgData missing;
  EXPECT_FALSE(missing.LoadPictureFile(dir.File("missing.jpg")));
  // A file that cannot be opened fails without any error text.
  EXPECT_EQ(missing.ErrorText(), "");
}

TEST(LoadPictureFile, ReleasesThePreviousPictureOnReload) {
  testing::TempDir dir;
  testing::WriteFile(dir.File("a.jpg"), CameraJpeg(false));
  testing::WriteFile(dir.File("b.jpg"), Jpeg({Comment("only")}));
  TimgData data;
  ASSERT_TRUE(data.LoadPictureFile(dir.File("a.jpg")));
  ASSERT_TRUE(data.LoadPictureFile(dir.File("b.jpg")));
  EXPECT_FALSE(data.HasExif());
  EXPECT_EQ(data.ImageInfo(), nullptr);
  // The second file holds only its comment and the start of scan, so none of the first file's EXIF
  // state is left.
  EXPECT_EQ(data.Sections().size(), 2u);
}

}  // namespace
}  // namespace zarvenna
