/*
 * Lets the user browse a folder of JPEG files that the album does not hold yet, see them one at a
 * time at the picture area's size, and tick the ones to import. A TPicCache worker decodes the
 * listed pictures ahead of time on its own thread, and makes every cache change through RunAndWait
 * on the main thread. The browser keeps cache_ near a budget of kCachedScreens screens by dropping
 * the pictures farthest in the list from the one on display. An entry with a null picture is a
 * reservation for a decode that is under way, and that item is disabled until the decode ends.
 * StopCacheWorker has to run before items_ is rebuilt or the browser goes away.
 */
#include "pictures/picture_browser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "document/album_keys.h"
#include "document/settings_locations.h"
#include "document/talbum.h"
#include "document/tini.h"
#include "pictures/jpeg_codec.h"
#include "pictures/stretch_bilinear.h"
#include "platform/user_interface.h"

namespace zarvenna {

namespace fs = std::filesystem;

namespace {

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

bool IsJpegName(const std::string& name) {
  // Only the last four characters are compared, with ASCII letters lowered, so "A.JPG" matches and
  // "b.jpeg" does not.
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".jpg";
}

// The user's own pictures, where a browser without a remembered folder starts.
std::string PicturesFolder() {
  const char* home = std::getenv("HOME");
  std::error_code error;
  if (home != nullptr && fs::is_directory(std::string(home) + "/Pictures", error)) {
    return std::string(home) + "/Pictures";
  }
  // Without HOME this returns "/"; with HOME but no Pictures folder, it returns HOME itself.
  return home != nullptr ? home : "/";
}

std::string StartFolder(const TAlbum& album) {
  std::string folder = album.ReadLastImported();
  if (folder.empty()) folder = TINI(SettingsFilePath()).ReadValue("Images", "RootDir");
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return PicturesFolder();
  return folder;
}

// The cache worker: decodes every listed picture at the picture area's size.
class TPicCache final : public TThreadProg {
 public:
  TPicCache(MainThread& main_thread, std::unique_ptr<ProgressDisplay> display,
            std::weak_ptr<PictureBrowser*> browser, std::vector<std::string> paths, int width, int height)
      : TThreadProg(main_thread, std::move(display)),
        browser_(std::move(browser)),
        paths_(std::move(paths)),
        width_(width),
        height_(height) {}

  // status_ is set to -1 only when a decode throws std::bad_alloc.
  bool OutOfResources() const { return status_ == -1; }

 protected:
  void Execute() override {
    const int count = static_cast<int>(paths_.size());
    for (int i = 0; i < count && !Terminated(); ++i) {
      const std::string& path = paths_[static_cast<std::size_t>(i)];
      ReportProgress(i, count, "Caching " + fs::path(path).filename().string());
      bool go = false;
      // The check and the reservation run in one main-thread call, so nothing can change cache_
      // between them; BeginCaching refuses when the budget is full and the picture is too far from
      // the one on display.
      OnBrowser([&](PictureBrowser& b) { go = !b.IsCached(path) && b.BeginCaching(path, i); });
      if (!go) continue;
      std::shared_ptr<const Bitmap> picture;
      try {
        // The decode and the scaling run on the worker thread, away from the browser's state.
        picture = std::make_shared<const Bitmap>(ScreenPicture(path, width_, height_));
      } catch (const std::bad_alloc&) {
        // Out of memory ends the whole run, and the end handler then passes OutOfResources() to
        // CachingEnded.
        status_ = -1;
        RequestCancel();
      } catch (const std::exception&) {
        // A damaged file stays uncached; showing it tells the user why.
      }
      // Runs after every reservation, even a failed one: a null picture removes the placeholder,
      // and EndCaching enables the item again, which ends ShowCurrent's wait.
      OnBrowser([&](PictureBrowser& b) {
        b.StoreCached(path, picture);
        b.EndCaching(i);
      });
    }
  }

 private:
  // The worker blocks until the main thread has run `call`; once the browser is gone the lock
  // fails and the call is skipped.
  void OnBrowser(const std::function<void(PictureBrowser&)>& call) {
    main_thread().RunAndWait([&] {
      if (auto browser = browser_.lock()) call(**browser);
    });
  }

