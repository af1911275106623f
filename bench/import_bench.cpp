// Import of twelve 24 MP photo-like JPEGs into a fresh album, side by side in
// one run with two references:
//   - the literal serial import: on one core, each source decoded twice (one
//     ConvertPicture for the display picture, one for the thumbnail), then its
//     summary and keys; the import worker must be at least 2.5 times faster;
//   - the floor: the bare full-size decode of every source, spread over both
//     cores; the import worker may cost at most 1.3 times that;
//   - one serial full-size decode of every source, on one core: the import
//     worker, which decodes only the pixels its pictures need, must take at
//     most 0.55 times as long.
// Each variant runs in a child process of its own, so that its peak memory
// (maximum resident set) is its own. Exits non-zero when a target is missed.
//
// The sources are noisy gradients made here; set ZARVENNA_BENCH_PHOTOS to the
// folder /work/shared/bench/make_photos.sh fills to import its photos instead.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/must_succeed.h"
#include "document/picture_files.h"
#include "document/album_keys.h"
#include "document/talbum.h"
#include "metadata/picture_summary.h"
#include "pictures/convert_picture.h"
#include "pictures/jpeg_codec.h"
#include "pictures/pic_import.h"
#include "platform/main_thread.h"

namespace {

namespace fs = std::filesystem;
using namespace zarvenna;

constexpr int kPictures = 12;

// A 6000 x 4000 gradient with grain, so that its entropy (and decode cost) is
// closer to a camera file than a smooth picture's.
std::string MakePhoto(unsigned seed) {
  Bitmap bitmap(6000, 4000);
  std::mt19937 random(seed);
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.width(); ++x) {
      const int grain = static_cast<int>(random() % 24) - 12;
      row[3 * x] = static_cast<std::uint8_t>(std::clamp(x * 255 / 6000 + grain, 0, 255));
      row[3 * x + 1] = static_cast<std::uint8_t>(std::clamp(y * 255 / 4000 + grain, 0, 255));
      row[3 * x + 2] = static_cast<std::uint8_t>(std::clamp(((x + y + static_cast<int>(seed) * 700) / 40) % 256 + grain, 0, 255));
    }
  }
  return EncodeJpeg(bitmap, 92);
}

std::vector<std::string> Sources(const fs::path& dir) {
  std::vector<std::string> sources;
  if (const char* photos = std::getenv("ZARVENNA_BENCH_PHOTOS"); photos && *photos) {
    for (const auto& entry : fs::directory_iterator(photos)) {
      if (HasJpgExtension(entry.path().string())) sources.push_back(entry.path().string());
    }
    std::sort(sources.begin(), sources.end());
    return sources;
  }
  fs::create_directories(dir);
  for (int i = 0; i < kPictures; ++i) {
    const std::string path = (dir / ("DSC_" + std::to_string(1000 + i) + ".jpg")).string();
    WritePictureFile(MakePhoto(static_cast<unsigned>(i)), path);
    sources.push_back(path);
  }
  return sources;
}

std::string FreshAlbum(const fs::path& root, const std::string& name) {
  const fs::path folder = root / name;
  fs::remove_all(folder);
  fs::create_directories(folder / "images");
  fs::create_directories(folder / "thumbnails");
  return (folder / (name + ".palb")).string();
}

// The per-file steps read literally: two conversions, two decodes.
void SerialImport(const std::vector<std::string>& sources, const std::string& album_file) {
  TAlbum album(album_file);
  const ImportSettings settings = ImportSettings::Of(album);
  for (const std::string& source : sources) {
    const std::string name = fs::path(source).filename().string();
    int width = settings.width, height = settings.height;
    MustSucceed(ConvertPicture(source, settings.album_dir + "/images/" + name, settings.stamp_text,
                   settings.widescreen, settings.cut_code, 0, settings.quality, width, height,
                   settings.use_dimension));
    album.WriteValues({{name, album::kOrgName, source},
                       {name, album::kImgWidth, std::to_string(width)},
                       {name, album::kImgHeight, std::to_string(height)},
                       {name, album::kImgQuality, std::to_string(settings.quality)},
                       {name, album::kRefresh, album::kOn}});
    if (const auto summary = ReadPictureSummary(source)) {
      std::vector<ValueWrite> keys;
      for (auto& [key, value] : PictureSummaryKeys(*summary)) keys.push_back({name, key, value});
      album.WriteValues(keys);
    }
    int thumb_width = kThumbnailWidth, thumb_height = kThumbnailHeight;
    MustSucceed(ConvertPicture(source, settings.album_dir + "/thumbnails/" + name, "", settings.widescreen,
                   settings.cut_code, 0, settings.quality, thumb_width, thumb_height,
                   settings.use_dimension));
    if (!album.HasPicture(name)) album.AppendToList(album::kImages, album::kImagePrefix, name);
    album.WriteValues({{album::kAlbum, album::kLastImported, fs::path(source).parent_path().string()},
                       {album::kAlbum, album::kPicChanged, album::kOn}});
  }
}

