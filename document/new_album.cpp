#include "document/new_album.h"

#include <filesystem>

#include "document/album_keys.h"
#include "document/talbum.h"
#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

// The file name with the first occurrence of its extension removed.
std::string BaseName(const fs::path& file) {
  std::string name = file.filename().string();
  const std::string extension = file.extension().string();
  if (extension.empty()) return name;
  const std::size_t at = AsciiLower(name).find(AsciiLower(extension));
  return name.erase(at, extension.size());
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         EqualsIgnoreAsciiCase(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

}  // namespace

NewAlbumLocation NewAlbumLocationFor(const std::string& chosen_file) {
  const fs::path chosen(chosen_file);
  std::string folder = chosen.parent_path().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string base = BaseName(chosen);
  if (!EndsWithIgnoringCase(folder, base)) folder += "/" + base;
  return {folder, folder + "/" + chosen.filename().string()};
}

void CreateAlbum(const NewAlbumLocation& location, const std::string& today) {
  TAlbum album(location.file);
  std::error_code ignored;
  fs::create_directories(fs::path(location.folder) / "images", ignored);
  fs::create_directories(fs::path(location.folder) / "thumbnails", ignored);
  const std::string title = BaseName(fs::path(location.file));
  album.WriteValues({{album::kAlbum, album::kDir, location.folder},
                     {album::kAlbum, album::kTitle, title},
                     {album::kAlbum, album::kName, title},
                     {album::kAlbum, album::kDateUpdated, today}});
}

}  // namespace zarvenna
