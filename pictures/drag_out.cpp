/*
 * Decides when a pointer move with one button starts dragging pictures out, and lists the existing
 * display picture files of the dragged pictures, in their order.
 */
#include "pictures/drag_out.h"

#include <cstdlib>

#include "document/picture_files.h"

namespace zarvenna {

bool DragOutStarts(int dx, int dy, bool one_button) {
  return one_button && (std::abs(dx) >= kDragOutDistance || std::abs(dy) >= kDragOutDistance);
}

std::vector<std::string> DragOutFiles(const std::string& album_dir,
                                      const std::vector<std::string>& pictures) {
  std::vector<std::string> files;
  for (const std::string& picture : pictures) {
    // A name that is not a plain file name could reach outside the album's folders, so it is
    // dropped.
    if (!IsPlainFileName(picture)) continue;
    std::string file = PictureFile(album_dir, "images", picture);
    if (FileExists(file)) files.push_back(std::move(file));
  }
  return files;
}

}  // namespace zarvenna
