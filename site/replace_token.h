// Template substitution: tokens such as ~~ALBUM_TITLE~~ in a template loaded as
// lines are replaced one line at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvenna {

// Replaces every occurrence of `token` in lines[index], ASCII letters matched
// without regard to case, by `replacement` inserted verbatim. The line is
// scanned once from left to right and the scan resumes behind each inserted
// replacement, so a replacement that holds the token is not replaced again.
// True when the line changed. An empty token or an index outside the list
// changes nothing.
bool ReplaceToken(std::string_view token, std::string_view replacement,
                  std::vector<std::string>& lines, std::size_t index);

}  // namespace zarvenna
