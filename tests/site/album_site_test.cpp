// The index page, style sheets and script of an album site, and opening it.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "document/settings_locations.h"
#include "document/album_keys.h"
#include "site/album_site.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::MakeAlbum;
using testing::ReadFile;
using testing::ReadLines;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShownMessage;
using testing::TempDir;
using testing::WriteFile;
using testing::WriteTemplates;

// One token per line, so that each line shows one replacement.
constexpr char kIndexTemplate[] =
    "~~ALBUM_TITLE~~\n~~IMG_FILE_FIRST~~\n~~PAGES~~\n~~charset~~\n~~framesize~~\n~~frame1~~\n"
    "~~framename1~~\n~~frame2~~\n~~framename2~~\n~~ithumb~~\n~~ipic~~\n";

// ScopedHome is declared first, so it is in place before the other members are built and is undone
// after them; the album "Trip" holds three pictures, and the templates sit in this test's own
// folder.
class AlbumSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    templates_ = WriteTemplates(dir_.File("templates"),
                                {{"TmpIndex.htm", kIndexTemplate},
                                 {"TmpCSS.css", "a { color: #~~COLORLINK~~; }\n"
                                                "a:active { color: #~~colorlinka~~; }\n"},
                                 {"TmpCSSThumb.css", "v #~~COLORLINKV~~ h #~~COLORLINKH~~\n"},
                                 {"Zarvenna.js", "function turnPage() {}\n// no CR LF added\n"}});
    // "c.d.jpg" has a dot inside its stem; the page list shows "c.d", so only the last extension
    // is removed.
    album_file_ = MakeAlbum(dir_.File("albums"), "Trip",
                            {{"DSC_0001.JPG", 60, 40}, {"b.jpg", 40, 60}, {"c.d.jpg", 50, 50}});
  }
  // The site's root files are written to the folder that holds the album file.
  std::string AlbumPath(const std::string& name) const {
    return (fs::path(album_file_).parent_path() / name).string();
  }

  ScopedHome home_;
  TempDir dir_;
  ScriptedUi ui_;
  std::string templates_;
  std::string album_file_;
};

// Only "V" gives the vertical layout: cols="115,*" with the thumbnail frame first and ithumb 0,
// ipic 1. Any other value, "h" included, gives rows="*,110" with the picture frame first and the
// two indices swapped.
TEST_F(AlbumSiteTest, IndexPageInBothLayouts) {
  // The quoted names stand in an attribute: their quotes are escaped for it.
  const std::string kPages = "&quot;DSC_0001&quot;, &quot;b&quot;, &quot;c.d&quot;";
  struct Case {
    const char* thumb_loc;
    std::vector<std::string> lines;
  } cases[] = {
      {"V", {"Trip", "DSC_0001", kPages, "iso-8859-1", "cols=\"115,*\"",
             "ThumbnailFrame.htm", "FrameThumb", "pages/DSC_0001.htm", "FramePic", "0", "1"}},
      {"H", {"Trip", "DSC_0001", kPages, "iso-8859-1", "rows=\"*,110\"",
             "pages/DSC_0001.htm", "FramePic", "ThumbnailFrame.htm", "FrameThumb", "1", "0"}},
      // Only an exact "V" is the vertical layout.
      {"h", {"Trip", "DSC_0001", kPages, "iso-8859-1", "rows=\"*,110\"",
             "pages/DSC_0001.htm", "FramePic", "ThumbnailFrame.htm", "FrameThumb", "1", "0"}},
  };
  // One album object serves all cases; each WriteOption changes the layout used by the next run,
  // which overwrites index.htm.
  TAlbum album(album_file_);
  for (const Case& c : cases) {
    album.WriteOption(album::kThumbLoc, c.thumb_loc);
    ASSERT_TRUE(WriteSiteRootFiles(album, templates_).ok());
    EXPECT_EQ(ReadLines(AlbumPath("index.htm")), c.lines) << c.thumb_loc;
  }
  EXPECT_TRUE(ui_.Messages().empty());
}

// With no pictures, the first-image and page-list lines are empty and the picture page becomes
// "pages/.htm", yet writing still succeeds.
TEST_F(AlbumSiteTest, EmptyAlbumPointsThePictureFrameAtAnEmptyName) {
  TAlbum album(MakeAlbum(dir_.File("albums"), "Empty", {}));
  ASSERT_TRUE(WriteSiteRootFiles(album, templates_).ok());
  const auto lines = ReadLines(album.AlbumDir() + "/index.htm");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
  // lines[7] is ~~frame2~~, which holds the picture page in the vertical layout.
  EXPECT_EQ(lines[7], "pages/.htm");
}

