// import, reimport, rotate and copy from the command line, run as a user would.
#include <filesystem>

#include <gtest/gtest.h>

#include "document/talbum.h"
#include "pictures/jpeg_codec.h"
#include "tests/cli/cli_runner.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::RunCli;
using Names = std::vector<std::string>;

class PictureOpsCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* album : {"Trip.palb", "Other.palb"}) {
      const CliResult made = Run({"new", album});
      ASSERT_EQ(made.exit_code, 0) << made.err;
    }
    // Small display pictures keep the tests quick.
    TAlbum(Trip()).WriteOption("ImpPicWidth", "360");
    TAlbum(Trip()).WriteOption("ImpPicHeight", "240");
  }
  CliResult Run(const Names& args) { return RunCli(args, work_.path().string()); }
  std::string Trip() const { return work_.File("Trip/Trip.palb"); }
  std::string Photo(const std::string& name, int width = 300, int height = 200) {
    testing::WritePhoto(work_.File("camera/" + name), width, height);
    return "camera/" + name;  // relative: the album keeps the full path
  }

  testing::ScopedHome home_;
  testing::TempDir work_;
};

TEST_F(PictureOpsCliTest, ImportPrintsWhatItImportedAndSkipped) {
  const CliResult result = Run({"import", "Trip/Trip.palb", Photo("a.jpg"), Photo("notes.jpeg"), Photo("B.JPG")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "imported\ta.jpg\nimported\tB.JPG\nskipped\t" + work_.File("camera/notes.jpeg") + "\n");
  const TAlbum album(Trip());
  EXPECT_EQ(album.Pictures(), (Names{"a.jpg", "B.JPG"}));
  EXPECT_EQ(album.ReadValue("a.jpg", "OrgName"), work_.File("camera/a.jpg"));
  EXPECT_EQ(album.ReadValue("a.jpg", "ImgWidth"), "360");
  EXPECT_EQ(album.ReadValue("a.jpg", "Refresh"), "on");
  EXPECT_TRUE(album.PicChanged());
  EXPECT_EQ(ReadPictureSize(work_.File("Trip/thumbnails/B.JPG")).value(), (PictureSize{74, 49}));
}

TEST_F(PictureOpsCliTest, ImportOfMissingOrDamagedFilesFails) {
  testing::WriteFile(work_.File("camera/broken.jpg"), "not a picture");
  struct Case {
    Names files;
    std::string error;
    Names listed;
  };
  const Case cases[] = {
      {{Photo("a.jpg"), "camera/gone.jpg"}, "1 files were not found", {"a.jpg"}},
      {{Photo("b.jpg"), "camera/broken.jpg", Photo("c.jpg")}, "stopped at", {"a.jpg", "b.jpg"}},
  };
  for (const Case& c : cases) {
    Names args = {"import", "Trip/Trip.palb"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.exit_code, 1) << c.error;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    EXPECT_EQ(TAlbum(Trip()).Pictures(), c.listed);
  }
  EXPECT_FALSE(fs::exists(work_.File("Trip/images/gone.jpg")));
}

TEST_F(PictureOpsCliTest, ReimportRebuildsEveryPictureWithTheNewSize) {
  ASSERT_EQ(Run({"import", "Trip/Trip.palb", Photo("a.jpg"), Photo("b.jpg")}).exit_code, 0);
  TAlbum(Trip()).WriteOption("ImpPicHeight", "120");
  CliResult result = Run({"reimport", "Trip/Trip.palb"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "reimported\ta.jpg\nreimported\tb.jpg\n");
  EXPECT_EQ(ReadPictureSize(work_.File("Trip/images/b.jpg")).value(), (PictureSize{180, 120}));

  // A moved original is named; the others are still rebuilt.
  fs::remove(work_.File("camera/a.jpg"));
  TAlbum(Trip()).WriteOption("ImpPicHeight", "100");
  result = Run({"reimport", "Trip/Trip.palb", "a.jpg", "b.jpg"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("original not found: " + work_.File("camera/a.jpg")), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "reimported\tb.jpg\n");
  EXPECT_EQ(ReadPictureSize(work_.File("Trip/images/b.jpg")).value().height, 100);
  EXPECT_NE(Run({"reimport", "Trip/Trip.palb", "c.jpg"}).err.find("c.jpg is not a picture of"), std::string::npos);
}

TEST_F(PictureOpsCliTest, RotateTurnsFromTheOriginalAndRefusesBadInput) {
  ASSERT_EQ(Run({"import", "Trip/Trip.palb", Photo("a.jpg")}).exit_code, 0);
  CliResult result = Run({"rotate", "Trip/Trip.palb", "a.jpg", "90"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "160 x 240\n");
  result = Run({"rotate", "Trip/Trip.palb", "a.jpg", "180"});
  EXPECT_EQ(result.out, "360 x 240\n");
  EXPECT_EQ(TAlbum(Trip()).ReadValue("a.jpg", "ImgWidth"), "360");

  struct Case {
    Names args;
    std::string error;
  };
  const Case cases[] = {
      {{"rotate", "Trip/Trip.palb", "a.jpg", "45"}, "ANGLE must be one of"},
      {{"rotate", "Trip/Trip.palb", "x.jpg", "90"}, "x.jpg is not a picture of"},
      {{"rotate", "Trip/Trip.palb", "../Trip.palb", "90"}, "is not a picture of"},
      {{"rotate", "Gone.palb", "a.jpg", "90"}, "not found"},
  };
  for (const Case& c : cases) {
    result = Run(c.args);
    EXPECT_EQ(result.exit_code, 1) << c.error;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
  }
  fs::remove(work_.File("camera/a.jpg"));
  result = Run({"rotate", "Trip/Trip.palb", "a.jpg", "90"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("Can not find original picture " + work_.File("camera/a.jpg")), std::string::npos);
}

TEST_F(PictureOpsCliTest, CopyPrintsCopiedAndSkippedPictures) {
  ASSERT_EQ(Run({"import", "Trip/Trip.palb", Photo("a.jpg"), Photo("b.jpg")}).exit_code, 0);
  TAlbum(work_.File("Other/Other.palb")).AppendToList("Images", "img", "A.JPG");
  const CliResult result = Run({"copy", "Trip/Trip.palb", "Other/Other.palb", "a.jpg", "b.jpg"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "copied\tb.jpg\nskipped\ta.jpg\n");
  EXPECT_EQ(TAlbum(work_.File("Other/Other.palb")).Pictures(), (Names{"A.JPG", "b.jpg"}));
  EXPECT_TRUE(fs::is_regular_file(work_.File("Other/images/b.jpg")));
  EXPECT_NE(Run({"copy", "Trip/Trip.palb", "Other/Other.palb", "z.jpg"}).exit_code, 0);
}

}  // namespace
}  // namespace zarvenna
