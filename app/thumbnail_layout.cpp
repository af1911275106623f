#include "app/thumbnail_layout.h"

#include <algorithm>

namespace zarvenna {

std::vector<ThumbnailItem> LayoutThumbnails(const std::vector<ThumbnailItem>& thumbnails,
                                            int box_width,
                                            const std::vector<ThumbnailItem>& placed) {
  constexpr int kGap = 2;
  std::vector<ThumbnailItem> result;
  int x = kGap;
  int y = kGap;
  for (const ThumbnailItem& thumbnail : thumbnails) {
    auto old = std::find_if(placed.begin(), placed.end(),
                            [&](const ThumbnailItem& item) { return item.name == thumbnail.name; });
    ThumbnailItem item = old != placed.end() ? *old : thumbnail;
    if (old == placed.end()) {
      item.x = x;
      item.y = y;
    }
    result.push_back(item);
    // The next one would not fit: the row wraps, 20 pixels short of the edge
    // to leave room for the box's scroll bar.
    x += item.width + kGap;
    if (box_width - 20 < x + item.width + kGap) {
      x = kGap;
      y += item.height + kGap;
    }
  }
  return result;
}

}  // namespace zarvenna
