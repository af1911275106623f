// The "&Album" menu and the album page: its controls and handlers.
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/picture_list_model.h"
#include "app/ui/picture_list_view.h"
#include "app/ui/qt_text.h"
#include "app/ui/sort_pictures_dialog.h"
#include "app/ui/tfrm_main.h"
#include "pictures/ui/tfrm_alb_prop.h"

namespace zarvenna {
namespace {

// An action whose command comes with a later part of the program: shown, not yet usable.
QAction* Later(QWidget* owner, const QString& caption) {
  // The action is parented to owner, which deletes it; a disabled action stays visible but cannot
  // be triggered.
  auto* action = new QAction(caption, owner);
  action->setEnabled(false);
  return action;
}

// Commands keep their control's name, so that tests (and readers) find them.
QAction* Named(QAction* action, const char* name) {
  action->setObjectName(name);
  return action;
}

}  // namespace

// Runs first in the constructor, before any page exists, so menu handlers must not touch page
// widgets here.
void TfrmMain::BuildMenus() {
  mnuAlbum_ = menuBar()->addMenu("&Album");
  auto* itmNew = mnuAlbum_->addAction("&New Album...", this, &TfrmMain::itmNewClick);
  itmNew->setShortcut(QKeySequence("Ctrl+N"));
  auto* itmOpen = mnuAlbum_->addAction("Open Album...", this, &TfrmMain::itmOpenClick);
  itmOpen->setShortcut(QKeySequence("Ctrl+O"));
  mnuAlbum_->addAction(Later(this, "Publish..."));
  Named(mnuAlbum_->addAction("Album Properties...", this, &TfrmMain::itmAlbPropClick), "itmAlbProp");
  // itmExit_ is kept as the anchor that itmAlbumClick inserts recent-file entries before.
  itmExit_ = mnuAlbum_->addAction("Exit", this, &TfrmMain::Exit1Click);
  // The recent-file entries are rebuilt each time the menu is about to show, so they always
  // reflect the current list.
  connect(mnuAlbum_, &QMenu::aboutToShow, this, &TfrmMain::itmAlbumClick);

  QMenu* group = menuBar()->addMenu("&Group");
  group->addAction("New Group...", this, &TfrmMain::itmNewGroupClick);
  group->addAction("Open Group...", this, &TfrmMain::itmOpenGroupClick);

  QMenu* front = menuBar()->addMenu("Front Page");
  Named(front->addAction("Open Front Page...", this, &TfrmMain::itmOpenFrontPageClick), "itmOpenFrontPage");
}

QWidget* TfrmMain::BuildAlbumPage() {
  splAlbum_ = new QSplitter(Qt::Horizontal);
  gbAlbum_ = new QGroupBox;
  gbAlbum_->setMinimumWidth(150);
  album_box_layout_ = new QVBoxLayout(gbAlbum_);
  album_box_layout_->setContentsMargins(4, 4, 4, 4);
  album_box_layout_->setSpacing(2);
  // The toolbar is built before lvPics_ exists, so nothing in BuildAlbumToolbar may use the list.
  album_box_layout_->addWidget(BuildAlbumToolbar());

  lvPics_ = new PictureListView;
  // The model reads the album page directly and is parented to the window, which deletes it.
  picture_model_ = new PictureListModel(state_.album_page(), this);
  lvPics_->setModel(picture_model_);
  for (int column = 0; column < kPictureColumnCount; ++column) {
    lvPics_->header()->resizeSection(column, kPictureColumns[column].width);
  }
  lvPics_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The popup is built only after lvPics_ exists, because BuildPicturePopup adds its Copy and
  // Paste actions to lvPics_.
  QMenu* popup = BuildPicturePopup();
  connect(lvPics_, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& pos) { popup->popup(lvPics_->viewport()->mapToGlobal(pos)); });
  // The selection model is taken after setModel, which replaces it; connecting earlier would watch
  // a discarded model. An invalid current index becomes -1, which lvPicsSelectItem ignores.
  connect(lvPics_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { lvPicsSelectItem(current.isValid() ? current.row() : -1); });
  connect(lvPics_->header(), &QHeaderView::sectionClicked, this, &TfrmMain::lvPicsColumnClick);
  connect(lvPics_, &PictureListView::checkBoxClicked, this, &TfrmMain::lvPicsCheckClick);
  connect(lvPics_, &PictureListView::moveKeyPressed, this, &TfrmMain::lvPicsMoveKey);
  connect(lvPics_, &PictureListView::picturesDropped, this, &TfrmMain::lvPicsDragDrop);
  connect(lvPics_, &PictureListView::filesDropped, this, &TfrmMain::lvPicsFileDrop);
  // Before a drag begins, the view is told how many rows are checked; for example, three checked
  // rows give SetDragCount(3).
  connect(lvPics_, &PictureListView::dragStarting, this, [this] {
    int checked = 0;
    for (const PictureRow& row : state_.album_page().Rows()) checked += row.checked ? 1 : 0;
    lvPics_->SetDragCount(checked);
  });
  album_box_layout_->addWidget(lvPics_, 1);

