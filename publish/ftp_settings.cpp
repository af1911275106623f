/*
 * Reads and writes the server, directory, user and password keys of an INI file's FTP section, the
 * password in a disguised hex form. An album's settings are replaced as a whole by the settings
 * file's when the album names no server.
 */
#include "publish/ftp_settings.h"

#include <fmt/format.h>

namespace zarvenna {
namespace {

constexpr char kSection[] = "FTP";
constexpr char kPrefix[] = "z1";
constexpr unsigned char kKey[] = "Zarvenna publishing";

// Both directions use the same key byte, a byte of kKey (cycling over its characters without the
// terminating zero) combined by XOR with the low byte of i*31, so applying XOR twice restores the
// byte.
unsigned char KeyByte(size_t i) { return kKey[i % (sizeof kKey - 1)] ^ static_cast<unsigned char>(i * 31); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The stored form is the prefix followed by two lower-case hex digits per password byte; an empty
// password is stored as an empty string.
std::string EncodePassword(const std::string& password) {
  if (password.empty()) return {};
  std::string out = kPrefix;
  for (size_t i = 0; i < password.size(); ++i) {
    out += fmt::format("{:02x}", static_cast<unsigned char>(password[i]) ^ KeyByte(i));
  }
  return out;
}

std::string DecodePassword(const std::string& stored) {
  // A value without the prefix, with an odd number of digits, or with any non-hex digit decodes to
  // empty, which ReadFtpSettings reads as no saved password.
  if (stored.rfind(kPrefix, 0) != 0) return {};
  std::string hex = stored.substr(sizeof kPrefix - 1);
  if (hex.size() % 2 != 0) return {};
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = HexValue(hex[i]);
    int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return {};
    out += static_cast<char>(static_cast<unsigned char>(high * 16 + low) ^ KeyByte(i / 2));
  }
  return out;
}

FtpSettings ReadFtpSettings(const TINI& file) {
  FtpSettings settings;
  settings.server = file.ReadValue(kSection, "ServerName");
  settings.dir = file.ReadValue(kSection, "Dir");
  settings.user = file.ReadValue(kSection, "User");
  settings.password = DecodePassword(file.ReadValue(kSection, "Password"));
  settings.save_password = !settings.password.empty();
  return settings;
}

FtpSettings ReadAlbumFtpSettings(const TINI& album, const TINI& settings) {
  FtpSettings own = ReadFtpSettings(album);
  // The fallback is all or nothing: an album that names a server but no user keeps its empty user.
  return own.server.empty() ? ReadFtpSettings(settings) : own;
}

void WriteFtpSettings(TINI& file, const FtpSettings& settings) {
  std::vector<ValueWrite> writes = {{kSection, "ServerName", settings.server},
                                    {kSection, "Dir", settings.dir},
                                    {kSection, "User", settings.user}};
  if (settings.save_password) writes.push_back({kSection, "Password", EncodePassword(settings.password)});
  file.WriteValues(writes);
  // Removing the key after the other writes keeps an old password from surviving a save with the
  // box unchecked.
  if (!settings.save_password) file.DeleteKey(kSection, "Password");
}

}  // namespace zarvenna
