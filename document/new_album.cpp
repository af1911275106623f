/*
 * Works out where a new album lives and then creates it. NewAlbumLocationFor turns the chosen file
 * name into an album folder and a file inside it. CreateAlbum makes that folder with its "images"
 * and "thumbnails" subfolders and only then writes the starting [Album] keys through TAlbum. A
 * folder that cannot be made stops the work before any album file is written.
 */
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
  // Example: for trip.palb the extension .palb is found at index 4 and removed, which gives trip.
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
  // Example: /home/u/trip.palb gives the folder /home/u/trip and the file /home/u/trip/trip.palb,
  // while /home/u/Trip/trip.palb stays in /home/u/Trip.
  if (!EndsWithIgnoringCase(folder, base)) folder += "/" + base;
  return {folder, folder + "/" + chosen.filename().string()};
}

Status CreateAlbum(const NewAlbumLocation& location, const std::string& today) {
  for (const char* folder : {"images", "thumbnails"}) {
    const fs::path path = fs::path(location.folder) / folder;
    std::error_code error;
    // An existing folder is not an error here, and a failure comes back in `error` instead of as
    // an exception.
    fs::create_directories(path, error);
    if (error) return Status::IoError("Cannot create folder " + path.string() + ". " + error.message());
  }
  TAlbum album(location.file);
  const std::string title = BaseName(fs::path(location.file));
  const Status saved = album.TryWriteValues({{album::kAlbum, album::kDir, location.folder},
                                             {album::kAlbum, album::kTitle, title},
                                             {album::kAlbum, album::kName, title},
                                             {album::kAlbum, album::kDateUpdated, today}});
  // The four keys are written in one call. On failure, its message follows the name of the album
  // file.
  if (saved.ok()) return saved;
  return Status::IoError("Cannot create album " + location.file + ". " + saved.message());
}

}  // namespace zarvenna
