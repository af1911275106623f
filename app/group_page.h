// The "Group" page of the main window: the open group's albums as rows, the
// selection, and the commands that create and open groups and add, insert,
// remove and reorder their albums.
//
// Every change of the album list rereads the whole group, so the rows always
// show the group and album files as they are on disk. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/tini.h"

namespace zarvenna {

enum GroupColumn {
  kGroupColName,
  kGroupColPictures,
  kGroupColLink,
  kGroupColAddress,
  kGroupColPath,
  kGroupColDescription,
  kGroupColumnCount
};

struct GroupColumnInfo {
  const char* caption;
  int width;  // pixels; the last column fills the rest
  bool right_aligned;
};

inline constexpr GroupColumnInfo kGroupColumns[kGroupColumnCount] = {
    {"Name", 100, false}, {"Pictures", 50, true}, {"Link", 100, false},
    {"Address", 200, false}, {"Path", 200, false}, {"Description", 200, false},
};

struct GroupRow {
  // cells[kGroupColName] is the caption: the album's name as the group stores it.
  std::array<std::string, kGroupColumnCount> cells;
  const std::string& name() const { return cells[kGroupColName]; }
};

class GroupPage {
 public:
  GroupPage();
  ~GroupPage();
  GroupPage(const GroupPage&) = delete;
  GroupPage& operator=(const GroupPage&) = delete;

  // Called at the end of every OpenGroup, for the main window's tab buttons.
  void SetOnOpened(std::function<void()> on_opened) { on_opened_ = std::move(on_opened); }

  // "New Group...": asks for a group file, writes its name and date, opens it.
  // `open_album_dir` is the open album's folder, or empty.
  void NewGroup(const std::string& open_album_dir);
  // "Open Group...": asks for a group file and opens it.
  void OpenGroupDialog(const std::string& open_album_dir);
  // Opens the group at `path`, one row per album, and records it as the most
  // recent file.
  void OpenGroup(std::string path);
  // "Refresh": reads the open group again.
  void Refresh();

  // The album file of the selected row, made absolute against the group's
  // folder; empty when nothing is selected or the entry names no file.
  std::string SelectedAlbumFile() const;

  // "Add Album" (at the end) and "Insert Album" (at the selected row, or at
  // the top when none is selected).
  void AddAlbum();
  void InsertAlbum();
  // "Remove Album": takes the selected entry out of the group; the album's own
  // files stay untouched.
  void RemoveAlbum();
  // Moves the entry of row `from` to row `to` (0-based); false when refused.
  bool MoveAlbum(int from, int to);
  // A drop of the selected row on `target` (none: below the last row).
  void DropAlbum(std::optional<int> target);

  void SelectRow(int row);

  bool HasGroup() const { return group_ != nullptr; }
  const TINI* Group() const { return group_.get(); }
  const std::vector<GroupRow>& Rows() const { return rows_; }
  int SelectedRow() const { return selected_; }
  // The group file's path, the group box's caption; empty when none is open.
  std::string GroupFileName() const;
  // "%d of %d" for the selected row, and its album's name; empty when none.
  std::string PositionText() const;
  std::string SelectedName() const;
  int RowsRevision() const { return rows_revision_; }

 private:
  void AddAlbumAt(int position);
  GroupRow RowFor(const std::string& name, const std::string& album_file) const;

  std::unique_ptr<TINI> group_;
  std::vector<GroupRow> rows_;
  int selected_ = -1;
  int rows_revision_ = 0;
  std::function<void()> on_opened_;
};

}  // namespace zarvenna
