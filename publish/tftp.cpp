/*
 * Drives FTP and explicit-TLS FTP sessions through libcurl's easy interface: connecting and
 * logging in, changing and creating remote directories, and uploading files. Connect parses the
 * server entry and logs in with an empty Perform; SetDir and MakeDirs send quoted commands through
 * Perform and read the reply lines OnReply collects in the session. PutMask fills Pending and
 * hands it to PutPendingRetry and PutPending, which call PutFile into the directory SetDir
 * recorded in current_dir_, reconnecting between passes. Every request goes through Configure and
 * Run, which set last_error_, and cancellation is checked before requests and polled during
 * transfers.
 */
#include "publish/tftp.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <fmt/format.h>

#include "platform/text_helpers.h"
#include "platform/user_interface.h"
#include "publish/ftp_address.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool GlobalInit() {
  static std::once_flag once;
  static bool ok = false;
  // call_once runs curl_global_init once per process and caches its result, so a failure is not
  // retried by later calls.
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

std::string ToSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The directory of a "257" reply: the text between the first quote and its
// closing quote, a doubled quote standing for one.
std::string QuotedDirectory(const std::string& reply) {
  // Example: 257 "/a ""b"" c" is current yields /a "b" c; a reply without a quote yields empty,
  // which never equals a wanted directory.
  size_t open = reply.find('"');
  if (open == std::string::npos) return {};
  std::string out;
  for (size_t i = open + 1; i < reply.size(); ++i) {
    if (reply[i] != '"') {
      out += reply[i];
    } else if (i + 1 < reply.size() && reply[i + 1] == '"') {
      out += '"';
      ++i;
    } else {
      break;
    }
  }
  return out;
}

// The folder part as the chain rule of MakeDirs sees it: up to and including
// the last "\"; a "/" is not a separator here.
std::string BackslashFolderPart(const std::string& text) {
  // Example: "\www\Trip" gives "\www\", while "www/Trip" gives empty, which ends MakeDirs' chain.
  size_t cut = text.rfind('\\');
  return cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
}

std::string CaFileFromEnvironment() {
  // Consulted only when no CA file was set on the connection.
  for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

std::string NormalizeDir(const std::string& directory) {
  // Trims, drops one trailing separator and ensures a leading one: " www/ " becomes "\www", and
  // empty or a lone "/" becomes "\".
  std::string out(TrimBlanks(directory));
  if (!out.empty() && (out.back() == '/' || out.back() == '\\')) out.pop_back();
  if (out.empty() || (out.front() != '/' && out.front() != '\\')) out.insert(out.begin(), '\\');
  return out;
}

struct TFTP::Session {
  std::unique_ptr<CURL, CurlDeleter> handle;
  FtpAddress address;
  std::vector<std::string> replies;  // the server's reply lines of the last request
  char error[CURL_ERROR_SIZE] = {};
  const TFTP* owner = nullptr;
  // The server may not answer any more: closing must not wait for its
  // answer to QUIT.
  bool unresponsive = false;

  ~Session() {
    // The body runs before the members are destroyed, so the socket is shut before the handle's
    // cleanup would send QUIT and wait; a responsive session closes normally.
    if (!unresponsive || !handle) return;
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(handle.get(), CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
        socket != CURL_SOCKET_BAD) {
      shutdown(socket, SHUT_RDWR);
    }
  }

  static size_t OnReply(char* data, size_t size, size_t count, void* self) {
    // For FTP, libcurl passes each server reply line here; lines are kept with their line ends
    // stripped, and returning the full size lets the request go on.
    auto& session = *static_cast<Session*>(self);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    session.replies.push_back(std::move(line));
    return size * count;
  }
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which Run reports as
    // "cancelled".
    return static_cast<Session*>(self)->owner->Cancelled() ? 1 : 0;
  }
};

TFTP::TFTP(std::string agent, std::string password, std::string user_name,
           std::string server_name)
    : agent_(std::move(agent)),
      password_(std::move(password)),
      user_name_(std::move(user_name)),
      server_name_(std::move(server_name)) {}

TFTP::~TFTP() { Disconnect(); }

int TFTP::Connect() {
  // A reconnect first drops any old session and clears connected_.
  Disconnect();
  last_error_.clear();
  if (!GlobalInit()) {
    last_error_ = "the network library cannot be set up";
    return kFtpNoLibrary;
  }
  auto session = std::make_unique<Session>();
  session->handle.reset(curl_easy_init());
  if (!session->handle) {
    last_error_ = "the network library cannot be set up";
    return kFtpNoLibrary;
  }
  Result<FtpAddress> address = ParseFtpAddress(server_name_);
  // A server entry that does not parse fails as kFtpNoConnection with the parser's message as the
  // last error.
  if (!address.ok()) {
    last_error_ = address.status().message();
    return kFtpNoConnection;
  }
  session->address = address.value();
  // owner lets OnProgress reach Cancelled; the session is installed before Perform because
  // Configure and Perform read session_.
  session->owner = this;
  session_ = std::move(session);
  // With no commands the request only connects and logs in, so a refused login or certificate
  // fails here.
  if (!Perform({})) {
    session_.reset();
    return kFtpNoConnection;
  }
  connected_ = true;
  return kFtpOk;
}

