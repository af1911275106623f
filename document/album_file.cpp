#include "document/album_file.h"

#include <filesystem>

#include "document/album_keys.h"
#include "document/tini.h"

namespace zarvenna {

bool IsAlbumFile(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  // Every album the program makes is created with its [Album] keys.
  return TINI(path).HasSection(album::kAlbum);
}

std::string NotAnAlbumFileText(const std::string& path) {
  return "\"" + path + "\" is not an album file";
}

}  // namespace zarvenna
