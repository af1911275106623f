// Workers' progress in a terminal, and Ctrl+C as their Cancel button.
#pragma once

#include <memory>
#include <string>

#include "pictures/thread_prog.h"

namespace zarvenna::cli {

// One worker's progress as a line on standard error, redrawn in place
// ("label [#####.....] 3 of 12  Importing DSC_0003.jpg"); quiet when standard
// error is not a terminal.
class TerminalProgress final : public ProgressDisplay {
 public:
  explicit TerminalProgress(std::string label) : label_(std::move(label)) {}
  void Setup(std::function<void()>) override {}
  void Show(const ProgressState& state) override;
  void TearDown() override;

 private:
  std::string label_;
};

// While it lives, Ctrl+C asks the running workers to stop, as their Cancel
// button would: the picture or page under way is finished first. A second
// Ctrl+C ends the program at once.
class InterruptCancelsWorkers {
 public:
  InterruptCancelsWorkers();
  ~InterruptCancelsWorkers();
  InterruptCancelsWorkers(const InterruptCancelsWorkers&) = delete;
  InterruptCancelsWorkers& operator=(const InterruptCancelsWorkers&) = delete;

  // Passes a pending Ctrl+C on to the workers; call it while waiting for them.
  // True once Ctrl+C was pressed.
  bool Poll();
};

}  // namespace zarvenna::cli
