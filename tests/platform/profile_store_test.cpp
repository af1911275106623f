// The store under stress: threads and processes sharing one file, writers killed
// mid-write, files changed behind its back, and writes that fail.
#include "platform/profile_store.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <linux/fs.h>
#include <random>
#include <set>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "document/tini.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ScriptedUi;
using testing::TempDir;
using testing::WriteFile;

// Runs `body` in a child process and returns the child's pid.
template <typename Body>
pid_t Spawn(Body body) {
  // The child runs `body` before Spawn returns in it, so references captured by callers stay
  // alive. _exit skips the atexit handlers and static destructors inherited from the parent.
  pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

// Returns the child's exit code, or -1 when it ended by a signal, so callers can compare with 0.
int WaitExit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// For example, Generation(3) is "round3-" followed by 180 'x', 187 characters in all.
std::string Generation(int writer_round) {
  // Long values, so that a half-written file could not pass for a whole one.
  return "round" + std::to_string(writer_round) + "-" + std::string(180, 'x');
}

// The child rewrites the 20 keys forever, each round with a new generation, and is killed with
// SIGKILL after 2 to 22 ms (2000 + random() % 20000 microseconds). SIGKILL cannot be caught, so
// the write in progress is cut off wherever it stands. Afterwards the last picture section must
// still be intact and every key must hold some whole generation.
TEST(ProfileStore, AWriterKilledAtAnyMomentLeavesOldOrNewValues) {
  TempDir dir;
  const std::string path = dir.File("album.palb");
  std::string initial = "; kept comment\n";
  for (int p = 0; p < 200; ++p) initial += "[pic" + std::to_string(p) + ".jpg]\nShortName=p\n";
  initial += "[Album]\n";
  for (int k = 0; k < 20; ++k) initial += "k" + std::to_string(k) + "=" + Generation(0) + "\n";
  WriteFile(path, initial);

  std::mt19937 random(42);
  for (int kill_round = 0; kill_round < 40; ++kill_round) {
    pid_t child = Spawn([&] {
      TINI ini(path);
      for (int round = 1;; ++round) {
        for (int k = 0; k < 20; ++k) ini.WriteValue("Album", "k" + std::to_string(k), Generation(round));
      }
    });
    // The varying delay spreads the 40 kills over different points of a write.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
    kill(child, SIGKILL);
    WaitExit(child);

    ProfileDocument doc = ProfileDocument::Parse(ReadFile(path));
    ASSERT_EQ(doc.FindValue("pic199.jpg", "ShortName"), "p");
    for (int k = 0; k < 20; ++k) {
      auto value = doc.FindValue("Album", "k" + std::to_string(k));
      ASSERT_TRUE(value.has_value()) << "kill " << kill_round << " key " << k;
      // Keys from different rounds may mix after a kill. A value passes only if it starts with
      // "round", is longer than 180 characters and ends with 180 'x', so a truncated value fails.
      ASSERT_TRUE(value->size() > 180 && value->rfind("round", 0) == 0 &&
                  value->substr(value->size() - 180) == std::string(180, 'x'))
          << *value;
    }
  }
  // The next writer clears the temporaries that killed writers left behind.
  TINI(path).WriteValue("Album", "after", "yes");
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename(), "album.palb") << "left behind: " << entry.path();
  }
  // The hand-written comment must still open the file after all the rewrites.
  EXPECT_EQ(ReadFile(path).rfind("; kept comment\n", 0), 0u);
}

// Each thread uses its own TINI on the same path, so writes from separate objects in one process
// must not overwrite each other. The threads produce 8 x 40 = 320 keys and 320 list entries, and
// every one must be present.
TEST(ProfileStore, EightThreadsWithTheirOwnObjectsLoseNothing) {
  TempDir dir;
  const std::string path = dir.File("album.palb");
  constexpr int kThreads = 8, kEach = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      TINI ini(path);
      for (int i = 0; i < kEach; ++i) {
        const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i);
        ini.WriteValue("Keys", name, name);
        ini.AppendToList("Images", "img", name + ".jpg");
      }
    });
  }
  for (auto& thread : threads) thread.join();

  TINI ini(path);
  std::vector<std::string> list = ini.ReadList("Images", "img");
  std::set<std::string> unique(list.begin(), list.end());
  // Equal sizes of the list and of its set mean that no entry was lost or doubled.
  EXPECT_EQ(list.size(), static_cast<std::size_t>(kThreads * kEach));
  EXPECT_EQ(unique.size(), list.size());
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kEach; ++i) {
      const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i);
      EXPECT_EQ(ini.ReadValue("Keys", name), name);
    }
  }
}