  sbThumbs_ = new QScrollArea;
  thumb_canvas_ = new QWidget;
  sbThumbs_->setWidget(thumb_canvas_);
  // Thumbnails start hidden; RefreshAlbumPage swaps them with the list according to the page's
  // view.
  sbThumbs_->setVisible(false);
  album_box_layout_->addWidget(sbThumbs_, 1);

  splAlbum_->addWidget(gbAlbum_);
  splAlbum_->addWidget(BuildDescriptionPanel());
  // On resize the album box grows three times as fast as the description panel. The box cannot be
  // collapsed, while the panel can.
  splAlbum_->setStretchFactor(0, 3);
  splAlbum_->setStretchFactor(1, 1);
  splAlbum_->setSizes({700, 380});
  splAlbum_->setCollapsible(0, false);
  connect(splAlbum_, &QSplitter::splitterMoved, this, &TfrmMain::splAlbumMoved);
  return splAlbum_;
}

// Every action passed here goes into album_picture_actions_, which RefreshAlbumPage enables only
// while an album is open.
QAction* TfrmMain::PictureCommand(QAction* action, const char* name, const QString& hint) {
  action->setObjectName(name);
  action->setToolTip(hint);
  album_picture_actions_.push_back(action);
  return action;
}

QToolBar* TfrmMain::BuildAlbumToolbar() {
  auto* bar = new QToolBar;
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  PictureCommand(bar->addAction("Import Pictures", this, &TfrmMain::tbImportClick), "tbImport",
                 "Import Pictures");
  PictureCommand(bar->addAction("Import with Picture Browser", this, &TfrmMain::tbBrowseClick), "tbBrowse",
                 "Import with Picture Browser");
  // Not among the picture commands: it also waits for a running re-import.
  tbReImport_ = Named(bar->addAction("Re-Import pictures", this, &TfrmMain::tbReImportClick), "tbReImport");
  tbReImport_->setToolTip("Re-Import pictures");
  // Remove, Check All, Uncheck All, Details and Thumbnails join neither list, so they stay enabled
  // even with no album.
  bar->addAction("Remove Picture", this, &TfrmMain::tbDeleteClick);
  bar->addAction("Check All", this, &TfrmMain::tbCheckAllClick);
  bar->addAction("Uncheck All", this, &TfrmMain::tbUnCheckAllClick);
  auto* rotations = new QMenu(this);
  PictureCommand(rotations->addAction("0°", this, &TfrmMain::R0Click), "R0", "0°");
  PictureCommand(rotations->addAction("180°", this, &TfrmMain::R180Click), "R180", "180°");
  PictureCommand(rotations->addAction("270°", this, &TfrmMain::R270Click), "R270", "270°");
  // The action is built outside the bar so its angle menu can be attached before it is added. Its
  // triggered signal is therefore connected by hand.
  QAction* rotate = PictureCommand(new QAction("Rotate 90 CCW", this), "tbRotate90", "Rotate 90 CCW");
  connect(rotate, &QAction::triggered, this, &TfrmMain::tbRotate90Click);
  rotate->setMenu(rotations);
  bar->addAction(rotate);
  // The button turns by 90 when clicked and offers the other angles beside it.
  if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(rotate))) {
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  bar->addAction("Details", this, &TfrmMain::tbDetailsClick);
  bar->addAction("Thumbnails", this, &TfrmMain::tbThumbsClick);
  album_site_actions_.push_back(Named(bar->addAction("Generate Album", this, &TfrmMain::tbGenAlbumClick),
                                      "tbGenAlbum"));
  album_site_actions_.push_back(Named(bar->addAction("Show Album", this, &TfrmMain::tbShowAlbumClick),
                                      "tbShowAlbum"));
  bar->addAction(Later(this, "Publish Album"));
  return bar;
}

