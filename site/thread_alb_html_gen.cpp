/*
 * Runs the picture-page writer on the worker thread with the worker's own album and optional group
 * documents, turning the run's cancel check and progress reports into the thread base's Terminated
 * and ReportProgress.
 */
#include "site/thread_alb_html_gen.h"

namespace zarvenna {

TThreadAlbHtmlGen::TThreadAlbHtmlGen(MainThread& main_thread,
                                     std::unique_ptr<ProgressDisplay> display,
                                     const std::string& album_file,
                                     const std::string& group_file,
                                     PicturePagesSettings settings)
    : TThreadProg(main_thread, std::move(display)),
      album_(album_file),
      settings_(std::move(settings)) {
  // With no group file, no TINI is made and the run gets a null group.
  if (!group_file.empty()) group_.emplace(group_file);
}

void TThreadAlbHtmlGen::Execute() {
  PagesProgress progress;
  progress.cancelled = [this] { return Terminated(); };
  progress.report = [this](int index, int count, const std::string& message) {
    ReportProgress(index, count, message);
  };
  result_ = WritePicturePages(album_, group_ ? &*group_ : nullptr, settings_, progress);
}

}  // namespace zarvenna
