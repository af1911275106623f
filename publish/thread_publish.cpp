/*
 * Uploads an album's display pictures, thumbnails and pages on a worker thread through the TFTP it
 * owns, one part after another. For each part, UploadPart fills the TFTP's Pending list, makes the
 * part's remote directory current and stores the files, reconnecting between up to three passes.
 * Names that still fail are gathered for one message at the end and kept with their remote paths
 * in failed_paths_. A cancel ends the run without a message.
 */
#include "publish/thread_publish.h"

#include <fmt/format.h>

#include "platform/user_interface.h"

namespace zarvenna {

// Cuts from the last dot on: "a.b.png" with ".jpg" gives "a.b.jpg", and a name without a dot,
// "scan", gives "scan.jpg".
std::string WithExtension(const std::string& picture, const std::string& extension) {
  size_t dot = picture.rfind('.');
  return (dot == std::string::npos ? picture : picture.substr(0, dot)) + extension;
}

TThreadPublish::TThreadPublish(MainThread& main_thread, std::unique_ptr<ProgressDisplay> display,
                               std::unique_ptr<TFTP> ftp, std::vector<std::string> pictures,
                               PublishParts parts, std::string remote_album_dir,
                               std::string local_album_dir)
    : TThreadProg(main_thread, std::move(display)),
      ftp_(std::move(ftp)),
      pictures_(std::move(pictures)),
      parts_(parts),
      remote_album_dir_(std::move(remote_album_dir)),
      local_album_dir_(std::move(local_album_dir)) {
  // Cancel also breaks off the file under way, not only the next one.
  ftp_->SetCancelCheck([this] { return Terminated(); });
}

void TThreadPublish::Execute() {
  std::vector<std::string> failed;
  if (parts_.images) UploadPart(failed, ".jpg", "images");
  if (parts_.thumbnails) UploadPart(failed, ".jpg", "thumbnails");
  if (parts_.pages) UploadPart(failed, ".htm", "pages");
  ftp_->Disconnect();
  // One list serves all parts, so a name that fails both as image and as thumbnail is shown twice.
  // A cancelled run stays silent.
  if (Terminated() || failed.empty()) return;
  std::string text;
  for (const std::string& name : failed) text += (text.empty() ? "" : "\n") + name;
  ShowError(text);
}

void TThreadPublish::UploadPart(std::vector<std::string>& failed, const std::string& extension,
                                const std::string& sub) {
  const std::string local = local_album_dir_ + "/" + sub;
  // The remote path keeps the "\" notation, which TFTP turns into "/" when it sends the path.
  const std::string remote = remote_album_dir_ + "\\" + sub;
  ftp_->Pending.clear();
  for (const std::string& picture : pictures_) ftp_->Pending.push_back(WithExtension(picture, extension));
  const int count = static_cast<int>(ftp_->Pending.size());
  int done = 0;
  int dir_code = kFtpOk;
  for (int pass = 0; pass < 3 && !ftp_->Pending.empty(); ++pass) {
    ReportProgress(done, count, "Set directory " + sub);
    dir_code = ftp_->SetDir(remote);
    // A failed SetDir uses up the pass. The reconnect's result is not checked; the next SetDir
    // shows it.
    if (dir_code != kFtpOk) {
      if (Terminated()) return;
      ReportProgress(done, count, "Reconnecting...");
      ftp_->Disconnect();
      static_cast<void>(ftp_->Connect());
      continue;
    }
    done = 0;
    size_t i = 0;
    while (i < ftp_->Pending.size()) {
      if (Terminated()) return;
      const std::string name = ftp_->Pending[i];
      ReportProgress(done, count, "Uploading " + name);
      ++done;
      if (ftp_->PutFile(local + "/" + name)) {
        ftp_->Pending.erase(ftp_->Pending.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    // A broken connection fails the rest; the next pass starts a new one.
    if (!ftp_->Pending.empty()) ftp_->Disconnect();
  }
  // Only when the last pass failed on the directory itself are the names left out of `failed`, and
  // the directory is recorded instead. Any other SetDir failure lists every name still pending.
  if (dir_code == kFtpNoDirectory) {
    ShowError(fmt::format("Can not set ftp directory {} ", remote));
    failed_paths_.push_back(remote);
    return;
  }
  for (const std::string& name : ftp_->Pending) {
    failed.push_back(name);
    failed_paths_.push_back(remote + "\\" + name);
  }
}

}  // namespace zarvenna
