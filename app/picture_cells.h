// The texts of a picture's row, read from the album file.
#pragma once

#include <cstdint>
#include <string>

#include "app/picture_row.h"
#include "document/talbum.h"

namespace zarvenna {

// A file size in kilobytes as the "Size" column shows it: bytes ÷ 1,024 rounded
// to a whole number, with `thousands_separator` between groups of three digits,
// followed by "K" ("1,024K").
std::string SizeText(std::uintmax_t bytes, const std::string& thousands_separator);

// Every "<br>", in any letter case, replaced by `with`.
std::string ReplaceLineBreakTags(const std::string& text, const std::string& with);

// Fills every cell of `row` from the album, for the picture `row.name()`.
// The "Size" cell stays empty when the picture's file in "images" is missing.
void FillPictureCells(const TAlbum& album, const std::string& thousands_separator,
                      PictureRow& row);

}  // namespace zarvenna
