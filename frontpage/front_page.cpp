/*
 * Edits a front page, an HTML file held as lines, whose body has one table per row of album cells;
 * each cell is a single label line and a single image line, found by marker text. Open reads and
 * splits the file, the queries locate rows and cells by scanning lines_ for the frontpage markers,
 * and the edits change lines_ in memory before Save writes them back. Save keeps the copy that was
 * on disk as the single backup used by Undo, and deletes icon files from the page's images folder
 * once neither the page nor the backup names them. Adding rows and clearing cells read the empty
 * cell lines from the templates folder.
 */
#include "frontpage/front_page.h"

#include <algorithm>
#include <filesystem>

#include "document/picture_files.h"
#include "frontpage/front_page_names.h"
#include "frontpage/page_files.h"
#include "platform/html_text.h"
#include "platform/text_helpers.h"
#include "platform/utf8_text.h"

namespace zarvenna {

namespace fs = std::filesystem;
using namespace frontpage;

namespace {

// Case-sensitive, unlike the search below.
bool Has(const std::string& line, std::string_view text) {
  return line.find(text) != std::string::npos;
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view what, std::size_t from = 0) {
  // An empty `what` finds nothing here, and a start past the end gives npos.
  if (what.empty() || from > text.size()) return std::string::npos;
  for (std::size_t at = from; at + what.size() <= text.size(); ++at) {
    if (EqualsIgnoreAsciiCase(text.substr(at, what.size()), what)) return at;
  }
  return std::string::npos;
}

// Replaces the first `what` at or after `from`, ignoring letter case; false
// when there is none.
bool ReplaceFirstIgnoringCase(std::string& line, std::string_view what, std::string_view with,
                              std::size_t from = 0) {
  const std::size_t at = FindIgnoringCase(line, what, from);
  if (at == std::string::npos) return false;
  line.replace(at, what.size(), with);
  return true;
}

std::string AsciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The icon's src as a path below the page folder: %XX decoded, "\" as "/".
std::string SrcPath(const std::string& line) {
  std::string src = PercentDecode(TextBetween(line, kSrcStart, kValueEnd));
  std::replace(src.begin(), src.end(), '\\', '/');
  return src;
}

// A plain file name that a decoded "%00" or other control character does not
// cut short on its way to the system.
bool IsIconName(const std::string& name) {
  // The check runs on the decoded name, so a "%00" or "%0A" in the source is refused.
  return IsPlainFileName(name) &&
         std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The body of `lines`: from the "<!--BOF-->" line (0 without one) up to, not
// including, the "<!--EOF-->" line (the end without one).
std::pair<int, int> BodyOf(const std::vector<std::string>& lines) {
  // The first line holding the text wins; `none` is returned when no line does.
  const auto line_with = [&](std::string_view text, int none) {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      if (Has(lines[i], text)) return i;
    }
    return none;
  };
  return {line_with(kBof, 0), line_with(kEof, static_cast<int>(lines.size()))};
}

// The icon sources of the body's "<img" lines, as paths below the page folder.
std::vector<std::string> IconSources(const std::vector<std::string>& lines) {
  std::vector<std::string> sources;
  const auto [start, limit] = BodyOf(lines);
  for (int i = start; i < limit; ++i) {
    if (Has(lines[i], kImg)) sources.push_back(SrcPath(lines[i]));
  }
  return sources;
}

// Every icon's file name, wherever its source points.
std::vector<std::string> IconNamesOf(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& src : IconSources(lines)) {
    // rfind gives npos when there is no "/", and npos + 1 wraps to 0, so the whole source is the
    // name; "../x/icon.jpg" gives "icon.jpg".
    std::string name = src.substr(src.rfind('/') + 1);
    // Only a plain name can be looked up in the images folder.
    if (IsIconName(name)) names.push_back(std::move(name));
  }
  return names;
}

// The icons that are the page's own to delete: "images/NAME" with a plain NAME.
std::vector<std::string> OwnIconsOf(const std::vector<std::string>& lines) {
  const std::string prefix = std::string(kImagesFolder) + "/";
  std::vector<std::string> names;
  for (const std::string& src : IconSources(lines)) {
    // A source in any other folder, such as "../images/a.jpg", is not the page's own and is never
    // a deletion candidate.
    if (src.rfind(prefix, 0) == 0 && IsIconName(src.substr(prefix.size()))) {
      names.push_back(src.substr(prefix.size()));
    }
  }
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string CellText(int row, int column) {
  return "row " + std::to_string(row) + " and column " + std::to_string(column);
}

}  // namespace

TZAFrontPage::TZAFrontPage(std::string path, std::string templates_dir,
                           std::vector<std::string> lines, std::string line_end)
    : path_(std::move(path)),
      templates_dir_(std::move(templates_dir)),
      lines_(std::move(lines)),
      line_end_(std::move(line_end)) {}

Result<TZAFrontPage> TZAFrontPage::Open(const std::string& path, const std::string& templates_dir) {
  // An empty path gives NotFound without touching the file system.
  Result<std::string> bytes = path.empty() ? Result<std::string>(Status::NotFound(""))
                                           : frontpage::ReadFileBytes(path);
  // Every read failure is reported as a missing file.
  if (!bytes.ok()) return Status::NotFound("Can not find front page file " + path);
  // The line end is kept so that Save writes the page back with its own line breaks.
  PageText text = SplitPage(bytes.value());
  return TZAFrontPage(path, templates_dir, std::move(text.lines), std::move(text.line_end));
}

std::string TZAFrontPage::PageFolder() const { return fs::path(path_).parent_path().string(); }

std::string TZAFrontPage::ImagesFolder() const { return PageFolder() + "/" + kImagesFolder; }

std::string TZAFrontPage::BackupPath() const {
  // The backup sits beside the page, with the same stem and kBackupExtension.
  return fs::path(path_).replace_extension(kBackupExtension).string();
}

// ---- Queries ----

int TZAFrontPage::BodyStart() const { return BodyOf(lines_).first; }

int TZAFrontPage::BodyEnd() const {
  const int eof = FindLine(kEof);
  // Without an EOF marker this is the last line's index (-1 for an empty page), whereas BodyLimit
  // gives the line count.
  return eof >= 0 ? eof : static_cast<int>(lines_.size()) - 1;
}

int TZAFrontPage::BodyLimit() const { return BodyOf(lines_).second; }

int TZAFrontPage::FindLine(std::string_view text) const { return FindLineFrom(text, 0, 1); }

int TZAFrontPage::FindLineFrom(std::string_view text, int from, int step) const {
  // Any step other than 1 or -1 finds nothing.
  if (step != 1 && step != -1) return -1;
  // A start outside the lines ends the search at once, returning -1.
  for (int i = from; i >= 0 && i < static_cast<int>(lines_.size()); i += step) {
    if (Has(lines_[i], text)) return i;
  }
  return -1;
}

int TZAFrontPage::TableLine(int row) const {
  if (row < 1) return -1;
  int seen = 0;
  for (int i = BodyStart(); i < BodyLimit(); ++i) {
    // Each line holding the table marker opens one row of the grid; row n is the n-th such line in
    // the body.
    if (Has(lines_[i], kTable) && ++seen == row) return i;
  }
  return -1;
}

int TZAFrontPage::RowCount() const {
  int rows = 0;
  for (int i = BodyStart(); i < BodyLimit(); ++i) rows += Has(lines_[i], kTable) ? 1 : 0;
  return rows;
}

int TZAFrontPage::ColumnCount() const {
  const int table = TableLine(1);
  if (table < 0) return 0;
  // The cells are counted in the first row marker at least two lines below the first table line,
  // the same row CellLine uses for image cells; FindAlbum and MoveCell apply this one count to
  // every row.
  const int start = FindLineFrom(kRow, table + 2, 1);
  if (start < 0) return 0;
  int columns = 0;
  for (int i = start; i < BodyLimit(); ++i) {
    if (Has(lines_[i], kTable)) break;  // the second table
    if (Has(lines_[i], kCell)) ++columns;
    // A row end stops the count only after a cell on the same line has been counted.
    if (Has(lines_[i], kRowEnd)) break;
  }
  return columns;
}

int TZAFrontPage::CellLine(int row, int column, CellPart part) const {
  const int table = TableLine(row);
  if (table < 0 || column < 1) return -1;
  // Label cells are counted from the table line itself, image cells from the row found as in
  // ColumnCount.
  const int start = part == CellPart::kLabel ? table : FindLineFrom(kRow, table + 2, 1);
  if (start < 0) return -1;
  int cells = 0;
  // The scan is not bounded by the body's end.
  for (int i = start; i < static_cast<int>(lines_.size()); ++i) {
    // The cell test comes first, so a line holding both markers counts as a cell; a column past
    // the row's cells yields the row's closing line (column 5 of a three-cell row does), which
    // callers tell apart by checking for the cell marker.
    if (Has(lines_[i], kCell) && ++cells == column) return i;
    if (Has(lines_[i], kRowEnd)) return i;
  }
  return -1;
}

std::string TZAFrontPage::LabelText(int row, int column) const {
  const int line = CellLine(row, column, CellPart::kLabel);
  // The label is returned as the raw HTML between its markers, not unescaped; "" for a missing
  // cell.
  return line < 0 ? "" : TextBetween(lines_[line], kLabelStart, kLabelEnd);
}

std::string TZAFrontPage::CellAddress(int row, int column) const {
  const int line = CellLine(row, column, CellPart::kImage);
  return line < 0 ? "" : TextBetween(lines_[line], kHrefStart, kValueEnd);
}

std::string TZAFrontPage::CellImagePath(int row, int column) const {
  const int line = CellLine(row, column, CellPart::kImage);
  return line < 0 ? "" : PageFolder() + "/" + SrcPath(lines_[line]);
}

std::optional<CellRef> TZAFrontPage::FindAlbum(const TAlbum& album) const {
  // The address is escaped as FillImage writes it, so an exact string comparison matches the cells
  // this code filled.
  const std::string address = EscapeLinkAddress(album.AlbumLinkURL(true));
  if (address.empty()) return std::nullopt;
  std::optional<CellRef> found;
  // Rows are scanned in order and then columns; the last matching cell is kept.
  const int rows = RowCount(), columns = ColumnCount();
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      if (CellAddress(row, column) == address) found = CellRef{row, column};
    }
  }
  return found;
}

