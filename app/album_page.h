// The "Album" page of the main window: the open album's picture list (rows,
// check marks, selection), the selected picture's name and description fields,
// the preview and the thumbnails view, and every command that works on them.
//
// All of it is engine state: the desktop draws it and forwards clicks and keys
// here, the tests drive it directly. Commands talk to the user only through
// Ui(). Not thread-safe: everything runs on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/picture_row.h"
#include "app/thumbnail_layout.h"
#include "document/talbum.h"

namespace zarvenna {

enum class AlbumView { kDetails, kThumbnails };

// The keys the page gives a meaning of its own.
enum class PageKey { kUp, kDown, kEnter, kOther };

class AlbumPage {
 public:
  AlbumPage();
  ~AlbumPage();
  AlbumPage(const AlbumPage&) = delete;
  AlbumPage& operator=(const AlbumPage&) = delete;

  // Called at the end of every OpenAlbum, for the main window's tab buttons.
  void SetOnOpened(std::function<void()> on_opened) { on_opened_ = std::move(on_opened); }
  // Called before the thumbnails view is shown while the album's pictures have
  // changed since its site was last made; the site generator installs it.
  void SetSiteGenerator(std::function<void(TAlbum&)> generate) { generate_site_ = std::move(generate); }
  // What the "Size" column puts between groups of three digits (the user's
  // locale in the desktop, "," elsewhere).
  void SetThousandsSeparator(std::string separator) { thousands_separator_ = std::move(separator); }
  // The thumbnails box's width, for the thumbnails' line breaks.
  void SetThumbnailBoxWidth(int width) { thumbnail_box_width_ = width; }

  // ---- Album commands ----
  // "New Album...": asks for the album file, creates the album and opens it.
  void NewAlbum();
  // "Open Album...": asks for an album file and opens it.
  void OpenAlbumDialog();
  // Opens the album at `path`, fills the list, records it as the most recent
  // file and selects the first picture.
  void OpenAlbum(std::string path);
  // "Album Properties...": false (after "Open album first") when no album is open.
  bool CheckAlbumOpen() const;

  // ---- The list ----
  // Rebuilds the rows from the album file (pictures copied into "images" by
  // hand join the list at its end).
  void LoadAlbum();
  // Adds rows for the list's pictures, or only for those marked Refresh; a
  // picture whose file in "images" is gone leaves the list.
  void FillPictureList(bool only_refreshed);
  // Adds or refreshes the row of `name` at the 0-based `position`.
  void AddPictureRow(const std::string& name, int position, bool checked);
  // Makes `row` the selected row (-1: none); loads its picture when it differs
  // from the current one.
  void SelectRow(int row);
  // Selects the row of `name`, if there is one.
  void SelectPicture(const std::string& name);
  // Stores the edited name and description of the current picture.
  void CommitPictureEdits();

  // ---- Fields of the selected picture ----
  // The user typed: the fields follow, and so do the row's "Name" and
  // "Description" cells; nothing is stored before CommitPictureEdits.
  void EditName(const std::string& text);
  void EditDescription(const std::string& text);
  // Down or Enter select the next row, Up the previous; true when the key was
  // one of them (the field's text is then selected whole).
  bool NameFieldKey(PageKey key);
  // Shift+Up and Shift+Down move the selected picture; true when consumed.
  bool ListKey(PageKey key, bool shift);

  // ---- Check marks ----
  void SetChecked(int row, bool checked);
  // A click on a row's check box; with Shift held the rows above, going
  // upward, take the new state until one already has it.
  void ClickCheckBox(int row, bool shift);
  void CheckAll();
  void UncheckAll();
  // The checked pictures in row order, or the selected one when none is checked.
  std::vector<std::string> CheckedPictures() const;

  // ---- Reorganising ----
  // "Remove": asks, then removes the checked (or the selected) pictures with
  // their files and sections.
  void RemovePictures();
  // Moves the picture of row `from` to row `to` (0-based); false when refused.
  bool MovePicture(int from, int to);
  // A drop on `target` (none: below the last row): the checked pictures go in
  // front of it, or the selected one moves there when none is checked.
  void DropPictures(std::optional<int> target);
  // "Paste Selection": DropPictures onto the selected row.
  void PasteSelection();
  // The question of the "Sort Pictures" dialog for `column`.
  static std::string SortQuestion(int column);
  // Orders the album by the column's text, ignoring letter case, and reopens it.
  void SortPictures(int column, bool descending);

  // ---- Clipboard ----
  // "Copy": the checked (or selected) file names, one a line.
  void CopyPictures();
  // "Paste": the clipboard's lines; nothing in the album changes.
  std::vector<std::string> PastePictures() const;

  // ---- Views ----
  void ShowThumbnails();
  void ShowDetails();
  void BuildThumbnails();
  // The box changed its size: every thumbnail is placed afresh.
  void RebuildThumbnails();

  // ---- Imports ----
  // An import is about to start: the first of several clears the blue marks.
  void ImportStarting();
  void ImportFinished();
  void EndRefreshMarks();
  int RunningImports() const { return running_imports_; }

  // ---- State, for the views ----
  bool HasAlbum() const { return album_ != nullptr; }
  TAlbum* Album() { return album_.get(); }
  const TAlbum* Album() const { return album_.get(); }
  const std::vector<PictureRow>& Rows() const { return rows_; }
  int SelectedRow() const { return selected_; }
  const std::string& CurrentPicture() const { return current_picture_; }
  const std::string& NameField() const { return name_field_; }
  const std::string& DescriptionField() const { return description_field_; }
  const std::string& OriginalPathField() const { return original_path_field_; }
  // The picture file the preview shows; empty when the preview is hidden.
  const std::string& PreviewFile() const { return preview_file_; }
  AlbumView View() const { return view_; }
  const std::vector<ThumbnailItem>& Thumbnails() const { return thumbnails_; }
  // Album file path + " (" + [Album] Name + ")".
  std::string GroupBoxCaption() const;
  // "%d of %d" for the selected row; empty when none is selected.
  std::string PositionText() const;
  std::string TitleText() const;
  // Grows with every change of the rows' number or order, so that a view
  // knows when to rebuild rather than repaint.
  int RowsRevision() const { return rows_revision_; }

 private:
  int FindRow(const std::string& name) const;
  void ClearPicture();
  void LoadPictureEdits(const std::string& name);
  void DeleteRow(int row);
  void RemovePictureFiles(const std::string& name);
  void ReopenAlbum();

  std::unique_ptr<TAlbum> album_;
  std::vector<PictureRow> rows_;
  int selected_ = -1;
  std::string current_picture_;
  std::string name_field_;
  std::string description_field_;
  std::string original_path_field_;
  std::string preview_file_;
  AlbumView view_ = AlbumView::kDetails;
  std::vector<ThumbnailItem> thumbnails_;
  int thumbnail_box_width_ = 400;
  int running_imports_ = 0;
  int rows_revision_ = 0;
  std::string thousands_separator_ = ",";
  std::function<void()> on_opened_;
  std::function<void(TAlbum&)> generate_site_;
};

}  // namespace zarvenna
