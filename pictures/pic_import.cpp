#include "pictures/pic_import.h"

#include <deque>
#include <exception>
#include <filesystem>
#include <future>

#include "document/picture_files.h"
#include "document/album_keys.h"
#include "metadata/picture_summary.h"
#include "pictures/convert_picture.h"
#include "pictures/picture_error.h"
#include "pictures/rotate_picture.h"
#include "platform/user_interface.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using namespace album;

// Pictures prepared ahead of the one being saved: one per core.
constexpr std::size_t kPreparedAhead = 2;

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

std::string WhatOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

ImportSettings ImportSettings::Of(const TAlbum& album) {
  ImportSettings settings;
  settings.album_dir = album.AlbumDir();
  settings.stamp_text = album.ReadSignature();
  settings.widescreen = album.WideScale();
  settings.width = album.ReadOptionInt(kImpPicWidth, "1144");
  settings.height = album.ReadOptionInt(kImpPicHeight, "760");
  settings.quality = album.ReadOptionInt(kImpPicQuality, "95");
  settings.cut_code = album.ReadOption(kCut, "");
  settings.use_dimension = album.ReadOption(kUseDimension, "H");
  return settings;
}

std::string ImportFailedText(const std::string& source, const std::string& reason) {
  return "The picture " + source + " could not be imported: " + reason;
}

// One picture's files, encoded in memory, and its summary.
struct TPicImport::Prepared {
  bool missing = false;
  std::vector<PictureTarget> targets;  // display picture, thumbnail
  std::vector<std::string> files;
  std::optional<PictureSummary> summary;
  std::exception_ptr error;
};

TPicImport::TPicImport(MainThread& main_thread, std::unique_ptr<ProgressDisplay> display,
                       std::vector<std::string> sources, const std::string& album_file)
    : TThreadProg(main_thread, std::move(display)),
      sources_(std::move(sources)),
      album_(album_file),
      settings_(ImportSettings::Of(album_)) {}

std::vector<PictureTarget> ImportTargets(const ImportSettings& settings, const std::string& name) {
  return {
      {PictureFile(settings.album_dir, "images", name), settings.stamp_text, settings.widescreen,
       settings.quality, settings.width, settings.height, settings.use_dimension},
      {PictureFile(settings.album_dir, "thumbnails", name), "", settings.widescreen,
       settings.quality, kThumbnailWidth, kThumbnailHeight, settings.use_dimension},
  };
}

TPicImport::Prepared TPicImport::Prepare(const std::string& source, int angle) const {
  Prepared prepared;
  // Each picture starts from the album's size: the last one's written size
  // must not shrink the next (with a widescreen album it would).
  prepared.targets = ImportTargets(settings_, FileNameOf(source));
  std::error_code ignored;
  if (fs::status(source, ignored).type() == fs::file_type::not_found) {
    prepared.missing = true;
    return prepared;
  }
  try {
    prepared.files = RenderPictureTargets(source, settings_.cut_code, angle, prepared.targets);
    prepared.summary = ReadPictureSummary(source);
  } catch (...) {
    prepared.error = std::current_exception();
  }
  return prepared;
}

// Where one picture's files go. A name the album lists in another letter case
// is that picture: on a file system that tells cases apart, port.jpg would
// otherwise become a second file beside the Port.JPG whose keys it shares.
struct TPicImport::Destination {
  std::string name;
  bool listed = false;
  std::string files[2];  // display picture, thumbnail

  // Removes what was written for a picture the album did not list before: a
  // file left in "images" would join the album the next time it is opened.
  void Undo() const {
    if (listed) return;
    std::error_code ignored;
    for (const std::string& file : files) fs::remove(file, ignored);
  }
};

TPicImport::Destination TPicImport::DestinationOf(const std::string& file_name) const {
  Destination to;
  to.name = album_.ListedName(file_name);
  to.listed = !to.name.empty();
  if (!to.listed) to.name = file_name;
  to.files[0] = PictureFile(settings_.album_dir, "images", to.name);
  to.files[1] = PictureFile(settings_.album_dir, "thumbnails", to.name);
  return to;
}

bool TPicImport::Stop(const std::string& source, const std::string& reason, bool tell_user) {
  result_.failed_source = source;
  result_.error = reason;
  if (tell_user) ShowError(ImportFailedText(source, reason));
  return false;
}

