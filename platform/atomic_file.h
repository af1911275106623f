// Replacing a file's content all at once: the bytes go to a temporary file beside
// the target, which is flushed to disk and then renamed over the target. A crash,
// a kill or a full disk leaves either the old file or the new one, never half.
#pragma once

#include <string>
#include <string_view>

namespace zarvenna {

// Writes `bytes` as the new content of `path`. An existing file keeps its
// permissions; a symbolic link keeps pointing at the file it names, which is the
// one replaced. Returns the empty string on success, otherwise the reason (the
// old file is then untouched and no temporary file is left).
std::string ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// Removes temporary files that an earlier, killed writer left beside `path`.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace zarvenna
