/*
 * Tests the recent-file list kept under [FileList] as File1, File2 and so on in a settings file.
 * Adding moves a path to the top and keeps five, removing deletes every exactly equal entry, and
 * reading stops at the first empty key. The album dialog's starting folder comes from the open
 * album, the most recent file, a default albums folder or the program folder. Most tests use a
 * settings file in a fresh temporary folder, and the dialog tests use a scoped home with
 * SettingsFilePath.
 */
#include "document/recent_files.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "document/settings_locations.h"
#include "document/tini.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ScopedHome;
using testing::TempDir;
using testing::WriteFile;
using List = std::vector<std::string>;

// [FileList] File1..File8 as stored, so that keys beyond the list show too.
List StoredEntries(const std::string& settings) {
  TINI ini(settings);
  List entries;
  for (int n = 1; n <= 8; ++n) entries.push_back(ini.ReadValue("FileList", "File" + std::to_string(n)));
  while (!entries.empty() && entries.back().empty()) entries.pop_back();
  return entries;
}

// Replaces the whole settings file with just this section.
void StoreEntries(const std::string& settings, const List& entries) {
  std::string text = "[FileList]\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    text += "File" + std::to_string(i + 1) + "=" + entries[i] + "\n";
  }
  WriteFile(settings, text);
}

struct AddCase {
  const char* name;
  List stored;  // File1.. before
  List opened;  // AddRecentFile in this order
  List expected;  // File1.. after
};

