// zarvenna-cli frontpage, run as a user would run it: a new page, albums
// placed, moved, renamed, cleared and deleted, undo, and the refusals.
#include <filesystem>

#include <gtest/gtest.h>

#include "frontpage/front_page_location.h"
#include "tests/cli/cli_runner.h"
#include "tests/frontpage/front_page_fixture.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::ReadFile;
using testing::RunCli;

// Every command runs with the temporary work folder as its current folder, so the relative paths
// passed to the CLI resolve inside that folder.
class FrontPageCliTest : public ::testing::Test {
 protected:
  CliResult Run(const std::vector<std::string>& args) { return RunCli(args, work_.path().string()); }
  // Checks for exit code 0 and reports args[1], the subcommand, together with stderr on failure,
  // so callers must pass at least two arguments.
  CliResult Ok(const std::vector<std::string>& args) {
    CliResult result = Run(args);
    EXPECT_EQ(result.exit_code, 0) << args[1] << ": " << result.err;
    return result;
  }
  std::string Album(const std::string& name) {
    return testing::MakeFrontPageAlbum(work_.path().string(), name, name);
  }
  std::string Row(int row, int column, const std::string& label, const std::string& name) {
    return std::to_string(row) + "\t" + std::to_string(column) + "\t" + label +
           "\thttp://example.org/albums/" + name + "/index.htm\tp1.jpg\n";
  }

  testing::ScopedHome home_;
  testing::TempDir work_;
};

TEST_F(FrontPageCliTest, ANewPageTakesAlbumsAndEveryEdit) {
  // Asked for Web/home.htm, create puts the page at Web/home/home.htm and prints that path. It
  // also stores the page, so later commands need no --page.
  EXPECT_EQ(Ok({"frontpage", "create", "Web/home.htm"}).out, work_.File("Web/home/home.htm") + "\n");
  const std::string page = work_.File("Web/home/home.htm");
  EXPECT_EQ(StoredFrontPage(), page);
  EXPECT_EQ(Ok({"frontpage", "show"}).out, "Row\tColumn\tLabel\tAddress\tIcon\n");

  for (const char* name : {"Alps", "Beach", "City"}) {
    // Each album lands in row 1. Their labels come out as the upper-cased names, as the show check
    // below expects CITY and BEACH.
    EXPECT_NE(Ok({"frontpage", "add", Album(name), "p1.jpg"}).out.find("added\t1\t"), std::string::npos);
  }
  EXPECT_TRUE(fs::exists(work_.File("Web/home/images/p1.jpg")));
  // Moving the cell in row 1, column 3 (City) to column 1 shifts Alps and Beach one column right.
  // The result is the order City, Alps, Beach.
  Ok({"frontpage", "move", "1", "3", "1", "1"});
  Ok({"frontpage", "label", "1", "2", "The \"Alps\""});
  const std::string shown = Ok({"frontpage", "show"}).out;
  // The comparison stops at a row 1, column 4 line if show prints one. Without such a line, find
  // gives npos and the whole output is compared.
  EXPECT_EQ(shown.substr(0, shown.find("1\t4\t")), "Row\tColumn\tLabel\tAddress\tIcon\n" + Row(1, 1, "CITY", "City") +
                                                     Row(1, 2, "The \"Alps\"", "Alps") + Row(1, 3, "BEACH", "Beach"));
  // In the page file the label's quotes are written as &quot;.
  EXPECT_NE(ReadFile(page).find(">The &quot;Alps&quot;<"), std::string::npos);

  // A question of the tab is answered by --yes; without it the page stays.
  const std::string before = ReadFile(page);
  // Adding an album that already holds a cell asks a question. Without --yes the command exits 1,
  // puts the question and a hint about --yes on stderr, and leaves the page unchanged; delete-row
  // behaves the same way.
  const CliResult asked = Run({"frontpage", "add", work_.File("Beach/Beach.palb"), "p1.jpg"});
  EXPECT_EQ(asked.exit_code, 1);
  EXPECT_NE(asked.err.find("already exists on Front Page in row 1 and column 3\nDo you want to update album image?"),
            std::string::npos);
  EXPECT_NE(asked.err.find("--yes"), std::string::npos);
  const CliResult row = Run({"frontpage", "delete-row", "1"});
  EXPECT_EQ(row.exit_code, 1);
  EXPECT_NE(row.err.find("Do you want to delete row 1?"), std::string::npos);
  EXPECT_EQ(ReadFile(page), before);
  // With --yes the existing cell at row 1, column 3 is updated in place, and the output says
  // "updated" with its row and column.
  EXPECT_EQ(Ok({"frontpage", "add", work_.File("Beach/Beach.palb"), "p1.jpg", "--yes"}).out, "updated\t1\t3\n");

  Ok({"frontpage", "address", "1", "1", "https://example.org/city/"});
  Ok({"frontpage", "clear", "1", "2"});
  Ok({"frontpage", "delete-row", "1", "--yes"});
  EXPECT_EQ(Ok({"frontpage", "show"}).out, "Row\tColumn\tLabel\tAddress\tIcon\n");
  Ok({"frontpage", "undo"});
  const std::string restored = Ok({"frontpage", "show"}).out;
  // Undo restores only the deleted row. The cleared cell stays empty ("1\t2\t\t\t"), and City
  // keeps the address set before the clear.
  EXPECT_NE(restored.find("1\t1\tCITY\thttps://example.org/city/\tp1.jpg\n1\t2\t\t\t\n"), std::string::npos);
}

