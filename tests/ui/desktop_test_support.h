// Helpers for the Qt tests: letting the event loop run until something holds.
#pragma once

#include <chrono>
#include <functional>

#include <QApplication>

namespace zarvenna::testing {

// Processes events until `done` or until a generous bound passes (a hang
// guard, not a timing check). Returns done().
inline bool ProcessEventsUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

}  // namespace zarvenna::testing
