// A front page of nine albums in a real browser: made from the shipped
// templates by "Add to Front Page", served with the albums' sites over HTTP on
// 127.0.0.1 and opened in headless Chromium (front_page_check.py). It must
// show two rows, load every icon, label every album (one title carries markup,
// which must show as text) and link each icon to its album's index page. A
// screenshot is left in the build folder.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "document/album_keys.h"
#include "frontpage/front_page.h"
#include "frontpage/front_page_location.h"
#include "site/album_site.h"
#include "site/picture_pages.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ShippedTemplatesDir;

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A port of 127.0.0.1 that nothing listens on just now.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

std::string Upper(std::string text) {
  for (char& c : text) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return text;
}

TEST(FrontPageBrowserTest, NineAlbumsShowInTwoRowsAndLinkToTheirSites) {
  testing::ScopedHome home;
  testing::ScriptedUi ui;
  testing::TempDir root;
  const int port = FreePort();
  ASSERT_GT(port, 0);
  const std::string server = "127.0.0.1:" + std::to_string(port);

  const Result<std::string> page_path = ChooseFrontPage(root.File("front/front.htm"), ShippedTemplatesDir(),
                                                        [](const std::string&) { return true; });
  ASSERT_TRUE(page_path.ok());
  nlohmann::json cells = nlohmann::json::array();
  for (int i = 1; i <= 9; ++i) {
    const std::string name = "Album" + std::to_string(i);
    const std::string title = i == 5 ? "Ski & \"Snow\" <i>" : "Album number " + std::to_string(i);
    const std::string picture = "view" + std::to_string(i) + ".jpg";
    TAlbum album(testing::MakeAlbum(root.path().string(), name, {{picture, 60, 40}}));
    album.WriteValues({{album::kAlbum, album::kTitle, title}, {album::kAlbum, album::kAddress, server}});
    ASSERT_TRUE(WriteSiteRootFiles(album, ShippedTemplatesDir()).ok());
    PicturePagesSettings settings;
    settings.templates_dir = ShippedTemplatesDir();
    ASSERT_EQ(WritePicturePages(album, nullptr, settings, {}).outcome, PagesOutcome::kCompleted);

    Result<TZAFrontPage> page = TZAFrontPage::Open(page_path.value(), ShippedTemplatesDir());
    ASSERT_TRUE(page.ok());
    ASSERT_TRUE(page.value().AddAlbum(album, picture, nullptr).ok()) << name;
    cells.push_back({{"label", Upper(title)},
                     {"href", "http://" + server + "/" + name + "/index.htm"},
                     {"title", title}});
  }
  const std::string expected = root.File("expected.json");
  testing::WriteFile(expected, nlohmann::json({{"rows", 2}, {"cells", cells}}).dump());

  const std::string screenshot = std::string(ZARVENNA_SCREENSHOT_DIR) + "/front-page.png";
  const std::string output = root.File("browser.log");
  const std::string command = "/usr/bin/python3 " + ShellQuoted(ZARVENNA_FRONT_PAGE_CHECK) + " " +
                              ShellQuoted(root.path().string()) + " " + std::to_string(port) +
                              " front/front.htm " + ShellQuoted(expected) + " " + ShellQuoted(screenshot) +
                              " > " + ShellQuoted(output) + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(output);
  EXPECT_TRUE(fs::exists(screenshot));
}

}  // namespace
}  // namespace zarvenna
