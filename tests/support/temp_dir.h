// A fresh temporary folder per test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace zarvenna::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // path() / relative, as a string.
  std::string File(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// Writes `content` to `path` as it is (creating folders); for fixtures.
void WriteFile(const std::filesystem::path& path, const std::string& content);
// The whole content of `path`; empty when missing.
std::string ReadFile(const std::filesystem::path& path);

// Points HOME (and XDG_CONFIG_HOME) at a temporary folder for the scope, so the
// settings file and documents folder of a test never touch the real ones.
class ScopedHome {
 public:
  ScopedHome();
  ~ScopedHome();
  const std::filesystem::path& path() const { return home_.path(); }

 private:
  TempDir home_;
  std::string old_home_;
  std::string old_config_;
  bool had_config_ = false;
};

}  // namespace zarvenna::testing
