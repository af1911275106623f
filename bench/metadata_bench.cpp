// Metadata reading cost: the picture summary of each benchmark photo against
// the summary of the photo's first 64 KB, measured in the same run. Reading
// stops before the compressed picture data, so the two should cost the same.
//
// Photos: ZARVENNA_BENCH_PHOTOS (default /tmp/perf-photos), made by
// /work/shared/bench/make_photos.sh or any folder of camera JPEGs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "metadata/picture_summary.h"

namespace {

namespace fs = std::filesystem;

struct PhotoSet {
  std::vector<std::string> full;
  std::vector<std::string> head;  // the first 64 KB of each, as .jpg files
};

const PhotoSet& Photos() {
  static const PhotoSet set = [] {
    PhotoSet photos;
    const char* env = std::getenv("ZARVENNA_BENCH_PHOTOS");
    const fs::path folder = env ? env : "/tmp/perf-photos";
    const fs::path heads = fs::temp_directory_path() / "zarvenna-metadata-bench";
    fs::create_directories(heads);
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".jpg") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      if (!zarvenna::ReadPictureSummary(file.string())) continue;  // EXIF photos only
      std::ifstream in(file, std::ios::binary);
      std::string head(64 * 1024, '\0');
      in.read(head.data(), static_cast<std::streamsize>(head.size()));
      head.resize(static_cast<std::size_t>(in.gcount()));
      const fs::path cut = heads / file.filename();
      std::ofstream(cut, std::ios::binary) << head;
      photos.full.push_back(file.string());
      photos.head.push_back(cut.string());
    }
    return photos;
  }();
  return set;
}

double SecondsToSummarise(const std::vector<std::string>& files) {
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& file : files) {
    benchmark::DoNotOptimize(zarvenna::ReadPictureSummary(file));
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SummaryFullFileVsFirst64KB(benchmark::State& state) {
  const PhotoSet& photos = Photos();
  if (photos.full.empty()) {
    state.SkipWithError("no EXIF photos: set ZARVENNA_BENCH_PHOTOS");
    return;
  }
  double full = 0;
  double head = 0;
  for (auto _ : state) {
    full += SecondsToSummarise(photos.full);
    head += SecondsToSummarise(photos.head);
  }
  const double reads = static_cast<double>(state.iterations()) * static_cast<double>(photos.full.size());
  state.counters["files"] = static_cast<double>(photos.full.size());
  state.counters["full_us_per_file"] = full / reads * 1e6;
  state.counters["first64KB_us_per_file"] = head / reads * 1e6;
  state.counters["full_over_first64KB"] = full / head;
}
BENCHMARK(BM_SummaryFullFileVsFirst64KB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
