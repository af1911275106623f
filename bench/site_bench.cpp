// Generating the site of a 1,000-picture album: pages per second, with each
// picture's orientation read from its JPEG header, side by side with a variant
// that decodes every picture to learn it. The header reading must be at least
// 20 times faster; the program exits non-zero when it is not.
//
// The album lies in RAM (/dev/shm) unless ZARVENNA_BENCH_DIR names another
// folder: on a disk, the file system's work of creating and renaming a
// temporary file per page, the same for both variants, weighs on both. Run
// with ZARVENNA_BENCH_DIR=/tmp to see it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "document/album_keys.h"
#include "document/talbum.h"
#include "pictures/bitmap.h"
#include "pictures/jpeg_codec.h"
#include "site/album_site.h"
#include "site/picture_pages.h"

namespace {

namespace fs = std::filesystem;
using namespace zarvenna;

constexpr int kPictures = 1000;
constexpr double kRequiredSpeedup = 20.0;

// A display picture as import writes it: 1144 x 760 at quality 95, with
// enough detail that decoding costs what a photograph costs.
void WriteDisplayPicture(const std::string& path) {
  Bitmap bitmap(1144, 760);
  std::uint32_t noise = 12345;
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.width(); ++x) {
      noise = noise * 1103515245u + 12345u;
      row[3 * x] = static_cast<std::uint8_t>(x * 255 / bitmap.width());
      row[3 * x + 1] = static_cast<std::uint8_t>(y * 255 / bitmap.height());
      row[3 * x + 2] = static_cast<std::uint8_t>(noise >> 24);
    }
  }
  WriteJpegFile(bitmap, 95, path);
}

fs::path BenchRoot() {
  if (const char* chosen = std::getenv("ZARVENNA_BENCH_DIR"); chosen && *chosen) return chosen;
  std::error_code error;
  if (fs::is_directory("/dev/shm", error)) return "/dev/shm";
  return fs::temp_directory_path();
}

// The album lives for the whole program: both variants generate the same site.
class BenchAlbum {
 public:
  BenchAlbum() {
    dir_ = BenchRoot() / ("zarvenna-site-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "Bench" / "images");
    const std::string first = (dir_ / "Bench" / "images" / "DSC_0001.JPG").string();
    WriteDisplayPicture(first);
    std::vector<std::string> list;
    std::vector<ValueWrite> writes{{album::kAlbum, album::kTitle, "Summer 2024"},
                                   {album::kAlbum, album::kName, "Bench"}};
    for (int i = 1; i <= kPictures; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "DSC_%04d.JPG", i);
      list.push_back(name);
      if (i > 1) fs::create_hard_link(first, dir_ / "Bench" / "images" / name);
      writes.push_back({name, album::kShortName, std::string("Picture ") + std::to_string(i)});
      writes.push_back({name, album::kDateTaken, "07/14/2024 10:22:31"});
      writes.push_back({name, album::kMetaData, "NIKON D7000, 35mm, f/8, 1/250s, ISO 200"});
    }
    album_.emplace((dir_ / "Bench" / "Bench.palb").string());
    album_->WriteValues(writes);
    album_->WriteList(album::kImages, album::kImagePrefix, list, 1);
  }
  ~BenchAlbum() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  TAlbum& album() { return *album_; }

 private:
  fs::path dir_;
  std::optional<TAlbum> album_;
};

BenchAlbum& Album() {
  static BenchAlbum album;
  return album;
}

double g_pages_per_second[2] = {0, 0};

void GenerateSite(benchmark::State& state, PictureSizeReader reader) {
  TAlbum& album = Album().album();
  PicturePagesSettings settings;
  settings.templates_dir = ZARVENNA_SOURCE_TEMPLATES;
  settings.read_size = std::move(reader);
  for (auto _ : state) {
    if (!WriteSiteRootFiles(album, settings.templates_dir).ok()) state.SkipWithError("root files");
    const PagesResult result = WritePicturePages(album, nullptr, settings, {});
    if (result.outcome != PagesOutcome::kCompleted) state.SkipWithError(result.failure.c_str());
  }
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPictures, benchmark::Counter::kIsRate);
  state.SetItemsProcessed(state.iterations() * kPictures);
}

void BM_SiteFromHeaders(benchmark::State& state) {
  GenerateSite(state, ReadPictureSize);
}

// The literal reading: every picture decoded only to compare its sides.
void BM_SiteDecodingEachPicture(benchmark::State& state) {
  GenerateSite(state, [](const std::string& path) {
    const Bitmap bitmap = DecodeJpegFile(path);
    return PictureSize{bitmap.width(), bitmap.height()};
  });
}

BENCHMARK(BM_SiteFromHeaders)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SiteDecodingEachPicture)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Keeps each variant's rate for the comparison at the end.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto found = run.counters.find("pages_per_second");
      if (found == run.counters.end()) continue;
      const int variant = run.benchmark_name().find("Decoding") != std::string::npos ? 1 : 0;
      g_pages_per_second[variant] = found->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (g_pages_per_second[0] <= 0 || g_pages_per_second[1] <= 0) return 0;  // filtered run
  const double speedup = g_pages_per_second[0] / g_pages_per_second[1];
  std::printf("\nIn %s:\n", BenchRoot().c_str());
  std::printf("%d-picture album: %.0f pages/s from headers, %.0f pages/s decoding: %.1fx (need %.0fx)\n",
              kPictures, g_pages_per_second[0], g_pages_per_second[1], speedup, kRequiredSpeedup);
  return speedup >= kRequiredSpeedup ? 0 : 1;
}
