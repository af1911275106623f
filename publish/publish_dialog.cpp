/*
 * Holds the publish dialog's field values and runs its uploads through a TFTP connection. A
 * Prepare call fills the fields from the album's or the settings file's FTP section and, for an
 * album, builds byte-size tables of its images, thumbnails and pages that UpdateSizes totals over
 * the checked rows. btnPublishClick connects and saves the settings, then either creates the
 * album's remote folders and sends its root files, leaving the selected pictures and the
 * connection for a worker to collect, or sends the front page and its icons. Cancel sets a flag
 * the connection polls from another thread.
 */
#include "publish/publish_dialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fmt/format.h>

#include "platform/user_interface.h"
#include "publish/ftp_address.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

// Used for the size-table keys, so looking up a picture's name ignores case.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Every regular file of `folder` matching `mask`, by lower-case name, the
// name's extension replaced by `as_extension` when one is given.
PublishDialog::SizeTable SizesOf(const std::string& folder, const std::string& mask,
                                 const std::string& as_extension = {}) {
  PublishDialog::SizeTable table;
  std::error_code error;
  // An error opening or advancing the directory ends the walk and the table gathered so far is
  // returned.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!MatchesFileMask(name, mask) || !it->is_regular_file(error)) continue;
    // Pages are keyed under the picture's .jpg name, so "pic1.htm" is found when the row's caption
    // "pic1.jpg" is looked up.
    if (!as_extension.empty()) name = WithExtension(name, as_extension);
    table[Lower(name)] = it->file_size(error);
  }
  return table;
}

std::uintmax_t Lookup(const PublishDialog::SizeTable& table, const std::string& picture) {
  auto it = table.find(Lower(picture));
  // A picture with no file in the table adds 0 bytes.
  return it == table.end() ? 0 : it->second;
}

// A temporary folder removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "zarvenna-publish-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder; on
    // failure path_ stays empty, which users of path() must check.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::string WithThousands(std::uintmax_t value) {
  std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Example: 1234567 has 7 digits; commas go before positions 1 and 4, where 6 and 3 digits
    // remain, giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

bool PublishDialog::PrepareForAlbum(const TAlbum* album, const std::vector<PublishRow>& rows) {
  // The mode is set before the checks, so even a failed call leaves the dialog in album mode.
  mode_ = PublishMode::kAlbum;
  if (album == nullptr) {
    ShowError("No album is opened");
    return false;
  }
  if (!fs::exists(album->FileName())) {
    ShowError(fmt::format("Album {} doesn't exist", album->FileName()));
    return false;
  }
  // The album is reopened from its file into a TAlbum owned here, which later settings writes go
  // through; the size tables are read once here and reused by every UpdateSizes.
  album_ = std::make_unique<TAlbum>(album->FileName());
  FtpSettings ftp = ReadAlbumFtpSettings(*album_, settings_);
  edtSrvName = ftp.server;
  edtDir = ftp.dir;
  edtUsr = ftp.user;
  edtPwd = ftp.password;
  chkSvPass = ftp.save_password;
  lvPics = rows;
  images_ = SizesOf(album_->ImagesDir(), "*.jpg");
  thumbs_ = SizesOf(album_->ThumbnailsDir(), "*.jpg");
  pages_ = SizesOf(album_->PagesDir(), "*.htm", ".jpg");
  UpdateSizes();
  prepared_ = true;
  return true;
}

bool PublishDialog::PrepareForFrontPage() {
  mode_ = PublishMode::kFrontPage;
  FtpSettings ftp = ReadFtpSettings(settings_);
  edtSrvName = ftp.server;
  edtDir = ftp.dir;
  edtUsr = ftp.user;
  edtPwd = ftp.password;
  chkSvPass = ftp.save_password;
  edtFPName = settings_.ReadValue("FrontPage", "DestName");
  // With no saved DestName the front page is proposed as "index.html".
  if (edtFPName.empty()) edtFPName = "index.html";
  prepared_ = true;
  return true;
}

void PublishDialog::UpdateSizes() {
  // Only checked rows count, and each part only while its check box is on; size_total is the sum
  // of the three.
  size_images = size_thumbs = size_text = 0;
  for (const PublishRow& row : lvPics) {
    if (!row.checked) continue;
    if (chkImage) size_images += Lookup(images_, row.picture);
    if (chkThumb) size_thumbs += Lookup(thumbs_, row.picture);
    if (chkText) size_text += Lookup(pages_, row.picture);
  }
  size_total = size_images + size_thumbs + size_text;
}

void PublishDialog::CheckAll(bool checked) {
  for (PublishRow& row : lvPics) row.checked = checked;
  UpdateSizes();
}

FtpSettings PublishDialog::Fields() const {
  // Values follow FtpSettings' field order: server, dir, user, password, save_password.
  return {edtSrvName, edtDir, edtUsr, edtPwd, chkSvPass};
}