FreeCell TZAFrontPage::FindFreeCell() const {
  FreeCell free;
  // The first empty label anywhere in the page, not only in the body.
  free.label_line = FindLine(kEmptyLabel);
  if (free.label_line < 0) return free;
  // The backward search includes the label line itself and finds its row's opening.
  const int label_row = FindLineFrom(kRow, free.label_line, -1);
  if (label_row < 0) return free;
  const int image_row = FindLineFrom(kRow, label_row + 1, 1);
  if (image_row < 0) return free;
  // The image cell at the label's distance from its row's "<tr".
  free.image_line = image_row + (free.label_line - label_row);
  // An image line past the page's end is reported as missing.
  if (free.image_line >= static_cast<int>(lines_.size())) free.image_line = -1;
  return free;
}

std::vector<std::string> TZAFrontPage::ImageFileNames() const { return IconNamesOf(lines_); }

// ---- Edits ----

Result<AddedAlbum> TZAFrontPage::AddAlbum(const TAlbum& album, const std::string& picture,
                                          const ConfirmUpdate& confirm) {
  AddedAlbum added;
  const std::optional<CellRef> existing = FindAlbum(album);
  if (existing) {
    const std::string question = "Album with address " + album.AlbumLinkURL(true) +
                                 " already exists on Front Page in row " + std::to_string(existing->row) +
                                 " and column " + std::to_string(existing->column) +
                                 "\r\nDo you want to update album image?";
    // Without a confirm callback, or when the user declines, nothing changes and Cancelled is
    // returned.
    if (!confirm || !confirm(question)) return Status::Cancelled();
    added.updated = true;
  }
  // The name becomes part of both the source and the destination path, so anything but a plain
  // file name is refused before either is built.
  if (!IsPlainFileName(picture)) {
    return Status::Invalid("Can not use \"" + picture + "\" as an album icon: it is not a plain file name");
  }
  // The icon is the album's thumbnail of that picture.
  const std::string source = PictureFile(album.AlbumDir(), "thumbnails", picture);
  if (!FileExists(source)) return Status::NotFound("File " + source + " is not found");

  // The cell is found (a row added in memory) before anything is written, so
  // that a page which cannot take the album is left as it was.
  FreeCell cell;
  if (existing) {
    cell.label_line = CellLine(existing->row, existing->column, CellPart::kLabel);
    cell.image_line = CellLine(existing->row, existing->column, CellPart::kImage);
  } else {
    cell = FindFreeCell();
    if (cell.label_line == -1) {
      // AddRow changes only lines_, and on a page without an EOF marker it adds no row, so this
      // second search can still fail.
      if (Status row = AddRow(); !row.ok()) return row;
      cell = FindFreeCell();
    }
  }
  if (cell.label_line < 1 || cell.image_line < 1) {
    return Status::Invalid("Can add album. Corrupted Front Page.");
  }
  // The old icon goes before the new one comes: it may have the same name.
  if (existing) {
    if (Status cleared = ClearCell(existing->row, existing->column); !cleared.ok()) return cleared;
  }
  const std::string destination = ImagesFolder() + "/" + picture;
  // A failed copy is only a warning: the cell is still filled and the page saved.
  if (!CopyIcon(source, destination).ok()) {
    added.warnings.push_back("Can not copy file " + source + " to " + destination);
  }
  // The label shows the album title in ASCII capitals, HTML-escaped.
  FillLabel(cell.label_line, EscapeHtml(AsciiUpper(album.AlbumTitle())));
  FillImage(cell.image_line, album, picture);
  if (Status saved = Save(); !saved.ok()) return saved;
  // The cell is looked up again after the save; a default CellRef is returned when the link cannot
  // be found.
  added.cell = FindAlbum(album).value_or(CellRef{});
  return added;
}

