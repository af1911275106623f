// A generated site in a real browser: a three-picture album in each layout,
// opened from file:// in headless Chromium through chromedriver
// (browser_check.py tells what is tried). The album is a stranger's: its
// texts, names, options, group and a picture's EXIF model carry markup and
// script, which must show as text, open no dialog and raise no script error.
// Screenshots of both layouts are left in the build folder.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "document/tini.h"
#include "site/album_site.h"
#include "site/picture_pages.h"
#include "tests/site/hostile_album.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::kHostileTitle;
using testing::MakeHostileAlbum;
using testing::ReadFile;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShippedTemplatesDir;
using testing::TempDir;

// The text in single quotes for the shell.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct Layout {
  const char* thumb_loc;
  const char* charset;  // as stored; one that is not a plain name gives iso-8859-1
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
  // The second picture keeps a camera's upper-case extension; the third has a
  // hostile file name.
  const auto made = MakeHostileAlbum(dir_.path().string(), layout.thumb_loc, layout.charset);
  TAlbum album(made.album_file);
  const TINI group(made.group_file);

  PicturePagesSettings settings;
  settings.templates_dir = ShippedTemplatesDir();
  ASSERT_TRUE(WriteSiteRootFiles(album, settings.templates_dir));
  ASSERT_EQ(WritePicturePages(album, &group, settings, {}).outcome, PagesOutcome::kCompleted);

  const std::string screenshot = std::string(ZARVENNA_SCREENSHOT_DIR) + "/" + layout.screenshot;
  const std::string output = dir_.File("browser.log");
  const std::string command = "/usr/bin/python3 " + ShellQuoted(ZARVENNA_BROWSER_CHECK) + " " +
                              ShellQuoted(album.AlbumDir() + "/index.htm") + " " + layout.thumb_frame +
                              " 3 " + ShellQuoted(kHostileTitle) + " " + ShellQuoted(screenshot) + " > " +
                              ShellQuoted(output) + " 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << ReadFile(output);
  EXPECT_TRUE(fs::exists(screenshot));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BrowserTest,
                         ::testing::Values(Layout{"V", "utf-8\"><script>alert(14)</script>", "0",
                                                  "site-vertical.png"},
                                           Layout{"H", "UTF-8", "1", "site-horizontal.png"}),
                         [](const auto& info) { return std::string(info.param.thumb_loc) == "V" ? "Vertical" : "Horizontal"; });

}  // namespace
}  // namespace zarvenna
