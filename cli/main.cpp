// zarvenna-cli: the engine's commands from a terminal.
#include <cstdio>
#include <exception>

#include "cli/commands.h"
#include "cli/terminal_ui.h"

int main(int argc, char** argv) {
  CLI::App app{"Zarvenna: photo albums and their web sites, from the command line"};
  app.require_subcommand(1);
  zarvenna::cli::RegisterAlbumCommands(app);
  zarvenna::cli::RegisterPropertiesCommands(app);
  zarvenna::cli::RegisterGroupCommands(app);
  zarvenna::cli::RegisterPictureCommands(app);
  zarvenna::cli::RegisterMetadataCommands(app);
  zarvenna::cli::RegisterSiteCommands(app);
  zarvenna::cli::RegisterPictureOpsCommands(app);
  zarvenna::cli::RegisterFrontPageCommands(app);
  zarvenna::cli::RegisterPublishCommands(app);

  zarvenna::cli::TerminalUi ui;
  zarvenna::ScopedUserInterface installed(ui);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  } catch (const zarvenna::cli::Failure& e) {
    std::fprintf(stderr, "zarvenna-cli: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarvenna-cli: %s\n", e.what());
    return 1;
  }
  // Every command that fails says so with a Failure: the status never depends
  // on how many messages were shown on the way.
  return 0;
}
