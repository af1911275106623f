// The user-interface seam for the desktop: Qt message boxes with the system's
// own texts and buttons, file, folder and colour dialogs, the clipboard, the
// user's browser and the wait cursor.
//
// Callable from any thread: a call from a worker is carried out on the GUI
// thread, and the worker waits for the answer.
#pragma once

#include "platform/user_interface.h"

namespace zarvenna {

class QtUserInterface final : public UserInterface {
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
  void BeginBusy() override;
  void EndBusy() override;
};

}  // namespace zarvenna
