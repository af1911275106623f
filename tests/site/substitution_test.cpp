// Token tables, template lines, generated files and page character sets.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "site/generated_file.h"
#include "site/page_encoding.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Matching ignores letter case and replaces every occurrence on every line; a line without a token
// is left as it is.
TEST(TokenTable, MatchesTokensInAnyLetterCaseOnEveryLine) {
  TextLines lines = {"<meta charset=~~Charset~~>", "~~CHARSET~~ and ~~charset~~", "no token"};
  ReplaceTokens({{"~~charset~~", "UTF-8"}}, lines);
  EXPECT_EQ(lines, (TextLines{"<meta charset=UTF-8>", "UTF-8 and UTF-8", "no token"}));
}

TEST(TokenTable, ExpandsAValueHoldingATokenNamedLaterButNotEarlier) {
  // ~~PAGES~~ comes after ~~ALBUM_TITLE~~, so a title holding it is expanded;
  // ~~ALBUM_TITLE~~ inside the page list is not, since its turn has passed.
  const TokenTable table = {{"~~ALBUM_TITLE~~", "Trip ~~PAGES~~"},
                            {"~~PAGES~~", "\"a\", \"~~ALBUM_TITLE~~\""}};
  TextLines lines = {"<title>~~ALBUM_TITLE~~</title>"};
  ReplaceTokens(table, lines);
  EXPECT_EQ(lines[0], "<title>Trip \"a\", \"~~ALBUM_TITLE~~\"</title>");
}

// Values go in as given, without HTML escaping, so markup, ampersands and quotes come out
// unchanged.
TEST(TokenTable, InsertsValuesVerbatim) {
  TextLines lines = {"<p>~~IMG_LEGEND~~</p>"};
  ReplaceTokens({{"~~IMG_LEGEND~~", "a<br>b & \"c\""}}, lines);
  EXPECT_EQ(lines[0], "<p>a<br>b & \"c\"</p>");
}

// CR LF, a lone LF and a lone CR each end one line. A final line end adds no empty line, an empty
// text gives no lines, and "\r\n" alone gives one empty line.
TEST(TemplateLines, SplitAtEveryKindOfLineEnd) {
  struct Case {
    std::string text;
    TextLines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\n\nc", {"a", "b", "", "c"}},
      {"", {}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

// The target is made read-only first. SaveLines still replaces it whole, ends every line,
// including the last, with CR LF, and leaves the owner able to write it.
TEST(GeneratedFile, IsWrittenWholeWithCrLfAndReplacesAReadOnlyFile) {
  TempDir dir;
  const std::string path = dir.File("index.htm");
  WriteFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

  EXPECT_TRUE(SaveLines(path, {"<html>", "", "</html>"}).ok());
  EXPECT_EQ(ReadFile(path), "<html>\r\n\r\n</html>\r\n");
  const auto perms = std::filesystem::status(path).permissions();
  EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
}

// A failed LoadLines carries only the system's reason text. CannotOpenText quotes the path and
// adds the reason after ". ", while CannotCopyText reads "Can not copy <from> to <to>".
TEST(GeneratedFile, ReportsTheSystemsReasonWhenItCannotBeRead) {
  TempDir dir;
  const Result<TextLines> lines = LoadLines(dir.File("missing.htm"));
  ASSERT_FALSE(lines.ok());
  const std::string reason = lines.status().message();
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_EQ(CannotOpenText("/t/TmpIndex.htm", reason),
            "Cannot open file \"/t/TmpIndex.htm\". No such file or directory");
  EXPECT_EQ(CannotCopyText("/t/TmpCSS.css", "/a/Trip.css"), "Can not copy /t/TmpCSS.css to /a/Trip.css");
}

// PictureBaseName drops only the last extension. IsPlainFileName rejects an empty name, "." and
// "..", and any name with a slash, yet accepts "..jpg".
TEST(PictureNames, BaseNamesAndNamesThatStayInTheirFolder) {
  EXPECT_EQ(PictureBaseName("DSC_0001.JPG"), "DSC_0001");
  EXPECT_EQ(PictureBaseName("a.b.jpg"), "a.b");
  EXPECT_EQ(PictureBaseName("plain"), "plain");
  for (const char* bad : {"", ".", "..", "../x.jpg", "a/b.jpg"}) EXPECT_FALSE(IsPlainFileName(bad)) << bad;
  EXPECT_TRUE(IsPlainFileName("..jpg"));
}

// Characters the named set cannot hold become decimal character references. Set names match in any
// letter case and "utf8" counts as UTF-8. An unknown set, us-ascii and UTF-16 all reference every
// non-ASCII character.
TEST(PageEncoding, WritesWhatTheSetHoldsAndReferencesForTheRest) {
  const std::string text = "Caf\xC3\xA9 \xD0\x96\xD0\xB8 \xE2\x82\xAC";  // Café Жи €
  struct Case {
    const char* charset;
    std::string bytes;
  } cases[] = {
      {"iso-8859-1", "Caf\xE9 &#1046;&#1080; &#8364;"},
      {"ISO-8859-1", "Caf\xE9 &#1046;&#1080; &#8364;"},
      {"UTF-8", text},
      {"utf8", text},
      {"windows-1251", "Caf&#233; \xC6\xE8 \x88"},
      {"us-ascii", "Caf&#233; &#1046;&#1080; &#8364;"},
      {"no-such-set", "Caf&#233; &#1046;&#1080; &#8364;"},
      {"UTF-16", "Caf&#233; &#1046;&#1080; &#8364;"},  // would not keep the ASCII templates
  };
  for (const Case& c : cases) EXPECT_EQ(PageEncoding(c.charset).Encode(text), c.bytes) << c.charset;
}

// An invalid UTF-8 sequence becomes the replacement character: a reference to it in a single-byte
// set, its UTF-8 form in UTF-8.
TEST(PageEncoding, ReplacesBrokenUtf8) {
  EXPECT_EQ(PageEncoding("iso-8859-1").Encode("a\xFF" "b\xC3"), "a&#65533;b&#65533;");
  EXPECT_EQ(PageEncoding("UTF-8").Encode("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace zarvenna