Status TZAFrontPage::LoadTemplateLine(const char* name, std::string& line) const {
  const std::string path = templates_dir_ + "/" + name;
  Result<std::string> bytes = frontpage::ReadFileBytes(path);
  if (!bytes.ok()) return Status::NotFound("Can not read template " + path);
  const std::vector<std::string> lines = SplitLines(bytes.value());
  // Only the template's first line is used; an empty template gives an empty line and still Ok.
  line = lines.empty() ? "" : lines.front();
  return Status::Ok();
}

Status TZAFrontPage::AddRow() {
  const std::string row_path = templates_dir_ + "/" + kTmpAlbumsRow;
  Result<std::string> row_template = frontpage::ReadFileBytes(row_path);
  if (!row_template.ok()) return Status::NotFound("Can not read template " + row_path);
  std::string label, image;
  // Both cell templates are read before lines_ changes, so a missing template adds nothing.
  if (Status read = LoadTemplateLine(kTmpAlbumLabel, label); !read.ok()) return read;
  if (Status read = LoadTemplateLine(kTmpAlbumImage, image); !read.ok()) return read;

  // Cells are single lines: the grid finds them line by line.
  std::vector<std::string> row;
  for (const std::string& line : SplitLines(row_template.value())) {
    // A template line equal to a marker, compared as a whole line with case ignored, becomes
    // kRowCells copies of that cell template.
    if (EqualsIgnoreAsciiCase(line, kLabelMarker)) {
      row.insert(row.end(), kRowCells, label);
    } else if (EqualsIgnoreAsciiCase(line, kImageMarker)) {
      row.insert(row.end(), kRowCells, image);
    } else {
      row.push_back(line);
    }
  }
  const int eof = FindLine(kEof);
  // The row goes just before the EOF line; without one nothing is inserted, yet Ok is still
  // returned.
  if (eof >= 0) lines_.insert(lines_.begin() + eof, row.begin(), row.end());
  return Status::Ok();
}

