// A generated site in a real browser: a three-picture album in each layout,
// opened from file:// in headless Chromium through chromedriver
// (browser_check.py tells what is tried). Screenshots of both layouts are
// left in the build folder.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "document/album_keys.h"
#include "site/album_site.h"
#include "site/picture_pages.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::MakeAlbum;
using testing::ReadFile;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShippedTemplatesDir;
using testing::TempDir;

const std::string kTitle = "\xC3\x89t\xC3\xA9 \xD0\x9B\xD0\xB5\xD1\x82\xD0\xBE";  // Été Лето

struct Layout {
  const char* thumb_loc;
  const char* charset;
  const char* thumb_frame;
  const char* screenshot;
};

class BrowserTest : public ::testing::TestWithParam<Layout> {
 protected:
  ScopedHome home_;
  TempDir dir_;
  ScriptedUi ui_;
};

TEST_P(BrowserTest, SiteWorksInHeadlessChromium) {
  const Layout& layout = GetParam();
  // The second picture keeps a camera's upper-case extension.
  TAlbum album(MakeAlbum(dir_.path().string(), "Trip",
                         {{"p1.jpg", 480, 320}, {"p2.JPG", 320, 480}, {"p3.jpg", 480, 320}}));
  album.WriteValue(album::kAlbum, album::kTitle, kTitle);
  album.WriteOption(album::kThumbLoc, layout.thumb_loc);
  album.WriteCharSet(layout.charset);
  album.WriteValue("p1.jpg", album::kShortName, "Caf\xC3\xA9");
  album.WriteValue("p1.jpg", album::kMetaData, "1/250 s  f/8  ISO 100");
  album.WriteSectionText(LegendSection("p1.jpg"),
                         "Morning at the lake<br>\xD0\xA3\xD1\x82\xD1\x80\xD0\xBE \xD0\xBD\xD0\xB0 \xD0\xBE\xD0\xB7\xD0\xB5\xD1\x80\xD0\xB5");

  PicturePagesSettings settings;
  settings.templates_dir = ShippedTemplatesDir();
  ASSERT_TRUE(WriteSiteRootFiles(album, settings.templates_dir));
  ASSERT_EQ(WritePicturePages(album, nullptr, settings, {}).outcome, PagesOutcome::kCompleted);

  const std::string screenshot = std::string(ZARVENNA_SCREENSHOT_DIR) + "/" + layout.screenshot;
  const std::string output = dir_.File("browser.log");
  const std::string command = "/usr/bin/python3 '" + std::string(ZARVENNA_BROWSER_CHECK) + "' '" +
                              album.AlbumDir() + "/index.htm' " + layout.thumb_frame + " 3 '" + kTitle +
                              "' '" + screenshot + "' > '" + output + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << ReadFile(output);
  EXPECT_TRUE(fs::exists(screenshot));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BrowserTest,
                         ::testing::Values(Layout{"V", "iso-8859-1", "0", "site-vertical.png"},
                                           Layout{"H", "UTF-8", "1", "site-horizontal.png"}),
                         [](const auto& info) { return std::string(info.param.thumb_loc) == "V" ? "Vertical" : "Horizontal"; });

}  // namespace
}  // namespace zarvenna
