#pragma once
// The applet's size, its distance from the surrounding text and its
// alignment: a small tool window made at start and kept for the whole run,
// shown beside the main window without being modal and hidden by itself.
#include <QDialog>

#include "textapplets/model/effecttag.h"

class QButtonGroup;
class QGroupBox;
namespace vorrel { class TVorrEdit; }
class QPushButton;

namespace textapplets {

class TfrmAppletSize : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAppletSize(QWidget* parent = nullptr);

  AppletSize Values() const;
  void SetValues(const AppletSize& values);

  vorrel::TVorrEdit* txtHorizontal;
  vorrel::TVorrEdit* txtVertical;
  vorrel::TVorrEdit* txtHorizontalGap;
  vorrel::TVorrEdit* txtVerticalGap;
  QGroupBox* rbAlign;
  QPushButton* btnClose;

  // Escape anywhere in the window hides it.
  bool FormKeyDown(int key);
  void btnCloseClick();

 protected:
  // The window sees key presses before its controls do.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  QButtonGroup* alignButtons_;
};

}  // namespace textapplets