void TZAFrontPage::FillLabel(int line, std::string_view html) {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return;
  // Only the first empty-label marker is replaced, and empty text is written as a blank; a line
  // without that marker is left as it was, which EditLabel reports as no change.
  const std::string text = html.empty() ? std::string(" ") : std::string(html);
  ReplaceFirstIgnoringCase(lines_[line], kEmptyLabel, std::string(kLabelStart) + text + "<");
}

void TZAFrontPage::FillImage(int line, const TAlbum& album, std::string_view file_name) {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return;
  // The address is escaped as in FindAlbum so the album is found again, and the file name is
  // escaped as a URL segment, which SrcPath decodes back.
  const std::string link = "<a href=\"" + EscapeLinkAddress(album.AlbumLinkURL(true)) +
                           "\" target=\"_blank\"><img border=\"0\" src=\"" + kImagesFolder + "/" +
                           EscapeUrlSegment(file_name) + "\" width=\"74\" height=\"49\" alt=\"" +
                           EscapeHtml(album.AlbumTitle()) + "\"></a>";
  ReplaceFirstIgnoringCase(lines_[line], kEmptyImage, ">" + link + "<");
}

void TZAFrontPage::DeleteIconsNoLongerNamed(const std::vector<std::string>& candidates,
                                            const std::vector<std::string>& backup_lines) const {
  std::error_code error;
  const fs::path folder = ImagesFolder();
  // Never through a link to some other folder.
  if (fs::symlink_status(folder, error).type() != fs::file_type::directory) return;
  // Names are compared without their folders, so a candidate is kept while any source in the page
  // or the backup ends in that name.
  const std::vector<std::string> page = IconNamesOf(lines_), backup = IconNamesOf(backup_lines);
  for (const std::string& name : candidates) {
    if (Contains(page, name) || Contains(backup, name)) continue;
    const fs::path file = folder / name;
    // Only a regular file is removed; a link or a folder of that name is left alone.
    if (fs::symlink_status(file, error).type() != fs::file_type::regular) continue;
    fs::remove(file, error);  // a failed deletion is not worth stopping for
  }
}