// The album's DefPage wins over DefPageName in the settings, which wins over "index.htm", and an
// empty value counts as unset: settings only gives default.htm, both set give start.html, both
// empty give index.htm.
TEST_F(AlbumSiteTest, IndexPageIsNamedByTheAlbumElseTheSettingsElseIndexHtm) {
  TAlbum album(album_file_);
  TINI settings(SettingsFilePath());
  settings.WriteValue(album::kOptions, album::kDefPageName, "default.htm");
  ASSERT_TRUE(WriteSiteRootFiles(album, templates_).ok());
  EXPECT_TRUE(fs::exists(AlbumPath("default.htm")));

  album.WriteOption(album::kDefPage, "start.html");
  ASSERT_TRUE(WriteSiteRootFiles(album, templates_).ok());
  EXPECT_TRUE(fs::exists(AlbumPath("start.html")));

  album.WriteOption(album::kDefPage, "");
  settings.WriteValue(album::kOptions, album::kDefPageName, "");
  ASSERT_TRUE(WriteSiteRootFiles(album, templates_).ok());
  EXPECT_TRUE(fs::exists(AlbumPath("index.htm")));
}

// A name with either kind of slash, or "..", is refused by all three calls with one and the same
// text, whether it comes from the album or, when the album's is empty, from the settings.
TEST_F(AlbumSiteTest, IndexPageNameThatIsNotAPlainFileNameIsRefusedAndNothingIsWritten) {
  WriteFile(dir_.File("x/secret.txt"), "secret");
  struct Case {
    const char* album_page;
    const char* settings_page;
    const char* refused;
  } cases[] = {
      {"../../x/secret.txt", "", "../../x/secret.txt"},
      {"sub/index.htm", "", "sub/index.htm"},
      {"..\\index.htm", "", "..\\index.htm"},
      {"..", "", ".."},
      {"", "../../x/secret.txt", "../../x/secret.txt"},
  };
  TAlbum album(album_file_);
  TINI settings(SettingsFilePath());
  for (const Case& c : cases) {
    album.WriteOption(album::kDefPage, c.album_page);
    settings.WriteValue(album::kOptions, album::kDefPageName, c.settings_page);
    const std::string refused = StartPageRefusedText(c.refused);
    EXPECT_EQ(WriteSiteRootFiles(album, templates_).stop.message(), refused);
    EXPECT_EQ(ShowAlbumSite(album).message(), refused);
    EXPECT_EQ(ShowWebSite(album).message(), refused);
  }
  EXPECT_TRUE(ui_.Opened().empty());
  EXPECT_EQ(ReadFile(dir_.File("x/secret.txt")), "secret");
  EXPECT_EQ(StartPageRefusedText("../x"),
            "The start page name \"../x\" (DefPage of the album or DefPageName of the settings) is not a "
            "plain file name.");
  // The check runs before any file is written, so neither the style sheets nor the script appear.
  for (const char* name : {"index.htm", "Trip.css", "TripThumb.css", "Zarvenna.js", "sub"}) {
    EXPECT_FALSE(fs::exists(AlbumPath(name))) << name;
  }
  // "a..b" is refused for containing "..", while blanks inside a name and a leading dot are
  // accepted.
  for (const char* name : {"", " ", ".", "a/b", "a\\b", "a..b"}) EXPECT_FALSE(IsPlainPageName(name)) << name;
  for (const char* name : {"index.htm", "start.html", "my album.htm", ".start"}) {
    EXPECT_TRUE(IsPlainPageName(name)) << name;
  }
}

// Only COLORLINK is set here; the other tokens get the values shown. Each "\n" in a sheet template
// becomes "\r\n", while the script is copied byte for byte.
TEST_F(AlbumSiteTest, StyleSheetsGetTheLinkColoursAndTheScriptIsCopiedAsItIs) {
  TAlbum album(album_file_);
  album.WriteOption(album::kColorLink, "112233");
  ASSERT_TRUE(WriteSiteRootFiles(album, templates_).ok());
  EXPECT_EQ(ReadFile(AlbumPath("Trip.css")),
            "a { color: #112233; }\r\na:active { color: #FFFFFF; }\r\n");
  EXPECT_EQ(ReadFile(AlbumPath("TripThumb.css")), "v #FFCC00 h #FFFFFF\r\n");
  EXPECT_EQ(ReadFile(AlbumPath("Zarvenna.js")), ReadFile(templates_ + "/Zarvenna.js"));
}

