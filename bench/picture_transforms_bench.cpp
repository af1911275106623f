// The picture pipeline against libjpeg-turbo itself, measured side by side in
// one run on 24 MP photo-like JPEGs:
//   - ConvertPicture of a 6000 x 4000 picture to 1140 x 760 at quality 95 costs
//     at most 1.15 times a bare full-size decode of the file plus the encode of
//     the result: scaling, cutting and stamping are small beside the codec;
//   - the display picture and the thumbnail from one decode cost at most 1.2
//     times one ConvertPicture;
//   - ReadPictureSize costs under 1% of a full decode;
//   - one conversion's peak memory stays within the source bitmap, the target
//     and one working copy.
//
// The pictures are noisy gradients made here; set ZARVENNA_BENCH_PHOTOS to the
// folder /work/shared/bench/make_photos.sh fills to add its 6000 x 4000 photos.
#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <time.h>
#include <unistd.h>

#include "bench/must_succeed.h"
#include "pictures/convert_picture.h"
#include "pictures/jpeg_codec.h"
#include "pictures/stretch_bilinear.h"

namespace {

namespace fs = std::filesystem;
using zarvenna::Bitmap;

// One quality value is shared by every ConvertPicture call and by BareEncode, so the subject and
// the reference encode their results at the same quality.
constexpr int kQuality = 95;
constexpr const char* kSignature = "© Ann Example 2024";

// --- Inputs ------------------------------------------------------------------

class Workspace {
 public:
  // mkdtemp rewrites the trailing XXXXXX of the buffer in place, so the pattern must be a mutable
  // string; the directory it creates becomes the root for every file the benchmarks write.
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "zarvenna-picture-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  // remove_all takes the whole tree, including the album/ and memory/ subfolders that the
  // conversions create below the workspace.
  ~Workspace() { fs::remove_all(dir_); }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
};

// This is a function-local static, so it is built on first use (from Inputs, through
// MakeNoisyGradient). It is destroyed only after main returns, so the files outlive every
// benchmark and the peak memory report.
Workspace& Work() {
  static Workspace workspace;
  return workspace;
}

// A 6000 x 4000 picture whose JPEG costs about what a camera file costs to
// decode: smooth light, per-channel grain, written at quality 92.
std::string MakeNoisyGradient() {
  const std::string path = Work().File("gradient_6000x4000.jpg");
  Bitmap picture(6000, 4000);
  // The fixed seed makes the grain, and so the JPEG and its decode cost, the same on every run.
  std::minstd_rand noise(42);
  for (int y = 0; y < picture.height(); ++y) {
    std::uint8_t* row = picture.Row(y);
    for (int x = 0; x < picture.width(); ++x) {
      // Each channel is a linear ramp. Red goes from 40 towards 220 across, green from 30 towards
      // 230 down, and blue falls from 200 along the diagonal. At x=3000, y=2000 the base is {130,
      // 130, 125}.
      const int base[3] = {40 + 180 * x / 6000, 30 + 200 * y / 4000, 200 - 150 * (x + y) / 10000};
      for (int c = 0; c < 3; ++c) {
        // noise() % 25 gives 0..24, so subtracting 12 adds grain of ±12. The clamp keeps values
        // near the ramps' ends inside a byte.
        row[3 * x + c] = static_cast<std::uint8_t>(std::clamp(base[c] + int(noise() % 25) - 12, 0, 255));
      }
    }
  }
  // The source is written at quality 92, not kQuality, so only the benchmark's own encodes use
  // kQuality.
  zarvenna::WriteJpegFile(picture, 92, path);
  return path;
}

std::vector<std::pair<std::string, std::string>> Inputs() {
  // The generated gradient is always the first input, which is why main can take inputs.front()
  // for the memory report without checking the environment.
  std::vector<std::pair<std::string, std::string>> inputs = {{"gradient", MakeNoisyGradient()}};
  if (const char* folder = std::getenv("ZARVENNA_BENCH_PHOTOS")) {
    std::vector<fs::path> photos;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // Only file names containing 6000x4000 are taken; any other file in the folder is ignored.
      if (entry.path().filename().string().find("6000x4000") != std::string::npos) {
        photos.push_back(entry.path());
      }
    }
    // directory_iterator yields entries in no fixed order, so sorting keeps the registration order
    // and the report order the same from run to run.
    std::sort(photos.begin(), photos.end());
    // The stem becomes the suffix of every benchmark name for that photo, for example
    // ConvertPicture/<stem>.
    for (const fs::path& photo : photos) inputs.push_back({photo.stem().string(), photo.string()});
  }
  return inputs;
}

