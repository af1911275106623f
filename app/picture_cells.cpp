/*
 * Turns one picture's values from the album file into the picture list's cell texts, with helpers
 * for the Description column's width, the Size text and line-break tags.
 */
#include "app/picture_cells.h"

#include <filesystem>

#include "document/picture_files.h"
#include "document/album_keys.h"
#include "platform/utf8_text.h"

namespace zarvenna {

int DescriptionColumnWidth(int list_width) {
  int others = 0;
  for (int column = 0; column < kColDescription; ++column) others += kPictureColumns[column].width;
  // The other columns sum to 820 pixels: a 1,100-pixel list gives 1,100 − 820 − 21 = 259, and a
  // 1,000-pixel list gives 159, which rises to 190.
  const int rest = list_width - others - 21;
  return rest < kMinDescriptionWidth ? kMinDescriptionWidth : rest;
}

std::string SizeText(std::uintmax_t bytes, const std::string& thousands_separator) {
  // Adding 512 rounds to the nearest kilobyte: 1,536 bytes give 2, and 1,048,576 give 1,024.
  const std::string digits = std::to_string((bytes + 512) / 1024);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit that leaves a multiple of three digits after it:
    // "1234567" becomes "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += thousands_separator;
    text += digits[i];
  }
  return text + "K";
}

std::string ReplaceLineBreakTags(const std::string& text, const std::string& with) {
  // The tag is searched in a lowered copy, while the copied text comes from the original, so the
  // letter case of the rest is kept.
  const std::string lower = AsciiLower(text);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = lower.find("<br>"); at != std::string::npos; at = lower.find("<br>", from)) {
    result.append(text, from, at - from);
    result += with;
    from = at + 4;
  }
  result.append(text, from, std::string::npos);
  return result;
}

void FillPictureCells(const TAlbum& album, const std::string& thousands_separator,
                      PictureRow& row) {
  using namespace album;
  const std::string name = row.name();
  auto value = [&](const char* key) { return album.ReadValue(name, key); };

  const std::string short_name = value(kShortName);
  // A picture without a short name shows its file name.
  row.cells[kColName] = short_name.empty() ? name : short_name;

  row.cells[kColSize].clear();
  // Only plain file names get a size; any error reading it leaves the cell empty.
  if (IsPlainFileName(name)) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(PictureFile(album.AlbumDir(), "images", name), error);
    if (!error) row.cells[kColSize] = SizeText(bytes, thousands_separator);
  }
  // Missing values still give the " x " between them.
  row.cells[kColDimensions] = value(kImgWidth) + " x " + value(kImgHeight);
  row.cells[kColQuality] = value(kImgQuality);
  row.cells[kColDateTaken] = value(kDateTaken);
  row.cells[kColLens] = value(kLensInfo);
  row.cells[kColFocal] = value(kFocal);
  row.cells[kColISO] = value(kISO);
  row.cells[kColA] = value(kA);
  row.cells[kColE] = value(kE);
  row.cells[kColDescription] = ReplaceLineBreakTags(album.ReadSectionText(LegendSection(name)), " ");
  row.refreshed = value(kRefresh) == kOn;
}

}  // namespace zarvenna
