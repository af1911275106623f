// zarvenna-cli frontpage create | show | add | clear | delete-row | move | label
// | address | undo: the front page and its grid of albums, as the Front Page
// tab works it. Each command opens the stored front page ([FrontPage]
// LocalName), or the one given with --page, afresh. A question the tab would
// ask is answered by --yes; without it the command refuses and says why.
// Texts from the page reach the terminal with their control characters
// replaced.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "cli/album_access.h"
#include "cli/commands.h"
#include "document/settings_locations.h"
#include "document/talbum.h"
#include "frontpage/front_page.h"
#include "frontpage/front_page_grid.h"
#include "frontpage/front_page_location.h"
#include "metadata/tag_values.h"
#include "platform/html_text.h"
#include "platform/user_interface.h"

namespace zarvenna::cli {
namespace {

namespace fs = std::filesystem;

// lexically_normal folds "." and ".." parts, so "pages/../front.htm" names the same file as
// "front.htm" in the working folder.
std::string Absolute(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

// The page the command works on: --page, else the stored front page.
TZAFrontPage OpenFrontPage(const std::string& page_option) {
  // An empty --page falls back to StoredFrontPageName; if that is empty as well, no page is
  // defined and the command stops here.
  const std::string path = page_option.empty() ? StoredFrontPageName() : Absolute(page_option);
  if (path.empty()) throw Failure("Front Page is not defined.");
  // Open returns a Result rather than throwing, so its status message is turned into a Failure for
  // main to print.
  Result<TZAFrontPage> page = TZAFrontPage::Open(path, TemplatesDir());
  if (!page.ok()) throw Failure(page.status().message());
  return std::move(page).value();
}

void Check(const Status& status) {
  if (!status.ok()) throw Failure(status.message());
}

// Rows and columns are 1-based and both bounds are inclusive: on a page of 3 rows and 4 columns,
// (3, 4) passes and (4, 1) or (1, 0) fail.
void CheckCell(const TZAFrontPage& page, int row, int column) {
  if (row < 1 || row > page.RowCount() || column < 1 || column > page.ColumnCount()) {
    throw Failure("There is no cell in row " + std::to_string(row) + " and column " + std::to_string(column));
  }
}

// "\r\n" of a question as the terminal shows a line break.
std::string Question(std::string text) {
  // Only the '\r' of each pair is erased, leaving '\n'; the search resumes at the same index,
  // where that '\n' now sits, so "a\r\nb\r\nc" becomes "a\nb\nc".
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

void Create(const std::string& chosen) {
  // The command itself is the user's yes to a new page.
  Result<std::string> path = ChooseFrontPage(Absolute(chosen), TemplatesDir(), [](const std::string&) { return true; });
  Check(path.status());
  std::printf("%s\n", path.value().c_str());
}

void Show(const std::string& page_option) {
  const TZAFrontPage page = OpenFrontPage(page_option);
  std::printf("Row\tColumn\tLabel\tAddress\tIcon\n");
  // The output is tab-separated with a header row; label, address and icon name have control
  // characters replaced so page content cannot drive the terminal.
  for (const CellView& view : ReadGrid(page)) {
    // The file name of the icon's source, whether or not the file is there.
    const std::string icon = fs::path(page.CellImagePath(view.cell.row, view.cell.column)).filename().string();
    std::printf("%d\t%d\t%s\t%s\t%s\n", view.cell.row, view.cell.column,
                ReplaceControlCharacters(view.label).c_str(), ReplaceControlCharacters(view.address).c_str(),
                ReplaceControlCharacters(icon).c_str());
  }
}

// The picture is checked against the album before AddAlbum runs, so a wrong picture name changes
// nothing on the page.
void Add(const std::string& page_option, const std::string& album_path, const std::string& picture, bool yes) {
  TZAFrontPage page = OpenFrontPage(page_option);
  const TAlbum album(ExistingAlbumFile(album_path));
  if (!album.HasPicture(picture)) throw Failure(picture + " is not a picture of " + album.FileName());
  std::string asked;
  // The callback keeps the question AddAlbum asks and answers it with --yes; without --yes the
  // answer is no and AddAlbum reports kCancelled.
  Result<AddedAlbum> added = page.AddAlbum(album, picture, [&](const std::string& question) {
    asked = question;
    return yes;
  });
  // A cancelled add prints the question the tab would have asked on standard error, then fails, so
  // the user learns what --yes would allow.
  if (added.status().kind() == Status::Kind::kCancelled) {
    std::fprintf(stderr, "%s\n", Question(asked).c_str());
    throw Failure("the album's cell was not updated: give --yes to update its icon");
  }
  Check(added.status());
  const AddedAlbum& done = added.value();
  // Prints "added" or "updated" with the cell's row and column, tab-separated.
  std::printf("%s\t%d\t%d\n", done.updated ? "updated" : "added", done.cell.row, done.cell.column);
  for (const std::string& warning : done.warnings) ShowWarning(warning);
  // The album stays placed, but warnings make the exit status 1 because its icon is missing.
  if (!done.warnings.empty()) throw Failure("the album was placed without its icon");
}

void Clear(const std::string& page_option, int row, int column) {
  TZAFrontPage page = OpenFrontPage(page_option);
  CheckCell(page, row, column);
  Check(page.ClearCell(row, column));
}

// Without --yes the question goes to standard error and the command fails before DeleteRow runs,
// so nothing is deleted.
void DeleteRow(const std::string& page_option, int row, bool yes) {
  TZAFrontPage page = OpenFrontPage(page_option);
  if (row < 1 || row > page.RowCount()) throw Failure("There is no row " + std::to_string(row));
  if (!yes) {
    std::fprintf(stderr, "Do you want to delete row %d?\n", row);
    throw Failure("the row was not deleted: give --yes to delete it with its icons");
  }
  Check(page.DeleteRow(row));
}

// Both cells must exist and must differ; moving a cell onto itself is refused here, before
// MoveCell is called.
void Move(const std::string& page_option, int row, int column, int to_row, int to_column) {
  TZAFrontPage page = OpenFrontPage(page_option);
  CheckCell(page, row, column);
  CheckCell(page, to_row, to_column);
  if (row == to_row && column == to_column) throw Failure("a cell cannot be moved onto itself");
  Check(page.MoveCell(row, column, to_row, to_column));
}

// A nullopt text is passed through to SetCellTexts unchanged: "label" sends only the label and
// "address" only the address.
void SetTexts(const std::string& page_option, int row, int column, const std::optional<std::string>& label,
              const std::optional<std::string>& address) {
  TZAFrontPage page = OpenFrontPage(page_option);
  CheckCell(page, row, column);
  Check(page.SetCellTexts(row, column, label, address));
}

void Undo(const std::string& page_option) {
  TZAFrontPage page = OpenFrontPage(page_option);
  Check(page.Undo());
}

}  // namespace

// One Args serves every subcommand, since a run executes one of them; each callback copies the
// shared_ptr, keeping Args alive after this function returns.
void RegisterFrontPageCommands(CLI::App& app) {
  auto* front = app.add_subcommand("frontpage", "Work on the front page, the grid of album icons");
  front->require_subcommand(1);

  struct Args {
    std::string page, path, album, picture, text;
    int row = 0, column = 0, to_row = 0, to_column = 0;
    bool yes = false;
  };
  auto args = std::make_shared<Args>();
  // These helpers capture args by reference but run only during registration; the options they add
  // stay bound to fields of the shared Args.
  const auto page_option = [&](CLI::App* command) {
    command->add_option("--page", args->page, "The front page file (default: the stored front page)");
  };
  const auto cell_options = [&](CLI::App* command) {
    command->add_option("ROW", args->row, "The cell's row (1 = the first)")->required();
    command->add_option("COL", args->column, "The cell's column (1 = the first)")->required();
  };

  auto* create = front->add_subcommand(
      "create", "Make a new front page from the template (in a folder named after it) and store it");
  create->add_option("PAGE", args->path, "The front page file (.htm); an existing one is taken as it is")
      ->required();
  create->callback([args] { Create(args->path); });

  auto* show = front->add_subcommand("show", "List the cells: row, column, label, address, icon file");
  page_option(show);
  show->callback([args] { Show(args->page); });

  auto* add = front->add_subcommand("add", "Place an album with one of its pictures as its icon");
  add->add_option("ALBUM", args->album, "The album file (.palb)")->required();
  add->add_option("PICTURE", args->picture, "The picture of the album whose thumbnail is the icon")->required();
  page_option(add);
  add->add_flag("--yes", args->yes, "Update the album's cell when it is on the page already");
  add->callback([args] { Add(args->page, args->album, args->picture, args->yes); });

  auto* clear = front->add_subcommand("clear", "Empty a cell and delete its icon");
  cell_options(clear);
  page_option(clear);
  clear->callback([args] { Clear(args->page, args->row, args->column); });

  auto* remove = front->add_subcommand("delete-row", "Delete a row of cells with their icons");
  remove->add_option("ROW", args->row, "The row (1 = the first)")->required();
  page_option(remove);
  remove->add_flag("--yes", args->yes, "Answer the question \"Do you want to delete row ROW?\"");
  remove->callback([args] { DeleteRow(args->page, args->row, args->yes); });

  auto* move = front->add_subcommand("move", "Move a cell to another place, as dragging its icon does");
  cell_options(move);
  move->add_option("TO_ROW", args->to_row, "The target cell's row")->required();
  move->add_option("TO_COL", args->to_column, "The target cell's column")->required();
  page_option(move);
  move->callback([args] { Move(args->page, args->row, args->column, args->to_row, args->to_column); });

  auto* label = front->add_subcommand("label", "Change a cell's label");
  cell_options(label);
  label->add_option("TEXT", args->text, "The new label")->required();
  page_option(label);
  // TEXT becomes the label and std::nullopt leaves the address as it is; "address" below does the
  // opposite.
  label->callback([args] { SetTexts(args->page, args->row, args->column, args->text, std::nullopt); });

  auto* address = front->add_subcommand("address", "Change a cell's link address");
  cell_options(address);
  address->add_option("URL", args->text, "The new address")->required();
  page_option(address);
  address->callback([args] { SetTexts(args->page, args->row, args->column, std::nullopt, args->text); });

  auto* undo = front->add_subcommand("undo", "Put the page back as it was before its last change");
  page_option(undo);
  undo->callback([args] { Undo(args->page); });
}

}  // namespace zarvenna::cli
