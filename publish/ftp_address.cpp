/*
 * Turns the text a user typed as the FTP server into host, port and TLS flag. Matches file names
 * against "*"/"?" masks, ignoring letter case, and percent-encodes single path segments for the
 * upload addresses built from them.
 */
#include "publish/ftp_address.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "platform/text_helpers.h"

namespace zarvenna {
namespace {

// Only the text is lowered, so the prefix passed in must already be lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool MaskMatch(const char* name, const char* mask) {
  // A run of "*" is collapsed; a mask that ends there matches any rest, otherwise the rest of the
  // mask is tried against each suffix of the name. Example: "Photo.JPG" against "*.jpg" fails on
  // the longer suffixes and matches at ".JPG".
  while (*mask) {
    if (*mask == '*') {
      while (*mask == '*') ++mask;
      if (!*mask) return true;
      for (const char* rest = name; *rest; ++rest) {
        if (MaskMatch(rest, mask)) return true;
      }
      return MaskMatch(name + std::char_traits<char>::length(name), mask);
    }
    if (!*name) return false;
    if (*mask != '?' && std::tolower(static_cast<unsigned char>(*mask)) !=
                            std::tolower(static_cast<unsigned char>(*name))) {
      return false;
    }
    ++mask;
    ++name;
  }
  return *name == '\0';
}

}  // namespace

Result<FtpAddress> ParseFtpAddress(const std::string& server_name) {
  std::string rest(TrimBlanks(server_name));
  FtpAddress address;
  if (StartsWithNoCase(rest, "ftps://")) {
    address.tls = true;
    rest = rest.substr(7);
  } else if (StartsWithNoCase(rest, "ftp://")) {
    rest = rest.substr(6);
  }
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  size_t colon = rest.rfind(':');
  if (colon != std::string::npos) {
    std::string port_text = rest.substr(colon + 1);
    int port = 0;
    auto [end, error] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    // from_chars must consume the whole text, so "21x" and an empty port after a bare ":" are
    // refused, as is any value outside 1 to 65535.
    if (error != std::errc() || end != port_text.data() + port_text.size() || port <= 0 ||
        port > 65535) {
      return Status::Invalid(fmt::format("\"{}\" is not a valid FTP server port", port_text));
    }
    address.port = port;
    rest = rest.substr(0, colon);
  }
  if (rest.empty() || rest.find_first_of("/\\@ \t") != std::string::npos) {
    return Status::Invalid(fmt::format("\"{}\" is not a valid FTP server name", server_name));
  }
  address.host = rest;
  return address;
}

bool MatchesFileMask(const std::string& name, const std::string& mask) {
  return MaskMatch(name.c_str(), mask.c_str());
}

std::string PercentEncodeSegment(const std::string& segment) {
  std::string out;
  for (unsigned char c : segment) {
    // Example: "a b#.jpg" becomes "a%20b%23.jpg".
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

}  // namespace zarvenna
