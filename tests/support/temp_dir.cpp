/*
 * Gives each test a uniquely named folder under the system temporary folder, made with mkdtemp and
 * removed with its contents on destruction. It also provides whole-file write and read helpers,
 * and a scope that points HOME into its own TempDir. Teardown ignores every filesystem error.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace zarvenna::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zarvenna-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer in place; on failure path_ keeps the unreplaced
  // pattern.
  char* made = mkdtemp(pattern.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::path(pattern);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests make folders read-only; give the owner rights back so removal works.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& relative) const { return (path_ / relative).string(); }

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // Binary mode with truncate writes the bytes exactly, so CR LF and other line ends in fixtures
  // stay as given.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

ScopedHome::ScopedHome() {
  const char* home = std::getenv("HOME");
  old_home_ = home ? home : "";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  had_config_ = config != nullptr;
  old_config_ = config ? config : "";
  // XDG_CONFIG_HOME is unset so any configuration path falls back to the temporary HOME.
  setenv("HOME", home_.path().c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
}

ScopedHome::~ScopedHome() {
  setenv("HOME", old_home_.c_str(), 1);
  // A variable that was unset before stays unset after the scope, since only a previously set
  // value is restored.
  if (had_config_) setenv("XDG_CONFIG_HOME", old_config_.c_str(), 1);
}

}  // namespace zarvenna::testing
