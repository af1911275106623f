#include "cli/commands.h"

namespace zarvenna::cli {

void RegisterAlbumCommands(CLI::App& /*app*/) {}

}  // namespace zarvenna::cli
