// Damaged pictures: each gives a clear error naming the file, never a crash,
// a grey-filled picture or a broken file left in an album. Run under the
// address and undefined-behaviour sanitizers too.
#include <algorithm>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "pictures/convert_picture.h"
#include "pictures/jpeg_codec.h"
#include "pictures/picture_error.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::FileNames;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A small noisy photo encoded in memory; each damage below is cut or replaced from it.
std::string SmallPhoto() { return EncodeJpeg(testing::NoisyGradient(48, 32), 90); }

// `reason` is text that libjpeg puts into its message; an empty reason makes that check always
// pass, so only the file name is checked for that case.
struct Damage {
  const char* name;
  std::string content;
  const char* reason;  // part of libjpeg's text
};

// The header-only case cuts the photo to 200 bytes and gives no reason, because the text depends
// on where the cut lands.
std::vector<Damage> Damages() {
  const std::string photo = SmallPhoto();
  return {
      {"truncated", photo.substr(0, photo.size() * 2 / 3), "Premature end of JPEG file"},
      {"not a JPEG", "GIF89a this is not a JPEG file at all", "Not a JPEG file"},
      {"empty", "", "Empty input file"},
      {"header only", photo.substr(0, 200), ""},
  };
}

// The error raised by `action`, or "" when none was.
template <typename Action>
std::string ErrorOf(Action&& action) {
  // Only `PictureError` is caught: any other exception leaves the test as a failure, and no
  // exception at all yields "".
  try {
    action();
  } catch (const PictureError& e) {
    return e.what();
  }
  return "";
}

// For every damage, decoding must raise an error whose text has the path followed by ": " and the
// reason.
TEST(DamagedInput, DecodingRaisesAnErrorWithTheFileNameAndTheReason) {
  for (const Damage& damage : Damages()) {
    TempDir dir;
    const std::string path = dir.File("bad.jpg");
    WriteFile(path, damage.content);
    const std::string error = ErrorOf([&] { DecodeJpegFile(path); });
    EXPECT_NE(error.find(path + ": "), std::string::npos) << damage.name << ": " << error;
    EXPECT_NE(error.find(damage.reason), std::string::npos) << damage.name << ": " << error;
  }
}

TEST(DamagedInput, ReadPictureSizeFailsForAFileWithoutAUsableHeader) {
  TempDir dir;
  // An empty file, plain text, and the start-of-image marker followed by a single byte; each must
  // fail with a message naming the file, as must a file that does not exist.
  for (const char* content : {"", "not a JPEG", "\xFF\xD8\xFF"}) {
    WriteFile(dir.File("bad.jpg"), content);
    const Result<PictureSize> size = ReadPictureSize(dir.File("bad.jpg"));
    EXPECT_FALSE(size.ok()) << content;
    EXPECT_NE(size.status().message().find("bad.jpg"), std::string::npos) << content;
  }
  EXPECT_NE(ReadPictureSize(dir.File("missing.jpg")).status().message().find("missing.jpg"),
            std::string::npos);
}

// A damaged source makes `ConvertPicture` return an error naming the source. It leaves the target
// folder empty, keeps the passed size and shows nothing through the user interface.
TEST(DamagedInput, ConvertPictureLeavesNoTargetAndNoTemporaryFile) {
  for (const Damage& damage : Damages()) {
    TempDir dir;
    testing::ScriptedUi ui;
    WriteFile(dir.File("bad.jpg"), damage.content);
    int width = 1144, height = 760;
    const std::string error =
        ConvertPicture(dir.File("bad.jpg"), dir.File("album/images/bad.jpg"), "Sig", false, "", 0,
                       95, width, height, "H")
            .message();
    EXPECT_NE(error.find(dir.File("bad.jpg")), std::string::npos) << damage.name << ": " << error;
    // `FileNames` of a folder that may not exist must still come out empty, so neither a target
    // nor a temporary file may appear.
    EXPECT_EQ(FileNames(dir.File("album/images")), std::vector<std::string>{}) << damage.name;
    EXPECT_EQ(width, 1144);
    EXPECT_EQ(height, 760);
    EXPECT_TRUE(ui.Messages().empty()) << "an error is returned, not shown";
  }
}

// When the source is damaged, an existing picture at the target is kept byte for byte. The cut and
// turn are set so the failure can come after either step.
TEST(DamagedInput, ConvertPictureKeepsThePictureItWouldHaveReplaced) {
  for (const Damage& damage : Damages()) {
    TempDir dir;
    const std::string old_picture = SmallPhoto();
    WriteFile(dir.File("images/p.jpg"), old_picture);
    WriteFile(dir.File("p.jpg"), damage.content);
    int width = 75, height = 49;
    EXPECT_FALSE(ConvertPicture(dir.File("p.jpg"), dir.File("images/p.jpg"), "", false, "43", 90,
                                95, width, height, "H")
                     .ok())
        << damage.name;
    EXPECT_EQ(ReadFile(dir.File("images/p.jpg")), old_picture) << damage.name;
    EXPECT_EQ(FileNames(dir.File("images")), std::vector<std::string>{"p.jpg"}) << damage.name;
  }
}

// Every length from 0 up to one byte short of the whole photo must throw `PictureError`, so a
// break in a header, a table or the scan is always reported.
TEST(DamagedInput, EveryCutOffLengthFailsCleanly) {
  // Cut at every length: a header, a table or a scan broken anywhere.
  TempDir dir;
  const std::string photo = EncodeJpeg(testing::NoisyGradient(16, 16), 75);
  for (std::size_t length = 0; length < photo.size(); ++length) {
    WriteFile(dir.File("cut.jpg"), photo.substr(0, length));
    EXPECT_THROW(DecodeJpegFile(dir.File("cut.jpg")), PictureError) << length << " bytes";
  }
}

// Three random bytes are overwritten in each of 300 rounds, from a fixed seed, so every run sees
// the same damage.
TEST(DamagedInput, FlippedBytesGiveAPictureOrAnErrorButNeverACrash) {
  TempDir dir;
  const std::string photo = EncodeJpeg(testing::NoisyGradient(40, 24), 85);
  std::minstd_rand random(7);
  int errors = 0;
  for (int round = 0; round < 300; ++round) {
    std::string damaged = photo;
    for (int flips = 0; flips < 3; ++flips) {
      damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
    }
    WriteFile(dir.File("flipped.jpg"), damaged);
    try {
      const Bitmap decoded = DecodeJpegFile(dir.File("flipped.jpg"));
      // A damaged file that still decodes must report the same size from its header as the decoded
      // bitmap has.
      EXPECT_EQ(ReadPictureSize(dir.File("flipped.jpg")).value(),
                (PictureSize{decoded.width(), decoded.height()}));
    } catch (const PictureError&) {
      ++errors;
    }
  }
  // At least one round must fail, which shows the flips reached parts that libjpeg checks.
  EXPECT_GT(errors, 0);  // the damage was real
}

}  // namespace
}  // namespace zarvenna
