#include "document/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "document/settings_locations.h"
#include "document/tini.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

constexpr char kSection[] = "FileList";
constexpr char kPrefix[] = "File";

std::string EntryKey(int position) { return kPrefix + std::to_string(position); }

// The folder that holds `path`; a trailing "/" does not count as a level.
std::string ParentFolder(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return fs::path(path).parent_path().string();
}

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && fs::is_directory(path, ignored);
}

}  // namespace

void AddRecentFile(const std::string& settings_path, const std::string& file_path) {
  // Writing an empty File1 would end the list there and hide every entry.
  if (file_path.empty()) return;
  TINI settings(settings_path);
  // entries[k - 1] is Filek, up to the path's own place or the first free one.
  std::vector<std::string> entries;
  for (int position = 1;; ++position) {
    std::string entry = settings.ReadValue(kSection, EntryKey(position));
    if (entry.empty() || entry == file_path) break;
    entries.push_back(std::move(entry));
  }
  // All moves in one write, so a crash cannot leave an entry twice in the list.
  std::vector<ValueWrite> writes;
  const int moved = std::min<int>(static_cast<int>(entries.size()), kMaxRecentFiles - 1);
  for (int k = moved; k >= 1; --k) writes.push_back({kSection, EntryKey(k + 1), entries[k - 1]});
  writes.push_back({kSection, EntryKey(1), file_path});
  settings.WriteValues(writes);
}

std::vector<std::string> RecentFiles(const std::string& settings_path) {
  return TINI(settings_path).ReadList(kSection, kPrefix);
}

void RemoveRecentFile(const std::string& settings_path, const std::string& file_path) {
  TINI settings(settings_path);
  std::vector<std::string> entries = settings.ReadList(kSection, kPrefix);
  const auto kept = std::remove(entries.begin(), entries.end(), file_path);
  if (kept == entries.end()) return;
  entries.erase(kept, entries.end());
  settings.WriteList(kSection, kPrefix, entries, 1);
}

std::string AlbumDialogFolder(const std::string& open_album_dir) {
  std::string folder;
  if (!open_album_dir.empty()) {
    folder = ParentFolder(open_album_dir);
  } else {
    const std::vector<std::string> recent = RecentFiles(SettingsFilePath());
    if (!recent.empty()) folder = ParentFolder(ParentFolder(recent.front()));
  }
  if (IsFolder(folder)) return folder;

  const std::string albums = DefaultAlbumsDir();
  std::error_code ignored;
  fs::create_directories(albums, ignored);
  return IsFolder(albums) ? albums : AppDir();
}

}  // namespace zarvenna
