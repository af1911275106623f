// Every page a generation writes with the shipped templates is valid HTML5:
// Debian's HTML Tidy, told the page's character set, reports no error and no
// warning. Both layouts, for a user's album and for a stranger's hostile one
// (whose escaped texts, signature map and album links reach every kind of
// place in the pages).
#include <cstdlib>
#include <filesystem>
#include <functional>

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
using testing::GenerateShippedSite;
using testing::ReadFile;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShippedTemplatesDir;
using testing::TempDir;

constexpr char kTidy[] = "/usr/bin/tidy";

struct MadeAlbum {
  std::string album_file;
  std::string group_file;
};

struct Case {
  const char* name;
  const char* thumb_loc;
  const char* charset;       // as stored
  const char* tidy_charset;  // the option that tells tidy the set the pages declare
  std::function<MadeAlbum(const std::string& folder, const char* thumb_loc, const char* charset)> make;
};

MadeAlbum Shapes(const std::string& folder, const char* thumb_loc, const char* charset) {
  const auto made = testing::MakeShapesAlbum(folder, thumb_loc, charset);
  return {made.album_file, made.group_file};
}

MadeAlbum Hostile(const std::string& folder, const char* thumb_loc, const char* charset) {
  const auto made = testing::MakeHostileAlbum(folder, thumb_loc, charset);
  return {made.album_file, made.group_file};
}

class HtmlValidityTest : public ::testing::TestWithParam<Case> {
 protected:
  ScopedHome home_;
  TempDir dir_;
  ScriptedUi ui_;
};

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

TEST_P(HtmlValidityTest, TidyFindsNothingToReport) {
  ASSERT_TRUE(fs::exists(kTidy)) << "HTML Tidy is installed by scripts/install_deps.sh";
  const Case& c = GetParam();
  const MadeAlbum made = c.make(dir_.path().string(), c.thumb_loc, c.charset);
  TAlbum album(made.album_file);
  const TINI group(made.group_file);
  const std::vector<std::string> pages = GenerateShippedSite(album, &group);
  ASSERT_EQ(pages.size(), 5u) << "the whole site was generated";
  const std::string report = dir_.File("tidy.txt");
  for (const std::string& page : pages) {
    const std::string command = std::string(kTidy) + " -q -e " + c.tidy_charset + " " +
                                ShellQuoted(page) + " > " + ShellQuoted(report) + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << fs::path(page).filename() << ":\n" << ReadFile(report);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Albums, HtmlValidityTest,
    ::testing::Values(Case{"ShapesVertical", "V", "UTF-8", "-utf8", Shapes},
                      Case{"ShapesHorizontal", "H", "", "-latin1", Shapes},
                      Case{"HostileVertical", "V", "utf-8", "-utf8", Hostile},
                      Case{"HostileHorizontal", "H", "x\"><script>alert(14)</script>", "-latin1", Hostile}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvenna
