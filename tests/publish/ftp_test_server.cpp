/*
 * Runs a Python FTP server script as a child process for one test and learns its port from the
 * first line it prints. The constructor passes root, user, log path, optional TLS certificate and
 * key and the fault options as arguments, and the password through the environment. It then reads
 * "PORT n" from the child's stdout through a pipe, and throws if no such line arrives. Address
 * builds the connect string from that port, Commands rereads the log file the script keeps, and
 * the destructor kills and reaps the child. MakeTestCertificates and FilesUnder are standalone
 * helpers for TLS tests and for snapshots of the served tree.
 */
#include "tests/publish/ftp_test_server.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace zarvenna::testing {
namespace fs = std::filesystem;

// The log sits beside `root`, not inside it: root "/tmp/x/server" logs to "/tmp/x/server.log", so
// it never shows up among the served files or in FilesUnder(root).
FtpTestServer::FtpTestServer(const fs::path& root, FtpServerOptions options)
    : tls_(!options.tls_cert.empty()), log_(root.parent_path() / (root.filename().string() + ".log")) {
  std::vector<std::string> args = {"/usr/bin/python3", ZARVENNA_FTP_SERVER_SCRIPT, "--root",
                                   root.string(), "--user", options.user, "--log", log_.string()};
  if (tls_) {
    args.insert(args.end(), {"--tls", options.tls_cert, options.tls_key});
  }
  args.insert(args.end(), options.extra.begin(), options.extra.end());
  std::vector<char*> argv;
  // The char pointers point into the strings of `args`, which must stay alive and unchanged until
  // posix_spawn has run.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The password travels in the child's environment as FTP_TEST_PASSWORD, placed ahead of a copy
  // of every entry of this process's environment, rather than on the command line.
  std::vector<std::string> env_text = {"FTP_TEST_PASSWORD=" + options.password};
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child gets the pipe's write end as its stdout and closes the read end it inherited.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its own write end at once; otherwise read would never see end of file if the
  // child died, and the wait below could only end by running out of attempts.
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    pid_ = -1;
    throw std::runtime_error("cannot start the FTP test server");
  }
  std::string line;
  pollfd poll_fd{pipe_fds[0], POLLIN, 0};
  // Bounded: 20 one-second waits for the "PORT n" line.
  for (int wait = 0; wait < 20 && line.find('\n') == std::string::npos; ++wait) {
    if (poll(&poll_fd, 1, 1000) <= 0) continue;
    char buffer[64];
    ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
  }
  close(pipe_fds[0]);
  // The line must begin with "PORT "; atoi reads the digits after those five characters and stops
  // at the newline, so "PORT 40123\n" gives 40123.
  if (line.rfind("PORT ", 0) != 0) throw std::runtime_error("the FTP test server did not start");
  port_ = std::atoi(line.c_str() + 5);
}

// pid_ is positive only after a successful spawn; the child is killed outright and then waited
// for, so it does not linger as a zombie.
FtpTestServer::~FtpTestServer() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

std::string FtpTestServer::Address() const {
  std::string host = "127.0.0.1:" + std::to_string(port_);
  return tls_ ? "ftps://" + host : host;
}

// Rereads the whole log on every call, so it can be polled while the server runs; before the log
// file exists it returns an empty list.
std::vector<std::string> FtpTestServer::Commands() const {
  std::vector<std::string> lines;
  std::ifstream in(log_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void MakeTestCertificates(const fs::path& folder) {
  fs::create_directories(folder);
  std::string f = folder.string();
  std::string script =
      "cd '" + f + "' && "
      "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 "
      "-subj /CN=ZarvennaTestCA >/dev/null 2>&1 && "
      "openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr "
      "-subj /CN=127.0.0.1 >/dev/null 2>&1 && "
      "printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\\n' > ext.cnf && "
      "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
      "-out server.pem -days 2 -extfile ext.cnf >/dev/null 2>&1";
  if (std::system(script.c_str()) != 0) throw std::runtime_error("openssl failed");
}

// Skips directories and other non-regular entries, and keys each file by "/" plus its generic
// relative path; sorting makes the result independent of the order in which the directory is
// iterated.
std::vector<std::pair<std::string, std::string>> FilesUnder(const fs::path& root) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    files.emplace_back("/" + fs::relative(entry.path(), root).generic_string(),
                       ReadFile(entry.path()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace zarvenna::testing
