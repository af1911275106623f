// "Original Path": pointing pictures at the folder their original files were
// moved to, so that rotation and re-import find them again.
#pragma once

#include <string>
#include <vector>

#include "document/talbum.h"

namespace zarvenna {

inline constexpr char kOriginalPathTitle[] = "Find new original path for pictures";

// Where the folder picker starts: [Album] LastImported; when that is empty,
// [Images] RootDir of `settings_file`; when still empty or not a folder, the
// root of the file system.
std::string OriginalPathStartFolder(const TAlbum& album, const std::string& settings_file);

// "Do you want to change original path for selected picture(s) to %s?"
std::string OriginalPathQuestion(const std::string& folder);

// For each of `pictures`, in order: when `folder` holds a file of the
// picture's name, [picture] OrgName becomes that file's path; other pictures
// are left as they were. Returns the pictures changed.
std::vector<std::string> ChangeOriginalPaths(TAlbum& album, const std::string& folder,
                                             const std::vector<std::string>& pictures);

}  // namespace zarvenna
