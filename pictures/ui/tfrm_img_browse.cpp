/*
 * Hosts a PictureBrowser in a modal dialog: checkable picture names on the left, the current
 * picture on the right, a status line below and a Directory menu. Each user action (row change,
 * check toggle, arrow keys, space or a menu item) calls one browser method and then ShowState,
 * which copies the browser's items, current row, picture and status into the widgets. While the
 * browser's cache worker runs, a timer refreshes the view every 150 ms, and the worker's progress
 * strips go into the top_ area. BrowseForPictures asks for a folder first and returns the album
 * additions only when the dialog is accepted.
 */
#include "pictures/ui/tfrm_img_browse.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "pictures/ui/progress_strip.h"

namespace zarvenna {
namespace {

// The QImage borrows the bitmap's buffer, reading 3-byte RGB pixels with the bitmap's own row
// stride.
QPixmap ToPixmap(const Bitmap& picture) {
  QImage image(picture.data(), picture.width(), picture.height(), static_cast<qsizetype>(picture.RowBytes()),
               QImage::Format_RGB888);
  return QPixmap::fromImage(image);  // a deep copy: the bitmap may go from the cache
}

}  // namespace

TfrmImgBrowse::TfrmImgBrowse(MainThread& main_thread, const std::string& album_file, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Image Browser");
  setObjectName("frmImgBrowse");
  resize(1068, 662);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* menu_bar = new QMenuBar(this);
  QMenu* directory = menu_bar->addMenu("Directory");
  directory->addAction("Open", this, &TfrmImgBrowse::itmOpenClick)->setObjectName("itmOpen");
  directory->addAction("Add to Album", this, &TfrmImgBrowse::itmAddClick)->setObjectName("itmAdd");
  directory->addSeparator();
  directory->addAction("Exit", this, &TfrmImgBrowse::itmExitClick)->setObjectName("itmExit");
  layout->setMenuBar(menu_bar);

  top_ = new QWidget;
  top_layout_ = new QVBoxLayout(top_);
  top_layout_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(top_);

  auto* splitter = new QSplitter;
  lbPics_ = new QListWidget;
  // The filter takes over Up, Down and Space so that they go to the browser.
  lbPics_->installEventFilter(this);
  splitter->addWidget(lbPics_);
  auto* box = new QGroupBox;
  auto* box_layout = new QVBoxLayout(box);
  imgPicture_ = new QLabel;
  imgPicture_->setAlignment(Qt::AlignCenter);
  imgPicture_->setMinimumSize(100, 100);
  box_layout->addWidget(imgPicture_);
  splitter->addWidget(box);
  splitter->setSizes({220, 848});
  layout->addWidget(splitter, 1);
  status_ = new QLabel;
  layout->addWidget(status_);

  connect(lbPics_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!syncing_) lbPicsClick(row);
  });
  connect(lbPics_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!syncing_) lbPicsCheck(lbPics_->row(item), item->checkState() == Qt::Checked);
  });
  // The worker disables and enables items while it runs; the list follows.
  auto* refresh = new QTimer(this);
  // The timer cannot fire before the event loop runs, so browser_, which is created below, exists
  // by the first timeout.
  connect(refresh, &QTimer::timeout, this, [this] {
    if (browser_->CacheWorkerRunning()) ShowState();
  });
  refresh->start(150);
  browser_ = std::make_unique<PictureBrowser>(
      main_thread, album_file, [this] { return std::make_unique<StripProgressDisplay>(top_, top_layout_); },
      [] { QApplication::processEvents(QEventLoop::AllEvents, 20); });
}

// The body runs before members and child widgets are destroyed, so the worker stops while browser_
// and the list still exist.
TfrmImgBrowse::~TfrmImgBrowse() { browser_->StopCacheWorker(); }

void TfrmImgBrowse::ShowState() {
  const PictureBrowser& browser = *browser_;
  // setCurrentRow and setCheckState emit currentRowChanged and itemChanged; syncing_ keeps those
  // signals from calling back into the browser.
  syncing_ = true;
  const auto& items = browser.Items();
  // The list is rebuilt only when the count changes; otherwise the existing items are updated in
  // place on each refresh.
  if (lbPics_->count() != static_cast<int>(items.size())) {
    lbPics_->clear();
    for (std::size_t i = 0; i < items.size(); ++i) lbPics_->addItem(QString::fromStdString(items[i].name));
  }
  for (int i = 0; i < lbPics_->count(); ++i) {
    QListWidgetItem* item = lbPics_->item(i);
    const BrowserItem& state = items[static_cast<std::size_t>(i)];
    item->setText(QString::fromStdString(state.name));
    // A disabled item keeps its check box flag and loses only ItemIsEnabled, so it cannot be
    // changed while the worker holds it.
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | (state.enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags));
    item->setCheckState(state.checked ? Qt::Checked : Qt::Unchecked);
  }
  lbPics_->setCurrentRow(browser.CurrentIndex());
  syncing_ = false;
  // The picture and status are redrawn only when the revision changes, so the 150 ms refreshes do
  // not convert the bitmap again each time.
  if (shown_revision_ != browser.Revision()) {
    shown_revision_ = browser.Revision();
    const Bitmap* picture = browser.CurrentPicture();
    imgPicture_->setPixmap(picture ? ToPixmap(*picture) : QPixmap());
    status_->setText(QString::fromStdString(browser.StatusText()));
  }
}

bool TfrmImgBrowse::itmOpenClick() {
  // The picture area is passed in before the folder is chosen, so the first picture is fitted to
  // the label's current size.
  browser_->SetPictureArea(imgPicture_->width(), imgPicture_->height());
  const bool chosen = browser_->ChooseFolder();
  ShowState();
  return chosen;
}

void TfrmImgBrowse::itmAddClick() {
  // result_ is set before done is called, because done checks it to decide how to close.
  result_ = browser_->AddToAlbum();
  done(QDialog::Accepted);
}

void TfrmImgBrowse::itmExitClick() { done(QDialog::Rejected); }

void TfrmImgBrowse::lbPicsClick(int row) {
  browser_->ClickItem(row);
  ShowState();
}

void TfrmImgBrowse::lbPicsCheck(int row, bool checked) {
  browser_->SetChecked(row, checked);
  ShowState();
}

void TfrmImgBrowse::done(int result) {
  if (!browser_->CanClose(result == QDialog::Accepted)) return;
  // The browser can veto closing. An accept whose result is empty closes as Rejected, so the
  // caller sees no additions.
  QDialog::done(result == QDialog::Accepted && !result_.empty() ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmImgBrowse::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  browser_->SetPictureArea(imgPicture_->width(), imgPicture_->height());
}

bool TfrmImgBrowse::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbPics_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      // Up moves by -1 and Down by +1, and the key is consumed so that the list does not also move
      // its own row.
      browser_->MoveCurrent(key == Qt::Key_Up ? -1 : 1);
      ShowState();
      return true;
    }
    if (key == Qt::Key_Space) {
      browser_->ToggleCurrent();
      ShowState();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::vector<std::string> BrowseForPictures(MainThread& main_thread, const std::string& album_file,
                                           QWidget* parent) {
  TfrmImgBrowse browser(main_thread, album_file, parent);
  // Shown (modal already) before the folder is chosen, so that the picture
  // area has its size when the first picture is fitted into it.
  browser.setWindowModality(Qt::ApplicationModal);
  browser.show();
  // If no folder is chosen, an empty list is returned without running the dialog's event loop.
  if (!browser.itmOpenClick()) return {};
  if (browser.exec() != QDialog::Accepted) return {};
  return browser.Result();
}

}  // namespace zarvenna
