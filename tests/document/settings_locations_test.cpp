/*
 * Checks how DocumentsDir, SettingsFilePath, DefaultAlbumsDir, AppDir and TemplatesDir find their
 * folders. Each test runs under a ScopedHome, which points HOME at a fresh temporary folder.
 * DocumentsDir is driven by user-dirs.dirs, read from an absolute XDG_CONFIG_HOME or else from
 * ~/.config. The table of cases fixes which lines of that file count and which fall back to
 * ~/Documents. The settings file and albums folder are derived anew from the documents folder on
 * every call. TemplatesDir switches to the program folder as soon as that folder holds
 * TmpIndex.htm.
 */
#include "document/settings_locations.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::ScopedHome;
using testing::TempDir;
using testing::WriteFile;

// Each case writes ~/.config/user-dirs.dirs; "<HOME>" in both columns stands
// for the temporary home folder.
struct UserDirsCase {
  // Passed to SCOPED_TRACE, so a failing expectation names its row.
  const char* name;
  const char* file;  // nullptr: no file at all
  // The path DocumentsDir must return, still holding the <HOME> placeholder.
  const char* expected;
};

// Replaces every "<HOME>" (6 characters) with `home`; each search starts again from the beginning
// of the text, not after the last replacement.
std::string ExpandHome(std::string text, const std::string& home) {
  for (auto at = text.find("<HOME>"); at != std::string::npos; at = text.find("<HOME>")) {
    text.replace(at, 6, home);
  }
  return text;
}

