/*
 * Decides and records which group file gives an album its links. Each public function goes through
 * GroupListsAlbum, which screens the path by extension, file type and size before parsing
 * anything, then compares every resolved entry with the album file by file identity, so two
 * spellings of one file match.
 */
#include "site/site_group.h"

#include <cstdint>
#include <filesystem>

#include "document/album_group.h"
#include "document/album_keys.h"
#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

// A group file lists albums, one short line each; anything far larger is
// not one.
constexpr std::uintmax_t kLargestGroupFile = 4u << 20;

// A remembered path relative to the album folder, as a user may write it.
std::string ResolveGroupFile(const TAlbum& album, const std::string& stored) {
  if (stored.empty() || fs::path(stored).is_absolute()) return stored;
  return (fs::path(album.AlbumDir()) / stored).string();
}

bool LooksLikeGroupFile(const std::string& path) {
  std::error_code error;
  if (path.empty() || !EqualsIgnoreAsciiCase(fs::path(path).extension().string(), ".galb")) return false;
  // symlink_status does not follow a link, so a symbolic link is not a regular file here and is
  // refused.
  const fs::file_status status = fs::symlink_status(path, error);
  if (error || !fs::is_regular_file(status)) return false;
  const std::uintmax_t size = fs::file_size(path, error);
  return !error && size <= kLargestGroupFile;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // A comparison that fails, for example on a path that does not exist, counts as different files.
  return !a.empty() && !b.empty() && fs::equivalent(a, b, error) && !error;
}

}  // namespace

bool GroupListsAlbum(const std::string& group_file, const TAlbum& album) {
  if (!LooksLikeGroupFile(group_file)) return false;
  const TINI group(group_file);
  for (const GroupAlbum& entry : GroupAlbums(group)) {
    if (SameFile(ResolveAlbumFile(group_file, entry.file_name), album.FileName())) return true;
  }
  return false;
}

std::string GroupForGeneration(const TAlbum& album, const std::string& open_group_file) {
  if (GroupListsAlbum(open_group_file, album)) return open_group_file;
  const std::string remembered =
      ResolveGroupFile(album, album.ReadValue(album::kAlbum, album::kLastGroup));
  if (GroupListsAlbum(remembered, album)) return remembered;
  return open_group_file;
}

void RememberGroup(TAlbum& album, const std::string& group_file) {
  if (!GroupListsAlbum(group_file, album)) return;
  std::error_code error;
  const fs::path absolute = fs::absolute(group_file, error);
  // When the path cannot be made absolute, the name is stored as given.
  album.WriteValue(album::kAlbum, album::kLastGroup,
                   error ? group_file : absolute.lexically_normal().string());
}

}  // namespace zarvenna