  std::weak_ptr<PictureBrowser*> browser_;
  std::vector<std::string> paths_;
  int width_;
  int height_;
  int status_ = 0;
};

}  // namespace

// Wider pictures fill the box width and the others fill the box height; a 3000 x 4000 picture in a
// 1144 x 760 box gives 570 x 760. A non-positive side gives a default FitSize.
FitSize FitInto(int width, int height, int box_width, int box_height) {
  if (width <= 0 || height <= 0) return {};
  if (height < width) return {box_width, RoundHalfEven(static_cast<double>(box_width) * height / width)};
  return {RoundHalfEven(static_cast<double>(box_height) * width / height), box_height};
}

Bitmap ScreenPicture(const std::string& path, int box_width, int box_height) {
  const Bitmap full = DecodeJpegFile(path);
  const FitSize fit = FitInto(full.width(), full.height(), box_width, box_height);
  // The sides are kept at least 1, so a zero fit still gives a bitmap to stretch into.
  Bitmap screen(std::max(fit.width, 1), std::max(fit.height, 1));
  StretchBilinear(full, screen);
  return screen;
}

// The album's LastImported value is read here, so CanClose can restore it after ChooseFolder has
// overwritten it.
PictureBrowser::PictureBrowser(MainThread& main_thread, std::string album_file,
                               ProgressDisplayFactory cache_display, std::function<void()> process_pending)
    : main_thread_(main_thread),
      album_file_(std::move(album_file)),
      cache_display_(std::move(cache_display)),
      process_pending_(std::move(process_pending)),
      saved_last_imported_(TAlbum(album_file_).ReadLastImported()) {}

PictureBrowser::~PictureBrowser() { StopCacheWorker(); }

// Keeping both sides at least 1 stops the budget and the fitted sizes from ever being zero.
void PictureBrowser::SetPictureArea(int width, int height) {
  area_width_ = std::max(width, 1);
  area_height_ = std::max(height, 1);
}

bool PictureBrowser::ChooseFolder() {
  // LoadFolder rebuilds items_, so the worker is stopped before the dialog opens.
  StopCacheWorker();
  TAlbum album(album_file_);
  FileDialogRequest request;
  request.title = "Open Directory with Pictures";
  request.start_folder = StartFolder(album);
  request.file_name = "*";
  request.filter_name = "JPEG Files";
  request.filter_pattern = "*.jpg";
  request.must_exist = true;
  const std::vector<std::string> chosen = Ui().ChooseOpenFiles(request);
  if (chosen.empty()) return false;
  std::error_code error;
  // The dialog may return a folder or files inside one; for a file, its parent folder is used.
  const std::string folder =
      fs::is_directory(chosen.front(), error) ? chosen.front() : fs::path(chosen.front()).parent_path().string();
  LoadFolder(folder);
  std::string remembered = folder;
  // The folder is stored with a trailing '/', so "/home/u/Pictures" is stored as
  // "/home/u/Pictures/".
  if (remembered.empty() || remembered.back() != '/') remembered += '/';
  album.WriteLastImported(remembered);
  return true;
}

void PictureBrowser::LoadFolder(const std::string& chosen_folder) {
  BusyScope busy(Ui());
  // The worker's paths and indices refer to the current items_, so it has to end before the list
  // changes.
  StopCacheWorker();
  std::vector<BrowserItem> kept;
  // Ticked items carry over from earlier folders; the cached pictures of unticked items are
  // dropped along with them.
  for (BrowserItem& item : items_) {
    if (item.checked) {
      kept.push_back(std::move(item));
    } else if (const int entry = FindEntry(item.path); entry >= 0) {
      cache_.erase(cache_.begin() + entry);
    }
  }
  items_ = std::move(kept);
  std::string folder = chosen_folder;
  // A trailing '/' is removed, but a bare "/" is kept, so each item path becomes folder + "/" +
  // name.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // current_ points at the first item from the new folder, just after the kept ones.
  current_ = static_cast<int>(items_.size());
  ++revision_;

  const TAlbum album(album_file_);
  std::vector<std::string> names;
  std::error_code error;
  // An error stops the listing quietly, so a folder that cannot be read adds nothing.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (IsJpegName(name)) names.push_back(name);
  }
  // With no JPEG files, the method returns before showing a picture or starting a worker.
  if (names.empty()) return;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // Pictures the album already holds are left out; new items start unticked and enabled.
    if (!album.HasPicture(name)) items_.push_back({folder + "/" + name, name, false, true});
  }
  // current_ is clamped to the last item, or becomes -1 when the list is empty.
  if (current_ >= static_cast<int>(items_.size())) current_ = static_cast<int>(items_.size()) - 1;
  ShowCurrent();
  StartCacheWorker();
}

