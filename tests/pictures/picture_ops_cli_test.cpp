// import, reimport, rotate and copy from the command line, run as a user would.
#include <filesystem>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <sys/resource.h>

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

// Files larger than `bytes` cannot be written by this process and the programs
// it starts, as on a disk with only that much room left.
class ScopedFileSizeLimit {
 public:
  // RLIMIT_FSIZE makes writes past `bytes` fail, and programs started while it is set inherit it.
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise the
    // soft limit back.
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit old_{};
};

class PictureOpsCliTest : public ::testing::Test {
 protected:
  // Both albums are made through the command line, so the tests start from what a user would have.
  // Other is the target of the copy tests.
  void SetUp() override {
    for (const char* album : {"Trip.palb", "Other.palb"}) {
      const CliResult made = Run({"new", album});
      ASSERT_EQ(made.exit_code, 0) << made.err;
    }
    // Small display pictures keep the tests quick.
    TAlbum(Trip()).WriteOption("ImpPicWidth", "360");
    TAlbum(Trip()).WriteOption("ImpPicHeight", "240");
  }
  // Commands run in the work folder, so relative album and photo paths resolve there.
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
  // notes.jpeg is skipped, so only the two .jpg files, in either letter case, are imported.
  const CliResult result = Run({"import", "Trip/Trip.palb", Photo("a.jpg"), Photo("notes.jpeg"), Photo("B.JPG")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Imported pictures print by album name and skipped ones by full source path, tab-separated, one
  // per line.
  EXPECT_EQ(result.out, "imported\ta.jpg\nimported\tB.JPG\nskipped\t" + work_.File("camera/notes.jpeg") + "\n");
  const TAlbum album(Trip());
  EXPECT_EQ(album.Pictures(), (Names{"a.jpg", "B.JPG"}));
  EXPECT_EQ(album.ReadValue("a.jpg", "OrgName"), work_.File("camera/a.jpg"));
  // A 300×200 photo fitted to the 360×240 option box comes out 360 wide.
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
  // The cases share one album, so the listed names build up. The missing file still leaves a.jpg
  // listed. The broken file stops the run, so c.jpg is not added. The line-break name is refused,
  // while e.jpg is still imported after it.
  const Case cases[] = {
      {{Photo("a.jpg"), "camera/gone.jpg"}, "1 files were not found", {"a.jpg"}},
      {{Photo("b.jpg"), "camera/broken.jpg", Photo("c.jpg")}, "stopped at", {"a.jpg", "b.jpg"}},
      {{Photo("line\nbreak.jpg"), Photo("e.jpg")}, "a picture's file name cannot hold a line break", {"a.jpg", "b.jpg", "e.jpg"}},
  };
  for (const Case& c : cases) {
    Names args = {"import", "Trip/Trip.palb"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const CliResult result = Run(args);
    EXPECT_EQ(result.exit_code, 1) << c.error;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    EXPECT_EQ(TAlbum(Trip()).Pictures(), c.listed);
  }
  // Nothing is written into the album's folders for a source that was not found.
  EXPECT_FALSE(fs::exists(work_.File("Trip/images/gone.jpg")));
}

TEST_F(PictureOpsCliTest, ReimportRebuildsEveryPictureWithTheNewSize) {
  ASSERT_EQ(Run({"import", "Trip/Trip.palb", Photo("a.jpg"), Photo("b.jpg")}).exit_code, 0);
  TAlbum(Trip()).WriteOption("ImpPicHeight", "120");
  CliResult result = Run({"reimport", "Trip/Trip.palb"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "reimported\ta.jpg\nreimported\tb.jpg\n");
  // At height 120 the 300×200 photo becomes 120·300/200 = 180 wide.
  EXPECT_EQ(ReadPictureSize(work_.File("Trip/images/b.jpg")).value(), (PictureSize{180, 120}));

  // A moved original is named; the others are still rebuilt.
  fs::remove(work_.File("camera/a.jpg"));
  TAlbum(Trip()).WriteOption("ImpPicHeight", "100");
  // a.jpg's original is gone. It is named in the error and the exit code is 1, yet b.jpg is still
  // rebuilt.
  result = Run({"reimport", "Trip/Trip.palb", "a.jpg", "b.jpg"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("original not found: " + work_.File("camera/a.jpg")), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "reimported\tb.jpg\n");
  EXPECT_EQ(ReadPictureSize(work_.File("Trip/images/b.jpg")).value().height, 100);
  // A name the album does not list is refused.
  EXPECT_NE(Run({"reimport", "Trip/Trip.palb", "c.jpg"}).err.find("c.jpg is not a picture of"), std::string::npos);
}

TEST_F(PictureOpsCliTest, RotateTurnsFromTheOriginalAndRefusesBadInput) {
  ASSERT_EQ(Run({"import", "Trip/Trip.palb", Photo("a.jpg")}).exit_code, 0);
  CliResult result = Run({"rotate", "Trip/Trip.palb", "a.jpg", "90"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Turned 90°, the 200×300 result fitted to height 240 is 240·200/300 = 160 wide.
  EXPECT_EQ(result.out, "160 x 240\n");
  result = Run({"rotate", "Trip/Trip.palb", "a.jpg", "180"});
  // 180° gives 360×240 again: rotation starts from the original, not from the earlier 90° result.
  EXPECT_EQ(result.out, "360 x 240\n");
  EXPECT_EQ(TAlbum(Trip()).ReadValue("a.jpg", "ImgWidth"), "360");

  struct Case {
    Names args;
    std::string error;
  };
  // The cases cover a bad angle, an unlisted name, a path outside the album and a missing album
  // file.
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
  // Without its original a picture cannot be rotated, and the message names the missing file.
  result = Run({"rotate", "Trip/Trip.palb", "a.jpg", "90"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("Can not find original picture " + work_.File("camera/a.jpg")), std::string::npos);
}

TEST_F(PictureOpsCliTest, CopyPrintsCopiedAndSkippedPictures) {
  ASSERT_EQ(Run({"import", "Trip/Trip.palb", Photo("a.jpg"), Photo("b.jpg")}).exit_code, 0);
  // Other already lists "A.JPG", so a.jpg counts as present regardless of letter case and is
  // skipped.
  TAlbum(work_.File("Other/Other.palb")).AppendToList("Images", "img", "A.JPG");
  const CliResult result = Run({"copy", "Trip/Trip.palb", "Other/Other.palb", "a.jpg", "b.jpg"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "copied\tb.jpg\nskipped\ta.jpg\n");
  EXPECT_EQ(TAlbum(work_.File("Other/Other.palb")).Pictures(), (Names{"A.JPG", "b.jpg"}));
  EXPECT_TRUE(fs::is_regular_file(work_.File("Other/images/b.jpg")));
  // Copying a name Trip does not list fails.
  EXPECT_NE(Run({"copy", "Trip/Trip.palb", "Other/Other.palb", "z.jpg"}).exit_code, 0);
}

TEST_F(PictureOpsCliTest, TwoImportsAtOnceNeverListAPictureTwice) {
  Names photos;
  for (int i = 1; i <= 12; ++i) photos.push_back(Photo("p" + std::to_string(i) + ".jpg", 48, 32));
  // Twenty rounds, each in a fresh hand-written album, give the two concurrent imports repeated
  // chances to interleave.
  for (int round = 1; round <= 20; ++round) {
    const std::string album = "Round" + std::to_string(round) + "/Round.palb";
    testing::WriteFile(work_.File(album), "[Album]\nTitle=Round\n[Options]\nImpPicWidth=48\nImpPicHeight=32\n");
    Names args = {"import", album};
    args.insert(args.end(), photos.begin(), photos.end());
    CliResult first, second;
    // Both imports run the same arguments at once. The thread is joined before anything is
    // checked.
    std::thread other([&] { second = Run(args); });
    first = Run(args);
    other.join();
    ASSERT_EQ(first.exit_code, 0) << first.err;
    ASSERT_EQ(second.exit_code, 0) << second.err;
    const Names listed = TAlbum(work_.File(album)).Pictures();
    ASSERT_EQ(listed.size(), 12u) << "round " << round;
    // Twelve entries and twelve distinct names: no picture is listed twice and none is lost.
    ASSERT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), 12u) << "round " << round;
  }
}

TEST_F(PictureOpsCliTest, AFailedWriteIsReportedAsSuchNotAsAMissingFile) {
  // A disk with room for 8 KiB files: first the display picture does not fit,
  // then (tiny pictures, a padded album) the album file.
  struct Case {
    std::string file;  // the one that does not fit
    int side;
    int padding_keys;
  };
  // A 300-side picture's display file exceeds 8 KiB. 24-side pictures are small, but 100 keys of
  // 200 bytes make the album itself about 20 KB.
  const Case cases[] = {{"Trip/images/a.jpg", 300, 0}, {"Trip/Trip.palb", 24, 100}};
  for (const Case& c : cases) {
    TAlbum trip(Trip());
    std::vector<ValueWrite> padding;
    for (int i = 0; i < c.padding_keys; ++i) padding.push_back({"Padding", "k" + std::to_string(i), std::string(200, 'p')});
    // Padding and options are written before the limit is set, so only the import runs under it.
    trip.WriteValues(padding);
    trip.WriteOption("ImpPicWidth", std::to_string(c.side));
    trip.WriteOption("ImpPicHeight", std::to_string(c.side));
    const std::string photo = Photo("a.jpg", c.side, c.side);
    CliResult result;
    {
      // The limit covers only this one run and is restored before the checks read any files.
      const ScopedFileSizeLimit full_disk(8 * 1024);
      result = Run({"import", "Trip/Trip.palb", photo});
    }
    EXPECT_EQ(result.exit_code, 1) << c.file;
    // "File too large" is the system's text for a write past the size limit. The message has to
    // name the source and the file that failed.
    EXPECT_NE(result.err.find("stopped at " + work_.File("camera/a.jpg") + ": " + work_.File(c.file) +
                              ": cannot write its new content: File too large"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("not found"), std::string::npos) << result.err;
    EXPECT_TRUE(TAlbum(Trip()).Pictures().empty()) << c.file;
    // Nothing is left half imported: no display picture and no listing.
    EXPECT_TRUE(testing::FileNames(work_.File("Trip/images")).empty()) << c.file << ": nothing half imported";
  }
}

TEST_F(PictureOpsCliTest, WritesReplaceSymbolicLinksInsteadOfWritingThroughThem) {
  ASSERT_EQ(Run({"import", "Trip/Trip.palb", Photo("a.jpg")}).exit_code, 0);
  Photo("b.jpg");
  const std::string outside = work_.File("outside/file");
  struct Case {
    Names args;
    std::string link;  // planted in the album, pointing at `outside`
  };
  const Case cases[] = {
      {{"import", "Trip/Trip.palb", "camera/b.jpg"}, "Trip/images/b.jpg"},
      {{"import", "Trip/Trip.palb", "camera/b.jpg"}, "Trip/thumbnails/b.jpg"},
      {{"reimport", "Trip/Trip.palb", "a.jpg"}, "Trip/images/a.jpg"},
      {{"rotate", "Trip/Trip.palb", "a.jpg", "90"}, "Trip/images/a.jpg"},
      {{"generate", "Trip/Trip.palb"}, "Trip/index.htm"},
      {{"generate", "Trip/Trip.palb"}, "Trip/Trip.css"},
      {{"generate", "Trip/Trip.palb"}, "Trip/pages/a.htm"},
      {{"copy", "Trip/Trip.palb", "Other/Other.palb", "a.jpg"}, "Other/thumbnails/a.jpg"},
  };
  for (const Case& c : cases) {
    testing::WriteFile(outside, "not the album's");
    // The outside file is made read-only, so writing through a link would also fail. The
    // permission check after the run shows that no mode change went through the link either.
    fs::permissions(outside, fs::perms::owner_read);
    const std::string link = work_.File(c.link);
    fs::create_directories(fs::path(link).parent_path());
    // Whatever is at the output path is replaced by a link to the outside file before each command
    // runs.
    fs::remove(link);
    fs::create_symlink(outside, link);

    const CliResult result = Run(c.args);
    EXPECT_EQ(result.exit_code, 0) << c.args[0] << " " << c.link << ": " << result.err;
    EXPECT_TRUE(testing::ReadFile(outside) == "not the album's") << c.args[0] << " " << c.link;
    EXPECT_EQ(fs::status(outside).permissions(), fs::perms::owner_read) << c.args[0] << " " << c.link;
    // After the command the path holds a regular file, not the link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link))) << c.args[0] << " " << c.link;
    // Write permission is given back so that the next case can rewrite the outside file.
    fs::permissions(outside, fs::perms::owner_all);
  }
  // A link that names nothing yet is no way out either: the copy does not create its target.
  fs::remove(outside);
  const std::string dangling = work_.File("Other/images/a.jpg");
  fs::remove(dangling);
  fs::create_symlink(outside, dangling);
  TAlbum other(work_.File("Other/Other.palb"));
  // Other's list is rewritten here so that a.jpg is not listed there and the copy goes ahead.
  other.WriteList("Images", "img", {}, 1);
  EXPECT_EQ(Run({"copy", "Trip/Trip.palb", "Other/Other.palb", "a.jpg"}).exit_code, 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dangling)));
}

TEST_F(PictureOpsCliTest, NamesThatAreNotPlainFileNamesAreRefused) {
  ASSERT_EQ(Run({"import", "Trip/Trip.palb", Photo("a.jpg")}).exit_code, 0);
  // A hand-edited album that lists a name reaching outside its folders.
  TAlbum trip(Trip());
  // The name "../a.jpg" would reach outside the album's folders.
  trip.AppendToList("Images", "img", "../a.jpg");
  trip.WriteValue("../a.jpg", "OrgName", work_.File("camera/a.jpg"));
  const Names cases[] = {
      {"copy", "Trip/Trip.palb", "Other/Other.palb", "../a.jpg"},
      {"reimport", "Trip/Trip.palb", "../a.jpg"},
      {"reimport", "Trip/Trip.palb"},
  };
  for (const Names& args : cases) {
    const CliResult result = Run(args);
    EXPECT_EQ(result.exit_code, 1) << args.size() << args[0];
    EXPECT_NE(result.err.find("\"../a.jpg\" is not the name of a picture file"), std::string::npos)
        << result.err;
    // The refused name must not appear among the reported results.
    EXPECT_EQ(result.out.find("../a.jpg"), std::string::npos) << result.out;
  }
  // The refused copy leaves Other with nothing listed.
  EXPECT_TRUE(TAlbum(work_.File("Other/Other.palb")).Pictures().empty());
}

}  // namespace
}  // namespace zarvenna
