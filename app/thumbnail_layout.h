// Where the thumbnails view places each thumbnail: left to right in rows that
// wrap before the box's right edge, 2 pixels apart.
#pragma once

#include <string>
#include <vector>

namespace zarvenna {

struct ThumbnailItem {
  std::string name;  // the picture's file name
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Places `thumbnails` (name and size; x and y ignored) in a box `box_width`
// wide, in order. A thumbnail already in `placed` keeps its place and size, as
// its control is reused; the others are placed at the running position.
std::vector<ThumbnailItem> LayoutThumbnails(const std::vector<ThumbnailItem>& thumbnails,
                                            int box_width,
                                            const std::vector<ThumbnailItem>& placed);

}  // namespace zarvenna
