// ExifTool as a second opinion: where it is installed, it reads the same
// fixtures and its numbers must agree with ours.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "metadata/img_data.h"
#include "metadata/tag_values.h"
#include "tests/metadata/camera_fixture.h"
#include "tests/metadata/exif_writer.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

// Lets unique_ptr close the stream with pclose, which also waits for the command to end; a null
// pipe is never passed here.
struct PipeCloser {
  void operator()(FILE* pipe) const { pclose(pipe); }
};

// Runs the command through the shell and returns everything it wrote to stdout. A command that
// cannot be started gives an empty string. Reading stops once fread returns 0, at end of output or
// on error.
std::string RunCommand(const std::string& command) {
  std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
  if (!pipe) return {};
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  return output;
}

// `command -v` prints the program's path only when it is found, so output naming it counts as
// installed.
bool ExifToolPresent() { return RunCommand("command -v exiftool 2>/dev/null").find("exiftool") != std::string::npos; }

// ExifTool's JSON may give a value as a number or as text, so both are read as a double.
double Number(const nlohmann::json& value) {
  return value.is_number() ? value.get<double>() : std::stod(value.get<std::string>());
}

TEST(ExifToolAgreement, CameraFactsMatchExifToolsNumbers) {
  if (!ExifToolPresent()) GTEST_SKIP() << "exiftool is not installed";
  testing::TempDir dir;
  const struct { const char* name; std::string bytes; } files[] = {
      {"ii.jpg", testing::CameraJpeg(false)},
      {"mm.jpg", testing::CameraJpeg(true)},
      {"mm.tif", testing::CameraTiff(true)},
  };
  for (const auto& file : files) {
    const std::string path = dir.File(file.name);
    testing::WriteFile(path, file.bytes);
    // -j asks for JSON and -n for raw numbers rather than formatted text. The single quotes keep
    // the path as one shell argument.
    const std::string output = RunCommand("exiftool -j -n -Make -Model -DateTimeOriginal -FNumber -ExposureTime "
                                   "-ISO -FocalLength '" + path + "'");
    // ExifTool prints an array with one object per file, so the first element describes this file.
    const nlohmann::json reference = nlohmann::json::parse(output).at(0);

    TimgData data;
    ASSERT_TRUE(data.LoadPictureFile(path)) << file.name;
    const TImageInfo& info = *data.ImageInfo();
    EXPECT_EQ(info.CameraMake(), reference.at("Make").get<std::string>()) << file.name;
    EXPECT_EQ(info.CameraModel(), reference.at("Model").get<std::string>()) << file.name;
    EXPECT_EQ(info.DateTime(), reference.at("DateTimeOriginal").get<std::string>()) << file.name;
    // The first character of our FNumber text is dropped before its number is parsed.
    EXPECT_DOUBLE_EQ(std::stod(info.TagValueText("FNumber").substr(1)), Number(reference.at("FNumber")));
    EXPECT_DOUBLE_EQ(ReadFraction(info.TagValueText("ExposureTime")), Number(reference.at("ExposureTime")));
    EXPECT_DOUBLE_EQ(std::stod(info.TagValueText("ISOSpeedRatings")), Number(reference.at("ISO")));
    EXPECT_DOUBLE_EQ(std::stod(info.TagValueText("FocalLength")), Number(reference.at("FocalLength")));
  }
}

// ExifTool lists the numbers of a value with blanks between them, we with ", ".
std::string ListedWithCommas(const std::string& listed) {
  std::string text;
  // For example "0 200" becomes "0, 200".
  for (char c : listed) text += c == ' ' ? std::string(", ") : std::string(1, c);
  return text;
}

// A little-endian file whose Nikon note declares itself big-endian in its own
// TIFF header, as the D70s writes it.
TEST(ExifToolAgreement, NikonNoteInTheByteOrderOfItsOwnHeader) {
  if (!ExifToolPresent()) GTEST_SKIP() << "exiftool is not installed";
  const std::string header("Nikon\0\x02\x10\0\0MM\0\x2A\0\0\0\x08", 18);
  // The prefix is 18 bytes, so the directory starts at 18 and its first out-of-line value, at 18 +
  // 2 + 48 + 4 = 72, is written as 62.
  const std::string note = testing::MakerNoteBytes(
      true, header,
      {testing::Short(0x0002, {0, 200}), testing::Ascii(0x0004, "FINE"), testing::Ascii(0x0005, "SUNNY"),
       testing::Rational(0x0084, {18, 1, 70, 1, 35, 10, 45, 10})},
      -10);  // offsets count from the note's own header
  // The outer TIFF is little-endian while the note is big-endian, so a reader must switch byte
  // order at the note.
  testing::TiffWriter writer(false);
  const int exif = writer.AddDirectory();
  writer.Add(testing::Ascii(0x010F, "NIKON CORPORATION")).Add(testing::Ascii(0x0110, "NIKON D70s"))
      .Add(testing::Pointer(0x8769, exif));
  writer.Add(exif, testing::Undefined(0x9000, "0221")).Add(exif, testing::Undefined(0x927C, note));
  testing::TempDir dir;
  const std::string path = dir.File("nikon.jpg");
  testing::WriteFile(path, testing::Jpeg({testing::ExifSegment(writer.Build())}));
  const std::string output = RunCommand("exiftool -j -n -MakerNotes:ISO -MakerNotes:Quality "
                                        "-MakerNotes:WhiteBalance -MakerNotes:Lens '" + path + "'");
  const nlohmann::json reference = nlohmann::json::parse(output).at(0);

  TimgData data;
  ASSERT_TRUE(data.LoadPictureFile(path));
  const TImageInfo& info = *data.ImageInfo();
  // The ISO entry holds the shorts 0 and 200.
  EXPECT_EQ(info.TagValueText("ISOSpeed"), ListedWithCommas(reference.at("ISO").get<std::string>())) << output;
  // ExifTool gives strings bare, while our text wraps them in double quotes.
  EXPECT_EQ(info.TagValueText("Quality"), "\"" + reference.at("Quality").get<std::string>() + "\"") << output;
  EXPECT_EQ(info.TagValueText("WhiteBalance"), "\"" + reference.at("WhiteBalance").get<std::string>() + "\"")
      << output;
  double lens[4] = {};
  // Lens arrives as four blank-separated numbers, here 18 70 3.5 4.5 from the rationals, which
  // must format as "18.0-70.0(mm)  F3.5-F4.5".
  std::istringstream(reference.at("Lens").get<std::string>()) >> lens[0] >> lens[1] >> lens[2] >> lens[3];
  EXPECT_EQ(info.TagValueText("LensInformation"),
            FormatNumber("%0.1f-", lens[0]) + FormatNumber("%0.1f(mm)  ", lens[1]) +
                FormatNumber("F%0.1f-", lens[2]) + FormatNumber("F%0.1f", lens[3]))
      << output;
}

}  // namespace
}  // namespace zarvenna
