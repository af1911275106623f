// Checks shared by the subcommands that work on existing files.
#pragma once

#include <string>

namespace zarvenna::cli {

// The absolute path of an existing album file; throws Failure otherwise, also
// for a file that is not an album ("PATH" is not an album file).
std::string ExistingAlbumFile(const std::string& path);
// The same for a group file.
std::string ExistingGroupFile(const std::string& path);

}  // namespace zarvenna::cli