// --- The reference: libjpeg alone --------------------------------------------

std::unique_ptr<std::uint8_t[]> BareDecode(const std::string& path, int& width, int& height) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  // With libjpeg's standard error manager, a fatal decode error prints a message and exits the
  // process instead of returning.
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // RGB output is requested so that each scanline is width × 3 bytes, matching the stride used to
  // place rows in the buffer.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(stride * height);
  // Each call reads one scanline straight into its final place; output_scanline advances after
  // every read, which ends the loop at the last row.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.get() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return pixels;
}

// The encoder settings ConvertPicture uses, into memory.
unsigned long BareEncode(const Bitmap& picture) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest lets libjpeg allocate and grow the buffer; size holds the byte count once
  // jpeg_finish_compress has run.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(picture.width());
  info.image_height = static_cast<JDIMENSION>(picture.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // The TRUE passed to jpeg_set_quality forces quantisation values into the baseline range.
  jpeg_set_quality(&info, kQuality, TRUE);
  // With optimize_coding, libjpeg gathers statistics over the whole image before writing its
  // Huffman tables. That extra work is part of the cost being matched.
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // JSAMPROW is a non-const pointer type, but jpeg_write_scanlines only reads the row, so
    // casting away the Bitmap's constness leaves it unchanged.
    JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The encoded bytes are dropped; only the size is returned, which gives DoNotOptimize a value
  // that depends on the whole encode.
  std::free(buffer);
  return size;
}

// The 1140 x 760 result of a source, for the reference to encode.
Bitmap ResultOf(const std::string& source) {
  // The decode and the scaling happen here, outside any timed loop, so the reference's timing
  // covers only a full decode plus the encode of the small result.
  const Bitmap picture = zarvenna::DecodeJpegFile(source);
  const zarvenna::PictureSize size =
      zarvenna::TargetSize({picture.width(), picture.height()}, 1144, 760, "H", false);
  Bitmap result(size.width, size.height);
  zarvenna::StretchBilinear(picture, result);
  return result;
}

// --- Benchmarks --------------------------------------------------------------

void BM_BareDecodeAndEncode(benchmark::State& state, const std::string& source) {
  // The result is built once per benchmark; each iteration re-decodes the source but encodes this
  // prepared bitmap.
  const Bitmap result = ResultOf(source);
  for (auto _ : state) {
    int width = 0, height = 0;
    auto pixels = BareDecode(source, width, height);
    benchmark::DoNotOptimize(pixels.get());
    benchmark::DoNotOptimize(BareEncode(result));
  }
}

void BM_BareDecode(benchmark::State& state, const std::string& source) {
  for (auto _ : state) {
    int width = 0, height = 0;
    auto pixels = BareDecode(source, width, height);
    benchmark::DoNotOptimize(pixels.get());
  }
}

void BM_ConvertPicture(benchmark::State& state, const std::string& source) {
  // Every iteration overwrites the same target file, so the disk holds one output regardless of
  // the iteration count.
  const std::string target = Work().File("album/images/picture.jpg");
  for (auto _ : state) {
    // width and height are passed by reference and written back by ConvertPicture
    // (ReportPeakMemory reads them after the call), so they are reset before each iteration.
    int width = 1144, height = 760;
    MustSucceed(zarvenna::ConvertPicture(source, target, kSignature, false, "", 0, kQuality, width, height,
                             "H"));
  }
}

