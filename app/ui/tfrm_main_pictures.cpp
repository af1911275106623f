// The import and picture commands of the album page: "Import Pictures",
// files dropped from the file manager, "Re-Import pictures", the rotations,
// "Original Path", "Copy to Album" and dragging pictures out of the preview.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include "app/ui/tfrm_main.h"
#include "pictures/drag_out.h"
#include "pictures/ui/copy_pictures_dialog.h"
#include "pictures/ui/tfrm_img_browse.h"

namespace zarvenna {

void TfrmMain::tbImportClick() {
  state_.album_page().ImportPicturesDialog();
  RefreshViews();
}

void TfrmMain::itmImportClick() { tbImportClick(); }

void TfrmMain::tbBrowseClick() {
  // Without an album it returns before committing edits or refreshing.
  if (!state_.album_page().HasAlbum()) return;
  // Pending picture edits are committed before the browse dialog opens; an empty tick list starts
  // no import, but the refresh still runs.
  state_.album_page().CommitPictureEdits();
  const std::vector<std::string> ticked =
      BrowseForPictures(main_thread_, state_.album_page().Album()->FileName(), this);
  if (!ticked.empty()) state_.album_page().StartImport(ticked);
  RefreshViews();
}

void TfrmMain::lvPicsFileDrop(const std::vector<std::string>& paths) {
  state_.album_page().ImportDroppedFiles(paths);
  RefreshViews();
}

void TfrmMain::tbReImportClick() {
  state_.album_page().ReImport();
  RefreshViews();
}

void TfrmMain::itmReImportClick() { tbReImportClick(); }

void TfrmMain::tbRotate90Click() { itmRotate90Click(); }
void TfrmMain::R0Click() { itmRotate0Click(); }
void TfrmMain::R180Click() { itmRotate180Click(); }
void TfrmMain::R270Click() { itmRotate270Click(); }

void TfrmMain::itmRotate0Click() {
  state_.album_page().Rotate(0);
  RefreshViews();
}

void TfrmMain::itmRotate90Click() {
  state_.album_page().Rotate(90);
  RefreshViews();
}

void TfrmMain::itmRotate180Click() {
  state_.album_page().Rotate(180);
  RefreshViews();
}

void TfrmMain::itmRotate270Click() {
  state_.album_page().Rotate(270);
  RefreshViews();
}

void TfrmMain::itmPathClick() {
  state_.album_page().ChangeOriginalPath();
  RefreshViews();
}

void TfrmMain::itmCopyToAlbumClick() {
  AlbumPage& page = state_.album_page();
  const std::optional<CopyOutcome> outcome = page.CopyToAlbum();
  // This refresh shows the copy's result behind the dialog; with no outcome there is no dialog.
  RefreshViews();
  if (!outcome) return;
  const CopyDialogChoice choice = ShowCopyPicturesDialog(outcome->result.copied, outcome->result.skipped, this);
  // The dialog's choices go back to the engine with the same outcome, and a second refresh shows
  // their effect.
  page.CopyToAlbumClosed(*outcome, choice.remove_from_original, choice.open_destination);
  RefreshViews();
}

std::unique_ptr<QMimeData> TfrmMain::PreviewDragData() const {
  const std::vector<std::string> files = state_.album_page().DragOutFiles();
  // A null result makes PreviewMouseEvent start no drag.
  if (files.empty()) return nullptr;
  QList<QUrl> urls;
  // Each path is read as UTF-8 and becomes a local file URL.
  for (const std::string& file : files) urls << QUrl::fromLocalFile(QString::fromUtf8(file.c_str()));
  auto mime = std::make_unique<QMimeData>();
  mime->setUrls(urls);
  return mime;
}

// Returns true only after a drag has run; the press is only recorded and passed on, like every
// other event.
bool TfrmMain::PreviewMouseEvent(QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    preview_press_ = static_cast<QMouseEvent*>(event)->position().toPoint();
    return false;
  }
  if (event->type() != QEvent::MouseMove) return false;
  const auto* move = static_cast<QMouseEvent*>(event);
  const Qt::MouseButtons buttons = move->buttons();
  // Left or right alone, with no modifier key; both buttons together do not count.
  const bool one_button = (buttons == Qt::LeftButton || buttons == Qt::RightButton) &&
                          move->modifiers() == Qt::NoModifier;
  // The offset from the recorded press, e.g. a press at (10, 10) and a move to (14, 25) give (4,
  // 15), is what DragOutStarts judges.
  const QPoint moved = move->position().toPoint() - preview_press_;
  if (!DragOutStarts(moved.x(), moved.y(), one_button)) return false;
  std::unique_ptr<QMimeData> mime = PreviewDragData();
  if (!mime) return false;
  // The drag owns its data; the receiving program copies or moves the files.
  auto* drag = new QDrag(imgPreview_);
  drag->setMimeData(mime.release());
  // The image fits the preview into 64 x 64 keeping its shape, e.g. 640 x 480 becomes 64 x 48;
  // exec blocks until the drop ends, offering copy or move with copy as default.
  drag->setPixmap(imgPreview_->pixmap().scaled(64, 64, Qt::KeepAspectRatio));
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
  return true;
}

}  // namespace zarvenna
