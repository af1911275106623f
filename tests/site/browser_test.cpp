// Generated sites in a real browser, one session per layout (browser_check.py
// tells what is tried): a user's album of a landscape, a portrait and a square
// picture, opened from file:// and over http at the sizes of a desktop, two
// laptops and a phone with touch; and a stranger's album whose texts, names,
// options, group and a picture's EXIF model carry markup and script, which
// must show as text, open no dialog and raise no script error. Screenshots of
// every size are left in the build folder.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "document/tini.h"
#include "site/album_site.h"
#include "site/picture_pages.h"
#include "tests/site/hostile_album.h"
#include "tests/site/shapes_album.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::kHostileTitle;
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
  const char* name;
  const char* thumb_loc;
  const char* charset;          // the user's album
  const char* hostile_charset;  // as stored; one that is not a plain name gives iso-8859-1
  const char* thumb_frame;
};

class BrowserTest : public ::testing::TestWithParam<Layout> {
 protected:
  // Writes the whole site of the album with its group's links; its index page.
  std::string Generate(const std::string& album_file, const std::string& group_file) {
    TAlbum album(album_file);
    const TINI group(group_file);
    PicturePagesSettings settings;
    settings.templates_dir = ShippedTemplatesDir();
    EXPECT_TRUE(WriteSiteRootFiles(album, settings.templates_dir).ok());
    EXPECT_EQ(WritePicturePages(album, &group, settings, {}).outcome, PagesOutcome::kCompleted);
    return album.AlbumDir() + "/index.htm";
  }

  ScopedHome home_;
  TempDir dir_;
  ScriptedUi ui_;
};

TEST_P(BrowserTest, SiteWorksAtEverySizeInHeadlessChromium) {
  const Layout& layout = GetParam();
  const auto album = testing::MakeShapesAlbum(dir_.File("mine"), layout.thumb_loc, layout.charset);
  const auto hostile = testing::MakeHostileAlbum(dir_.File("stranger"), layout.thumb_loc, layout.hostile_charset);
  const std::string album_index = Generate(album.album_file, album.group_file);
  const std::string hostile_index = Generate(hostile.album_file, hostile.group_file);

  const std::string shots = ZARVENNA_SCREENSHOT_DIR;
  const std::string output = dir_.File("browser.log");
  const std::string command = "/usr/bin/python3 " + ShellQuoted(ZARVENNA_BROWSER_CHECK) + " " + layout.name +
                              " " + layout.thumb_frame + " " + ShellQuoted(album_index) + " " +
                              ShellQuoted(hostile_index) + " " + ShellQuoted(kHostileTitle) + " " +
                              ShellQuoted(shots) + " > " + ShellQuoted(output) + " 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << ReadFile(output);
  EXPECT_TRUE(fs::exists(shots + "/site-" + layout.name + "-390x844.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BrowserTest,
    ::testing::Values(Layout{"vertical", "V", "UTF-8", "utf-8\"><script>alert(14)</script>", "0"},
                      Layout{"horizontal", "H", "", "UTF-8", "1"}),
    [](const auto& info) { return std::string(info.param.thumb_loc) == "V" ? "Vertical" : "Horizontal"; });

}  // namespace
}  // namespace zarvenna
