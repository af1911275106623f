// The main-thread seam for the desktop: a worker's call is queued into the Qt
// event loop, and RunAndWait blocks the worker until the GUI thread ran it.
// The GUI thread must keep its event loop turning while it waits for workers
// (see TfrmMain's close).
#pragma once

#include "platform/main_thread.h"

namespace zarvenna {

class QtMainThread final : public MainThread {
 public:
  void RunAndWait(std::function<void()> fn) override;
  void Post(std::function<void()> fn) override;
  bool IsMainThread() const override;
};

}  // namespace zarvenna
