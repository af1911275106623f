// The picture browser ("Image Browser") behind "Import with Picture Browser":
// folders of JPEG files listed with check boxes, the current picture at the
// size of the picture area, the ticked ones handed to import, and the cache
// worker (TPicCache) that decodes every listed picture ahead of the user.
//
// The list, the cache and the current index belong to the main thread; the
// worker reaches them only through the main-thread seam. An item the worker is
// decoding is disabled, and the browser waits for it to be enabled again
// before it shows that item's picture, so it never shows a half-made one.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pictures/bitmap.h"
#include "pictures/thread_prog.h"
#include "platform/main_thread.h"

namespace zarvenna {

// The size at which a picture of `width` x `height` fills a box of
// `box_width` x `box_height`: a wide picture takes the box's width, any other
// its height, the other side rounded to the nearest, halves to even.
struct FitSize {
  int width = 0;
  int height = 0;
  bool operator==(const FitSize&) const = default;
};
FitSize FitInto(int width, int height, int box_width, int box_height);

// The picture of `path` decoded and scaled to its fit size in the box.
// Throws PictureError when the file cannot be decoded.
Bitmap ScreenPicture(const std::string& path, int box_width, int box_height);

struct BrowserItem {
  std::string path;  // folder + "/" + name
  std::string name;
  bool checked = false;
  bool enabled = true;
};

// How many screen-sized pictures the cache keeps at most.
inline constexpr std::size_t kCachedScreens = 200;

class PictureBrowser {
 public:
  // `process_pending` lets the face's pending events and main-thread calls
  // run while the browser waits for the worker. REQUIRES: `main_thread`
  // outlives the browser.
  PictureBrowser(MainThread& main_thread, std::string album_file, ProgressDisplayFactory cache_display,
                 std::function<void()> process_pending);
  ~PictureBrowser();
  PictureBrowser(const PictureBrowser&) = delete;
  PictureBrowser& operator=(const PictureBrowser&) = delete;

  // The picture area's present size; the next worker fits its pictures into it.
  void SetPictureArea(int width, int height);

  // "Directory" -> "Open": asks for a folder and loads it; false when cancelled.
  bool ChooseFolder();
  // Keeps the ticked items, drops the others and lists the folder's ".jpg"
  // files that the album does not list; starts a cache worker for them.
  void LoadFolder(const std::string& folder);
  // A click on an item: it becomes the current picture.
  void ClickItem(int index);
  // Arrow keys: the previous or next item becomes current.
  void MoveCurrent(int step);
  void SetChecked(int index, bool checked);
  // Space: ticks or unticks the current item.
  void ToggleCurrent();

  // "Add to Album": stops the worker; the ticked paths in list order.
  std::vector<std::string> AddToAlbum();
  // The window is closing (with OK after "Add to Album", or otherwise):
  // false keeps it open (ticked items and the answer No).
  bool CanClose(bool with_ok);

  // Stops the cache worker and waits for it, letting its calls run.
  void StopCacheWorker();
  bool CacheWorkerRunning() const { return worker_ != nullptr; }

  const std::vector<BrowserItem>& Items() const { return items_; }
  int CurrentIndex() const { return current_; }
  // The current picture at screen size; null when there is none.
  const Bitmap* CurrentPicture() const;
  // The status bar: the current picture's path.
  std::string StatusText() const;
  // Grows whenever the current picture or the list changes.
  int Revision() const { return revision_; }
  // Memory the cached pictures hold, and the most it may hold.
  std::size_t CachedBytes() const;
  std::size_t CacheBudget() const;
  std::size_t CachedCount() const;

  // ---- Called by the worker, on the main thread ----
  bool IsCached(const std::string& path) const;
  // Adds (path, none) and disables item `index`; false when the picture would
  // be dropped at once (the cache is full of pictures nearer to the current one).
  bool BeginCaching(const std::string& path, int index);
  void StoreCached(const std::string& path, std::shared_ptr<const Bitmap> picture);
  void EndCaching(int index);
  void CachingEnded(bool out_of_resources);

 private:
  struct CacheEntry {
    std::string path;
    std::shared_ptr<const Bitmap> picture;
  };
  void ShowCurrent();
  int FindEntry(const std::string& path) const;
  int ItemOf(const std::string& path) const;
  std::size_t Distance(const std::string& path) const;
  void TrimCache();
  void StartCacheWorker();

  MainThread& main_thread_;
  std::string album_file_;
  ProgressDisplayFactory cache_display_;
  std::function<void()> process_pending_;
  std::string saved_last_imported_;
  std::vector<BrowserItem> items_;
  std::vector<CacheEntry> cache_;
  int current_ = -1;
  int area_width_ = 800;
  int area_height_ = 600;
  int revision_ = 0;
  TThreadProg* worker_ = nullptr;
  // The worker's end handler holds it weakly: one ending after the browser is
  // gone finds nothing to tell.
  std::shared_ptr<PictureBrowser*> alive_ = std::make_shared<PictureBrowser*>(this);
};

}  // namespace zarvenna