// Two processes each append 60 distinct entries. Exactly 120 unique entries show that neither
// process's appends were lost or repeated.
TEST(ProfileStore, TwoProcessesAppendingToOneListKeepEveryElementOnce) {
  TempDir dir;
  const std::string path = dir.File("group.galb");
  constexpr int kEach = 60;
  auto appender = [&](const char* who) {
    return Spawn([&, who] {
      TINI ini(path);
      for (int i = 0; i < kEach; ++i) ini.AppendToList("Albums", "Album", who + std::to_string(i));
    });
  };
  pid_t a = appender("a"), b = appender("b");
  ASSERT_EQ(WaitExit(a), 0);
  ASSERT_EQ(WaitExit(b), 0);

  std::vector<std::string> list = TINI(path).ReadList("Albums", "Album");
  std::set<std::string> unique(list.begin(), list.end());
  EXPECT_EQ(list.size(), 2u * kEach);
  EXPECT_EQ(unique.size(), list.size());
}

// Both processes add the same 60 names. The list must end with exactly 60 entries rather than up
// to 120, so the check for a listed name and the append must not interleave across processes.
TEST(ProfileStore, TwoProcessesAddingTheSameNamesUnlessListedListEachOnce) {
  TempDir dir;
  const std::string path = dir.File("album.palb");
  constexpr int kNames = 60;
  auto adder = [&] {
    return Spawn([&] {
      TINI ini(path);
      for (int i = 0; i < kNames; ++i) ini.AppendUnlessListed("Images", "img", "p" + std::to_string(i) + ".jpg");
    });
  };
  pid_t a = adder(), b = adder();
  ASSERT_EQ(WaitExit(a), 0);
  ASSERT_EQ(WaitExit(b), 0);

  std::vector<std::string> list = TINI(path).ReadList("Images", "img");
  std::set<std::string> unique(list.begin(), list.end());
  EXPECT_EQ(list.size(), static_cast<std::size_t>(kNames));
  EXPECT_EQ(unique.size(), list.size());
}

TEST(ProfileStore, SeesChangesMadeByHandAndDoesNotRereadAnUnchangedFile) {
  TempDir dir;
  const std::string path = dir.File("Zarvenna.ini");
  TINI ini(path);
  ini.WriteValue("Options", "DefPageName", "aaaa.htm");
  // Changed in place, same size, within the same clock tick as the write.
  { std::ofstream(path, std::ios::trunc) << "[Options]\nDefPageName=bbbb.htm\n"; }
  EXPECT_EQ(ini.ReadValue("Options", "DefPageName"), "bbbb.htm");
  // Replaced by another program.
  WriteFile(dir.File("other"), "[Options]\nDefPageName=cccc.htm\n");
  fs::rename(dir.File("other"), path);
  // A fresh TINI must read the file that the rename put in place.
  EXPECT_EQ(TINI(path).ReadValue("Options", "DefPageName"), "cccc.htm");

  // Once the file is older than the file system's timestamp granularity, reads
  // come from the parsed copy.
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  // This read may still go to disk. The counter is sampled after it, and the next 100 reads must
  // leave it unchanged.
  ini.ReadValue("Options", "DefPageName");
  const long long reads = profile::DiskReadsForTesting(path);
  for (int i = 0; i < 100; ++i) ini.ReadValue("Options", "DefPageName");
  EXPECT_EQ(profile::DiskReadsForTesting(path), reads);
}

// Makes a folder refuse new files, even to root (who ignores permission bits).
class UnwritableFolder {
 public:
  // Without root, removing the owner write bit is enough. For root, the folder is made immutable
  // through FS_IOC_SETFLAGS instead; on a file system that lacks the flag, active_ stays false.
  explicit UnwritableFolder(const fs::path& folder) : folder_(folder) {
    if (geteuid() != 0) {
      fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
      active_ = true;
      return;
    }
    fd_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      active_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
  }
  // Undoes whichever step the constructor took, clearing the immutable flag through the kept
  // descriptor or restoring the write bit, so the folder can be written again.
  ~UnwritableFolder() {
    if (fd_ >= 0) {
      int flags = 0;
      if (ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd_, FS_IOC_SETFLAGS, &flags);
      }
      close(fd_);
    } else if (active_) {
      fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
    }
  }
  bool active() const { return active_; }

 private:
  fs::path folder_;
  int fd_ = -1;
  bool active_ = false;
};

