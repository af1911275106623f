/*
 * Runs the group page: file dialogs for ".galb" groups and ".palb" albums, opening a group into
 * rows whose cells come from each album's own file, and edits of the group's entry list.
 * Successful adds and moves go through Refresh, which reopens the group file by path, so the rows
 * are rebuilt, the selection is cleared and rows_revision_ grows. RemoveAlbum erases its one row
 * instead. Rows are 0-based while the group functions take 1-based positions, so each call adds
 * one. OpenGroup also records the file as recent and calls the on-opened callback.
 */
#include "app/group_page.h"

#include <filesystem>

#include <fmt/format.h>

#include "document/album_file.h"
#include "document/date_text.h"
#include "document/picture_files.h"
#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/album_group.h"
#include "document/album_keys.h"
#include "document/talbum.h"
#include "platform/user_interface.h"

namespace zarvenna {

namespace fs = std::filesystem;

namespace {

// must_exist is false for the save dialog of a new group and true for opening one.
FileDialogRequest GroupFileDialog(const std::string& title, const std::string& start_folder,
                                  const std::string& filter_name, bool must_exist) {
  FileDialogRequest request;
  request.title = title;
  request.start_folder = start_folder;
  request.filter_name = filter_name;
  request.filter_pattern = "*.galb";
  request.default_extension = ".galb";
  request.must_exist = must_exist;
  return request;
}

}  // namespace

GroupPage::GroupPage() = default;
GroupPage::~GroupPage() = default;

void GroupPage::NewGroup(const std::string& open_album_dir) {
  FileDialogRequest request = GroupFileDialog("New Album Group", AlbumDialogFolder(open_album_dir),
                                              "DODeroz Group Files", false);
  std::optional<std::string> chosen = Ui().ChooseSaveFile(request);
  if (!chosen || chosen->empty()) return;
  // Only a missing extension gets ".galb": "trip" becomes "trip.galb", while "trip.txt" is kept as
  // typed.
  if (fs::path(*chosen).extension().empty()) *chosen += ".galb";
  // The open group is released before the new file is written.
  group_.reset();
  {
    // The braces end this object's lifetime before OpenGroup opens the same path.
    TINI group(*chosen);
    // The group's name is the file's stem: ".../trip.galb" gives "trip".
    CreateGroup(group, fs::path(*chosen).stem().string(), TodayText());
  }
  OpenGroup(*chosen);
}

void GroupPage::OpenGroupDialog(const std::string& open_album_dir) {
  const std::vector<std::string> chosen = Ui().ChooseOpenFiles(
      GroupFileDialog("Open Album Group", AlbumDialogFolder(open_album_dir), "ZERGroup Files", true));
  // Only the first chosen file is opened.
  if (!chosen.empty() && !chosen.front().empty()) OpenGroup(chosen.front());
}

void GroupPage::OpenGroup(std::string path) {
  // The path is taken by value because Refresh passes the name of the object that is replaced
  // here.
  group_ = std::make_unique<TINI>(path);
  rows_.clear();
  selected_ = -1;
  // The revision changes with every rebuild of rows_, so readers can tell a new row list from the
  // old one.
  ++rows_revision_;
  for (const GroupAlbum& entry : GroupAlbums(*group_)) {
    rows_.push_back(RowFor(entry.name, entry.file_name));
  }
  AddRecentFile(SettingsFilePath(), path);
  if (on_opened_) on_opened_();
}

GroupRow GroupPage::RowFor(const std::string& name, const std::string& album_file) const {
  GroupRow row;
  row.cells[kGroupColName] = name;
  row.cells[kGroupColPath] = album_file;
  // The cells come from the file the row opens; an entry whose file is missing
  // or is not an album shows empty cells.
  const std::string file = ResolveAlbumFile(group_->FileName(), album_file);
  // Only the name and path cells are filled when the file is not an album.
  if (!IsAlbumFile(file)) return row;
  const TAlbum album(file);
  row.cells[kGroupColPictures] = album.ReadValue(album::kAlbum, album::kPicNum);
  row.cells[kGroupColLink] = album.ReadValue(album::kAlbum, album::kName);
  row.cells[kGroupColAddress] = album.AlbumLinkURL(false);
  row.cells[kGroupColDescription] = album.AlbumTitle();
  return row;
}

void GroupPage::Refresh() {
  if (!group_) return;
  const std::string path = group_->FileName();  // OpenGroup replaces the object
  OpenGroup(path);
}

std::string GroupPage::SelectedAlbumFile() const {
  if (!group_ || selected_ < 0) return "";
  // The file is read from the group entry named by the row, not from the row's path cell.
  const std::string stored = group_->ReadValue(rows_[selected_].name(), group::kAlbumFileKey);
  return ResolveAlbumFile(group_->FileName(), stored);
}

// The row count makes position + 1 past the end: with 3 rows the group gets position 4, an append.
void GroupPage::AddAlbum() { AddAlbumAt(static_cast<int>(rows_.size())); }

// With no selection, -1 becomes group position 0, the top; with row 2 selected, the entry goes to
// position 3, the selected row's place.
void GroupPage::InsertAlbum() { AddAlbumAt(selected_); }

void GroupPage::AddAlbumAt(int position) {
  if (!group_) return;
  FileDialogRequest request;
  request.title = "Add Album to the Group";
  request.start_folder = fs::path(group_->FileName()).parent_path().string();
  request.filter_name = "DODeroz Files";
  request.filter_pattern = "*.palb";
  request.must_exist = true;
  const std::vector<std::string> chosen = Ui().ChooseOpenFiles(request);
  if (chosen.empty() || chosen.front().empty()) return;

  if (!IsAlbumFile(chosen.front())) {
    ShowError(NotAnAlbumFileText(chosen.front()));
    return;
  }
  // The entry's name is the one stored in the chosen album file.
  const std::string name = TINI(chosen.front()).ReadValue(album::kAlbum, album::kName);
  // Position + 1 of the list: past the end appends, 0 (no selection) inserts at the top.
  switch (AddAlbumToGroup(*group_, name, chosen.front(), position + 1)) {
    case AddAlbumResult::kAlreadyInGroup:
      ShowPlain(AlbumAlreadyInGroupText(name));
      return;
    case AddAlbumResult::kReservedName:
      ShowPlain(ReservedAlbumNameText(name));
      return;
    case AddAlbumResult::kNoName:
      return;
    case AddAlbumResult::kAdded:
      break;
  }
  // The whole group is reread so the new row gets its cells from its album file.
  Refresh();
}

void GroupPage::RemoveAlbum() {
  if (!group_ || selected_ < 0) return;
  // When the group refuses the removal, the rows and selection stay as they are.
  if (!RemoveAlbumFromGroup(*group_, selected_ + 1)) return;
  rows_.erase(rows_.begin() + selected_);
  selected_ = -1;
  ++rows_revision_;
}

bool GroupPage::MoveAlbum(int from, int to) {
  const int count = static_cast<int>(rows_.size());
  // Both indices must name existing rows.
  if (!group_ || from < 0 || from >= count || to < 0 || to >= count) return false;
  if (!MoveAlbumInGroup(*group_, from + 1, to + 1)) return false;
  Refresh();
  return true;
}

void GroupPage::DropAlbum(std::optional<int> target) {
  // Without a target the last row is used: with 5 rows, row 4.
  const int t = target.value_or(static_cast<int>(rows_.size()) - 1);
  // A drop on the row it came from does nothing.
  if (t == selected_) return;
  MoveAlbum(selected_, t);
  SelectRow(t);
}

void GroupPage::SelectRow(int row) {
  // Any index outside the rows means no selection.
  selected_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

std::string GroupPage::GroupFileName() const { return group_ ? group_->FileName() : ""; }

std::string GroupPage::PositionText() const {
  if (selected_ < 0) return "";
  // Row 0 selected of 5 gives "1 of 5".
  return fmt::format("{} of {}", selected_ + 1, rows_.size());
}

std::string GroupPage::SelectedName() const {
  return selected_ < 0 ? "" : rows_[selected_].name();
}

}  // namespace zarvenna