// Read-only files (0444) left by an earlier run are replaced without any message to the user.
TEST_F(AlbumSiteTest, ReadOnlyFilesOfAnEarlierRunAreOverwritten) {
  TAlbum album(album_file_);
  for (const char* name : {"index.htm", "Trip.css", "TripThumb.css", "Zarvenna.js"}) {
    WriteFile(AlbumPath(name), "old");
    ASSERT_EQ(::chmod(AlbumPath(name).c_str(), 0444), 0);
  }
  ASSERT_TRUE(WriteSiteRootFiles(album, templates_).ok());
  for (const char* name : {"index.htm", "Trip.css", "TripThumb.css", "Zarvenna.js"}) {
    EXPECT_NE(ReadFile(AlbumPath(name)), "old") << name;
  }
  EXPECT_TRUE(ui_.Messages().empty());
}

// The index page is the first step: without its template the run stops with the path and the
// system's error text, before any notice and before any sheet is written.
TEST_F(AlbumSiteTest, MissingIndexTemplateStopsBeforeAnythingIsWritten) {
  fs::remove(templates_ + "/TmpIndex.htm");
  const RootFilesOutcome outcome = WriteSiteRootFiles(TAlbum(album_file_), templates_);
  EXPECT_EQ(outcome.stop.message(),
            "Cannot open file \"" + templates_ + "/TmpIndex.htm\". No such file or directory");
  EXPECT_TRUE(outcome.notices.empty());
  EXPECT_FALSE(fs::exists(AlbumPath("Trip.css")));
}

// On a first run the failed copy of TmpCSS.css is only a notice, but the colour step then cannot
// open Trip.css and stops the run; index.htm already exists, while the script, which comes later,
// does not.
TEST_F(AlbumSiteTest, MissingSheetTemplateOnAFirstRunStopsAtTheColourStep) {
  fs::remove(templates_ + "/TmpCSS.css");
  const RootFilesOutcome outcome = WriteSiteRootFiles(TAlbum(album_file_), templates_);
  EXPECT_EQ(outcome.notices,
            std::vector<std::string>{"Can not copy " + templates_ + "/TmpCSS.css to " + AlbumPath("Trip.css")});
  EXPECT_EQ(outcome.stop.message(),
            "Cannot open file \"" + AlbumPath("Trip.css") + "\". No such file or directory");
  EXPECT_TRUE(fs::exists(AlbumPath("index.htm")));
  EXPECT_FALSE(fs::exists(AlbumPath("Zarvenna.js")));
}

// After a good first run, missing templates give only notices and the run still succeeds; the old
// thumbnail sheet is kept with its colours from the first run.
TEST_F(AlbumSiteTest, MissingSheetTemplateLaterKeepsTheOldSheetAndGoesOn) {
  TAlbum album(album_file_);
  ASSERT_TRUE(WriteSiteRootFiles(album, templates_).ok());
  fs::remove(templates_ + "/TmpCSSThumb.css");
  fs::remove(templates_ + "/Zarvenna.js");
  const RootFilesOutcome outcome = WriteSiteRootFiles(album, templates_);
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.notices,
            (std::vector<std::string>{
                "Can not copy " + templates_ + "/TmpCSSThumb.css to " + AlbumPath("TripThumb.css"),
                "Can not copy " + templates_ + "/Zarvenna.js to " + AlbumPath("Zarvenna.js")}));
  EXPECT_EQ(ReadFile(AlbumPath("TripThumb.css")), "v #FFCC00 h #FFFFFF\r\n");
}

TEST_F(AlbumSiteTest, ShowCommandsOpenTheIndexPage) {
  TempDir spaced;
  TAlbum album(MakeAlbum(spaced.File("My #1 Trips"), "Trip", {}));
  EXPECT_TRUE(ShowAlbumSite(album).ok());
  EXPECT_TRUE(ShowWebSite(album).ok());
  const std::string folder = fs::path(album.AlbumDir()).lexically_normal().string();
  std::string encoded = folder;
  encoded.replace(encoded.find("My #1 Trips"), 11, "My%20%231%20Trips");
  EXPECT_EQ(ui_.Opened(), (std::vector<std::string>{"file://" + encoded + "/index.htm",
                                                   album.AlbumDir() + "/index.htm"}));
}

}  // namespace
}  // namespace zarvenna
