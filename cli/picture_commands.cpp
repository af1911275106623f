#include "cli/commands.h"

namespace zarvenna::cli {

void RegisterPictureCommands(CLI::App& /*app*/) {}

}  // namespace zarvenna::cli
