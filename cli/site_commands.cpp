// `generate` and `generate-all`: an album's web site, or every album site of a
// group, from a terminal, with a progress bar while the pages are written.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/album_access.h"
#include "cli/commands.h"
#include "cli/terminal_progress.h"
#include "platform/user_interface.h"
#include "document/talbum.h"
#include "platform/main_thread.h"
#include "site/album_site.h"
#include "site/site_generations.h"

namespace zarvenna::cli {
namespace {

// Each call of the factory makes a new bar with the copied label; every caller here passes an
// empty label.
ProgressDisplayFactory TerminalProgressFor(const std::string& label) {
  return [label] { return std::make_unique<TerminalProgress>(label); };
}

struct Outcome {
  std::string album_file;
  PagesResult result;
};

// Runs `start` and then the workers it started, up to their end; returns how
// each worker ended.
template <typename Start>
std::vector<Outcome> RunGenerations(EventLoop& main, SiteGenerations& generations, Start start) {
  std::vector<Outcome> outcomes;
  // The handler appends one outcome per finished album and is set before `start`, so it is in
  // place before any worker is launched. outcomes is captured by reference and returned only after
  // the loop.
  generations.SetFinishedHandler([&](const std::string& album_file, const PagesResult& result) {
    outcomes.push_back({album_file, result});
  });
  // Installed before `start` so Ctrl+C cancels from the first worker on.
  InterruptCancelsWorkers interrupt;
  start();
  main.ProcessUntil([&] {
    interrupt.Poll();
    return TThreadProg::RunningCount() == 0;
  });
  return outcomes;
}

void Report(const std::vector<Outcome>& outcomes) {
  bool failed = false;
  // Every outcome is printed before the failure is thrown, so one album's failure does not hide
  // the others.
  for (const Outcome& outcome : outcomes) {
    const TAlbum album(outcome.album_file);
    if (outcome.result.outcome == PagesOutcome::kCompleted) {
      std::printf("%s/%s\t%d pages\n", album.AlbumDir().c_str(), album.DefaultPageName().c_str(),
                  outcome.result.pages_written);
    } else {
      std::fprintf(stderr, "zarvenna-cli: %s: the pages stopped after %d: %s\n",
                   outcome.album_file.c_str(), outcome.result.pages_written,
                   outcome.result.failure.c_str());
      failed = true;
    }
  }
  if (failed) throw Failure("not every page was written");
}

void Generate(const std::string& album_path, const std::string& group_path, bool open) {
  const std::string album_file = ExistingAlbumFile(album_path);
  // Without --group the group file is empty.
  const std::string group_file = group_path.empty() ? "" : ExistingGroupFile(group_path);
  EventLoop main;
  // The callback shows the album's site and tells any failure; SetShowWhenGenerated passes on the
  // --open choice.
  SiteGenerations generations(main, [&] { TellIfFailed(ShowAlbumSite(TAlbum(album_file))); });
  generations.SetShowWhenGenerated(open);
  bool stopped = false;
  const auto outcomes = RunGenerations(main, generations, [&] {
    stopped = generations.GenerateAlbumSite(album_file, group_file, TerminalProgressFor("")) ==
              GenerationStart::kStopped;
  });
  // A stopped start throws before Report, so nothing about pages is printed then.
  if (stopped) throw Failure("the site of " + album_file + " was not generated");
  Report(outcomes);
}

void GenerateAll(const std::string& group_path) {
  const std::string group_file = ExistingGroupFile(group_path);
  EventLoop main;
  // An empty show callback, and showing is not turned on.
  SiteGenerations generations(main, {});
  int not_generated = 0;
  const auto outcomes = RunGenerations(main, generations, [&] {
    not_generated = generations.GenerateAllSites(group_file, TerminalProgressFor(""));
  });
  Report(outcomes);
  // Report throws first when pages failed, so this count is reported only when every started site
  // was written.
  if (not_generated > 0) {
    throw Failure(std::to_string(not_generated) + " entries of the group got no site");
  }
}

}  // namespace

void RegisterSiteCommands(CLI::App& app) {
  struct Args {
    std::string album;
    std::string group;
    bool open = false;
  };
  // Both subcommands write `group`: generate reads it as --group, generate-all as GROUP.
  auto args = std::make_shared<Args>();

  auto* generate = app.add_subcommand(
      "generate", "Generate an album's web site: index page, style sheets, script, picture pages");
  generate->add_option("ALBUM", args->album, "The album file (.palb)")->required();
  generate->add_option("--group", args->group, "The group (.galb) whose album links the pages carry");
  generate->add_flag("--open", args->open, "Open the site in the browser once it is written");
  generate->callback([args] { Generate(args->album, args->group, args->open); });

  auto* all = app.add_subcommand("generate-all", "Generate the web site of every album of a group");
  all->add_option("GROUP", args->group, "The group file (.galb)")->required();
  all->callback([args] { GenerateAll(args->group); });
}

}  // namespace zarvenna::cli
