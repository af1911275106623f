/*
 * Tests the group page against group files on disk: the fixture makes test albums and names a
 * group file, a helper appends entries to that file, and two helpers read the names back from the
 * file and from the page's rows so tests can compare the stored order with the shown order.
 * Dialogs are answered through ScriptedUi queues, and the checks look at file contents, shown
 * messages, selection and the recent-files list. Several tests also confirm that reading or
 * refusing an entry leaves the files untouched.
 */
#include "app/group_page.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/album_group.h"
#include "document/talbum.h"
#include "tests/app/test_pictures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::MakeTestAlbum;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShownMessage;
using testing::TempDir;
using List = std::vector<std::string>;

// A group file "Holidays.galb" beside albums A, B and C.
class GroupPageTest : public ::testing::Test {
 protected:
  // Makes albums A to D, one picture each; only the group file's path is set here, and nothing is
  // written to it.
  void SetUp() override {
    for (const char* name : {"A", "B", "C", "D"}) {
      albums_.push_back(MakeTestAlbum(dir_.path().string(), name, {"x.jpg"}));
    }
    group_file_ = dir_.File("Holidays.galb");
  }
  // Takes an index into albums_ and appends that album under its file stem, so Add(1) adds "B".
  void Add(int album) {
    TINI group(group_file_);
    AppendAlbumToGroup(group, fs::path(albums_[album]).stem().string(), albums_[album]);
  }
  // Reads through a new TINI, so the order is the one stored in the file.
  List Stored() const {
    List names;
    for (const GroupAlbum& album : GroupAlbums(TINI(group_file_))) names.push_back(album.name);
    return names;
  }
  List RowNames() const {
    List names;
    for (const GroupRow& row : page_.Rows()) names.push_back(row.name());
    return names;
  }

  ScopedHome home_;
  ScriptedUi ui_;
  TempDir dir_;
  GroupPage page_;
  List albums_;
  std::string group_file_;
};

// The description cell comes from the album's title, and the address is relative to the album's
// own folder; the position text stays empty until a row is selected and then counts from 1.
TEST_F(GroupPageTest, OpeningShowsOneRowPerAlbumAndRecordsTheFile) {
  Add(0);
  Add(1);
  TAlbum(albums_[1]).WriteValue("Album", "Title", "Beach days");
  page_.OpenGroup(group_file_);
  ASSERT_EQ(RowNames(), (List{"A", "B"}));
  const GroupRow& row = page_.Rows()[1];
  EXPECT_EQ(row.cells[kGroupColPictures], "1");
  EXPECT_EQ(row.cells[kGroupColLink], "B");
  EXPECT_EQ(row.cells[kGroupColAddress], "../../B/index.htm");
  EXPECT_EQ(row.cells[kGroupColPath], albums_[1]);
  EXPECT_EQ(row.cells[kGroupColDescription], "Beach days");
  EXPECT_EQ(page_.GroupFileName(), group_file_);
  EXPECT_EQ(RecentFiles(SettingsFilePath()).front(), group_file_);
  EXPECT_EQ(page_.PositionText(), "");
  page_.SelectRow(1);
  EXPECT_EQ(page_.PositionText(), "2 of 2");
  EXPECT_EQ(page_.SelectedName(), "B");
}

// An entry whose album file does not exist still gets a row, with empty cells, and opening the
// group does not create its folder.
TEST_F(GroupPageTest, AMissingAlbumKeepsItsRowWithEmptyCellsAndNoFolderIsMade) {
  TINI group(group_file_);
  AppendAlbumToGroup(group, "Lost", dir_.File("Lost/Lost.palb"));
  page_.OpenGroup(group_file_);
  ASSERT_EQ(RowNames(), List{"Lost"});
  EXPECT_EQ(page_.Rows()[0].cells[kGroupColPictures], "");
  EXPECT_EQ(page_.Rows()[0].cells[kGroupColDescription], "");
  EXPECT_FALSE(fs::exists(dir_.File("Lost")));
}

