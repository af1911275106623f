// zarvenna-cli properties and move, run as a user would run them.
#include <filesystem>

#include <gtest/gtest.h>

#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/talbum.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::RunCli;
using testing::ScopedHome;
using testing::TempDir;

// Each test starts with a fresh album made by "new Trip.palb", which must appear at
// Trip/Trip.palb. EXPECT is used because gtest forbids fatal assertions in a constructor.
class PropertiesCliTest : public ::testing::Test {
 protected:
  PropertiesCliTest() { EXPECT_EQ(Run({"new", "Trip.palb"}).exit_code, 0); }
  CliResult Run(const std::vector<std::string>& args) { return RunCli(args, work_.path().string()); }
  // Reads the album file directly, without the CLI, so each check sees what was actually written.
  std::string Value(const char* section, const char* key) const {
    return TAlbum(work_.File("Trip/Trip.palb")).ReadValue(section, key);
  }
  ScopedHome home_;
  TempDir work_;
};

TEST_F(PropertiesCliTest, ShowsEveryFieldWithTheDerivedSizes) {
  const CliResult shown = Run({"properties", "Trip/Trip.palb"});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  // The derived heights follow from the width, for example 1144 × 3 / 4 = 858.
  for (const char* line : {"Album Title: Trip\n", "Default page name: index.htm\n", "Width: 1144\n",
                           "Cut: Keep Original Ratio\n", "Thumbnails Location: Vertical\n", "Pictures: 74685A\n",
                           "Height (4:3): 858\n", "Width (3:2): 1140\n"}) {
    EXPECT_NE(shown.out.find(line), std::string::npos) << line;
  }
}

TEST_F(PropertiesCliTest, WritesAsOkDoesAndRefusesWhatTheDialogCannotHold) {
  // One call sets several keys. The preset gives ImpPicWidth 892, the colour is stored upper-cased
  // as 00FF00, and the settings file's DefPageName stays index.htm.
  CliResult set = Run({"properties", "Trip/Trip.palb", "Title=Lisbon", "--preset", "1024x768", "ColorLink=00ff00"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(Value("Album", "Title"), "Lisbon");
  EXPECT_EQ(Value("Album", "PicDescChanged"), "on");
  EXPECT_EQ(Value("Options", "ImpPicWidth"), "892");
  EXPECT_EQ(Value("Options", "ColorLink"), "00FF00");
  EXPECT_EQ(TINI(SettingsFilePath()).ReadValue("Options", "DefPageName"), "index.htm");

  // Each bad key or value must be refused with a non-zero exit and a message on stderr.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"DefPageName=../x.htm"},
                                              {"ColorText=white"}, {"PicLocH=Middle"}, {"Nothing=1"}}) {
    std::vector<std::string> args = {"properties", "Trip/Trip.palb"};
    args.insert(args.end(), bad.begin(), bad.end());
    const CliResult refused = Run(args);
    EXPECT_NE(refused.exit_code, 0) << bad.front();
    EXPECT_FALSE(refused.err.empty()) << bad.front();
  }
  // ColorText is still FFFFFF, so the refused "white" was not written.
  EXPECT_EQ(Value("Options", "ColorText"), "FFFFFF");

  ASSERT_EQ(Run({"properties", "Trip/Trip.palb", "--default-colours"}).exit_code, 0);
  // --default-colours leaves ColorLink empty.
  EXPECT_EQ(Value("Options", "ColorLink"), "");
}

TEST_F(PropertiesCliTest, MoveMakesANewFolderAndRemovesTheOldOne) {
  // The move prints the new album path, creates Away/Lisbon with an images folder, removes Trip,
  // and leaves the recent-file list empty.
  const CliResult moved = Run({"move", "Trip/Trip.palb", "Away/Lisbon.palb"});
  ASSERT_EQ(moved.exit_code, 0) << moved.err;
  EXPECT_EQ(moved.out, work_.File("Away/Lisbon/Lisbon.palb") + "\n");
  EXPECT_FALSE(fs::exists(work_.File("Trip")));
  EXPECT_TRUE(fs::is_directory(work_.File("Away/Lisbon/images")));
  EXPECT_EQ(RecentFiles(SettingsFilePath()).size(), 0u);
  // A target that differs from the current album only in letter case is refused.
  EXPECT_NE(Run({"move", "Away/Lisbon/Lisbon.palb", "Away/lisbon.palb"}).exit_code, 0);
}

}  // namespace
}  // namespace zarvenna
