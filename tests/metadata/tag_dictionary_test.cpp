/*
 * Tests the tag dictionary and the value formatting around it. It covers the main and GPS tag
 * tables, name lookups and derived descriptions, and thread-safe first use. It also covers
 * FormatTagValue turning raw bytes into text under a row's code list and format, and
 * FinishTagValue cutting and masking that text. The remaining tests cover code lists, numeric
 * reading, fraction parsing, the per-tag formatters and RoundToInt32. Raw values are written as
 * byte lists so that each byte order can be set exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "metadata/end_ind.h"
#include "metadata/tag_formatters.h"
#include "metadata/tag_tables.h"
#include "metadata/tag_values.h"

namespace zarvenna {
namespace {

constexpr ByteOrder kBig = ByteOrder::kBigEndian;
constexpr ByteOrder kLittle = ByteOrder::kLittleEndian;

// Builds raw values from byte numbers; each int is cast to char, so values up to 255 fit.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

TEST(TagTables, HoldEveryRowWithTheSystemsSpelling) {
  EXPECT_EQ(MainTagTable().size(), 251u);
  EXPECT_EQ(GpsTagTable().size(), 31u);
  // Names are checked with the table's own spelling, misspellings included, because lookups by
  // name must match it.
  EXPECT_EQ(LookupTag(0x0122, kMainTable).name, "GrayReponseUnit");
  EXPECT_EQ(LookupTag(0xA405, kMainTable).name, "FocalLengthin35mmFilm");
  EXPECT_EQ(LookupTag(0x17, kGpsTable).name, "GPSDestBearingkRef");
  EXPECT_EQ(LookupTag(0xA432, kMainTable).name, "LensInfo");
  EXPECT_EQ(LookupTag(0x0112, kMainTable).codes,
            "1:Normal,3:Rotated 180\u00b0,6:CounterClockwise 90\u00b0,8:Clockwise 90\u00b0");
  EXPECT_EQ(LookupTag(0x05, kGpsTable).codes, "0:Sealevel");
}

TEST(TagTables, LookupFallsBackToUnknownAndSeparatesKinds) {
  EXPECT_EQ(LookupTag(0x1234, kMainTable).name, "Unknown");
  EXPECT_EQ(LookupTag(0x1234, kMainTable).tag, 0);
  EXPECT_EQ(LookupTag(0x0002, kGpsTable).name, "GPSLatitude");
  EXPECT_EQ(LookupTag(0x0002, kMainTable).name, "InteroperabilityVersion");
  // A table kind other than main or GPS finds nothing, even for a number that exists in the main
  // table.
  EXPECT_EQ(LookupTag(0x0100, 3).name, "Unknown");
  // GPSVersionID has tag number 0, so it looks like the unknown record.
  EXPECT_EQ(GpsTagTable()[0].tag, 0);
}

TEST(TagTables, FindTableRowIgnoresCase) {
  const int row = FindTableRow("FocalLengthIn35mmFilm");
  ASSERT_GE(row, 0);
  EXPECT_EQ(MainTagTable()[static_cast<std::size_t>(row)].tag, 0xA405);
  EXPECT_EQ(FindTableRow("make"), FindTableRow("Make"));
  EXPECT_EQ(FindTableRow("NoSuchTag"), -1);
  // Names shared by two tag numbers find the first.
  EXPECT_EQ(MainTagTable()[static_cast<std::size_t>(FindTableRow("FocalPlaneXResolution"))].tag, 0x920E);
}

// Some descriptions are derived from the name and some are given in the table. For example, "Focal
// Plane XResolution" keeps the X joined to "Resolution".
TEST(TagTables, DescriptionsAreDerivedUnlessGiven) {
  const struct { std::uint16_t tag; const char* description; } cases[] = {
      {0x920E, "Focal Plane XResolution"}, {0x8827, "ISOSpeed Ratings"}, {0x0124, "T4 Options"},
      {0x010F, "Make"},                    {0x83BB, "IPTC/NAA"},         {0xA216, "TIFF/EPStandardID"},
      {0xA405, "Focal Length in 35mm Film"}, {0x9216, "TIFF/ EPStandard ID"},
  };
  for (const auto& c : cases) EXPECT_EQ(LookupTag(c.tag, kMainTable).description, c.description) << c.tag;
  EXPECT_EQ(LookupTag(0x0B, kGpsTable).description, "GPSDOP");
}

// Eight threads touch both tables at once; each must see 251 + 31 = 282 rows.
TEST(TagTables, ConcurrentFirstUseSeesCompleteTables) {
  std::vector<std::thread> threads;
  std::vector<std::size_t> sizes(8);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    threads.emplace_back([&sizes, i] { sizes[i] = MainTagTable().size() + GpsTagTable().size(); });
  }
  for (auto& t : threads) t.join();
  for (std::size_t size : sizes) EXPECT_EQ(size, 282u);
}

struct FormatCase {
  const char* what;
  std::string raw;
  int type;
  std::uint16_t tag;  // the main-table row supplying code list and format; 0: none
  ByteOrder order;
  std::string expected;
};

// For example, 58/10 under the focal length row's format gives " 5.80" with a leading blank.
// SSHORT 0xFFFF stays 65535 while a LONG of all 0xFF prints -1. A code that is absent from its
// list gives an empty text.
TEST(FormatTagValue, FollowsTheFormattingSteps) {
  const FormatCase cases[] = {
      {"two SHORTs", Bytes({0, 100, 0, 100}), kTypeShort, 0x8827, kBig, "100, 100"},
      {"little-endian SHORT", Bytes({200, 0}), kTypeShort, 0x8827, kLittle, "200"},
      {"SSHORT not sign-extended", Bytes({0xFF, 0xFF}), kTypeSShort, 0, kBig, "65535"},
      {"LONG printed signed", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), kTypeLong, 0, kBig, "-1"},
      {"rational unreduced", Bytes({0, 0, 0, 10, 0, 0, 0x09, 0xC4}), kTypeRational, 0, kBig, "10/2500"},
      {"focal length format", Bytes({0, 0, 0, 58, 0, 0, 0, 10}), kTypeRational, 0x920A, kBig, " 5.80"},
      {"exposure %s", Bytes({1, 0, 0, 0, 250, 0, 0, 0}), kTypeRational, 0x829A, kLittle, "1/250"},
      {"f-number", Bytes({0, 0, 0, 56, 0, 0, 0, 10}), kTypeRational, 0x829D, kBig, "F5.6"},
      {"35mm format", Bytes({0, 50}), kTypeShort, 0xA405, kBig, "50.00 mm"},
      {"code found", Bytes({0, 6}), kTypeShort, 0x0112, kBig, "CounterClockwise 90\u00b0"},
      {"code missing", Bytes({0, 2}), kTypeShort, 0x0112, kBig, ""},
      {"code list with blanks", Bytes({0, 2}), kTypeShort, 0x0106, kBig, ""},
      {"code list first item", Bytes({0, 1}), kTypeShort, 0x0106, kBig, "Monochrome"},
      {"ASCII drops one zero", std::string("ab\0\0", 4), kTypeAscii, 0, kBig, std::string("ab\0", 3)},
      {"UNDEFINED to first zero", std::string("ab\0cd", 5), kTypeUndefined, 0, kBig, "\"ab\""},
      {"FLOAT", Bytes({1, 2, 3, 4}), kTypeFloat, 0, kBig, "-9999.99"},
      {"type without size", Bytes({1, 2, 3, 4}), 13, 0, kBig, "0"},
      {"empty value", "", kTypeShort, 0, kBig, ""},
  };
  for (const FormatCase& c : cases) {
    // Tag 0 uses UnknownTag, so no code list or format applies.
    const TTagEntry& row = c.tag ? LookupTag(c.tag, kMainTable) : UnknownTag();
    const std::string text = FormatTagValue(c.raw, c.type, row.codes, row.format, c.order);
    EXPECT_EQ(text, c.expected) << c.what;
  }
}

// 300 one-byte values are cut to 128 elements, which leaves 127 commas.
TEST(FormatTagValue, CutsLongListsAt128Elements) {
  const std::string text = FormatTagValue(std::string(300, '\1'), kTypeByte, "", "", kBig);
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 127);
}

// Tab and zero bytes become '.'. The cut counts characters, not bytes: 49 'x' plus two two-byte
// 'é' is 51 characters, and the result keeps 49 'x' and one 'é'.
TEST(FinishTagValue, CutsTo50CharactersAndMasksControls) {
  EXPECT_EQ(FinishTagValue(std::string("a\tb\0", 4), nullptr), "a.b.");
  EXPECT_EQ(FinishTagValue(std::string(80, 'x'), nullptr), std::string(50, 'x'));
  const std::string text = std::string(49, 'x') + "\u00e9\u00e9";
  EXPECT_EQ(FinishTagValue(text, nullptr), std::string(49, 'x') + "\u00e9");
  EXPECT_EQ(FinishTagValue("8/1", FormatShutterSpeed), "0.0039 sec (1/256)");
}

// "1" must not match the "11" item, and blanks around the value are ignored. Only items with ':'
// count, so "0=Normal" matches nothing, and a text without any items gives "".
TEST(CodeText, MatchesWholeNumbersOnly) {
  EXPECT_EQ(CodeText("1:Normal,11:Eleven", "1"), "Normal");
  EXPECT_EQ(CodeText("1:Normal,11:Eleven", "11"), "Eleven");
  EXPECT_EQ(CodeText("1:Normal,11:Eleven", " 11 "), "Eleven");
  EXPECT_EQ(CodeText("0=Normal,1:Macro;", "1"), "Macro;");
  EXPECT_EQ(CodeText("0=Normal,1:Macro;", "0"), "");
  EXPECT_EQ(CodeText("Print Image Matching Info", "0"), "");
}

// Integer types read every byte as one number in the given order: both 100,0,100,0 little-endian
// and 0,100,0,100 big-endian give 0x00640064. Rationals use the first pair only, and a zero
// denominator or a short value gives 0.
TEST(TagNumericValue, ReadsAllBytesOrTheFirstRational) {
  EXPECT_EQ(TagNumericValue(Bytes({100, 0, 100, 0}), kTypeShort, kLittle), 0x00640064);
  EXPECT_EQ(TagNumericValue(Bytes({0, 100, 0, 100}), kTypeShort, kBig), 0x00640064);
  EXPECT_DOUBLE_EQ(TagNumericValue(Bytes({0, 0, 0, 58, 0, 0, 0, 10}), kTypeRational, kBig), 5.8);
  EXPECT_DOUBLE_EQ(TagNumericValue(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}), kTypeSRational, kBig), -0.5);
  EXPECT_EQ(TagNumericValue(Bytes({0, 0, 0, 1, 0, 0, 0, 0}), kTypeRational, kBig), 0);
  EXPECT_EQ(TagNumericValue(Bytes({0, 0, 0, 1}), kTypeRational, kBig), 0);
  EXPECT_EQ(TagNumericValue("12", kTypeAscii, kBig), 0);
  EXPECT_EQ(TagNumericValue(Bytes({0, 0, 0, 1}), kTypeFloat, kBig), 0);
}

// An optional whole part comes before the fraction, as in " 1 1/2 " giving 1.5. A value without a
// slash, a zero denominator, text that is not a number and an overflowing numerator all give 0.
TEST(ReadFraction, ReadsWholeAndFractionOrGivesZero) {
  const struct { const char* text; double value; } cases[] = {
      {"3050/100", 30.5}, {" 1 1/2 ", 1.5}, {"-5/1", -5}, {"7", 0}, {"a/b", 0}, {"1/0", 0}, {"", 0},
      {"99999999999999999999/1", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadFraction(c.text), c.value) << c.text;
}

// The shutter value v gives 2^-v seconds: 8 gives 0.0039 (1/256), 0 gives 1 and -2 gives 4. XP
// text pairs the byte numbers into characters and stops at 0, 0. GPS minutes carry their fraction
// into seconds, so 30.5 minutes read as 30 minutes 30 seconds.
TEST(Formatters, TurnValueTextsIntoDisplayTexts) {
  const struct { TagFormatter formatter; std::string text; const char* expected; } cases[] = {
      {FormatComponentsConfiguration, std::string("\"\x01\x02\x03\"", 5), "YCbCr"},
      {FormatComponentsConfiguration, std::string("\"\x04\x05\x06\x07\"", 6), "RGB"},
      {FormatComponentsConfiguration, "\"", ""},
      {FormatShutterSpeed, "8/1", "0.0039 sec (1/256)"},
      {FormatShutterSpeed, "0/1", "1.0000 sec"},
      {FormatShutterSpeed, "-2/1", "4.0000 sec"},
      {FormatShutterSpeed, "1/1", "0.5000 sec (1/2)"},
      {FormatShutterSpeed, "99999/1", "0.0000 sec"},
      {FormatFlash, "25", "On, auto mode"},
      {FormatFlash, "0", "Off"},
      {FormatFlash, "16", "Off, surpressed"},
      {FormatFlash, "9", "On, forced"},
      {FormatFlash, "3", "On, UNKNOWN"},
      {FormatFlash, "5", "On, no strobe return"},
      {FormatFlash, "7", "On, strobe return"},
      {FormatFlash, "32", "Off, no flash function"},
      {FormatFlash, "65", "On, red-eye reduction"},
      {FormatUserComment, "12345678Hello", "Hello"},
      {FormatUserComment, "1234567", ""},
      {FormatXpText, "84, 0, 101, 0", "Te"},
      {FormatXpText, "84, 0, 0, 0, 233, 0", "T\u00e9"},
      {FormatXpText, "", ""},
      {FormatGpsCoordinate, "51/1, 3050/100, 0/1", "51 Degrees 30 Minutes 30 Seconds"},
      {FormatGpsCoordinate, "12/1, 5/1, 20/1", "12 Degrees 5 Minutes 20 Seconds"},
      {FormatGpsCoordinate, "12/1", "12 Degrees 0 Minutes 0 Seconds"},
      {FormatGpsTimeStamp, "10/1, 22/1, 33/1", "10:22:33"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.formatter(c.text), c.expected) << c.text;
}

TEST(Formatters, FlashRejectsTextThatIsNoInteger) {
  // A list or an empty text is not an integer, so FormatFlash throws MetadataError instead of
  // returning text.
  EXPECT_THROW(FormatFlash("25, 0"), MetadataError);
  EXPECT_THROW(FormatFlash(""), MetadataError);
}

// Ties go to the even neighbour, values beyond the int32 range clamp to its ends, and NaN gives 0.
TEST(RoundToInt32, RoundsTiesToEvenAndClamps) {
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(3.5), 4);
  EXPECT_EQ(RoundToInt32(-1.5), -2);
  EXPECT_EQ(RoundToInt32(1e300), 2147483647);
  EXPECT_EQ(RoundToInt32(-1e300), -2147483647 - 1);
  EXPECT_EQ(RoundToInt32(std::nan("")), 0);
}

}  // namespace
}  // namespace zarvenna
