#pragma once
// A picture made in memory in a scroll area, with the link fields and a
// recording info channel that answers "MOVE" with the picture's origin and
// frees the newest region on a cancel word, as the main window does.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "imagemap/canvas/baseregion.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"

namespace imagemap {

class RegionFixture {
 public:
  RegionFixture() {
    window.resize(360, 300);
    auto* layout = new QVBoxLayout(&window);
    scroll = new QScrollArea(&window);
    content = new QWidget;
    content->resize(kWidth, kHeight);
    picture = new QLabel(content);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setGeometry(0, 0, kWidth, kHeight);
    scroll->setWidget(content);
    target = new QLineEdit(&window);
    url = new QComboBox(&window);
    url->setEditable(true);
    layout->addWidget(scroll, 1);
    layout->addWidget(url);
    layout->addWidget(target);
    info.OnChange = [this] { OnWord(); };
    window.show();
  }

  template <class R>
  R* NewRegion() {
    auto* r = new R(content);
    r->setGeometry(0, 0, kWidth, kHeight);
    r->Links.info = &info;
    r->Links.target = target;
    r->Links.url = url;
    r->Links.scrollBox = scroll;
    r->Links.askHotSpot = [this](QWidget*) {
      ++prompts;
      return answer;
    };
    r->show();
    r->raise();
    newest = r;
    return r;
  }

  // Words other than "MOVE" and the emptied text, in order.
  std::vector<std::string> Words() const {
    std::vector<std::string> out;
    for (const auto& w : words)
      if (w != "MOVE" && !w.empty()) out.push_back(w);
    return out;
  }

  // How far the screen positions the events carry lie from where the
  // program thinks its window stands (a window system that has not told it
  // its true place yet); zero by default.
  static inline QPoint globalSkew;

  static void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint p) {
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p) + globalSkew), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  static void Press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    Send(w, QEvent::MouseButtonPress, b, b, p);
  }
  static void Move(QWidget* w, QPoint p, Qt::MouseButtons b = Qt::LeftButton) {
    Send(w, QEvent::MouseMove, Qt::NoButton, b, p);
  }
  static void Release(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    Send(w, QEvent::MouseButtonRelease, b, Qt::NoButton, p);
  }
  // Press, moves through the points, release at the last.
  static void Drag(QWidget* w, std::initializer_list<QPoint> points) {
    const QPoint* p = points.begin();
    Press(w, *p);
    for (const QPoint& q : points) Move(w, q);
    Release(w, *(points.end() - 1));
  }

  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  platform::ScriptedDialogs dialogs;
  QWidget window;
  QScrollArea* scroll = nullptr;
  QWidget* content = nullptr;
  QLabel* picture = nullptr;
  QLineEdit* target = nullptr;
  QComboBox* url = nullptr;
  TInfoChannel info;
  std::vector<std::string> words;
  std::optional<THotSpotLink> answer = THotSpotLink{"page.htm", "_top", "A page"};
  int prompts = 0;
  QPointer<TBaseRegion> newest;

 private:
  void OnWord() {
    words.push_back(info.Text());
    const std::string& w = info.Text();
    if (w == "MOVE") {
      info.XPos = picture->x();
      info.YPos = picture->y();
    } else if (w.rfind("CANCEL", 0) == 0 && newest) {
      newest->deleteLater();
      info.SetText("DRAWN");
    }
  }
};

}  // namespace imagemap
