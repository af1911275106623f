/*
 * Turns the page's cells into views for the Front Page tab. ReadGrid walks RowCount rows of
 * ColumnCount columns and asks ReadCellView for each cell. ReadCellView decodes the label and
 * address and keeps the icon path only when that file exists. ViewName builds the names "lbl_R_C"
 * and "img_R_C", and CellFromViewName parses them back, so a name leads to its cell again.
 */
#include "frontpage/front_page_grid.h"

#include <charconv>

#include "document/picture_files.h"
#include "platform/html_text.h"

namespace zarvenna {

namespace {

std::string ViewName(const char* prefix, CellRef cell) {
  return prefix + std::to_string(cell.row) + "_" + std::to_string(cell.column);
}

// A positive number that fills `text`.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects a partial parse such as "3x", an overflow, and zero or negatives, so "lbl_0_2" carries
  // no cell.
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

}  // namespace

CellRect CellPanelRect(CellRef cell) {
  // Neighbours overlap by one pixel to share borders: column 3 starts at 119 * 2 + 8 = 246.
  return {(kCellPanel.width - 1) * (cell.column - 1) + kCellPanel.left,
          (kCellPanel.height - 1) * (cell.row - 1) + kCellPanel.top, kCellPanel.width,
          kCellPanel.height};
}

std::string LabelViewName(CellRef cell) { return ViewName("lbl_", cell); }

std::string IconViewName(CellRef cell) { return ViewName("img_", cell); }

std::optional<CellRef> CellFromViewName(std::string_view name) {
  if (!name.starts_with("lbl_") && !name.starts_with("img_")) return std::nullopt;
  name.remove_prefix(4);
  // The first "_" after the prefix splits row from column; for "img_2_10" the row is "2" and the
  // column "10".
  const std::size_t separator = name.find('_');
  if (separator == std::string_view::npos) return std::nullopt;
  const std::optional<int> row = Number(name.substr(0, separator));
  const std::optional<int> column = Number(name.substr(separator + 1));
  if (!row || !column) return std::nullopt;
  return CellRef{*row, *column};
}

CellView ReadCellView(const TZAFrontPage& page, CellRef cell) {
  CellView view;
  view.cell = cell;
  view.label = UnescapeHtml(page.LabelText(cell.row, cell.column));
  view.address = UnescapeHtml(page.CellAddress(cell.row, cell.column));
  const std::string image = page.CellImagePath(cell.row, cell.column);
  if (FileExists(image)) view.image_file = image;
  return view;
}

std::vector<CellView> ReadGrid(const TZAFrontPage& page) {
  std::vector<CellView> cells;
  const int rows = page.RowCount(), columns = page.ColumnCount();
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) cells.push_back(ReadCellView(page, {row, column}));
  }
  return cells;
}

}  // namespace zarvenna
