// What the user types as the FTP server: "host", "host:port", "ftp://host[:port]"
// or "ftps://host[:port]". ftps here is explicit TLS (AUTH TLS on port 21 by
// default), the form hosting providers offer, not the old implicit port 990.
#pragma once

#include <string>

#include "platform/status.h"

namespace zarvenna {

struct FtpAddress {
  std::string host;
  int port = 21;
  bool tls = false;
};

Result<FtpAddress> ParseFtpAddress(const std::string& server_name);

// The name with a "*"/"?" file mask, letters compared without regard to case.
bool MatchesFileMask(const std::string& name, const std::string& mask);

// Each byte of `segment` outside the unreserved set as %XX, so that a file
// name with blanks, "#" or "?" reaches the server as it is.
std::string PercentEncodeSegment(const std::string& segment);

}  // namespace zarvenna
