// TfrmMain, the main window: the "&Album", group and "Front Page" menus, the
// three pages ("Group", "Album", "Front Page") behind a tab bar whose buttons
// show only when two things are open, the background picture while nothing
// is, and the five-panel status bar.
//
// Every rule lives in the engine (MainWindowState and its pages): the handlers
// here, named after their controls, call the engine and refresh the views.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPixmap>
#include <QPoint>

#include "app/main_window_state.h"
#include "pictures/thread_prog.h"
#include "site/site_generations.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QVBoxLayout;

namespace zarvenna {

class AlbumListModel;
class AlbumListView;
class FrontPageCellView;
class PictureListModel;
class PictureListView;

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfrmMain(MainThread& main_thread, QWidget* parent = nullptr);
  ~TfrmMain() override;

  MainWindowState& State() { return state_; }
  // The site generations started from this window (RunningGenerations,
  // ShowWhenGenerated; tests point it at their templates).
  SiteGenerations& Generations() { return state_.generations(); }
  MainThread& main_thread() { return main_thread_; }
  // The program's first parameter (start-up).
  void OpenStartParameter(const std::string& parameter);
  // A progress strip at the bottom of the album's group box, for a worker.
  std::unique_ptr<ProgressDisplay> AlbumProgressDisplay();
  // The same at the bottom of the group's box, under the album list.
  std::unique_ptr<ProgressDisplay> GroupProgressDisplay();

  // Shows the engine's state in every control.
  void RefreshViews();

  // Controls, for the tests.
  PictureListView* PictureList() const { return lvPics_; }
  AlbumListView* AlbumList() const { return lvAlbums_; }
  QLineEdit* NameField() const { return edtPicName_; }
  QPlainTextEdit* DescriptionField() const { return memDescription_; }
  QGroupBox* AlbumGroupBox() const { return gbAlbum_; }
  QGroupBox* GroupPageBox() const { return gbGroup_; }
  QLabel* StatusPanel(int index) const { return status_panels_.at(static_cast<std::size_t>(index)); }
  QTabBar* Tabs() const { return tabs_; }
  QLineEdit* FrontPageLocation() const { return edtFPLocation_; }
  // The scroll box's canvas that holds the front page's cell views.
  QWidget* FrontPageGrid() const { return fp_canvas_; }
  QMenu* FrontPageAlbumMenu() const { return popFrontPageAlbum_; }

  // ---- Handlers ----
  void itmNewClick();
  void itmOpenClick();
  void itmAlbPropClick();
  void Exit1Click();
  void itmAlbumClick();
  void itmFileClick(const std::string& caption);
  void tbDeleteClick();
  void tbCheckAllClick();
  void tbUnCheckAllClick();
  void tbDetailsClick();
  void tbThumbsClick();
  void itmCopyClick();
  void itmPasteClick();
  void itmPasteSelectionClick();
  void lvPicsColumnClick(int column);
  void lvPicsSelectItem(int row);
  void lvPicsCheckClick(int row, bool shift);
  void lvPicsMoveKey(bool up);
  void lvPicsDragDrop(std::optional<int> row);
  void edtPicNameChange(const QString& text);
  bool edtPicNameKeyDown(int key);
  void memDescriptionChange();
  void imgThumbClick(const std::string& name);
  void splAlbumMoved();
  void tbGenAlbumClick();
  void GenerateWebSite1Click();
  void tbShowAlbumClick();
  void ShowWebSite1Click();
  void tbImportClick();
  void itmImportClick();
  void tbBrowseClick();
  void lvPicsFileDrop(const std::vector<std::string>& paths);
  void tbReImportClick();
  void itmReImportClick();
  void tbRotate90Click();
  void R0Click();
  void R180Click();
  void R270Click();
  void itmRotate0Click();
  void itmRotate90Click();
  void itmRotate180Click();
  void itmRotate270Click();
  void itmPathClick();
  void itmCopyToAlbumClick();
  // What a drag out of the preview carries: the display pictures as file
  // URLs (text/uri-list); null when there is no picture to drag.
  std::unique_ptr<QMimeData> PreviewDragData() const;

