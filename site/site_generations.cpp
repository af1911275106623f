#include "site/site_generations.h"

#include <filesystem>
#include <map>
#include <set>

#include "document/album_file.h"
#include "document/settings_locations.h"
#include "document/album_group.h"
#include "document/talbum.h"
#include "platform/user_interface.h"
#include "site/album_site.h"
#include "site/site_group.h"
#include "site/thread_alb_html_gen.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

// Tells what the root files came to: each failed copy plainly, then what
// stopped the run as an error. Returns whether the run goes on.
bool TellRootFilesOutcome(const RootFilesOutcome& outcome) {
  for (const std::string& notice : outcome.notices) ShowPlain(notice);
  return TellIfFailed(outcome.stop);
}

// One album is one key, however its path was spelled.
std::string AlbumKey(const std::string& album_file) {
  std::error_code error;
  fs::path path = fs::weakly_canonical(fs::absolute(album_file, error), error);
  return error ? album_file : path.string();
}

// The group file itself holds an [Album] section when one of its albums is
// named "Album"; it is never an album of its own group.
bool IsGroupAlbum(const std::string& album_file, const std::string& group_file) {
  std::error_code error;
  return IsAlbumFile(album_file) && !fs::equivalent(album_file, group_file, error);
}

std::string NotAnAlbumText(const std::string& entry) { return "\"" + entry + "\" is not an album"; }

struct PendingRun {
  std::string group_file;
  ProgressDisplayFactory display;
};

}  // namespace

struct SiteGenerations::State {
  State(MainThread& main, ShowSiteHandler show) : main_thread(main), show_site(std::move(show)) {
    settings.templates_dir = TemplatesDir();
  }

  MainThread& main_thread;
  ShowSiteHandler show_site;
  FinishedHandler finished;
  PicturePagesSettings settings;
  int running = 0;
  bool show_when_generated = false;
  std::set<std::string> busy;                  // albums whose worker runs
  std::map<std::string, PendingRun> pending;  // runs waiting for one of them
};

void SiteGenerations::WorkerEnded(const std::weak_ptr<State>& weak, TThreadProg& worker) {
  const auto state = weak.lock();
  if (!state) return;
  auto& pages = static_cast<TThreadAlbHtmlGen&>(worker);
  const std::string key = AlbumKey(pages.AlbumFile());
  --state->running;
  state->busy.erase(key);
  if (!pages.Result().missing_pictures.empty()) {
    ShowWarning(MissingDisplayFilesText(pages.Result().missing_pictures));
  }
  if (state->finished) state->finished(pages.AlbumFile(), pages.Result());
  if (auto queued = state->pending.find(key); queued != state->pending.end()) {
    PendingRun run = std::move(queued->second);
    state->pending.erase(queued);
    Start(state, pages.AlbumFile(), run.group_file, run.display);
  }
  if (state->running == 0 && state->show_when_generated) {
    state->show_when_generated = false;
    if (state->show_site) state->show_site();
  }
}

GenerationStart SiteGenerations::Start(const std::shared_ptr<State>& state,
                                       const std::string& album_file, const std::string& group_file,
                                       const ProgressDisplayFactory& display) {
  const std::string key = AlbumKey(album_file);
  if (state->busy.count(key) != 0) {
    state->pending[key] = PendingRun{group_file, display};
    return GenerationStart::kQueued;
  }
  std::string links_group;
  {
    TAlbum album(album_file);
    BusyScope busy(Ui());
    if (!TellRootFilesOutcome(WriteSiteRootFiles(album, state->settings.templates_dir))) {
      return GenerationStart::kStopped;
    }
    links_group = GroupForGeneration(album, group_file);
    RememberGroup(album, links_group);
  }
  auto worker = std::make_unique<TThreadAlbHtmlGen>(state->main_thread, display ? display() : nullptr,
                                                    album_file, links_group, state->settings);
  ++state->running;
  state->busy.insert(key);
  std::weak_ptr<State> weak = state;
  TThreadProg::Launch(std::move(worker), [weak](TThreadProg& ended) { WorkerEnded(weak, ended); });
  return GenerationStart::kStarted;
}

SiteGenerations::SiteGenerations(MainThread& main_thread, ShowSiteHandler show_site)
    : state_(std::make_shared<State>(main_thread, std::move(show_site))) {}

SiteGenerations::~SiteGenerations() = default;

void SiteGenerations::SetPagesSettings(PicturePagesSettings settings) {
  state_->settings = std::move(settings);
}

void SiteGenerations::SetFinishedHandler(FinishedHandler handler) {
  state_->finished = std::move(handler);
}

GenerationStart SiteGenerations::GenerateAlbumSite(const std::string& album_file,
                                                   const std::string& group_file,
                                                   const ProgressDisplayFactory& display) {
  return Start(state_, album_file, group_file, display);
}

void SiteGenerations::ShowAlbum(const std::string& album_file, const std::string& group_file,
                                const ProgressDisplayFactory& display) {
  const TAlbum album(album_file);
  // An album whose site was never generated has both flags off too; showing
  // it would open a page that does not exist.
  const bool generated = fs::exists(album.AlbumDir() + "/" + album.DefaultPageName());
  if (generated && !album.PicChanged() && !album.PicDescChanged()) {
    TellIfFailed(ShowAlbumSite(album));
    return;
  }
  state_->show_when_generated = true;
  // A run that stopped at a root file has nothing new to show; do not leave
  // the request to open the site after some unrelated later run.
  if (GenerateAlbumSite(album_file, group_file, display) == GenerationStart::kStopped &&
      state_->running == 0) {
    state_->show_when_generated = false;
  }
}

int SiteGenerations::GenerateAllSites(const std::string& group_file,
                                      const ProgressDisplayFactory& display) {
  if (group_file.empty()) {
    ShowPlain("There is no group opened.");
    return 0;
  }
  const TINI group(group_file);
  std::string refused;
  int not_generated = 0;
  for (const GroupAlbum& entry : GroupAlbums(group)) {
    const std::string album_file = ResolveAlbumFile(group_file, entry.file_name);
    // A generation writes a site beside the album file and its change flags
    // into it: an entry that names no album is told and skipped, so that no
    // folder is made for a missing album and no file of the user's is written.
    if (!IsGroupAlbum(album_file, group_file)) {
      if (!refused.empty()) refused += "\n";
      refused += NotAnAlbumText(album_file.empty() ? entry.name : album_file);
      ++not_generated;
      continue;
    }
    if (GenerateAlbumSite(album_file, group_file, display) == GenerationStart::kStopped) {
      ++not_generated;
    }
  }
  if (!refused.empty()) ShowError(refused);
  return not_generated;
}

int SiteGenerations::RunningGenerations() const { return state_->running; }
bool SiteGenerations::ShowWhenGenerated() const { return state_->show_when_generated; }
void SiteGenerations::SetShowWhenGenerated(bool show) { state_->show_when_generated = show; }

}  // namespace zarvenna
