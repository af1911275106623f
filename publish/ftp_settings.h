// The upload settings kept in an album's and the settings file's [FTP]
// section, and the stored form of the password.
//
// The stored password is only disguised, not encrypted: anyone with the file
// and this program can read it back. It keeps the password from being read
// over a shoulder or found by a text search, nothing more.
#pragma once

#include <string>

#include "document/tini.h"

namespace zarvenna {

struct FtpSettings {
  std::string server;
  std::string dir;
  std::string user;
  std::string password;
  bool save_password = false;  // a password was stored / is to be stored
};

std::string EncodePassword(const std::string& password);
// "" for an empty or damaged value.
std::string DecodePassword(const std::string& stored);

FtpSettings ReadFtpSettings(const TINI& file);
// An album's settings; the settings file's when the album names no server.
FtpSettings ReadAlbumFtpSettings(const TINI& album, const TINI& settings);
// ServerName, Dir, User, and Password when it is to be saved; otherwise the
// Password key is removed.
void WriteFtpSettings(TINI& file, const FtpSettings& settings);

}  // namespace zarvenna
