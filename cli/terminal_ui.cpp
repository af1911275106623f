/*
 * Implements the terminal user interface. Messages go to standard error with a prefix for their
 * kind, and every question goes through AskLine, which reads one line from standard input only
 * when that is a terminal. A mutex serializes the messages, prompts and the in-memory clipboard,
 * so output from different threads does not interleave and two prompts never read the same input.
 */
#include "cli/terminal_ui.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace zarvenna::cli {
namespace {

const char* Prefix(MessageKind kind) {
  switch (kind) {
    case MessageKind::kWarning: return "warning: ";
    case MessageKind::kError: return "error: ";
    // Information and plain messages print with no prefix.
    case MessageKind::kInformation:
    case MessageKind::kPlain: break;
  }
  return "";
}

std::optional<std::string> AskLine(const std::string& prompt) {
  // Without a terminal no one can answer, so callers get nullopt and read it as No or Cancel.
  if (!isatty(STDIN_FILENO)) return std::nullopt;
  std::fprintf(stderr, "%s", prompt.c_str());
  std::string line;
  // End of input and an empty line both count as no answer, so front() below always has a
  // character to read.
  if (!std::getline(std::cin, line) || line.empty()) return std::nullopt;
  return line;
}

}  // namespace

void TerminalUi::ShowMessage(MessageKind kind, const std::string& text) {
  std::lock_guard lock(mutex_);
  std::fprintf(stderr, "%s%s\n", Prefix(kind), text.c_str());
}

Answer TerminalUi::Confirm(const std::string& text, Buttons buttons) {
  std::lock_guard lock(mutex_);
  const bool yes_no = buttons == Buttons::kYesNo;
  if (buttons == Buttons::kOk) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return Answer::kOk;
  }
  auto line = AskLine(text + (yes_no ? " [y/N] " : " [o/C] "));
  // Only the first character counts, and the same letters accept both kinds of question: "o"
  // accepts a yes/no question and "y" accepts an ok/cancel one.
  bool accepted = line && (line->front() == 'y' || line->front() == 'Y' || line->front() == 'o' ||
                           line->front() == 'O');
  if (yes_no) return accepted ? Answer::kYes : Answer::kNo;
  return accepted ? Answer::kOk : Answer::kCancel;
}

std::vector<std::string> TerminalUi::ChooseOpenFiles(const FileDialogRequest& request) {
  std::lock_guard lock(mutex_);
  auto line = AskLine(request.title + ": ");
  // The answer is a single path, so at most one file is ever chosen.
  if (!line) return {};
  return {*line};
}

std::optional<std::string> TerminalUi::ChooseSaveFile(const FileDialogRequest& request) {
  std::lock_guard lock(mutex_);
  return AskLine(request.title + ": ");
}

std::optional<std::string> TerminalUi::ChooseFolder(const std::string& title, const std::string&) {
  std::lock_guard lock(mutex_);
  return AskLine(title + ": ");
}

std::optional<std::uint32_t> TerminalUi::ChooseColor(std::uint32_t) { return std::nullopt; }

void TerminalUi::SetClipboardText(const std::string& text) {
  std::lock_guard lock(mutex_);
  // The text stays in this object and is not put on any system clipboard.
  clipboard_ = text;
}

std::string TerminalUi::ClipboardText() {
  std::lock_guard lock(mutex_);
  return clipboard_;
}

void TerminalUi::OpenInBrowser(const std::string& file_or_url) {
  // Prints the path or link to standard output, outside the mutex, rather than opening it.
  std::printf("%s\n", file_or_url.c_str());
}

}  // namespace zarvenna::cli
