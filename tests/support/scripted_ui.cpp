/*
 * ScriptedUi stands in for the user interface in tests. Each call that shows something is appended
 * to a list. Each call that asks the user takes the oldest answer a test queued beforehand. One
 * mutex guards every list and queue, so worker threads and the test thread can both call in, and
 * the getters return copies taken under that lock. Constructing it installs it as the current
 * interface through its ScopedUserInterface member.
 */
#include "tests/support/scripted_ui.h"

#include <gtest/gtest.h>

namespace zarvenna::testing {

// Pops the oldest queued answer. On an empty queue it records a non-fatal test failure and returns
// `fallback`, so the program goes on as if the user had cancelled and the test reports the missing
// answer instead of stopping. Callers hold mutex_ while calling it.
template <typename T>
static T TakeFront(std::deque<T>& queue, const char* what, T fallback) {
  if (queue.empty()) {
    ADD_FAILURE() << "the program asked for " << what << " but the test queued no answer";
    return fallback;
  }
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

ScriptedUi::ScriptedUi() : installed_(*this) {}
ScriptedUi::~ScriptedUi() = default;

void ScriptedUi::QueueAnswer(Answer answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}
void ScriptedUi::QueueOpenFiles(std::vector<std::string> paths) {
  std::lock_guard lock(mutex_);
  open_files_.push_back(std::move(paths));
}
void ScriptedUi::QueueSaveFile(std::optional<std::string> path) {
  std::lock_guard lock(mutex_);
  save_files_.push_back(std::move(path));
}
void ScriptedUi::QueueFolder(std::optional<std::string> folder) {
  std::lock_guard lock(mutex_);
  folders_.push_back(std::move(folder));
}
void ScriptedUi::QueueColor(std::optional<std::uint32_t> color) {
  std::lock_guard lock(mutex_);
  colors_.push_back(color);
}

std::vector<ShownMessage> ScriptedUi::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}
std::vector<std::string> ScriptedUi::Questions() const {
  std::lock_guard lock(mutex_);
  return questions_;
}
std::vector<FileDialogRequest> ScriptedUi::FileDialogs() const {
  std::lock_guard lock(mutex_);
  return file_dialogs_;
}
std::vector<std::string> ScriptedUi::Opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}
int ScriptedUi::BusyDepth() const {
  std::lock_guard lock(mutex_);
  return busy_depth_;
}
int ScriptedUi::BusyScopesSeen() const {
  std::lock_guard lock(mutex_);
  return busy_scopes_;
}

void ScriptedUi::ShowMessage(MessageKind kind, const std::string& text) {
  std::lock_guard lock(mutex_);
  messages_.push_back({kind, text});
}
// The question text is recorded even when no answer is queued.
Answer ScriptedUi::Confirm(const std::string& text, Buttons buttons) {
  std::lock_guard lock(mutex_);
  questions_.push_back(text);
  // With nothing queued, a yes/no question gets No and any other button set gets Cancel.
  return TakeFront(answers_, "an answer", buttons == Buttons::kYesNo ? Answer::kNo : Answer::kCancel);
}
std::vector<std::string> ScriptedUi::ChooseOpenFiles(const FileDialogRequest& request) {
  std::lock_guard lock(mutex_);
  file_dialogs_.push_back(request);
  // With nothing queued, the result is an empty list, which callers take as a cancelled dialog.
  return TakeFront(open_files_, "files to open", std::vector<std::string>{});
}
std::optional<std::string> ScriptedUi::ChooseSaveFile(const FileDialogRequest& request) {
  std::lock_guard lock(mutex_);
  file_dialogs_.push_back(request);
  return TakeFront(save_files_, "a file to save", std::optional<std::string>{});
}
// The title and start folder are ignored; only the queued answer decides the result.
std::optional<std::string> ScriptedUi::ChooseFolder(const std::string&, const std::string&) {
  std::lock_guard lock(mutex_);
  return TakeFront(folders_, "a folder", std::optional<std::string>{});
}
std::optional<std::uint32_t> ScriptedUi::ChooseColor(std::uint32_t) {
  std::lock_guard lock(mutex_);
  return TakeFront(colors_, "a colour", std::optional<std::uint32_t>{});
}
// The clipboard is a plain string kept here, so a later ClipboardText call returns exactly what
// was last set.
void ScriptedUi::SetClipboardText(const std::string& text) {
  std::lock_guard lock(mutex_);
  clipboard_ = text;
}
std::string ScriptedUi::ClipboardText() {
  std::lock_guard lock(mutex_);
  return clipboard_;
}
// Nothing is opened; tests read the recorded paths back through Opened().
void ScriptedUi::OpenInBrowser(const std::string& file_or_url) {
  std::lock_guard lock(mutex_);
  opened_.push_back(file_or_url);
}
// busy_depth_ is the current nesting and busy_scopes_ counts every scope ever begun; e.g. two
// nested BeginBusy calls then one EndBusy leave depth 1 and scopes 2.
void ScriptedUi::BeginBusy() {
  std::lock_guard lock(mutex_);
  ++busy_depth_;
  ++busy_scopes_;
}
void ScriptedUi::EndBusy() {
  std::lock_guard lock(mutex_);
  --busy_depth_;
}

}  // namespace zarvenna::testing
