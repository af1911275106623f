// zarvenna-cli exif and iptc on a camera's file and on damaged ones.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/cli/cli_runner.h"
#include "tests/metadata/camera_fixture.h"
#include "tests/metadata/exif_writer.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::RunCli;
using testing::TempDir;
using testing::WriteFile;

// Checks the plain form: a "== name" header followed by key=value lines. It also checks the --json
// form, where summary values such as ISO are strings.
TEST(MetadataCli, ExifListsTagsAndTheKeysImportStores) {
  TempDir dir;
  WriteFile(dir.File("camera.jpg"), testing::CameraJpeg(false));
  auto result = RunCli({"exif", "camera.jpg"}, dir.path().string());
  ASSERT_EQ(result.exit_code, 0) << result.err;
  for (const char* line : {"== camera.jpg\n", "ISO=200\n", "E=1/250\n", "MetaData="}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
  }

  auto json = RunCli({"exif", "--json", "camera.jpg"}, dir.path().string());
  ASSERT_EQ(json.exit_code, 0) << json.err;
  // parse throws on malformed output, which fails the test.
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["file"], "camera.jpg");
  EXPECT_TRUE(document["ok"].get<bool>());
  EXPECT_EQ(document["summary"]["ISO"], "200");
  EXPECT_FALSE(document["tags"].empty());
}

// A damaged file still exits 0 and prints "Error: " on stdout. Only a missing file exits non-zero,
// and its message is also expected on stdout.
TEST(MetadataCli, DamagedAndMissingFilesGiveAnErrorTextNotACrash) {
  TempDir dir;
  const std::string camera = testing::CameraJpeg(true);
  struct Case {
    const char* name;
    std::string bytes;
  } const cases[] = {
      {"cut.jpg", camera.substr(0, camera.size() / 3)},
      {"empty.jpg", ""},
      {"text.jpg", "not a picture at all"},
      {"cut.tif", testing::CameraTiff(false).substr(0, 12)},
  };
  for (const auto& c : cases) {
    WriteFile(dir.File(c.name), c.bytes);
    auto result = RunCli({"exif", c.name}, dir.path().string());
    EXPECT_EQ(result.exit_code, 0) << c.name << ": " << result.err;
    EXPECT_NE(result.out.find("Error: "), std::string::npos) << c.name;
  }
  auto missing = RunCli({"exif", "gone.jpg"}, dir.path().string());
  EXPECT_NE(missing.exit_code, 0);
  EXPECT_NE(missing.out.find("cannot read the file: no such file"), std::string::npos);
  // This reads cut.jpg as written by the loop above, so it depends on the loop running first.
  auto iptc = RunCli({"iptc", "cut.jpg"}, dir.path().string());
  EXPECT_EQ(iptc.exit_code, 0);
}

bool HoldsControlCharacters(const std::string& output) {
  for (char byte : output) {
    // Newline is the one control byte allowed. The cast keeps bytes of 128 and above from turning
    // negative and counting as controls.
    if (byte != '\n' && static_cast<unsigned char>(byte) < 32) return true;
  }
  return false;
}

// Escape sequences in a stranger's picture could retitle, clear or rewrite the
// user's terminal: every byte below code 32 is shown as "." instead.
TEST(MetadataCli, ControlCharactersInAPictureNeverReachTheTerminal) {
  // The explicit length keeps the bytes after the embedded NUL, so "tail" is part of the value.
  const std::string hostile("\x1B]0;owned\x07\x1B[2J\b\rend\0tail", 24);
  testing::TiffWriter writer(false);
  const int exif = writer.AddDirectory();
  // The second directory is reachable only through the pointer entry added to the first one.
  writer.Add(testing::Ascii(0x010F, "Zarvenna Optics")).Add(testing::Pointer(0x8769, exif));
  // The explicit length of 8 keeps the NUL padding of the prefix in the value.
  writer.Add(exif, testing::Undefined(0x9286, std::string("ASCII\0\0\0", 8) + hostile));
  TempDir dir;
  WriteFile(dir.File("hostile.jpg"),
            testing::Jpeg({testing::ExifSegment(writer.Build()),
                           testing::Segment(0xED, testing::IptcPayload({{2, 5, hostile}, {2, 25, "calm"}}))}));
  // iptc shows every byte up to "tail", with each control byte as ".". The exif line expects no
  // mark for the first byte and nothing past the NUL.
  const struct { const char* command; const char* shown; } cases[] = {
      {"iptc", "ObjectName: .]0;owned..[2J..end.tail\nKeywords: calm\n"},
      {"exif", "User Comment: ]0;owned..[2J..end\n"},
  };
  for (const auto& c : cases) {
    auto result = RunCli({c.command, "hostile.jpg"}, dir.path().string());
    ASSERT_EQ(result.exit_code, 0) << c.command << ": " << result.err;
    EXPECT_NE(result.out.find(c.shown), std::string::npos) << c.command << "\n" << result.out;
    EXPECT_FALSE(HoldsControlCharacters(result.out)) << c.command;
  }
}

}  // namespace
}  // namespace zarvenna
