/*
 * Tests the group-file helpers on a TINI backed by a file in a temporary folder: adding at a
 * position or at the end, refusing duplicate, empty and reserved names, removing, moving, and
 * reading the list back. The expected text shows the layout: an [Albums] section with Album1..N
 * names, plus one section per album holding its PAlbFileName.
 */
#include "document/album_group.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using Names = std::vector<std::string>;

// Gives the album names in the order GroupAlbums reads them.
Names NamesOf(const TINI& group) {
  Names names;
  for (const auto& album : GroupAlbums(group)) names.push_back(album.name);
  return names;
}

class AlbumGroupTest : public ::testing::Test {
 protected:
  void AddAll(const Names& names) {
    // Appends each album with the path /albums/<name>.palb.
    for (const auto& name : names) AppendAlbumToGroup(group_, name, "/albums/" + name + ".palb");
  }
  TempDir dir_;
  TINI group_{dir_.File("Trips.galb")};
};

TEST_F(AlbumGroupTest, AddingKeepsOrderAndRefusesANameItHolds) {
  CreateGroup(group_, "Trips", "05/01/2026");
  AddAll({"Alps", "Beach"});
  // Inserting at 0 gives Fjords, Alps, Beach. City at 3 then lands third, before Beach.
  EXPECT_EQ(AddAlbumToGroup(group_, "Fjords", "/f.palb", 0), AddAlbumResult::kAdded);
  EXPECT_EQ(AddAlbumToGroup(group_, "City", "/c.palb", 3), AddAlbumResult::kAdded);
  // Names are compared without regard to case, so "alps" is refused while Alps is listed.
  EXPECT_EQ(AppendAlbumToGroup(group_, "alps", "/other.palb"), AddAlbumResult::kAlreadyInGroup);
  EXPECT_EQ(NamesOf(group_), (Names{"Fjords", "Alps", "City", "Beach"}));
  EXPECT_EQ(GroupAlbums(group_)[1].file_name, "/albums/Alps.palb");
  EXPECT_EQ(AlbumAlreadyInGroupText("alps"), "Album \"alps\" already exists in this group");
}

TEST_F(AlbumGroupTest, AnAlbumWithoutANameWritesNothing) {
  EXPECT_EQ(AppendAlbumToGroup(group_, "", "/x.palb"), AddAlbumResult::kNoName);
  // A refused empty name leaves the file without any text.
  EXPECT_EQ(ReadFile(group_.FileName()), "");
}

TEST_F(AlbumGroupTest, RemovingTheSecondOfThree) {
  AddAll({"A", "B", "C"});
  EXPECT_TRUE(RemoveAlbumFromGroup(group_, 2));
  // Only two albums remain after the first removal, so position 3 no longer exists.
  EXPECT_FALSE(RemoveAlbumFromGroup(group_, 3));
  // The list is renumbered with an empty Album3 kept, and B's own section is gone.
  EXPECT_EQ(ReadFile(group_.FileName()),
            "[A]\nPAlbFileName=/albums/A.palb\n[Albums]\nAlbum1=A\nAlbum2=C\nAlbum3=\n"
            "[C]\nPAlbFileName=/albums/C.palb\n");
}

struct MoveCase {
  int from, to;
  Names after;
};

TEST_F(AlbumGroupTest, Moving) {
  const MoveCase cases[] = {
      {1, 3, {"B", "C", "A"}}, {3, 1, {"C", "A", "B"}}, {2, 2, {"A", "B", "C"}},
      {1, 2, {"B", "A", "C"}}, {0, 2, {"A", "B", "C"}}, {1, 4, {"A", "B", "C"}},
  };
  for (const auto& c : cases) {
    // Every case starts again from an empty file holding A, B, C.
    WriteFile(group_.FileName(), "");
    AddAll({"A", "B", "C"});
    // A move succeeds only when from is at least 1 and to is between 1 and 3. Moving 2 to 2
    // succeeds with no change, while 0 or 4 leaves the list as it was.
    EXPECT_EQ(MoveAlbumInGroup(group_, c.from, c.to), c.from >= 1 && c.to <= 3 && c.to >= 1)
        << c.from << "->" << c.to;
    EXPECT_EQ(NamesOf(group_), c.after) << c.from << "->" << c.to;
  }
}

TEST_F(AlbumGroupTest, AGapEndsTheListAndRelativePathsFollowTheGroup) {
  WriteFile(group_.FileName(), "[Albums]\nAlbum1=A\nAlbum2=\nAlbum3=C\n[A]\nPAlbFileName=Trip/Trip.palb\n");
  // The empty Album2 ends the list, so C is never read.
  EXPECT_EQ(NamesOf(group_), Names{"A"});
  // A relative album path is resolved against the group file's folder, and an absolute path is
  // kept as given.
  EXPECT_EQ(ResolveAlbumFile(group_.FileName(), "Trip/Trip.palb"), dir_.File("Trip/Trip.palb"));
  EXPECT_EQ(ResolveAlbumFile(group_.FileName(), "/abs/Trip.palb"), "/abs/Trip.palb");
}

// The group file's own sections are "Group" and "Albums": an album of either
// name would share its section with them.
TEST_F(AlbumGroupTest, AnAlbumNamedLikeTheGroupsOwnSectionsIsRefused) {
  CreateGroup(group_, "Trips", "05/01/2026");
  AddAll({"A"});
  const std::string before = ReadFile(group_.FileName());
  for (const char* name : {"Albums", "ALBUMS", "Group", "group"}) {
    EXPECT_NE(AppendAlbumToGroup(group_, name, "/x.palb"), AddAlbumResult::kAdded) << name;
    EXPECT_NE(AddAlbumToGroup(group_, name, "/x.palb", 1), AddAlbumResult::kAdded) << name;
  }
  // Both add paths refuse the reserved names in any letter case, and the file stays byte for byte
  // the same.
  EXPECT_EQ(ReadFile(group_.FileName()), before);
}

// Such an entry in a file written before (or by hand) is removed without
// taking the album list or the group's name with it.
TEST_F(AlbumGroupTest, RemovingAnEntryNamedLikeTheGroupsOwnSectionsKeepsTheList) {
  // Removing entry 2 must leave [Group] Name and the other entries intact. B moves up to second
  // place and keeps its own /b.palb.
  for (const char* name : {"albums", "Group"}) {
    // The entry's PAlbFileName went into the section it shares with the group.
    WriteFile(group_.FileName(), std::string("[Group]\nName=Trips\nPAlbFileName=/x.palb\n") +
                                     "[Albums]\nAlbum1=A\nAlbum2=" + name +
                                     "\nAlbum3=B\nPAlbFileName=/x.palb\n"
                                     "[A]\nPAlbFileName=/a.palb\n[B]\nPAlbFileName=/b.palb\n");
    EXPECT_TRUE(RemoveAlbumFromGroup(group_, 2)) << name;
    ASSERT_EQ(NamesOf(group_), (Names{"A", "B"})) << name;
    EXPECT_EQ(group_.ReadValue("Group", "Name"), "Trips") << name;
    EXPECT_EQ(GroupAlbums(group_)[1].file_name, "/b.palb") << name;
  }
}

}  // namespace
}  // namespace zarvenna
