// zarvenna-cli new | info | option: creating an album and looking into it.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "document/date_text.h"
#include "document/new_album.h"
#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "cli/album_access.h"
#include "cli/commands.h"
#include "document/album_keys.h"
#include "document/talbum.h"
#include "platform/utf8_text.h"

namespace zarvenna::cli {
namespace {

namespace fs = std::filesystem;

// The path as given and location.file, which NewAlbumLocationFor derives from it, are both refused
// if they exist, since the two may differ and CreateAlbum writes to location.file.
void NewAlbum(const std::string& chosen) {
  if (fs::path(chosen).extension() != ".palb") throw Failure("an album file ends with .palb: " + chosen);
  const NewAlbumLocation location = NewAlbumLocationFor(fs::absolute(chosen).string());
  for (const std::string& path : {fs::absolute(chosen).string(), location.file}) {
    if (fs::exists(path)) throw Failure("Album " + path + " already exists.");
  }
  // A failed CreateAlbum ends the command with its own message, before the album is added to the
  // recent files or any path is printed.
  if (const Status created = CreateAlbum(location, TodayText()); !created.ok()) {
    throw Failure(created.message());
  }
  // The printed path is location.file rather than the argument, so a script sees the file that was
  // actually created.
  AddRecentFile(SettingsFilePath(), location.file);
  std::printf("%s\n", location.file.c_str());
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

// Every option of album::kOptionDefaults is listed, stored or not, so the output shows the value
// the album actually works with.
void Info(const std::string& path) {
  const TAlbum album(ExistingAlbumFile(path));
  std::printf("Album file: %s\n", album.FileName().c_str());
  std::printf("Title: %s\n", album.AlbumTitle().c_str());
  std::printf("Name: %s\n", album.ReadValue(album::kAlbum, album::kName).c_str());
  const std::vector<std::string> pictures = album.Pictures();
  std::printf("Pictures: %zu\n", pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) std::printf("  %zu. %s\n", i + 1, pictures[i].c_str());
  std::printf("Options:\n");
  for (const album::OptionDefault& option : album::kOptionDefaults) {
    // DefPage goes through DefaultPageName instead of the raw option; every other key falls back
    // to its entry in kOptionDefaults when the album does not store it.
    const std::string value = std::string(option.key) == album::kDefPage
                                  ? album.DefaultPageName()
                                  : album.ReadOption(option.key, option.value);
    std::printf("  %s=%s\n", option.key, value.c_str());
  }
  // Both forms of the album's link address are printed: true asks AlbumLinkURL for the absolute
  // one, false for the relative one.
  std::printf("Address (absolute): %s\n", album.AlbumLinkURL(true).c_str());
  std::printf("Address (relative): %s\n", album.AlbumLinkURL(false).c_str());
  std::printf("PicChanged: %s\n", OnOff(album.PicChanged()).c_str());
  std::printf("PicDescChanged: %s\n", OnOff(album.PicDescChanged()).c_str());
}

// The album is opened and checked before the key, so a bad album path is reported even when the
// key is bad too.
void Option(const std::string& path, const std::string& key, const std::vector<std::string>& value) {
  TAlbum album(ExistingAlbumFile(path));
  // An empty name is refused, as is one holding '=', '[', ']' or a line break, the characters that
  // separate keys, sections and lines in the [Options] text.
  if (key.empty() || key.find_first_of("=[]\r\n") != std::string::npos) {
    throw Failure("not an option name: " + key);
  }
  // Without VALUE the effective value is printed: for example, "option a.palb ImpPicWidth" prints
  // the stored width or, if none is stored, OptionDefaultOf's default; DefPage is matched ignoring
  // ASCII case and read through DefaultPageName.
  if (value.empty()) {
    const std::string effective = EqualsIgnoreAsciiCase(key, album::kDefPage)
                                      ? album.DefaultPageName()
                                      : album.ReadOption(key, album::OptionDefaultOf(key.c_str()));
    std::printf("%s\n", effective.c_str());
    return;
  }
  // VALUE takes at most one item (expected(0, 1)), so front() is the whole new value.
  album.WriteOption(key, value.front());
}

}  // namespace

// CLI11 binds each option to a variable by reference, so the variables live in shared_ptrs that
// the callbacks copy and keep alive after this function returns.
void RegisterAlbumCommands(CLI::App& app) {
  auto* create = app.add_subcommand("new", "Create an album as \"New Album\" does");
  auto chosen = std::make_shared<std::string>();
  create->add_option("PATH", *chosen, "The album file to create (.palb)")->required();
  create->callback([chosen] { NewAlbum(*chosen); });

  auto* info = app.add_subcommand("info", "Show an album: title, pictures, options, addresses");
  auto info_path = std::make_shared<std::string>();
  info->add_option("ALBUM", *info_path, "The album file (.palb)")->required();
  info->callback([info_path] { Info(*info_path); });

  struct OptionArgs {
    std::string path, key;
    std::vector<std::string> value;
  };
  auto* option = app.add_subcommand("option", "Read or write an album option of [Options]");
  auto args = std::make_shared<OptionArgs>();
  option->add_option("ALBUM", args->path, "The album file (.palb)")->required();
  option->add_option("KEY", args->key, "The option, e.g. ImpPicWidth")->required();
  // expected(0, 1) makes VALUE optional; an empty vector later selects reading instead of writing.
  option->add_option("VALUE", args->value, "The new value; reads the option when left out")
      ->expected(0, 1);
  option->callback([args] { Option(args->path, args->key, args->value); });
}

}  // namespace zarvenna::cli
