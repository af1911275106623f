/*
 * Implements the MainThread seam with Qt: RunAndWait and IsMainThread use gui_thread_call.h, and
 * Post queues without waiting.
 */
#include "app/ui/qt_main_thread.h"

#include "app/ui/gui_thread_call.h"

namespace zarvenna {

void QtMainThread::RunAndWait(std::function<void()> fn) { CallOnGuiThread(fn); }

void QtMainThread::Post(std::function<void()> fn) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

bool QtMainThread::IsMainThread() const { return OnGuiThread(); }

}  // namespace zarvenna
