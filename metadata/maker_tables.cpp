/*
 * Holds the ten maker-note tag tables as compile-time arrays of MakerRow and turns them, on the
 * first call to MakerTable, into vectors of TTagEntry that ReadMakerDirectory searches by tag.
 * Build fills each entry's tag, name, description, code text and formatter, using the name as the
 * description when a row gives none. AllTables keeps the vectors in MakerTableId order, and
 * MakerTable indexes them by the id's number. When a row names one of the two formatters, it turns
 * the text of that maker-note value into display text.
 */
#include "metadata/maker_tables.h"

#include <cstdint>
#include <vector>

#include "metadata/tag_formatters.h"
#include "metadata/tag_values.h"

namespace zarvenna {
namespace {

// A row as written in the arrays below. Build copies it into a TTagEntry, the form that
// ReadMakerDirectory searches.
struct MakerRow {
  std::uint16_t tag;
  std::string_view name;
  const char* description;  // nullptr: the same as the name
  // Comma-separated code:label pairs handed to FormatTagValue; empty for most rows.
  std::string_view codes;
  TagFormatter formatter;
};

// Marks a row whose description is its name. Because it is null, Build can detect it with a plain
// pointer test.
constexpr const char* kSameAsName = nullptr;
// Code texts shared by several rows, each a comma-separated list of code:label pairs.
constexpr std::string_view kOffOn = "0:Off,1:On";
constexpr std::string_view kCasioQuality = "1:Economy,2:Normal,3:Fine";
constexpr std::string_view kCasioLevels = "0:Normal,1:Low,2:High";
constexpr std::string_view kQvcLevels = "0:-1,1:Normal,2:+1";
constexpr std::string_view kFujiLevels = "0:Normal,256:High,512:Low";

// A row for a tag that is matched but not kept. ReadMakerDirectory lowercases the description,
// which here falls back to the name "Skip", compares it with "skip" and moves on, exactly as it
// does for a tag with no row. The kEpson row named "skip" is dropped the same way.
#define SKIP(tag) {tag, "Skip", kSameAsName, "", nullptr}

// Names, descriptions and code texts are the system's own; keep them exactly.
constexpr MakerRow kNikon1[] = {
    {0x0002, "FamilyID", kSameAsName, "", nullptr},
    {0x0003, "Quality", kSameAsName, "1:Vga Basic,2:Vga Normal,3:Vga Fine,4:SXGA Basic,5:SXGA Normal,6:SXGA Fine10:2 Mpixel Basic,11:2 Mpixel Normal,12:2 Mpixel Fine", nullptr},
    {0x0004, "ColorMode", kSameAsName, "1:Color,2:Monochrome", nullptr},
    {0x0005, "ImageAdjustment", kSameAsName, "0:Normal,1:Bright+,2:Bright-,3:Contrast+,4:Contrast-", nullptr},
    {0x0006, "ISOSpeed", kSameAsName, "0:ISO80,2:ISO160,4:ISO320,5:ISO100", nullptr},
    {0x0007, "WhiteBalance", kSameAsName, "0:Auto,1:Preset,2:Daylight,3:Incandescense,4:Fluorescence,5:Cloudy,6:SpeedLight", nullptr},
    {0x0008, "Focus", kSameAsName, "", nullptr},
    SKIP(0x0009),
    {0x000A, "DigitalZoom", kSameAsName, "", nullptr},
    {0x000B, "Converter", kSameAsName, "0:Not used,1:Used", nullptr},
    SKIP(0x0F00),
};

// Used by two of the layouts ChooseLayout can return. Names such as DigitalZoom and
// ImageAdjustment appear under more than one tag, since lookup goes by tag alone. Only two rows
// carry formatters.
constexpr MakerRow kNikon2[] = {
    {0x0001, "FamilyID", "Family ID", "", nullptr},
    {0x0002, "ISOSpeed", "ISO Speed", "", nullptr},
    {0x0003, "ColorMode", "Color Mode", "", nullptr},
    {0x0004, "Quality", kSameAsName, "", nullptr},
    {0x0005, "WhiteBalance", "White Balance", "", nullptr},
    {0x0006, "ImageSharpening", "Image Sharpening", "", nullptr},
    {0x0007, "FocusMode", "Focus Mode", "", nullptr},
    {0x0008, "FlashSetting", "Flash Setting", "", nullptr},
    {0x0009, "AutoFlashMode", "Auto Flash Mode", "", nullptr},
    SKIP(0x000A),
    {0x000B, "WhiteBiasValue", "White Bias Value", "", nullptr},
    {0x000F, "DigitalZoom", "Digital Zoom", "", nullptr},
    SKIP(0x0010),
    SKIP(0x0011),
    {0x0080, "ImageAdjustment", "Image Adjustment", "", nullptr},
    {0x0081, "ImageAdjustment", "Image Adjustment", "", nullptr},
    {0x0082, "Adapter", kSameAsName, "", nullptr},
    {0x0084, "LensInformation", "Lens information", "", FormatNikonLens},
    {0x0085, "ManualFocusDistance", "Manual Focus Distance", "", nullptr},
    {0x0086, "DigitalZoom", "Digital Zoom", "", nullptr},
    {0x0088, "FocusArea", "Focus Area", "", nullptr},
    {0x0089, "Mode", kSameAsName, "", nullptr},
    {0x008D, "ColorMode", "Color Mode", "", FormatNikonColorMode},
    {0x008F, "SceneMode", "Scene Mode", "", nullptr},
    {0x0092, "HueAdjustment", "Hue Adjustment", "", nullptr},
    {0x0094, "Saturation", kSameAsName, "", nullptr},
    {0x0095, "NoiseReduction", "Noise Reduction", "", nullptr},
    SKIP(0x0F00),
};

// Tags lie in two ranges, 0x02xx and 0x10xx. Tags between them, apart from the skipped 0x0F00,
// have no row and are dropped.
constexpr MakerRow kOlympus[] = {
    {0x0200, "SpecialMode", kSameAsName, "", nullptr},
    {0x0201, "JpegQual", kSameAsName, "1:SQ,2:HQ,3:SHQ,4:Raw", nullptr},
    {0x0202, "Macro", kSameAsName, "0=Normal,1:Macro;", nullptr},
    SKIP(0x0203),
    {0x0204, "DigiZoom", "Digital Zoom Ratio", "", nullptr},
    SKIP(0x0205),
    SKIP(0x0206),
    {0x0207, "Firmware", kSameAsName, "", nullptr},
    {0x0208, "PictInfo", "Picture Info", "", nullptr},
    {0x0209, "CameraID", "Camera ID", "", nullptr},
    SKIP(0x0F00),
    {0x1004, "FlashMode", "Flash Mode", "", nullptr},
    {0x1006, "Bracket", kSameAsName, "", nullptr},
    {0x100B, "FocusMode", "Focus Mode", "", nullptr},
    {0x100C, "FocusDistance", "Focus Distance", "", nullptr},
    {0x100D, "Zoom", kSameAsName, "", nullptr},
    {0x100E, "MacroFocus", "Macro Focus", "", nullptr},
    {0x100F, "Sharpness", kSameAsName, "", nullptr},
    {0x1011, "ColorMatrix", "Color Matrix", "", nullptr},
    {0x1012, "BlackLevel", "Black Level", "", nullptr},
    {0x1015, "WhiteBalance", "White Balance", "", nullptr},
    {0x1017, "RedBias", "Red Bias", "", nullptr},
    {0x1018, "BlueBias", "Blue Bias", "", nullptr},
    {0x101A, "SerialNumber", kSameAsName, "", nullptr},
    {0x1023, "FlashBias", "Flash Bias", "", nullptr},
    {0x1029, "Contrast", kSameAsName, "", nullptr},
    {0x102A, "SharpnessFactor", "Sharpness Factor", "", nullptr},
    {0x102B, "ColorControl", "Color Control", "", nullptr},
    {0x102C, "ValidBits", "Valid Bits", "", nullptr},
    {0x102D, "Coring", "Coring Filter", "", nullptr},
    {0x102E, "FinalWidth", "Final Width", "", nullptr},
    {0x102F, "FinalHeight", "Final Height", "", nullptr},
    {0x1034, "CompressionRatio", "Compression Ratio", "", nullptr},
};

// Runs of SKIP rows cover tags 0x000E to 0x0013 and 0x0015 to 0x001A, which are dropped just as
// absent tags would be.
constexpr MakerRow kCasio[] = {
    {0x0001, "RecordingMode", kSameAsName, "1:Single Shutter,2:Panorama,3:Night Scene,4:Portrait,5:Landscape", nullptr},
    {0x0002, "Quality", kSameAsName, kCasioQuality, nullptr},
    {0x0003, "FocusingMode", kSameAsName, "2:Macro,3:Auto Focus,4:Manual Focus,5:Infinity", nullptr},
    {0x0004, "FlashMode", kSameAsName, "1:Auto,2:On,3:Off,4:Red Eye Reduction", nullptr},
    {0x0005, "FlashIntensity", kSameAsName, "11:Weak,13:Normal,15:Strong", nullptr},
    {0x0006, "ObjectDistance", kSameAsName, "", nullptr},
    {0x0007, "WhiteBalance", kSameAsName, "1:Auto,2:Tungsten,3:Daylight,4:Fluorescent,5:Shade,129:Manual", nullptr},
    SKIP(0x0008),
    SKIP(0x0009),
    {0x000A, "DigitalZoom", kSameAsName, "65536:Off,65537:2X Digital Zoom", nullptr},
    {0x000B, "Sharpness", kSameAsName, "0:Normal,1:Soft,2:Hard", nullptr},
    {0x000C, "Contrast", kSameAsName, kCasioLevels, nullptr},
    {0x000D, "Saturation", kSameAsName, kCasioLevels, nullptr},
    SKIP(0x000E), SKIP(0x000F), SKIP(0x0010), SKIP(0x0011), SKIP(0x0012), SKIP(0x0013),
    {0x0014, "CCDSensitivity", kSameAsName, "64:Normal,125:+1.0,250:+2.0,244:+3.0,80:Normal,100:High", nullptr},
    SKIP(0x0015), SKIP(0x0016), SKIP(0x0017), SKIP(0x0018), SKIP(0x0019), SKIP(0x001A),
};

// Read when the note starts with "QVC", from directory start 6. Rows need not be in tag order,
// because FindMakerRow scans the whole table and each tag here appears once.
constexpr MakerRow kCasioQvc[] = {
    {0x0002, "ThumbnailDimensions", "Thumbnail Dimensions", "", nullptr},
    {0x0003, "ThumbnailSize", "Thumbnail Size", "", nullptr},
    {0x0004, "ThumbnailOffset", "Thumbnail OffSet", "", nullptr},
    {0x0008, "Quality", kSameAsName, "1:Fine,2:Super Fine", nullptr},
    {0x0009, "ImageSize", kSameAsName, "0:640 x 480,4:1600 x 1200,5:2048 x 1536,20:2288 x 1712,21:2592 x 1944,22:2304 x 1728,36:3008 x 2008", nullptr},
    {0x000D, "FocusMode", kSameAsName, "0:Normal,1:Macro", nullptr},
    {0x0014, "IsoSensitivity", kSameAsName, "3:50,4:64,6:100,9:200", nullptr},
    {0x0019, "WhiteBalance", kSameAsName, "0:Auto,1:Daylight,2:Shade,3:Tungsten,4:Fluorescent,5:Manual", nullptr},
    {0x001D, "FocalLength", "Focal Length (.1 mm)", "", nullptr},
    {0x001F, "Saturation", kSameAsName, kQvcLevels, nullptr},
    {0x0020, "Contrast", kSameAsName, kQvcLevels, nullptr},
    {0x0021, "Sharpness", kSameAsName, kQvcLevels, nullptr},
    {0x0E00, "PIM", "", "Print Image Matching Info", nullptr},
    SKIP(0x2000), SKIP(0x2001), SKIP(0x2002), SKIP(0x2003),
    {0x2011, "WhiteBalanceBias", "White Balance Bias", "", nullptr},
    SKIP(0x2013),
    {0x2012, "WhiteBalance", "White Balance", "0:Manual,1:Auto,4:Flash,12:Flash", nullptr},
    SKIP(0x2021),
    {0x2022, "ObjectDistance", "Object Distance (mm)", "", nullptr},
    SKIP(0x2023),
    SKIP(0x2031), SKIP(0x2032), SKIP(0x2033),
    {0x2034, "FlashDistance", "Flash Distance", "", nullptr},
    {0x3000, "RecordMode", "Record Mode", "2:Normal", nullptr},
    {0x3001, "SelfTimer", "Self Timer", kOffOn, nullptr},
    {0x3002, "Quality", kSameAsName, kCasioQuality, nullptr},
    {0x3003, "FocusMode", "Focus Mode", "1:Fixed,3:Auto Focus,6:Multi-Area Auto Focus", nullptr},
    SKIP(0x3005),
    {0x3006, "TimeZone", "Time Zone", "", nullptr},
    {0x3007, "BestshotMode", "Bestshot Mode", kOffOn, nullptr},
    SKIP(0x3011), SKIP(0x3012), SKIP(0x3013),
    {0x3014, "CCDSensitivity", "CCD Sensitivity", "", nullptr},
    {0x3015, "ColorMode", "Color Mode", kOffOn, nullptr},
    {0x3016, "Enhancement", kSameAsName, kOffOn, nullptr},
    {0x3017, "Filter", kSameAsName, kOffOn, nullptr},
    SKIP(0x3018), SKIP(0x3019), SKIP(0x301A), SKIP(0x301B),
};

// Read little-endian from directory start 12, with offsets counted from where the note starts in
// the EXIF buffer, whatever the file's byte order.
constexpr MakerRow kFuji[] = {
    {0x0000, "Version", kSameAsName, "", nullptr},
    {0x1000, "Quality", kSameAsName, "", nullptr},
    {0x1001, "Sharpness", kSameAsName, "1:Soft,2:Soft,3:Normal,4:Hard,5:Hard", nullptr},
    {0x1002, "WhiteBalance", kSameAsName, "0:Auto,256:Daylight,512:Cloudy,768:DaylightColor-fluorescence,769:DaywhiteColor-fluorescence,770:White-fluorescence,1024:Incandenscense,3840:Custom white balance.", nullptr},
    {0x1003, "Color", kSameAsName, kFujiLevels, nullptr},
    {0x1004, "Tone", kSameAsName, kFujiLevels, nullptr},
    {0x1010, "FlashMode", kSameAsName, "0:Auto,1:On,2:Off,3:Red-eye reduction", nullptr},
    {0x1011, "FlashStrength", kSameAsName, "", nullptr},
    {0x1020, "Macro", kSameAsName, kOffOn, nullptr},
    {0x1021, "Focusmode", kSameAsName, "0:Auto Focus,1:Manual Focus", nullptr},
    {0x1030, "SlowSync", kSameAsName, kOffOn, nullptr},
    {0x1031, "PictureMode", kSameAsName, "0:Auto,1:Portrait scene,2:Landscape scene,4:Sports scene,5:Night scene,6:Program AE,256:Aperture prior AE,512:Shutter prior AE,768:Manual exposure", nullptr},
    SKIP(0x1032),
    {0x1100, "ContTake/Bracket", kSameAsName, kOffOn, nullptr},
    SKIP(0x1200),
    {0x1300, "BlurWarning", kSameAsName, "0:No blur warning,1:Blur warning", nullptr},
    {0x1301, "FocusWarning", kSameAsName, "0:Auto Focus good,1:Out of focus", nullptr},
    {0x1302, "AEWarning", kSameAsName, "0:AE good,1:Over exposure", nullptr},
};

// Read from directory start 0 in the file's byte order; eight of its sixteen rows are SKIP rows.
constexpr MakerRow kCanon[] = {
    SKIP(0x0000),
    {0x0001, "ExposureInfo1", kSameAsName, "", nullptr},
    SKIP(0x0002),
    SKIP(0x0003),
    {0x0004, "ExposureInfo2", kSameAsName, "", nullptr},
    {0x0006, "ImageType", kSameAsName, "", nullptr},
    {0x0007, "FirmwareVersion", kSameAsName, "", nullptr},
    {0x0008, "ImageNumber", kSameAsName, "", nullptr},
    {0x0009, "OwnerName", kSameAsName, "", nullptr},
    SKIP(0x000A),
    SKIP(0x000B),
    {0x000C, "CameraSerialNumber", kSameAsName, "", nullptr},
    SKIP(0x000D),
    SKIP(0x000E),
    {0x000F, "CustomFunctions", kSameAsName, "", nullptr},
    SKIP(0x0010),
};

// kEpson and kSanyo share their first five rows, and ChooseLayout reads both from directory start
// 8.
constexpr MakerRow kEpson[] = {
    {0x0200, "Special Mode", kSameAsName, "", nullptr},
    {0x0201, "JpegQuality", kSameAsName, "", nullptr},
    {0x0202, "Macro", kSameAsName, "", nullptr},
    SKIP(0x0203),
    {0x0204, "DigiZoom", kSameAsName, "", nullptr},
    {0x0209, "CameraID", kSameAsName, "", nullptr},
    {0x020A, "Comments", kSameAsName, "", nullptr},
    {0x020B, "Width", kSameAsName, "", nullptr},
    {0x020C, "Height", kSameAsName, "", nullptr},
    {0x020D, "SoftRelease", kSameAsName, "", nullptr},
    {0x0300, "??", kSameAsName, "", nullptr},
    {0x0F00, "skip", kSameAsName, "", nullptr},
};

constexpr MakerRow kSanyo[] = {
    {0x0200, "Special Mode", kSameAsName, "", nullptr},
    {0x0201, "JpegQuality", kSameAsName, "", nullptr},
    {0x0202, "Macro", kSameAsName, "", nullptr},
    SKIP(0x0203),
    {0x0204, "DigiZoom", kSameAsName, "", nullptr},
    {0x0F00, "DataDump", kSameAsName, "", nullptr},
};

// Only these two tags are kept; every other tag in the note has no row and is dropped.
constexpr MakerRow kMinolta[] = {
    {0x0000, "ModelID", kSameAsName, "", nullptr},
    {0x0E00, "PIMdata", kSameAsName, "", nullptr},
};

#undef SKIP

// Copies the rows in array order. The description comes from the row when it is non-null and from
// the name otherwise, so no description is ever built from a null pointer.
std::vector<TTagEntry> Build(std::span<const MakerRow> rows) {
  std::vector<TTagEntry> table;
  for (const MakerRow& row : rows) {
    TTagEntry entry;
    entry.tag = row.tag;
    entry.name = row.name;
    entry.description = row.description ? std::string(row.description) : std::string(row.name);
    entry.codes = row.codes;
    entry.formatter = row.formatter;
    table.push_back(std::move(entry));
  }
  return table;
}

// Built as one static object, so all ten vectors are made together on the first MakerTable call.
// The array must stay in MakerTableId order, since MakerTable indexes it by the enum's number; for
// example, kMinolta, the tenth id, is index 9.
struct AllTables {
  std::vector<TTagEntry> tables[10] = {
      Build(kNikon1), Build(kNikon2), Build(kOlympus), Build(kCasio), Build(kCasioQvc),
      Build(kFuji),   Build(kCanon),  Build(kEpson),   Build(kSanyo), Build(kMinolta),
  };
};

}  // namespace

// The function-local static is initialized once, and C++ makes concurrent first callers wait for
// it. The returned span views a vector that lives until the program ends and is never changed.
std::span<const TTagEntry> MakerTable(MakerTableId id) {
  static const AllTables all;
  return all.tables[static_cast<int>(id)];
}

// Reads the first four list items of the value text as fractions and writes them as a focal-length
// range and an aperture range, one decimal each. With items read as 18, 70, 3.5 and 4.5, the
// pieces are "18.0-", "70.0(mm)  ", "F3.5-" and "F4.5".
std::string FormatNikonLens(std::string_view text) {
  return FormatNumber("%0.1f-", ReadFraction(NthListItem(text, 0))) +
         FormatNumber("%0.1f(mm)  ", ReadFraction(NthListItem(text, 1))) +
         FormatNumber("F%0.1f-", ReadFraction(NthListItem(text, 2))) +
         FormatNumber("F%0.1f", ReadFraction(NthListItem(text, 3)));
}

// MakerValueText wraps ASCII values in double quotes before they reach this formatter, so the
// mode's five letters start at index 1: "\"MODE2\"" gives "MODE2". The size test stops substr from
// starting past the end of an empty text. Any other mode is returned unchanged, quotes included.
std::string FormatNikonColorMode(std::string_view text) {
  const std::string_view mode = text.size() > 1 ? text.substr(1, 5) : std::string_view();
  if (mode == "MODE1") return "Mode1 (sRGB)";
  if (mode == "MODE2") return "Mode 2 (Adobe RGB)";
  if (mode == "MODE3") return "Mode 3 (sRGB): higher saturation";
  return std::string(text);
}

}  // namespace zarvenna
