#include "platform/atomic_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

// Temporaries are named ".<file>.<pid>.tmpXXXXXX" so that a later writer can
// tell which ones belong to a process that no longer runs. A long file name is
// cut so that the whole stays within the file system's limit on names; the
// cut is the same for every writer of the file, so it is still recognised.
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kPidAndSuffixBytes = 10 + 4 + 6;  // any pid, ".tmp", XXXXXX

std::string TemporaryPrefix(const fs::path& target) {
  std::string name = target.filename().string();
  std::size_t keep = kMaxNameBytes - 2 - kPidAndSuffixBytes;  // the two dots
  if (name.size() > keep) {
    // Never half a UTF-8 character: back up over continuation bytes.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
  }
  return "." + name + ".";
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting the error that a deferred write may only show here.
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

std::string ErrorText(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

fs::path ResolveTarget(const std::string& path, LinkPolicy links) {
  std::error_code error;
  if (links == LinkPolicy::kFollow && fs::is_symlink(path, error)) {
    fs::path resolved = fs::weakly_canonical(path, error);
    if (!error) return resolved;
  }
  return path;
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Status ReplaceFileAtomically(const std::string& path, std::string_view bytes, LinkPolicy links,
                             Durability durability) {
  // A write past RLIMIT_FSIZE must come back as an error, not end the program.
  static const bool ignore_fsize = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)ignore_fsize;

  const fs::path target = ResolveTarget(path, links);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temporary =
      (folder / (TemporaryPrefix(target) + std::to_string(::getpid()) + ".tmpXXXXXX")).string();
  FileDescriptor fd(::mkstemp(temporary.data()));
  if (fd.get() < 0) return Status::IoError(ErrorText("cannot create a file in " + folder.string()));

  // Under kReplaceLink the target is the link itself, whose own state (not
  // that of the file it names) decides: a link keeps no permissions or owner.
  struct stat old_state {};
  const bool existed = ::lstat(target.c_str(), &old_state) == 0 && !S_ISLNK(old_state.st_mode);
  const mode_t mode = existed ? (old_state.st_mode & 07777) : NewFileMode();

  std::string failure;
  if (!WriteAll(fd.get(), bytes)) failure = ErrorText("cannot write its new content");
  else if (::fchmod(fd.get(), mode) != 0) failure = ErrorText("cannot set permissions");
  else if (durability == Durability::kFlushed && ::fdatasync(fd.get()) != 0) {
    failure = ErrorText("cannot write its new content");
  }
  if (failure.empty() && existed) {
    // Keep the owner when we are allowed to (root editing a user's album).
    [[maybe_unused]] int ignored = ::fchown(fd.get(), old_state.st_uid, old_state.st_gid);
  }
  if (fd.Close() != 0 && failure.empty()) failure = ErrorText("cannot write its new content");
  if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
    failure = ErrorText("cannot replace it");
  }
  if (failure.empty()) return Status::Ok();
  ::unlink(temporary.c_str());
  return Status::IoError(failure);
}

void RemoveStaleTemporaries(const std::string& path, LinkPolicy links) {
  const fs::path target = ResolveTarget(path, links);
  const std::string prefix = TemporaryPrefix(target);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dot = rest.find(".tmp");
    if (dot == std::string::npos || rest.size() != dot + 10) continue;
    const pid_t pid = static_cast<pid_t>(std::strtol(rest.substr(0, dot).c_str(), nullptr, 10));
    if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;  // its writer still runs
    fs::remove(entry.path(), error);
  }
}

}  // namespace zarvenna
