// TZAFrontPage: the front page, one HTML file shared by all albums, read as a
// list of text lines and edited in place. Its grid of album cells is found by
// plain substring tests on lines: the body lies between "<!--BOF-->" and
// "<!--EOF-->", each grid row is one table with a label row and an image row,
// each cell one line holding "<td" (docs/front-page.md).
//
// Rows and columns count from 1, line indexes from 0; a query that finds
// nothing gives -1 or the empty text, and an edit built on it does nothing.
// Every edit but AddRow, FillLabel and FillImage ends with Save, which first
// copies the file on disk to the ".bak" file beside it: the one level of undo.
//
// An icon whose cell is cleared or deleted stays while the ".bak" copy still
// shows it, so that Undo brings back the page with its pictures; the save that
// replaces that copy deletes it, unless a cell still shows it. Only plain file
// names inside the page's "images" folder are deleted, never through a
// symbolic link: the page comes from strangers as much as from us. The texts
// an album or a user puts into the page are escaped for their place.
//
// An object lives for one command: opened, edited, saved, dropped. Not
// thread-safe.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/talbum.h"
#include "platform/status.h"

namespace zarvenna {

// The two rows of a grid row: labels above, icons below.
enum class CellPart { kLabel = 0, kImage = 1 };

struct CellRef {
  int row = 0;
  int column = 0;
  bool operator==(const CellRef&) const = default;
};

// The lines of the first free cell, -1 for a part not found.
struct FreeCell {
  int label_line = -1;
  int image_line = -1;
};

// Asked when the album is on the page already: true updates its cell.
using ConfirmUpdate = std::function<bool(const std::string& question)>;

// What AddAlbum did: the cell the album now fills, and warnings shown on the way.
struct AddedAlbum {
  CellRef cell;
  bool updated = false;
  std::vector<std::string> warnings;
};

class TZAFrontPage {
 public:
  // The number of cells of a new row.
  static constexpr int kRowCells = 7;

  // Loads the page at `path`; rows added later are made from the templates in
  // `templates_dir`. A missing or unreadable page is NotFound with "Can not
  // find front page file " + path: nothing is created for it.
  static Result<TZAFrontPage> Open(const std::string& path, const std::string& templates_dir);

  const std::string& Path() const { return path_; }
  // The page's folder and, beside the page, its "images" folder of icons.
  std::string PageFolder() const;
  std::string ImagesFolder() const;
  // The path with its extension changed to ".bak".
  std::string BackupPath() const;
  const std::vector<std::string>& Lines() const { return lines_; }

  // ---- Queries ----
  // The line holding "<!--BOF-->" (0 without one) and the line holding
  // "<!--EOF-->" (the last line without one).
  int BodyStart() const;
  int BodyEnd() const;
  // The first line of the document holding `text`, or -1.
  int FindLine(std::string_view text) const;
  // Lines from, from + step, ... (step +1 or -1) while inside the document:
  // the first holding `text`, or -1.
  int FindLineFrom(std::string_view text, int from, int step) const;
  // Body lines holding "<table".
  int RowCount() const;
  // Cells of the image row of the first grid row; every row is taken to have
  // this many.
  int ColumnCount() const;
  // The line of cell (row, column) in `part`; for a column past the last cell
  // the line closing that row part, where an appended cell goes. -1 when the
  // row does not exist.
  int CellLine(int row, int column, CellPart part) const;
  // The label cell's text (HTML as it stands in the page), trimmed.
  std::string LabelText(int row, int column) const;
  // The icon's link address (HTML as it stands in the page's href).
  std::string CellAddress(int row, int column) const;
  // The page folder + "/" + the icon's src; its %XX escapes decoded, since the
  // src is a URL and the path names the file on disk.
  std::string CellImagePath(int row, int column) const;
  // The cell whose address is the album's web address; the last one when
  // several are. None for an album without an address.
  std::optional<CellRef> FindAlbum(const TAlbum& album) const;
  // The first empty label cell of the document and the image cell at the same
  // place in the row below its label row.
  FreeCell FindFreeCell() const;
  // The icons' file names of every body line holding "<img", in page order:
  // what an upload takes from the images folder.
  std::vector<std::string> ImageFileNames() const;

