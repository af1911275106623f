// The web site commands: "Generate Album", "Generate Web Site", "Show Album"
// and "Show Web Site" on the album page, "Generate All Sites" on the group
// page. The generations themselves, with their count of running workers and
// the request to show the site once they end, are the engine's.
#include "app/ui/tfrm_main.h"
#include "site/album_site.h"

namespace zarvenna {

std::string TfrmMain::GroupFile() const { return state_.group_page().GroupFileName(); }

ProgressDisplayFactory TfrmMain::AlbumStrips() {
  return [this] { return AlbumProgressDisplay(); };
}

ProgressDisplayFactory TfrmMain::GroupStrips() {
  return [this] { return GroupProgressDisplay(); };
}

void TfrmMain::ShowOpenAlbumSite() {
  if (const TAlbum* album = state_.album_page().Album()) ShowAlbumSite(*album);
}

void TfrmMain::tbGenAlbumClick() {
  AlbumPage& page = state_.album_page();
  if (!page.HasAlbum()) return;
  page.CommitPictureEdits();
  generations_.GenerateAlbumSite(page.Album()->FileName(), GroupFile(), AlbumStrips());
  RefreshViews();
}

void TfrmMain::GenerateWebSite1Click() { tbGenAlbumClick(); }

void TfrmMain::tbShowAlbumClick() {
  AlbumPage& page = state_.album_page();
  if (!page.HasAlbum()) return;
  page.CommitPictureEdits();
  generations_.ShowAlbum(page.Album()->FileName(), GroupFile(), AlbumStrips());
  RefreshViews();
}

void TfrmMain::ShowWebSite1Click() {
  if (const TAlbum* album = state_.album_page().Album()) ShowWebSite(*album);
}

void TfrmMain::imgGenerateAllSitesClick() {
  generations_.GenerateAllSites(GroupFile(), GroupStrips());
  RefreshViews();
}

}  // namespace zarvenna