Status TZAFrontPage::ClearCell(int row, int column) {
  const int label = CellLine(row, column, CellPart::kLabel);
  const int image = CellLine(row, column, CellPart::kImage);
  // Past the last cell these name the line closing the row: not a cell.
  if (label < 0 || image < 0 || !Has(lines_[label], kCell) || !Has(lines_[image], kCell)) {
    return Status::Ok();
  }
  std::string empty_label, empty_image;
  if (Status read = LoadTemplateLine(kTmpAlbumLabel, empty_label); !read.ok()) return read;
  if (Status read = LoadTemplateLine(kTmpAlbumImage, empty_image); !read.ok()) return read;
  // The cell gets the empty template lines again, so FindFreeCell can reuse it, and the page is
  // saved at once.
  lines_[label] = empty_label;
  lines_[image] = empty_image;
  return Save();
}

Status TZAFrontPage::DeleteRow(int row) {
  const int table = TableLine(row);
  if (table < 0) return Status::Ok();
  int last = table;
  while (last + 1 < BodyLimit() && !Has(lines_[last], kTableEnd)) ++last;
  lines_.erase(lines_.begin() + table, lines_.begin() + last + 1);
  return Save();
}

void TZAFrontPage::MoveCellLine(int row, int column, int to_row, int to_column, CellPart part) {
  const int from = CellLine(row, column, part);
  // A column past the row's cells names the row's closing line, which is not moved.
  if (from < 0 || !Has(lines_[from], kCell)) return;
  const std::string line = lines_[from];
  lines_.erase(lines_.begin() + from);
  // The target is looked up after the removal; a target past the row's cells names the closing
  // line, so the cell goes in last, and with no target it goes back where it was.
  const int to = CellLine(to_row, to_column, part);
  lines_.insert(lines_.begin() + (to < 0 ? from : to), line);
}

