#pragma once
// F1 in the image map editor: the focused control's help context (or its
// parents') as a context pop-up through the help seam; context 1 opens the
// help window instead.
#include <QObject>
#include <functional>

namespace imagemap {

class TAppHelp : public QObject {
  Q_OBJECT
 public:
  TAppHelp(QObject* parent, std::function<void()> normalHelp);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> normalHelp_;
};

}  // namespace imagemap
