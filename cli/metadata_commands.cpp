// `exif` and `iptc`: what the metadata reader finds in picture files, and the
// summary that import would store for them. Values from a picture reach the
// terminal with their control characters replaced, so that a stranger's file
// cannot send control sequences to the user's terminal.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "metadata/img_data.h"
#include "metadata/iptc_data.h"
#include "metadata/picture_summary.h"
#include "metadata/tag_values.h"

namespace zarvenna::cli {
namespace {

// The tag's description is shown when it has one, otherwise its name.
const std::string& ShownName(const TTagEntry& tag) {
  return tag.description.empty() ? tag.name : tag.description;
}

// The reader's error text is printed for every file, even when empty; maker-note tags carry a
// "[maker] " prefix, followed by the summary keys or, with no summary, a line saying there is no
// EXIF data.
void PrintExifText(const std::string& path, const TimgData& data, const std::optional<PictureSummary>& summary) {
  std::printf("== %s\n", path.c_str());
  std::printf("Error: %s\n", data.ErrorText().c_str());
  if (const TImageInfo* info = data.ImageInfo()) {
    for (const TTagEntry& tag : info->Tags()) {
      std::printf("%s%s: %s\n", tag.origin == kMakerNoteOrigin ? "[maker] " : "", ShownName(tag).c_str(),
                  ReplaceControlCharacters(tag.value).c_str());
    }
  }
  if (!summary) {
    std::printf("No EXIF data in this file\n");
    return;
  }
  for (const auto& [key, value] : PictureSummaryKeys(*summary)) {
    std::printf("%s=%s\n", key.c_str(), ReplaceControlCharacters(value).c_str());
  }
}

// JSON counterpart of PrintExifText: "ok" is the load result, every tag carries its number, type,
// name, description, value and a maker flag, and "summary" is null when no summary was built.
nlohmann::json ExifJson(const std::string& path, const TimgData& data, bool loaded,
                        const std::optional<PictureSummary>& summary) {
  nlohmann::json tags = nlohmann::json::array();
  if (const TImageInfo* info = data.ImageInfo()) {
    for (const TTagEntry& tag : info->Tags()) {
      tags.push_back({{"tag", tag.tag}, {"type", tag.type}, {"name", tag.name},
                      {"description", tag.description}, {"value", tag.value},
                      {"maker", tag.origin == kMakerNoteOrigin}});
    }
  }
  nlohmann::json keys = nullptr;
  if (summary) {
    keys = nlohmann::json::object();
    for (const auto& [key, value] : PictureSummaryKeys(*summary)) keys[key] = value;
  }
  return {{"file", path}, {"ok", loaded}, {"error", data.ErrorText()}, {"tags", tags}, {"summary", keys}};
}

// Picture texts are not always UTF-8 (cameras write Latin-1): such bytes are
// replaced rather than failing the whole document.
void PrintJson(const nlohmann::json& document) {
  // dump(-1) writes the document on one line, so each file's result is one line of output.
  std::printf("%s\n", document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

// Why `path` cannot be read, or "" when it can: the reader's own texts are about
// a file's content, so a missing file gets a text of its own.
std::string UnreadableReason(const std::string& path) {
  // The error_code overloads do not throw: an error from exists counts as a missing file, and one
  // from is_directory as not a folder.
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return "no such file";
  if (std::filesystem::is_directory(path, error)) return "a folder, not a file";
  std::ifstream in(path, std::ios::binary);
  // An empty string means the file opened; otherwise the reason is the text of errno after the
  // failed open.
  return in ? "" : std::strerror(errno);
}

void ThrowIfUnreadable(const std::vector<std::string>& unreadable) {
  if (unreadable.empty()) return;
  std::string text = "cannot read";
  for (const std::string& line : unreadable) text += "\n  " + line;
  // Standard output is flushed so the reports already printed come out before main writes the
  // failure on standard error.
  std::fflush(stdout);
  throw Failure(text);
}

// An unreadable file still gets its own report, and the remaining files are processed; only at the
// end do all unreadable files fail the command together.
void RunExif(const std::vector<std::string>& files, bool json) {
  std::vector<std::string> unreadable;
  for (const std::string& path : files) {
    if (const std::string reason = UnreadableReason(path); !reason.empty()) {
      unreadable.push_back(path + ": " + reason);
      if (json) {
        PrintJson({{"file", path}, {"ok", false}, {"error", "cannot read the file: " + reason},
                   {"tags", nlohmann::json::array()}, {"summary", nullptr}});
      } else {
        std::printf("== %s\nError: cannot read the file: %s\n", path.c_str(), reason.c_str());
      }
      continue;
    }
    TimgData data;
    const bool loaded = data.LoadPictureFile(path);
    // A summary is built only for a file the reader loaded; otherwise it stays empty and the
    // output says there is none.
    const std::optional<PictureSummary> summary = loaded ? BuildPictureSummary(data) : std::nullopt;
    if (json) {
      PrintJson(ExifJson(path, data, loaded, summary));
    } else {
      PrintExifText(path, data, summary);
    }
  }
  ThrowIfUnreadable(unreadable);
}

// A readable file without IPTC data prints a note but does not count as a failure; only files that
// cannot be read make the exit status 1.
void RunIptc(const std::vector<std::string>& files) {
  std::vector<std::string> unreadable;
  for (const std::string& path : files) {
    std::printf("== %s\n", path.c_str());
    if (const std::string reason = UnreadableReason(path); !reason.empty()) {
      unreadable.push_back(path + ": " + reason);
      std::printf("Error: cannot read the file: %s\n", reason.c_str());
      continue;
    }
    TIPTCdata iptc;
    if (!iptc.ReadIptcFile(path)) {
      std::printf("No IPTC data in this file\n");
      continue;
    }
    for (const TTagEntry& entry : iptc.Entries()) {
      std::printf("%s: %s\n", entry.name.c_str(), ReplaceControlCharacters(entry.value).c_str());
    }
  }
  ThrowIfUnreadable(unreadable);
}

}  // namespace

// Each command's file list lives in a shared_ptr its callback keeps, since CLI11 fills the bound
// vector by reference.
void RegisterMetadataCommands(CLI::App& app) {
  auto files = std::make_shared<std::vector<std::string>>();
  auto json = std::make_shared<bool>(false);
  CLI::App* exif = app.add_subcommand("exif", "List the EXIF tags of pictures and the summary import stores");
  exif->add_option("FILE", *files, "JPEG or TIFF-structured picture files")->required();
  exif->add_flag("--json", *json, "One JSON document per file");
  exif->callback([files, json] { RunExif(*files, *json); });

  auto iptc_files = std::make_shared<std::vector<std::string>>();
  CLI::App* iptc = app.add_subcommand("iptc", "List the IPTC entries of JPEG pictures");
  iptc->add_option("FILE", *iptc_files, "JPEG picture files")->required();
  iptc->callback([iptc_files] { RunIptc(*iptc_files); });
}

}  // namespace zarvenna::cli
