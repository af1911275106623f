// The Front Page tab: the location field with its "..." button, the tool
// buttons, the grid of cell views in the white scroll box, and the icon menu.
// The grid is the engine's (FrontPageTab): a rebuild there makes every cell
// view anew here, a redraw there repaints that cell view alone.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/qt_text.h"
#include "app/ui/tfrm_main.h"
#include "frontpage/ui/front_page_cell_view.h"
#include "frontpage/ui/tfrm_fp_album_props.h"

namespace zarvenna {

namespace {

// Maps a view's object name to the engine's cell; every caller treats an empty result as not a
// cell and stops without touching the engine.
std::optional<CellRef> CellOf(const QString& name) { return CellFromViewName(S(name)); }

}  // namespace

QWidget* TfrmMain::BuildFrontPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* location = new QHBoxLayout;
  location->addWidget(new QLabel("Location:"));
  edtFPLocation_ = new QLineEdit;
  edtFPLocation_->setObjectName("edtFPLocation");
  // Read-only: the location changes only through the "..." button, and RefreshFrontPage copies the
  // engine's value back here.
  edtFPLocation_->setReadOnly(true);
  location->addWidget(edtFPLocation_, 1);
  auto* choose = new QToolButton;
  choose->setObjectName("btnFPLocation");
  choose->setText("...");
  connect(choose, &QToolButton::clicked, this, &TfrmMain::btnFPLocationClick);
  location->addWidget(choose);
  layout->addLayout(location);

  auto* bar = new QToolBar;
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The upload comes with publishing.
  QAction* upload = bar->addAction("Upload Front Page");
  upload->setObjectName("tbFPUpload");
  upload->setEnabled(false);
  QAction* preview = bar->addAction("Show Front Page", this, &TfrmMain::tbFPPreviewClick);
  preview->setObjectName("tbFPPreview");
  QAction* undo = bar->addAction("Undo", this, &TfrmMain::tbUndoClick);
  undo->setObjectName("tbUndo");
  undo->setToolTip("Undo Last Change");
  layout->addWidget(bar);

  sbAlbums_ = new QScrollArea;
  sbAlbums_->setObjectName("sbAlbums");
  fp_canvas_ = new QWidget;
  fp_canvas_->setAutoFillBackground(true);
  QPalette white = fp_canvas_->palette();
  white.setColor(QPalette::Window, Qt::white);
  fp_canvas_->setPalette(white);
  sbAlbums_->setPalette(white);
  sbAlbums_->setWidget(fp_canvas_);
  layout->addWidget(sbAlbums_, 1);

  // One menu serves every icon; each icon press re-captions its Delete item and shows or hides it,
  // so the menu reflects the last pressed cell.
  popFrontPageAlbum_ = new QMenu(this);
  popFrontPageAlbum_->setObjectName("popFrontPageAlbum");
  itmDelete_ = popFrontPageAlbum_->addAction("Delete", this, &TfrmMain::itmDeleteClick);
  itmDelete_->setObjectName("itmDelete");
  popFrontPageAlbum_->addAction("Delete Row", this, &TfrmMain::itmDeleteRowClick)->setObjectName("itmDeleteRow");
  popFrontPageAlbum_->addSeparator();
  popFrontPageAlbum_->addAction("Properties", this, &TfrmMain::itmUpdateClick)->setObjectName("itmUpdate");
  return page;
}