TEST_F(FrontPageCliTest, BadRequestsAreRefusedWithAClearError) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // No page is stored yet in this test's home, so show without --page is refused.
  EXPECT_NE(Run({"frontpage", "show"}).err.find("Front Page is not defined."), std::string::npos);
  const std::string page = work_.File("web/front.htm");
  testing::WriteFile(page, testing::GridPageText({{"A1", "A2"}}));
  const std::string album = Album("Trip");
  // Rows and columns count from 1, so row 0 is refused like any other cell outside the grid.
  const Case cases[] = {
      {{"frontpage", "move", "1", "1", "1", "1", "--page", page}, "onto itself"},
      {{"frontpage", "move", "1", "1", "2", "1", "--page", page}, "There is no cell in row 2 and column 1"},
      {{"frontpage", "clear", "1", "3", "--page", page}, "There is no cell in row 1 and column 3"},
      {{"frontpage", "label", "0", "1", "x", "--page", page}, "There is no cell"},
      {{"frontpage", "delete-row", "2", "--yes", "--page", page}, "There is no row 2"},
      {{"frontpage", "add", album, "gone.jpg", "--page", page}, "gone.jpg is not a picture of"},
      {{"frontpage", "undo", "--page", page}, "There is no change to undo"},
      {{"frontpage", "show", "--page", work_.File("none.htm")}, "Can not find front page file " + work_.File("none.htm")},
  };
  for (const Case& c : cases) {
    const CliResult result = Run(c.args);
    EXPECT_EQ(result.exit_code, 1) << c.args[1];
    EXPECT_NE(result.err.find(c.error), std::string::npos) << c.args[1] << ": " << result.err;
  }
  // None of the refused commands may change the page file.
  EXPECT_EQ(ReadFile(page), testing::GridPageText({{"A1", "A2"}}));

  // The stored page removed meanwhile: told, not made again.
  StoreFrontPage(page);
  fs::remove_all(work_.File("web"));
  // Without --page, clear uses the stored page. That file is gone, so the command exits 1 and must
  // not recreate its folder.
  const CliResult gone = Run({"frontpage", "clear", "1", "1"});
  EXPECT_EQ(gone.exit_code, 1);
  EXPECT_NE(gone.err.find("Can not find front page file " + page), std::string::npos);
  EXPECT_FALSE(fs::exists(work_.File("web")));
}

}  // namespace
}  // namespace zarvenna
