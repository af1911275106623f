// zarvenna-cli generate and generate-all, run as a user would run them.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "document/album_group.h"
#include "document/talbum.h"
#include "tests/cli/cli_runner.h"
#include "tests/site/site_fixture.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::LandscapePictures;
using testing::MakeAlbum;
using testing::ReadFile;
using testing::RunCli;
using testing::ScopedHome;
using testing::TempDir;

// The command line runs with the temporary folder as its working directory, so relative paths such
// as "Trip/Trip.palb" resolve inside it.
class SiteCliTest : public ::testing::Test {
 protected:
  CliResult Run(const std::vector<std::string>& args) { return RunCli(args, work_.path().string()); }
  ScopedHome home_;
  TempDir work_;
};

TEST_F(SiteCliTest, GenerateWritesTheSiteAndOpensItOnRequest) {
  const std::string album = MakeAlbum(work_.path().string(), "Trip", LandscapePictures(3));
  CliResult result = Run({"generate", "Trip/Trip.palb", "--open"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string dir = fs::path(album).parent_path().string();
  EXPECT_EQ(result.out, "file://" + dir + "/index.htm\n" + dir + "/index.htm\t3 pages\n");
  EXPECT_TRUE(fs::exists(dir + "/pages/p3.htm"));
  EXPECT_TRUE(fs::exists(dir + "/ThumbnailFrame.htm"));
}

TEST_F(SiteCliTest, GenerateAllLinksTheAlbumsOfTheGroup) {
  TINI group(work_.File("Trips.galb"));
  for (const char* name : {"Alps", "Beach"}) {
    AppendAlbumToGroup(group, name, MakeAlbum(work_.path().string(), name, LandscapePictures(2)));
  }
  CliResult result = Run({"generate-all", "Trips.galb"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find(work_.File("Alps/index.htm") + "\t2 pages\n"), std::string::npos);
  EXPECT_NE(result.out.find(work_.File("Beach/index.htm") + "\t2 pages\n"), std::string::npos);
  // The generated album links reach the other album by going two folders up, from Beach/pages to
  // the common folder.
  EXPECT_NE(ReadFile(work_.File("Beach/pages/p1.htm")).find("../../Alps/index.htm"), std::string::npos);
}

TEST_F(SiteCliTest, FailuresAreToldAndExitNonZero) {
  MakeAlbum(work_.path().string(), "Trip", LandscapePictures(3));
  // An unreadable picture stops the run, which has written only p1.htm at that point.
  testing::WriteFile(work_.File("Trip/images/p2.jpg"), "not a picture");
  CliResult broken = Run({"generate", "Trip/Trip.palb"});
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_NE(broken.err.find("the pages stopped after 1"), std::string::npos) << broken.err;

  // A missing display file is a warning: the site leaves its picture out.
  fs::remove(work_.File("Trip/images/p2.jpg"));
  CliResult warned = Run({"generate", "Trip/Trip.palb"});
  EXPECT_EQ(warned.exit_code, 0) << warned.err;
  EXPECT_NE(warned.out.find("\t2 pages\n"), std::string::npos) << warned.out;
  EXPECT_NE(warned.err.find("Image files not found; the site leaves out their pictures:\n" +
                            work_.File("Trip/images/p2.jpg")),
            std::string::npos)
      << warned.err;

  EXPECT_EQ(Run({"generate", "Missing.palb"}).exit_code, 1);

  // A start page outside the album folder: refused, and nothing is written.
  testing::WriteFile(work_.File("x/secret.txt"), "secret");
  // A start page name that climbs out of the album folder is refused before anything is written.
  // The existing file keeps its content, and the album folder holds only what MakeAlbum created.
  const std::string album = MakeAlbum(work_.File("albums"), "Trip", LandscapePictures(1));
  TAlbum(album).WriteOption("DefPage", "../../x/secret.txt");
  CliResult refused = Run({"generate", album});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("\"../../x/secret.txt\" (DefPage of the album or DefPageName of the settings) is "
                             "not a plain file name."),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(ReadFile(work_.File("x/secret.txt")), "secret");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(fs::path(album).parent_path())) {
    left.insert(entry.path().filename().string());
  }
  EXPECT_EQ(left, (std::set<std::string>{"Trip.palb", "images", "thumbnails"}));
  EXPECT_EQ(Run({"generate-all", "Missing.galb"}).exit_code, 1);
}

// Entries that are not albums are reported one by one and the run goes on. The exit code is still
// 1, the unreadable file is untouched, no folder is created for the missing album, and no start
// page appears in the working folder.
TEST_F(SiteCliTest, GenerateAllSkipsEntriesThatAreNotAlbumsAndFails) {
  const std::string alps = MakeAlbum(work_.path().string(), "Alps", LandscapePictures(2));
  testing::WriteFile(work_.File("notes.palb"), "shopping list\n");
  {
    TINI group(work_.File("Trips.galb"));
    AppendAlbumToGroup(group, "Notes", work_.File("notes.palb"));
    AppendAlbumToGroup(group, "Gone", work_.File("Gone/Gone.palb"));
    AppendAlbumToGroup(group, "Alps", alps);
  }
  CliResult result = Run({"generate-all", "Trips.galb"});
  EXPECT_EQ(result.exit_code, 1);
  for (const std::string& entry : {work_.File("notes.palb"), work_.File("Gone/Gone.palb")}) {
    EXPECT_NE(result.err.find("\"" + entry + "\" is not an album"), std::string::npos) << result.err;
  }
  EXPECT_NE(result.out.find(work_.File("Alps/index.htm") + "\t2 pages\n"), std::string::npos);
  EXPECT_EQ(ReadFile(work_.File("notes.palb")), "shopping list\n");
  EXPECT_FALSE(fs::exists(work_.File("Gone")));
  EXPECT_FALSE(fs::exists(work_.File("index.htm")));
}

// An album the generation stops at (its start page name is refused) is a
// failure of the whole run, even though every entry is an album.
TEST_F(SiteCliTest, GenerateAllFailsWhenAnAlbumsSiteIsStopped) {
  const std::string alps = MakeAlbum(work_.path().string(), "Alps", LandscapePictures(1));
  const std::string city = MakeAlbum(work_.path().string(), "City", LandscapePictures(1));
  TAlbum(city).WriteValue("Options", "DefPage", "../escape.htm");
  {
    TINI group(work_.File("Trips.galb"));
    AppendAlbumToGroup(group, "Alps", alps);
    AppendAlbumToGroup(group, "City", city);
  }
  const CliResult result = Run({"generate-all", "Trips.galb"});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  // Alps, listed first, is still generated before City is refused.
  EXPECT_NE(result.out.find(work_.File("Alps/index.htm")), std::string::npos) << result.out;
  EXPECT_FALSE(fs::exists(work_.File("escape.htm")));
}

}  // namespace
}  // namespace zarvenna
