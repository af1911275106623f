// The recently opened album and group files, kept in the settings file as the
// numbered list [FileList] File1..., most recent first, at most five entries.
//
// Every call reads or writes the settings file at once through TINI; nothing is
// cached, so two windows or two processes see the same list.
#pragma once

#include <string>
#include <vector>

namespace zarvenna {

// The number of entries the program keeps. Entries that a hand edit put beyond
// it are neither moved nor removed.
constexpr int kMaxRecentFiles = 5;

// Records `file_path` as the most recent file: it moves to File1, the entries
// above its old place move down by one, and one pushed to position six is
// dropped. Paths compare with exact case. An empty path is ignored.
void AddRecentFile(const std::string& settings_path, const std::string& file_path);

// The list in order, File1 first, up to the first empty entry.
std::vector<std::string> RecentFiles(const std::string& settings_path);

// Removes every entry equal to `file_path` (exact case) and closes the gaps, in
// one write of the settings file.
void RemoveRecentFile(const std::string& settings_path, const std::string& file_path);

// The folder in which the "New Album" and "Open album" dialogs start: the parent
// of `open_album_dir` (empty when no album is open), else the parent of the most
// recent file's folder; when that folder does not exist, DefaultAlbumsDir(),
// created if needed; when that cannot be created, AppDir().
std::string AlbumDialogFolder(const std::string& open_album_dir);

}  // namespace zarvenna