void PictureBrowser::StartCacheWorker() {
  std::vector<std::string> paths;
  for (const BrowserItem& item : items_) paths.push_back(item.path);
  // The worker gets a copy of the paths and the area size at this moment, so a later
  // SetPictureArea does not change its decodes.
  auto worker = std::make_unique<TPicCache>(main_thread_, cache_display_ ? cache_display_() : nullptr, alive_,
                                            std::move(paths), area_width_, area_height_);
  std::weak_ptr<PictureBrowser*> alive = alive_;
  // The end handler holds only a weak pointer, so a browser that is already destroyed is not
  // touched.
  worker_ = &TThreadProg::Launch(std::move(worker), [alive](TThreadProg& ended) {
    if (auto browser = alive.lock()) {
      (*browser)->CachingEnded(static_cast<TPicCache&>(ended).OutOfResources());
    }
  });
}

// Pumping pending main-thread work lets a worker blocked in RunAndWait go on, and lets the end
// handler reach CachingEnded, which clears worker_; without the pump this loop would never end.
void PictureBrowser::StopCacheWorker() {
  if (worker_ == nullptr) return;
  worker_->RequestCancel();
  while (worker_ != nullptr) process_pending_();
}

void PictureBrowser::CachingEnded(bool out_of_resources) {
  // After running out of memory, every entry except the current picture's is dropped, reservations
  // included.
  if (out_of_resources) {
    const std::string keep = current_ >= 0 ? items_[static_cast<std::size_t>(current_)].path : "";
    std::erase_if(cache_, [&](const CacheEntry& entry) { return entry.path != keep; });
  }
  worker_ = nullptr;
}

void PictureBrowser::ShowCurrent() {
  if (current_ < 0) return;
  const std::string path = items_[static_cast<std::size_t>(current_)].path;
  // A picture that is not cached is decoded here on the main thread; its placeholder is removed
  // again if the decode throws.
  if (FindEntry(path) < 0) {
    BusyScope busy(Ui());
    cache_.push_back({path, nullptr});
    try {
      cache_.back().picture = std::make_shared<const Bitmap>(ScreenPicture(path, area_width_, area_height_));
    } catch (const std::exception& error) {
      cache_.pop_back();
      ShowError(error.what());
    }
  } else {
    BusyScope busy(Ui());
    while (!items_[static_cast<std::size_t>(current_)].enabled) process_pending_();
  }
  // The current picture is never trimmed, so a fresh decode pushes out other pictures instead.
  TrimCache();
  ++revision_;
}

void PictureBrowser::ClickItem(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  current_ = index;
  ShowCurrent();
}

void PictureBrowser::MoveCurrent(int step) { ClickItem(std::clamp(current_ + step, 0, static_cast<int>(items_.size()) - 1)); }

void PictureBrowser::SetChecked(int index, bool checked) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  items_[static_cast<std::size_t>(index)].checked = checked;
  ++revision_;
}

void PictureBrowser::ToggleCurrent() {
  if (current_ >= 0) SetChecked(current_, !items_[static_cast<std::size_t>(current_)].checked);
}

std::vector<std::string> PictureBrowser::AddToAlbum() {
  // The worker is stopped before the ticked paths go to the import, so it no longer decodes
  // pictures in the background.
  StopCacheWorker();
  std::vector<std::string> ticked;
  for (const BrowserItem& item : items_) {
    if (item.checked) ticked.push_back(item.path);
  }
  return ticked;
}

// OK with ticked pictures closes at once and keeps the new LastImported. Every other close, after
// a confirmation if anything is ticked, restores the value read at construction.
bool PictureBrowser::CanClose(bool with_ok) {
  const bool any_ticked = std::any_of(items_.begin(), items_.end(), [](const BrowserItem& i) { return i.checked; });
  if (any_ticked && with_ok) return true;
  if (any_ticked &&
      Ui().Confirm("Do you want to exit without importing selected pictures?", Buttons::kYesNo) != Answer::kYes) {
    return false;
  }
  StopCacheWorker();
  TAlbum(album_file_).WriteLastImported(saved_last_imported_);
  return true;
}

const Bitmap* PictureBrowser::CurrentPicture() const {
  if (current_ < 0) return nullptr;
  const int entry = FindEntry(items_[static_cast<std::size_t>(current_)].path);
  return entry >= 0 ? cache_[static_cast<std::size_t>(entry)].picture.get() : nullptr;
}

