// Helpers for the Qt tests: letting the event loop run until something holds.
#pragma once

#include <chrono>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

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

// The window's command (menu entry or tool button action) of that object name.
inline QAction* FindCommand(const QWidget& window, const char* name) {
  QAction* action = window.findChild<QAction*>(name);
  EXPECT_NE(action, nullptr) << name;
  return action;
}

// Triggers the command as a click would; it must exist and be enabled.
inline void TriggerCommand(const QWidget& window, const char* name) {
  QAction* action = FindCommand(window, name);
  ASSERT_NE(action, nullptr);
  ASSERT_TRUE(action->isEnabled()) << name;
  action->trigger();
}

}  // namespace zarvenna::testing
