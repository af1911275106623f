// TFTP: the program's only network component. It uploads files from local
// folders to one FTP server over one control connection (libcurl keeps it open
// between requests of one handle), makes sure remote directories exist and
// changes into them. It never lists, downloads, renames or deletes anything.
//
// Remote directories are absolute paths in the local notation, "\" or "/"
// separated; "\" becomes "/" when a path is sent. Transfers are passive and
// binary. With an ftps:// server every connection, control and data, is TLS
// (AUTH TLS, PROT P) and the server's certificate is checked before the user
// name or password is sent.
//
// Result codes: 0 success, 1 the network library cannot be set up, 2 the
// server cannot be reached or refused the login, 3 a remote directory cannot be
// made current, 4 a remote directory cannot be created.
//
// Threading: one object is used by one thread at a time. RequestCancel may come
// from any thread; it stops a transfer in progress within a second.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zarvenna {

inline constexpr int kFtpOk = 0;
inline constexpr int kFtpNoLibrary = 1;
inline constexpr int kFtpNoConnection = 2;
inline constexpr int kFtpNoDirectory = 3;
inline constexpr int kFtpCannotCreate = 4;

// Trimmed, one trailing separator dropped, a leading "\" added when the text
// starts with neither separator: "" gives "\", "web/" gives "\web".
std::string NormalizeDir(const std::string& directory);

class TFTP {
 public:
  // Told of every file stored, with its remote path ("/web/Trip/index.htm").
  using UploadedHandler = std::function<void(const std::string& remote_path)>;

  // Nothing is sent until the first operation that needs the server.
  TFTP(std::string agent, std::string password, std::string user_name, std::string server_name);
  ~TFTP();
  TFTP(const TFTP&) = delete;
  TFTP& operator=(const TFTP&) = delete;

  // A CA file to check the server's certificate against instead of the
  // system's trust store; empty: CURL_CA_BUNDLE, then SSL_CERT_FILE, then the
  // system's store.
  void SetCaFile(std::string ca_file) { ca_file_ = std::move(ca_file); }
  // A server that stops answering fails the request after this long (30 s).
  void SetTimeoutSeconds(int seconds) { timeout_seconds_ = seconds; }
  void SetUploadedHandler(UploadedHandler handler) { uploaded_ = std::move(handler); }

  int Connect();
  void Disconnect();
  bool Connected() const { return connected_; }

  int SetDir(const std::string& directory);
  int MakeDirs(const std::string& directory);
  // Uploads `Pending` from `local_folder` into `remote_dir`; the names that
  // failed stay in `Pending`, and when any did the connection is dropped.
  int PutPending(const std::string& local_folder, const std::string& remote_dir);
  // Up to three passes of PutPending; names still failing go to `failed`.
  int PutPendingRetry(const std::string& local_folder, const std::string& remote_dir,
                      std::vector<std::string>& failed);
  // The entries of `local_folder` matching `mask`, as PutPendingRetry.
  int PutMask(const std::string& local_folder, const std::string& remote_dir,
              std::vector<std::string>& failed, const std::string& mask);
  // Stores the file under its own name in the current directory; never connects.
  bool PutFile(const std::string& local_path);

  // Stops what runs now and makes every later request fail at once.
  void RequestCancel() { cancelled_.store(true); }
  // Also cancelled while `check` says so (a worker's cancel request); called
  // from the transfer, at least once a second.
  void SetCancelCheck(std::function<bool()> check) { cancel_check_ = std::move(check); }
  bool Cancelled() const { return cancelled_.load() || (cancel_check_ && cancel_check_()); }

  // Why the last request failed, for the user: the server's answer or the
  // network library's reason (a refused certificate, a timeout). Never holds
  // the password.
  const std::string& LastError() const { return last_error_; }
  // The directory the server reported after the last successful SetDir.
  const std::string& CurrentDir() const { return current_dir_; }
  const std::string& ServerName() const { return server_name_; }
  const std::string& UserName() const { return user_name_; }

  // File names (no folder part) still to upload.
  std::vector<std::string> Pending;

 private:
  struct Session;
  void Configure(const std::string& url);
  bool Run();
  bool Perform(const std::vector<std::string>& commands);
  std::string UrlFor(const std::string& remote_path) const;
  std::string LastResponse() const;
  std::string RefusalReply() const;

  std::string agent_;
  std::string password_;
  std::string user_name_;
  std::string server_name_;
  std::string ca_file_;
  int timeout_seconds_ = 30;
  UploadedHandler uploaded_;
  std::atomic<bool> cancelled_{false};
  std::function<bool()> cancel_check_;
  std::unique_ptr<Session> session_;
  bool connected_ = false;
  std::string current_dir_;
  std::string last_error_;
};

}  // namespace zarvenna
