/*
 * Keeps one process-wide pointer to the current UserInterface and falls back to a quiet
 * implementation while none is installed. ScopedUserInterface installs its interface and restores
 * the previous one when destroyed, so scopes nest like a stack when they end in reverse order.
 */
#include "platform/user_interface.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace zarvenna {
namespace {

// Used until a face installs its own: never blocks, never decides for the user.
class QuietUserInterface final : public UserInterface {
 public:
  // Every message kind goes to stderr as one line; the lock is shared with the clipboard.
  void ShowMessage(MessageKind, const std::string& text) override {
    std::lock_guard lock(mutex_);
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  Answer Confirm(const std::string&, Buttons buttons) override {
    // Gives the answer that commits to nothing: No for yes/no questions, Cancel otherwise.
    return buttons == Buttons::kYesNo ? Answer::kNo : Answer::kCancel;
  }
  std::vector<std::string> ChooseOpenFiles(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
    return {};
  }
  std::optional<std::uint32_t> ChooseColor(std::uint32_t) override { return {}; }
  // The clipboard lives only in this process, so ClipboardText returns what was last set here.
  void SetClipboardText(const std::string& text) override {
    std::lock_guard lock(mutex_);
    clipboard_ = text;
  }
  std::string ClipboardText() override {
    std::lock_guard lock(mutex_);
    return clipboard_;
  }
  void OpenInBrowser(const std::string&) override {}
  void BeginBusy() override {}
  void EndBusy() override {}

 private:
  std::mutex mutex_;
  std::string clipboard_;
};

QuietUserInterface& Quiet() {
  static QuietUserInterface quiet;
  return quiet;
}

// Atomic, so Ui can be called from any thread while scopes change.
std::atomic<UserInterface*> g_current{nullptr};

}  // namespace

// The reference stays valid only while the installed interface object lives.
UserInterface& Ui() {
  UserInterface* ui = g_current.load();
  return ui ? *ui : Quiet();
}

ScopedUserInterface::ScopedUserInterface(UserInterface& ui) : previous_(g_current.exchange(&ui)) {}

ScopedUserInterface::~ScopedUserInterface() { g_current.store(previous_); }

}  // namespace zarvenna
