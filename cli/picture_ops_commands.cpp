// `import`, `reimport`, `rotate` and `copy`: putting pictures into an album and
// working on them from a terminal, as the album page's commands do.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/picture_files.h"
#include "cli/album_access.h"
#include "cli/commands.h"
#include "cli/terminal_progress.h"
#include "document/talbum.h"
#include "pictures/copy_to_album.h"
#include "pictures/pic_import.h"
#include "pictures/reimport.h"
#include "pictures/rotate.h"
#include "pictures/rotate_picture.h"
#include "platform/main_thread.h"

namespace zarvenna::cli {
namespace {

namespace fs = std::filesystem;

// The album keeps full paths of the originals.
std::vector<std::string> AbsolutePaths(const std::vector<std::string>& paths) {
  // fs::absolute resolves against the current directory, and lexically_normal drops "." and ".."
  // without touching the disk. A file that does not exist still gets a path and is later counted
  // as not found: run in /work, "./a/../b.jpg" becomes "/work/b.jpg".
  std::vector<std::string> absolute;
  for (const std::string& path : paths) absolute.push_back(fs::absolute(path).lexically_normal().string());
  return absolute;
}

// The names of the album's pictures, each checked to be one of them and a
// plain file name (an album edited by hand may list one reaching outside).
std::vector<std::string> ListedPictures(const TAlbum& album, const std::vector<std::string>& names) {
  // Membership is checked before the name's form, so a stranger is reported as not in the album.
  // The first bad name throws before anything is changed, and the list comes back as given, with
  // order and duplicates kept.
  for (const std::string& name : names) {
    if (!album.HasPicture(name)) throw Failure(name + " is not a picture of " + album.FileName());
    if (!IsPlainFileName(name)) throw Failure(NotAPictureNameText(name));
  }
  return names;
}

// Filled by the worker's finish callback: what the import did, and whether the worker ended by
// being terminated.
struct ImportRun {
  ImportResult result;
  bool cancelled = false;
};

// Runs an import worker on `sources` up to its end, with a progress bar;
// Ctrl+C acts as its Cancel button. Afterwards the album lists only pictures
// whose display picture exists, as the album page leaves it.
ImportRun RunImport(const std::string& album_file, const std::vector<std::string>& sources) {
  EventLoop main;
  ImportRun run;
  // Installed before the launch so Ctrl+C is caught for the whole run; its destructor puts back
  // the default SIGINT action when this function returns.
  InterruptCancelsWorkers interrupt;
  // `run` is captured by reference, which holds only because this function stays in the loop below
  // until no worker counts as running.
  TThreadProg::Launch(
      std::make_unique<TPicImport>(main, std::make_unique<TerminalProgress>(""), sources, album_file),
      [&run](TThreadProg& worker) {
        // The cast holds because the worker launched here is a TPicImport.
        run.result = static_cast<TPicImport&>(worker).Result();
        run.cancelled = worker.Terminated();
      });
  main.ProcessUntil([&] {
    interrupt.Poll();
    // RunningCount counts every worker, not only this one, and each Poll turns a pending Ctrl+C
    // into a cancel of all of them.
    return TThreadProg::RunningCount() == 0;
  });
  // The album is opened again only after the worker is done, so it sees what the import left.
  TAlbum album(album_file);
  for (const std::string& gone : RemovePicturesWithoutFile(album)) {
    // std::erase drops every copy of the name, so a picture removed here is not printed as
    // imported and counts as missing in ReportImport.
    std::erase(run.result.imported, gone);
  }
  return run;
}

// Prints what a run did; throws when a picture asked for is not in the album.
void ReportImport(const ImportRun& run, std::size_t asked, const char* done) {
  const ImportResult& result = run.result;
  // What did go is printed first, so those lines appear even when a failure is thrown below.
  for (const std::string& name : result.imported) std::printf("%s\t%s\n", done, name.c_str());
  for (const std::string& source : result.skipped) std::printf("skipped\t%s\n", source.c_str());
  if (!result.failed_source.empty()) {
    throw Failure("stopped at " + result.failed_source + ": " + result.error);
  }
  // Whatever was asked for and came back in none of the three lists is missing. Asked 5, imported
  // 3, skipped 1, refused 0 gives 1, reported as "1 files were not found", or as left out when the
  // run was cancelled.
  const std::size_t missing =
      asked - result.imported.size() - result.skipped.size() - result.refused.size();
  if (run.cancelled && missing > 0) {
    throw Failure("cancelled: " + std::to_string(missing) + " pictures left out");
  }
  if (missing > 0) throw Failure(std::to_string(missing) + " files were not found");
  // Refused files are reported only when nothing stopped the run and nothing is missing, since the
  // throws above come first.
  if (!result.refused.empty()) throw Failure(std::to_string(result.refused.size()) + " files were refused");
}

void Import(const std::string& album_path, const std::vector<std::string>& files) {
  const std::string album_file = ExistingAlbumFile(album_path);
  // Each path given counts once toward `asked`, duplicates included.
  const std::vector<std::string> sources = AbsolutePaths(files);
  ReportImport(RunImport(album_file, sources), sources.size(), "imported");
}

void Reimport(const std::string& album_path, const std::vector<std::string>& names) {
  const std::string album_file = ExistingAlbumFile(album_path);
  const TAlbum album(album_file);
  // No names means every picture of the album.
  const std::vector<std::string> pictures = names.empty() ? album.Pictures() : ListedPictures(album, names);
  // Only the found originals go to the import, so `asked` in ReportImport is their count, not the
  // number of pictures.
  const OriginalFiles originals = FindOriginals(album, pictures);
  for (const std::string& name : originals.refused) {
    std::fprintf(stderr, "zarvenna-cli: %s\n", NotAPictureNameText(name).c_str());
  }
  for (const std::string& path : originals.missing) {
    // An empty path means the album records no original for that picture.
    std::fprintf(stderr, "zarvenna-cli: original not found: %s\n", path.empty() ? "(none recorded)" : path.c_str());
  }
  ReportImport(RunImport(album_file, originals.found), originals.found.size(), "reimported");
  // These totals are reached only when ReportImport did not throw, so a failed or cancelled run
  // hides them; the per-picture lines above were printed already.
  if (!originals.missing.empty()) {
    throw Failure(std::to_string(originals.missing.size()) + " of " + std::to_string(pictures.size()) +
                  " originals not found");
  }
  if (!originals.refused.empty()) {
    throw Failure(std::to_string(originals.refused.size()) + " of " + std::to_string(pictures.size()) +
                  " pictures refused");
  }
}

void Rotate(const std::string& album_path, const std::string& picture, int angle) {
  // The angle is checked before the album is opened, so a bad angle fails without reading the
  // album.
  if (!IsQuarterTurn(angle)) {
    throw Failure("ANGLE must be one of 0, 90, 180, 270, not " + std::to_string(angle));
  }
  TAlbum album(ExistingAlbumFile(album_path));
  // Called only for its checks; the returned list is not used.
  ListedPictures(album, {picture});
  const Result<PictureSize> size = RotatePicture(album, picture, angle);
  if (!size.ok()) throw Failure(size.status().message());
  std::printf("%d x %d\n", size.value().width, size.value().height);
}

void Copy(const std::string& album_path, const std::string& destination_path,
          const std::vector<std::string>& names) {
  const TAlbum source(ExistingAlbumFile(album_path));
  TAlbum destination(ExistingAlbumFile(destination_path));
  // Names are checked against the source album only; skipped pictures are printed but do not make
  // the command fail.
  const CopyResult result = CopyPicturesToAlbum(source, destination, ListedPictures(source, names));
  for (const std::string& name : result.copied) std::printf("copied\t%s\n", name.c_str());
  for (const std::string& name : result.skipped) std::printf("skipped\t%s\n", name.c_str());
}

}  // namespace

void RegisterPictureOpsCommands(CLI::App& app) {
  struct Args {
    std::string album;
    std::string destination;
    std::vector<std::string> files;
    std::string picture;
    int angle = 0;
  };
  // One Args serves all four subcommands and is shared with each callback, which outlives this
  // function. Import, reimport and copy all read their names from `files`.
  auto args = std::make_shared<Args>();

  auto* import = app.add_subcommand(
      "import", "Import JPEG files into an album: display picture, thumbnail, keys and metadata");
  import->add_option("ALBUM", args->album, "The album file (.palb)")->required();
  import->add_option("FILE", args->files, "Pictures to import; only .jpg files are")->required();
  import->callback([args] { Import(args->album, args->files); });

  auto* reimport = app.add_subcommand(
      "reimport", "Rebuild pictures from their originals with the album's current settings");
  reimport->add_option("ALBUM", args->album, "The album file (.palb)")->required();
  // Not required: an empty list reaches Reimport as all pictures.
  reimport->add_option("PICTURE", args->files, "Pictures of the album (all when none is named)");
  reimport->callback([args] { Reimport(args->album, args->files); });

  auto* rotate = app.add_subcommand(
      "rotate", "Make a picture's display picture again from its original, turned; prints \"W x H\"");
  rotate->add_option("ALBUM", args->album, "The album file (.palb)")->required();
  rotate->add_option("PICTURE", args->picture, "The picture's file name in the album")->required();
  // Only parsed as an int here; Rotate rejects anything but a quarter turn.
  rotate->add_option("ANGLE", args->angle, "0, 90 (counter-clockwise), 180 or 270 (clockwise)")->required();
  rotate->callback([args] { Rotate(args->album, args->picture, args->angle); });

  auto* copy = app.add_subcommand(
      "copy", "Copy pictures with their files and descriptions into another album");
  copy->add_option("ALBUM", args->album, "The album the pictures are in (.palb)")->required();
  copy->add_option("DEST", args->destination, "The album they are copied into (.palb)")->required();
  copy->add_option("PICTURE", args->files, "Pictures of the album")->required();
  copy->callback([args] { Copy(args->album, args->destination, args->files); });
}

}  // namespace zarvenna::cli
