#include "site/album_links.h"

#include <filesystem>

#include "site/replace_token.h"
#include "document/settings_locations.h"
#include "document/album_group.h"
#include "document/album_keys.h"
#include "platform/utf8_text.h"
#include "site/html_escape.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

// The look of the links is the style sheet's (class BorderTopBottom and the
// page's link colours): the markup carries no presentation of its own.
constexpr char kCellTemplate[] = "<td ~~colspan~~><a href=\"~~AA~~\" target=\"_parent\">~~AN~~</a></td>";
constexpr char kTableStart[] = "<table class=\"BorderTopBottom\">";
constexpr char kRowBreak[] = "</tr><tr>";
constexpr char kEmptyCell[] = "<td>&nbsp;</td>";

struct LinkTarget {
  std::string address;
  std::string name;
};

// The address and link text of an entry's album. A missing album file is not
// opened (opening would create its folders): its link is what its empty
// values give, the sibling folder's default page.
LinkTarget LinkTargetOf(const TINI& group, const std::string& entry) {
  const std::string stored = group.ReadValue(entry, group::kAlbumFileKey);
  const std::string file = ResolveAlbumFile(group.FileName(), stored);
  std::error_code error;
  if (!file.empty() && fs::is_regular_file(file, error)) {
    const TAlbum album(file);
    return {album.AlbumLinkURL(false), album.ReadValue(album::kAlbum, album::kName)};
  }
  std::string page = TINI(SettingsFilePath()).ReadValue(album::kOptions, album::kDefPageName);
  if (page.empty()) page = "index.htm";
  const std::string folder = fs::path(file).parent_path().filename().string();
  return {"../../" + folder + "/" + page, ""};
}

void EraseFirst(std::string& text, std::string_view what) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.erase(at, what.size());
}

bool BelongsToGroup(const TINI& group, const TAlbum& album) {
  const std::string name = album.ReadValue(album::kAlbum, album::kName);
  return !name.empty() && !group.ReadValue(name, group::kAlbumFileKey).empty();
}

void AddBarLines(const TINI& group, const std::vector<std::string>& entries,
                 std::vector<std::string>& lines) {
  for (std::size_t j = 0; j < entries.size(); ++j) {
    std::string cell = BuildAlbumLinkCell(group, entries[j], 1);
    EraseFirst(cell, "<td >");
    EraseFirst(cell, "</td>");
    if (j + 1 < entries.size()) cell += " | ";
    lines.push_back(std::move(cell));
  }
}

// The grid flows the names row after row; the first row fixes the columns.
void AddTableLines(const TINI& group, const std::vector<std::string>& entries, int limit,
                   std::vector<std::string>& lines) {
  const int count = static_cast<int>(entries.size());
  std::vector<int> length(entries.size());
  for (int j = 0; j < count; ++j) length[j] = static_cast<int>(Utf8Length(entries[j]));

  int columns = 0;
  for (int total = 0; columns < count && total + length[columns] <= limit; ++columns) {
    total += length[columns];
  }
  if (columns == 0) columns = 1;
  const auto width = [&](int column) {
    return column < columns && column < count ? length[column] : 0;
  };

  lines.push_back("<tr>");
  for (int j = 0; j < columns && j < count; ++j) lines.push_back(BuildAlbumLinkCell(group, entries[j], 0));
  lines.push_back(kRowBreak);

  int j = columns;
  int used = 0, col = 0, span = 1, room = width(0);
  while (j <= count - 1) {
    if (length[j] + used < limit && col < columns - 1) {
      if (length[j] <= room) {
        lines.push_back(BuildAlbumLinkCell(group, entries[j], span));
        used += room;
        room = 0;
        span = 0;
        ++j;
      }
      ++col;
      ++span;
      room += width(col);
      continue;
    }
    span += columns - 1 - col;
    if (length[j] + used > limit && used != 0) {
      for (int i = 0; i < span; ++i) lines.push_back(kEmptyCell);
    } else {
      lines.push_back(BuildAlbumLinkCell(group, entries[j], span));
      ++j;
    }
    lines.push_back(kRowBreak);
    used = 0, col = 0, span = 1, room = width(0);
  }
  // Every row ends by opening the next one; the last one opened stays empty,
  // and a row without cells is not valid in a table.
  lines.back() = "</tr></table>";
}

}  // namespace

std::string BuildAlbumLinkCell(const TINI& group, const std::string& entry, int span) {
  std::vector<std::string> cell{kCellTemplate};
  ReplaceToken("~~colspan~~", span <= 1 ? std::string() : "colspan=" + std::to_string(span), cell, 0);
  const LinkTarget target = LinkTargetOf(group, entry);
  ReplaceToken("~~AA~~", EscapeLinkAddress(target.address), cell, 0);
  ReplaceToken("~~AN~~", EscapeHtml(target.name), cell, 0);
  return cell[0];
}

void BuildAlbumLinks(const TINI* group, const TAlbum& album, int width_limit,
                     std::vector<std::string>& lines) {
  lines.clear();
  if (group == nullptr || !BelongsToGroup(*group, album)) return;
  const bool vertical = album.ThumbsVertical();
  if (!vertical) lines.push_back(kTableStart);
  std::vector<std::string> entries;
  for (const GroupAlbum& entry : GroupAlbums(*group)) entries.push_back(entry.name);
  if (vertical) AddBarLines(*group, entries, lines);
  else AddTableLines(*group, entries, width_limit, lines);
}

}  // namespace zarvenna