void TFTP::Disconnect() {
  session_.reset();
  connected_ = false;
}

std::string TFTP::UrlFor(const std::string& remote_path) const {
  // With no CWD of libcurl's own, the path after the host goes to the server
  // as it is; "%2F" keeps its leading "/" so that it stays absolute.
  std::string url = fmt::format("ftp://{}:{}/", session_->address.host, session_->address.port);
  std::string path = ToSlashes(remote_path);
  if (path.empty()) return url;
  if (path.front() == '/') {
    url += "%2F";
    path.erase(0, 1);
  }
  size_t start = 0;
  // The "<=" lets the segment after the last "/" be encoded; a trailing "/" adds an empty segment.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    url += PercentEncodeSegment(path.substr(start, slash - start));
    if (slash < path.size()) url += '/';
    start = slash + 1;
  }
  return url;
}

std::string TFTP::RefusalReply() const {
  // Login and transfer steps answer 1xx to 3xx; a 4xx or 5xx line is the
  // refusal of a command of ours.
  return LastResponse();
}

std::string TFTP::LastResponse() const {
  if (!session_) return {};
  for (auto it = session_->replies.rbegin(); it != session_->replies.rend(); ++it) {
    // Only lines starting with 4 or 5 count, newest first, so an exchange without a refusal
    // returns empty.
    if (!it->empty() && (it->front() == '4' || it->front() == '5')) return *it;
  }
  return {};
}

void TFTP::Configure(const std::string& url) {
  CURL* curl = session_->handle.get();
  // Reset keeps the handle's open connection; every request sets all it needs.
  curl_easy_reset(curl);
  // Replies and the error buffer are cleared so they describe this request only.
  session_->replies.clear();
  session_->error[0] = '\0';
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERNAME, user_name_.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent_.c_str());
  // NOCWD: libcurl sends no CWD of its own and uses the full path in each command.
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  // NOSIGNAL keeps libcurl from using signals for its timeouts, as requests run on threads other
  // than the main one.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout_seconds_));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(timeout_seconds_));
  // A transfer slower than 1 byte per second for timeout_seconds_ is aborted as timed out.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeout_seconds_));
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Session::OnReply);
  // The callbacks receive the session, not the TFTP, as their data pointer.
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, session_.get());
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Session::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, session_.get());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, session_->error);
  if (session_->address.tls) {
    // CURLUSESSL_ALL requires TLS on the control and data connections; CURLFTPAUTH_TLS asks with
    // AUTH TLS first.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    // The connection's CA file comes first, then the environment; with neither, libcurl's default
    // store is used.
    std::string ca = ca_file_.empty() ? CaFileFromEnvironment() : ca_file_;
    if (!ca.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
  }
}

bool TFTP::Run() {
  CURLcode code = curl_easy_perform(session_->handle.get());
  if (code == CURLE_OK) return true;
  std::string reply = LastResponse();
  // No refusal line, or a cancel, means the server may not answer QUIT, so the session's
  // destructor will shut the socket instead.
  if (reply.empty() || Cancelled()) session_->unresponsive = true;
  std::string detail = session_->error[0] != '\0' ? session_->error : curl_easy_strerror(code);
  switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      last_error_ = "the server's certificate cannot be trusted: " + detail;
      break;
    case CURLE_USE_SSL_FAILED:
      last_error_ = "the server does not offer TLS: " + detail;
      break;
    case CURLE_OPERATION_TIMEDOUT:
      last_error_ = "the server stopped answering: " + detail;
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      last_error_ = "cancelled";
      break;
    default:
      // Other failures report the server's refusal line when there is one, otherwise libcurl's
      // detail.
      last_error_ = reply.empty() ? detail : reply;
  }
  return false;
}

bool TFTP::Perform(const std::vector<std::string>& commands) {
  // A cancel stops before any request is sent.
  if (Cancelled()) {
    last_error_ = "cancelled";
    return false;
  }
  std::unique_ptr<curl_slist, SlistDeleter> quote;
  for (const std::string& command : commands) {
    // curl_slist_append returns the list head, or null on failure; releasing before reset keeps
    // the list from being freed twice, and on null the unique_ptr still frees what was built.
    curl_slist* grown = curl_slist_append(quote.get(), command.c_str());
    if (grown == nullptr) {
      last_error_ = "out of memory";
      return false;
    }
    static_cast<void>(quote.release());
    quote.reset(grown);
  }
  Configure(UrlFor(""));
  CURL* curl = session_->handle.get();
  // NOBODY on the root address transfers no listing or file: only the login and the quoted
  // commands run.
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (quote) curl_easy_setopt(curl, CURLOPT_QUOTE, quote.get());
  return Run();
}

