// The "Front Page" tab of the main window: the page's location, its grid of
// cell views, the icon last pressed, and the commands of the tab and its icon
// menu. Each command opens the page afresh on the stored path, edits it and
// rebuilds or refreshes the grid; it talks to the user only through Ui().
//
// A page removed while the program runs is told ("Can not find front page
// file PATH") and its grid emptied; nothing is created in its place.
//
// Engine state: the desktop draws it and forwards clicks, drags and drops
// here. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/talbum.h"
#include "frontpage/front_page.h"
#include "frontpage/front_page_grid.h"

namespace zarvenna {

// A cell's texts as TfrmFPAlbumProps shows and returns them.
struct CellTexts {
  std::string address;
  std::string label;
};

class FrontPageTab {
 public:
  // New rows and new pages come from the templates beside the program.
  FrontPageTab();
  void SetTemplatesDir(std::string dir) { templates_dir_ = std::move(dir); }

  // Start-up: when the front page is defined, its path shows in the location
  // field and the grid is built.
  void Load();

  // ---- What the tab shows ----
  const std::string& Location() const { return location_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  const std::vector<CellView>& Cells() const { return cells_; }
  const CellView* Cell(CellRef cell) const;
  // Grows at every rebuild: the face then makes all cell views anew.
  int GridRevision() const { return grid_revision_; }

  // ---- Commands ----
  // "...": the file dialog, then the choose-or-create rule; true when the
  // front page changed.
  bool ChooseLocation();
  // "Add to Front Page" with the open album (or none) and the picture selected
  // in its list (empty: none). True when the album was placed.
  bool AddAlbum(const TAlbum* album, const std::string& picture);

  // An icon pressed with the mouse: it is remembered for the icon menu.
  void PressIcon(CellRef cell);
  const std::optional<CellRef>& PressedCell() const { return pressed_; }
  // The menu's "Delete": shown for a cell with a label or a picture, captioned
  // Delete "LABEL".
  bool DeleteItemVisible() const;
  std::string DeleteItemCaption() const;

  // A drag over an icon is accepted from any other icon.
  static bool AcceptsDrop(CellRef dragged, CellRef target) { return !(dragged == target); }
  // Moves the dragged cell onto the target, then redraws the cells whose
  // address changed. False when refused (a drop on itself) or failed.
  bool DropIcon(CellRef dragged, CellRef target);

  // "Delete": empties the pressed cell (no question).
  void DeleteCell();
  // "Delete Row": asks, then deletes the pressed cell's row.
  void DeleteRow();
  // "Properties": the pressed cell's address and label for the dialog; none
  // when no cell was pressed.
  std::optional<CellTexts> PressedCellTexts() const;
  // The dialog closed with OK: the pressed cell takes the texts.
  void UpdatePressedCell(const CellTexts& texts);
  // "Undo": the page as it was before its last change.
  void Undo();
  // "Show Front Page": the page in the web browser.
  void ShowFrontPage();

 private:
  // The page on the stored path; none (told, grid emptied) when it is gone.
  std::optional<TZAFrontPage> OpenPage();
  void Rebuild(const TZAFrontPage& page);
  void ClearGrid();
  // Redraws the cell views whose hint differs from the page's address.
  void RefreshChanged(const TZAFrontPage& page);
  void Redraw(const TZAFrontPage& page, CellRef cell);
  CellView* MutableCell(CellRef cell);

  std::string templates_dir_;
  std::string location_;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<CellView> cells_;
  int grid_revision_ = 0;
  std::optional<CellRef> pressed_;
};

}  // namespace zarvenna
