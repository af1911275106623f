// ExifTool as a second opinion: where it is installed, it reads the same
// fixtures and its numbers must agree with ours.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "metadata/img_data.h"
#include "metadata/tag_values.h"
#include "tests/metadata/camera_fixture.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

struct PipeCloser {
  void operator()(FILE* pipe) const { pclose(pipe); }
};

std::string RunCommand(const std::string& command) {
  std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
  if (!pipe) return {};
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  return output;
}

bool ExifToolPresent() { return RunCommand("command -v exiftool 2>/dev/null").find("exiftool") != std::string::npos; }

double Number(const nlohmann::json& value) {
  return value.is_number() ? value.get<double>() : std::stod(value.get<std::string>());
}

TEST(ExifToolAgreement, CameraFactsMatchExifToolsNumbers) {
  if (!ExifToolPresent()) GTEST_SKIP() << "exiftool is not installed";
  testing::TempDir dir;
  const struct { const char* name; std::string bytes; } files[] = {
      {"ii.jpg", testing::CameraJpeg(false)},
      {"mm.jpg", testing::CameraJpeg(true)},
      {"mm.tif", testing::CameraTiff(true)},
  };
  for (const auto& file : files) {
    const std::string path = dir.File(file.name);
    testing::WriteFile(path, file.bytes);
    const std::string output = RunCommand("exiftool -j -n -Make -Model -DateTimeOriginal -FNumber -ExposureTime "
                                   "-ISO -FocalLength '" + path + "'");
    const nlohmann::json reference = nlohmann::json::parse(output).at(0);

    TimgData data;
    ASSERT_TRUE(data.LoadPictureFile(path)) << file.name;
    const TImageInfo& info = *data.ImageInfo();
    EXPECT_EQ(info.CameraMake(), reference.at("Make").get<std::string>()) << file.name;
    EXPECT_EQ(info.CameraModel(), reference.at("Model").get<std::string>()) << file.name;
    EXPECT_EQ(info.DateTime(), reference.at("DateTimeOriginal").get<std::string>()) << file.name;
    EXPECT_DOUBLE_EQ(std::stod(info.TagValueText("FNumber").substr(1)), Number(reference.at("FNumber")));
    EXPECT_DOUBLE_EQ(ReadFraction(info.TagValueText("ExposureTime")), Number(reference.at("ExposureTime")));
    EXPECT_DOUBLE_EQ(std::stod(info.TagValueText("ISOSpeedRatings")), Number(reference.at("ISO")));
    EXPECT_DOUBLE_EQ(std::stod(info.TagValueText("FocalLength")), Number(reference.at("FocalLength")));
  }
}

}  // namespace
}  // namespace zarvenna