// Inserting with no selection puts the album first; with row 2 (A's successor, B) selected, D goes
// in before it, giving C, A, D, B.
TEST_F(GroupPageTest, AddAndInsertPlaceAlbumsAndRefuseANameTwice) {
  Add(0);
  page_.OpenGroup(group_file_);
  ui_.QueueOpenFiles({albums_[1]});
  page_.AddAlbum();
  EXPECT_EQ(Stored(), (List{"A", "B"}));
  EXPECT_EQ(ui_.FileDialogs().back().title, "Add Album to the Group");
  EXPECT_EQ(ui_.FileDialogs().back().start_folder, dir_.path().string());

  ui_.QueueOpenFiles({albums_[2]});
  page_.InsertAlbum();  // no row selected: at the top
  EXPECT_EQ(Stored(), (List{"C", "A", "B"}));
  EXPECT_EQ(RowNames(), Stored());

  page_.SelectRow(2);
  ui_.QueueOpenFiles({albums_[3]});
  page_.InsertAlbum();
  EXPECT_EQ(Stored(), (List{"C", "A", "D", "B"}));

  // Album D's stored Name now differs from "A" only in case, and adding it is refused with the
  // message quoting "a", so names are compared without regard to case.
  TAlbum(albums_[3]).WriteValue("Album", "Name", "a");  // "A" in other letters
  ui_.QueueOpenFiles({albums_[3]});
  page_.AddAlbum();
  EXPECT_EQ(ui_.Messages().back(),
            (ShownMessage{MessageKind::kPlain, "Album \"a\" already exists in this group"}));
  EXPECT_EQ(Stored(), (List{"C", "A", "D", "B"}));
}

TEST_F(GroupPageTest, DraggingMovesTheSelectedAlbum) {
  struct Case {
    int from;
    std::optional<int> onto;
    List expected;
  };
  // Dropping on a row moves the selected album there; nullopt means below the last row, so the
  // album goes to the end; dropping a row on itself or with nothing selected changes nothing.
  const Case cases[] = {
      {0, 2, {"B", "C", "A"}},
      {2, 0, {"C", "A", "B"}},
      {0, std::nullopt, {"B", "C", "A"}},  // below the last row
      {1, 1, {"A", "B", "C"}},
      {-1, 1, {"A", "B", "C"}},  // nothing selected
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Each case deletes the group file and re-adds A, B and C, so every case starts from the same
    // order while page_ is reused.
    fs::remove(group_file_);
    Add(0);
    Add(1);
    Add(2);
    page_.OpenGroup(group_file_);
    page_.SelectRow(c.from);
    page_.DropAlbum(c.onto);
    EXPECT_EQ(Stored(), c.expected);
    EXPECT_EQ(RowNames(), c.expected);
    // Afterwards the selection is the drop row, or row 2 (the last) for a drop below the rows,
    // even when nothing was selected.
    EXPECT_EQ(page_.SelectedRow(), c.onto.value_or(2));
  }
}

// Removing with no selection does nothing; removing row 0 deletes the entry and its section from
// the group file but leaves the album file and its picture.
TEST_F(GroupPageTest, RemovingAnAlbumLeavesItsFiles) {
  Add(0);
  Add(1);
  page_.OpenGroup(group_file_);
  page_.RemoveAlbum();  // nothing selected
  EXPECT_EQ(Stored(), (List{"A", "B"}));
  page_.SelectRow(0);
  page_.RemoveAlbum();
  EXPECT_EQ(Stored(), List{"B"});
  EXPECT_EQ(RowNames(), List{"B"});
  EXPECT_EQ(TINI(group_file_).ReadValue("A", "PAlbFileName"), "");
  EXPECT_TRUE(fs::exists(albums_[0]));
  EXPECT_TRUE(fs::exists(fs::path(albums_[0]).parent_path() / "images" / "x.jpg"));
}

// The relative path "B/B.palb" is resolved from the group file's folder, which is why its picture
// count is read; an empty path and a selection of -1 both give an empty file name.
TEST_F(GroupPageTest, ARelativeAlbumPathIsTakenFromTheGroupsFolder) {
  TINI group(group_file_);
  AppendAlbumToGroup(group, "B", "B/B.palb");
  AppendAlbumToGroup(group, "Empty", "");
  page_.OpenGroup(group_file_);
  EXPECT_EQ(page_.Rows()[0].cells[kGroupColPictures], "1");
  page_.SelectRow(0);
  EXPECT_EQ(page_.SelectedAlbumFile(), albums_[1]);
  page_.SelectRow(1);
  EXPECT_EQ(page_.SelectedAlbumFile(), "");
  page_.SelectRow(-1);
  EXPECT_EQ(page_.SelectedAlbumFile(), "");
}

