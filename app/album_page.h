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
#include "pictures/copy_to_album.h"
#include "pictures/thread_prog.h"
#include "platform/main_thread.h"

namespace zarvenna {

enum class AlbumView { kDetails, kThumbnails };

// The keys the page gives a meaning of its own.
enum class PageKey { kUp, kDown, kEnter, kOther };

// What "Copy to Album" did, for the "Copy Picture(s)" dialog.
struct CopyOutcome {
  std::string destination;  // the chosen album file
  CopyResult result;
};

// The warning for dropped files that are the album's own pictures, one path a
// line after the text.
std::string OwnPicturesDropText(const std::vector<std::string>& files);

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
  // What import workers need from the face: the main thread their end handlers
  // run on, and a progress display for each worker (may return null).
  // REQUIRES: `main_thread` outlives the page's workers.
  void SetImportSeams(MainThread& main_thread,
                      ProgressDisplayFactory display);
  // Called after an import or re-import has ended and the rows were refreshed.
  void SetOnImportEnded(std::function<void()> on_ended) { on_import_ended_ = std::move(on_ended); }
  // "Import Pictures" / "Import": the "Import Picture" dialog, then StartImport.
  void ImportPicturesDialog();
  // Starts an import worker on `files`; the first of several running imports
  // clears the blue marks first. ImportFinished runs when it ends.
  void StartImport(const std::vector<std::string>& files);
  // Files dropped from the file manager: imported like StartImport, but the
  // blue marks of earlier imports stay. Files of the album's own "images" and
  // "thumbnails" folders are refused (OwnPicturesDropText); the others go on.
  void ImportDroppedFiles(const std::vector<std::string>& files);
  // An import is about to start: the first of several clears the blue marks.
  void ImportStarting();
  void ImportFinished();
  void EndRefreshMarks();
  int RunningImports() const { return running_imports_; }
  // "Re-Import pictures" / "ReImport": asks, then rebuilds the checked (or the
  // selected) pictures from their originals; those not found are listed.
  void ReImport();
  void ReimportFinished();
  // While a re-import runs its toolbar button is disabled.
  bool ReimportRunning() const { return running_reimports_ > 0; }

  // ---- Picture operations ----
  // The rotate commands: the selected picture's display picture is made again
  // from its original turned by `angle` (0, 90, 180 or 270).
  void Rotate(int angle);
  // "Original Path": asks for the folder the originals are now in.
  void ChangeOriginalPath();
  // "Copy to Album": asks for the album and copies the checked (or the
  // selected) pictures into it; nothing when the user cancelled. The face then
  // shows the "Copy Picture(s)" dialog and calls CopyToAlbumClosed.
  std::optional<CopyOutcome> CopyToAlbum();
  // The dialog's check boxes: "Remove Selected Pictures form Original Album"
  // runs RemovePictures (which asks), then "Open Destination Album" opens it.
  void CopyToAlbumClosed(const CopyOutcome& outcome, bool remove, bool open);
  // The display pictures a drag out of the preview carries: those of the
  // checked pictures, or of the selected one; empty with neither.
  std::vector<std::string> DragOutFiles() const;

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
  // Grows whenever the preview's file is written anew (rotation, re-import).
  int PreviewRevision() const { return preview_revision_; }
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
  using ImportEnd = void (AlbumPage::*)();
  void LaunchImport(std::vector<std::string> files, ImportEnd on_end);
  void PictureRewritten(const std::string& name);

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
  int running_reimports_ = 0;
  int preview_revision_ = 0;
  MainThread* main_thread_ = nullptr;
  ProgressDisplayFactory import_display_;
  std::function<void()> on_import_ended_;
  // Workers' end handlers hold it weakly: one that ends after the page is gone
  // finds nothing to refresh.
  std::shared_ptr<AlbumPage*> alive_ = std::make_shared<AlbumPage*>(this);
  int rows_revision_ = 0;
  std::string thousands_separator_ = ",";
  std::function<void()> on_opened_;
  std::function<void(TAlbum&)> generate_site_;
};

}  // namespace zarvenna
