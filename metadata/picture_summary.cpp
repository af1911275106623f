/*
 * Gathers a picture's main EXIF values into a PictureSummary and renders them two ways.
 * ReadPictureSummary loads a file into a TimgData and passes it to BuildPictureSummary, which
 * returns none when the picture has no EXIF or no image info. BuildMetaDataText joins seven of the
 * fields into one blank-separated line, quoting items that need it. PictureSummaryKeys pairs the
 * fields, and that line, with short key names.
 */
#include "metadata/picture_summary.h"

#include "metadata/img_data.h"
#include "metadata/tag_values.h"
#include "platform/text_helpers.h"

namespace zarvenna {
namespace {

// Keeps the part of each comma-separated item before '/', trimmed, drops parts equal to "0", and
// joins the rest with '-'. For "18/1, 70/1, 35/10, 45/10" it gives "18-70-35-45mm". Empty input,
// or input whose parts are all "0", gives an empty string with no "mm".
std::string LensText(const std::string& lens_info) {
  if (lens_info.empty()) return {};
  std::string lens;
  std::string_view rest = lens_info;
  bool first = true;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    const std::string_view part = TrimSpaces(piece.substr(0, piece.find('/')));
    if (part != "0") {
      if (!first) lens += '-';
      lens += part;
      first = false;
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return first ? std::string() : lens + "mm";
}

std::string Replaced(std::string text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
  return text;
}

// Quotes an item that holds a blank, a double quote, a control character or DEL, doubling each
// inner quote, so 5"x becomes "5""x". An empty item comes back empty, which leaves two blanks side
// by side in the joined line.
std::string Quoted(const std::string& item) {
  bool needs_quotes = false;
  for (char c : item) {
    if (c == ' ' || c == '"' || static_cast<unsigned char>(c) < 32 || c == 127) needs_quotes = true;
  }
  if (!needs_quotes) return item;
  std::string quoted = "\"";
  for (char c : item) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace

std::optional<PictureSummary> ReadPictureSummary(const std::string& path) {
  TimgData data;
  if (!data.LoadPictureFile(path)) return std::nullopt;
  return BuildPictureSummary(data);
}

std::optional<PictureSummary> BuildPictureSummary(const TimgData& data) {
  const TImageInfo* info = data.ImageInfo();
  if (!data.HasExif() || info == nullptr) return std::nullopt;
  PictureSummary summary;
  summary.camera_make = info->CameraMake();
  summary.camera_model = info->CameraModel();
  summary.date_time = info->DateTime();
  summary.height = info->Height();
  summary.width = info->Width();
  summary.flash = info->FlashValue();
  summary.user_comment = info->UserComment();
  // Only the focal length is trimmed; the other tag texts are kept as TagValueText returns them.
  summary.focal_length = TrimSpaces(info->TagValueText("FocalLength"));
  summary.exposure_time = info->TagValueText("ExposureTime");
  summary.f_number = info->TagValueText("FNumber");
  summary.iso = info->TagValueText("ISOSpeedRatings");
  summary.lens = LensText(info->TagValueText("LensInfo"));
  return summary;
}

std::string BuildMetaDataText(const PictureSummary& summary) {
  // Blanks in the date and the model become '-', so each stays a single token that gets quoted
  // only if it holds some other character that needs quoting.
  const std::string items[] = {
      Replaced(summary.date_time, ' ', '-'), Replaced(summary.camera_model, ' ', '-'),
      summary.lens, summary.focal_length, summary.iso, summary.f_number, summary.exposure_time,
  };
  std::string text;
  for (const std::string& item : items) {
    // The separator goes before every item except the first, which is recognised by its address.
    if (&item != &items[0]) text += ' ';
    text += Quoted(item);
  }
  return text;
}

// Returns seven pairs in a fixed order. "MetaData" carries the joined line, so its items repeat
// values already given under their own keys.
std::vector<std::pair<std::string, std::string>> PictureSummaryKeys(const PictureSummary& summary) {
  return {
      {"DateTaken", summary.date_time}, {"LensInfo", summary.lens},
      {"Focal", summary.focal_length},  {"ISO", summary.iso},
      {"A", summary.f_number},          {"E", summary.exposure_time},
      {"MetaData", BuildMetaDataText(summary)},
  };
}

}  // namespace zarvenna
