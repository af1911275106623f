#include "site/nav_bar.h"

#include "site/generated_file.h"
#include "site/html_escape.h"

namespace zarvenna {
namespace {

struct BarCells {
  const char* left;
  const char* middle;
  const char* right;
  const char* status;
  const char* separator;
};

constexpr BarCells kVerticalCells = {
    "<td>", "<td>", "<td align=\"right\">", "<td id=showStat>",
    "</tr></table></td><td align=\"right\" width=\"1%\"><table><tr>"};
constexpr BarCells kHorizontalCells = {
    "<td align=\"left\">", "<td align=\"center\">", "<td align=\"right\">",
    "<td id=showStat colspan=2 align=center>", "</tr><tr>"};

constexpr char kFont[] = "<font size=\"2\" face=\"Arial\">";

// The word as a link to the picture at 1-based `target`, or the plain word.
// The picture's name is a string of a script in an address in an attribute.
std::string Word(const std::vector<std::string>& pictures, bool linked, int target,
                 const char* thumb_frame, const char* word) {
  if (!linked) return word;
  return "<a href=\"javascript:turnPage('" + EscapeJsString(PicturePageName(pictures[target - 1])) + "', " +
         thumb_frame + ")\">" + word + "</a>";
}

std::string Cell(const char* cell, const std::string& content) {
  return std::string(cell) + kFont + content + "</font>" + "</td>";
}

}  // namespace

std::string BuildNavBar(const std::vector<std::string>& pictures, int position, bool vertical) {
  const BarCells& cells = vertical ? kVerticalCells : kHorizontalCells;
  const char* thumb_frame = vertical ? "0" : "1";
  const int count = static_cast<int>(pictures.size());
  const int p = position;

  std::string bar = "<table><tr>";
  bar += Cell(cells.left, Word(pictures, p > 1, 1, thumb_frame, "First"));
  bar += Cell(cells.middle, Word(pictures, p > 1, p - 1, thumb_frame, "Prev"));
  bar += Cell(cells.middle, Word(pictures, p < count, p + 1, thumb_frame, "Next"));
  bar += Cell(cells.right, Word(pictures, p < count, count, thumb_frame, "Last"));
  bar += cells.separator;
  bar += std::string(cells.left) + kFont + "<a href=\"javascript:parent.startShow()\">Start</a></font>" + "</td>";
  bar += "<script>";
  bar += " if (parent.showOn)";
  bar += "   {document.write(";
  bar += std::string("\"") + cells.status + "<font size=2 face='Arial'>" + "working...</font>" + "</td>";
  bar += "\")}";
  bar += " else {document.write(\"";
  bar += std::string(cells.status) + "</td>";
  bar += "\")}";
  bar += "</script>";
  bar += std::string(cells.right) + kFont + "<a href=\"javascript:parent.stopShow()\">Stop</a></font>" + "</td>";
  bar += "</tr></table>";
  return bar;
}

std::string BuildNavBar(const TAlbum& album, int position) {
  return BuildNavBar(album.Pictures(), position, album.ThumbsVertical());
}

}  // namespace zarvenna
