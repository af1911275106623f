/*
 * Pins down TINI, a store of [section] key=value lines and of whole-section text blocks. Each test
 * writes through one TINI and checks through TINI or the raw file text. The tests cover length
 * limits counted in characters, and names that match ignoring case. They cover refusing names that
 * would add lines, and the img1.. list operations with their gaps. Reads never create a file or
 * folder, while a changing write creates folders and makes a read-only file writable. StoreList
 * sets up a list by writing the file directly, without TINI.
 */
#include "document/tini.h"

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using List = std::vector<std::string>;

class TINITest : public ::testing::Test {
 protected:
  // album.palb in the fresh temporary folder, which doesn't exist until something writes it.
  std::string Path() const { return dir_.File("album.palb"); }
  // Stores `elements` as img1.. in [Images] through the file itself.
  void StoreList(const List& elements) {
    std::string text = "[Images]\n";
    for (std::size_t i = 0; i < elements.size(); ++i) {
      // Keys are numbered from img1; StoreList({}) writes only the section header.
      text += "img" + std::to_string(i + 1) + "=" + elements[i] + "\n";
    }
    WriteFile(Path(), text);
  }
  TempDir dir_;
};

TEST_F(TINITest, ValuesReadBackWithTheirLimits) {
  TINI ini(Path());
  const std::string long_value(300, 'x');
  ini.WriteValue("A", "Long", long_value);
  EXPECT_EQ(ini.ReadValue("A", "Long"), std::string(255, 'x'));
  // 255 characters, not bytes: a two-byte letter is never cut in half.
  std::string accents;
  for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
  ini.WriteValue("A", "Accents", accents);
  // 300 two-byte letters are cut to 255 characters, which is 510 bytes.
  EXPECT_EQ(ini.ReadValue("A", "Accents"), accents.substr(0, 510));
  EXPECT_EQ(ini.ReadValueDef("A", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadValue("a", "LONG"), std::string(255, 'x')) << "names ignore case";
}

TEST_F(TINITest, WriteValueComparesExactlyAndReportsWhetherItWrote) {
  TINI ini(Path());
  // WriteValue returns true only when the file text changes. Writing "" where no key exists is no
  // change, so no file is created; writing "" over x is a change and keeps "k=".
  EXPECT_FALSE(ini.WriteValue("A", "k", "")) << "empty over missing writes nothing";
  EXPECT_FALSE(std::filesystem::exists(Path()));
  EXPECT_TRUE(ini.WriteValue("A", "k", "x"));
  EXPECT_FALSE(ini.WriteValue("A", "k", "x"));
  EXPECT_TRUE(ini.WriteValue("A", "k", "")) << "empty over x keeps the key";
  EXPECT_NE(ReadFile(Path()).find("k=\n"), std::string::npos);
  EXPECT_EQ(ini.ReadValue("A", "k"), "");
  ini.WriteValue("A", "k", "abc");
  EXPECT_TRUE(ini.WriteValue("A", "k", "ABC")) << "the comparison is case-sensitive";
}

TEST_F(TINITest, EmptySectionNameIsRefusedWithoutTouchingTheFile) {
  TINI ini(Path());
  // An empty section name is refused for reading and writing alike, and no file appears.
  EXPECT_FALSE(ini.WriteValue("", "k", "v"));
  EXPECT_EQ(ini.ReadValue("", "k"), "");
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(TINITest, ValuesKeepBlanksQuotesAndStayOnOneLine) {
  TINI ini(Path());
  // Blanks at either end, quotes, "=", ";" and a bracketed text must all read back exactly as
  // written.
  const List values = {"  padded  ", "\"quoted\"", "\"", "a=b", "[not a section]", "semi;colon"};
  for (std::size_t i = 0; i < values.size(); ++i) ini.WriteValue("A", "v" + std::to_string(i), values[i]);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(ini.ReadValue("A", "v" + std::to_string(i)), values[i]);
  }
  // A line break would let a value write lines of its own into the file.
  ini.WriteValue("A", "evil", "x\n[Images]\nimg1=planted");
  // Each line break is turned into a blank, so the value stays on one line and no [Images] section
  // appears.
  EXPECT_EQ(ini.ReadValue("A", "evil"), "x [Images] img1=planted");
  EXPECT_EQ(ini.ReadValue("Images", "img1"), "");
  // Nor may a name: a picture file can be named so.
  EXPECT_FALSE(ini.WriteValue("p.jpg]\n[Images", "img1", "planted"));
  // A section or key name holding a line break is refused outright rather than altered;
  // WriteSectionText refuses such a section name too.
  EXPECT_FALSE(ini.WriteValue("A", "k\nimg1", "planted"));
  EXPECT_FALSE(ini.WriteSectionText("x\n[Images]\nimg1=planted", "text"));
  EXPECT_EQ(ini.ReadValue("Images", "img1"), "");
}

TEST_F(TINITest, TextBlocks) {
  TINI ini(Path());
  // A missing block reads as "", and writing "" to it is no write, so the file is still absent.
  EXPECT_EQ(ini.ReadSectionText("Missing"), "");
  EXPECT_FALSE(ini.WriteSectionText("Missing", ""));
  EXPECT_FALSE(std::filesystem::exists(Path()));

  const List texts = {"A legend<br>on two lines", "[draft] sunset", "[bracketed]", "\\back",
                      "  indented", "x=1", "Zo\xC3\xAB"};
  // Each text is written, read back, then written again. The repeat must report no write, and a
  // line looking like a section, key or escape stays inside the block.
  for (const std::string& text : texts) {
    EXPECT_TRUE(ini.WriteSectionText("p.jpg_Legend", text)) << text;
    EXPECT_EQ(ini.ReadSectionText("p.jpg_Legend"), text);
    EXPECT_FALSE(ini.WriteSectionText("p.jpg_Legend", text)) << text;
    EXPECT_EQ(ini.ReadValue("Images", "img1"), "") << "a text line never becomes a section";
  }
  // Writing "" over an existing block erases its header and text from the file.
  EXPECT_TRUE(ini.WriteSectionText("p.jpg_Legend", ""));
  EXPECT_EQ(ReadFile(Path()).find("Legend"), std::string::npos) << "the section is erased";

  // 1,021 characters at most, counted in characters.
  std::string long_text;
  for (int i = 0; i < 1100; ++i) long_text += "\xC3\xA9";
  ini.WriteSectionText("Long", long_text);
  // 1,100 two-byte letters are cut to 1,021 characters, which is 2,042 bytes.
  EXPECT_EQ(ini.ReadSectionText("Long"), long_text.substr(0, 2042));
}

TEST_F(TINITest, SectionLinesAreWholeLinesWithinTheBuffer) {
  TINI ini(Path());
  // CR LF in the text puts its parts on separate lines (copying whole sections relies on it).
  ini.WriteSectionText("S", "OrgName=/a/b.jpg\r\nShortName=B\r\n[x]");
  // ShortName=B is readable as a key of S because the CR LF put it on a line of its own.
  EXPECT_EQ(ini.ReadValue("S", "ShortName"), "B");
  List lines = {"kept"};
  // ReadSectionLines appends to the list it is given, so "kept" stays in front; "[x]" comes back
  // as an ordinary line.
  ini.ReadSectionLines("S", lines);
  EXPECT_EQ(lines, (List{"kept", "OrgName=/a/b.jpg", "ShortName=B", "[x]"}));

  // Ten lines of 100 characters fill 1,010; the eleventh would end past 1,022.
  std::string text;
  // Eleven lines of a..k joined by CR LF; no partial eleventh line may appear, so the result ends
  // at the tenth line of j's.
  for (int i = 0; i < 11; ++i) text += (i ? "\r\n" : "") + std::string(100, static_cast<char>('a' + i));
  ini.WriteSectionText("Big", text);
  List big;
  ini.ReadSectionLines("Big", big);
  ASSERT_EQ(big.size(), 10u);
  EXPECT_EQ(big.back(), std::string(100, 'j'));
}

TEST_F(TINITest, FindAndRemoveCompareIgnoringCase) {
  StoreList({"a", "b", "a"});
  TINI ini(Path());
  // FindInList gives the 1-based number of the last match ignoring case: 3 for A in a, b, a, and
  // -1 when nothing matches.
  EXPECT_EQ(ini.FindInList("Images", "img", "A"), 3);
  EXPECT_EQ(ini.FindInList("Images", "img", "c"), -1);
  // Every match is removed and the rest move down, leaving the freed keys img2 and img3 in the
  // file with empty values.
  ini.RemoveFromList("Images", "img", "a");
  EXPECT_EQ(ini.ReadList("Images", "img"), List{"b"});
  const std::string text = ReadFile(Path());
  EXPECT_NE(text.find("img2=\n"), std::string::npos);
  EXPECT_NE(text.find("img3=\n"), std::string::npos);
}

struct InsertCase {
  List before;
  // 1-based place of the new element; values outside the list are clamped.
  int position;
  List after;
};

TEST_F(TINITest, InsertInListClampsThePosition) {
  // Zero and negative positions insert at the front, past the end appends, 2 puts v before b, and
  // an empty list just gets v as img1.
  const InsertCase cases[] = {
      {{"a", "b", "c"}, 0, {"v", "a", "b", "c"}},
      {{"a", "b", "c"}, -5, {"v", "a", "b", "c"}},
      {{"a", "b", "c"}, 99, {"a", "b", "c", "v"}},
      {{"a", "b", "c"}, 2, {"a", "v", "b", "c"}},
      {{}, 3, {"v"}},
  };
  for (const auto& c : cases) {
    StoreList(c.before);
    TINI ini(Path());
    ini.InsertInList("Images", "img", c.position, "v");
    EXPECT_EQ(ini.ReadList("Images", "img"), c.after) << "position " << c.position;
  }
}

TEST_F(TINITest, DeleteFromList) {
  StoreList({"a", "b", "c"});
  TINI ini(Path());
  const std::string before = ReadFile(Path());
  // Positions 4 and 0 lie outside a three-element list and leave the file byte for byte.
  ini.DeleteFromList("Images", "img", 4);
  ini.DeleteFromList("Images", "img", 0);
  EXPECT_EQ(ReadFile(Path()), before) << "positions outside the list change nothing";
  // Deleting position 1 shifts b and c down and leaves img3 empty rather than removing the key.
  ini.DeleteFromList("Images", "img", 1);
  EXPECT_EQ(ReadFile(Path()), "[Images]\nimg1=b\nimg2=c\nimg3=\n");
}

TEST_F(TINITest, WriteListFromAStartPosition) {
  StoreList({"a", "b", "c", "d", "e", "f"});
  TINI ini(Path());
  const std::string before = ReadFile(Path());
  // A start of 0 writes nothing.
  ini.WriteList("Images", "img", {"w", "x", "y", "z"}, 0);
  EXPECT_EQ(ReadFile(Path()), before);
  // From start 3, the elements from the third on (y, d) go into img3 and img4, and the old img5
  // and img6 vanish from the file entirely.
  ini.WriteList("Images", "img", {"w", "x", "y", "d"}, 3);
  EXPECT_EQ(ReadFile(Path()), "[Images]\nimg1=a\nimg2=b\nimg3=y\nimg4=d\n");
}

TEST_F(TINITest, AListEndsAtItsFirstGap) {
  WriteFile(Path(), "[Images]\nimg1=a\nimg2=\nimg3=c\n");
  TINI ini(Path());
  // img2 is empty, so the list is one element long; list section and prefix match ignoring case.
  EXPECT_EQ(ini.ListCount("Images", "img"), 1);
  EXPECT_EQ(ini.ReadList("images", "IMG"), List{"a"});
  // Appending fills the gap, and what lay behind it joins the list again.
  ini.AppendToList("Images", "img", "b");
  EXPECT_EQ(ini.ReadList("Images", "img"), (List{"a", "b", "c"}));
}

TEST_F(TINITest, AppendUnlessListedTellsWhatItDid) {
  struct Case {
    std::string value;
    ListAppend outcome;
    std::string element;
    List after;
  };
  // Matching ignores case, so port.jpg finds Port.JPG and reports the stored spelling. Line
  // breaks, an empty value and 256 characters, one over the value limit, are refused.
  const Case cases[] = {
      {"b.jpg", ListAppend::kAppended, "b.jpg", {"Port.JPG", "b.jpg"}},
      {"port.jpg", ListAppend::kListed, "Port.JPG", {"Port.JPG"}},
      {"a\nb.jpg", ListAppend::kRefused, "", {"Port.JPG"}},
      {"a\rb.jpg", ListAppend::kRefused, "", {"Port.JPG"}},
      {"", ListAppend::kRefused, "", {"Port.JPG"}},
      {std::string(256, 'x'), ListAppend::kRefused, "", {"Port.JPG"}},
  };
  for (const Case& c : cases) {
    StoreList({"Port.JPG"});
    const std::string before = ReadFile(Path());
    TINI ini(Path());
    const ListAppendResult result = ini.AppendUnlessListed("Images", "img", c.value);
    EXPECT_EQ(result.outcome, c.outcome) << c.value;
    EXPECT_EQ(result.element, c.element) << c.value;
    EXPECT_EQ(ini.ReadList("Images", "img"), c.after) << c.value;
    // Only a real append may change the file.
    if (c.outcome != ListAppend::kAppended) {
      EXPECT_EQ(ReadFile(Path()), before) << c.value;
    }
  }
}

TEST_F(TINITest, ReadingChangesNothingOnlyAWriteMakesAReadOnlyFileWritable) {
  auto mode = [](const std::string& path) {
    // Zero-initialized, so a stat that fails yields mode 0.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
  };
  const std::string nested = dir_.File("x/y/z/album.palb");
  EXPECT_EQ(TINI(nested).ReadValue("Album", "Name"), "");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("x"))) << "a look creates no folder";
  TINI(nested).WriteValue("Album", "Name", "n");
  EXPECT_EQ(ReadFile(nested), "[Album]\nName=n\n") << "a write makes the folders it needs";

  WriteFile(Path(), "[A]\nk=v\n");
  ::chmod(Path().c_str(), 0444);
  TINI ini(Path());
  EXPECT_EQ(ini.ReadValue("A", "k"), "v");
  // A list with prefix k starts at key k1, which doesn't exist, so the plain key k counts for
  // nothing.
  EXPECT_EQ(ini.ListCount("A", "k"), 0);
  EXPECT_EQ(mode(Path()), 0444u) << "reading leaves the file read-only";
  EXPECT_FALSE(ini.WriteValue("A", "k", "v")) << "an unchanged value is no write";
  EXPECT_EQ(mode(Path()), 0444u);
  EXPECT_TRUE(ini.WriteValue("A", "k", "w"));
  EXPECT_EQ(mode(Path()), 0644u);
  EXPECT_EQ(ReadFile(Path()), "[A]\nk=w\n");
}

// A picture or album whose name has a blank at either end keeps its keys and
// its legend when the file is read again.
TEST_F(TINITest, NamesWithBlanksAtTheirEndsSurviveAReload) {
  TINI ini(Path());
  const List names = {" lead.jpg", "trail.jpg ", " both "};
  for (const std::string& name : names) {
    ini.AppendToList("Images", "img", name);
    ini.WriteValue(name, "ShortName", "short " + name);
    // The section name keeps the name's blanks, for example "trail.jpg _Legend", and the text
    // "legend of trail.jpg " ends in one.
    ini.WriteSectionText(name + "_Legend", "legend of" + name);
  }
  WriteFile(Path(), ReadFile(Path()));  // as if edited by hand: the store reads it anew
  // Leading and trailing blanks in list values, section names and legend texts must survive the
  // re-read.
  EXPECT_EQ(ini.ReadList("Images", "img"), names);
  for (const std::string& name : names) {
    EXPECT_EQ(ini.ReadValue(name, "ShortName"), "short " + name) << "[" << name << "]";
    EXPECT_EQ(ini.ReadSectionText(name + "_Legend"), "legend of" + name) << "[" << name << "]";
  }
}

}  // namespace
}  // namespace zarvenna
