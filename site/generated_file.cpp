/*
 * Reads templates as bytes or lines, fills in their tokens, and writes generated files through
 * ReplaceFileAtomically; it also builds the messages for failed file steps and the name forms a
 * picture's page takes. ReadBytes feeds LoadLines. SaveLines joins the lines, encodes them and
 * hands the bytes to SaveBytes, which makes a read-only file writable before the replacement.
 */
#include "site/generated_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "site/replace_token.h"
#include "platform/atomic_file.h"
#include "site/html_escape.h"
#include "site/page_encoding.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

// Lets unique_ptr close the FILE on every return path of ReadBytes.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The reason std::filesystem and the C library give, in the system's words.
std::string Reason(int error) { return std::strerror(error); }

}  // namespace

void ReplaceTokens(const TokenTable& table, TextLines& lines) {
  for (std::size_t index = 0; index < lines.size(); ++index) {
    for (const TokenValue& entry : table) ReplaceToken(entry.token, entry.value, lines, index);
  }
}

Result<std::string> ReadBytes(const std::string& path) {
  // errno is cleared so that an fopen failure that sets no code falls back to ENOENT and is
  // reported as NotFound; any other code becomes an IoError.
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    const int error = errno ? errno : ENOENT;
    return error == ENOENT ? Status::NotFound(Reason(error)) : Status::IoError(Reason(error));
  }
  std::string bytes;
  char buffer[1 << 15];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, got);
    // A short read means end of file or an error; ferror below tells the two apart.
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) return Status::IoError(Reason(errno ? errno : EIO));
  return bytes;
}

Result<TextLines> LoadLines(const std::string& path) {
  Result<std::string> bytes = ReadBytes(path);
  if (!bytes.ok()) return bytes.status();
  return SplitLines(bytes.value());
}

Status SaveBytes(const std::string& path, std::string_view bytes) {
  // A link in the album folder is replaced, never written through, and the
  // file it names keeps its permissions.
  std::error_code error;
  // symlink_status does not follow a link, so only a regular file without owner write gets that
  // bit added, and a link's target keeps its mode. A failure here is ignored and left for the
  // replacement to report.
  const fs::file_status status = fs::symlink_status(path, error);
  if (!error && fs::is_regular_file(status) &&
      (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
  }
  // A page can always be generated again: whole is enough, no flush to disk.
  return ReplaceFileAtomically(path, bytes, LinkPolicy::kReplaceLink, Durability::kWhole);
}

Status SaveLines(const std::string& path, const TextLines& lines, const PageEncoding* encoding) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += encoding ? encoding->Encode(line) : line;
    // Every line, the last one too, ends in CR LF; an empty list gives an empty file.
    bytes += "\r\n";
  }
  return SaveBytes(path, bytes);
}

std::string CannotOpenText(const std::string& path, const std::string& reason) {
  return "Cannot open file \"" + path + "\". " + reason;
}

std::string CannotCreateText(const std::string& path, const std::string& reason) {
  return "Cannot create file \"" + path + "\". " + reason;
}

std::string CannotCopyText(const std::string& from, const std::string& to) {
  return "Can not copy " + from + " to " + to;
}

std::string PictureBaseName(const std::string& file_name) {
  const std::size_t slash = file_name.rfind('/');
  const std::size_t dot = file_name.rfind('.');
  // A dot before the last slash belongs to a folder name, so "a.b/pic" is returned whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file_name;
  return file_name.substr(0, dot);
}

std::string PicturePageName(const std::string& file_name) {
  return EscapeUrlSegment(PictureBaseName(file_name));
}

}  // namespace zarvenna
