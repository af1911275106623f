/*
 * Ties the album, group and front-page tabs to the site generations, and keeps which tab buttons
 * show and which page is active. The constructor installs callbacks, so each page's open ends in
 * AlbumOpened or GroupOpened; these show tab buttons in pairs and reveal the page area. The album
 * page's site generator and the generations' end handler both call back into this object. Commands
 * that generate, show or edit properties of the open album commit the picture edits first. Every
 * generation is given the group file name, which is empty when no group is open.
 */
#include "app/main_window_state.h"

#include <filesystem>

#include "document/picture_files.h"
#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/tini.h"
#include "frontpage/front_page_location.h"
#include "site/album_site.h"

namespace zarvenna {

namespace fs = std::filesystem;

MainWindowState::MainWindowState(MainThread& main_thread, ProgressDisplayFactory album_displays,
                                 ProgressDisplayFactory group_displays)
    : album_displays_(std::move(album_displays)),
      group_displays_(std::move(group_displays)),
      generations_(main_thread, [this] { ShowOpenAlbumSite(); }) {
  album_page_.SetOnOpened([this] { AlbumOpened(); });
  group_page_.SetOnOpened([this] { GroupOpened(); });
  // This generator is the one ShowThumbnails calls when the picture set changed.
  album_page_.SetSiteGenerator([this](TAlbum& album) {
    generations_.GenerateAlbumSite(album.FileName(), group_page_.GroupFileName(), album_displays_);
  });
  album_page_.SetImportSeams(main_thread, album_displays_);
  front_page_.Load();
}

void MainWindowState::OpenStartParameter(const std::string& parameter) {
  if (parameter.empty()) return;
  const std::string extension = fs::path(parameter).extension().string();
  if (extension != ".palb" && extension != ".galb") return;
  // A relative path would enter the recent files and later name another file.
  std::error_code error;
  fs::path absolute = fs::absolute(parameter, error);
  // When the absolute path cannot be formed, the parameter is used as given; otherwise
  // "a/../b.palb" becomes "b.palb" under the working folder.
  const std::string path = error ? parameter : absolute.lexically_normal().string();
  if (extension == ".palb") {
    OpenAlbum(path);
  } else {
    OpenGroup(path);
  }
}

void MainWindowState::OpenGroupAlbum() {
  const std::string file = group_page_.SelectedAlbumFile();
  if (!file.empty()) OpenAlbum(file);
}

void MainWindowState::NewGroup() {
  const TAlbum* album = album_page_.Album();
  // The open album's folder starts the dialog; it is empty when no album is open.
  group_page_.NewGroup(album ? album->AlbumDir() : "");
}

void MainWindowState::OpenGroupDialog() {
  const TAlbum* album = album_page_.Album();
  group_page_.OpenGroupDialog(album ? album->AlbumDir() : "");
}

std::vector<std::string> MainWindowState::RecentFileCaptions() {
  std::vector<std::string> captions;
  int number = 1;
  for (const std::string& path : RecentFiles(SettingsFilePath())) {
    // Numbers start at 1, in recent-list order: the second path gets "&2 " in front.
    captions.push_back("&" + std::to_string(number++) + " " + path);
  }
  return captions;
}

void MainWindowState::OpenRecentFile(const std::string& caption) {
  // "&n " in front of the path.
  const std::size_t blank = caption.find(' ');
  // The path starts after the first blank, so blanks inside it stay: "&1 My Albums/x.palb" gives
  // "My Albums/x.palb".
  if (caption.empty() || caption[0] != '&' || blank == std::string::npos) return;
  const std::string path = caption.substr(blank + 1);
  // Any extension other than ".palb" is opened as a group.
  if (fs::path(path).extension() == ".palb") {
    OpenAlbum(path);
  } else {
    OpenGroup(path);
  }
}

void MainWindowState::ChangePage(WorkspacePage page) {
  album_page_.CommitPictureEdits();
  active_page_ = page;
}

bool MainWindowState::FrontPageExists() { return !StoredFrontPage().empty(); }

void MainWindowState::FrontPageOpened() {
  // The Front Page tab is paired with the Album tab only when an album is open.
  if (album_page_.HasAlbum()) ShowTabs(WorkspacePage::kAlbum, WorkspacePage::kFrontPage);
  active_page_ = WorkspacePage::kFrontPage;
  pages_visible_ = true;
}

void MainWindowState::AddToFrontPage() {
  const int row = album_page_.SelectedRow();
  // An empty picture name is passed when no row is selected.
  const std::string picture = row >= 0 ? album_page_.Rows()[row].name() : "";
  if (front_page_.AddAlbum(album_page_.Album(), picture)) FrontPageOpened();
}

void MainWindowState::GenerateAlbumSite() {
  if (!album_page_.HasAlbum()) return;
  album_page_.CommitPictureEdits();
  generations_.GenerateAlbumSite(album_page_.Album()->FileName(), group_page_.GroupFileName(),
                                 album_displays_);
}

void MainWindowState::ShowAlbum() {
  if (!album_page_.HasAlbum()) return;
  album_page_.CommitPictureEdits();
  generations_.ShowAlbum(album_page_.Album()->FileName(), group_page_.GroupFileName(),
                         album_displays_);
}

void MainWindowState::ShowWebSite() {
  if (const TAlbum* album = album_page_.Album()) TellIfFailed(zarvenna::ShowWebSite(*album));
}

void MainWindowState::GenerateAllSites() {
  generations_.GenerateAllSites(group_page_.GroupFileName(), group_displays_);
}

void MainWindowState::ShowOpenAlbumSite() {
  if (const TAlbum* album = album_page_.Album()) TellIfFailed(ShowAlbumSite(*album));
}

bool MainWindowState::OpenAlbumProperties() {
  if (!album_page_.CheckAlbumOpen()) return false;
  album_page_.CommitPictureEdits();
  // The file name is kept so that AlbumPropertiesClosed can tell when the album was moved.
  album_before_properties_ = album_page_.Album()->FileName();
  album_properties_.Fill(album_before_properties_);
  return true;
}

void MainWindowState::AlbumPropertiesClosed(bool ok) {
  // The group's rows show values read from album files, so they are reread after OK.
  if (ok && group_page_.HasGroup()) {
    group_page_.Refresh();
    active_page_ = WorkspacePage::kAlbum;
  }
  const std::string album_file = album_properties_.AlbumFile();
  // A new album object on the file carries the mark, and it is read from the dialog's album file,
  // which may be the new place.
  if (ok && album_properties_.TitleChanged()) TAlbum(album_file).SetPicDescChanged(true);
  // This comparison runs after Cancel too.
  if (album_file != album_before_properties_) OpenAlbum(album_file);
}

void MainWindowState::Close() {
  album_page_.CommitPictureEdits();
  // Workers stopped while the window closes must not open a browser for it.
  generations_.SetShowWhenGenerated(false);
}

void MainWindowState::AlbumOpened() {
  // Tabs are only ever made visible here, never hidden, so each open adds to what already shows.
  if (group_page_.HasGroup()) ShowTabs(WorkspacePage::kAlbum, WorkspacePage::kGroup);
  if (FrontPageExists()) ShowTabs(WorkspacePage::kAlbum, WorkspacePage::kFrontPage);
  active_page_ = WorkspacePage::kAlbum;
  pages_visible_ = true;
}

void MainWindowState::GroupOpened() {
  if (album_page_.HasAlbum()) ShowTabs(WorkspacePage::kGroup, WorkspacePage::kAlbum);
  active_page_ = WorkspacePage::kGroup;
  pages_visible_ = true;
}

void MainWindowState::ShowTabs(WorkspacePage a, WorkspacePage b) {
  tab_visible_[static_cast<int>(a)] = true;
  tab_visible_[static_cast<int>(b)] = true;
}

}  // namespace zarvenna
