// The picture list scrolls by itself while a drag is held at its top or bottom
// edge, one line per tick of a 100 ms timer.
#pragma once

namespace zarvenna {

inline constexpr int kDragScrollIntervalMs = 100;

// -1 to scroll one line up, 1 down, 0 to stop. Up while the pointer is within
// one row height of the top and the first row is not the top visible one; down
// while it is at or below the bottom of the client area and the last row is not
// the top visible one.
int DragScrollDirection(int pointer_y, int row_height, int client_height, int top_row,
                        int row_count);

}  // namespace zarvenna