void TZAFrontPage::MoveCellLines(int row, int column, int to_row, int to_column) {
  // The label line moves first, then the image line; each call finds its lines again, so the shift
  // caused by the first move does not matter.
  MoveCellLine(row, column, to_row, to_column, CellPart::kLabel);
  MoveCellLine(row, column, to_row, to_column, CellPart::kImage);
}

Status TZAFrontPage::MoveCell(int rs, int cs, int rt, int ct) {
  const int rows = RowCount(), columns = ColumnCount();
  // Both cells must lie within RowCount rows and the first row's column count.
  for (const CellRef cell : {CellRef{rs, cs}, CellRef{rt, ct}}) {
    if (cell.row < 1 || cell.row > rows || cell.column < 1 || cell.column > columns) {
      return Status::Invalid("There is no cell in " + CellText(cell.row, cell.column));
    }
  }
  const int k = columns;
  // The target row loses its first cell to the row above when moving down.
  if (rs < rt) ++ct;
  // With two columns, rows A,B and C,D, moving (1,1) to (2,2): ct becomes 3, so A goes last in row
  // 2 (B / C,D,A), then the loop below moves C to the end of row 1, giving B,C / D,A.
  MoveCellLines(rs, cs, rt, ct);
  // Moving up, each row from the target to the one above the source passes its last cell, now at
  // column k + 1, to the front of the next row: moving (2,2) to (1,1) in A,B / C,D gives D,A,B / C
  // and then D,A / B,C.
  for (int i = rt; i < rs; ++i) MoveCellLines(i, k + 1, i + 1, 1);
  // Moving down, each row from the source to the one above the target takes the next row's first
  // cell as its last.
  for (int i = rs; i < rt; ++i) MoveCellLines(i + 1, 1, i, k);
  // One save for the whole move, so a single Undo restores it.
  return Save();
}

bool TZAFrontPage::EditLabel(int row, int column, std::string_view new_html, std::string_view old_html) {
  const int line = CellLine(row, column, CellPart::kLabel);
  if (line < 0 || !Has(lines_[line], kCell)) return false;
  const std::string before = lines_[line];
  // With no old text, only an empty label is filled.
  if (old_html.empty()) {
    FillLabel(line, new_html);
  } else {
    // Only the label's own text: "<td" itself must not match a label "TD".
    const std::size_t start = lines_[line].find(kLabelStart);
    if (start == std::string::npos) return false;
    const std::string text = new_html.empty() ? std::string(" ") : std::string(new_html);
    // The search starts after the label marker; old text that is not found leaves the line
    // unchanged, so false is returned.
    ReplaceFirstIgnoringCase(lines_[line], old_html, text, start + std::string_view(kLabelStart).size());
  }
  return lines_[line] != before;
}

bool TZAFrontPage::EditAddress(int row, int column, std::string_view new_html, std::string_view old_html) {
  const int line = CellLine(row, column, CellPart::kImage);
  // An empty old address is refused, since there is nothing to find.
  if (line < 0 || old_html.empty()) return false;
  // Only the link's own address, not the same text elsewhere in the cell.
  const std::size_t start = lines_[line].find(kHrefStart);
  if (start == std::string::npos) return false;
  const std::string before = lines_[line];
  ReplaceFirstIgnoringCase(lines_[line], old_html, new_html, start + std::string_view(kHrefStart).size());
  return lines_[line] != before;
}

// A save without a change would overwrite the one level of undo.
Status TZAFrontPage::ReplaceLabel(int row, int column, std::string_view new_html,
                                  std::string_view old_html) {
  return EditLabel(row, column, new_html, old_html) ? Save() : Status::Ok();
}

Status TZAFrontPage::ReplaceAddress(int row, int column, std::string_view new_html,
                                    std::string_view old_html) {
  return EditAddress(row, column, new_html, old_html) ? Save() : Status::Ok();
}

