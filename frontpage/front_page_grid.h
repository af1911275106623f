// The Front Page tab's grid: one cell view per cell of the page, row by row,
// with what its label and icon show, where it lies, and the names of its
// label ("lbl_R_C") and icon ("img_R_C") from which every command reads the
// cell back.
//
// Plain data and pure functions; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontpage/front_page.h"

namespace zarvenna {

struct CellView {
  CellRef cell;
  // LabelText as a reader sees it (character references decoded).
  std::string label;
  // CellAddress as a reader sees it: the icon's hint, shown as a tooltip.
  std::string address;
  // CellImagePath when that file exists, else empty: no picture.
  std::string image_file;
  // Grows whenever the view is redrawn in place (a refresh after a drop, a
  // deleted cell, new properties), so the face redraws only those.
  int version = 0;
};

struct CellRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A cell view: a white panel with a 1-pixel border; neighbours share borders.
inline constexpr CellRect kCellPanel{8, 8, 120, 102};
// Inside the panel: the label at the top, the icon below it.
inline constexpr CellRect kCellLabel{0, 0, 119, 25};
inline constexpr CellRect kCellIcon{24, 38, 74, 49};

// The panel of `cell` in the scroll box: (120 - 1) * (column - 1) + 8 from
// the left, (102 - 1) * (row - 1) + 8 from the top.
CellRect CellPanelRect(CellRef cell);

std::string LabelViewName(CellRef cell);
std::string IconViewName(CellRef cell);
// The cell a label or icon name carries; none for another name.
std::optional<CellRef> CellFromViewName(std::string_view name);

// The view of one cell as the page holds it now.
CellView ReadCellView(const TZAFrontPage& page, CellRef cell);
// Every cell view of the page: RowCount rows of ColumnCount cells.
std::vector<CellView> ReadGrid(const TZAFrontPage& page);

}  // namespace zarvenna