  // ---- Edits ----
  // "Add to Front Page": places the album in the first free cell (a new row
  // when the grid is full), or updates its cell when `confirm` says so, with
  // the album's thumbnail of `picture` copied into the images folder as its
  // icon. Fails with the texts "File PATH is not found" and "Can add album.
  // Corrupted Front Page."; Cancelled when the update was declined. A copy that
  // fails is a warning ("Can not copy file S to D") and adding goes on.
  Result<AddedAlbum> AddAlbum(const TAlbum& album, const std::string& picture,
                              const ConfirmUpdate& confirm);
  // Inserts a row of kRowCells empty cells, made from the row templates, before
  // the "<!--EOF-->" line; nothing without that line. Does not save.
  Status AddRow();
  // In `line`, an empty label cell gets `html` (one blank for the empty text).
  // A label that holds text already is left as it is. Does not save.
  void FillLabel(int line, std::string_view html);
  // In `line`, the empty image cell gets the link of `album` with the icon
  // `file_name` (a plain file name in the images folder). Does not save.
  void FillImage(int line, const TAlbum& album, std::string_view file_name);
  // Empties the cell from the templates; its icon goes once no undo can
  // bring the cell back.
  Status ClearCell(int row, int column);
  // Deletes the row's table; its icons go as a cleared cell's do.
  Status DeleteRow(int row);
  // Moves cell (rs, cs) to (rt, ct); the cells between flow along so that
  // every row keeps its length.
  Status MoveCell(int rs, int cs, int rt, int ct);
  // In the cell's label, the first `old_html` becomes `new_html` (one blank for
  // the empty text); an empty old label is filled. Letter case is ignored.
  // Saves only when the label changed: a save without a change would take the
  // one level of undo.
  Status ReplaceLabel(int row, int column, std::string_view new_html, std::string_view old_html);
  // In the cell's link, the first `old_html` becomes `new_html` (removed when
  // empty). Letter case is ignored. Saves only when the link changed.
  Status ReplaceAddress(int row, int column, std::string_view new_html, std::string_view old_html);
  // The Properties dialog's texts as the user typed them (none: left alone),
  // escaped for their place and put in the place of the cell's current ones;
  // one save for both.
  Status SetCellTexts(int row, int column, const std::optional<std::string>& label,
                      const std::optional<std::string>& address);
  // Copies the file on disk to the ".bak" file (a failed copy does not stop
  // the save), then replaces the page with the lines at once. The icons that
  // only the replaced ".bak" showed are deleted.
  Status Save();
  // Puts the ".bak" file in the place of the page and reads the page again.
  // The ".bak" file stays, so a second Undo changes nothing. Icons that only
  // the undone change brought are deleted.
  Status Undo();

 private:
  TZAFrontPage(std::string path, std::string templates_dir, std::vector<std::string> lines,
               std::string line_end);

  // One past the last body line: the "<!--EOF-->" line, or the line count.
  int BodyLimit() const;
  int TableLine(int row) const;
  // Moves the line of (row, column) in `part` before the line that
  // CellLine(to_row, to_column, part) gives once it is removed.
  void MoveCellLine(int row, int column, int to_row, int to_column, CellPart part);
  void MoveCellLines(int row, int column, int to_row, int to_column);
  // The label's or link's edit without the save; true when the line changed.
  bool EditLabel(int row, int column, std::string_view new_html, std::string_view old_html);
  bool EditAddress(int row, int column, std::string_view new_html, std::string_view old_html);
  // Deletes the icons among `candidates` (plain names in the images folder)
  // that neither the page nor the backup lines name; never through a link.
  void DeleteIconsNoLongerNamed(const std::vector<std::string>& candidates,
                                const std::vector<std::string>& backup_lines) const;
  Status LoadTemplateLine(const char* name, std::string& line) const;
  Status CopyIcon(const std::string& source, const std::string& destination) const;

  std::string path_;
  std::string templates_dir_;
  std::vector<std::string> lines_;
  // "\r\n" or "\n": the file keeps the line ends it came with.
  std::string line_end_;
};

}  // namespace zarvenna