void PublishDialog::Cancel() {
  // Atomic because btnPublishClick runs on another thread, where the TFTP cancel check reads this
  // flag.
  cancelled_.store(true);
}

PublishOutcome PublishDialog::btnPublishClick(const StatusHandler& status,
                                              const FrontPageImages& images) {
  // Each click builds a fresh connection from the current fields; its cancel check reads this
  // dialog's flag.
  ftp_ = std::make_unique<TFTP>("ZAConnect", edtPwd, edtUsr, edtSrvName);
  ftp_->SetCaFile(ca_file);
  ftp_->SetUploadedHandler(on_uploaded);
  ftp_->SetCancelCheck([this] { return cancelled_.load(); });
  status("Connecting to FTP server " + edtSrvName + "...");
  int code = ftp_->Connect();
  status("");
  // A failure of the network library itself gets its own message, apart from a refused connection.
  if (code == kFtpNoLibrary) {
    ShowError("Unable to initialize Internet Services");
    return PublishOutcome::kStayOpen;
  }
  if (code != kFtpOk) {
    // The reason (a refused certificate, a refused login) goes in the status line.
    std::string reason = ftp_->LastError();
    ShowError("Can not connect to ftp server");
    status(reason);
    return PublishOutcome::kStayOpen;
  }
  // The settings file is written only after a successful connect, so a server that cannot be
  // reached is not saved.
  WriteFtpSettings(settings_, Fields());
  PublishOutcome outcome = mode_ == PublishMode::kAlbum ? PublishAlbumMode(status)
                                                         : PublishFrontPageMode(status, images);
  status("");
  return outcome;
}

int PublishDialog::PutRootFiles(std::vector<std::string>& failed) {
  const std::string local = album_->AlbumDir();
  // The .css upload is the first to select the remote directory; if that fails nothing else is
  // sent. Later uploads' codes are ignored and their failures appear only in failed.
  int code = ftp_->PutMask(local, remote_album_dir_, failed, "*.css");
  if (code == kFtpNoDirectory) return code;
  static_cast<void>(ftp_->PutMask(local, remote_album_dir_, failed, "*.htm"));
  // The album file goes to a public server: its copy never carries the password.
  ScratchFolder scratch;
  const std::string album_name = fs::path(album_->FileName()).filename().string();
  std::error_code error;
  // If the scratch folder could not be made or the copy fails, the album file counts as failed;
  // the scratch folder and its copy are removed when scratch leaves scope, after the upload.
  if (scratch.path().empty() ||
      !fs::copy_file(album_->FileName(), scratch.path() + "/" + album_name, error)) {
    failed.push_back(album_name);
  } else {
    TINI copy(scratch.path() + "/" + album_name);
    copy.DeleteKey("FTP", "Password");
    // The scratch folder holds only the copy, so "*.palb" there sends just the album file without
    // its password.
    static_cast<void>(ftp_->PutMask(scratch.path(), remote_album_dir_, failed, "*.palb"));
  }
  static_cast<void>(ftp_->PutMask(local, remote_album_dir_, failed, "*.js"));
  // Returns kFtpOk even when files failed; callers read failed for that.
  return kFtpOk;
}

PublishOutcome PublishDialog::PublishAlbumMode(const StatusHandler& status) {
  if (!chkImage && !chkThumb && !chkText) {
    ShowError("At least one check boxes has to be checked.");
    return PublishOutcome::kStayOpen;
  }
  edtDir = NormalizeDir(edtDir);
  // NormalizeDir turns an empty or root entry into "\", which becomes an empty base so the album
  // path does not start with a doubled separator. Example: "www/" becomes "\www", and album folder
  // "Trip" gives "\www\Trip".
  const std::string base = (edtDir == "\\" || edtDir == "/") ? "" : edtDir;
  remote_album_dir_ = base + "\\" + album_->AlbumFolderName();
  if (Ui().Confirm(fmt::format("Do you want to upload selected data to {} ?", remote_album_dir_),
                   Buttons::kYesNo) != Answer::kYes) {
    return PublishOutcome::kStayOpen;
  }
  // The album's settings go first, so that the uploaded copy of the album file
  // agrees with the local one in everything but the password.
  WriteFtpSettings(*album_, Fields());
  status("Creating album directories on FTP Server...");
  // The album folder is made first, then its three sub-folders; MakeDirs shows its own error
  // unless cancelled, and the first failure stops the publish.
  for (const char* sub : {"", "\\images", "\\thumbnails", "\\pages"}) {
    if (ftp_->MakeDirs(remote_album_dir_ + sub) != kFtpOk) {
      if (on_failed) on_failed(remote_album_dir_ + sub, ftp_->LastError());
      return PublishOutcome::kStayOpen;
    }
  }
  status("Copying album root files...");
  std::vector<std::string> failed;
  if (PutRootFiles(failed) == kFtpNoDirectory) {
    ShowError(fmt::format("Can not set FTP directory {} ", remote_album_dir_));
    if (on_failed) on_failed(remote_album_dir_, ftp_->LastError());
    return PublishOutcome::kStayOpen;
  }
  if (!failed.empty()) {
    if (on_failed) {
      for (const auto& name : failed) on_failed(remote_album_dir_ + "\\" + name, ftp_->LastError());
    }
    ShowError("Can not upload album root files");
    return PublishOutcome::kStayOpen;
  }
  local_album_dir_ = album_->AlbumDir();
  // Kept for the worker, which collects them after kClose through Parts, SelectedPictures,
  // RemoteAlbumDir and LocalAlbumDir.
  parts_ = {chkImage, chkThumb, chkText};
  selected_.clear();
  for (const PublishRow& row : lvPics) {
    if (row.checked) selected_.push_back(row.picture);
  }
  // An empty selection is found only after the folders and root files have gone up.
  if (selected_.empty()) {
    ShowError("There is no files selected to publish.");
    return PublishOutcome::kStayOpen;
  }
  // The cancel check captures this dialog; clearing it before TakeFtp hands the connection over
  // means the worker's transfers no longer read this dialog's flag.
  ftp_->SetCancelCheck({});
  return PublishOutcome::kClose;
}

