// Replacing files whole: symbolic links, long names, and the temporaries a
// killed writer leaves behind.
#include "platform/atomic_file.h"

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFileTest, ALinkIsFollowedOrReplacedAsTheCallerChose) {
  TempDir dir;
  struct Case {
    LinkPolicy links;
    std::string outside_after;
    bool still_a_link;
  };
  const Case cases[] = {
      {LinkPolicy::kFollow, "new", true},
      {LinkPolicy::kReplaceLink, "old", false},
  };
  for (const Case& c : cases) {
    const std::string outside = dir.File("elsewhere/file");
    const std::string link = dir.File("album/link");
    WriteFile(outside, "old");
    fs::create_directories(dir.File("album"));
    fs::remove(link);
    fs::create_symlink(outside, link);
    fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_TRUE(ReplaceFileAtomically(link, "new", c.links, Durability::kWhole).ok());
    EXPECT_EQ(ReadFile(outside), c.outside_after);
    EXPECT_EQ(ReadFile(link), "new");
    EXPECT_EQ(fs::is_symlink(link), c.still_a_link);
    EXPECT_EQ(Entries(dir.File("album")), std::vector<std::string>{"link"}) << "no temporary left";
    EXPECT_EQ(Entries(dir.File("elsewhere")), std::vector<std::string>{"file"}) << "no temporary left";
  }
  // The file made in place of a link takes the usual permissions, not those of
  // the file the link named.
  EXPECT_NE(fs::status(dir.File("album/link")).permissions() & fs::perms::group_read, fs::perms::none);
}

// Starts a writer of `path` in a child process and kills it halfway, as a
// full disk or a crash would, so that its temporary stays behind.
void KillAWriterHalfway(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    (void)ReplaceFileAtomically(path, "whole", LinkPolicy::kReplaceLink, Durability::kWhole);
    std::signal(SIGXFSZ, SIG_DFL);  // the writer ignores it; here it is the kill
    const rlimit one_byte{1, 1};
    setrlimit(RLIMIT_FSIZE, &one_byte);
    (void)ReplaceFileAtomically(path, "more than a byte", LinkPolicy::kReplaceLink,
                                Durability::kWhole);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
}

TEST(AtomicFileTest, NamesUpToTheFileSystemsLimitAreWrittenAndTheirStaleTemporariesRemoved) {
  for (const std::size_t length : {8u, 240u, 255u}) {
    TempDir dir;
    const std::string name(length, 'n');
    const std::string path = dir.File(name);
    EXPECT_TRUE(
        ReplaceFileAtomically(path, "content", LinkPolicy::kReplaceLink, Durability::kWhole).ok())
        << length;
    EXPECT_EQ(ReadFile(path), "content");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{name}) << length;

    KillAWriterHalfway(path);
    ASSERT_EQ(Entries(dir.path()).size(), 2u) << "the killed writer's temporary";
    RemoveStaleTemporaries(path, LinkPolicy::kReplaceLink);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{name}) << length;
    EXPECT_EQ(ReadFile(path), "whole");
  }
}

}  // namespace
}  // namespace zarvenna
