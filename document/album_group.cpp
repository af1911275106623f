/*
 * Reads and edits a group file through TINI. The [Albums] list holds names in order (Album1,
 * Album2, ...), and a section named after each album holds its PAlbFileName. Adding writes the
 * album's section and then inserts the name into the list. Removing clears the section and then
 * deletes the list entry. Reserved names are refused on add; when an older file holds one, removal
 * drops only its key and never erases the group's own sections.
 */
#include "document/album_group.h"

#include <filesystem>

#include "platform/utf8_text.h"

namespace zarvenna {

using namespace group;

void CreateGroup(TINI& group, const std::string& name, const std::string& date_created) {
  group.WriteValues({{kGroup, kName, name}, {kGroup, kDateCreated, date_created}});
}

AddAlbumResult AddAlbumToGroup(TINI& group, const std::string& album_name,
                               const std::string& album_file, int position) {
  if (album_name.empty()) return AddAlbumResult::kNoName;
  if (IsReservedAlbumName(album_name)) return AddAlbumResult::kReservedName;
  // FindInList gives a 1-based position, so any value above 0 means the name is already listed.
  if (group.FindInList(kAlbums, kAlbumPrefix, album_name) > 0) {
    return AddAlbumResult::kAlreadyInGroup;
  }
  group.WriteValue(album_name, kAlbumFileKey, album_file);
  group.InsertInList(kAlbums, kAlbumPrefix, position, album_name);
  return AddAlbumResult::kAdded;
}

AddAlbumResult AppendAlbumToGroup(TINI& group, const std::string& album_name,
                                  const std::string& album_file) {
  // With three albums this asks for position 4, one past the end, which adds the album at the end.
  return AddAlbumToGroup(group, album_name, album_file,
                         group.ListCount(kAlbums, kAlbumPrefix) + 1);
}

bool RemoveAlbumFromGroup(TINI& group, int position) {
  if (position < 1) return false;
  // For position 2 this reads [Albums] Album2.
  const std::string name = group.ReadValue(kAlbums, kAlbumPrefix + std::to_string(position));
  // An empty value means there is no entry at that position.
  if (name.empty()) return false;
  if (IsReservedAlbumName(name)) {
    // A section with this name is the group's own [Group] or [Albums], so only the file key is
    // removed.
    group.DeleteKey(name, kAlbumFileKey);
  } else {
    group.EraseSection(name);
  }
  group.DeleteFromList(kAlbums, kAlbumPrefix, position);
  return true;
}

bool MoveAlbumInGroup(TINI& group, int from, int to) {
  const int count = group.ListCount(kAlbums, kAlbumPrefix);
  if (from < 1 || from > count || to < 1 || to > count) return false;
  // Equal positions are valid and need no write.
  if (from != to) group.MoveInList(kAlbums, kAlbumPrefix, from, to);
  return true;
}

std::vector<GroupAlbum> GroupAlbums(const TINI& group) {
  std::vector<GroupAlbum> albums;
  // Names come in list order, and each name also picks the section its file is read from.
  for (std::string& name : group.ReadList(kAlbums, kAlbumPrefix)) {
    std::string file = group.ReadValue(name, kAlbumFileKey);
    albums.push_back({std::move(name), std::move(file)});
  }
  return albums;
}

std::string ResolveAlbumFile(const std::string& group_file, const std::string& album_file) {
  namespace fs = std::filesystem;
  // Example: group /a/g.galb with entry x/y.palb gives /a/x/y.palb. An absolute entry or an empty
  // one is returned unchanged.
  if (album_file.empty() || fs::path(album_file).is_absolute()) return album_file;
  return (fs::path(group_file).parent_path() / album_file).string();
}

std::string AlbumAlreadyInGroupText(const std::string& album_name) {
  return "Album \"" + album_name + "\" already exists in this group";
}

bool IsReservedAlbumName(const std::string& album_name) {
  // Both reserved names are checked with ASCII case ignored, so "albums" and "GROUP" are refused
  // too.
  return EqualsIgnoreAsciiCase(album_name, kGroup) || EqualsIgnoreAsciiCase(album_name, kAlbums);
}

std::string ReservedAlbumNameText(const std::string& album_name) {
  return "Album \"" + album_name +
         "\" cannot be added to a group: the group file uses that name for a section of its own";
}

}  // namespace zarvenna