void WorkerImport(const std::vector<std::string>& sources, const std::string& album_file) {
  EventLoop loop;
  TThreadProg::Launch(std::make_unique<TPicImport>(loop, nullptr, sources, album_file), {});
  loop.ProcessUntil([] { return TThreadProg::RunningCount() == 0; });
}

void DecodeFloor(const std::vector<std::string>& sources) {
  std::atomic<std::size_t> next{0};
  auto decode = [&] {
    for (std::size_t i; (i = next++) < sources.size();) {
      Bitmap picture = DecodeJpegFile(sources[i]);
      if (picture.width() == 0) std::abort();
    }
  };
  std::thread other(decode);
  decode();
  other.join();
}

void DecodeSerial(const std::vector<std::string>& sources) {
  for (const std::string& source : sources) {
    Bitmap picture = DecodeJpegFile(source);
    if (picture.width() == 0) std::abort();
  }
}

struct Measure {
  double seconds = 0;
  long peak_mb = 0;
};

// Runs `work` in a child process; its wall time and maximum resident set.
template <typename Work>
Measure InChild(Work work) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a benchmark child failed\n");
    std::exit(2);
  }
  return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss / 1024};
}

template <typename Work>
Measure Best(int runs, Work work) {
  Measure best{1e9, 0};
  for (int i = 0; i < runs; ++i) {
    Measure m = InChild(work);
    if (m.seconds < best.seconds) best = m;
  }
  return best;
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "zarvenna-import-bench-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  std::printf("making the sources...\n");
  const std::vector<std::string> sources = Sources(root / "camera");
  const int runs = 2;

  const Measure floor = Best(runs, [&] { DecodeFloor(sources); });
  const Measure decode = Best(runs, [&] { DecodeSerial(sources); });
  const Measure serial = Best(runs, [&] { SerialImport(sources, FreshAlbum(root, "Serial")); });
  const Measure worker = Best(runs, [&] { WorkerImport(sources, FreshAlbum(root, "Worker")); });
  fs::remove_all(root);

  const double n = static_cast<double>(sources.size());
  std::printf("%zu pictures\n", sources.size());
  std::printf("floor (bare decode, 2 threads): %6.2f s  %5.2f pictures/s  peak %ld MB\n",
              floor.seconds, n / floor.seconds, floor.peak_mb);
  std::printf("serial full-size decode:         %6.2f s  %5.2f pictures/s  peak %ld MB\n",
              decode.seconds, n / decode.seconds, decode.peak_mb);
  std::printf("serial literal import:          %6.2f s  %5.2f pictures/s  peak %ld MB\n",
              serial.seconds, n / serial.seconds, serial.peak_mb);
  std::printf("import worker:                  %6.2f s  %5.2f pictures/s  peak %ld MB\n",
              worker.seconds, n / worker.seconds, worker.peak_mb);
  const double speedup = serial.seconds / worker.seconds;
  const double over_floor = worker.seconds / floor.seconds;
  std::printf("serial / worker = %.2f (target: at least 2.5)\n", speedup);
  std::printf("worker / floor  = %.2f (target: at most 1.3)\n", over_floor);
  const double over_decode = worker.seconds / decode.seconds;
  std::printf("worker / serial decode = %.2f (target: at most 0.55)\n", over_decode);
  return speedup >= 2.5 && over_floor <= 1.3 && over_decode <= 0.55 ? 0 : 1;
}
