/*
 * Tests TIPTCdata on IPTC blocks built with IptcPayload: parsing, editing datasets by name,
 * merging comma-separated item lists and reading APP13 segments from JPEG files. Listed flattens
 * parsed entries into name/value pairs, so a whole result is checked in one expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "metadata/img_data.h"
#include "metadata/iptc_data.h"
#include "tests/metadata/exif_writer.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::IptcDataset;
using testing::IptcPayload;
using testing::Jpeg;
using testing::Segment;

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Listed(const TIPTCdata& iptc) {
  Pairs pairs;
  for (const TTagEntry& entry : iptc.Entries()) pairs.emplace_back(entry.name, entry.value);
  return pairs;
}

// Drops the 0xFF and marker bytes, leaving the 2-byte length followed by the payload, which is the
// form ParseIptc is given here.
std::string Section(const std::string& payload) { return Segment(0xED, payload).substr(2); }

TEST(ParseIptc, ListsKnownDatasetsAndCustomOnes) {
  TIPTCdata iptc;
  iptc.ParseIptc(Section(IptcPayload({{2, 0, "\x00\x04"}, {2, 5, "Harbour"}, {2, 200, "extra"},
                                      {2, 120, "Boats at dawn"}, {8, 10, "1"}, {1, 90, "skipped"},
                                      {2, 116, "(c) Someone"}})));
  // The expected list leaves out dataset 2:0 and every record-1 dataset and keeps input order.
  // Unknown dataset 200 is named Custom_200.
  EXPECT_EQ(Listed(iptc), (Pairs{{"ObjectName", "Harbour"}, {"Custom_200", "extra"},
                                 {"ImageCaption", "Boats at dawn"}, {"Subfile", "1"},
                                 {"Copyright", "(c) Someone"}}));
  // Index 2 is the third listed entry, the caption.
  const TTagEntry& caption = iptc.Entry(2);
  EXPECT_EQ(caption.description, "Image caption");
  EXPECT_EQ(caption.type, 2);
  EXPECT_EQ(caption.tag, 120);
  EXPECT_EQ(caption.raw_size, 2000);
  EXPECT_EQ(iptc.Entry(1).raw_size, 64);
  EXPECT_EQ(iptc.Entry(1).description, "Custom_200");
}

TEST(ParseIptc, GathersRepeatableDatasetsIntoOneEntry) {
  TIPTCdata iptc;
  iptc.ParseIptc(Section(IptcPayload({{2, 25, "Paris"}, {2, 20, "Travel"}, {2, 25, "paris"},
                                      {2, 25, "New York"}, {2, 20, "City life"}})));
  // Repeats merge into one entry in first-seen order. "paris" is dropped as a case-insensitive
  // duplicate, and unquoted "New York" splits at the blank.
  EXPECT_EQ(Listed(iptc), (Pairs{{"Keywords", "Paris,New,York"}, {"SuppCategory", "Travel,City,life"}}));
}

TEST(ParseIptc, NeverReadsOutsideItsData) {
  const std::string good = Section(IptcPayload({{2, 5, "Harbour"}, {2, 90, "Oslo"}}));
  // Each case may yield only what lies inside the bytes. A cut value keeps its remaining bytes
  // ("Os"), and a length of 0xFFFF with three bytes left yields "abc".
  const struct { const char* what; std::string bytes; Pairs expected; } cases[] = {
      {"no dataset marker", std::string("Photoshop 3.0\0 nothing here", 27), {}},
      {"empty", "", {}},
      {"tiny", "\x1C\x02", {}},
      {"value cut at the end", good.substr(0, good.size() - 3), {{"ObjectName", "Harbour"}, {"City", "Os"}}},
      {"no signature: scan from 12", std::string(12, 'x') + std::string("\x1C\x02\x05\x00\x02" "Hi", 7), {{"ObjectName", "Hi"}}},
      {"length past the end", std::string("Photoshop 3.0\x1C\x02\x05\xFF\xFF" "abc"), {{"ObjectName", "abc"}}},
  };
  for (const auto& c : cases) {
    TIPTCdata iptc;
    iptc.ParseIptc(c.bytes);
    EXPECT_EQ(Listed(iptc), c.expected) << c.what;
  }
}

TEST(IptcEditing, SetAddAndDeleteByName) {
  TIPTCdata iptc;
  // Names are matched without regard to case, and the stored name takes the dataset's own
  // spelling.
  EXPECT_EQ(iptc.SetIptc("city", "Oslo"), 0);
  EXPECT_EQ(iptc.Entry(0).name, "City");
  EXPECT_EQ(iptc.SetIptc("CITY", ""), 0);  // an empty value leaves it as it was
  EXPECT_EQ(iptc.IptcValue("City", "none"), "Oslo");
  EXPECT_EQ(iptc.SetIptc("NoSuchDataset", "x"), -1);
  // Keywords returns 1 and merges new items into the list. ObjectName returns 2 and replaces the
  // value.
  EXPECT_EQ(iptc.SetIptcByName("Keywords", "\"New York\", fjord"), 1);
  EXPECT_EQ(iptc.SetIptcByName("keywords", "Fjord Oslo"), 1);
  EXPECT_EQ(iptc.IptcValue("Keywords", ""), "\"New York\",fjord,Oslo");
  EXPECT_EQ(iptc.SetIptcByName("ObjectName", "First"), 2);
  EXPECT_EQ(iptc.SetIptcByName("ObjectName", "Second"), 2);
  EXPECT_EQ(iptc.IptcValue("ObjectName", ""), "Second");
  EXPECT_EQ(iptc.SetIptcByName("Custom_200", "x"), -1);
  iptc.DeleteIptc("city");
  EXPECT_EQ(iptc.FindIptc("City"), -1);
  // After City is deleted, only Keywords and ObjectName remain.
  EXPECT_EQ(iptc.Count(), 2);
  EXPECT_EQ(iptc.IptcValue("City", "none"), "none");
}

TEST(MergeItemLists, AppendsNewItemsAndQuotesWhereNeeded) {
  // Added items are trimmed, and empty ones and case-insensitive repeats are skipped. Quoted items
  // stay whole, doubled quotes included.
  const struct { const char* list; const char* added; const char* merged; } cases[] = {
      {"", "Paris", "Paris"},
      {"Paris", "paris", "Paris"},
      {"Paris", "New York", "Paris,New,York"},
      {"Paris", "\"New York\"", "Paris,\"New York\""},
      {"a,b", " c , , a ", "a,b,c"},
      {"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(MergeItemLists(c.list, c.added), c.merged) << c.added;
}

TEST(ReadIptcFile, ParsesTheFirstApp13OfAJpeg) {
  testing::TempDir dir;
  // Two APP13 segments are written, and only the first one's city is expected.
  testing::WriteFile(dir.File("a.jpg"), Jpeg({Segment(0xED, IptcPayload({{2, 90, "Bergen"}})),
                                              Segment(0xED, IptcPayload({{2, 90, "Later"}}))}));
  testing::WriteFile(dir.File("none.jpg"), Jpeg({Segment(0xFE, "comment")}));
  TIPTCdata iptc;
  ASSERT_TRUE(iptc.ReadIptcFile(dir.File("a.jpg")));
  EXPECT_EQ(Listed(iptc), (Pairs{{"City", "Bergen"}}));
  EXPECT_FALSE(iptc.ReadIptcFile(dir.File("none.jpg")));
  EXPECT_EQ(iptc.Count(), 0);

  TimgData data;
  ASSERT_TRUE(data.LoadPictureFile(dir.File("a.jpg")));
  ASSERT_NE(data.Iptc(), nullptr);
  EXPECT_EQ(data.Iptc()->Count(), 0);  // not parsed while loading
}

}  // namespace
}  // namespace zarvenna