bool TPicImport::AlbumNotSaved(const std::string& source, const std::string& failure) {
  return Stop(source, album_.FileName() + ": " + failure, false);  // the store has told the user
}

void TPicImport::Refuse(const std::string& source, const std::string& reason) {
  result_.refused.push_back(source);
  ShowError(ImportFailedText(source, reason));
}

bool TPicImport::Commit(const std::string& source, const Prepared& prepared) {
  if (prepared.error) return Stop(source, WhatOf(prepared.error), true);
  const std::string file_name = FileNameOf(source);
  if (file_name.find_first_of("\r\n") != std::string::npos) {
    Refuse(source, "a picture's file name cannot hold a line break");
    return true;
  }
  const Destination to = DestinationOf(file_name);
  if (!Save(source, prepared, to, 0)) return false;
  if (const Status saved = album_.TryWriteValues(PictureKeys(source, prepared, to.name));
      !saved.ok()) {
    to.Undo();
    return AlbumNotSaved(source, saved.message());
  }
  if (!Save(source, prepared, to, 1)) return false;
  return List(source, to);
}

bool TPicImport::Save(const std::string& source, const Prepared& prepared, const Destination& to,
                      int which) {
  if (prepared.missing) {
    // As a conversion would: once for the display picture, once for the thumbnail.
    ShowWarning(SourceNotFoundText(source));
    return true;
  }
  try {
    WriteRenderedTarget(to.files[which], prepared.files[which]);
    return true;
  } catch (const std::exception& e) {  // PictureError, or a folder that can't be made
    to.Undo();
    return Stop(source, e.what(), true);
  }
}

std::vector<ValueWrite> TPicImport::PictureKeys(const std::string& source, const Prepared& prepared,
                                                const std::string& name) const {
  const PictureTarget& display = prepared.targets[0];
  std::vector<ValueWrite> keys = {
      {name, kOrgName, source},
      {name, kImgWidth, std::to_string(display.width)},
      {name, kImgHeight, std::to_string(display.height)},
      {name, kImgQuality, std::to_string(settings_.quality)},
      {name, kRefresh, kOn},
  };
  if (prepared.summary) {
    for (auto& [key, value] : PictureSummaryKeys(*prepared.summary)) keys.push_back({name, key, value});
  }
  return keys;
}

bool TPicImport::List(const std::string& source, const Destination& to) {
  const ListAppendResult added = album_.AppendUnlessListed(kImages, kImagePrefix, to.name);
  if (added.outcome == ListAppend::kRefused) {
    to.Undo();
    Refuse(source, "the album's picture list cannot hold its name");
    return true;
  }
  if (added.outcome == ListAppend::kNotSaved) {
    to.Undo();
    return AlbumNotSaved(source, added.failure);
  }
  const Status saved =
      album_.TryWriteValues({{kAlbum, kLastImported, FolderOf(source)}, {kAlbum, kPicChanged, kOn}});
  if (!saved.ok()) return AlbumNotSaved(source, saved.message());
  result_.imported.push_back(to.name);
  return true;
}

void TPicImport::Execute() {
  const int count = static_cast<int>(sources_.size());
  std::vector<int> work;
  for (int i = 0; i < count; ++i) {
    if (HasJpgExtension(sources_[i])) work.push_back(i);
    else result_.skipped.push_back(sources_[i]);
  }
  // Futures of std::async wait for their work when dropped, so an early end
  // (Cancel, an error) leaves no work running; prepared files are only memory.
  std::deque<std::future<Prepared>> ahead;
  std::size_t next = 0;
  auto prepare_next = [&] {
    if (next >= work.size()) return;
    const std::string& source = sources_[work[next++]];
    // Read here, on the worker's own thread, like every other use of the album.
    const Destination to = DestinationOf(FileNameOf(source));
    const int angle = to.listed ? StoredAngle(album_, to.name) : 0;
    ahead.push_back(
        std::async(std::launch::async, [this, &source, angle] { return Prepare(source, angle); }));
  };
  while (ahead.size() < kPreparedAhead && next < work.size()) prepare_next();

  for (int index : work) {
    const std::string& source = sources_[index];
    ReportProgress(index, count, "Importing " + FileNameOf(source));
    Prepared prepared = ahead.front().get();
    ahead.pop_front();
    prepare_next();
    if (!Commit(source, prepared) || Terminated()) break;
  }
}

}  // namespace zarvenna
