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

template <class F> void TForm1::Guard(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    vorrel::NormalCursor();
    platform::ShowMessage(e.what());
  }
}

}  // namespace buttonimage
