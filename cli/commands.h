// The command-line face: each file registers the subcommands of one subsystem.
#pragma once

#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

namespace zarvenna::cli {

// Thrown by a subcommand on bad input or a failed operation: main prints the
// text on standard error and exits with status 1.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void RegisterAlbumCommands(CLI::App& app);     // new, info, option
void RegisterPropertiesCommands(CLI::App& app);  // properties, move
void RegisterGroupCommands(CLI::App& app);     // group ...
void RegisterPictureCommands(CLI::App& app);   // convert, size
void RegisterMetadataCommands(CLI::App& app);  // exif, iptc
void RegisterSiteCommands(CLI::App& app);      // generate, generate-all
void RegisterPictureOpsCommands(CLI::App& app);  // import, reimport, rotate, copy
void RegisterFrontPageCommands(CLI::App& app);   // frontpage ...
void RegisterPublishCommands(CLI::App& app);     // publish, publish-frontpage

}  // namespace zarvenna::cli
