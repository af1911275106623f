/*
 * Picks the auto-scroll direction from the pointer's height and the top visible row; an empty list
 * never scrolls.
 */
#include "app/drag_scroll.h"

namespace zarvenna {

int DragScrollDirection(int pointer_y, int row_height, int client_height, int top_row,
                        int row_count) {
  if (row_count <= 0) return 0;
  if (pointer_y < row_height && top_row > 0) return -1;
  if (pointer_y >= client_height && top_row < row_count - 1) return 1;
  return 0;
}

}  // namespace zarvenna
