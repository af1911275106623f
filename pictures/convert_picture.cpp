#include "pictures/convert_picture.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "pictures/cut_centered.h"
#include "pictures/lanczos_reduce.h"
#include "pictures/orientation.h"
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

// What one source becomes: how it is turned, where it is cut and the size of
// each target, all reckoned on the full-size picture from its header alone.
struct Plan {
  Orientation orientation;
  PictureSize upright;  // the full-size picture, turned
  CutRectangle cut;
  std::vector<PictureSize> sizes;  // one per target

  // An enlargement has no detail to lose: it is the cut picture, stretched.
  bool Enlarges(PictureSize size) const { return size.width > cut.width || size.height > cut.height; }
  bool AnyEnlarges() const {
    return std::any_of(sizes.begin(), sizes.end(), [this](PictureSize size) { return Enlarges(size); });
  }
};

Plan PlanOf(const std::string& source_path, std::string_view cut_code, int angle,
            std::span<const PictureTarget> targets) {
  CheckAngle(angle);
  Plan plan;
  const PictureSize stored = ReadJpegHeaderSize(source_path);
  // The user's angle turns the picture as it stands upright, not as stored.
  plan.orientation =
      Then(FromExifOrientation(ReadExifOrientation(source_path)), FromAngle(angle));
  plan.upright = OrientedSize(stored, plan.orientation);
  plan.cut = CutRectangleForCode(plan.upright.width, plan.upright.height, cut_code);
  for (const PictureTarget& target : targets) {
    plan.sizes.push_back(TargetSize({plan.cut.width, plan.cut.height}, target.width,
                                    target.height, target.use_dimension, target.widescreen));
  }
  return plan;
}

// The smallest DCT scale (in eighths) at which the cut still has at least the
// pixels of every target: each result pixel is then filtered from whole
// decoded pixels, never from fewer than the target has.
int DecodeEighths(const Plan& plan) {
  const long long span_x = plan.upright.width - 2LL * plan.cut.left;
  const long long span_y = plan.upright.height - 2LL * plan.cut.top;
  if (plan.AnyEnlarges()) return 8;
  for (int eighths = 1; eighths < 8; ++eighths) {
    const bool enough = std::all_of(plan.sizes.begin(), plan.sizes.end(), [&](PictureSize size) {
      return span_x * eighths >= 8LL * size.width && span_y * eighths >= 8LL * size.height;
    });
    if (enough) return eighths;
  }
  return 8;
}

// One axis of the cut in the decoded picture. The decoder rounds a scaled side
// up, adding a part pixel at the far end of the stored picture; on an axis the
// orientation reverses that end comes first, and everything moves by it.
ReduceWindow CutWindow(int full, int left, int eighths, int decoded, bool reversed) {
  const double scale = eighths / 8.0;
  const double shift = reversed ? decoded - full * scale : 0.0;
  return {left * scale + shift, (full - 2.0 * left) * scale, shift, shift + full * scale};
}

// The picture of every target, before its stamp. Reductions are filtered
// from the uncut picture through the cut's window, so that the filter sees
// the pixels around the cut's edges as well; enlargements come afterwards
// from the cut picture.
std::vector<Bitmap> ScaledPictures(const std::string& source_path, std::string_view cut_code,
                                   const Plan& plan) {
  const int eighths = DecodeEighths(plan);
  Bitmap decoded = Reorient(DecodeJpegFile(source_path, eighths), plan.orientation);
  const ReduceWindow x = CutWindow(plan.upright.width, plan.cut.left, eighths, decoded.width(),
                                   plan.orientation.flip_x);
  const ReduceWindow y = CutWindow(plan.upright.height, plan.cut.top, eighths, decoded.height(),
                                   plan.orientation.flip_y);
  std::vector<Bitmap> pictures;
  for (PictureSize size : plan.sizes) {
    pictures.emplace_back(size.width, size.height);
    if (!plan.Enlarges(size)) ReduceLanczos(decoded, x, y, pictures.back());
  }
  if (!plan.AnyEnlarges()) return pictures;
  CutToCode(decoded, cut_code);
  for (std::size_t i = 0; i < plan.sizes.size(); ++i) {
    if (plan.Enlarges(plan.sizes[i])) StretchBilinear(decoded, pictures[i]);
  }
  return pictures;
}

// The encoded file of one target from its picture; sets the target's size to
// the one written.
std::string EncodeTarget(Bitmap& scaled, PictureTarget& target) {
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
  target.width = scaled.width();
  target.height = scaled.height();
  return bytes;
}

std::vector<std::string> RenderFiles(const std::string& source_path, std::string_view cut_code,
                                     int angle, std::span<PictureTarget> targets) {
  const Plan plan = PlanOf(source_path, cut_code, angle, targets);
  std::vector<Bitmap> pictures = ScaledPictures(source_path, cut_code, plan);
  std::vector<std::string> files;
  files.reserve(targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    files.push_back(EncodeTarget(pictures[i], targets[i]));
  }
  return files;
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
    const std::vector<std::string> files = RenderFiles(source_path, cut_code, angle, written);
    for (std::size_t i = 0; i < written.size(); ++i) WritePictureFile(files[i], written[i].path);
  } catch (const PictureError& e) {
    return Status::Invalid(e.what());
  }
  std::copy(written.begin(), written.end(), targets.begin());
  return Status::Ok();
}

std::vector<std::string> RenderPictureTargets(const std::string& source_path,
                                              std::string_view cut_code, int angle,
                                              std::span<PictureTarget> targets) {
  return RenderFiles(source_path, cut_code, angle, targets);
}

void WriteRenderedTarget(const std::string& target_path, std::string_view file) {
  CreateFolderOf(target_path);
  WritePictureFile(file, target_path);
}

}  // namespace zarvenna