PublishOutcome PublishDialog::PublishFrontPageMode(const StatusHandler& status,
                                                   const FrontPageImages& images) {
  status("Copying front page...");
  const std::string local_page = settings_.ReadValue("FrontPage", "LocalName");
  const std::string folder = fs::path(local_page).parent_path().string();
  edtDir = NormalizeDir(edtDir);
  // Only the file-name part of the typed name is kept, so a typed path cannot place the page
  // elsewhere on the server.
  edtFPName = fs::path(edtFPName).filename().string();
  const std::string dest = edtFPName;
  const std::string remote = edtDir;
  const std::string remote_images = edtDir + "\\images";
  if (local_page.empty() || !fs::is_regular_file(local_page)) {
    ShowError("Can not find front page file " + local_page);
    return PublishOutcome::kStayOpen;
  }
  // A typed name that reduces to empty, "." or ".." is refused with the same message as a missing
  // page.
  if (dest.empty() || dest == "." || dest == "..") {
    ShowError("Can not find front page file " + local_page);
    return PublishOutcome::kStayOpen;
  }
  // MakeDirs has already shown why it failed.
  if (ftp_->MakeDirs(remote) != kFtpOk) return PublishOutcome::kStayOpen;
  std::error_code error;
  const std::string copy = folder + "/" + dest;
  // The page is sent by name from its own folder, so a different destination name means first
  // copying it there under that name.
  if (fs::absolute(copy) != fs::absolute(local_page)) {
    fs::copy_file(local_page, copy, fs::copy_options::overwrite_existing, error);
  }
  std::vector<std::string> failed;
  // With dest as the mask, the upload picks the file of that name from the page's folder, letters
  // compared without regard to case.
  if (ftp_->PutMask(folder, remote, failed, dest) == kFtpNoDirectory) {
    ShowError(fmt::format("Can not set FTP directory for Front Page {} ", remote));
    return PublishOutcome::kStayOpen;
  }
  if (on_failed) {
    for (const auto& name : failed) on_failed(remote + "\\" + name, ftp_->LastError());
  }
  // DestName is saved once the page upload was tried, whether or not it went.
  settings_.WriteValue("FrontPage", "DestName", dest);
  if (ftp_->MakeDirs(remote_images) != kFtpOk) return PublishOutcome::kStayOpen;
  std::vector<std::string> icons_failed;
  // Without an images callback the loop runs over nothing; each icon is sent on its own, by its
  // name, from the page folder's images sub-folder.
  for (const std::string& name : images ? images(local_page) : std::vector<std::string>{}) {
    // Names come from the page's text: no path may leave the images folder.
    if (name.find_first_of("/\\") != std::string::npos || name == "..") {
      icons_failed.push_back(name);
      continue;
    }
    status("Uploading " + name + "...");
    static_cast<void>(ftp_->PutMask(folder + "/images", remote_images, icons_failed, name));
  }
  if (on_failed) {
    for (const auto& name : icons_failed) on_failed(remote_images + "\\" + name, ftp_->LastError());
  }
  if (!icons_failed.empty()) ShowError("Can not upload Front Page images");
  // kDone needs the page and every icon to have gone; the dialog stays open in both cases.
  return failed.empty() && icons_failed.empty() ? PublishOutcome::kDone : PublishOutcome::kStayOpen;
}

void PublishDialog::FormClose() {
  // In album mode the fields go only to the album, and only once one was prepared; front-page mode
  // writes the settings file and the destination name.
  if (mode_ == PublishMode::kAlbum) {
    if (album_) WriteFtpSettings(*album_, Fields());
    return;
  }
  WriteFtpSettings(settings_, Fields());
  settings_.WriteValue("FrontPage", "DestName", edtFPName);
}

}  // namespace zarvenna
