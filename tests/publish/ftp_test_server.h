// A real FTP server (tests/publish/ftp_server.py on Debian's pyftpdlib) on
// 127.0.0.1 for one test: started by the constructor, stopped by the
// destructor. Faults are the script's options.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zarvenna::testing {

struct FtpServerOptions {
  std::string user = "alice";
  std::string password = "s3cret-pw";
  std::vector<std::string> extra;  // fault options of the script
  std::string tls_cert, tls_key;   // explicit TLS when set
};

// Default options with the script's fault options `extra`.
inline FtpServerOptions WithFaults(std::vector<std::string> extra) {
  FtpServerOptions options;
  options.extra = std::move(extra);
  return options;
}

class FtpTestServer {
 public:
  FtpTestServer(const std::filesystem::path& root, FtpServerOptions options = {});
  ~FtpTestServer();
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  int port() const { return port_; }
  // "127.0.0.1:PORT", or "ftps://127.0.0.1:PORT" with TLS.
  std::string Address() const;
  // Every command the server received so far (PASS masked).
  std::vector<std::string> Commands() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  bool tls_ = false;
  std::filesystem::path log_;
};

// A throwaway CA and a server certificate for 127.0.0.1 signed by it, made
// with openssl in `folder`: ca.pem, server.pem, server.key.
void MakeTestCertificates(const std::filesystem::path& folder);

// Every regular file under `root` with its content, by path relative to it
// with a leading "/" ("/web/Trip/index.htm").
std::vector<std::pair<std::string, std::string>> FilesUnder(const std::filesystem::path& root);

}  // namespace zarvenna::testing
