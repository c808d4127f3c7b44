#include "common/ui/startupprobe.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace vorrel {
namespace {

// Writes the byte once the first paint event of the watched window is done.
class FirstPaintProbe : public QObject {
 public:
  FirstPaintProbe(QWidget* window, int fd) : QObject(window), fd_(fd) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      // The paint itself runs first: the byte goes when the event loop is back.
      QMetaObject::invokeMethod(
          this, [this] {
            const char byte = 'p';
            while (::write(fd_, &byte, 1) < 0 && errno == EINTR) {
            }
            ::close(fd_);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  int fd_;
  bool done_ = false;
};

}  // namespace

void ReportFirstPaint(QWidget* window) {
  const char* value = std::getenv("VORREL_FIRST_PAINT_FD");
  if (!window || !value || !*value) return;
  char* end = nullptr;
  const long fd = std::strtol(value, &end, 10);
  if (*end != '\0' || fd < 3 || fd > 1024) return;
  window->installEventFilter(new FirstPaintProbe(window, int(fd)));
}

}  // namespace vorrel
