#include "document/settings_locations.h"
#include "platform/text_helpers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
#include <vector>

#ifndef ZARVENNA_INSTALL_PREFIX
#define ZARVENNA_INSTALL_PREFIX "/usr/local"
#endif

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR";

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// base + "/" + relative, without doubling the separator when base is "/".
std::string JoinPath(const std::string& base, std::string_view relative) {
  return (base.ends_with('/') ? base : base + "/") + std::string(relative);
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// $HOME, or the password database's home when HOME is unset or empty (as under
// some service managers).
std::string HomeDir() {
  std::string home = EnvironmentValue("HOME");
  if (!home.empty()) return WithoutTrailingSlash(home);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir) {
    return WithoutTrailingSlash(found->pw_dir);
  }
  return "/";
}

// XDG base directories must be absolute; a relative one is to be ignored.
std::string ConfigHome(const std::string& home) {
  const std::string config = EnvironmentValue("XDG_CONFIG_HOME");
  if (!config.empty() && config.front() == '/') return WithoutTrailingSlash(config);
  return JoinPath(home, ".config");
}

// The value of one assignment in user-dirs.dirs. The file is a shell fragment
// that xdg-user-dirs writes as "$HOME/relative" or "/absolute" inside double
// quotes, escaping with "\"; any other form is not a valid entry.
std::optional<std::string> DocumentsValue(std::string_view line, const std::string& home) {
  line = TrimBlanksAndCr(line);
  if (!line.starts_with(kDocumentsKey)) return std::nullopt;
  line.remove_prefix(kDocumentsKey.size());
  line = TrimBlanksAndCr(line);
  if (!line.starts_with('=')) return std::nullopt;
  line = TrimBlanksAndCr(line.substr(1));
  if (line.size() < 2 || line.front() != '"') return std::nullopt;
  std::string value;
  std::size_t i = 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value += line[i];
  }
  if (i >= line.size()) return std::nullopt;  // no closing quote

  for (std::string_view home_token : {"$HOME", "${HOME}"}) {
    if (value.starts_with(home_token) &&
        (value.size() == home_token.size() || value[home_token.size()] == '/')) {
      const std::string rest = value.substr(home_token.size());
      return rest.empty() ? home : WithoutTrailingSlash(JoinPath(home, rest.substr(1)));
    }
  }
  if (value.starts_with('/')) return WithoutTrailingSlash(value);
  return std::nullopt;
}

// The last valid assignment wins, as when the shell sources the file.
std::optional<std::string> XdgDocumentsDir(const std::string& home) {
  std::ifstream in(JoinPath(ConfigHome(home), "user-dirs.dirs"));
  std::optional<std::string> found;
  for (std::string line; std::getline(in, line);) {
    if (TrimBlanksAndCr(line).starts_with('#')) continue;
    if (auto value = DocumentsValue(line, home)) found = std::move(value);
  }
  return found;
}

}  // namespace

std::string DocumentsDir() {
  const std::string home = HomeDir();
  const std::string documents = XdgDocumentsDir(home).value_or(JoinPath(home, "Documents"));
  // A folder that cannot be made shows up later, when a file in it is written.
  std::error_code ignored;
  fs::create_directories(documents, ignored);
  return documents;
}

std::string SettingsFilePath() { return JoinPath(DocumentsDir(), "Zarvenna/Settings/Zarvenna.ini"); }

std::string DefaultAlbumsDir() { return JoinPath(DocumentsDir(), "Zarvenna/PhotoAlbums"); }

std::string AppDir() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  // Without /proc (a bare chroot) the working folder is the best remaining guess.
  if (error) return WithoutTrailingSlash(fs::current_path(error).string());
  return WithoutTrailingSlash(program.parent_path().string());
}

std::string TemplatesDir() {
  const std::string app_dir = AppDir();
  std::error_code ignored;
  if (fs::is_regular_file(JoinPath(app_dir, "TmpIndex.htm"), ignored)) return app_dir;
  return WithoutTrailingSlash(ZARVENNA_INSTALL_PREFIX) + "/share/zarvenna/templates";
}

}  // namespace zarvenna