// Two failed writes and a failed append must produce exactly one error message. The message names
// the path and the system's reason: EPERM for root under the immutable flag, EACCES otherwise.
TEST(ProfileStore, AFailedWriteKeepsTheOldFileAndTellsTheUserOnce) {
  TempDir dir;
  const std::string path = dir.File("albums/album.palb");
  WriteFile(path, "[Album]\nTitle=Old\n");
  ScriptedUi ui;
  TINI ini(path);
  {
    UnwritableFolder unwritable(dir.path() / "albums");
    // GTEST_SKIP returns from the test, and the destructor of `unwritable` still runs.
    if (!unwritable.active()) GTEST_SKIP() << "this file system cannot make a folder unwritable";
    EXPECT_FALSE(ini.WriteValue("Album", "Title", "New"));
    EXPECT_FALSE(ini.WriteValue("Album", "Title", "Newer"));
    ini.AppendToList("Images", "img", "a.jpg");
    EXPECT_EQ(ini.ReadValue("Album", "Title"), "Old") << "the lost change is not pretended";
  }
  EXPECT_EQ(ReadFile(path), "[Album]\nTitle=Old\n");
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].kind, MessageKind::kError);
  EXPECT_NE(ui.Messages()[0].text.find(path), std::string::npos);
  const std::string reason = geteuid() == 0 ? std::strerror(EPERM) : std::strerror(EACCES);
  EXPECT_NE(ui.Messages()[0].text.find(reason), std::string::npos) << ui.Messages()[0].text;

  // The same TINI object succeeds once the scope has restored the folder, so the earlier failures
  // leave no lasting state.
  EXPECT_TRUE(ini.WriteValue("Album", "Title", "New")) << "works again once the folder does";
}

// A full disk, made real for this process alone with a file-size limit.
class FileSizeLimit {
 public:
  // Only the soft limit changes; writes past it fail with EFBIG, whose strerror text is "File too
  // large".
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Restores the saved limit so that the rest of the test process writes normally.
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

TEST(ProfileStore, AFullDiskKeepsTheOldFileAndTellsTheUserOnce) {
  TempDir dir;
  const std::string path = dir.File("album.palb");
  std::string original = "[Album]\nTitle=Old\n";
  for (int i = 1; i <= 300; ++i) original += "[p" + std::to_string(i) + ".jpg]\nImgWidth=1144\n";
  WriteFile(path, original);
  ScriptedUi ui;
  TINI ini(path);
  {
    // Half the original size is too small for any whole rewrite of the 300-section file, so every
    // write stops partway.
    FileSizeLimit full(original.size() / 2);
    EXPECT_FALSE(ini.WriteValue("Album", "Title", "New"));
    ini.WriteList("Images", "img", {"a.jpg", "b.jpg"}, 1);
    // Callers that must stop on a lost write learn of it, and why.
    const ListAppendResult added = ini.AppendUnlessListed("Images", "img", "c.jpg");
    EXPECT_EQ(added.outcome, ListAppend::kNotSaved);
    EXPECT_NE(added.failure.find("too large"), std::string::npos) << added.failure;
    // TryWriteValues returns a status whose message carries the same reason, without a second
    // message to the user.
    EXPECT_NE(ini.TryWriteValues({{"Album", "Title", "Newer"}}).message().find("too large"), std::string::npos);
  }
  EXPECT_EQ(ReadFile(path), original);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].text.find("too large"), std::string::npos) << ui.Messages()[0].text;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename(), "album.palb") << "no temporary left: " << entry.path();
  }
}

// Writing through the link must leave the link in place and change the target file. The target
// keeps its owner-read, owner-write and group-read permissions.
TEST(ProfileStore, KeepsPermissionsAndWritesThroughSymbolicLinks) {
  TempDir dir;
  const std::string real = dir.File("real/album.palb");
  WriteFile(real, "[Album]\nTitle=Old\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, dir.File("link.palb"));
  TINI(dir.File("link.palb")).WriteValue("Album", "Title", "New");
  EXPECT_TRUE(fs::is_symlink(dir.File("link.palb")));
  EXPECT_EQ(ReadFile(real), "[Album]\nTitle=New\n");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ProfileStore, ALargeFileIsReadAndKeptWhole) {
  TempDir dir;
  const std::string path = dir.File("big.palb");
  std::string big;
  // Reserving 52 MiB covers the roughly 50 MiB of text plus the last section, so the string is not
  // reallocated while it grows.
  big.reserve(52 << 20);
  for (int i = 0; big.size() < (50u << 20); ++i) {
    big += "[pic" + std::to_string(i) + ".jpg]\nOrgName=/photos/2024/" + std::string(60, 'p') +
           std::to_string(i) + ".jpg\n";
  }
  WriteFile(path, big);
  TINI ini(path);
  EXPECT_EQ(ini.ReadValue("pic7.jpg", "OrgName"), "/photos/2024/" + std::string(60, 'p') + "7.jpg");
  ini.WriteValue("Album", "Title", "Big");
  // The new section is appended after the untouched 50 MiB, which must be read and written back in
  // full.
  EXPECT_EQ(ReadFile(path), big + "[Album]\nTitle=Big\n");
}

}  // namespace
}  // namespace zarvenna