void BM_DisplayAndThumbnail(benchmark::State& state, const std::string& source) {
  for (auto _ : state) {
    // The second target has an empty signature and a 75 × 49 box; both targets are rebuilt inside
    // the loop, like the first benchmark's arguments.
    zarvenna::PictureTarget targets[] = {
        {Work().File("album/images/picture.jpg"), kSignature, false, kQuality, 1144, 760, "H"},
        {Work().File("album/thumbnails/picture.jpg"), "", false, kQuality, 75, 49, "H"},
    };
    MustSucceed(zarvenna::ConvertPictureToTargets(source, "", 0, targets));
  }
}

void BM_ReadPictureSize(benchmark::State& state, const std::string& source) {
  // .value() unwraps the result, and DoNotOptimize keeps the header read from being dropped as
  // unused.
  for (auto _ : state) benchmark::DoNotOptimize(zarvenna::ReadPictureSize(source).value());
}

// --- Paired runs ---------------------------------------------------------------
//
// On a shared machine the load changes between one benchmark and the next, so
// the ratios are also measured in pairs: each iteration times the reference
// and the subject back to back (in alternating order) and the median of the
// per-pair ratios is reported, for wall-clock time and for this thread's CPU
// time.

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  // Seconds and nanoseconds are folded into one double, so differences of two readings give
  // elapsed seconds.
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct PairTimes {
  double wall = 0;
  double cpu = 0;
};

template <typename Action>
PairTimes Timed(Action&& action) {
  // Both clocks are read before and after the action. Wall time includes waiting, such as the
  // target's write to disk, while thread CPU time counts only this thread's work.
  const double wall = Seconds(CLOCK_MONOTONIC);
  const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
  action();
  return {Seconds(CLOCK_MONOTONIC) - wall, Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu};
}

// The vector is taken by value, so sorting does not reorder the caller's ratios. With 21 values,
// index 10 is the exact middle; an empty vector yields 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

template <typename Reference, typename Subject>
void RunPairs(benchmark::State& state, Reference&& reference, Subject&& subject) {
  std::vector<double> wall_ratios, cpu_ratios;
  // Swapping the order every iteration spreads any advantage of running first or second evenly
  // over the two sides.
  bool reference_first = true;
  for (auto _ : state) {
    PairTimes ref, sub;
    if (reference_first) {
      ref = Timed(reference);
      sub = Timed(subject);
    } else {
      sub = Timed(subject);
      ref = Timed(reference);
    }
    reference_first = !reference_first;
    // Each pair gives one ratio: a subject taking 110 ms against a reference taking 100 ms adds
    // 1.10.
    wall_ratios.push_back(sub.wall / ref.wall);
    cpu_ratios.push_back(sub.cpu / ref.cpu);
  }
  // The counters are written once, after the loop, as plain values (no rate flag), so they are
  // reported as the medians themselves.
  state.counters["wall_ratio"] = Median(wall_ratios);
  state.counters["cpu_ratio"] = Median(cpu_ratios);
}

void BM_PairConvertVsCodec(benchmark::State& state, const std::string& source) {
  const Bitmap result = ResultOf(source);
  const std::string target = Work().File("album/images/picture.jpg");
  RunPairs(
      state,
      [&] {
        int width = 0, height = 0;
        auto pixels = BareDecode(source, width, height);
        benchmark::DoNotOptimize(pixels.get());
        benchmark::DoNotOptimize(BareEncode(result));
      },
      [&] {
        int width = 1144, height = 760;
        MustSucceed(zarvenna::ConvertPicture(source, target, kSignature, false, "", 0, kQuality, width,
                                 height, "H"));
      });
}

