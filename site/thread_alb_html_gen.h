// TThreadAlbHtmlGen: the worker that writes an album's picture pages and its
// thumbnail frame (site/picture_pages.h) on a thread of its own, showing its
// progress and stopping between pages when the user cancels.
//
// The worker keeps album and group documents of its own on the files it was
// given: a document holds only its path and every access goes to the file, so
// it agrees with the main window's, and nothing of the main window has to
// outlive the worker.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "document/talbum.h"
#include "document/tini.h"
#include "pictures/thread_prog.h"
#include "site/picture_pages.h"

namespace zarvenna {

class TThreadAlbHtmlGen final : public TThreadProg {
 public:
  // `group_file` empty: no group is open. Start it with TThreadProg::Launch.
  TThreadAlbHtmlGen(MainThread& main_thread, std::unique_ptr<ProgressDisplay> display,
                    const std::string& album_file, const std::string& group_file,
                    PicturePagesSettings settings);

  const std::string& AlbumFile() const { return album_.FileName(); }
  // How the run ended. REQUIRES: the run has ended (in the end handler).
  const PagesResult& Result() const { return result_; }

 protected:
  void Execute() override;

 private:
  TAlbum album_;
  std::optional<TINI> group_;
  PicturePagesSettings settings_;
  PagesResult result_;
};

}  // namespace zarvenna
