/*
 * Reads and writes front-page files whole and splits page text into lines. ReadFileBytes refuses
 * anything that is not a regular file before opening it. WriteFileReplacingLink hands the write to
 * ReplaceFileAtomically with the link-replacing policy and prefixes any failure with the path.
 * SplitPage records the line end in use, and JoinPage writes lines back with it.
 */
#include "frontpage/page_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/text_helpers.h"

namespace zarvenna::frontpage {

namespace fs = std::filesystem;

Result<std::string> ReadFileBytes(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return Status::NotFound(path + ": no such file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::NotFound(path + ": " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only badbit counts as a read failure; reaching the end of the file is the normal stop.
  if (in.bad()) return Status::IoError(path + ": cannot be read");
  return bytes;
}

Status WriteFileReplacingLink(const std::string& path, std::string_view bytes,
                              Durability durability) {
  const Status written = ReplaceFileAtomically(path, bytes, LinkPolicy::kReplaceLink, durability);
  if (!written.ok()) return Status::IoError(path + ": " + written.message());
  return written;
}

PageText SplitPage(std::string_view text) {
  PageText page;
  page.lines = SplitLines(text);
  const std::size_t newline = text.find('\n');
  // Only the first newline decides: "a\r\nb\nc" gives "\r\n", and text with no newline, or one at
  // position 0, gets "\n".
  page.line_end = newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
  return page;
}

std::string JoinPage(const std::vector<std::string>& lines, const std::string& line_end) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    // Every line, the last included, gets a line end, so the result ends with one unless lines is
    // empty.
    text += line_end;
  }
  return text;
}

}  // namespace zarvenna::frontpage
