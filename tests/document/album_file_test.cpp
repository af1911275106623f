// The one rule that tells an album file from any other file opened as one.
#include "document/album_file.h"

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Each file is made read-only first. Asking must leave both its bytes and its missing owner-write
// bit unchanged.
TEST(AlbumFile, OnlyAFileWithAnAlbumSectionIsAnAlbumAndAskingChangesNothing) {
  TempDir dir;
  std::string random_bytes;
  // Produces fixed, varied bytes: i = 0 gives 7, and i = 1 gives 60.
  for (int i = 0; i < 300; ++i) random_bytes += static_cast<char>((i * 53 + 7) % 256);
  struct Case {
    const char* name;
    std::string content;
    bool album;
  } cases[] = {
      {"album.palb", "[Album]\nName=Trip\n", true},
      {"bare.palb", "; kept\n  [ album ]\n", true},
      {"notes.palb", "shopping list\nmilk\n", false},
      {"empty.palb", "", false},
      {"random.palb", random_bytes, false},
      {"group.galb", "[Group]\nName=G\n[Albums]\nAlbum1=A\n[A]\nPAlbFileName=/a.palb\n", false},
      {"images.palb", "[Images]\nimg1=a.jpg\n", false},
  };
  // "bare.palb" shows that a comment line, spaces inside the brackets and lower case still count
  // as an Album section. A [Group] or [Images] file does not.
  for (const Case& c : cases) {
    const std::string path = dir.File(c.name);
    WriteFile(path, c.content);
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(IsAlbumFile(path), c.album) << c.name;
    EXPECT_EQ(ReadFile(path), c.content) << c.name;
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none) << c.name;
  }
  fs::create_symlink(dir.File("album.palb"), dir.File("link.palb"));
  // A symlink to an album file counts as one, but a folder named *.palb does not.
  EXPECT_TRUE(IsAlbumFile(dir.File("link.palb")));
  fs::create_directories(dir.File("folder.palb"));
  EXPECT_FALSE(IsAlbumFile(dir.File("folder.palb")));
  EXPECT_FALSE(IsAlbumFile(dir.File("missing/missing.palb")));
  // A path under a missing folder is answered false without creating that folder. An empty path is
  // also false.
  EXPECT_FALSE(fs::exists(dir.File("missing"))) << "asking makes no folder";
  EXPECT_FALSE(IsAlbumFile(""));
  EXPECT_EQ(NotAnAlbumFileText("/a/notes.palb"), "\"/a/notes.palb\" is not an album file");
}

}  // namespace
}  // namespace zarvenna
