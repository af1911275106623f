// A user interface for tests: records every text shown and answers questions
// and choices from queues, so a test reads like the user's session.
// Thread-safe: workers may report through it.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/user_interface.h"

namespace zarvenna::testing {

struct ShownMessage {
  MessageKind kind;
  std::string text;
  bool operator==(const ShownMessage&) const = default;
};

class ScriptedUi final : public UserInterface {
 public:
  // Installs itself as the current user interface for its lifetime.
  ScriptedUi();
  ~ScriptedUi() override;

  // Queued answers, taken in order. A question with nothing queued fails the test.
  void QueueAnswer(Answer answer);
  void QueueOpenFiles(std::vector<std::string> paths);  // empty = cancel
  void QueueSaveFile(std::optional<std::string> path);
  void QueueFolder(std::optional<std::string> folder);
  void QueueColor(std::optional<std::uint32_t> color);

  std::vector<ShownMessage> Messages() const;
  std::vector<std::string> Questions() const;
  std::vector<FileDialogRequest> FileDialogs() const;
  std::vector<std::string> Opened() const;
  int BusyDepth() const;
  int BusyScopesSeen() const;

  void ShowMessage(MessageKind kind, const std::string& text) override;
  Answer Confirm(const std::string& text, Buttons buttons) override;
  std::vector<std::string> ChooseOpenFiles(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& start_folder) override;
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  void OpenInBrowser(const std::string& file_or_url) override;
  void BeginBusy() override;
  void EndBusy() override;

 private:
  mutable std::mutex mutex_;
  ScopedUserInterface installed_;
  std::deque<Answer> answers_;
  std::deque<std::vector<std::string>> open_files_;
  std::deque<std::optional<std::string>> save_files_;
  std::deque<std::optional<std::string>> folders_;
  std::deque<std::optional<std::uint32_t>> colors_;
  std::vector<ShownMessage> messages_;
  std::vector<std::string> questions_;
  std::vector<FileDialogRequest> file_dialogs_;
  std::vector<std::string> opened_;
  std::string clipboard_;
  int busy_depth_ = 0;
  int busy_scopes_ = 0;
};

}  // namespace zarvenna::testing