TEST(DocumentsDirTest, FollowsTheXdgUserDirsFile) {
  // Each invalid row (relative, unquoted, unclosed quote, $HOMEPAGE, longer key, commented out)
  // must give the ~/Documents fallback. The tool-written row must still find its value among CR LF
  // endings, padding around "=" and other keys.
  const UserDirsCase cases[] = {
      {"no file", nullptr, "<HOME>/Documents"},
      {"home relative", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "<HOME>/Docs"},
      {"braced home", "XDG_DOCUMENTS_DIR=\"${HOME}/Docs\"\n", "<HOME>/Docs"},
      {"trailing slash", "XDG_DOCUMENTS_DIR=\"$HOME/My Files/\"\n", "<HOME>/My Files"},
      {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", "<HOME>"},
      {"absolute", "XDG_DOCUMENTS_DIR=\"<HOME>/elsewhere/docs\"\n", "<HOME>/elsewhere/docs"},
      {"written by the tool",
       "# This file is written by xdg-user-dirs-update\n"
       "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\n"
       "  XDG_DOCUMENTS_DIR = \"$HOME/Papers\"  \r\n"
       "XDG_MUSIC_DIR=\"$HOME/Music\"\r\n",
       "<HOME>/Papers"},
      {"escaped quote", "XDG_DOCUMENTS_DIR=\"$HOME/a \\\"b\\\"\"\n", "<HOME>/a \"b\""},
      {"last assignment wins",
       "XDG_DOCUMENTS_DIR=\"$HOME/First\"\nXDG_DOCUMENTS_DIR=\"$HOME/Second\"\n", "<HOME>/Second"},
      {"commented out", "#XDG_DOCUMENTS_DIR=\"$HOME/No\"\n", "<HOME>/Documents"},
      {"relative is invalid", "XDG_DOCUMENTS_DIR=\"Docs\"\n", "<HOME>/Documents"},
      {"unquoted is invalid", "XDG_DOCUMENTS_DIR=$HOME/Docs\n", "<HOME>/Documents"},
      {"unclosed quote", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\n", "<HOME>/Documents"},
      {"other variable", "XDG_DOCUMENTS_DIR=\"$HOMEPAGE/Docs\"\n", "<HOME>/Documents"},
      {"longer key", "XDG_DOCUMENTS_DIRS=\"$HOME/Docs\"\n", "<HOME>/Documents"},
  };
  // ScopedHome is built inside the loop, so each row gets its own home, and no file or folder from
  // one row is seen by the next.
  for (const UserDirsCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedHome home;
    const std::string home_dir = home.path().string();
    // A nullptr row writes nothing; in the "absolute" row, the <HOME> inside the file text is
    // expanded too, so the file names a real absolute path.
    if (c.file) WriteFile(home.path() / ".config/user-dirs.dirs", ExpandHome(c.file, home_dir));
    const std::string expected = ExpandHome(c.expected, home_dir);
    EXPECT_EQ(DocumentsDir(), expected);
    // Even the fallback folder must exist after the call, so DocumentsDir is expected to create
    // what it returns.
    EXPECT_TRUE(fs::is_directory(expected)) << "the documents folder is created";
  }
}

// Sets XDG_CONFIG_HOME for the scope; ScopedHome has already unset it.
class ScopedConfigHome {
 public:
  ScopedConfigHome() = default;
  // Unsets rather than restores, returning to the state ScopedHome left.
  ~ScopedConfigHome() { unsetenv("XDG_CONFIG_HOME"); }
  // The third argument 1 overwrites an earlier value, which the second Set in the test relies on.
  void Set(const char* value) { setenv("XDG_CONFIG_HOME", value, 1); }
};

// While both files exist, the one under XDG_CONFIG_HOME wins; $HOME in it still expands to the
// temporary home, not to the config folder.
TEST(DocumentsDirTest, ReadsTheFileUnderXdgConfigHome) {
  ScopedHome home;
  ScopedConfigHome config_home;
  TempDir config;
  WriteFile(config.path() / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/FromConfigHome\"\n");
  WriteFile(home.path() / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/FromHome\"\n");
  config_home.Set(config.path().c_str());
  EXPECT_EQ(DocumentsDir(), home.path().string() + "/FromConfigHome");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  config_home.Set("relative/config");
  // With the relative value ignored, lookup falls back to ~/.config/user-dirs.dirs and its
  // FromHome entry.
  EXPECT_EQ(DocumentsDir(), home.path().string() + "/FromHome");
}

// Both derived paths hang below <documents>/Zarvenna. The file written later moves the documents
// folder, and the very next SettingsFilePath call must already see it, so nothing is cached.
TEST(DocumentsDirTest, FilesBelowTheDocumentsFolderFollowItWithoutCaching) {
  ScopedHome home;
  const std::string documents = home.path().string() + "/Documents";
  EXPECT_EQ(SettingsFilePath(), documents + "/Zarvenna/Settings/Zarvenna.ini");
  EXPECT_EQ(DefaultAlbumsDir(), documents + "/Zarvenna/PhotoAlbums");
  EXPECT_FALSE(fs::exists(SettingsFilePath())) << "only the documents folder is created";
  EXPECT_FALSE(fs::exists(DefaultAlbumsDir()));

  WriteFile(home.path() / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Moved\"\n");
  EXPECT_EQ(SettingsFilePath(), home.path().string() + "/Moved/Zarvenna/Settings/Zarvenna.ini");
}

// app_tests is the name of the running test program here, so the folder AppDir returns must
// contain it, with no trailing slash.
TEST(AppDirTest, IsTheFolderOfTheRunningProgram) {
  const std::string app_dir = AppDir();
  EXPECT_FALSE(app_dir.ends_with('/'));
  EXPECT_TRUE(fs::is_regular_file(app_dir + "/app_tests"));
}

// Removes a file the test put into the program's folder, on every path.
class ScopedFile {
 public:
  // The content is a placeholder; only the file's existence matters to TemplatesDir.
  explicit ScopedFile(fs::path path) : path_(std::move(path)) { WriteFile(path_, "<html>"); }
  ~ScopedFile() {
    // The error_code overload keeps a failing remove from throwing out of the destructor.
    std::error_code ignored;
    fs::remove(path_, ignored);
  }

 private:
  fs::path path_;
};

// If the program folder already holds TmpIndex.htm, only its choice can be checked. Otherwise the
// installed share folder must be chosen first, and the program folder on the next call after the
// marker appears.
TEST(TemplatesDirTest, PrefersTheProgramFolderWhenItHoldsTheTemplates) {
  const std::string marker = AppDir() + "/TmpIndex.htm";
  if (fs::exists(marker)) {
    EXPECT_EQ(TemplatesDir(), AppDir());
    return;
  }
  EXPECT_TRUE(TemplatesDir().ends_with("/share/zarvenna/templates"));
  EXPECT_NE(TemplatesDir(), AppDir());
  // The marker is removed again by ScopedFile's destructor when the test returns.
  ScopedFile templates(marker);
  EXPECT_EQ(TemplatesDir(), AppDir());
}

}  // namespace
}  // namespace zarvenna