QMenu* TfrmMain::BuildPicturePopup() {
  auto* popup = new QMenu(this);
  // Popup entries get empty tooltips; PictureCommand is used here only to name them and tie their
  // enabling to the album.
  PictureCommand(popup->addAction("Import", this, &TfrmMain::itmImportClick), "itmImport", "");
  PictureCommand(popup->addAction("ReImport", this, &TfrmMain::itmReImportClick), "itmReImport", "");
  popup->addAction("Remove", this, &TfrmMain::tbDeleteClick);
  QMenu* rotate = popup->addMenu("Rotate");
  rotate->setObjectName("itmRotate");
  PictureCommand(rotate->addAction("0°", this, &TfrmMain::itmRotate0Click), "itmRotate0", "");
  PictureCommand(rotate->addAction("90°", this, &TfrmMain::itmRotate90Click), "itmRotate90", "");
  PictureCommand(rotate->addAction("180°", this, &TfrmMain::itmRotate180Click), "itmRotate180", "");
  PictureCommand(rotate->addAction("270°", this, &TfrmMain::itmRotate270Click), "itmRotate270", "");
  album_site_actions_.push_back(Named(
      popup->addAction("Generate Web Site", this, &TfrmMain::GenerateWebSite1Click), "GenerateWebSite1"));
  album_site_actions_.push_back(
      Named(popup->addAction("Show Web Site", this, &TfrmMain::ShowWebSite1Click), "ShowWebSite1"));
  PictureCommand(popup->addAction("Copy to Album", this, &TfrmMain::itmCopyToAlbumClick), "itmCopyToAlbum",
                 "");
  PictureCommand(popup->addAction("Original Path", this, &TfrmMain::itmPathClick), "itmPath", "");
  PictureCommand(popup->addAction("Add to Front Page", this, &TfrmMain::itmAddtoFrontPageClick),
                 "itmAddtoFrontPage", "");
  popup->addSeparator();
  // The shortcuts work whenever the list has the focus, not only from the menu.
  auto* copy = popup->addAction("Copy", this, &TfrmMain::itmCopyClick);
  copy->setShortcut(QKeySequence("Ctrl+C"));
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  auto* paste = popup->addAction("Paste", this, &TfrmMain::itmPasteClick);
  paste->setShortcut(QKeySequence("Ctrl+V"));
  paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Adding the actions to lvPics_ as well as to the popup puts their shortcuts in the list's focus
  // scope.
  lvPics_->addAction(copy);
  lvPics_->addAction(paste);
  popup->addAction("Paste Selection", this, &TfrmMain::itmPasteSelectionClick);
  return popup;
}