// Here ConvertPicture is the reference and the two-target conversion the subject; both write the
// same display file.
void BM_PairTwoTargetsVsConvert(benchmark::State& state, const std::string& source) {
  RunPairs(
      state,
      [&] {
        int width = 1144, height = 760;
        MustSucceed(zarvenna::ConvertPicture(source, Work().File("album/images/picture.jpg"), kSignature,
                                 false, "", 0, kQuality, width, height, "H"));
      },
      [&] {
        zarvenna::PictureTarget targets[] = {
            {Work().File("album/images/picture.jpg"), kSignature, false, kQuality, 1144, 760, "H"},
            {Work().File("album/thumbnails/picture.jpg"), "", false, kQuality, 75, 49, "H"},
        };
        MustSucceed(zarvenna::ConvertPictureToTargets(source, "", 0, targets));
      });
}

void BM_PairSizeVsDecode(benchmark::State& state, const std::string& source) {
  RunPairs(
      state,
      [&] {
        int width = 0, height = 0;
        auto pixels = BareDecode(source, width, height);
        benchmark::DoNotOptimize(pixels.get());
      },
      [&] { benchmark::DoNotOptimize(zarvenna::ReadPictureSize(source).value()); });
}

// --- Peak memory -------------------------------------------------------------

long StatusKilobytes(const char* field) {
  // This reads the Linux per-process status file, whose lines look like "VmRSS:    123456 kB".
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // rfind(field, 0) == 0 tests for a prefix. strtol skips the spaces after the field name and
    // stops at " kB". A missing field returns -1.
    if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
  }
  return -1;
}

// The rise of the resident set's high-water mark over `action`, in MB.
template <typename Action>
double PeakRiseMb(Action&& action) {
  // Writing 5 to clear_refs resets the peak resident set size. The temporary stream is flushed and
  // closed at the end of this statement, before VmRSS is read.
  std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark starts again from now
  const long before = StatusKilobytes("VmRSS:");
  action();
  // The current RSS is subtracted so that memory already resident before the action does not
  // count; kilobytes become megabytes.
  return (StatusKilobytes("VmHWM:") - before) / 1024.0;
}

void ReportPeakMemory(const std::string& source) {
  const zarvenna::PictureSize size = zarvenna::ReadPictureSize(source).value();
  // For 6000 × 4000, this is 72,000,000 bytes / 1,048,576 ≈ 68.7 MB.
  const double source_mb = size.width * 3.0 * size.height / (1 << 20);
  auto convert = [&](int angle, const char* cut) {
    int width = 1144, height = 760;
    MustSucceed(zarvenna::ConvertPicture(source, Work().File("memory/picture.jpg"), kSignature, false, cut,
                             angle, kQuality, width, height, "H"));
    // The sides written back by ConvertPicture give the target's size; a 1140 × 760 result would
    // be 2,599,200 bytes, about 2.5 MB.
    return width * 3.0 * height / (1 << 20);
  };
  // A first unmeasured conversion loads everything that stays resident afterwards, so the measured
  // rises show only per-conversion memory.
  convert(0, "");  // fonts and codec tables loaded before measuring
  double target_mb = 0;
  // Only the plain conversion records target_mb, which the budget line then uses.
  const double plain = PeakRiseMb([&] { target_mb = convert(0, ""); });
  const double turned = PeakRiseMb([&] { convert(90, "43"); });
  std::printf("\nPeak memory of one %d x %d conversion (source bitmap %.1f MB, target %.1f MB,\n"
              "budget source + target + one working copy = %.1f MB):\n",
              size.width, size.height, source_mb, target_mb, 2 * source_mb + target_mb);
  std::printf("  angle 0, no cut:      %6.1f MB\n", plain);
  std::printf("  angle 90, cut \"43\":   %6.1f MB\n", turned);
}

// --- Ratios ------------------------------------------------------------------

