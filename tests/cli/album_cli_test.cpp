// The command-line face on albums and groups, run as a user would run it.
#include <gtest/gtest.h>

#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/tini.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::CliResult;
using testing::ReadFile;
using testing::RunCli;
using testing::ScopedHome;
using testing::TempDir;

// Every command runs with the temp folder as its working directory, so relative names such as
// Trip.palb resolve there.
class CliTest : public ::testing::Test {
 protected:
  CliResult Run(const std::vector<std::string>& args) { return RunCli(args, work_.path().string()); }
  ScopedHome home_;
  TempDir work_;
};

TEST_F(CliTest, NewAlbumThenInfoShowsItsDefaults) {
  // A bare Trip.palb makes a Trip folder holding Trip/Trip.palb, with images and thumbnails
  // folders. The command prints the full path and records it as a recent file.
  CliResult made = Run({"new", "Trip.palb"});
  ASSERT_EQ(made.exit_code, 0) << made.err;
  const std::string album = work_.File("Trip/Trip.palb");
  EXPECT_EQ(made.out, album + "\n");
  EXPECT_TRUE(std::filesystem::is_directory(work_.File("Trip/images")));
  EXPECT_TRUE(std::filesystem::is_directory(work_.File("Trip/thumbnails")));
  EXPECT_EQ(RecentFiles(SettingsFilePath()), std::vector<std::string>{album});

  CliResult info = Run({"info", "Trip/Trip.palb"});
  ASSERT_EQ(info.exit_code, 0) << info.err;
  // Each expected line may appear anywhere in the output, so order and extra lines do not matter.
  // The indented lines are option values shown with their defaults.
  for (const char* line : {"Title: Trip\n", "Name: Trip\n", "Pictures: 0\n", "  ImpPicWidth=1144\n",
                           "  ThumbLoc=V\n", "  CharSet=iso-8859-1\n", "  DefPage=index.htm\n",
                           "Address (relative): ../../Trip/index.htm\n", "PicChanged: off\n"}) {
    EXPECT_NE(info.out.find(line), std::string::npos) << line;
  }
}

TEST_F(CliTest, BadInputIsRefusedWithAClearError) {
  ASSERT_EQ(Run({"new", "Trip.palb"}).exit_code, 0);
  const std::string before = ReadFile(work_.File("Trip/Trip.palb"));
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"new", "Trip.palb"}, "already exists"},
      {{"new", "Trip/Trip.palb"}, "already exists"},
      {{"new", "notes.txt"}, ".palb"},
      {{"info", "Missing.palb"}, "not found"},
      {{"option", "Gone/Gone.palb", "Cut"}, "not found"},
      {{"option", "Trip/Trip.palb", "bad=key", "1"}, "not an option name"},
      {{"group", "list", "none.galb"}, "not found"},
  };
  for (const auto& c : cases) {
    CliResult result = Run(c.args);
    EXPECT_NE(result.exit_code, 0) << c.args[0];
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
  }
  // No failure may rewrite the existing album, and looking up a missing album must not create its
  // folder.
  EXPECT_EQ(ReadFile(work_.File("Trip/Trip.palb")), before);
  EXPECT_FALSE(std::filesystem::exists(work_.File("Gone"))) << "a look creates nothing";
}

TEST_F(CliTest, OptionsReadWithDefaultsAndWrite) {
  ASSERT_EQ(Run({"new", "Trip.palb"}).exit_code, 0);
  // An option that was never set reads its default. A written Cut reads back through the
  // lower-case cut, so option names ignore case.
  EXPECT_EQ(Run({"option", "Trip/Trip.palb", "ImpPicHeight"}).out, "760\n");
  EXPECT_EQ(Run({"option", "Trip/Trip.palb", "Cut", "43"}).exit_code, 0);
  EXPECT_EQ(Run({"option", "Trip/Trip.palb", "cut"}).out, "43\n");
}

