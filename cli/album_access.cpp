#include "cli/album_access.h"

#include <filesystem>

#include "cli/commands.h"
#include "document/album_file.h"

namespace zarvenna::cli {
namespace {

std::string ExistingFile(const std::string& path, const char* extension, const char* what) {
  namespace fs = std::filesystem;
  if (fs::path(path).extension() != extension) {
    throw Failure(std::string("a ") + what + " file ends with " + extension + ": " + path);
  }
  if (!fs::is_regular_file(path)) throw Failure(std::string(what) + " file not found: " + path);
  return fs::absolute(path).lexically_normal().string();
}

}  // namespace

std::string ExistingAlbumFile(const std::string& path) {
  std::string file = ExistingFile(path, ".palb", "album");
  // Every command writes into an album it opens sooner or later; a file of the
  // user's that only carries the extension is left alone.
  if (!IsAlbumFile(file)) throw Failure(NotAnAlbumFileText(path));
  return file;
}

std::string ExistingGroupFile(const std::string& path) { return ExistingFile(path, ".galb", "group"); }

}  // namespace zarvenna::cli