// Keeps the median real and CPU times of every benchmark. The machine may be
// shared: CPU time shows the work done, real time also the waiting (the
// target's flush to disk included).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Times {
    double real = 0;
    double cpu = 0;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Only "median" aggregate rows are kept. The five-repetition benchmarks produce them; the
      // paired runs have no repetitions and so are never stored. Rows are keyed by the name
      // registered in main, which is what main looks up.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        // The adjusted times are in each benchmark's own unit, milliseconds here, so ratios
        // between them are unit-free.
        medians_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      }
    }
    // Forwarding to the console reporter leaves the printed table as it would be without this
    // class.
    ConsoleReporter::ReportRuns(runs);
  }
  Times Median(const std::string& name) const {
    auto it = medians_.find(name);
    // An unknown name yields zero times, which main uses to spot benchmarks removed by a filter.
    return it == medians_.end() ? Times{} : it->second;
  }

 private:
  std::map<std::string, Times> medians_;
};

void PrintRatio(const char* what, RatioReporter::Times part, RatioReporter::Times whole,
                double limit, bool below) {
  const double real = part.real / whole.real;
  const double cpu = part.cpu / whole.cpu;
  // The worse of the two ratios is judged, so a target is met only when both real and CPU time
  // meet it.
  const double worst = std::max(real, cpu);
  // A strict comparison is used for "under" (the 0.01 ReadPictureSize limit); the other targets
  // accept equality.
  const bool met = below ? worst < limit : worst <= limit;
  std::printf("  %-42s real %7.4f  cpu %7.4f  (%s %.2f) %s\n", what, real, cpu,
              below ? "under" : "at most", limit, met ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  // Initialize consumes the benchmark flags, so a --benchmark_filter given on the command line
  // applies to the benchmarks registered below.
  benchmark::Initialize(&argc, argv);
  // The inputs must exist before registration because every benchmark name and argument is taken
  // from them; this also writes the gradient before any timing starts.
  const auto inputs = Inputs();
  for (const auto& [name, path] : inputs) {
    for (auto [label, function] : {std::pair{"BareDecodeAndEncode", &BM_BareDecodeAndEncode},
                                   {"ConvertPicture", &BM_ConvertPicture},
                                   {"DisplayAndThumbnail", &BM_DisplayAndThumbnail},
                                   {"BareDecode", &BM_BareDecode},
                                   {"ReadPictureSize", &BM_ReadPictureSize}}) {
      // Real time drives the iteration count. Five repetitions with only the aggregates reported
      // give the median rows that RatioReporter keeps.
      benchmark::RegisterBenchmark((std::string(label) + "/" + name).c_str(), function, path)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
  }
  for (const auto& [name, path] : inputs) {
    for (auto [label, function] : {std::pair{"PairConvertVsCodec", &BM_PairConvertVsCodec},
                                   {"PairTwoTargetsVsConvert", &BM_PairTwoTargetsVsConvert},
                                   {"PairSizeVsDecode", &BM_PairSizeVsDecode}}) {
      // A fixed 21 pairs gives an odd count, so Median returns a true middle value.
      benchmark::RegisterBenchmark((std::string(label) + "/" + name).c_str(), function, path)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(21);
    }
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nRatios of the separate benchmarks' medians (the pairs above give the same\n"
              "ratios measured back to back, as wall_ratio and cpu_ratio):\n");
  for (const auto& [name, path] : inputs) {
    std::printf(" %s\n", name.c_str());
    auto median = [&](const char* label) { return reporter.Median(std::string(label) + "/" + name); };
    // When the filter excluded the reference benchmark, its median is the zero default and that
    // input's ratios are skipped.
    if (median("BareDecodeAndEncode").real <= 0) continue;  // filtered out
    PrintRatio("ConvertPicture / (bare decode + encode)", median("ConvertPicture"),
               median("BareDecodeAndEncode"), 1.15, false);
    PrintRatio("display + thumbnail / ConvertPicture", median("DisplayAndThumbnail"),
               median("ConvertPicture"), 1.2, false);
    PrintRatio("ReadPictureSize / bare full decode", median("ReadPictureSize"),
               median("BareDecode"), 0.01, true);
  }
  // The memory report always uses the generated gradient, the first input.
  ReportPeakMemory(inputs.front().second);
  benchmark::Shutdown();
  return 0;
}
