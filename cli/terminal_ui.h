// The user-interface seam in a terminal: messages on standard error, questions
// answered at the prompt when standard input is a terminal (otherwise No/Cancel).
#pragma once

#include <mutex>
#include <string>

#include "platform/user_interface.h"

namespace zarvenna::cli {

class TerminalUi final : public UserInterface {
 public:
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
  void BeginBusy() override {}
  void EndBusy() override {}

 private:
  std::mutex mutex_;
  std::string clipboard_;
};

}  // namespace zarvenna::cli
