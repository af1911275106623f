// The main window's construction, its refresh from the engine state, closing.
#include "app/ui/tfrm_main.h"

#include <chrono>
#include <thread>

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/preview_layout.h"
#include "app/ui/album_list_model.h"
#include "app/ui/album_list_view.h"
#include "app/ui/background_widget.h"
#include "app/ui/picture_list_model.h"
#include "app/ui/picture_list_view.h"
#include "app/ui/qt_text.h"
#include "pictures/ui/progress_strip.h"

namespace zarvenna {
namespace {

// Minimum widths of the status-bar panels, in order. BuildStatusBar makes one panel per entry, and
// RefreshStatus writes to panels 3 and 4, so this list needs at least five entries.
constexpr int kStatusWidths[] = {200, 50, 400, 100, 50};

}  // namespace

// The two progress factories read gbAlbum_, gbGroup_ and their layouts, which stay null until
// BuildAlbumPage and BuildGroupPage run further down this constructor.
TfrmMain::TfrmMain(MainThread& main_thread, QWidget* parent)
    : QMainWindow(parent),
      main_thread_(main_thread),
      state_(main_thread, [this] { return AlbumProgressDisplay(); },
             [this] { return GroupProgressDisplay(); }) {
  setWindowTitle("Zarvenna");
  resize(1100, 700);
  // Uses the digit-group separator of the default QLocale, so numbers the album page formats
  // follow the user's locale settings.
  state_.album_page().SetThousandsSeparator(QLocale().groupSeparator().toStdString());
  // An import's new rows show once it has ended.
  state_.album_page().SetOnImportEnded([this] { RefreshViews(); });

  BuildMenus();
  // Index 0 of central_ is the background picture and index 1 is the tabbed page area; RefreshTabs
  // switches between them.
  central_ = new QStackedWidget(this);
  central_->addWidget(new BackgroundWidget);

  auto* page_area = new QWidget;
  auto* page_layout = new QVBoxLayout(page_area);
  page_layout->setContentsMargins(0, 0, 0, 0);
  page_layout->setSpacing(0);
  tabs_ = new QTabBar;
  // The tab order must match the order of the pages added to pages_ and the values of
  // WorkspacePage. RefreshTabs casts the page enum straight to both indexes.
  tabs_->addTab("Group");
  tabs_->addTab("Album");
  tabs_->addTab("Front Page");
  tabs_->setExpanding(false);
  page_layout->addWidget(tabs_);
  pages_ = new QStackedWidget;
  pages_->addWidget(BuildGroupPage());
  pages_->addWidget(BuildAlbumPage());
  pages_->addWidget(BuildFrontPage());
  page_layout->addWidget(pages_, 1);
  central_->addWidget(page_area);
  setCentralWidget(central_);
  // The connection is made after the tabs exist, so the currentChanged that QTabBar emits when the
  // first tab is added never reaches pgcMainChange.
  connect(tabs_, &QTabBar::currentChanged, this, &TfrmMain::pgcMainChange);

  BuildStatusBar();
  // The first refresh decides from the engine's initial state whether the background or the pages
  // show.
  RefreshViews();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildStatusBar() {
  for (int width : kStatusWidths) {
    auto* panel = new QLabel;
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(width);
    status_panels_.push_back(panel);
  }
  status_panels_[3]->setAlignment(Qt::AlignCenter);
  for (std::size_t i = 0; i < status_panels_.size(); ++i) {
    // Only the last panel gets stretch 1, so it takes all spare width; the others keep their
    // minimum widths.
    statusBar()->addWidget(status_panels_[i], i + 1 == status_panels_.size() ? 1 : 0);
  }
}

void TfrmMain::OpenStartParameter(const std::string& parameter) {
  state_.OpenStartParameter(parameter);
  RefreshViews();
}

std::unique_ptr<ProgressDisplay> TfrmMain::AlbumProgressDisplay() {
  return std::make_unique<StripProgressDisplay>(gbAlbum_, album_box_layout_);
}

std::unique_ptr<ProgressDisplay> TfrmMain::GroupProgressDisplay() {
  return std::make_unique<StripProgressDisplay>(gbGroup_, group_box_layout_);
}

void TfrmMain::RefreshViews() {
  // syncing_ stays true while controls are set from the engine. Handlers that see it set
  // (selection, name and description changes) then ignore the signals these programmatic changes
  // emit, instead of feeding them back into the engine.
  syncing_ = true;
  RefreshTabs();
  RefreshGroupPage();
  RefreshAlbumPage();
  RefreshFrontPage();
  RefreshStatus();
  syncing_ = false;
}

void TfrmMain::RefreshTabs() {
  // The background shows whenever the engine reports no visible pages.
  central_->setCurrentIndex(state_.PagesVisible() ? 1 : 0);
  bool any = false;
  for (int page = 0; page < kWorkspacePageCount; ++page) {
    const bool visible = state_.TabVisible(static_cast<WorkspacePage>(page));
    tabs_->setTabVisible(page, visible);
    any = any || visible;
  }
  // When no tab is visible the whole bar hides, leaving the single page without a tab strip.
  tabs_->setVisible(any);
  const int active = static_cast<int>(state_.ActivePage());
  pages_->setCurrentIndex(active);
  // pages_ always follows the active page. The tab bar moves to that tab only while it is visible.
  if (tabs_->isTabVisible(active)) tabs_->setCurrentIndex(active);
}

void TfrmMain::RefreshAlbumPage() {
  AlbumPage& page = state_.album_page();
  gbAlbum_->setTitle(Q(page.GroupBoxCaption()));
  for (QAction* command : album_site_actions_) command->setEnabled(page.HasAlbum());
  for (QAction* command : album_picture_actions_) command->setEnabled(page.HasAlbum());
  // Re-import also needs no re-import to be running, which is why it is kept apart from the
  // picture commands.
  tbReImport_->setEnabled(page.HasAlbum() && !page.ReimportRunning());
  picture_model_->Refresh();
  const int selected = page.SelectedRow();
  if (selected >= 0) {
    const QModelIndex index = picture_model_->index(selected, 0);
    // ClearAndSelect | Rows replaces any selection with the whole row. The currentRowChanged this
    // emits is ignored by lvPicsSelectItem because syncing_ is set.
    lvPics_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvPics_->scrollTo(index);
  } else {
    lvPics_->selectionModel()->clear();
  }
  // The detail list and the thumbnail area are shown one at a time, never both.
  const bool thumbnails = page.View() == AlbumView::kThumbnails;
  lvPics_->setVisible(!thumbnails);
  sbThumbs_->setVisible(thumbnails);
  if (thumbnails) RefreshThumbnails();
  RefreshAlbumFields();
}

void TfrmMain::RefreshAlbumFields() {
  const AlbumPage& page = state_.album_page();
  // Each field is set only when its text differs. setText and setPlainText move the cursor, and
  // setPlainText emits textChanged, so unconditional writes would disturb typing after every
  // refresh.
  if (edtPicName_->text() != Q(page.NameField())) edtPicName_->setText(Q(page.NameField()));
  if (memDescription_->toPlainText() != Q(page.DescriptionField())) {
    memDescription_->setPlainText(Q(page.DescriptionField()));
  }
  edtOrgPath_->setText(Q(page.OriginalPathField()));
  // A rotated or re-imported picture keeps its file name: the revision tells.
  if (page.PreviewFile() != preview_file_ || page.PreviewRevision() != preview_revision_) {
    preview_file_ = page.PreviewFile();
    preview_revision_ = page.PreviewRevision();
    // Read afresh: the pixmap cache would hand back the picture before its rotation.
    preview_ = preview_file_.empty() ? QPixmap() : QPixmap::fromImage(QImage(Q(preview_file_)));
    LayoutPreview();
  }
  // Hidden when there is no preview file or the image failed to load, since both leave a null
  // pixmap.
  imgPreview_->setVisible(!preview_.isNull());
}

void TfrmMain::RefreshGroupPage() {
  const GroupPage& page = state_.group_page();
  gbGroup_->setTitle(Q(page.GroupFileName()));
  album_model_->Refresh();
  if (page.SelectedRow() >= 0) {
    const QModelIndex index = album_model_->index(page.SelectedRow(), 0);
    lvAlbums_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvAlbums_->scrollTo(index);
  } else {
    lvAlbums_->selectionModel()->clear();
  }
}

void TfrmMain::RefreshStatus() {
  std::string position;
  std::string fifth;
  // The Front Page leaves both panels empty.
  if (state_.ActivePage() == WorkspacePage::kGroup) {
    position = state_.group_page().PositionText();
    fifth = state_.group_page().SelectedName();
  } else if (state_.ActivePage() == WorkspacePage::kAlbum) {
    position = state_.album_page().PositionText();
    fifth = state_.album_page().TitleText();
  }
  status_panels_[3]->setText(Q(position));
  status_panels_[4]->setText(Q(fifth));
}

void TfrmMain::LayoutPreview() {
  PreviewPanelInput in;
  in.panel_width = pnlDescription_->width();
  in.panel_height = pnlDescription_->height();
  in.picture_width = preview_.width();
  in.picture_height = preview_.height();
  in.name_field_height = edtPicName_->sizeHint().height();
  in.path_field_height = edtOrgPath_->sizeHint().height();
  // Qualified to call the free layout function rather than this member of the same name.
  const PreviewPanelLayout out = zarvenna::LayoutPreview(in);

  imgPreview_->setGeometry(out.image_left, out.image_top, out.image_width, out.image_height);
  // The pixmap is stretched to exactly the box the layout computed. When the box has no area, or
  // there is no picture, the label is cleared instead.
  if (!preview_.isNull() && out.image_width > 0 && out.image_height > 0) {
    imgPreview_->setPixmap(preview_.scaled(out.image_width, out.image_height, Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation));
  } else {
    imgPreview_->clear();
  }
  const int label_width = lblName_->sizeHint().width();
  // The name field starts 4 px after its label. For example, a margin of 4 and a label width of 40
  // give field_left 48.
  const int field_left = in.margin + label_width + 4;
  const int description_label_width = lblDescription_->sizeHint().width();
  // The field shares its row with the description label. For example, panel 300, field_left 48,
  // label 70 and margin 4 give 300−48−70−8−8 = 166. The width never drops below 40.
  const int field_width = std::max(40, in.panel_width - field_left - description_label_width - 2 * in.margin - 8);
  lblName_->move(in.margin, out.name_label_top - 2);
  edtPicName_->setGeometry(field_left, out.name_field_top, field_width, in.name_field_height);
  // The description label sits 8 px to the right of the name field, on the same row.
  lblDescription_->move(field_left + field_width + 8, out.name_label_top - 2);
  memDescription_->setGeometry(in.margin, out.description_top, std::max(0, in.panel_width - 2 * in.margin),
                               out.description_height);
  edtOrgPath_->setGeometry(in.margin, out.path_field_top, std::max(0, in.panel_width - 2 * in.margin),
                           in.path_field_height);
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Window resizes lay the preview out again. Resizes of pnlDescription_ alone reach LayoutPreview
  // through eventFilter.
  LayoutPreview();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  // The engine is closed first, then workers are waited for, and only then does the window accept
  // the close.
  state_.Close();
  WaitForWorkers();
  event->accept();
}

void TfrmMain::WaitForWorkers() {
  // Workers finish the item they are on; their calls into this thread (progress,
  // questions, the end handler) must keep running meanwhile.
  while (TThreadProg::RunningCount() > 0) {
    // Cancelling is repeated on every pass, so workers that start while the loop runs are
    // cancelled too.
    TThreadProg::CancelAll();
    // Events are processed for up to 50 ms, so queued worker calls run. A worker waiting on this
    // thread for an answer would otherwise never finish, and the loop would never end.
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    // The short sleep keeps the loop from spinning when no events are pending.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace zarvenna
