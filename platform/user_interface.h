// The one seam through which engine commands talk to the user: message boxes,
// confirmations, file, folder and colour choices, the clipboard, opening a file
// or address in the user's browser, and the busy (hourglass) indication.
//
// The desktop implements it with Qt, the command line with the terminal, and the
// tests with a scripted double. Implementations must accept calls from any
// thread: workers report through the same interface as the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/status.h"

namespace zarvenna {

enum class MessageKind { kPlain, kWarning, kInformation, kError };

enum class Buttons { kOk, kOkCancel, kYesNo };

enum class Answer { kOk, kCancel, kYes, kNo };

struct FileDialogRequest {
  std::string title;
  std::string start_folder;
  std::string file_name;         // proposed name, may be empty
  std::string filter_name;       // e.g. "DODeroz Files"
  std::string filter_pattern;    // e.g. "*.palb"
  std::string default_extension; // e.g. ".palb", added when the typed name has none
  bool must_exist = false;
  bool multiple = false;         // open dialogs only
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  // Asks a question; returns the button chosen.
  virtual Answer Confirm(const std::string& text, Buttons buttons) = 0;

  // Returns the chosen paths; empty when the user cancelled.
  virtual std::vector<std::string> ChooseOpenFiles(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                  const std::string& start_folder) = 0;
  // Colours as the album stores them: low byte red, then green, then blue.
  virtual std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) = 0;

  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;

  // Opens a local file or a web address in the user's default program.
  virtual void OpenInBrowser(const std::string& file_or_url) = 0;

  // Busy indication; calls nest. Use BusyScope rather than calling these.
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;
};

// Shows the busy indication for the lifetime of the scope, restored on every path.
class BusyScope {
 public:
  explicit BusyScope(UserInterface& ui) : ui_(ui) { ui_.BeginBusy(); }
  ~BusyScope() { ui_.EndBusy(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  UserInterface& ui_;
};

// The interface the running face installed. Before any face installs one, a
// quiet implementation answers: messages go to standard error, questions are
// answered with Cancel or No, choices with nothing.
UserInterface& Ui();

// Installs `ui` for the lifetime of the scope and restores the previous one after.
// REQUIRES: `ui` outlives the scope.
class ScopedUserInterface {
 public:
  explicit ScopedUserInterface(UserInterface& ui);
  ~ScopedUserInterface();
  ScopedUserInterface(const ScopedUserInterface&) = delete;
  ScopedUserInterface& operator=(const ScopedUserInterface&) = delete;

 private:
  UserInterface* previous_;
};

// Short forms for the message kinds.
inline void ShowPlain(const std::string& text) { Ui().ShowMessage(MessageKind::kPlain, text); }
inline void ShowWarning(const std::string& text) { Ui().ShowMessage(MessageKind::kWarning, text); }
inline void ShowInformation(const std::string& text) {
  Ui().ShowMessage(MessageKind::kInformation, text);
}
inline void ShowError(const std::string& text) { Ui().ShowMessage(MessageKind::kError, text); }

// For commands: a failed `status` is told as an error, an ok one tells
// nothing. Returns status.ok().
inline bool TellIfFailed(const Status& status) {
  if (!status.ok()) ShowError(status.message());
  return status.ok();
}

}  // namespace zarvenna
