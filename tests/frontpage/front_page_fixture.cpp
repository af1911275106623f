/*
 * Builds front-page test material. GridPageText writes each grid row as a table with a labels row
 * above an icons row, optionally between <!--BOF--> and <!--EOF--> markers. ReadLabels reads the
 * grid back through TZAFrontPage cell by cell. MakeFrontPageAlbum makes a one-picture album with a
 * title and an example.org address. MakeTemplatePage copies the shipped TmpFrontPage.htm, and
 * OpenPage opens a page, recording a test failure when it can't.
 */
#include "tests/frontpage/front_page_fixture.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "document/album_keys.h"
#include "frontpage/front_page_grid.h"
#include "platform/html_text.h"
#include "tests/site/site_fixture.h"
#include "tests/support/temp_dir.h"

namespace zarvenna::testing {

namespace fs = std::filesystem;

namespace {

// `image` selects the icons row. An empty label gives an empty cell of that row's class, so both
// rows of a table always have the same number of cells.
void AppendCells(std::string& text, const std::vector<std::string>& labels, bool image) {
  for (const std::string& label : labels) {
    if (label.empty()) {
      text += image ? "<td class=\"icon\"></td>\n" : "<td class=\"size7w\"></td>\n";
    } else if (image) {
      // The label goes into the HTML unescaped, so a label such as A&amp;B is written as markup
      // exactly as given.
      text += "<td class=\"icon\"><a href=\"" + CellAddressFor(label) +
              "\" target=\"_blank\"><img border=\"0\" src=\"images/" + label +
              ".jpg\" width=\"74\" height=\"49\" alt=\"" + label + "\"></a></td>\n";
    } else {
      text += "<td class=\"size7w\">" + label + "</td>\n";
    }
  }
}

}  // namespace

std::string CellAddressFor(const std::string& label) { return "http://example.org/" + label + "/index.htm"; }

std::string GridPageText(const GridLabels& rows, PageShape shape) {
  std::string text = "<html>\n<body>\n";
  if (shape.bof) text += "<!--BOF-->\n";
  for (const auto& row : rows) {
    text += "<table class=\"albums\">\n<tr class=\"labels\">\n";
    AppendCells(text, row, false);
    text += "</tr>\n<tr class=\"icons\">\n";
    AppendCells(text, row, true);
    text += "</tr>\n</table>\n";
  }
  if (shape.eof) text += "<!--EOF-->\n";
  return text + "</body>\n</html>\n";
}

// Rows and columns count from 1, and every row gets ColumnCount labels, empty cells included.
GridLabels ReadLabels(const TZAFrontPage& page) {
  GridLabels rows;
  for (int row = 1; row <= page.RowCount(); ++row) {
    rows.emplace_back();
    for (int column = 1; column <= page.ColumnCount(); ++column) {
      rows.back().push_back(page.LabelText(row, column));
    }
  }
  return rows;
}

std::string MakeFrontPageAlbum(const std::string& folder, const std::string& name,
                               const std::string& title) {
  // One picture, p1.jpg, of 60 by 40.
  const std::string file = MakeAlbum(folder, name, {{"p1.jpg", 60, 40}});
  TAlbum album(file);
  album.WriteValues({{album::kAlbum, album::kTitle, title},
                     {album::kAlbum, album::kAddress, "example.org/albums"}});
  return file;
}

std::string MakeTemplatePage(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  // An existing file at `path` is overwritten.
  fs::copy_file(ShippedTemplatesDir() + "/TmpFrontPage.htm", path, fs::copy_options::overwrite_existing);
  return path;
}

TZAFrontPage OpenPage(const std::string& path) {
  Result<TZAFrontPage> page = TZAFrontPage::Open(path, ShippedTemplatesDir());
  // EXPECT_TRUE records the failure without stopping, and the value is then moved out of the
  // Result.
  EXPECT_TRUE(page.ok()) << page.status().message();
  return std::move(page).value();
}

}  // namespace zarvenna::testing
