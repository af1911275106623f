/*
 * Checks three layout calculations that take plain numbers and return positions or a direction:
 * thumbnails placed in wrapped rows, the preview panel's picture and fields, and the scroll
 * direction while dragging near a list's edges. The expected values are worked out by hand from
 * the inputs.
 */
#include <gtest/gtest.h>

#include "app/drag_scroll.h"
#include "app/preview_layout.h"
#include "app/thumbnail_layout.h"

namespace zarvenna {
namespace {

TEST(ThumbnailLayoutTest, RowsWrapBeforeTheBoxsRightEdge) {
  // Box 150 wide: wrap once x + width + 2 passes 130.
  const std::vector<ThumbnailItem> thumbs = {
      {"a", 0, 0, 40, 30}, {"b", 0, 0, 40, 30}, {"c", 0, 0, 40, 20}, {"d", 0, 0, 40, 30}};
  // With the 2 pixel margin, the left edges run 2, 44 and 86, each one 40 + 2 past the last. d
  // would start at 128, and 128 + 40 + 2 passes 130, so it wraps. Its top of 24 is 2 + 20 + 2,
  // taken from c, the last item in the row, not from the taller a and b.
  const std::vector<ThumbnailItem> placed = LayoutThumbnails(thumbs, 150, {});
  struct Where {
    int x, y;
  };
  const Where expected[] = {{2, 2}, {44, 2}, {86, 2}, {2, 24}};  // the row below c's height
  ASSERT_EQ(placed.size(), 4u);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].x, expected[i].x) << i;
    EXPECT_EQ(placed[i].y, expected[i].y) << i;
  }
}

TEST(ThumbnailLayoutTest, AThumbnailAlreadyPlacedKeepsItsPlace) {
  const std::vector<ThumbnailItem> thumbs = {{"a", 0, 0, 40, 30}, {"b", 0, 0, 40, 30}};
  // The third argument gives earlier placements by name. a keeps 100,50 from it, while b is placed
  // as if a had filled the first slot.
  const std::vector<ThumbnailItem> placed = LayoutThumbnails(thumbs, 400, {{"a", 100, 50, 40, 30}});
  EXPECT_EQ(placed[0].x, 100);
  EXPECT_EQ(placed[0].y, 50);
  EXPECT_EQ(placed[1].x, 44);
  EXPECT_EQ(placed[1].y, 2);
}

TEST(PreviewLayoutTest, WidePicturesTakeTheWidthAndTallOnesTheHeight) {
  PreviewPanelInput in;
  in.panel_width = 316;
  in.panel_height = 600;
  in.picture_width = 400;
  in.picture_height = 300;
  PreviewPanelLayout out = LayoutPreview(in);
  // The 400x300 picture is scaled to 300 wide, which makes it 300 x 300 / 400 = 225 high. The
  // fields start 10 below the picture's bottom at 8 + 225.
  EXPECT_EQ(out.image_width, 300);
  EXPECT_EQ(out.image_height, 225);
  EXPECT_EQ(out.name_field_top, 8 + 225 + 10);
  EXPECT_EQ(out.name_label_top, out.name_field_top + 5);
  EXPECT_EQ(out.description_top, out.name_field_top + 21 + 2);
  // The description stretches so that its bottom lands at 590, 10 short of the 600-pixel panel.
  EXPECT_EQ(out.description_top + out.description_height, 590);

  in.picture_width = 300;
  in.picture_height = 400;
  out = LayoutPreview(in);
  // 489 high (600 less 8 above and 103 below) would need 367 wide: the width
  // limits it instead.
  EXPECT_EQ(out.image_width, 300);
  EXPECT_EQ(out.image_height, 400);
}

TEST(PreviewLayoutTest, TheDescriptionKeepsItsMinimumAndNothingGoesNegative) {
  PreviewPanelInput in;
  in.panel_width = 800;
  in.panel_height = 300;
  in.picture_width = 400;
  in.picture_height = 300;
  const PreviewPanelLayout out = LayoutPreview(in);
  // In a 300-pixel-high panel the picture gets 300 - 8 - 103 = 189 of height, which at 4:3 makes
  // it 252 wide.
  EXPECT_GE(out.description_height, 60);
  EXPECT_EQ(out.image_height, 300 - 8 - 103);
  EXPECT_EQ(out.image_width, 252);

  in.panel_width = 0;
  in.panel_height = 0;
  const PreviewPanelLayout none = LayoutPreview(in);
  // A zero-sized panel gives zeros everywhere, the description's minimum included.
  EXPECT_EQ(none.image_width, 0);
  EXPECT_EQ(none.image_height, 0);
  EXPECT_EQ(none.description_height, 0);
}

TEST(DragScrollTest, ScrollsAtTheEdgesUntilTheEnds) {
  struct Case {
    int y, top_row;
    int direction;
  };
  // Rows 17 pixels high, client 170 high, 20 rows.
  const Case cases[] = {
      {5, 3, -1}, {16, 3, -1}, {17, 3, 0}, {5, 0, 0},  // top edge, unless at the first row
      {100, 3, 0},                                    // the middle
      {170, 3, 1}, {200, 3, 1}, {170, 19, 0},         // at or below the bottom
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DragScrollDirection(c.y, 17, 170, c.top_row, 20), c.direction) << c.y << " " << c.top_row;
  }
  // A list with no rows never scrolls.
  EXPECT_EQ(DragScrollDirection(5, 17, 170, 3, 0), 0);
}

}  // namespace
}  // namespace zarvenna
