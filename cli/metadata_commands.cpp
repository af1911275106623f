#include "cli/commands.h"

namespace zarvenna::cli {

void RegisterMetadataCommands(CLI::App& /*app*/) {}

}  // namespace zarvenna::cli