TEST_F(GroupPageTest, NewGroupWritesItsNameAndDateAndOpensIt) {
  // The answer "Summer" has no extension, and the page stores the group as Summer.galb.
  ui_.QueueSaveFile(dir_.File("Summer"));
  page_.NewGroup("");
  const std::string file = dir_.File("Summer.galb");
  EXPECT_EQ(page_.GroupFileName(), file);
  EXPECT_EQ(TINI(file).ReadValue("Group", "Name"), "Summer");
  // A length of 10 is all the check requires of the creation date.
  EXPECT_EQ(TINI(file).ReadValue("Group", "DateCreated").size(), 10u);
  const FileDialogRequest dialog = ui_.FileDialogs().back();
  EXPECT_EQ(dialog.title, "New Album Group");
  EXPECT_EQ(dialog.filter_name, "DODeroz Group Files");
  EXPECT_EQ(dialog.filter_pattern, "*.galb");

  ui_.QueueOpenFiles({group_file_});
  page_.OpenGroupDialog("");
  EXPECT_EQ(ui_.FileDialogs().back().title, "Open Album Group");
  EXPECT_EQ(ui_.FileDialogs().back().filter_name, "ZERGroup Files");
  EXPECT_TRUE(ui_.FileDialogs().back().must_exist);
  EXPECT_EQ(page_.GroupFileName(), group_file_);
}

// A group made by a stranger: entries naming a text file, the group file
// itself, a folder and nothing at all. Listing it changes no file.
TEST_F(GroupPageTest, ListingAHostileGroupChangesNoFile) {
  const std::string notes = dir_.File("notes.palb");
  testing::WriteFile(notes, "shopping list\n");
  // The entries point to a text file, to the group file itself, to an album folder rather than its
  // file, and to a relative path that does not exist.
  testing::WriteFile(group_file_,
                     "[Albums]\nAlbum1=Notes\nAlbum2=Self\nAlbum3=Folder\nAlbum4=Lost\n"
                     "[Notes]\nPAlbFileName=" + notes + "\n[Self]\nPAlbFileName=" + group_file_ +
                         "\n[Folder]\nPAlbFileName=" + dir_.File("A") +
                         "\n[Lost]\nPAlbFileName=Lost/Lost.palb\n");
  const std::string group_before = testing::ReadFile(group_file_);
  // The group file is made read-only so the test can check that opening it neither rewrites it nor
  // changes its permissions.
  fs::permissions(group_file_, fs::perms::owner_write, fs::perm_options::remove);
  page_.OpenGroup(group_file_);
  EXPECT_EQ(RowNames(), (List{"Notes", "Self", "Folder", "Lost"}));
  for (const GroupRow& row : page_.Rows()) {
    // Only these three columns are checked; the path and address cells are not.
    for (int column : {kGroupColPictures, kGroupColLink, kGroupColDescription}) {
      EXPECT_EQ(row.cells[column], "") << row.name();
    }
  }
  EXPECT_EQ(testing::ReadFile(group_file_), group_before);
  EXPECT_EQ(fs::status(group_file_).permissions() & fs::perms::owner_write, fs::perms::none)
      << "reading leaves a read-only group read-only";
  EXPECT_EQ(testing::ReadFile(notes), "shopping list\n");
  EXPECT_FALSE(fs::exists(dir_.File("Lost")));
  // Gives back the write permission removed above; the checks before it are EXPECTs, so this line
  // is reached even when one fails.
  fs::permissions(group_file_, fs::perms::owner_write, fs::perm_options::add);
}

// Three choices are refused in turn: a file that is not an album, and two albums named after
// sections the group file uses itself; the group file stays byte for byte as before.
TEST_F(GroupPageTest, AddingRefusesAFileThatIsNotAnAlbumAndANameTheGroupUsesItself) {
  Add(0);
  page_.OpenGroup(group_file_);
  const std::string notes = dir_.File("notes.palb");
  testing::WriteFile(notes, "shopping list\n");
  const std::string albums = MakeTestAlbum(dir_.path().string(), "Albums", {"x.jpg"});
  const std::string group = MakeTestAlbum(dir_.path().string(), "GROUP", {"x.jpg"});
  const std::string before = testing::ReadFile(group_file_);
  for (const std::string& chosen : {notes, albums, group}) {
    ui_.QueueOpenFiles({chosen});
    page_.AddAlbum();
    EXPECT_EQ(Stored(), List{"A"}) << chosen;
  }
  // The non-album file is reported as an error, while both name clashes are plain messages.
  EXPECT_EQ(ui_.Messages(),
            (std::vector<ShownMessage>{
                {MessageKind::kError, "\"" + notes + "\" is not an album file"},
                {MessageKind::kPlain, "Album \"Albums\" cannot be added to a group: the group file "
                                      "uses that name for a section of its own"},
                {MessageKind::kPlain, "Album \"GROUP\" cannot be added to a group: the group file "
                                      "uses that name for a section of its own"}}));
  EXPECT_EQ(testing::ReadFile(group_file_), before);
  EXPECT_EQ(testing::ReadFile(notes), "shopping list\n");
}

}  // namespace
}  // namespace zarvenna
