#include "pictures/move_album.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace zarvenna {

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string text) {
  for (char& c : text) c = LowerAscii(c);
  return text;
}

// A folder's spelling for comparing: absolute, normal, without a trailing separator.
std::string FolderKey(const std::string& folder) {
  std::error_code error;
  fs::path path = fs::absolute(folder, error);
  if (error) path = folder;
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool IsInside(const fs::path& inner, const fs::path& outer) {
  const std::string in = FolderKey(inner.string()) + "/";
  const std::string out = FolderKey(outer.string()) + "/";
  return in.compare(0, out.size(), out) == 0;
}

Status Failed(const std::string& what, const fs::path& path, const std::error_code& error) {
  return Status::IoError(what + " \"" + path.string() + "\": " + error.message());
}

// A regular file of the album and the size its copy must have.
struct ExpectedFile {
  fs::path relative;
  std::uintmax_t size;
};

// Copies the contents of `from` into the existing folder `to`; symbolic links
// are copied as links, never followed.
Status CopyContents(const fs::path& from, const fs::path& to, std::vector<ExpectedFile>& files) {
  std::error_code error;
  fs::recursive_directory_iterator it(from, fs::directory_options::none, error);
  if (error) return Failed("Can not read", from, error);
  for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::path source = it->path();
    const fs::path relative = source.lexically_relative(from);
    const fs::path target = to / relative;
    const fs::file_status status = it->symlink_status(error);
    if (error) return Failed("Can not read", source, error);
    if (fs::is_symlink(status)) {
      fs::copy_symlink(source, target, error);
    } else if (fs::is_directory(status)) {
      fs::create_directory(target, error);
    } else if (fs::is_regular_file(status)) {
      const std::uintmax_t size = fs::file_size(source, error);
      if (!error) fs::copy_file(source, target, fs::copy_options::none, error);
      if (!error) files.push_back({relative, size});
    }
    if (error) return Failed("Can not copy", source, error);
  }
  if (error) return Failed("Can not read", from, error);
  return Status::Ok();
}

Status VerifyCopy(const fs::path& to, const std::vector<ExpectedFile>& files) {
  for (const ExpectedFile& file : files) {
    std::error_code error;
    const fs::path copy = to / file.relative;
    const std::uintmax_t size = fs::file_size(copy, error);
    if (error) return Failed("Missing copy", copy, error);
    if (size != file.size) return Status::IoError("Incomplete copy \"" + copy.string() + "\"");
  }
  return Status::Ok();
}

// Renames `from` to `to` inside the new folder; a file of that name already
// there (copied from the album) would be lost, so it is refused.
Status RenameCopied(const fs::path& from, const fs::path& to) {
  if (from == to) return Status::Ok();
  std::error_code error;
  if (fs::exists(fs::symlink_status(to, error))) {
    return Status::IoError("\"" + to.string() + "\" exists already");
  }
  fs::rename(from, to, error);
  if (error) return Failed("Can not rename", from, error);
  return Status::Ok();
}

Status RenameStyleSheet(const fs::path& folder, const std::string& old_base, const std::string& new_base,
                        const std::string& suffix) {
  const fs::path from = folder / (old_base + suffix);
  std::error_code error;
  if (!fs::exists(fs::symlink_status(from, error))) return Status::Ok();
  return RenameCopied(from, folder / (new_base + suffix));
}

Status CopyAndRename(const fs::path& old_file, const fs::path& new_file) {
  const fs::path old_dir = old_file.parent_path();
  const fs::path new_dir = new_file.parent_path();
  std::vector<ExpectedFile> files;
  Status status = CopyContents(old_dir, new_dir, files);
  if (status.ok()) status = VerifyCopy(new_dir, files);
  if (status.ok()) status = RenameCopied(new_dir / old_file.filename(), new_file);
  const std::string old_base = old_file.stem().string();
  const std::string new_base = new_file.stem().string();
  if (status.ok()) status = RenameStyleSheet(new_dir, old_base, new_base, ".css");
  if (status.ok()) status = RenameStyleSheet(new_dir, old_base, new_base, "Thumb.css");
  return status;
}

}  // namespace

std::string MovedAlbumPath(const std::string& chosen) {
  fs::path path(chosen);
  path.replace_extension(".palb");
  return (path.parent_path() / path.stem() / path.filename()).string();
}

bool SameFolderIgnoringCase(const std::string& a, const std::string& b) {
  return LowerAscii(FolderKey(a)) == LowerAscii(FolderKey(b));
}

Status MoveAlbumFolder(const std::string& album_file, const std::string& new_path) {
  const fs::path old_file = fs::path(FolderKey(album_file));
  const fs::path new_file = fs::path(FolderKey(new_path));
  const fs::path old_dir = old_file.parent_path();
  const fs::path new_dir = new_file.parent_path();
  if (IsInside(new_dir, old_dir)) {
    return Status::Invalid("\"" + new_dir.string() + "\" lies inside the album folder");
  }
  std::error_code error;
  if (fs::exists(fs::symlink_status(new_dir, error))) {
    return Status::Invalid("\"" + new_dir.string() + "\" exists already");
  }
  fs::create_directories(new_dir.parent_path(), error);
  if (!error) fs::create_directory(new_dir, error);
  if (error) return Failed("Can not create", new_dir, error);

  const Status copied = CopyAndRename(old_file, new_file);
  if (!copied.ok()) {
    // The folder was made above, so everything in it is the partial copy.
    std::error_code ignored;
    fs::remove_all(new_dir, ignored);
    return copied;
  }
  // The complete album now lives in its new folder; a part of the old one
  // that cannot be removed is left behind rather than undoing the move.
  fs::remove_all(old_dir, error);
  return Status::Ok();
}

}  // namespace zarvenna
