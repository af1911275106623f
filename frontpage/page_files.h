// The files of a front page: reading them whole, and writing the page, its
// backup and its icons so that a crash leaves the old file or the new one and
// a symbolic link in their place is replaced, never written through.
//
// Thread-safe: plain functions without state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/status.h"

namespace zarvenna::frontpage {

// The whole file; NotFound (with the system's reason) when it cannot be read.
Result<std::string> ReadFileBytes(const std::string& path);

// Writes `bytes` as the file at `path` at once. A symbolic link at `path` is
// replaced by the file, so nothing lands where the link pointed.
Status WriteFileReplacingLink(const std::string& path, std::string_view bytes,
                              Durability durability = Durability::kFlushed);

// A page's text as lines, and the line end it uses ("\r\n" when its first line
// ends so, else "\n").
struct PageText {
  std::vector<std::string> lines;
  std::string line_end;
};
PageText SplitPage(std::string_view text);
// Each line followed by `line_end`.
std::string JoinPage(const std::vector<std::string>& lines, const std::string& line_end);

}  // namespace zarvenna::frontpage