Status TZAFrontPage::SetCellTexts(int row, int column, const std::optional<std::string>& label,
                                  const std::optional<std::string>& address) {
  bool changed = false;
  // The old label is the cell's raw text, so the new one replaces it in place; it is HTML-escaped
  // but not upper-cased as in AddAlbum.
  if (label) changed = EditLabel(row, column, EscapeHtml(*label), LabelText(row, column));
  if (address) {
    // The address goes through SafeLinkAddress and is then HTML-escaped.
    const std::string html = EscapeHtml(SafeLinkAddress(*address));
    // EditAddress stands before the || so it runs even when the label has already changed.
    changed = EditAddress(row, column, html, CellAddress(row, column)) || changed;
  }
  return changed ? Save() : Status::Ok();
}

Status TZAFrontPage::Save() {
  // The icons of the copy about to be replaced: the cells they belonged to
  // can no longer come back by undo.
  std::vector<std::string> leaving;
  // The backup about to be overwritten; its own icons become deletion candidates.
  if (Result<std::string> old = frontpage::ReadFileBytes(BackupPath()); old.ok()) {
    leaving = OwnIconsOf(SplitPage(old.value()).lines);
  }
  // The file as it is on disk, not as loaded: undo goes back to what was there.
  std::vector<std::string> backup_lines;
  bool backed_up = false;
  if (Result<std::string> current = frontpage::ReadFileBytes(path_); current.ok()) {
    // The copy on disk becomes the new backup, written whole.
    backed_up = WriteFileReplacingLink(BackupPath(), current.value(), Durability::kWhole).ok();
    backup_lines = SplitPage(current.value()).lines;
  }
  // The page is the user's own document, kept where its link points.
  const Status saved = ReplaceFileAtomically(path_, JoinPage(lines_, line_end_), LinkPolicy::kFollow);
  if (!saved.ok()) return Status::IoError("Can not save front page " + path_ + ": " + saved.message());
  // Icons are deleted only after the page is saved and the new backup written; when the backup
  // write failed, the old backup still names them, so they stay.
  if (backed_up) DeleteIconsNoLongerNamed(leaving, backup_lines);
  return Status::Ok();
}

Status TZAFrontPage::Undo() {
  // Undo needs the backup, which stays on disk afterwards, so undo goes back one level only and
  // repeating it gives the same page.
  Result<std::string> backup = frontpage::ReadFileBytes(BackupPath());
  if (!backup.ok()) return Status::NotFound("There is no change to undo: " + BackupPath() + " is not found");
  // The icons only the undone change brought.
  std::vector<std::string> undone;
  if (Result<std::string> current = frontpage::ReadFileBytes(path_); current.ok()) {
    // The current page's own icons are candidates; those the restored page does not name are
    // deleted.
    undone = OwnIconsOf(SplitPage(current.value()).lines);
  }
  const Status saved = ReplaceFileAtomically(path_, backup.value(), LinkPolicy::kFollow);
  if (!saved.ok()) return Status::IoError("Can not save front page " + path_ + ": " + saved.message());
  PageText text = SplitPage(backup.value());
  // lines_ is replaced only after the write succeeds, so a failed undo leaves the loaded page as
  // it was.
  lines_ = std::move(text.lines);
  line_end_ = std::move(text.line_end);
  // The restored lines serve as both the page and the backup list, since they are now the same.
  DeleteIconsNoLongerNamed(undone, lines_);
  return Status::Ok();
}

Status TZAFrontPage::CopyIcon(const std::string& source, const std::string& destination) const {
  std::error_code error;
  const fs::path folder = ImagesFolder();
  // Icons are never written through a link to some other folder.
  if (fs::is_symlink(folder, error)) return Status::Invalid(folder.string() + " is a symbolic link");
  // A missing folder is created with its parents; a failure reports the error text.
  if (!fs::is_directory(folder, error) && !fs::create_directories(folder, error)) {
    return Status::IoError(folder.string() + ": " + error.message());
  }
  Result<std::string> bytes = frontpage::ReadFileBytes(source);
  if (!bytes.ok()) return bytes.status();
  // The source is read whole and the destination replaced, so an existing icon of the same name is
  // overwritten.
  return WriteFileReplacingLink(destination, bytes.value(), Durability::kWhole);
}

}  // namespace zarvenna
