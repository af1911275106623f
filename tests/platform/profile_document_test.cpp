// Files edited by hand or made elsewhere: every line the program does not address
// must survive a write byte for byte, and nothing may crash the reader.
#include "platform/profile_document.h"

#include <random>

#include <gtest/gtest.h>

namespace zarvenna {
namespace {

struct KeptCase {
  const char* what;
  std::string before;
  std::string after;  // after SetValue("Album", "Title", "New")
};

// Each case is parsed and serialized once before any change, so a failure shows whether parsing
// alone or the write lost bytes. After SetValue, only the target line may differ. "blanks around
// names" shows the rewritten line loses its blanks ("title=New") while the header keeps them. A
// new key goes before its section's trailing blank line. A missing section is appended with "\n"
// endings, after a line end is added to an unterminated last line. In "mixed line ends", an
// unterminated "Title=" line stays unterminated.
TEST(ProfileDocument, WritingOneValueKeepsEveryOtherLine) {
  const KeptCase cases[] = {
      {"CRLF line ends", "[Album]\r\nTitle=Old\r\nName=x\r\n", "[Album]\r\nTitle=New\r\nName=x\r\n"},
      {"byte-order mark", "\xEF\xBB\xBF[Album]\nTitle=Old\n", "\xEF\xBB\xBF[Album]\nTitle=New\n"},
      {"comments and blank lines", "; mine\n\n[Album]\n; note\nTitle=Old\n\n[Other]\nk=v\n",
       "; mine\n\n[Album]\n; note\nTitle=New\n\n[Other]\nk=v\n"},
      {"new key before the blank line", "[Album]\nName=x\n\n[Other]\n",
       "[Album]\nName=x\nTitle=New\n\n[Other]\n"},
      {"blanks around names", "  [ album ]  \n  title =  Old  \n", "  [ album ]  \ntitle=New\n"},
      {"key twice: the first is written", "[Album]\nTitle=Old\nTitle=Other\n",
       "[Album]\nTitle=New\nTitle=Other\n"},
      {"section twice: the first is written", "[Album]\nA=1\n[Album]\nTitle=Old\n",
       "[Album]\nA=1\nTitle=New\n[Album]\nTitle=Old\n"},
      {"not UTF-8", "[Album]\nTitle=\xE9t\xE9\nX=\xFF\xFE\n", "[Album]\nTitle=New\nX=\xFF\xFE\n"},
      {"no line end at the end", "[Other]\nk=v", "[Other]\nk=v\n[Album]\nTitle=New\n"},
      {"mixed line ends", "[Other]\r\nk=v\n[Album]\r\nTitle=Old", "[Other]\r\nk=v\n[Album]\r\nTitle=New"},
      {"empty file", "", "[Album]\nTitle=New\n"},
      {"lines before any section", "stray\nk=v\n", "stray\nk=v\n[Album]\nTitle=New\n"},
  };
  for (const auto& c : cases) {
    ProfileDocument doc = ProfileDocument::Parse(c.before);
    EXPECT_EQ(doc.Serialize(), c.before) << c.what << ": parsing alone changes nothing";
    doc.SetValue("Album", "Title", "New");
    EXPECT_EQ(doc.Serialize(), c.after) << c.what;
  }
}

// Section and key names match regardless of case and surrounding blanks, so "ALBUM"/"title" finds
// " Title ". Values are trimmed unless quoted, in which case one pair of quotes is stripped and
// inner blanks stay. The first of two "Title" keys wins, and "Name" under the later "[album]" is
// never seen.
TEST(ProfileDocument, ReadsHandEditedValues) {
  ProfileDocument doc = ProfileDocument::Parse(
      "[Album]\r\n Title = My trip \r\nQuoted=\"  spaced  \"\r\nTitle=second\r\n[album]\r\nName=late\r\n");
  EXPECT_EQ(doc.FindValue("ALBUM", "title"), "My trip");
  EXPECT_EQ(doc.FindValue("Album", "Quoted"), "  spaced  ");
  EXPECT_EQ(doc.FindValue("Album", "Name"), std::nullopt) << "only the first section is read";
}

// DeleteKey removes both "k=1" and "k=2" from the first matching section, matched as "a"/"K", but
// leaves "k=4" under the later "[a]". EraseSection then drops "[A]" and "[a]" together with their
// lines, while "; top" above them stays. Both return false when nothing matched.
TEST(ProfileDocument, DeleteAndEraseTouchOnlyTheirLines) {
  ProfileDocument doc =
      ProfileDocument::Parse("; top\n[A]\nk=1\nk=2\nj=3\n[B]\nx=1\n[a]\nk=4\n");
  EXPECT_TRUE(doc.DeleteKey("a", "K"));
  EXPECT_EQ(doc.Serialize(), "; top\n[A]\nj=3\n[B]\nx=1\n[a]\nk=4\n");
  EXPECT_TRUE(doc.EraseSection("A"));
  EXPECT_EQ(doc.Serialize(), "; top\n[B]\nx=1\n");
  EXPECT_FALSE(doc.EraseSection("A"));
  EXPECT_FALSE(doc.DeleteKey("B", "missing"));
}

TEST(ProfileDocument, BinaryAndRandomInputNeverBreaksIt) {
  // The fixed seed makes the 200 rounds repeatable; each input is 0 to 599 bytes long.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 600, '\0');
    for (char& c : bytes) {
      // Favour the characters the parser looks at.
      const char specials[] = {'[', ']', '=', '\n', '\r', '"', '\\', ' ', '\0'};
      // About one byte in three comes from the specials; the rest take any value, NUL included.
      c = (random() % 3 == 0) ? specials[random() % sizeof specials] : static_cast<char>(random());
    }
    ProfileDocument doc = ProfileDocument::Parse(bytes);
    // ASSERT stops the whole test at the first input that does not come back unchanged.
    ASSERT_EQ(doc.Serialize(), bytes);
    doc.SetValue("Album", "Title", "New");
    // The body holds a line that looks like a header, an empty line and one with a leading blank;
    // all three must come back exactly after reparsing, whatever bytes surround the section.
    doc.SetSectionBody("p.jpg_Legend", {"[x]", "", " y"});
    const std::string written = doc.Serialize();
    ProfileDocument again = ProfileDocument::Parse(written);
    EXPECT_EQ(again.FindValue("Album", "Title"), "New");
    EXPECT_EQ(again.SectionBody("p.jpg_Legend"), (std::vector<std::string>{"[x]", "", " y"}));
  }
}

// Names come from strangers (picture files, album names): whatever a write
// stores under a name must be found under that name after the file is read again.
TEST(ProfileDocument, NamesWithBlanksOrQuotesSurviveAReload) {
  // Leading or trailing blanks, a tab, only blanks, quotes and brackets: each name must get its
  // own section, apart from "[p.jpg]" and from the others.
  const char* names[] = {" p.jpg", "p.jpg ", "\tp.jpg", "  ", "\"q\"", " x]", "\"", "[y"};
  ProfileDocument doc = ProfileDocument::Parse("[p.jpg]\nImgWidth=1\n");
  for (const char* name : names) {
    // The stored value is the name itself, so each read shows which section it came from.
    doc.SetValue(name, "ImgWidth", name);
    doc.SetSectionBody(std::string(name) + "_Legend", {name});
  }
  const ProfileDocument again = ProfileDocument::Parse(doc.Serialize());
  for (const char* name : names) {
    EXPECT_EQ(again.FindValue(name, "ImgWidth"), name) << "[" << name << "]";
    EXPECT_EQ(again.SectionBody(std::string(name) + "_Legend"), std::vector<std::string>{name})
        << "[" << name << "]";
  }
  // Shows that neither " p.jpg" nor "p.jpg " overwrote the existing "[p.jpg]" section.
  EXPECT_EQ(again.FindValue("p.jpg", "ImgWidth"), "1") << "the plain name keeps its own section";
}

TEST(ProfileDocument, KeyNamesAreTheSameWithOrWithoutBlanksAround) {
  ProfileDocument doc = ProfileDocument::Parse("[A]\n  title = Old\n");
  EXPECT_EQ(doc.FindValue("A", " title "), "Old");
  // The key is trimmed when written, so " k " is stored as "k" and is found under either spelling
  // after reparsing.
  EXPECT_TRUE(doc.SetValue("A", " k ", "v"));
  const ProfileDocument again = ProfileDocument::Parse(doc.Serialize());
  EXPECT_EQ(again.FindValue("A", "k"), "v");
  EXPECT_EQ(again.FindValue("A", " k "), "v");
  // A key line that starts with "[" would be read back as a section header.
  EXPECT_FALSE(doc.SetValue("A", "[B]", "v"));
}

}  // namespace
}  // namespace zarvenna