TEST_F(CliTest, AGroupOfTwoAlbumsListsThemInOrder) {
  ASSERT_EQ(Run({"new", "albums/Alps.palb"}).exit_code, 0);
  ASSERT_EQ(Run({"new", "albums/Beach.palb"}).exit_code, 0);
  ASSERT_EQ(Run({"group", "new", "Trips.galb"}).exit_code, 0);
  ASSERT_EQ(Run({"group", "add", "Trips.galb", "albums/Beach/Beach.palb"}).exit_code, 0);
  // Inserting at position 1 puts Alps before Beach, which was added first; list positions start at
  // 1.
  ASSERT_EQ(Run({"group", "insert", "Trips.galb", "1", "albums/Alps/Alps.palb"}).exit_code, 0);

  // Adding an album that is already in the group fails, and the error names it by its album name.
  CliResult again = Run({"group", "add", "Trips.galb", "albums/Alps/Alps.palb"});
  EXPECT_NE(again.exit_code, 0);
  EXPECT_NE(again.err.find("Album \"Alps\" already exists in this group"), std::string::npos);

  CliResult list = Run({"group", "list", "Trips.galb"});
  ASSERT_EQ(list.exit_code, 0) << list.err;
  const std::size_t alps = list.out.find("1\tAlps\t");
  const std::size_t beach = list.out.find("2\tBeach\t");
  ASSERT_NE(alps, std::string::npos) << list.out;
  ASSERT_NE(beach, std::string::npos) << list.out;
  EXPECT_NE(list.out.find("../../Alps/index.htm"), std::string::npos);

  // Moving 1 to 2 swaps the two albums, so Beach comes first.
  ASSERT_EQ(Run({"group", "move", "Trips.galb", "1", "2"}).exit_code, 0);
  EXPECT_NE(Run({"group", "list", "Trips.galb"}).out.find("1\tBeach\t"), std::string::npos);
  ASSERT_EQ(Run({"group", "remove", "Trips.galb", "1"}).exit_code, 0);
  // After one removal only one row is left, so removing row 2 fails and Alps is now row 1.
  EXPECT_NE(Run({"group", "remove", "Trips.galb", "2"}).exit_code, 0);
  EXPECT_NE(Run({"group", "list", "Trips.galb"}).out.find("1\tAlps\t"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(work_.File("albums/Beach/Beach.palb")))
      << "removal leaves the album alone";
}

// Every command that opens an album refuses a file that is not one and leaves
// it as it was.
TEST_F(CliTest, AFileThatIsNotAnAlbumIsRefusedByEveryCommand) {
  // Trip exists so that copy has a real source album, and the group exists so that group add gets
  // as far as the album check.
  ASSERT_EQ(Run({"new", "Trip.palb"}).exit_code, 0);
  testing::WriteFile(work_.File("notes.palb"), "shopping list\n");
  ASSERT_EQ(Run({"group", "new", "Trips.galb"}).exit_code, 0);
  const std::vector<std::vector<std::string>> commands = {
      {"info", "notes.palb"},
      {"option", "notes.palb", "Cut"},
      {"option", "notes.palb", "Cut", "43"},
      {"generate", "notes.palb"},
      {"import", "notes.palb", "x.jpg"},
      {"reimport", "notes.palb"},
      {"rotate", "notes.palb", "x.jpg", "90"},
      {"copy", "Trip/Trip.palb", "notes.palb", "x.jpg"},
      {"group", "add", "Trips.galb", "notes.palb"},
  };
  // Each command must fail with the same message, naming the file as it was given on the command
  // line.
  for (const auto& args : commands) {
    CliResult result = Run(args);
    EXPECT_NE(result.exit_code, 0) << args[0];
    EXPECT_NE(result.err.find("\"notes.palb\" is not an album file"), std::string::npos)
        << args[0] << ": " << result.err;
  }
  EXPECT_EQ(ReadFile(work_.File("notes.palb")), "shopping list\n");
  // The refused commands add nothing to the recent list, so the group made last is still at its
  // front.
  EXPECT_EQ(RecentFiles(SettingsFilePath()).front(), work_.File("Trips.galb"));
}

TEST_F(CliTest, ListingAReadOnlyGroupLeavesItReadOnly) {
  ASSERT_EQ(Run({"new", "Alps.palb"}).exit_code, 0);
  ASSERT_EQ(Run({"group", "new", "Trips.galb"}).exit_code, 0);
  ASSERT_EQ(Run({"group", "add", "Trips.galb", "Alps/Alps.palb"}).exit_code, 0);
  namespace fs = std::filesystem;
  // Both the group and its album get read permission for owner and group only, with no write bits.
  const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read;
  for (const char* file : {"Trips.galb", "Alps/Alps.palb"}) fs::permissions(work_.File(file), read_only);
  CliResult list = Run({"group", "list", "Trips.galb"});
  EXPECT_EQ(list.exit_code, 0) << list.err;
  EXPECT_NE(list.out.find("1\tAlps\t"), std::string::npos) << list.out;
  for (const char* file : {"Trips.galb", "Alps/Alps.palb"}) {
    // The permissions must be exactly as set, so a listing that rewrote either file's permissions
    // fails here.
    EXPECT_EQ(fs::status(work_.File(file)).permissions(), read_only) << file;
  }
}

TEST_F(CliTest, AnAlbumNamedLikeTheGroupsOwnSectionsIsNotAdded) {
  ASSERT_EQ(Run({"new", "Alps.palb"}).exit_code, 0);
  ASSERT_EQ(Run({"new", "Albums.palb"}).exit_code, 0);
  ASSERT_EQ(Run({"new", "group.palb"}).exit_code, 0);
  ASSERT_EQ(Run({"group", "new", "Trips.galb"}).exit_code, 0);
  ASSERT_EQ(Run({"group", "add", "Trips.galb", "Alps/Alps.palb"}).exit_code, 0);
  // group differs only in case from the Group section read at the end, so the clash with the group
  // file's sections is found regardless of letter case.
  for (const char* album : {"Albums/Albums.palb", "group/group.palb"}) {
    CliResult added = Run({"group", "insert", "Trips.galb", "1", album});
    EXPECT_NE(added.exit_code, 0) << album;
    EXPECT_NE(added.err.find("cannot be added to a group"), std::string::npos) << added.err;
  }
  const std::string list = Run({"group", "list", "Trips.galb"}).out;
  EXPECT_NE(list.find("1\tAlps\t"), std::string::npos) << list;
  // No second row may exist, and the group's own Name is still Trips, not overwritten by a refused
  // album.
  EXPECT_EQ(list.find("2\t"), std::string::npos) << list;
  EXPECT_EQ(TINI(work_.File("Trips.galb")).ReadValue("Group", "Name"), "Trips");
}

}  // namespace
}  // namespace zarvenna
