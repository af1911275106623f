// One row of the album page's picture list: what the list shows for a picture.
// The rows are engine state; the desktop's list only draws them.
#pragma once

#include <array>
#include <string>

namespace zarvenna {

// The picture list's columns, in their order on screen.
enum PictureColumn {
  kColPicture,
  kColName,
  kColSize,
  kColDimensions,
  kColQuality,
  kColDateTaken,
  kColLens,
  kColFocal,
  kColISO,
  kColA,
  kColE,
  kColDescription,
  kPictureColumnCount
};

struct PictureColumnInfo {
  const char* caption;
  int width;  // pixels
  bool right_aligned;
};

// Captions and widths; a width of kDefaultColumnWidth is the list's default.
inline constexpr int kDefaultColumnWidth = 50;
inline constexpr int kMinDescriptionWidth = 190;
inline constexpr PictureColumnInfo kPictureColumns[kPictureColumnCount] = {
    {"Picture", 100, false},
    {"Name", 150, false},
    {"Size", kDefaultColumnWidth, true},
    {"Dimentions", 70, false},
    {"Quality", kDefaultColumnWidth, false},
    {"Date Taken", 120, false},
    {"Lens", 80, false},
    {"Focal", kDefaultColumnWidth, false},
    {"ISO", kDefaultColumnWidth, false},
    {"A", kDefaultColumnWidth, false},
    {"E", kDefaultColumnWidth, false},
    {"Description", kMinDescriptionWidth, false},
};

struct PictureRow {
  // cells[kColPicture] is the caption: the picture's file name.
  std::array<std::string, kPictureColumnCount> cells;
  bool checked = false;
  // The picture's Refresh is "on" (new or re-imported): the caption shows in blue.
  bool refreshed = false;

  const std::string& name() const { return cells[kColPicture]; }
};

// The width of the "Description" column: whatever the other columns leave of
// the list's width, less 21 pixels, and never below its minimum.
int DescriptionColumnWidth(int list_width);

}  // namespace zarvenna
