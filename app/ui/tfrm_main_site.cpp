// The web site commands: "Generate Album", "Generate Web Site", "Show Album"
// and "Show Web Site" on the album page, "Generate All Sites" on the group
// page. The generations themselves, with their count of running workers and
// the request to show the site once they end, are the engine's.
#include "app/ui/tfrm_main.h"

namespace zarvenna {

void TfrmMain::tbGenAlbumClick() {
  state_.GenerateAlbumSite();
  RefreshViews();
}

void TfrmMain::GenerateWebSite1Click() { tbGenAlbumClick(); }

void TfrmMain::tbShowAlbumClick() {
  state_.ShowAlbum();
  RefreshViews();
}

void TfrmMain::ShowWebSite1Click() { state_.ShowWebSite(); }

void TfrmMain::imgGenerateAllSitesClick() {
  state_.GenerateAllSites();
  RefreshViews();
}

}  // namespace zarvenna