  void itmNewGroupClick();
  void itmOpenGroupClick();
  void itmOpenAlbumClick();
  void lvAlbumsDblClick();
  void itmAddAlbumClick();
  void itmInsertAlbumClick();
  void itmRemoveAlbumClick();
  void itmRefreshClick();
  void lvAlbumsDragDrop(std::optional<int> row);
  void lvAlbumsSelectItem(int row);
  void pgcMainChange(int tab);
  void imgGenerateAllSitesClick();

  // The Front Page tab. Icons are named "img_R_C"; the drag and drop
  // handlers take the names of the icon under the mouse and the dragged one.
  void itmOpenFrontPageClick();
  void btnFPLocationClick();
  void itmAddtoFrontPageClick();
  void imgAlbumMouseDown(const QString& icon, Qt::MouseButton button);
  bool imgAlbumDragOver(const QString& icon, const QString& dragged) const;
  void imgAlbumDragDrop(const QString& icon, const QString& dragged);
  void itmDeleteClick();
  void itmDeleteRowClick();
  void itmUpdateClick();
  void tbUndoClick();
  void tbFPPreviewClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildAlbumPage();
  QWidget* BuildGroupPage();
  QWidget* BuildFrontPage();
  QToolBar* BuildAlbumToolbar();
  QMenu* BuildPicturePopup();
  // Names an import or picture command and enables it with the album.
  QAction* PictureCommand(QAction* action, const char* name, const QString& hint);
  QWidget* BuildDescriptionPanel();
  void BuildStatusBar();

  void RefreshTabs();
  void RefreshAlbumPage();
  void RefreshAlbumFields();
  void RefreshThumbnails();
  void RefreshGroupPage();
  void RefreshFrontPage();
  void RefreshStatus();
  void LayoutPreview();
  void WaitForWorkers();
  // The preview: a press remembered, a drag of the pictures once the pointer
  // has moved far enough with one button held.
  bool PreviewMouseEvent(QEvent* event);

  MainThread& main_thread_;
  MainWindowState state_;
  bool syncing_ = false;

  QStackedWidget* central_ = nullptr;   // background or pages
  QTabBar* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QMenu* mnuAlbum_ = nullptr;
  QAction* itmExit_ = nullptr;
  std::vector<QAction*> recent_entries_;
  std::vector<QLabel*> status_panels_;

  // Album page
  QSplitter* splAlbum_ = nullptr;
  QGroupBox* gbAlbum_ = nullptr;
  QVBoxLayout* album_box_layout_ = nullptr;
  PictureListView* lvPics_ = nullptr;
  PictureListModel* picture_model_ = nullptr;
  QScrollArea* sbThumbs_ = nullptr;
  QWidget* thumb_canvas_ = nullptr;
  std::vector<ThumbnailItem> shown_thumbnails_;
  QWidget* pnlDescription_ = nullptr;
  QLabel* imgPreview_ = nullptr;
  QLabel* lblName_ = nullptr;
  QLineEdit* edtPicName_ = nullptr;
  QLabel* lblDescription_ = nullptr;
  QPlainTextEdit* memDescription_ = nullptr;
  QLineEdit* edtOrgPath_ = nullptr;
  QPixmap preview_;
  std::string preview_file_;
  int preview_revision_ = -1;
  QPoint preview_press_;
  // The site commands, usable while an album is open.
  std::vector<QAction*> album_site_actions_;
  // The import and picture commands, likewise.
  std::vector<QAction*> album_picture_actions_;
  QAction* tbReImport_ = nullptr;

  // Group page
  QGroupBox* gbGroup_ = nullptr;
  QVBoxLayout* group_box_layout_ = nullptr;
  AlbumListView* lvAlbums_ = nullptr;
  AlbumListModel* album_model_ = nullptr;

  // Front Page tab
  QLineEdit* edtFPLocation_ = nullptr;
  QScrollArea* sbAlbums_ = nullptr;
  QWidget* fp_canvas_ = nullptr;
  std::vector<FrontPageCellView*> fp_cells_;
  int fp_grid_revision_ = -1;
  QMenu* popFrontPageAlbum_ = nullptr;
  QAction* itmDelete_ = nullptr;
};

}  // namespace zarvenna
