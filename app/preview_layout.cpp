/*
 * Computes the description panel's geometry in one pass: the largest picture box that fits above a
 * reserved strip, then the fields stacked below it. The leading side is sized by ProportionalSide;
 * if the other side overflows, it is clamped and the leading side is scaled back with Scale.
 */
#include "app/preview_layout.h"

#include <algorithm>

#include "app/proportional_side.h"

namespace zarvenna {
namespace {

// a × b ÷ c, rounded half up; 0 when c is 0.
int Scale(int a, int b, int c) {
  if (c <= 0) return 0;
  // Doubling both terms rounds half up: 3 × 1 ÷ 2 gives (6 + 2) ÷ 4 = 2.
  return static_cast<int>((2LL * a * b + c) / (2LL * c));
}

}  // namespace

PreviewPanelLayout LayoutPreview(const PreviewPanelInput& in) {
  PreviewPanelLayout out;
  const int max_width = std::max(0, in.panel_width - 2 * in.margin);
  // Everything below the picture: gap, name field, gap, description, bottom gap.
  const int path = in.path_field_height > 0 ? in.path_field_height + 2 : 0;
  // With the defaults and no path field this comes to 10 + 21 + 2 + 60 + 10 = 103 pixels.
  const int below = 10 + in.name_field_height + 2 + in.min_description_height + path + 10;
  const int max_height = std::max(0, in.panel_height - in.image_top - below);

  int width = 0;
  int height = 0;
  if (in.picture_width > 0 && in.picture_height > 0) {
    if (in.picture_width > in.picture_height) {
      width = max_width;
      height = ProportionalSide(in.picture_width, in.picture_height, width, max_height, "h");
      if (height > max_height) {
        height = max_height;
        // Example: a 400 × 300 picture with max_width 300 gets height 225; with max_height 200 it
        // becomes 200 × 267.
        width = Scale(height, in.picture_width, in.picture_height);
      }
    } else {
      height = max_height;
      width = ProportionalSide(in.picture_width, in.picture_height, max_width, height, "w");
      if (width > max_width) {
        width = max_width;
        height = Scale(width, in.picture_height, in.picture_width);
      }
    }
  }
  out.image_left = in.margin;
  out.image_top = in.image_top;
  out.image_width = width;
  out.image_height = height;
  out.name_field_top = in.image_top + height + 10;
  out.name_label_top = out.name_field_top + 5;
  out.description_top = out.name_field_top + in.name_field_height + 2;
  out.description_height = std::max(0, in.panel_height - 10 - path - out.description_top);
  out.path_field_top = out.description_top + out.description_height + 2;
  return out;
}

}  // namespace zarvenna
