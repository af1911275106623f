// The album store on an album of 5,000 pictures (about 15 keys each, legends
// included). A list operation must cost at most a few single writes (it writes
// the file once, not once per element), and reading an unchanged file must not
// read it again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "document/tini.h"
#include "platform/profile_store.h"

namespace {

namespace fs = std::filesystem;
using zarvenna::TINI;

constexpr int kPictures = 5000;

std::string MakeAlbumText() {
  std::string text = "[Album]\nTitle=Bench\nName=Bench\nPicChanged=on\n[Options]\nImpPicWidth=1144\n[Images]\n";
  for (int i = 1; i <= kPictures; ++i) text += "img" + std::to_string(i) + "=DSC_" + std::to_string(i) + ".jpg\n";
  for (int i = 1; i <= kPictures; ++i) {
    const std::string name = "DSC_" + std::to_string(i) + ".jpg";
    text += "[" + name + "]\nOrgName=/home/user/Pictures/2024/Summer/" + name +
            "\nShortName=Picture " + std::to_string(i) +
            "\nImgWidth=1144\nImgHeight=760\nImgQuality=95\nRefresh=off\nDateTaken=07/14/2024 10:22:31"
            "\nLensInfo=18-55mm f/3.5-5.6\nFocal=35mm\nISO=200\nA=f/8\nE=1/250"
            "\nMetaData=\"NIKON D7000, 35mm, f/8, 1/250s, ISO 200\"\n[" +
            name + "_Legend]\nA walk along the shore<br>in the late afternoon light\n";
  }
  return text;
}

class AlbumFile {
 public:
  AlbumFile() {
    std::string pattern = (fs::temp_directory_path() / "zarvenna-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    path_ = (dir_ / "album.palb").string();
    std::ofstream(path_) << MakeAlbumText();
  }
  ~AlbumFile() { fs::remove_all(dir_); }
  const std::string& path() const { return path_; }

 private:
  fs::path dir_;
  std::string path_;
};

AlbumFile& Album() {
  static AlbumFile album;
  return album;
}

void BM_ReadValue(benchmark::State& state) {
  TINI ini(Album().path());
  // Past the file system's timestamp granularity, so the parsed copy is trusted.
  ini.ReadValue("Album", "Title");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ini.ReadValue("Album", "Title");
  const long long reads = zarvenna::profile::DiskReadsForTesting(Album().path());
  for (auto _ : state) benchmark::DoNotOptimize(ini.ReadValue("DSC_2500.jpg", "MetaData"));
  state.counters["disk_reads"] =
      static_cast<double>(zarvenna::profile::DiskReadsForTesting(Album().path()) - reads);
}

void BM_WriteValue(benchmark::State& state) {
  TINI ini(Album().path());
  int i = 0;
  for (auto _ : state) ini.WriteValue("DSC_2500.jpg", "ShortName", "Name " + std::to_string(++i));
}

void BM_FindInList(benchmark::State& state) {
  TINI ini(Album().path());
  for (auto _ : state) benchmark::DoNotOptimize(ini.FindInList("Images", "img", "DSC_4999.jpg"));
}

// Insert at position 1 then delete it again: every element moves twice, the
// file is written twice; reported per operation.
void BM_InsertThenDeleteAtPosition1(benchmark::State& state) {
  TINI ini(Album().path());
  for (auto _ : state) {
    ini.InsertInList("Images", "img", 1, "new.jpg");
    ini.DeleteFromList("Images", "img", 1);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["per_list_op_us"] = benchmark::Counter(
      static_cast<double>(state.iterations() * 2), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ReadValue);
BENCHMARK(BM_WriteValue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindInList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertThenDeleteAtPosition1)->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints the figures the targets are stated in, from the runs just made.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      const double per_iteration = run.GetAdjustedRealTime();
      if (name.find("BM_WriteValue") == 0) write_ = per_iteration;
      if (name.find("BM_InsertThenDelete") == 0) list_op_ = per_iteration / 2;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (write_ > 0 && list_op_ > 0) {
      std::printf("list operation / WriteValue = %.2f (target: at most 3)\n", list_op_ / write_);
    }
  }

 private:
  double write_ = 0;
  double list_op_ = 0;
};

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
