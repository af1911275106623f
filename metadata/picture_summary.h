// The picture summary: the shooting facts that picture import stores in the
// album for each picture, read from the picture's EXIF data. Safe to call from
// several threads at once, one picture each; a damaged or unreadable file
// never makes it throw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zarvenna {

class TimgData;

struct PictureSummary {
  std::string camera_make;
  std::string camera_model;
  std::string date_time;  // as stored in the file, e.g. 2005:07:14 10:22:33
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t flash = 0;
  std::string user_comment;
  std::string focal_length;   // "18.00"
  std::string exposure_time;  // "1/250"
  std::string f_number;       // "F5.6"
  std::string iso;            // "200", or "100, 100"
  std::string lens;           // "18-55-35-56mm"
};

// Loads `path` and reads its summary; none when the file cannot be read or has
// no EXIF data.
std::optional<PictureSummary> ReadPictureSummary(const std::string& path);
// The same from a picture already loaded.
std::optional<PictureSummary> BuildPictureSummary(const TimgData& data);

// The one-line "MetaData" text: date, model, lens, focal length, ISO, f-number,
// exposure, blank-separated, each quoted when it holds a blank, a control
// character or a double quote.
std::string BuildMetaDataText(const PictureSummary& summary);

// The album keys import writes, in order: "DateTaken", "LensInfo", "Focal",
// "ISO", "A", "E", "MetaData".
std::vector<std::pair<std::string, std::string>> PictureSummaryKeys(const PictureSummary& summary);

}  // namespace zarvenna
