// `convert` and `size`: the picture pipeline from a terminal. `convert` makes
// one picture as an album's import does, with an album's defaults; `size`
// prints the pixel size of JPEG files from their headers.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "pictures/bitmap.h"
#include "pictures/convert_picture.h"
#include "pictures/jpeg_codec.h"
#include "pictures/picture_error.h"

namespace zarvenna::cli {
namespace {

// An album's import settings when nothing else is given.
struct ConvertOptions {
  std::string source;
  std::string target;
  int width = 1144;
  int height = 760;
  int quality = 95;
  // "H" keeps the wanted height and derives the width, "W" the reverse; any other value scales to
  // exactly width by height.
  std::string use_dimension = "H";
  // Empty means no cut; otherwise one of the ratios accepted by RunConvert.
  std::string cut;
  // Degrees: 90 turns counter-clockwise and 270 clockwise, per the option's help.
  int angle = 0;
  bool widescreen = false;
  std::string stamp;
};

// Both bounds are inclusive: quality 100 passes, 101 and 0 fail.
void CheckRange(const char* option, int value, int low, int high) {
  if (value < low || value > high) {
    throw Failure(std::string(option) + " must be between " + std::to_string(low) + " and " +
                  std::to_string(high) + ", not " + std::to_string(value));
  }
}

// On a miss the message lists every choice, for example: --cut must be one of 11, 32, 43, 169, not
// "54".
void CheckOneOf(const char* option, const std::string& value,
                const std::vector<std::string>& allowed) {
  for (const std::string& choice : allowed) {
    if (value == choice) return;
  }
  std::string list;
  for (const std::string& choice : allowed) list += (list.empty() ? "" : ", ") + choice;
  throw Failure(std::string(option) + " must be one of " + list + ", not \"" + value + "\"");
}

void RunConvert(const ConvertOptions& options) {
  CheckRange("--width", options.width, 1, Bitmap::kMaxSide);
  CheckRange("--height", options.height, 1, Bitmap::kMaxSide);
  CheckRange("--quality", options.quality, 1, 100);
  if (!options.cut.empty()) CheckOneOf("--cut", options.cut, {"11", "32", "43", "169"});
  // The angle is compared as text, so only 0, 90, 180 and 270 pass; -90 or 45 are refused.
  CheckOneOf("--angle", std::to_string(options.angle), {"0", "90", "180", "270"});
  std::error_code error;
  // The error_code overload does not throw: a source whose existence cannot be checked is reported
  // as not found.
  if (!std::filesystem::exists(options.source, error)) {
    throw Failure(SourceNotFoundText(options.source));
  }
  // The printed size is whatever these two variables hold after ConvertPicture, the size written
  // according to the command's help, rather than the options as given.
  int width = options.width;
  int height = options.height;
  const Status converted =
      ConvertPicture(options.source, options.target, options.stamp, options.widescreen,
                     options.cut, options.angle, options.quality, width, height,
                     options.use_dimension);
  if (!converted.ok()) throw Failure(converted.message());
  std::printf("%d x %d\n", width, height);
}

// Each unreadable file is reported on standard error and the loop goes on; at the end the command
// fails with a count such as "1 of 3 files could not be read".
void RunSize(const std::vector<std::string>& files) {
  int failed = 0;
  for (const std::string& file : files) {
    const Result<PictureSize> size = ReadPictureSize(file);
    if (size.ok()) {
      std::printf("%s: %d x %d\n", file.c_str(), size.value().width, size.value().height);
    } else {
      std::fprintf(stderr, "zarvenna-cli: %s\n", size.status().message().c_str());
      ++failed;
    }
  }
  if (failed > 0) {
    throw Failure(std::to_string(failed) + " of " + std::to_string(files.size()) +
                  " files could not be read");
  }
}

}  // namespace

// The options start at ConvertOptions' defaults; capture_default_str puts those defaults into the
// help text.
void RegisterPictureCommands(CLI::App& app) {
  auto options = std::make_shared<ConvertOptions>();
  CLI::App* convert = app.add_subcommand(
      "convert", "Make a picture from a JPEG file as an album's import does: turn, cut, scale, "
                 "stamp and encode it; prints the size written as \"W x H\"");
  convert->add_option("SRC", options->source, "Source JPEG file")->required();
  convert->add_option("DST", options->target, "Target JPEG file (replaced, folders created)")
      ->required();
  convert->add_option("--width", options->width, "Wanted width in pixels")->capture_default_str();
  convert->add_option("--height", options->height, "Wanted height in pixels")
      ->capture_default_str();
  convert->add_option("--quality", options->quality, "JPEG quality, 1 to 100")
      ->capture_default_str();
  convert
      ->add_option("--use-dimension", options->use_dimension,
                   "H keeps the height and derives the width, W the reverse, anything else "
                   "scales to exactly the wanted size")
      ->capture_default_str();
  convert->add_option("--cut", options->cut,
                      "Cut to a ratio: 11 (keep), 32, 43 or 169; none by default");
  convert->add_option("--angle", options->angle,
                      "Turn by 0, 90 (counter-clockwise), 180 or 270 (clockwise) degrees")
      ->capture_default_str();
  // A flag: given, the picture goes from 4:3 to 16:9 by taking a quarter off the final width.
  convert->add_flag("--wide", options->widescreen,
                    "4:3 to 16:9 (widescreen): take a quarter off the final width");
  convert->add_option("--stamp", options->stamp, "Signature drawn into the top-left corner");
  convert->callback([options] { RunConvert(*options); });

  auto files = std::make_shared<std::vector<std::string>>();
  CLI::App* size = app.add_subcommand(
      "size", "Print the pixel size of JPEG files, read from their headers");
  size->add_option("FILE", *files, "JPEG files")->required();
  size->callback([files] { RunSize(*files); });
}

}  // namespace zarvenna::cli
