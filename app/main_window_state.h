// The main window's own state: the open album and group (through their pages),
// which tab buttons show and which page is active, the recent-files entries of
// the "&Album" menu, the start-up parameter and the site generations, with the
// rules that tie them together (the thumbnails view brings a changed site up to
// date; imports and generations report through the face's progress displays).
//
// Main thread only; the desktop window shows this state and forwards events.
#pragma once

#include <string>
#include <vector>

#include "app/album_page.h"
#include "app/group_page.h"
#include "frontpage/front_page_tab.h"
#include "pictures/album_properties.h"
#include "platform/main_thread.h"
#include "site/site_generations.h"

namespace zarvenna {

enum class WorkspacePage { kGroup = 0, kAlbum = 1, kFrontPage = 2 };
inline constexpr int kWorkspacePageCount = 3;

class MainWindowState {
 public:
  // What the face gives the workers: the main thread their end handlers run
  // on, and the progress displays of the album's and the group's tab (each may
  // return null). REQUIRES: `main_thread` outlives this state and its workers.
  MainWindowState(MainThread& main_thread, ProgressDisplayFactory album_displays,
                  ProgressDisplayFactory group_displays);
  MainWindowState(const MainWindowState&) = delete;
  MainWindowState& operator=(const MainWindowState&) = delete;

  AlbumPage& album_page() { return album_page_; }
  const AlbumPage& album_page() const { return album_page_; }
  GroupPage& group_page() { return group_page_; }
  const GroupPage& group_page() const { return group_page_; }
  // The "Front Page" tab; loaded at creation when the front page is defined.
  FrontPageTab& front_page() { return front_page_; }
  const FrontPageTab& front_page() const { return front_page_; }
  // The site generations started here (RunningGenerations, ShowWhenGenerated;
  // tests point them at their templates).
  SiteGenerations& generations() { return generations_; }

  // The program's first parameter: a path ending exactly in ".palb" opens an
  // album, exactly ".galb" a group; anything else is ignored.
  void OpenStartParameter(const std::string& parameter);

  void OpenAlbum(const std::string& path) { album_page_.OpenAlbum(path); }
  void OpenGroup(const std::string& path) { group_page_.OpenGroup(path); }
  // "Open Album" of the group page (menu entry or double-click on a row).
  void OpenGroupAlbum();
  void NewGroup();
  void OpenGroupDialog();

  // The recent-file entries of the "&Album" menu, in list order: "&1 " + path, ...
  static std::vector<std::string> RecentFileCaptions();
  // A click on a recent-file entry: opens the file its caption names.
  void OpenRecentFile(const std::string& caption);

  // Whether the tab button of `page` shows; the page area itself shows once
  // anything was opened, with the page of what was opened last active.
  bool TabVisible(WorkspacePage page) const { return tab_visible_[static_cast<int>(page)]; }
  bool PagesVisible() const { return pages_visible_; }
  WorkspacePage ActivePage() const { return active_page_; }
  // The user picked a tab: the picture's edits are stored first.
  void ChangePage(WorkspacePage page);
  // "Open Front Page...": the page area shows with the Front Page tab active.
  void FrontPageOpened();
  // "Add to Front Page": the open album with the picture selected in its list;
  // the Front Page tab becomes the active one when the album was placed.
  void AddToFrontPage();
  // [FrontPage] LocalName of the settings file names an existing file.
  static bool FrontPageExists();

  // "Generate Album" / "Generate Web Site", "Show Album", "Show Web Site" of
  // the open album and "Generate All Sites" of the open group; the picture's
  // edits are stored first.
  void GenerateAlbumSite();
  void ShowAlbum();
  void ShowWebSite();
  void GenerateAllSites();

  // "Album Properties...": fills the dialog's state from the open album (the
  // picture's edits are stored first); false, after "Open album first", when
  // no album is open.
  bool OpenAlbumProperties();
  AlbumProperties& album_properties() { return album_properties_; }
  // The dialog closed, with OK (its writes done) or not: the group is
  // reloaded, a changed title marks the pages' texts changed, and a moved
  // album is opened from its new place.
  void AlbumPropertiesClosed(bool ok);

  // The window closes: the picture's edits are stored, and no site is shown
  // when the generations still running end.
  void Close();

 private:
  void AlbumOpened();
  void GroupOpened();
  void ShowTabs(WorkspacePage a, WorkspacePage b);
  void ShowOpenAlbumSite();

  ProgressDisplayFactory album_displays_;
  ProgressDisplayFactory group_displays_;
  AlbumPage album_page_;
  GroupPage group_page_;
  FrontPageTab front_page_;
  // After the pages: its show handler reads the open album.
  SiteGenerations generations_;
  AlbumProperties album_properties_;
  std::string album_before_properties_;
  bool tab_visible_[kWorkspacePageCount] = {false, false, false};
  bool pages_visible_ = false;
  WorkspacePage active_page_ = WorkspacePage::kAlbum;
};

}  // namespace zarvenna
