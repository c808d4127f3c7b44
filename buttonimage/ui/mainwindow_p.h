#pragma once
// What the window's source files (the window and its five tool pages) share.
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QString>
#include <exception>
#include <functional>
#include <string>

#include "buttonimage/ui/mainwindow.h"
#include "common/paths.h"
#include "common/ui/whatsthis.h"
#include "platform/dialogs.h"

namespace buttonimage {

inline QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string u(const QString& s) { return s.toUtf8().toStdString(); }

// A label that answers a click (the colour swatches), and Space or Enter
// once Tab has come to it.
class ClickLabel : public QLabel {
 public:
  explicit ClickLabel(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::StrongFocus); }
  std::function<void()> onClick;
 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) onClick();
  }
  void keyPressEvent(QKeyEvent* e) override {
    const int key = e->key();
    if (e->modifiers() == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
      if (onClick) onClick();
      return;
    }
    QLabel::keyPressEvent(e);
  }
};

template <class F> void TForm1::Guard(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    vorrel::NormalCursor();
    platform::ShowMessage(e.what());
  }
}

}  // namespace buttonimage