void TfrmMain::RefreshFrontPage() {
  const FrontPageTab& tab = state_.front_page();
  edtFPLocation_->setText(Q(tab.Location()));
  // A new grid revision means the cells themselves may differ, so every view is discarded and
  // rebuilt; an unchanged revision keeps the views and repaints only the changed cells.
  if (tab.GridRevision() != fp_grid_revision_) {
    // Later: the icon whose drop or menu led here may still be on the stack.
    for (FrontPageCellView* view : fp_cells_) {
      view->hide();
      // Detaching takes the old view off the canvas at once, while deleteLater leaves its
      // destruction to the event loop.
      view->setParent(nullptr);
      view->deleteLater();
    }
    fp_cells_.clear();
    int right = 0, bottom = 0;
    for (const CellView& cell : tab.Cells()) {
      auto* view = new FrontPageCellView(cell, fp_canvas_);
      FrontPageIcon* icon = view->Icon();
      // The lambdas pass the icon's object name, which CellOf turns back into the engine's cell,
      // so no handler keeps a pointer to a view.
      connect(icon, &FrontPageIcon::pressed, this,
              [this, icon](Qt::MouseButton button) { imgAlbumMouseDown(icon->objectName(), button); });
      connect(icon, &FrontPageIcon::dropped, this,
              [this, icon](const QString& dragged) { imgAlbumDragDrop(icon->objectName(), dragged); });
      connect(icon, &QWidget::customContextMenuRequested, this,
              [this, icon](const QPoint& at) { popFrontPageAlbum_->popup(icon->mapToGlobal(at)); });
      // The filter gives (dragged, target) but imgAlbumDragOver takes (target, dragged), so the
      // arguments are swapped to match.
      icon->SetDropFilter([this](const QString& dragged, const QString& target) {
        return imgAlbumDragOver(target, dragged);
      });
      view->show();
      fp_cells_.push_back(view);
      // The canvas must reach the rightmost and lowest view plus a kCellPanel inset, or the scroll
      // box clips them; e.g. a view at x 300, 100 wide, has right() 399, and a left inset of 8
      // gives width 407.
      right = std::max(right, view->geometry().right() + kCellPanel.left);
      bottom = std::max(bottom, view->geometry().bottom() + kCellPanel.top);
    }
    fp_canvas_->resize(right, bottom);
    // Stored only after the rebuild, so later calls take the repaint path until the engine's grid
    // changes.
    fp_grid_revision_ = tab.GridRevision();
    return;
  }
  // Bounded by both lists; a view is repainted only when the version it last showed differs from
  // its cell's.
  for (std::size_t i = 0; i < fp_cells_.size() && i < tab.Cells().size(); ++i) {
    if (fp_cells_[i]->ShownVersion() != tab.Cells()[i].version) fp_cells_[i]->Show(tab.Cells()[i]);
  }
}

// Each command handler runs one engine call and then RefreshViews, so this tab and the others read
// the new state.
void TfrmMain::itmOpenFrontPageClick() {
  state_.FrontPageOpened();
  RefreshViews();
}

void TfrmMain::btnFPLocationClick() {
  state_.front_page().ChooseLocation();
  RefreshViews();
}

void TfrmMain::itmAddtoFrontPageClick() {
  state_.AddToFrontPage();
  RefreshViews();
}

void TfrmMain::imgAlbumMouseDown(const QString& icon, Qt::MouseButton) {
  const std::optional<CellRef> cell = CellOf(icon);
  if (!cell) return;
  FrontPageTab& tab = state_.front_page();
  // The press is recorded first because the Delete item's caption and visibility are read from the
  // tab afterwards.
  tab.PressIcon(*cell);
  itmDelete_->setText(Q(tab.DeleteItemCaption()));
  itmDelete_->setVisible(tab.DeleteItemVisible());
}

bool TfrmMain::imgAlbumDragOver(const QString& icon, const QString& dragged) const {
  const std::optional<CellRef> target = CellOf(icon), source = CellOf(dragged);
  // Allowed only when both names map to cells and the engine accepts that pair; nothing is
  // changed.
  return target && source && FrontPageTab::AcceptsDrop(*source, *target);
}

void TfrmMain::imgAlbumDragDrop(const QString& icon, const QString& dragged) {
  const std::optional<CellRef> target = CellOf(icon), source = CellOf(dragged);
  if (!target || !source) return;
  state_.front_page().DropIcon(*source, *target);
  RefreshViews();
}

void TfrmMain::itmDeleteClick() {
  state_.front_page().DeleteCell();
  RefreshViews();
}

void TfrmMain::itmDeleteRowClick() {
  state_.front_page().DeleteRow();
  RefreshViews();
}

void TfrmMain::itmUpdateClick() {
  // No pressed cell, or a dialog closed without a result, leaves the cell unchanged and skips the
  // refresh.
  const std::optional<CellTexts> texts = state_.front_page().PressedCellTexts();
  if (!texts) return;
  const std::optional<CellTexts> edited = EditCellTexts(*texts, this);
  if (!edited) return;
  state_.front_page().UpdatePressedCell(*edited);
  RefreshViews();
}

void TfrmMain::tbUndoClick() {
  state_.front_page().Undo();
  RefreshViews();
}

void TfrmMain::tbFPPreviewClick() { state_.front_page().ShowFrontPage(); }

}  // namespace zarvenna