// The children get no layout manager; LayoutPreview positions each one with setGeometry or move.
QWidget* TfrmMain::BuildDescriptionPanel() {
  pnlDescription_ = new QWidget;
  pnlDescription_->setMinimumWidth(200);
  imgPreview_ = new QLabel(pnlDescription_);
  imgPreview_->setObjectName("imgPreview");
  lblName_ = new QLabel("Name:", pnlDescription_);
  edtPicName_ = new QLineEdit(pnlDescription_);
  lblDescription_ = new QLabel("Description", pnlDescription_);
  memDescription_ = new QPlainTextEdit(pnlDescription_);
  edtOrgPath_ = new QLineEdit(pnlDescription_);
  edtOrgPath_->setReadOnly(true);
  // Three filters: keys in the name field, resizes of the panel and mouse events on the preview,
  // all handled in eventFilter.
  edtPicName_->installEventFilter(this);
  pnlDescription_->installEventFilter(this);
  imgPreview_->installEventFilter(this);
  connect(edtPicName_, &QLineEdit::textEdited, this, &TfrmMain::edtPicNameChange);
  connect(memDescription_, &QPlainTextEdit::textChanged, this, &TfrmMain::memDescriptionChange);
  return pnlDescription_;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  // The preview is checked first; PreviewMouseEvent decides whether its event is consumed.
  if (watched == imgPreview_ && PreviewMouseEvent(event)) return true;
  if (watched == pnlDescription_ && event->type() == QEvent::Resize) {
    LayoutPreview();
  } else if (watched == edtPicName_ && event->type() == QEvent::KeyPress) {
    // Returning true keeps the key from QLineEdit, but only when the engine used it; otherwise the
    // field handles the key as usual.
    if (edtPicNameKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
  } else if (event->type() == QEvent::MouseButtonPress && watched->property("picture").isValid()) {
    imgThumbClick(S(watched->property("picture").toString()));
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::itmNewClick() {
  state_.album_page().NewAlbum();
  RefreshViews();
}

void TfrmMain::itmOpenClick() {
  state_.album_page().OpenAlbumDialog();
  RefreshViews();
}

void TfrmMain::itmAlbPropClick() {
  // When the engine has no properties to show, no dialog opens and nothing is refreshed.
  if (!state_.OpenAlbumProperties()) return;
  const bool ok = ShowAlbumPropertiesDialog(state_.album_properties(), this);
  // The engine is told the dialog's outcome whether it was accepted or cancelled.
  state_.AlbumPropertiesClosed(ok);
  RefreshViews();
}

void TfrmMain::Exit1Click() { close(); }

void TfrmMain::itmAlbumClick() {
  for (QAction* entry : recent_entries_) {
    mnuAlbum_->removeAction(entry);
    // The old entries belong to the menu that is about to show, so they are deleted later rather
    // than at once.
    entry->deleteLater();
  }
  recent_entries_.clear();
  const std::vector<std::string> captions = MainWindowState::RecentFileCaptions();
  // With no recent files, not even the separator is added.
  if (captions.empty()) return;
  auto* dash = new QAction(this);
  dash->setSeparator(true);
  dash->setObjectName("itmDash");
  // The separator goes before Exit, and each entry goes before the separator. Two captions thus
  // give itmDynF1, itmDynF2, the separator, Exit, in caption order.
  mnuAlbum_->insertAction(itmExit_, dash);
  recent_entries_.push_back(dash);
  int number = 1;
  for (const std::string& caption : captions) {
    auto* entry = new QAction(Q(caption), this);
    entry->setObjectName("itmDynF" + QString::number(number++));
    entry->setData(-1);
    // The caption is captured by value, so each entry keeps its own caption after this loop ends.
    connect(entry, &QAction::triggered, this, [this, caption] { itmFileClick(caption); });
    mnuAlbum_->insertAction(dash, entry);
    recent_entries_.push_back(entry);
  }
}

void TfrmMain::itmFileClick(const std::string& caption) {
  state_.OpenRecentFile(caption);
  RefreshViews();
}

void TfrmMain::tbDeleteClick() {
  state_.album_page().RemovePictures();
  RefreshViews();
}

void TfrmMain::tbCheckAllClick() {
  state_.album_page().CheckAll();
  RefreshViews();
}

void TfrmMain::tbUnCheckAllClick() {
  state_.album_page().UncheckAll();
  RefreshViews();
}

void TfrmMain::tbDetailsClick() {
  state_.album_page().ShowDetails();
  RefreshViews();
}

void TfrmMain::tbThumbsClick() {
  state_.album_page().SetThumbnailBoxWidth(lvPics_->width());
  state_.album_page().ShowThumbnails();
  RefreshViews();
}

void TfrmMain::itmCopyClick() { state_.album_page().CopyPictures(); }

void TfrmMain::itmPasteClick() { state_.album_page().PastePictures(); }

void TfrmMain::itmPasteSelectionClick() {
  state_.album_page().PasteSelection();
  RefreshViews();
}

void TfrmMain::lvPicsColumnClick(int column) {
  AlbumPage& page = state_.album_page();
  // With no album, a header click is ignored and no dialog opens.
  if (!page.HasAlbum()) return;
  const std::optional<bool> descending = AskSortOrder(this, AlbumPage::SortQuestion(column));
  // A cancelled dialog leaves the order unchanged.
  if (!descending) return;
  page.SortPictures(column, *descending);
  RefreshViews();
}

void TfrmMain::lvPicsSelectItem(int row) {
  // Programmatic selection during a refresh, and a cleared current row (-1), are ignored.
  if (syncing_ || row < 0) return;
  state_.album_page().SelectRow(row);
  RefreshViews();
}

void TfrmMain::lvPicsCheckClick(int row, bool shift) {
  state_.album_page().ClickCheckBox(row, shift);
  RefreshViews();
}

void TfrmMain::lvPicsMoveKey(bool up) {
  state_.album_page().ListKey(up ? PageKey::kUp : PageKey::kDown, true);
  RefreshViews();
}

void TfrmMain::lvPicsDragDrop(std::optional<int> row) {
  state_.album_page().DropPictures(row);
  RefreshViews();
}

void TfrmMain::edtPicNameChange(const QString& text) {
  if (syncing_) return;
  state_.album_page().EditName(S(text));
  // Only the list model is refreshed, not the whole window, so the name field is not rewritten
  // while the user types.
  picture_model_->Refresh();
}

bool TfrmMain::edtPicNameKeyDown(int key) {
  PageKey page_key = PageKey::kOther;
  if (key == Qt::Key_Up) page_key = PageKey::kUp;
  if (key == Qt::Key_Down) page_key = PageKey::kDown;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) page_key = PageKey::kEnter;
  if (!state_.album_page().NameFieldKey(page_key)) return false;
  RefreshViews();
  // Selecting all makes the next typing replace the name of the newly selected picture.
  edtPicName_->selectAll();
  return true;
}

void TfrmMain::memDescriptionChange() {
  // setPlainText during a refresh emits textChanged too, so the guard keeps that echo out of the
  // engine.
  if (syncing_) return;
  state_.album_page().EditDescription(S(memDescription_->toPlainText()));
  picture_model_->Refresh();
}

void TfrmMain::imgThumbClick(const std::string& name) {
  state_.album_page().SelectPicture(name);
  RefreshViews();
}

// Moving the splitter changes the panel widths. The preview is laid out again, and in thumbnail
// view the grid is recomputed from the scroll area's new width.
void TfrmMain::splAlbumMoved() {
  LayoutPreview();
  AlbumPage& page = state_.album_page();
  if (page.View() != AlbumView::kThumbnails) return;
  page.SetThumbnailBoxWidth(sbThumbs_->width());
  page.RebuildThumbnails();
  RefreshViews();
}

void TfrmMain::RefreshThumbnails() {
  const std::vector<ThumbnailItem>& items = state_.album_page().Thumbnails();
  // Only names and positions are compared. A list with the same names at the same places is kept
  // as it is, even if sizes differ.
  const bool same = items.size() == shown_thumbnails_.size() &&
                    std::equal(items.begin(), items.end(), shown_thumbnails_.begin(),
                               [](const ThumbnailItem& a, const ThumbnailItem& b) {
                                 return a.name == b.name && a.x == b.x && a.y == b.y;
                               });
  if (same) return;
  // The labels from the previous build are deleted before new ones are made.
  for (QLabel* old : thumb_canvas_->findChildren<QLabel*>()) delete old;
  const TAlbum* album = state_.album_page().Album();
  int right = 0, bottom = 0;
  for (const ThumbnailItem& item : items) {
    auto* image = new QLabel(thumb_canvas_);
    image->setPixmap(QPixmap(Q(album->ThumbnailsDir() + "/" + item.name)));
    image->setGeometry(item.x, item.y, item.width, item.height);
    image->setToolTip(Q(item.name));
    image->setCursor(Qt::PointingHandCursor);
    image->setProperty("picture", Q(item.name));
    image->installEventFilter(this);
    image->show();
    // The canvas grows to the far edge of every thumbnail plus 2 px; for example, x 100 and width
    // 80 give right 182.
    right = std::max(right, item.x + item.width + 2);
    bottom = std::max(bottom, item.y + item.height + 2);
  }
  thumb_canvas_->resize(right, bottom);
  // The items are kept for the next comparison, so an unchanged list skips the rebuild.
  shown_thumbnails_ = items;
}

}  // namespace zarvenna
