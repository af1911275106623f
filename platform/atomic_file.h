// Replacing a file's content all at once: the bytes go to a temporary file beside
// the target, which is flushed to disk and then renamed over the target. A crash,
// a kill or a full disk leaves either the old file or the new one, never half.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace zarvenna {

// Whether the new content reaches the disk before it replaces the old one. Files
// that cannot be made again (albums, settings) are flushed, so that even a power
// cut leaves the old or the new file; files generated from them (web pages) need
// only be whole for as long as the machine runs, and skip the costly flush.
enum class Durability { kFlushed, kWhole };

// What a write does when `path` is a symbolic link. A user may keep a document
// of ours elsewhere and link to it, so documents follow their links. Pictures
// and pages are written into folders that come from strangers, where a link
// could name any file on the disk: the link itself is replaced.
enum class LinkPolicy {
  kFollow,       // the file the link names is replaced; the link stays
  kReplaceLink,  // the link becomes a regular file; what it named is untouched
};

// Writes `bytes` as the new content of `path`. An existing file keeps its
// permissions (a link replaced under kReplaceLink lends none: the new file gets
// the usual ones). A failure (kIoError, with the reason) leaves the old file
// untouched and no temporary file.
Status ReplaceFileAtomically(const std::string& path, std::string_view bytes, LinkPolicy links,
                             Durability durability = Durability::kFlushed);

// Removes temporary files that an earlier, killed writer of `path` left
// behind; `links` as the writer's.
void RemoveStaleTemporaries(const std::string& path, LinkPolicy links);

}  // namespace zarvenna