std::string PictureBrowser::StatusText() const {
  return current_ >= 0 ? items_[static_cast<std::size_t>(current_)].path : "";
}

std::size_t PictureBrowser::CachedBytes() const {
  std::size_t bytes = 0;
  // Reservations hold no bitmap and count as zero bytes.
  for (const CacheEntry& entry : cache_) bytes += entry.picture ? entry.picture->SizeBytes() : 0;
  return bytes;
}

std::size_t PictureBrowser::CachedCount() const {
  return static_cast<std::size_t>(
      std::count_if(cache_.begin(), cache_.end(), [](const CacheEntry& e) { return e.picture != nullptr; }));
}

std::size_t PictureBrowser::CacheBudget() const {
  return kCachedScreens * static_cast<std::size_t>(area_width_) * static_cast<std::size_t>(area_height_) *
         Bitmap::kBytesPerPixel;
}

bool PictureBrowser::IsCached(const std::string& path) const { return FindEntry(path) >= 0; }

bool PictureBrowser::BeginCaching(const std::string& path, int index) {
  const std::size_t screen = static_cast<std::size_t>(area_width_) * area_height_ * Bitmap::kBytesPerPixel;
  // When one more screen would pass the budget, the reservation is made only if the picture is
  // nearer than the farthest cached one. With current 5 and farthest cached 9 (distance 4), item 8
  // (distance 3) is accepted and item 10 (distance 5) is refused.
  if (CachedBytes() + screen > CacheBudget()) {
    std::size_t farthest = 0;
    for (const CacheEntry& entry : cache_) {
      if (entry.picture) farthest = std::max(farthest, Distance(entry.path));
    }
    // Making it would only push out a picture nearer to the one on display.
    if (Distance(path) >= farthest) return false;
  }
  // The placeholder makes IsCached true, so ShowCurrent waits for this decode instead of starting
  // a second one.
  cache_.push_back({path, nullptr});
  // The item is disabled only when `index` still names this path in items_.
  if (index >= 0 && index < static_cast<int>(items_.size()) && items_[static_cast<std::size_t>(index)].path == path) {
    items_[static_cast<std::size_t>(index)].enabled = false;
  }
  return true;
}

void PictureBrowser::StoreCached(const std::string& path, std::shared_ptr<const Bitmap> picture) {
  const int entry = FindEntry(path);
  // An entry already removed, for example by CachingEnded or LoadFolder, means the finished
  // picture is thrown away.
  if (entry < 0) return;
  // A failed decode removes the reservation, so ShowCurrent will decode the picture itself and
  // report the error.
  if (!picture) {
    cache_.erase(cache_.begin() + entry);
    return;
  }
  cache_[static_cast<std::size_t>(entry)].picture = std::move(picture);
  TrimCache();
}

void PictureBrowser::EndCaching(int index) {
  if (index >= 0 && index < static_cast<int>(items_.size())) items_[static_cast<std::size_t>(index)].enabled = true;
}

int PictureBrowser::FindEntry(const std::string& path) const {
  for (std::size_t i = 0; i < cache_.size(); ++i) {
    if (cache_[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

int PictureBrowser::ItemOf(const std::string& path) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

std::size_t PictureBrowser::Distance(const std::string& path) const {
  const int item = ItemOf(path);
  // Paths that are no longer listed rank farther than any listed item, so they are trimmed first.
  if (item < 0) return items_.size() + 1;
  // With no current item (-1), distances are measured from item 0.
  return static_cast<std::size_t>(std::abs(item - std::max(current_, 0)));
}

void PictureBrowser::TrimCache() {
  const std::string current = StatusText();
  // The farthest cached picture other than the current one is removed until the total fits; ties
  // keep the first found. If only the current picture and reservations are left, the cache can
  // stay over budget.
  while (CachedBytes() > CacheBudget()) {
    int farthest = -1;
    std::size_t distance = 0;
    for (std::size_t i = 0; i < cache_.size(); ++i) {
      if (!cache_[i].picture || cache_[i].path == current) continue;
      if (farthest < 0 || Distance(cache_[i].path) > distance) {
        farthest = static_cast<int>(i);
        distance = Distance(cache_[i].path);
      }
    }
    if (farthest < 0) return;
    cache_.erase(cache_.begin() + farthest);
  }
}

}  // namespace zarvenna
