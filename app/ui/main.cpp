// zarvenna: the desktop program. Its one optional parameter is an album
// (".palb") or group (".galb") file to open.
#include <QApplication>

#include "app/ui/qt_main_thread.h"
#include "app/ui/qt_user_interface.h"
#include "app/ui/tfrm_main.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zarvenna");
  QApplication::setApplicationDisplayName("Zarvenna");

  zarvenna::QtUserInterface ui;
  zarvenna::ScopedUserInterface installed(ui);
  zarvenna::QtMainThread main_thread;

  zarvenna::TfrmMain window(main_thread);
  window.show();
  QApplication::processEvents();  // drawn before an album is read
  if (argc > 1) window.OpenStartParameter(argv[1]);
  return QApplication::exec();
}
