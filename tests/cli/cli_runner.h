// Runs the built zarvenna-cli as a user would, capturing its output.
#pragma once

#include <string>
#include <vector>

namespace zarvenna::testing {

struct CliResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs zarvenna-cli with `args` in `working_dir`, with the test's environment.
CliResult RunCli(const std::vector<std::string>& args, const std::string& working_dir);

}  // namespace zarvenna::testing
