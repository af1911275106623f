/*
 * Implements the engine's user-interface calls with Qt dialogs, the clipboard, the desktop's URL
 * handler and the override cursor. Each call runs its work through CallOnGuiThread: a worker
 * thread blocks until the GUI thread has finished and then gets the result, while a call from the
 * GUI thread runs at once. Text crosses both ways through Q and S, and the file dialogs share one
 * setup from a FileDialogRequest.
 */
#include "app/ui/qt_user_interface.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "app/ui/gui_thread_call.h"
#include "app/ui/qt_text.h"

namespace zarvenna {
namespace {

// With no active window the parent is null, and the dialog opens as a top-level window.
QWidget* DialogParent() { return QApplication::activeWindow(); }

QMessageBox::Icon IconFor(MessageKind kind) {
  switch (kind) {
    case MessageKind::kPlain: return QMessageBox::NoIcon;
    case MessageKind::kWarning: return QMessageBox::Warning;
    case MessageKind::kInformation: return QMessageBox::Information;
    case MessageKind::kError: return QMessageBox::Critical;
  }
  // Reached only for a value outside the four named kinds.
  return QMessageBox::NoIcon;
}

// "DODeroz Files|*.palb" as Qt writes it: "DODeroz Files (*.palb)".
QString FilterText(const FileDialogRequest& request) {
  // An empty pattern means no filter, whatever the name holds.
  if (request.filter_pattern.empty()) return {};
  return Q(request.filter_name) + " (" + Q(request.filter_pattern) + ")";
}

void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setWindowTitle(Q(request.title));
  dialog.setDirectory(Q(request.start_folder));
  dialog.setNameFilter(FilterText(request));
  if (!request.file_name.empty()) dialog.selectFile(Q(request.file_name));
  std::string suffix = request.default_extension;
  // A leading dot is dropped, so ".palb" becomes "palb", the form setDefaultSuffix takes; an empty
  // extension clears the suffix.
  if (!suffix.empty() && suffix.front() == '.') suffix.erase(0, 1);
  dialog.setDefaultSuffix(Q(suffix));
}

// An address names its scheme ("file:///...", "https://..."); anything else is
// a local path, made absolute, even when the page is not written yet: a
// browser cannot resolve "file:Trip/index.htm", and a guess at a web address
// would send a path such as "Trip/index.htm" to a host named Trip.
QUrl BrowserUrl(const QString& target) {
  // A path that exists always opens as a local file, even when it parses as an address.
  if (!QFileInfo::exists(target)) {
    const QUrl url(target);
    // A one-letter scheme is rejected, so a drive path such as "C:/Trip/index.htm" is not read as
    // scheme "C".
    if (url.isValid() && url.scheme().size() > 1) return url;
  }
  return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

}  // namespace

void QtUserInterface::ShowMessage(MessageKind kind, const std::string& text) {
  // The lambda captures by reference; CallOnGuiThread runs it at once or blocks until it has run,
  // so kind and text outlive it.
  CallOnGuiThread([&] {
    QMessageBox box(IconFor(kind), QApplication::applicationDisplayName(), Q(text), QMessageBox::Ok,
                    DialogParent());
    box.exec();
  });
}

Answer QtUserInterface::Confirm(const std::string& text, Buttons buttons) {
  return CallOnGuiThread([&] {
    // Any Buttons value other than the two checked below shows Ok alone.
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    if (buttons == Buttons::kOkCancel) shown = QMessageBox::Ok | QMessageBox::Cancel;
    if (buttons == Buttons::kYesNo) shown = QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), Q(text), shown,
                    DialogParent());
    switch (box.exec()) {
      case QMessageBox::Ok: return Answer::kOk;
      case QMessageBox::Yes: return Answer::kYes;
      case QMessageBox::No: return Answer::kNo;
      // Cancel, Escape or closing the box lands here: No for a yes/no question, Cancel otherwise.
      default: return buttons == Buttons::kYesNo ? Answer::kNo : Answer::kCancel;
    }
  });
}

std::vector<std::string> QtUserInterface::ChooseOpenFiles(const FileDialogRequest& request) {
  return CallOnGuiThread([&] {
    QFileDialog dialog(DialogParent());
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // multiple wins over must_exist; a single choice that need not exist allows a name not yet on
    // disk.
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles
                                        : (request.must_exist ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile));
    std::vector<std::string> chosen;
    // A cancelled dialog gives an empty list.
    if (dialog.exec() == QDialog::Accepted) {
      for (const QString& file : dialog.selectedFiles()) chosen.push_back(S(file));
    }
    return chosen;
  });
}

std::optional<std::string> QtUserInterface::ChooseSaveFile(const FileDialogRequest& request) {
  return CallOnGuiThread([&]() -> std::optional<std::string> {
    QFileDialog dialog(DialogParent());
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The commands ask their own question about an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancel or an empty selection gives no value; otherwise the first selected file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return S(dialog.selectedFiles().front());
  });
}

std::optional<std::string> QtUserInterface::ChooseFolder(const std::string& title,
                                                         const std::string& start_folder) {
  return CallOnGuiThread([&]() -> std::optional<std::string> {
    const QString folder = QFileDialog::getExistingDirectory(DialogParent(), Q(title), Q(start_folder));
    // getExistingDirectory returns an empty string when the user cancels.
    if (folder.isEmpty()) return std::nullopt;
    return S(folder);
  });
}

std::optional<std::uint32_t> QtUserInterface::ChooseColor(std::uint32_t initial) {
  return CallOnGuiThread([&]() -> std::optional<std::uint32_t> {
    // The colour is packed with red in the low byte, then green, then blue; bits above 23 are
    // ignored, so 0x0000FF is pure red.
    const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                       static_cast<int>((initial >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, DialogParent());
    if (!chosen.isValid()) return std::nullopt;
    // Repacked in the same byte order; any alpha is dropped.
    return static_cast<std::uint32_t>(chosen.red()) | (static_cast<std::uint32_t>(chosen.green()) << 8) |
           (static_cast<std::uint32_t>(chosen.blue()) << 16);
  });
}

void QtUserInterface::SetClipboardText(const std::string& text) {
  CallOnGuiThread([&] { QGuiApplication::clipboard()->setText(Q(text)); });
}

std::string QtUserInterface::ClipboardText() {
  return CallOnGuiThread([] { return S(QGuiApplication::clipboard()->text()); });
}

void QtUserInterface::OpenInBrowser(const std::string& file_or_url) {
  CallOnGuiThread([&] { QDesktopServices::openUrl(BrowserUrl(Q(file_or_url))); });
}

void QtUserInterface::BeginBusy() {
  // Qt stacks override cursors, so each BeginBusy needs one EndBusy before the normal cursor
  // returns.
  CallOnGuiThread([] { QApplication::setOverrideCursor(Qt::WaitCursor); });
}

void QtUserInterface::EndBusy() {
  CallOnGuiThread([] { QApplication::restoreOverrideCursor(); });
}

}  // namespace zarvenna
