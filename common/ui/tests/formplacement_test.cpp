// Where a gradient-caption dialog opens when it asks to be centred before
// its layout has given it its size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include "common/ui/gradientform.h"
#include "platform/qtdialogs/desktop.h"

namespace {

// A dialog that centres itself while it is built, as the tools' dialogs do,
// and only then gets controls that make it larger.
class GrowingDialog : public vorrel::TGradientForm {
 public:
  explicit GrowingDialog(QWidget* parent) : TGradientForm(parent) {
    SetCaption("Edit Cell Properties");
    CentreOnScreen();
    auto* body = new QWidget(ClientArea());
    body->setFixedSize(380, 420);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(body);
  }
};

TEST(GradientFormPlacement, ADialogCentredWhileBuiltOpensCentredOverItsWindowAtItsFinalSize) {
  platform::WatchDialogPlacement();
  QWidget window;
  window.setWindowTitle("Serving window");
  window.setGeometry(120, 60, 560, 480);
  window.show();

  GrowingDialog dialog(&window);
  QRect seen;
  QTimer::singleShot(50, [&] {
    seen = dialog.geometry();
    dialog.reject();
  });
  dialog.exec();
  ASSERT_TRUE(seen.isValid());
  EXPECT_GE(seen.width(), 380);
  const QPoint off = seen.center() - window.geometry().center();
  EXPECT_LE(off.manhattanLength(), 2) << "dialog at " << seen.x() << "," << seen.y() << " size " << seen.width()
                                      << "x" << seen.height();
}

}  // namespace
