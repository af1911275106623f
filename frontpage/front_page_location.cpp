/*
 * Keeps the front page's path in the settings file under [FrontPage] LocalName and turns a file
 * the user chose into that path. ChooseFrontPage takes an existing file as it is. Otherwise it
 * derives a path inside a folder named after the file's stem and asks through the confirm
 * callback. It then copies the front-page template there, creating folders as needed, and checks
 * that the file now exists before the path is stored. Every call reads or writes the settings file
 * afresh, with nothing cached between calls.
 */
#include "frontpage/front_page_location.h"

#include <filesystem>

#include "document/settings_locations.h"
#include "document/tini.h"
#include "frontpage/front_page_names.h"
#include "frontpage/page_files.h"

namespace zarvenna {

namespace fs = std::filesystem;

namespace {

constexpr char kSection[] = "FrontPage";
constexpr char kLocalName[] = "LocalName";

bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

Status CreateFrontPage(const std::string& path, const std::string& templates_dir) {
  const std::string template_path = templates_dir + "/" + frontpage::kTmpFrontPage;
  Result<std::string> text = frontpage::ReadFileBytes(template_path);
  if (!text.ok()) return Status::NotFound("Can not read template " + template_path);
  std::error_code error;
  // create_directories sets no error when the folder already exists, so an existing folder passes.
  fs::create_directories(fs::path(path).parent_path(), error);
  if (error) return Status::IoError("Can not create folder " + fs::path(path).parent_path().string());
  return frontpage::WriteFileReplacingLink(path, text.value());
}

}  // namespace

std::string StoredFrontPageName() { return TINI(SettingsFilePath()).ReadValue(kSection, kLocalName); }

std::string StoredFrontPage() {
  const std::string path = StoredFrontPageName();
  // A stored name whose file has since gone reads as undefined (""), unlike StoredFrontPageName,
  // which returns it regardless.
  return !path.empty() && IsFile(path) ? path : "";
}

void StoreFrontPage(const std::string& path) {
  TINI(SettingsFilePath()).WriteValue(kSection, kLocalName, path);
}

std::string NewFrontPagePath(const std::string& chosen) {
  const fs::path file(chosen);
  fs::path folder = file.parent_path();
  const std::string stem = file.stem().string();
  // The stem folder is added only when the parent is not already named exactly so: "/Web/home.htm"
  // gives "/Web/home", while "/Web/home/home.htm" keeps "/Web/home".
  if (folder.filename().string() != stem) folder /= stem;
  return (folder / file.filename()).string();
}

std::string CreateFrontPageQuestion(const std::string& chosen, const std::string& path) {
  return "File " + fs::path(chosen).filename().string() + " doesn't exist\r\n" +
         "Do you want to create a new Front Page in " + path;
}

Result<std::string> ChooseFrontPage(const std::string& chosen, const std::string& templates_dir,
                                    const ConfirmCreate& confirm) {
  std::string path = chosen;
  if (!IsFile(chosen)) {
    path = NewFrontPagePath(chosen);
    // A file already at the derived path is taken without asking and is never overwritten.
    if (!IsFile(path)) {
      // A missing callback counts as a declined question, so nothing is created without an answer.
      if (!confirm || !confirm(CreateFrontPageQuestion(chosen, path))) return Status::Cancelled();
      if (Status created = CreateFrontPage(path, templates_dir); !created.ok()) return created;
      // The file is checked again even after a successful write, so only a path naming a regular
      // file is ever stored.
      if (!IsFile(path)) return Status::IoError("Can not create front page " + path);
    }
  }
  StoreFrontPage(path);
  return path;
}

}  // namespace zarvenna
