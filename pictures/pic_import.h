// TPicImport: the worker that imports pictures into an album, and re-imports
// them from their originals. For each ".jpg" source it writes the display
// picture into "images" and the thumbnail into "thumbnails", both from one
// decode, records the picture's keys and metadata summary in the album file,
// and adds the picture to the album's list.
//
// A source whose file name holds a line break is refused with a message: the
// album file cannot hold such a name. A source whose name the album lists in
// another letter case is that picture, and is written under the listed name.
//
// Both cores work: while one picture is saved, the next two are decoded and
// encoded in memory. The album still sees the pictures one after the other in
// the given order; after Cancel the picture under way is completed and no later
// one is added; work prepared for a later picture is dropped unwritten, and a
// damaged source or a failed write (a full disk, say) ends the import with the
// pictures before it complete and nothing of that one listed.
//
// Threading: constructed and launched on the main thread (TThreadProg::Launch);
// Result() is read by the end handler, on the main thread, after the run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/talbum.h"
#include "pictures/convert_picture.h"
#include "pictures/thread_prog.h"

namespace zarvenna {

// The album's import settings, fixed when an import is created.
struct ImportSettings {
  std::string album_dir;
  std::string stamp_text;
  bool widescreen = false;
  int width = 1144;
  int height = 760;
  int quality = 95;
  std::string cut_code;
  std::string use_dimension = "H";

  static ImportSettings Of(const TAlbum& album);
};

inline constexpr int kThumbnailWidth = 75;
inline constexpr int kThumbnailHeight = 49;

// The display picture and the thumbnail of `name` with the album's settings,
// in that order, each at the size wanted.
std::vector<PictureTarget> ImportTargets(const ImportSettings& settings, const std::string& name);

struct ImportResult {
  std::vector<std::string> imported;  // picture names written, in order
  std::vector<std::string> skipped;   // sources that are not ".jpg" files
  std::vector<std::string> refused;   // sources whose name the album cannot hold (the user was told)
  std::string failed_source;          // the source whose error ended the import
  std::string error;                  // that error's text
};

class TPicImport final : public TThreadProg {
 public:
  TPicImport(MainThread& main_thread, std::unique_ptr<ProgressDisplay> display,
             std::vector<std::string> sources, const std::string& album_file);

  // REQUIRES: the run has ended (in the end handler or later).
  const ImportResult& Result() const { return result_; }

 protected:
  void Execute() override;

 private:
  struct Prepared;
  struct Destination;
  // `angle`: the turn the album keeps for the picture, applied again.
  Prepared Prepare(const std::string& source, int angle) const;
  // Saves one picture; false when the import must end there. Each step below
  // returns the same.
  bool Commit(const std::string& source, const Prepared& prepared);
  Destination DestinationOf(const std::string& file_name) const;
  bool Save(const std::string& source, const Prepared& prepared, const Destination& to, int which);
  std::vector<ValueWrite> PictureKeys(const std::string& source, const Prepared& prepared,
                                      const std::string& name) const;
  bool List(const std::string& source, const Destination& to);
  // Ends the import at `source` for `reason`.
  bool Stop(const std::string& source, const std::string& reason, bool tell_user);
  bool AlbumNotSaved(const std::string& source, const std::string& failure);
  // Leaves `source` out, telling the user why; the import goes on.
  void Refuse(const std::string& source, const std::string& reason);

  const std::vector<std::string> sources_;
  TAlbum album_;
  const ImportSettings settings_;
  ImportResult result_;
};

// The message that tells the user why an import stopped.
std::string ImportFailedText(const std::string& source, const std::string& reason);

}  // namespace zarvenna
