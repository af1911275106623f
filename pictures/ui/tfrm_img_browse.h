// The "Image Browser" window: the Qt face of PictureBrowser. The check list on
// the left, the current picture on the right, the cache worker's strip across
// the top and the current path in the status line at the bottom.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "pictures/picture_browser.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

namespace zarvenna {

class TfrmImgBrowse : public QDialog {
  Q_OBJECT
 public:
  TfrmImgBrowse(MainThread& main_thread, const std::string& album_file, QWidget* parent = nullptr);
  ~TfrmImgBrowse() override;

  PictureBrowser& Browser() { return *browser_; }
  // The ticked paths "Add to Album" handed on.
  const std::vector<std::string>& Result() const { return result_; }
  // Shows the engine's state in every control.
  void ShowState();

  // ---- Handlers ----
  bool itmOpenClick();
  void itmAddClick();
  void itmExitClick();
  void lbPicsClick(int row);
  void lbPicsCheck(int row, bool checked);

  QListWidget* List() const { return lbPics_; }
  QLabel* Picture() const { return imgPicture_; }
  QLabel* StatusLine() const { return status_; }

 protected:
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* top_ = nullptr;
  QVBoxLayout* top_layout_ = nullptr;
  QListWidget* lbPics_ = nullptr;
  QLabel* imgPicture_ = nullptr;
  QLabel* status_ = nullptr;
  std::unique_ptr<PictureBrowser> browser_;
  std::vector<std::string> result_;
  int shown_revision_ = -1;
  bool syncing_ = false;
};

// "Import with Picture Browser": the ticked paths, empty when the user chose
// no folder or closed the browser without "Add to Album".
std::vector<std::string> BrowseForPictures(MainThread& main_thread, const std::string& album_file,
                                           QWidget* parent);

}  // namespace zarvenna
