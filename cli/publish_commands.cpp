// `publish` and `publish-frontpage`: an album's site, or the front page and
// its icons, to an FTP server, one line per file ("uploaded PATH" or
// "failed PATH: REASON"), a non-zero status when anything did not go.
//
// The password is never taken from the command line, where any user could
// read it in the process list: it comes from the stored settings, standard
// input (--password-stdin) or the ZARVENNA_FTP_PASSWORD variable.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/album_access.h"
#include "cli/commands.h"
#include "cli/terminal_progress.h"
#include "document/settings_locations.h"
#include "document/talbum.h"
#include "frontpage/front_page.h"
#include "platform/main_thread.h"
#include "platform/user_interface.h"
#include "publish/publish_dialog.h"
#include "publish/thread_publish.h"

namespace zarvenna::cli {
namespace {

// One instance backs both commands. Album, pictures and the --no- flags belong to publish, dest
// belongs to publish-frontpage, and the connection options belong to both.
struct PublishArgs {
  std::string album;
  std::string server, dir, user, ca_file, dest;
  bool password_stdin = false;
  bool save_password = false;
  bool no_images = false, no_thumbnails = false, no_pages = false;
  std::vector<std::string> pictures;
};

// Turns every backslash into a slash, so img\a.jpg prints as img/a.jpg; only the failed lines use
// it.
std::string Slashed(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// Answers the dialog's one question with Yes: naming the command is the
// confirmation. Everything else goes to the terminal as before.
class ConfirmingUi final : public UserInterface {
 public:
  // inner_ is declared before installed_, so inner_ is bound by the time installed_ is built from
  // *this; reordering the members would change that.
  explicit ConfirmingUi(UserInterface& inner) : inner_(inner), installed_(*this) {}
  void ShowMessage(MessageKind kind, const std::string& text) override {
    inner_.ShowMessage(kind, text);
  }
  // The text and the buttons offered are ignored.
  Answer Confirm(const std::string&, Buttons) override { return Answer::kYes; }
  std::vector<std::string> ChooseOpenFiles(const FileDialogRequest& r) override {
    return inner_.ChooseOpenFiles(r);
  }
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& r) override {
    return inner_.ChooseSaveFile(r);
  }
  std::optional<std::string> ChooseFolder(const std::string& t, const std::string& s) override {
    return inner_.ChooseFolder(t, s);
  }
  std::optional<std::uint32_t> ChooseColor(std::uint32_t c) override { return inner_.ChooseColor(c); }
  void SetClipboardText(const std::string& t) override { inner_.SetClipboardText(t); }
  std::string ClipboardText() override { return inner_.ClipboardText(); }
  void OpenInBrowser(const std::string& f) override { inner_.OpenInBrowser(f); }
  // Busy calls are dropped rather than passed on to the inner interface.
  void BeginBusy() override {}
  void EndBusy() override {}

 private:
  UserInterface& inner_;
  ScopedUserInterface installed_;
};

void FillFields(PublishDialog& dialog, const PublishArgs& args) {
  // Only options given override what the dialog already holds, so a server, directory or user
  // stored earlier is kept when the option is left out.
  if (!args.server.empty()) dialog.edtSrvName = args.server;
  if (!args.dir.empty()) dialog.edtDir = args.dir;
  if (!args.user.empty()) dialog.edtUsr = args.user;
  if (args.password_stdin) {
    std::string line;
    // Only the first line of standard input is read, and a trailing carriage return is cut, so a
    // line ending in CRLF gives the same password.
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    dialog.edtPwd = line;
  } else if (const char* env = std::getenv("ZARVENNA_FTP_PASSWORD"); env != nullptr) {
    dialog.edtPwd = env;
  }
  // The flag can only turn saving on, never off.
  if (args.save_password) dialog.chkSvPass = true;
  dialog.ca_file = args.ca_file;
  // Checked after filling, so a server from the stored settings is enough.
  if (dialog.edtSrvName.empty()) throw Failure("no FTP server: give --server");
}

void Reporters(PublishDialog& dialog, bool& any_failed) {
  dialog.on_uploaded = [](const std::string& path) { std::printf("uploaded %s\n", path.c_str()); };
  // any_failed is held by reference, so the caller's bool must still exist whenever the dialog
  // reports a failure.
  dialog.on_failed = [&any_failed](const std::string& path, const std::string& reason) {
    any_failed = true;
    std::printf("failed %s: %s\n", Slashed(path).c_str(), reason.c_str());
  };
}

void Publish(const PublishArgs& args) {
  const std::string album_file = ExistingAlbumFile(args.album);
  TINI settings(SettingsFilePath());
  TAlbum album(album_file);
  ConfirmingUi ui(Ui());
  PublishDialog dialog(settings);
  std::vector<PublishRow> rows;
  // Every album picture gets a row. It is ticked when no names were given, or when one of them,
  // through ListedName, is this picture.
  for (const std::string& picture : album.Pictures()) {
    bool wanted = args.pictures.empty();
    for (const std::string& named : args.pictures) wanted = wanted || album.ListedName(named) == picture;
    rows.push_back({picture, "", "", wanted});
  }
  // Names are validated only after the rows are built, but still before anything is prepared or
  // sent.
  for (const std::string& named : args.pictures) {
    if (!album.HasPicture(named)) throw Failure(named + " is not a picture of " + album_file);
  }
  if (!dialog.PrepareForAlbum(&album, rows)) throw Failure("nothing was published");
  // Filled after PrepareForAlbum, so the options override what it loaded.
  FillFields(dialog, args);
  dialog.chkImage = !args.no_images;
  dialog.chkThumb = !args.no_thumbnails;
  dialog.chkText = !args.no_pages;
  // Sizes are recomputed after the three parts are chosen.
  dialog.UpdateSizes();
  bool any_failed = false;
  Reporters(dialog, any_failed);
  PublishOutcome outcome = dialog.btnPublishClick([](const std::string&) {});
  dialog.FormClose();
  // Only kClose goes on to the upload below; any other outcome ends the command here.
  if (outcome != PublishOutcome::kClose) throw Failure("the album was not published");

  EventLoop main;
  // The FTP connection is moved out of the dialog into the worker, with its own handler for the
  // uploaded lines.
  auto ftp = dialog.TakeFtp();
  ftp->SetUploadedHandler([](const std::string& path) { std::printf("uploaded %s\n", path.c_str()); });
  auto worker = std::make_unique<TThreadPublish>(
      main, std::make_unique<TerminalProgress>(""), std::move(ftp), dialog.SelectedPictures(),
      dialog.Parts(), dialog.RemoteAlbumDir(), dialog.LocalAlbumDir());
  std::vector<std::string> failed;
  bool cancelled = false;
  InterruptCancelsWorkers interrupt;
  // failed and cancelled are set by the finish callback and read only once the loop below has no
  // worker running.
  TThreadProg::Launch(std::move(worker), [&](TThreadProg& ended) {
    failed = static_cast<TThreadPublish&>(ended).Failed();
    cancelled = ended.Terminated();
  });
  main.ProcessUntil([&] {
    interrupt.Poll();
    return TThreadProg::RunningCount() == 0;
  });
  for (const std::string& path : failed) std::printf("failed %s: not stored\n", Slashed(path).c_str());
  // Cancelling is reported before failures, so a cancelled run says only "cancelled" after listing
  // what was not stored.
  if (cancelled) throw Failure("cancelled");
  if (any_failed || !failed.empty()) throw Failure("not every file was published");
}

void PublishFrontPage(const PublishArgs& args) {
  TINI settings(SettingsFilePath());
  ConfirmingUi ui(Ui());
  PublishDialog dialog(settings);
  // What PrepareForFrontPage returns is ignored; the outcome of the click decides.
  static_cast<void>(dialog.PrepareForFrontPage());
  FillFields(dialog, args);
  if (!args.dest.empty()) dialog.edtFPName = args.dest;
  bool any_failed = false;
  Reporters(dialog, any_failed);
  // The second callback lists a page's images by opening the page against the templates folder; a
  // page that does not open gives no images.
  PublishOutcome outcome = dialog.btnPublishClick(
      [](const std::string&) {},
      [](const std::string& page) {
        auto opened = TZAFrontPage::Open(page, TemplatesDir());
        return opened.ok() ? opened.value().ImageFileNames() : std::vector<std::string>{};
      });
  dialog.FormClose();
  // Unlike publish, only kDone counts here, and any failed file also fails the command.
  if (outcome != PublishOutcome::kDone || any_failed) {
    throw Failure("the front page was not published completely");
  }
}

// Both commands get the same options, bound to the same shared PublishArgs.
void AddConnectionOptions(CLI::App* command, PublishArgs& args) {
  command->add_option("--server", args.server, "FTP server: host, host:port, ftp:// or ftps://");
  command->add_option("--dir", args.dir, "base directory on the server");
  command->add_option("--user", args.user, "user name");
  command->add_flag("--password-stdin", args.password_stdin,
                    "read the password from the first line of standard input");
  command->add_flag("--save-password", args.save_password, "store the password (disguised)");
  command->add_option("--ca-file", args.ca_file, "CA certificates to check an ftps server against");
}

}  // namespace

void RegisterPublishCommands(CLI::App& app) {
  // Shared with both callbacks so the parsed values outlive this function.
  auto args = std::make_shared<PublishArgs>();
  CLI::App* publish = app.add_subcommand("publish", "upload an album's web site by FTP");
  publish->add_option("album", args->album, "album file (.palb)")->required();
  publish->add_option("pictures", args->pictures, "pictures to upload (all when none)");
  AddConnectionOptions(publish, *args);
  publish->add_flag("--no-images", args->no_images, "leave out the display pictures");
  publish->add_flag("--no-thumbnails", args->no_thumbnails, "leave out the thumbnails");
  publish->add_flag("--no-pages", args->no_pages, "leave out the picture pages");
  publish->callback([args] { Publish(*args); });

  CLI::App* front = app.add_subcommand("publish-frontpage", "upload the front page and its icons");
  AddConnectionOptions(front, *args);
  front->add_option("--dest", args->dest, "remote file name (default index.html)");
  front->callback([args] { PublishFrontPage(*args); });
}

}  // namespace zarvenna::cli