int TFTP::SetDir(const std::string& directory) {
  if (!connected_) {
    int code = Connect();
    if (code != kFtpOk) return code;
  }
  std::string wanted = ToSlashes(directory);
  // Up to three tries, each sending CWD then PWD; a refusal ends at once, and only a 257 reply
  // naming the wanted directory, case ignored, is accepted.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // "*": a refused CWD does not make libcurl drop the connection; its
    // answer is read below instead.
    if (!Perform({"*CWD " + wanted, "PWD"})) return kFtpNoDirectory;
    if (!RefusalReply().empty()) {
      last_error_ = RefusalReply();
      return kFtpNoDirectory;
    }
    std::string reported;
    for (const std::string& reply : session_->replies) {
      // The last 257 line in the replies wins.
      if (reply.rfind("257", 0) == 0) reported = QuotedDirectory(reply);
    }
    if (EqualNoCase(reported, wanted)) {
      // The server's spelling is kept; PutFile builds every file's path from it.
      current_dir_ = reported;
      return kFtpOk;
    }
  }
  last_error_ = fmt::format("the server does not report {} as its directory", wanted);
  return kFtpNoDirectory;
}

int TFTP::MakeDirs(const std::string& directory) {
  if (!connected_) {
    int code = Connect();
    if (code != kFtpOk) return code;
  }
  std::vector<std::string> chain;
  // Example: "\www\Trip\images" gives "/www/Trip/images", "/www/Trip", "/www"; the loop below
  // walks them from the top down.
  for (std::string text = directory; !text.empty();) {
    chain.push_back(ToSlashes(text));
    text = BackslashFolderPart(text);
    if (!text.empty() && text.back() == '\\') text.pop_back();
  }
  int result = kFtpOk;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // An existing folder is entered, not created; the connection is set up again if connected_ was
    // cleared.
    if (SetDir(*it) == kFtpOk) continue;
    if (!connected_) {
      int code = Connect();
      if (code != kFtpOk) return code;
    }
    if (Perform({"*MKD " + *it})) {
      if (RefusalReply().empty()) continue;
      last_error_ = RefusalReply();
    }
    // A folder that cannot be made marks the result but the chain goes on with deeper ones; the
    // error is shown unless cancelled.
    result = kFtpCannotCreate;
    if (!Cancelled()) ShowError(last_error_);
  }
  return result;
}

int TFTP::PutPending(const std::string& local_folder, const std::string& remote_dir) {
  if (Pending.empty()) return kFtpOk;
  int code = SetDir(remote_dir);
  if (code != kFtpOk) return code;
  size_t i = 0;
  // Uploaded names leave Pending and i stays put; failed ones remain for the next pass.
  while (i < Pending.size() && !Cancelled()) {
    if (PutFile(local_folder + "/" + Pending[i])) {
      Pending.erase(Pending.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // The next pass starts on a fresh connection.
  if (!Pending.empty()) Disconnect();
  return kFtpOk;
}

int TFTP::PutPendingRetry(const std::string& local_folder, const std::string& remote_dir,
                          std::vector<std::string>& failed) {
  int code = kFtpOk;
  // At most three passes, each after a failed one starting on a fresh connection; whatever is
  // still pending is added to failed, and the last pass's code is returned.
  for (int pass = 0; pass < 3 && !Pending.empty() && !Cancelled(); ++pass) {
    code = PutPending(local_folder, remote_dir);
  }
  failed.insert(failed.end(), Pending.begin(), Pending.end());
  return code;
}

int TFTP::PutMask(const std::string& local_folder, const std::string& remote_dir,
                  std::vector<std::string>& failed, const std::string& mask) {
  Pending.clear();
  std::error_code error;
  for (fs::directory_iterator it(local_folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    // Names are collected by mask alone, then sorted bytewise; whether each is a plain file is
    // left to PutFile.
    if (MatchesFileMask(name, mask)) Pending.push_back(name);
  }
  std::sort(Pending.begin(), Pending.end());
  int code = PutPendingRetry(local_folder, remote_dir, failed);
  // Cleared again so that Pending is empty between calls.
  Pending.clear();
  return code;
}

bool TFTP::PutFile(const std::string& local_path) {
  if (!session_ || Cancelled()) return false;
  std::string name = fs::path(local_path).filename().string();
  std::error_code error;
  // Only plain files go up: a link in the album folder could point anywhere.
  if (!fs::is_regular_file(fs::symlink_status(local_path, error))) {
    last_error_ = "not a plain file";
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(local_path.c_str(), "rb"));
  if (!file) {
    last_error_ = "cannot be read";
    return false;
  }
  std::uintmax_t size = fs::file_size(local_path, error);
  if (error) {
    last_error_ = "cannot be read";
    return false;
  }
  // Files go to the directory of the last successful SetDir, "/" when there was none.
  std::string dir = current_dir_.empty() ? "/" : current_dir_;
  std::string remote = dir.back() == '/' ? dir + name : dir + "/" + name;
  Configure(UrlFor(remote));
  CURL* curl = session_->handle.get();
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  // With no read function set, libcurl reads this FILE* itself; it stays open until the function
  // returns.
  curl_easy_setopt(curl, CURLOPT_READDATA, file.get());
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  if (!Run()) return false;
  // The handler hears of a file only after libcurl reported the upload done.
  if (uploaded_) uploaded_(remote);
  return true;
}

}  // namespace zarvenna
