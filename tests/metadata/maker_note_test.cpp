/*
 * Checks that maker notes inside EXIF data are read with the table and layout that the camera make
 * selects. Each test builds TIFF bytes with TiffWriter, usually wraps them in a JPEG EXIF segment,
 * and loads them through TimgData::LoadPictureBytes. It then compares the (description, value)
 * pairs that TImageInfo marks as maker-note entries. The MakerNote helper builds the note's bytes
 * only once the writer knows where the note lands, so offsets inside it can be counted from the
 * TIFF data, from the note's own header or from the note's start. Further tests cover a note met
 * before Make, byte-order mismatches, damaged notes, table sizes and the Nikon formatters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "metadata/img_data.h"
#include "metadata/maker_tables.h"
#include "metadata/picture_summary.h"
#include "tests/metadata/exif_writer.h"

namespace zarvenna {
namespace {

using testing::Ascii;
using testing::ExifSegment;
using testing::IfdEntry;
using testing::Jpeg;
using testing::Long;
using testing::Pointer;
using testing::Rational;
using testing::RawEntry;
using testing::Short;
using testing::TiffWriter;
using testing::Undefined;

// Picks the base that the note's out-of-line offsets are counted from; the lambda in MakerNote
// turns each choice into a number.
enum class Offsets { kTiffRelative, kOwnHeader, kNoteStart };

// A MakerNote entry whose out-of-line offsets follow `rule` wherever it lands.
IfdEntry MakerNote(bool motorola, const std::string& prefix, const std::vector<IfdEntry>& entries,
                   Offsets rule) {
  // The entry starts empty. Its count comes from a trial build, and its real bytes come from
  // `placed` once the writer has chosen the note's offset.
  IfdEntry note = Undefined(0x927C, "");
  // The count is taken from a build at origin 0, so the later builds at other origins are expected
  // to keep the same length.
  note.count = static_cast<std::uint32_t>(testing::MakerNoteBytes(motorola, prefix, entries, 0).size());
  // Everything is captured by value because the writer calls this lambda during Build, after the
  // caller's arguments are gone.
  note.placed = [=](std::uint32_t at) {
    // Origin passed to MakerNoteBytes: the note's own position for kTiffRelative, a fixed -10 for
    // kOwnHeader and 0 for kNoteStart. A note placed at 300 therefore gets 300, -10 or 0.
    const std::int64_t origin = rule == Offsets::kTiffRelative ? at : rule == Offsets::kOwnHeader ? -10 : 0;
    return testing::MakerNoteBytes(motorola, prefix, entries, origin);
  };
  return note;
}

// The length is given explicitly because the text holds zero bytes, and the one-argument string
// constructor would stop at the first of them. Tests use this prefix for big-endian notes that
// carry their own header.
const std::string kNikon3Header = std::string("Nikon\0\x02\x10\0\0MM\0\x2A\0\0\0\x08", 18);

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps only maker-note tags, in Tags() order, so the comparisons check the order of the entries
// as well as their text.
Pairs MakerEntries(const TImageInfo& info) {
  Pairs pairs;
  for (const TTagEntry& tag : info.Tags()) {
    if (tag.origin == kMakerNoteOrigin) pairs.emplace_back(tag.description, tag.value);
  }
  return pairs;
}

// Builds IFD0 holding Make and a pointer to an EXIF directory, and `make_first` decides which of
// the two comes first. An empty `version` leaves the 0x9000 entry out. The 0xA002 entry written
// after the note lets callers check that reading carries on past it.
std::string CameraWithNote(bool motorola, const std::string& make, const std::string& version,
                           const IfdEntry& note, bool make_first = true) {
  TiffWriter writer(motorola);
  const int exif = writer.AddDirectory();
  if (make_first) writer.Add(Ascii(0x010F, make));
  writer.Add(Pointer(0x8769, exif));
  if (!make_first) writer.Add(Ascii(0x010F, make));
  if (!version.empty()) writer.Add(exif, Undefined(0x9000, version));
  writer.Add(exif, note).Add(exif, Short(0xA002, {640}));
  return writer.Build();
}

// An empty `expected` means the note must not be recognised, as the loop below asserts.
struct MakerCase {
  const char* what;
  bool motorola;
  std::string make;
  std::string version;
  IfdEntry note;
  Pairs expected;
};

TEST(MakerNotes, ChooseTheTableAndLayoutByMake) {
  // Entries missing from `expected`, such as Epson's 0x0F00 or Nikon's 0x000A, produce no pair.
  // Casio QVC's 0x0E00 produces a pair with an empty description and value. The Fuji note is
  // written little-endian inside a big-endian file.
  const MakerCase cases[] = {
      {"Nikon with its own TIFF header", true, "NIKON CORPORATION", "0220",
       MakerNote(true, kNikon3Header,
                 {Short(0x0002, {0, 200}), Short(0x000A, {1}), Short(0x0099, {1}),
                  Rational(0x0084, {18, 1, 70, 1, 35, 10, 45, 10}), Ascii(0x008D, "MODE2")},
                 Offsets::kOwnHeader),
       {{"ISO Speed", "0, 200"}, {"Lens information", "18.0-70.0(mm)  F3.5-F4.5"}, {"Color Mode", "Mode 2 (Adobe RGB)"}}},
      {"older Nikon note with a header", false, "Nikon", "0210",
       MakerNote(false, std::string("Nikon\0\x01\0", 8),
                 {Short(0x0003, {2}), Short(0x0006, {5}), Ascii(0x0008, "AF-S   "), Short(0x0009, {1})},
                 Offsets::kTiffRelative),
       {{"Quality", "Vga Normal"}, {"ISOSpeed", "ISO100"}, {"Focus", "\"AF-S   \""}}},
      {"older Nikon note without a header", true, "NIKON", "0200",
       MakerNote(true, "", {Short(0x0007, {1}), Ascii(0x0089, "CONTINUOUS")}, Offsets::kTiffRelative),
       {{"Focus Mode", "1"}, {"Mode", "\"CONTINUOUS\""}}},
      {"Olympus", true, "OLYMPUS OPTICAL CO.,LTD", "0210",
       MakerNote(true, std::string("OLYMP\0\x01\0", 8),
                 {Short(0x0201, {3}), Short(0x0202, {1}), Undefined(0x0209, "OLYMPUS DIGITAL CAMERA"), Short(0x0203, {0})},
                 Offsets::kTiffRelative),
       {{"JpegQual", "SHQ"}, {"Macro", "Macro;"}, {"Camera ID", "\"OLYMPUS DIGITAL CAMERA\""}}},
      {"Casio QVC", false, "CASIO COMPUTER CO.,LTD.", "0220",
       MakerNote(false, std::string("QVC\0\0\0", 6),
                 {Short(0x001D, {60}), Short(0x0014, {9}), Short(0x0E00, {0}), Long(0x2022, {1500})},
                 Offsets::kTiffRelative),
       {{"Focal Length (.1 mm)", "60"}, {"IsoSensitivity", "200"}, {"", ""}, {"Object Distance (mm)", "1500"}}},
      {"Casio", true, "CASIO", "0210",
       MakerNote(true, "", {Short(0x0005, {13}), Long(0x000A, {65537}), Short(0x0010, {1})}, Offsets::kTiffRelative),
       {{"FlashIntensity", "Normal"}, {"DigitalZoom", "2X Digital Zoom"}}},
      {"Fuji read little-endian in a big-endian file", true, "FUJIFILM", "0220",
       MakerNote(false, std::string("FUJIFILM\x0C\0\0\0", 12),
                 {Undefined(0x0000, "0130"), Ascii(0x1000, "NORMAL "), Short(0x1001, {3}), Short(0x1002, {256})},
                 Offsets::kNoteStart),
       {{"Quality", "\"NORMAL \""}, {"Sharpness", "Normal"}, {"WhiteBalance", "Daylight"}}},
      {"Canon", false, "Canon", "0220",
       MakerNote(false, "", {Ascii(0x0006, "IMG:EOS 400D JPEG"), Short(0x0000, {0}), Long(0x000C, {1234})},
                 Offsets::kTiffRelative),
       {{"ImageType", "\"IMG:EOS 400D JPEG\""}, {"CameraSerialNumber", "1234"}}},
      {"Epson", true, "SEIKO EPSON CORP.", "0220",
       MakerNote(true, std::string("EPSON\0\x01\0", 8), {Long(0x020B, {640}), Short(0x0F00, {1})}, Offsets::kTiffRelative),
       {{"Width", "640"}}},
      {"Sanyo", true, "SANYO Electric Co.,Ltd.", "0220",
       MakerNote(true, std::string("SANYO\0\x01\0", 8), {Rational(0x0204, {2, 1}), Short(0x0203, {1})}, Offsets::kTiffRelative),
       {{"DigiZoom", "2/1"}}},
      {"Minolta", false, "Minolta Co., Ltd.", "0220",
       MakerNote(false, "", {Undefined(0x0000, "MLT0"), Undefined(0x0E00, "PrintIM")}, Offsets::kTiffRelative),
       {{"PIMdata", "\"PrintIM\""}}},
      {"unknown maker", true, "Zarvenna Optics", "0220",
       MakerNote(true, "", {Short(0x0001, {1})}, Offsets::kTiffRelative), {}},
  };
  for (const MakerCase& c : cases) {
    TimgData data;
    // ASSERT inside the loop ends the whole test at the first case that fails to load, so later
    // cases go unchecked.
    ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(CameraWithNote(c.motorola, c.make, c.version, c.note))}))) << c.what;
    const TImageInfo& info = *data.ImageInfo();
    EXPECT_EQ(MakerEntries(info), c.expected) << c.what;
    // Recognition is tied to whether any pair came out, so the unknown-maker case must report
    // false.
    EXPECT_EQ(info.MakerNoteRecognised(), !c.expected.empty()) << c.what;
    // The EXIF byte order is back for the entries after the maker note.
    EXPECT_EQ(info.Width(), 640) << c.what;
    EXPECT_EQ(data.ErrorText(), "<none>") << c.what;
  }
}

// The note gives only Casio's focal length entry of 60, and the EXIF directory has no focal
// length, so the summary's focal length has to come from the note.
TEST(MakerNotes, AMakerEntryAnswersANameTheExifDataLacks) {
  const IfdEntry note = MakerNote(true, std::string("QVC\0\0\0", 6), {Short(0x001D, {60})}, Offsets::kTiffRelative);
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(CameraWithNote(true, "CASIO", "0220", note))})));
  const std::optional<PictureSummary> summary = BuildPictureSummary(data);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->focal_length, "60");
}

// With no directory index, Add puts both entries into IFD0, and the note comes before Make, so no
// maker table can be chosen for it.
TEST(MakerNotes, ANoteMetBeforeTheMakeIsNotRead) {
  const IfdEntry note = MakerNote(false, "", {Long(0x000C, {1234})}, Offsets::kTiffRelative);
  TiffWriter writer(false);
  writer.Add(note).Add(Ascii(0x010F, "Canon"));
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(writer.Build())})));
  EXPECT_TRUE(MakerEntries(*data.ImageInfo()).empty());
  EXPECT_FALSE(data.ImageInfo()->MakerNoteRecognised());
}

// The bytes are loaded as a bare TIFF under a .NEF name. The note sits in IFD0 and there is no
// 0x9000 entry.
TEST(MakerNotes, ANikonRawFileWithoutExifVersionUsesItsOwnHeader) {
  const IfdEntry note = MakerNote(true, kNikon3Header, {Short(0x0002, {0, 400})}, Offsets::kOwnHeader);
  TiffWriter writer(true);
  writer.Add(Ascii(0x010F, "NIKON CORPORATION")).Add(Ascii(0x0110, "NIKON D70")).Add(note);
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("DSC_0001.NEF", writer.Build()));
  EXPECT_EQ(MakerEntries(*data.ImageInfo()), (Pairs{{"ISO Speed", "0, 400"}}));
}

// The newer Nikon notes carry a TIFF header of their own, and cameras write it in
// an order that need not be the file's: a little-endian D70s file holds a
// big-endian note.
TEST(MakerNotes, ANikonNoteWithItsOwnHeaderIsReadInThatHeadersByteOrder) {
  // Same length as kNikon3Header; the loop below uses it for the little-endian note.
  const std::string little_header = std::string("Nikon\0\x02\x10\0\0II\x2A\0\x08\0\0\0", 18);
  const std::vector<IfdEntry> entries = {Short(0x0002, {0, 200}), Ascii(0x0004, "FINE  "),
                                         Ascii(0x0005, "SUNNY"), Rational(0x0084, {18, 1, 70, 1, 35, 10, 45, 10})};
  const Pairs expected = {{"ISO Speed", "0, 200"}, {"Quality", "\"FINE  \""}, {"White Balance", "\"SUNNY\""},
                          {"Lens information", "18.0-70.0(mm)  F3.5-F4.5"}};
  // Runs all four pairings of file order and note order; each must give the same pairs.
  for (const bool file_big_endian : {false, true}) {
    for (const bool note_big_endian : {false, true}) {
      const std::string what = std::string(file_big_endian ? "MM" : "II") + " file, " +
                               (note_big_endian ? "MM" : "II") + " note";
      TiffWriter writer(file_big_endian);
      const int exif = writer.AddDirectory();
      writer.Add(Ascii(0x010F, "NIKON CORPORATION")).Add(Ascii(0x0110, "NIKON D70s")).Add(Pointer(0x8769, exif));
      writer.Add(exif, Undefined(0x9000, "0221"))
          .Add(exif, MakerNote(note_big_endian, note_big_endian ? kNikon3Header : little_header, entries,
                               Offsets::kOwnHeader))
          .Add(exif, Short(0xA002, {640}))
          .Add(exif, Short(0xA403, {0}));
      TimgData data;
      ASSERT_TRUE(data.LoadPictureBytes("DSC_0001.JPG", Jpeg({ExifSegment(writer.Build())}))) << what;
      const TImageInfo& info = *data.ImageInfo();
      EXPECT_EQ(MakerEntries(info), expected) << what;
      EXPECT_EQ(data.ErrorText(), "<none>") << what;
      // The note's entries come before EXIF's own WhiteBalance, so the name finds the camera's setting.
      EXPECT_EQ(info.TagValueText("WhiteBalance"), "\"SUNNY\"") << what;
      EXPECT_EQ(info.Width(), 640) << what;
    }
  }
}

// The three trailing zero bytes come out as three dots inside the quotes, so the text reaching the
// formatter has no zero byte.
TEST(MakerNotes, AFormattedValueHoldsNoZeroByte) {
  // ColorMode's formatter hands back a text it does not know as it came.
  const IfdEntry note = MakerNote(true, kNikon3Header, {Undefined(0x008D, std::string("COLOR\0\0\0", 8))},
                                  Offsets::kOwnHeader);
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(CameraWithNote(true, "NIKON", "0220", note))})));
  EXPECT_EQ(MakerEntries(*data.ImageInfo()), (Pairs{{"Color Mode", "\"COLOR...\""}}));
}

TEST(MakerNotes, ADamagedNoteKeepsWhatWasReadAndTheWalkGoesOn) {
  // Two entries claimed, one present, then the note ends.
  std::string note = testing::MakerNoteBytes(false, "", {Long(0x000C, {77})}, 0);
  // Raises the claimed entry count in the little-endian count field to 2, while the note keeps
  // only one entry.
  note[0] = 2;
  TiffWriter writer(false);
  const int exif = writer.AddDirectory();
  writer.Add(Ascii(0x010F, "Canon")).Add(Pointer(0x8769, exif));
  // The cut `2 + 12 + 4` keeps a two-byte count, one twelve-byte entry and four bytes after it.
  // The second claimed entry falls past the end.
  writer.Add(exif, Undefined(0x927C, note.substr(0, 2 + 12 + 4))).Add(exif, Short(0x8827, {800}));
  TimgData data;
  ASSERT_TRUE(data.LoadPictureBytes("x.jpg", Jpeg({ExifSegment(writer.Build())})));
  EXPECT_EQ(MakerEntries(*data.ImageInfo()), (Pairs{{"CameraSerialNumber", "77"}}));
  // The entry that follows the damaged note is still read, which shows the EXIF walk went on.
  EXPECT_EQ(data.ImageInfo()->TagValueText("ISOSpeedRatings"), "800");
  EXPECT_EQ(data.ErrorText(), "<none>");
}

TEST(MakerTables, HaveTheirRowCounts) {
  const std::pair<MakerTableId, std::size_t> sizes[] = {
      {MakerTableId::kNikon1, 11}, {MakerTableId::kNikon2, 28}, {MakerTableId::kOlympus, 33},
      {MakerTableId::kCasio, 26},  {MakerTableId::kCasioQvc, 45}, {MakerTableId::kFuji, 18},
      {MakerTableId::kCanon, 16},  {MakerTableId::kEpson, 12},  {MakerTableId::kSanyo, 6},
      {MakerTableId::kMinolta, 2},
  };
  // On failure the id is printed as its integer value.
  for (const auto& [id, size] : sizes) EXPECT_EQ(MakerTable(id).size(), size) << static_cast<int>(id);
}

TEST(MakerTables, NikonFormatters) {
  // Each rational is divided out: 18/1 and 70/1 give the range, and 35/10 and 45/10 give F3.5 and
  // F4.5.
  EXPECT_EQ(FormatNikonLens("18/1, 70/1, 35/10, 45/10"), "18.0-70.0(mm)  F3.5-F4.5");
  EXPECT_EQ(FormatNikonColorMode("\"MODE1\""), "Mode1 (sRGB)");
  EXPECT_EQ(FormatNikonColorMode("\"MODE3   \""), "Mode 3 (sRGB): higher saturation");
  // An unknown mode comes back unchanged, quotes included; empty input stays empty.
  EXPECT_EQ(FormatNikonColorMode("\"COLOR\""), "\"COLOR\"");
  EXPECT_EQ(FormatNikonColorMode(""), "");
}

}  // namespace
}  // namespace zarvenna
