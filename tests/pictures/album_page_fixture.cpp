/*
 * Test fixture for an album page. It writes original pictures into a temporary folder, creates an
 * album with a fixed import size and opens it in the page. It starts imports and waits for them on
 * the fixture's event loop, and it finds or checks rows by name. NewAlbum must run before Import,
 * RowNames, RowOf or Check.
 */
#include "tests/pictures/album_page_fixture.h"

#include "document/new_album.h"
#include "pictures/jpeg_codec.h"
#include "pictures/thread_prog.h"
#include "tests/metadata/camera_fixture.h"
#include "tests/pictures/picture_fixtures.h"

namespace zarvenna::testing {

// The page's import seams run on the fixture's loop, and the supplied factory returns nullptr.
AlbumPageFixture::AlbumPageFixture() { page_.SetImportSeams(loop_, [] { return nullptr; }); }

std::string AlbumPageFixture::Original(const std::string& name, int width, int height) {
  const std::string path = dir_.File("originals/" + name);
  WritePhoto(path, width, height);
  return path;
}

std::string AlbumPageFixture::CameraOriginal(const std::string& name, int width, int height) {
  const std::string photo = EncodeJpeg(NoisyGradient(width, height), 90);
  const std::string path = dir_.File("originals/" + name);
  // The EXIF segment is spliced in right after the encoded JPEG's first two bytes.
  WriteFile(path, photo.substr(0, 2) + ExifSegment(CameraTiff(false)) + photo.substr(2));
  return path;
}

void AlbumPageFixture::NewAlbum(const std::vector<std::pair<std::string, std::string>>& options) {
  const NewAlbumLocation location{dir_.File("Trip"), dir_.File("Trip/Trip.palb")};
  // ASSERT here only leaves NewAlbum, so the calling test continues unless it checks for fatal
  // failures.
  ASSERT_TRUE(CreateAlbum(location, "01/02/2024").ok());
  file_ = location.file;
  TAlbum album(file_);
  // Imports are sized to 360 by 240 unless `options` later overrides these keys.
  album.WriteOption("ImpPicWidth", "360");
  album.WriteOption("ImpPicHeight", "240");
  for (const auto& [key, value] : options) album.WriteOption(key, value);
  page_.OpenAlbum(file_);
}

void AlbumPageFixture::Import(const Names& sources) {
  page_.StartImport(sources);
  WaitForImports();
}

void AlbumPageFixture::WaitForImports() {
  // Done only when both the page's imports and every TThreadProg have finished; the helper fails
  // after 60 seconds.
  ASSERT_TRUE(loop_.ProcessUntil(
      [&] { return page_.RunningImports() == 0 && TThreadProg::RunningCount() == 0; },
      std::chrono::seconds(60)));
}

Names AlbumPageFixture::RowNames() const {
  Names names;
  for (const PictureRow& row : page_.Rows()) names.push_back(row.name());
  return names;
}

int AlbumPageFixture::RowOf(const std::string& name) const {
  for (std::size_t row = 0; row < page_.Rows().size(); ++row) {
    if (page_.Rows()[row].name() == name) return static_cast<int>(row);
  }
  return -1;
}

void AlbumPageFixture::Check(const Names& names) {
  for (const std::string& name : names) page_.SetChecked(RowOf(name), true);
}

}  // namespace zarvenna::testing
