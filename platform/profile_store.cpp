#include "platform/profile_store.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/user_interface.h"

namespace zarvenna::profile {
namespace {

namespace fs = std::filesystem;

// A file's identity and version as the file system reports it.
struct Stamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const Stamp& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

Stamp StampOf(const struct stat& st) {
  return Stamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

Stamp StampOfPath(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Stamp{};
  return StampOf(st);
}

// A file changed in place within the file system's timestamp granularity keeps
// its stamp; a copy loaded that soon after the last change is checked byte by
// byte on its next use.
constexpr long long kRacyWindowNs = 50'000'000;

bool IsRecent(const Stamp& stamp) {
  if (!stamp.exists) return false;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long age = (now.tv_sec - stamp.modified.tv_sec) * 1'000'000'000LL +
                        (now.tv_nsec - stamp.modified.tv_nsec);
  return age < kRacyWindowNs;
}

struct FileContent {
  Stamp stamp;
  std::string bytes;
};

// Reads the whole file with the stamp of the very file that was read.
FileContent ReadContent(const std::string& path) {
  FileContent content;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return content;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    content.stamp = StampOf(st);
    content.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < content.bytes.size()) {
      ssize_t got = ::read(fd, content.bytes.data() + done, content.bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    content.bytes.resize(done);
  }
  ::close(fd);
  return content;
}

// A file the user made read-only becomes writable again when the program writes
// it, and only then: reading leaves its permissions alone. The replacement keeps
// the old file's permissions, so the owner's write bit is added first.
void AllowOwnerWrite(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
    ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
  }
}

// Keeps other processes' writers out while held. Locks the file's folder, since
// the file itself is replaced (a lock on it would stay with the old copy).
class FolderWriteLock {
 public:
  explicit FolderWriteLock(const fs::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderWriteLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderWriteLock(const FolderWriteLock&) = delete;
  FolderWriteLock& operator=(const FolderWriteLock&) = delete;

 private:
  int fd_;
};

class FileEntry {
 public:
  explicit FileEntry(std::string path) : path_(std::move(path)) {}

  std::mutex mutex;

  // Brings the copy up to date with the file. REQUIRES: mutex held.
  const ProfileDocument& Current() {
    const Stamp now = StampOfPath(path_);
    if (!loaded_ || !(now == stamp_)) {
      Load();
    } else if (recent_) {
      FileContent content = ReadContent(path_);
      ++disk_reads_;
      if (content.bytes != bytes_ || !(content.stamp == stamp_)) Adopt(std::move(content));
      else recent_ = IsRecent(stamp_);
    }
    return document_;
  }

  // Returns whether the file changed; `failure` receives the reason of a failed
  // write, and `report` the text to show the user, which the caller shows after
  // releasing the lock (showing may wait for the main thread, which may be
  // waiting for this lock). REQUIRES: mutex held.
  bool Change(const std::function<bool(ProfileDocument&)>& change, std::string& report,
              std::string& failure) {
    fs::create_directories(fs::path(path_).parent_path(), ignored_);
    FolderWriteLock lock(fs::path(path_).parent_path());
    Current();
    if (!change(document_)) return false;
    if (!cleaned_) {
      RemoveStaleTemporaries(path_, LinkPolicy::kFollow);
      cleaned_ = true;
    }
    std::string bytes = document_.Serialize();
    AllowOwnerWrite(path_);
    failure = ReplaceFileAtomically(path_, bytes, LinkPolicy::kFollow).message();
    if (!failure.empty()) {
      loaded_ = false;  // the copy holds the lost change: read the file again next time
      if (failure != last_failure_) report = WriteFailureText(path_, failure);
      last_failure_ = failure;  // told once; a success in between resets this
      return false;
    }
    last_failure_.clear();
    bytes_ = std::move(bytes);
    stamp_ = StampOfPath(path_);
    recent_ = true;
    return true;
  }

  long long disk_reads() const { return disk_reads_; }

 private:
  void Load() {
    FileContent content = ReadContent(path_);
    ++disk_reads_;
    Adopt(std::move(content));
  }

  void Adopt(FileContent content) {
    document_ = ProfileDocument::Parse(content.bytes);
    bytes_ = std::move(content.bytes);
    stamp_ = content.stamp;
    recent_ = IsRecent(stamp_);
    loaded_ = true;
  }

  const std::string path_;
  bool loaded_ = false;
  bool recent_ = false;
  bool cleaned_ = false;
  Stamp stamp_;
  std::string bytes_;
  ProfileDocument document_;
  std::string last_failure_;
  long long disk_reads_ = 0;
  std::error_code ignored_;
};

std::string Key(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  return (error ? fs::path(path) : absolute).lexically_normal().string();
}

std::shared_ptr<FileEntry> EntryFor(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<FileEntry>> entries;
  const std::string key = Key(path);
  std::lock_guard lock(mutex);
  auto& entry = entries[key];
  if (!entry) entry = std::make_shared<FileEntry>(key);
  return entry;
}

}  // namespace

void Read(const std::string& path, const std::function<void(const ProfileDocument&)>& read) {
  auto entry = EntryFor(path);
  std::lock_guard lock(entry->mutex);
  read(entry->Current());
}

bool Update(const std::string& path, const std::function<bool(ProfileDocument&)>& change) {
  std::string failure;
  return Update(path, change, failure);
}

bool Update(const std::string& path, const std::function<bool(ProfileDocument&)>& change,
            std::string& failure) {
  auto entry = EntryFor(path);
  std::string report;
  bool changed;
  failure.clear();
  {
    std::lock_guard lock(entry->mutex);
    changed = entry->Change(change, report, failure);
  }
  if (!report.empty()) ShowError(report);
  return changed;
}

std::string WriteFailureText(const std::string& path, const std::string& reason) {
  return "The file " + path + " could not be saved (" + reason +
         "). The file keeps its previous content.";
}

long long DiskReadsForTesting(const std::string& path) {
  auto entry = EntryFor(path);
  std::lock_guard lock(entry->mutex);
  return entry->disk_reads();
}

}  // namespace zarvenna::profile
