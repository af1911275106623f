// The main window's side of site generation: the album commands ("Generate
// Album", "Generate Web Site", "Show Album", "Show Web Site") and the group's
// "Generate All Sites", the count of running page workers
// (RunningGenerations) and the request to show the site once they have all
// ended (ShowWhenGenerated).
//
// Threading: every member runs on the main thread, and so do the workers' end
// handlers, which are the only other users of this state. Workers that end
// after this object is gone find nothing to update and simply end.
//
// A generation asked for an album whose worker still runs is queued: it runs
// when that worker has ended (several requests meanwhile make one run).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "pictures/thread_prog.h"
#include "platform/main_thread.h"
#include "site/picture_pages.h"

namespace zarvenna {

enum class GenerationStart {
  kStarted,  // root files written, the page worker runs
  kQueued,   // this album's worker still runs; this run follows it
  kStopped,  // a root file step failed and was told; no worker
};

class SiteGenerations {
 public:
  // Called when ShowWhenGenerated is set and the last running worker has ended:
  // the face opens its open album's site (ShowAlbumSite).
  using ShowSiteHandler = std::function<void()>;
  // Told on the main thread whenever a page worker has ended.
  using FinishedHandler = std::function<void(const std::string& album_file, const PagesResult&)>;

  SiteGenerations(MainThread& main_thread, ShowSiteHandler show_site);
  ~SiteGenerations();
  SiteGenerations(const SiteGenerations&) = delete;
  SiteGenerations& operator=(const SiteGenerations&) = delete;

  // Where templates are read (default: TemplatesDir()) and how orientations
  // are read; for tests and benchmarks.
  void SetPagesSettings(PicturePagesSettings settings);
  void SetFinishedHandler(FinishedHandler handler);

  // "Generate Album" / "Generate Web Site" (after the face has committed its
  // pending edits): the index page, style sheets and script now, then the page
  // worker. `group_file` is the open group's file, or empty for none; the
  // album links come from the group the album was last generated with when
  // the open one does not list it (site/site_group.h). A worker that left out
  // pictures without a display file tells so as a warning when it ends.
  GenerationStart GenerateAlbumSite(const std::string& album_file, const std::string& group_file,
                                    const ProgressDisplayFactory& display);

  // "Show Album": with a change flag "on" generates first and shows the site
  // when every running worker has ended; otherwise shows it at once.
  void ShowAlbum(const std::string& album_file, const std::string& group_file,
                 const ProgressDisplayFactory& display);

  // "Generate All Sites": every album of the open group, each with its own
  // worker. Without a group ("" for none) tells "There is no group opened.".
  // Entries whose file is missing or not an album are skipped and told in one
  // error message, a line "PATH" is not an album each. Returns how many
  // entries got no generation (skipped, or stopped at their root files).
  int GenerateAllSites(const std::string& group_file, const ProgressDisplayFactory& display);

  int RunningGenerations() const;
  bool ShowWhenGenerated() const;
  void SetShowWhenGenerated(bool show);

 private:
  struct State;
  // Static, so that a worker's end handler can start a queued run with the
  // shared state alone.
  static GenerationStart Start(const std::shared_ptr<State>& state, const std::string& album_file,
                               const std::string& group_file, const ProgressDisplayFactory& display);
  static void WorkerEnded(const std::weak_ptr<State>& weak, TThreadProg& worker);

  std::shared_ptr<State> state_;
};

}  // namespace zarvenna