TEST(AddRecentFileTest, MovesTheFileToTheTopAndKeepsFive) {
  // Trace for "reopening moves up": A, then B, A, then C, B, A, then A again gives A, C, B. Past
  // the fifth entry, File6 and later are left alone; a path stored there is not found, so Y ends
  // up both at the top and at File7.
  const AddCase cases[] = {
      {"first file", {}, {"/a/A.palb"}, {"/a/A.palb"}},
      {"reopening moves up", {}, {"A", "B", "C", "A"}, {"A", "C", "B"}},
      {"reopening the most recent", {"A", "B"}, {"A"}, {"A", "B"}},
      {"reopening the last", {"A", "B", "C", "D", "E"}, {"E"}, {"E", "A", "B", "C", "D"}},
      {"sixth drops the oldest", {}, {"A", "B", "C", "D", "E", "F"}, {"F", "E", "D", "C", "B"}},
      {"letter case makes a new entry", {}, {"/a/trip.palb", "/a/Trip.palb"},
       {"/a/Trip.palb", "/a/trip.palb"}},
      {"entries beyond the fifth stay", {"A", "B", "C", "D", "E", "X", "Y"}, {"N"},
       {"N", "A", "B", "C", "D", "X", "Y"}},
      {"an entry beyond the fifth is copied to the top", {"A", "B", "C", "D", "E", "X", "Y"},
       {"Y"}, {"Y", "A", "B", "C", "D", "X", "Y"}},
      {"an empty path is ignored", {"A", "B"}, {""}, {"A", "B"}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string settings = dir.File("Settings/Zarvenna.ini");
    // With no stored entries nothing is written first, so AddRecentFile starts without any file at
    // Settings/Zarvenna.ini.
    if (!c.stored.empty()) StoreEntries(settings, c.stored);
    for (const std::string& path : c.opened) AddRecentFile(settings, path);
    EXPECT_EQ(StoredEntries(settings), c.expected);
  }
}

TEST(AddRecentFileTest, KeepsTheRestOfTheSettingsFile) {
  TempDir dir;
  const std::string settings = dir.File("Zarvenna.ini");
  WriteFile(settings, "; my notes\n[FTP]\nServerName=ftp.example.org\n[FileList]\nFile1=A\n");
  AddRecentFile(settings, "B");
  // The leading comment and the other sections must survive the rewrite unchanged.
  EXPECT_TRUE(ReadFile(settings).starts_with("; my notes\n[FTP]\nServerName=ftp.example.org\n"));
  EXPECT_EQ(RecentFiles(settings), (List{"B", "A"}));
}

TEST(RecentFilesTest, EndsAtTheFirstEmptyEntry) {
  TempDir dir;
  const std::string settings = dir.File("Zarvenna.ini");
  EXPECT_TRUE(RecentFiles(settings).empty()) << "a missing file has no entries";
  // Section and key names match regardless of letter case. The empty File2 ends the list, so C is
  // not returned.
  WriteFile(settings, "[filelist]\nfile1=A\nFile2=\nFile3=C\n");
  EXPECT_EQ(RecentFiles(settings), (List{"A"}));
}

struct RemoveCase {
  const char* name;
  List stored;
  const char* removed;
  List expected;
};

TEST(RemoveRecentFileTest, RemovesEqualEntriesAndClosesTheGap) {
  // Matching is exact, including letter case, and every equal copy is removed.
  const RemoveCase cases[] = {
      {"middle entry", {"A", "B", "C"}, "B", {"A", "C"}},
      {"every copy", {"A", "B", "A", "C"}, "A", {"B", "C"}},
      {"the only entry", {"A"}, "A", {}},
      {"exact case only", {"A", "b"}, "B", {"A", "b"}},
      {"missing path", {"A", "B"}, "Z", {"A", "B"}},
  };
  for (const RemoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string settings = dir.File("Zarvenna.ini");
    StoreEntries(settings, c.stored);
    RemoveRecentFile(settings, c.removed);
    EXPECT_EQ(StoredEntries(settings), c.expected);
  }
}

TEST(RemoveRecentFileTest, LeavesTheFileAloneWhenThePathIsNotListed) {
  TempDir dir;
  const std::string settings = dir.File("Zarvenna.ini");
  // The CRLF line ends and the spaces around '=' must survive, because an unlisted path leaves the
  // file untouched.
  const std::string text = "[FileList]\r\nFile1 = A\r\n";
  WriteFile(settings, text);
  RemoveRecentFile(settings, "B");
  EXPECT_EQ(ReadFile(settings), text);
}

class AlbumDialogFolderTest : public ::testing::Test {
 protected:
  std::string Home() const { return home_.path().string(); }
  ScopedHome home_;
};

TEST_F(AlbumDialogFolderTest, StartsBesideTheOpenAlbum) {
  fs::create_directories(Home() + "/Albums/Trip");
  EXPECT_EQ(AlbumDialogFolder(Home() + "/Albums/Trip"), Home() + "/Albums");
  // A trailing slash on the album folder gives the same parent.
  EXPECT_EQ(AlbumDialogFolder(Home() + "/Albums/Trip/"), Home() + "/Albums");
}

TEST_F(AlbumDialogFolderTest, StartsBesideTheFolderOfTheMostRecentFile) {
  fs::create_directories(Home() + "/Albums/Trip");
  AddRecentFile(SettingsFilePath(), Home() + "/Albums/Trip/Trip.palb");
  // With no open album, the dialog starts in the parent of the most recent file's folder.
  EXPECT_EQ(AlbumDialogFolder(""), Home() + "/Albums");
}

TEST_F(AlbumDialogFolderTest, FallsBackToTheDefaultAlbumsFolderAndCreatesIt) {
  struct Case {
    const char* name;
    std::string open_album;
    std::string recent_file;
  };
  // The recent list carries over from case to case within this test, newest on top. Documents is
  // removed each time so the fallback folder must be created again.
  const Case cases[] = {
      {"no album, no recent files", "", ""},
      {"recent file's folder has no parent", "", Home() + "/Gone/Trip/Trip.palb"},
      {"recent file without a folder", "", "Trip.palb"},
      {"open album's parent missing", Home() + "/Gone/Trip", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Home() + "/Documents");
    if (!c.recent_file.empty()) AddRecentFile(SettingsFilePath(), c.recent_file);
    // The folder is missing before the call, so it is the call that creates it.
    EXPECT_FALSE(fs::exists(DefaultAlbumsDir()));
    EXPECT_EQ(AlbumDialogFolder(c.open_album), DefaultAlbumsDir());
    EXPECT_TRUE(fs::is_directory(DefaultAlbumsDir()));
  }
}

TEST_F(AlbumDialogFolderTest, FallsBackToTheProgramFolderWhenNoAlbumsFolderCanBeMade) {
  // A file where the Zarvenna folder should be: no folder can be made below it.
  WriteFile(Home() + "/Documents/Zarvenna", "not a folder");
  // The program folder is the last fallback, after the open album, the recent file and the albums
  // folder.
  EXPECT_EQ(AlbumDialogFolder(""), AppDir());
}

}  // namespace
}  // namespace zarvenna
