// Front pages made by the tests: a page text with a grid of named cells, an
// album ready to be placed on a page, and the grid read back as labels.
#pragma once

#include <string>
#include <vector>

#include "frontpage/front_page.h"

namespace zarvenna::testing {

// One grid row per entry, one cell per label; "" is an empty cell. A filled
// cell L links "http://example.org/L/index.htm" with the icon "images/L.jpg".
using GridLabels = std::vector<std::vector<std::string>>;

struct PageShape {
  bool bof = true;
  bool eof = true;
};
std::string GridPageText(const GridLabels& rows, PageShape shape = {});

// The address GridPageText links a cell labelled `label` to.
std::string CellAddressFor(const std::string& label);

// The labels of every cell, row by row, as the page holds them.
GridLabels ReadLabels(const TZAFrontPage& page);

// An album "folder/NAME/NAME.palb" titled `title`, with the picture "p1.jpg",
// whose web address is "http://example.org/albums/NAME/index.htm".
std::string MakeFrontPageAlbum(const std::string& folder, const std::string& name,
                               const std::string& title);

// A new front page from the shipped template at `path`; its folder is made.
std::string MakeTemplatePage(const std::string& path);

// The page at `path`, which must open.
TZAFrontPage OpenPage(const std::string& path);

}  // namespace zarvenna::testing
