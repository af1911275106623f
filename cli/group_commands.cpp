#include "cli/commands.h"

namespace zarvenna::cli {

void RegisterGroupCommands(CLI::App& /*app*/) {}

}  // namespace zarvenna::cli
