// Dragging display pictures out of the preview to a file manager: when a drag
// starts and which files it carries. The face performs the drag itself.
#pragma once

#include <string>
#include <vector>

namespace zarvenna {

// A press on the preview becomes a drag once the pointer has moved this many
// pixels from the press point, horizontally or vertically.
inline constexpr int kDragOutDistance = 10;

// `dx`, `dy`: the pointer's distance from the press point. `one_button`: the
// left or the right button alone is held, and no modifier key.
bool DragOutStarts(int dx, int dy, bool one_button);

// The display pictures (album_dir/images/N) of `pictures` that exist, in order.
std::vector<std::string> DragOutFiles(const std::string& album_dir,
                                      const std::vector<std::string>& pictures);

}  // namespace zarvenna
