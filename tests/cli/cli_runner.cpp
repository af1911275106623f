/*
 * Runs the built CLI in a forked child with the given working folder, stdin read from /dev/null,
 * and stdout and stderr sent to two files in a temporary folder. The parent waits for the child
 * and then reads both files back into the result.
 */
#include "tests/cli/cli_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace zarvenna::testing {

CliResult RunCli(const std::vector<std::string>& args, const std::string& working_dir) {
  TempDir capture;
  const std::string out_path = capture.File("out"), err_path = capture.File("err");
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(working_dir.c_str()) != 0) _exit(127);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    dup2(out, 1);
    dup2(err, 2);
    dup2(in, 0);
    std::vector<char*> argv;
    std::string program = ZARVENNA_CLI_PATH;
    argv.push_back(program.data());
    // The strings are copied because execv takes non-const char pointers. The copies live until
    // execv replaces the process image.
    std::vector<std::string> copies(args);
    for (auto& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  CliResult result;
  // A child ended by a signal gives -1. Exit code 127 comes from a failed chdir or execv in the
  // child.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  return result;
}

}  // namespace zarvenna::testing
