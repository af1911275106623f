#include "pictures/convert_picture.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "pictures/cut_centered.h"
#include "pictures/picture_error.h"
#include "pictures/pixel_math.h"
#include "pictures/rotate.h"
#include "pictures/stamp.h"
#include "pictures/stretch_bilinear.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

void CheckAngle(int angle) {
  if (!IsQuarterTurn(angle)) throw PictureError(NotAQuarterTurnText(angle));
}

void CreateFolderOf(const std::string& target_path) {
  const fs::path folder = fs::path(target_path).parent_path();
  if (folder.empty()) return;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw PictureError(target_path + ": cannot create its folder: " + error.message());
  }
}

// Turns `picture` by `angle`, releasing the unturned pixels at once so that
// at most two pictures of the source's size are ever held.
void Turn(Bitmap& picture, int angle) {
  switch (angle) {
    case 90: picture = Rotate90(picture); break;
    case 180: picture = Rotate180(picture); break;
    case 270: picture = Rotate270(picture); break;
    default: break;
  }
}

// The encoded file of one target; sets the target's size to the one written.
std::string EncodeTarget(const Bitmap& picture, PictureTarget& target) {
  const PictureSize size = TargetSize({picture.width(), picture.height()}, target.width,
                                      target.height, target.use_dimension, target.widescreen);
  Bitmap scaled(size.width, size.height);
  StretchBilinear(picture, scaled);
  try {
    DrawStamp(scaled, target.stamp_text);
  } catch (const TextFontError& e) {
    throw PictureError(target.path + ": the signature cannot be drawn: " + e.what());
  }
  std::string bytes;
  try {
    bytes = EncodeJpeg(scaled, target.quality);
  } catch (const PictureError& e) {
    throw PictureError(target.path + ": " + e.what());
  }
  target.width = size.width;
  target.height = size.height;
  return bytes;
}

// The source decoded, turned and cut, ready for its targets.
Bitmap PreparedSource(const std::string& source_path, std::string_view cut_code, int angle) {
  CheckAngle(angle);
  Bitmap picture = DecodeJpegFile(source_path);
  Turn(picture, angle);
  CutToCode(picture, cut_code);
  return picture;
}

}  // namespace

PictureSize TargetSize(PictureSize picture, int width, int height,
                       std::string_view use_dimension, bool widescreen) {
  long long w = width;
  long long h = height;
  // r = W / H of the picture; height x r and width / r without rounding error.
  if (use_dimension == "H" && h >= 1) {
    w = std::max(1LL, RoundHalfEvenQuotient(h * picture.width, picture.height));
  } else if (use_dimension == "W" && w >= 1) {
    h = std::max(1LL, RoundHalfEvenQuotient(w * picture.height, picture.width));
  }
  if (widescreen && w >= 1) w = RoundHalfEvenQuotient(3 * w, 4);  // w - w x 0.25
  if (w < 1 || h < 1 || w > Bitmap::kMaxSide || h > Bitmap::kMaxSide) {
    throw PictureError("a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels cannot be written");
  }
  return {static_cast<int>(w), static_cast<int>(h)};
}

Status ConvertPicture(const std::string& source_path, const std::string& target_path,
                      std::string_view stamp_text, bool widescreen, std::string_view cut_code,
                      int angle, int quality, int& width, int& height,
                      std::string_view use_dimension) {
  PictureTarget target{target_path, std::string(stamp_text), widescreen, quality,
                       width,       height,                  std::string(use_dimension)};
  Status converted = ConvertPictureToTargets(source_path, cut_code, angle, std::span(&target, 1));
  if (converted.ok()) {
    width = target.width;
    height = target.height;
  }
  return converted;
}

Status ConvertPictureToTargets(const std::string& source_path, std::string_view cut_code,
                               int angle, std::span<PictureTarget> targets) {
  // Only a source that is not there is kNotFound; one that can't be read
  // (no permission, a folder) fails in the decoder with the reason.
  std::error_code error;
  if (fs::status(source_path, error).type() == fs::file_type::not_found) {
    return Status::NotFound(SourceNotFoundText(source_path));
  }
  std::vector<PictureTarget> written(targets.begin(), targets.end());
  try {
    CheckAngle(angle);
    for (const PictureTarget& target : written) CreateFolderOf(target.path);
    const Bitmap picture = PreparedSource(source_path, cut_code, angle);
    for (PictureTarget& target : written) {
      WritePictureFile(EncodeTarget(picture, target), target.path);
    }
  } catch (const PictureError& e) {
    return Status::Invalid(e.what());
  }
  std::copy(written.begin(), written.end(), targets.begin());
  return Status::Ok();
}

std::vector<std::string> RenderPictureTargets(const std::string& source_path,
                                              std::string_view cut_code, int angle,
                                              std::span<PictureTarget> targets) {
  const Bitmap picture = PreparedSource(source_path, cut_code, angle);
  std::vector<std::string> files;
  files.reserve(targets.size());
  for (PictureTarget& target : targets) files.push_back(EncodeTarget(picture, target));
  return files;
}

void WriteRenderedTarget(const std::string& target_path, std::string_view file) {
  CreateFolderOf(target_path);
  WritePictureFile(file, target_path);
}

}  // namespace zarvenna
