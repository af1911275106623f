/*
 * Drives the Front Page tab. Each command reopens the page from the path stored in settings,
 * applies one edit through TZAFrontPage and reports failures other than a declined question. It
 * then either rebuilds the whole grid, raising grid_revision_ so the face remakes every cell view,
 * or re-reads single cells, raising each CellView's version. pressed_ holds the icon last pressed,
 * and the icon-menu commands act on it, doing nothing when it is unset. A page that fails to open
 * is reported and the grid emptied.
 */
#include "frontpage/front_page_tab.h"

#include <algorithm>

#include "document/settings_locations.h"
#include "frontpage/front_page_location.h"
#include "platform/user_interface.h"

namespace zarvenna {

namespace {

bool AskYesNo(const std::string& question) {
  return Ui().Confirm(question, Buttons::kYesNo) == Answer::kYes;
}

// Tells a failure; a declined question needs no words.
void Tell(const Status& status) {
  // Both an ok status and a Cancelled one stay silent; only other failures show their message.
  if (!status.ok() && status.kind() != Status::Kind::kCancelled) ShowWarning(status.message());
}

}  // namespace

FrontPageTab::FrontPageTab() : templates_dir_(TemplatesDir()) {}

void FrontPageTab::Load() {
  const std::string path = StoredFrontPage();
  if (path.empty()) return;
  // At start-up a page that fails to open leaves the tab empty without a warning, unlike OpenPage.
  Result<TZAFrontPage> page = TZAFrontPage::Open(path, templates_dir_);
  if (!page.ok()) return;
  location_ = path;
  Rebuild(page.value());
}

const CellView* FrontPageTab::Cell(CellRef cell) const {
  const auto found = std::find_if(cells_.begin(), cells_.end(),
                                  [&](const CellView& view) { return view.cell == cell; });
  return found == cells_.end() ? nullptr : &*found;
}

CellView* FrontPageTab::MutableCell(CellRef cell) {
  const auto found = std::find_if(cells_.begin(), cells_.end(),
                                  [&](const CellView& view) { return view.cell == cell; });
  return found == cells_.end() ? nullptr : &*found;
}

std::optional<TZAFrontPage> FrontPageTab::OpenPage() {
  // Opens by the stored name rather than location_, whether or not the file still exists, so a
  // page gone since start-up reaches Open and its failure message is shown.
  Result<TZAFrontPage> page = TZAFrontPage::Open(StoredFrontPageName(), templates_dir_);
  if (page.ok()) return std::move(page).value();
  ShowWarning(page.status().message());
  ClearGrid();
  return std::nullopt;
}

void FrontPageTab::Rebuild(const TZAFrontPage& page) {
  rows_ = page.RowCount();
  columns_ = page.ColumnCount();
  cells_ = ReadGrid(page);
  // Cell references may not survive a rebuild, so the pressed cell is forgotten.
  pressed_.reset();
  ++grid_revision_;
}

void FrontPageTab::ClearGrid() {
  rows_ = columns_ = 0;
  cells_.clear();
  pressed_.reset();
  ++grid_revision_;
}

void FrontPageTab::Redraw(const TZAFrontPage& page, CellRef cell) {
  CellView* view = MutableCell(cell);
  if (!view) return;
  // The fresh view's version is replaced by the old one plus one (3 becomes 4), so it keeps
  // growing and the face can tell this cell changed.
  const int version = view->version;
  *view = ReadCellView(page, cell);
  view->version = version + 1;
}

void FrontPageTab::RefreshChanged(const TZAFrontPage& page) {
  for (CellView& view : cells_) {
    // Each view's address is compared with a freshly read one; cells whose address is unchanged
    // keep their view and version.
    if (view.address != ReadCellView(page, view.cell).address) Redraw(page, view.cell);
  }
}

bool FrontPageTab::ChooseLocation() {
  FileDialogRequest request;
  request.title = "Select Front Page file location";
  request.start_folder = AppDir();
  request.filter_name = "HTML Files";
  request.filter_pattern = "*.html *.htm";
  request.must_exist = false;
  const std::vector<std::string> chosen = Ui().ChooseOpenFiles(request);
  // A cancelled dialog gives an empty list, and an empty first name is treated the same way.
  if (chosen.empty() || chosen.front().empty()) return false;
  Result<std::string> path = ChooseFrontPage(chosen.front(), templates_dir_, AskYesNo);
  if (!path.ok()) {
    Tell(path.status());
    return false;
  }
  location_ = path.value();
  // location_ is set even if the page then fails to open; OpenPage reports that and empties the
  // grid.
  if (std::optional<TZAFrontPage> page = OpenPage()) Rebuild(*page);
  return true;
}

bool FrontPageTab::AddAlbum(const TAlbum* album, const std::string& picture) {
  // StoredFrontPage checks the file exists, so a stored path to a deleted file also counts as
  // undefined here.
  if (StoredFrontPage().empty()) {
    ShowWarning("Front Page is not defined.");
    return false;
  }
  if (!album || picture.empty()) {
    ShowWarning("Select picture for album icon");
    return false;
  }
  std::optional<TZAFrontPage> page = OpenPage();
  if (!page) return false;
  Result<AddedAlbum> added = page->AddAlbum(*album, picture, AskYesNo);
  if (added.ok()) {
    for (const std::string& warning : added.value().warnings) ShowWarning(warning);
  } else {
    Tell(added.status());
  }
  // The grid is rebuilt whether or not the album was placed, so it shows the page object as it now
  // is.
  Rebuild(*page);
  return added.ok();
}

void FrontPageTab::PressIcon(CellRef cell) { pressed_ = cell; }

bool FrontPageTab::DeleteItemVisible() const {
  const CellView* view = pressed_ ? Cell(*pressed_) : nullptr;
  // Shown only when the pressed cell is still in cells_ and has a label or a picture; an address
  // alone does not count.
  return view && (!view->label.empty() || !view->image_file.empty());
}

std::string FrontPageTab::DeleteItemCaption() const {
  const CellView* view = pressed_ ? Cell(*pressed_) : nullptr;
  // With no pressed cell, or one no longer in the grid, the caption reads Delete "".
  return "Delete \"" + (view ? view->label : std::string()) + "\"";
}

bool FrontPageTab::DropIcon(CellRef dragged, CellRef target) {
  if (!AcceptsDrop(dragged, target)) return false;
  std::optional<TZAFrontPage> page = OpenPage();
  if (!page) return false;
  const Status moved = page->MoveCell(dragged.row, dragged.column, target.row, target.column);
  Tell(moved);
  // The views are refreshed even when the move failed, so they follow whatever the page now holds.
  RefreshChanged(*page);
  return moved.ok();
}

void FrontPageTab::DeleteCell() {
  if (!pressed_) return;
  const CellRef cell = *pressed_;
  std::optional<TZAFrontPage> page = OpenPage();
  if (!page) return;
  Tell(page->ClearCell(cell.row, cell.column));
  // Only the pressed cell is redrawn, so pressed_ survives, unlike after a full rebuild.
  Redraw(*page, cell);
}

void FrontPageTab::DeleteRow() {
  if (!pressed_) return;
  const int row = pressed_->row;
  if (!AskYesNo("Do you want to delete row " + std::to_string(row) + "?")) return;
  std::optional<TZAFrontPage> page = OpenPage();
  if (!page) return;
  Tell(page->DeleteRow(row));
  // A row's removal changes the grid's shape, so the whole grid is rebuilt, which also forgets the
  // pressed cell.
  Rebuild(*page);
}

std::optional<CellTexts> FrontPageTab::PressedCellTexts() const {
  const CellView* view = pressed_ ? Cell(*pressed_) : nullptr;
  if (!view) return std::nullopt;
  return CellTexts{view->address, view->label};
}

void FrontPageTab::UpdatePressedCell(const CellTexts& texts) {
  if (!pressed_) return;
  const CellRef cell = *pressed_;
  std::optional<TZAFrontPage> page = OpenPage();
  if (!page) return;
  // SetCellTexts takes the label before the address, the reverse of CellTexts's field order.
  Tell(page->SetCellTexts(cell.row, cell.column, texts.label, texts.address));
  Redraw(*page, cell);
}

void FrontPageTab::Undo() {
  std::optional<TZAFrontPage> page = OpenPage();
  if (!page) return;
  Tell(page->Undo());
  // Undo may change any cell, so the whole grid is rebuilt.
  Rebuild(*page);
}

void FrontPageTab::ShowFrontPage() {
  const std::string path = StoredFrontPage();
  if (path.empty()) {
    ShowWarning("Front Page is not defined.");
    return;
  }
  Ui().OpenInBrowser(path);
}

}  // namespace zarvenna
