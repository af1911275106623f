// zarvenna-cli group new | add | insert | remove | move | list: a group's album list.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "document/date_text.h"
#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "cli/album_access.h"
#include "cli/commands.h"
#include "document/album_file.h"
#include "document/album_group.h"
#include "document/album_keys.h"
#include "document/talbum.h"

namespace zarvenna::cli {
namespace {

namespace fs = std::filesystem;

// The group is named after the file's stem, so "trips/summer.galb" gets the name "summer".
void NewGroup(const std::string& path) {
  if (fs::path(path).extension() != ".galb") throw Failure("a group file ends with .galb: " + path);
  const std::string file = fs::absolute(path).lexically_normal().string();
  TINI group(file);
  CreateGroup(group, fs::path(file).stem().string(), TodayText());
  // Success is judged by whether the file exists after CreateGroup, whose result is not checked
  // here.
  if (!fs::exists(file)) throw Failure("the group could not be created: " + file);
  // The group is recorded as a recent file and its absolute, normalized path printed only once it
  // exists.
  AddRecentFile(SettingsFilePath(), file);
  std::printf("%s\n", file.c_str());
}

// The album's [Album] Name becomes its name in the group; a position of 0 means the end, so a
// group of 3 albums gets the new one at position 4.
void AddAlbum(const std::string& group_path, const std::string& album_path, int position) {
  TINI group(ExistingGroupFile(group_path));
  const std::string album_file = ExistingAlbumFile(album_path);
  const std::string name = TINI(album_file).ReadValue(album::kAlbum, album::kName);
  const int count = static_cast<int>(GroupAlbums(group).size());
  // Each AddAlbumResult other than kAdded ends the command with a Failure, so the exit status
  // tells whether the album went in.
  switch (AddAlbumToGroup(group, name, album_file, position > 0 ? position : count + 1)) {
    case AddAlbumResult::kAdded:
      return;
    case AddAlbumResult::kAlreadyInGroup:
      throw Failure(AlbumAlreadyInGroupText(name));
    case AddAlbumResult::kNoName:
      throw Failure("Album " + album_file + " has no name ([Album] Name is empty)");
    case AddAlbumResult::kReservedName:
      throw Failure(ReservedAlbumNameText(name));
  }
}

// Positions are 1-based and inclusive: in a group of 3, positions 1 to 3 pass and 0 or 4 fail,
// with a message giving the count.
void CheckPosition(const TINI& group, int position) {
  const int count = static_cast<int>(GroupAlbums(group).size());
  if (position < 1 || position > count) {
    throw Failure("no album at position " + std::to_string(position) + " (the group holds " +
                  std::to_string(count) + ")");
  }
}

void Remove(const std::string& group_path, int position) {
  TINI group(ExistingGroupFile(group_path));
  CheckPosition(group, position);
  RemoveAlbumFromGroup(group, position);
}

// FROM and TO are each checked against the current count; equal values are not refused here and go
// to MoveAlbumInGroup as they are.
void Move(const std::string& group_path, int from, int to) {
  TINI group(ExistingGroupFile(group_path));
  CheckPosition(group, from);
  CheckPosition(group, to);
  MoveAlbumInGroup(group, from, to);
}

// An entry whose file does not resolve to an album file still gets a row, with the pictures, link,
// address and title columns left empty.
void List(const std::string& group_path) {
  const std::string file = ExistingGroupFile(group_path);
  const TINI group(file);
  std::printf("#\tName\tPictures\tLink\tAddress\tPath\tDescription\n");
  int row = 0;
  for (const GroupAlbum& entry : GroupAlbums(group)) {
    std::string pictures, link, address, title;
    // The stored file name is resolved against the group file's path, so the result does not
    // depend on the working folder.
    const std::string album_file = ResolveAlbumFile(file, entry.file_name);
    if (IsAlbumFile(album_file)) {
      const TAlbum album(album_file);
      pictures = album.ReadValue(album::kAlbum, album::kPicNum);
      link = album.ReadValue(album::kAlbum, album::kName);
      address = album.AlbumLinkURL(false);
      title = album.AlbumTitle();
    }
    // Rows are numbered from 1 in group order, matching the positions that remove, move and insert
    // take.
    std::printf("%d\t%s\t%s\t%s\t%s\t%s\t%s\n", ++row, entry.name.c_str(), pictures.c_str(),
                link.c_str(), address.c_str(), entry.file_name.c_str(), title.c_str());
  }
}

}  // namespace

// One Args serves every group subcommand; insert's POSITION is checked positive by CLI11, while
// remove and move rely on CheckPosition against the actual count.
void RegisterGroupCommands(CLI::App& app) {
  auto* group = app.add_subcommand("group", "Work on a group of albums (.galb)");
  group->require_subcommand(1);

  struct Args {
    std::string group, album;
    int position = 0, from = 0, to = 0;
  };
  auto args = std::make_shared<Args>();

  auto* create = group->add_subcommand("new", "Create a group (an existing file is reused)");
  create->add_option("GROUP", args->group)->required();
  create->callback([args] { NewGroup(args->group); });

  auto* add = group->add_subcommand("add", "Add an album at the end of the group");
  add->add_option("GROUP", args->group)->required();
  add->add_option("ALBUM", args->album)->required();
  // 0 asks AddAlbum to append after the last album.
  add->callback([args] { AddAlbum(args->group, args->album, 0); });

  auto* insert = group->add_subcommand("insert", "Insert an album at a position (1 = first)");
  insert->add_option("GROUP", args->group)->required();
  insert->add_option("POSITION", args->position)->required()->check(CLI::PositiveNumber);
  insert->add_option("ALBUM", args->album)->required();
  insert->callback([args] { AddAlbum(args->group, args->album, args->position); });

  auto* remove = group->add_subcommand("remove", "Remove the album at a position");
  remove->add_option("GROUP", args->group)->required();
  remove->add_option("POSITION", args->position)->required();
  remove->callback([args] { Remove(args->group, args->position); });

  auto* move = group->add_subcommand("move", "Move the album at FROM to position TO");
  move->add_option("GROUP", args->group)->required();
  move->add_option("FROM", args->from)->required();
  move->add_option("TO", args->to)->required();
  move->callback([args] { Move(args->group, args->from, args->to); });

  auto* list = group->add_subcommand("list", "List the group's albums in order");
  list->add_option("GROUP", args->group)->required();
  list->callback([args] { List(args->group); });
}

}  // namespace zarvenna::cli
