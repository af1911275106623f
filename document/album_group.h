// A group of albums: a ".galb" file listing album names in order (section
// "Albums", keys Album1, Album2, ...) and, in a section named by each album, the
// path of its album file. Names compare ignoring ASCII case, so a group never
// holds two albums whose names differ only in case.
#pragma once

#include <string>
#include <vector>

#include "document/tini.h"

namespace zarvenna {

namespace group {
inline constexpr char kGroup[] = "Group";
inline constexpr char kName[] = "Name";
inline constexpr char kDateCreated[] = "DateCreated";
inline constexpr char kAlbums[] = "Albums";
inline constexpr char kAlbumPrefix[] = "Album";
inline constexpr char kAlbumFileKey[] = "PAlbFileName";
}  // namespace group

struct GroupAlbum {
  std::string name;       // the album's name as the group stores it
  std::string file_name;  // PAlbFileName as stored
};

enum class AddAlbumResult {
  kAdded,
  kAlreadyInGroup,  // "Album \"%s\" already exists in this group"
  kNoName,          // an album without a name cannot be listed; nothing is written
  kReservedName,    // the name of one of the group file's own sections; see ReservedAlbumNameText
};

// Writes [Group] Name and DateCreated ("mm/dd/yyyy").
void CreateGroup(TINI& group, const std::string& name, const std::string& date_created);

// Adds the album at a 1-based position, or at the end when `position` is past
// the end of the list (positions below 1 insert at the top).
AddAlbumResult AddAlbumToGroup(TINI& group, const std::string& album_name,
                               const std::string& album_file, int position);
// Appends the album.
AddAlbumResult AppendAlbumToGroup(TINI& group, const std::string& album_name,
                                  const std::string& album_file);

// Removes the entry at a 1-based position and its section; the album's own
// files are not touched. False when there is no entry there. An entry that
// shares its section with the group's own (a file written before such names
// were refused) loses only its PAlbFileName, never the album list.
bool RemoveAlbumFromGroup(TINI& group, int position);

// Moves the entry at 1-based `from` to `to`. False when either is outside the list.
bool MoveAlbumInGroup(TINI& group, int from, int to);

std::vector<GroupAlbum> GroupAlbums(const TINI& group);

// The album file of an entry as a path to open: a relative PAlbFileName is
// taken relative to the group file's folder.
std::string ResolveAlbumFile(const std::string& group_file, const std::string& album_file);

// The message shown when a group already holds an album of that name.
std::string AlbumAlreadyInGroupText(const std::string& album_name);

// "Group" and "Albums" in any letter case: an album of that name would keep its
// PAlbFileName in the group file's own section, and removing it would erase that
// section, the album list with it.
bool IsReservedAlbumName(const std::string& album_name);
// The message shown when such an album is added.
std::string ReservedAlbumNameText(const std::string& album_name);

}  // namespace zarvenna
