/*
 * Draws a progress bar on standard error when it is a terminal, and turns Ctrl+C into a cancel of
 * the running workers. A first SIGINT only counts; Poll, called from the main loop, then calls
 * TThreadProg::CancelAll. A second SIGINT restores the default action and re-raises it, ending the
 * process.
 */
#include "cli/terminal_progress.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace zarvenna::cli {
namespace {

constexpr int kBarWidth = 30;

volatile std::sig_atomic_t g_interrupts = 0;

extern "C" void OnInterrupt(int) {
  if (g_interrupts > 0) {
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
  }
  g_interrupts = g_interrupts + 1;
}

}  // namespace

void TerminalProgress::Show(const ProgressState& state) {
  if (!::isatty(STDERR_FILENO)) return;
  const int filled = ProgressFilledWidth(state.percent, kBarWidth);
  // \r returns to the line start, and %-40.40s pads or cuts the message to 40 columns, so a
  // shorter message hides the previous one.
  std::fprintf(stderr, "\r%s [%s%s] %s  %-40.40s", label_.c_str(),
               std::string(filled, '#').c_str(), std::string(kBarWidth - filled, '.').c_str(),
               state.counter.c_str(), state.message.c_str());
  std::fflush(stderr);
}

void TerminalProgress::TearDown() {
  if (::isatty(STDERR_FILENO)) std::fprintf(stderr, "\n");
}

InterruptCancelsWorkers::InterruptCancelsWorkers() {
  g_interrupts = 0;
  std::signal(SIGINT, OnInterrupt);
}

InterruptCancelsWorkers::~InterruptCancelsWorkers() { std::signal(SIGINT, SIG_DFL); }

bool InterruptCancelsWorkers::Poll() {
  if (g_interrupts == 0) return false;
  TThreadProg::CancelAll();
  return true;
}

}  // namespace zarvenna::cli
