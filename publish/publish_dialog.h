// The publish dialog's state and commands (TfrmPublish without its window):
// album mode sends the album's directories and root files and hands the
// connection to a TThreadPublish; front-page mode sends the front page and its
// icons. The Qt dialog and the command line show this state and call these
// commands; both run btnPublishClick off the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/talbum.h"
#include "document/tini.h"
#include "publish/ftp_settings.h"
#include "publish/tftp.h"
#include "publish/thread_publish.h"

namespace zarvenna {

struct PublishRow {
  std::string picture;  // caption: the picture's file name
  std::string name;     // short name
  std::string size;
  bool checked = false;
};

enum class PublishMode { kAlbum, kFrontPage };

// What btnPublishClick ended with.
enum class PublishOutcome {
  kStayOpen,  // stopped; the reason was shown
  kClose,     // album mode: close with OK, the worker takes over
  kDone,      // front-page mode: everything went (the dialog stays open)
};

class PublishDialog {
 public:
  using SizeTable = std::map<std::string, std::uintmax_t>;  // lower-case name -> bytes
  using StatusHandler = std::function<void(const std::string&)>;
  // The icon names a front page uses (its ImageFileNames).
  using FrontPageImages = std::function<std::vector<std::string>(const std::string& front_page)>;

  // `settings`: the settings file, owned by the opener.
  explicit PublishDialog(TINI& settings) : settings_(settings) {}

  bool PrepareForAlbum(const TAlbum* album, const std::vector<PublishRow>& rows);
  bool PrepareForFrontPage();
  void UpdateSizes();
  void CheckAll(bool checked);
  // Blocks on the network: the faces call it off their main thread.
  PublishOutcome btnPublishClick(const StatusHandler& status, const FrontPageImages& images = {});
  void FormClose();

  // Fields (the dialog's controls).
  std::string edtSrvName, edtDir, edtUsr, edtPwd, edtFPName;
  bool chkSvPass = false;
  bool chkImage = true, chkThumb = true, chkText = true;
  std::vector<PublishRow> lvPics;
  // Where the server's certificate is checked; empty: the system's store.
  std::string ca_file;
  // Told of every file stored and every one that did not go.
  TFTP::UploadedHandler on_uploaded;
  std::function<void(const std::string& remote_path, const std::string& reason)> on_failed;

  PublishMode mode() const { return mode_; }
  bool contents_visible() const { return mode_ == PublishMode::kAlbum && prepared_; }
  std::uintmax_t size_images = 0, size_thumbs = 0, size_text = 0, size_total = 0;

  // After kClose: what the worker needs.
  std::unique_ptr<TFTP> TakeFtp() { return std::move(ftp_); }
  const std::vector<std::string>& SelectedPictures() const { return selected_; }
  PublishParts Parts() const { return parts_; }
  const std::string& RemoteAlbumDir() const { return remote_album_dir_; }
  const std::string& LocalAlbumDir() const { return local_album_dir_; }
  // Lets a face stop the transfers of btnPublishClick (the window closed).
  void Cancel();

 private:
  FtpSettings Fields() const;
  PublishOutcome PublishAlbumMode(const StatusHandler& status);
  PublishOutcome PublishFrontPageMode(const StatusHandler& status, const FrontPageImages& images);
  int PutRootFiles(std::vector<std::string>& failed);

  TINI& settings_;
  PublishMode mode_ = PublishMode::kAlbum;
  bool prepared_ = false;
  std::unique_ptr<TAlbum> album_;
  SizeTable images_, thumbs_, pages_;
  std::unique_ptr<TFTP> ftp_;
  std::vector<std::string> selected_;
  PublishParts parts_;
  std::string remote_album_dir_, local_album_dir_;
  std::atomic<bool> cancelled_{false};
};

// "1,234,567".
std::string WithThousands(std::uintmax_t value);

}  // namespace zarvenna
