#include "tableform/ui/loadingwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace tableform {

TfrmLoading::TfrmLoading(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow) {
  setObjectName("frmLoading");
  setWindowTitle("Loading Table");
  setFixedSize(313, 82);

  panHeading = new QFrame(this);
  panHeading->setObjectName("panHeading");
  panHeading->setGeometry(0, 0, 313, 23);
  panHeading->setFrameShape(QFrame::Panel);
  panHeading->setFrameShadow(QFrame::Raised);
  lbTitle = new QLabel("Loading Table ", panHeading);
  lbTitle->setObjectName("lbTitle");
  lbTitle->setGeometry(0, 0, 313, 23);
  lbTitle->setAlignment(Qt::AlignCenter);
  lbTitle->setWordWrap(true);
  QFont titleFont = lbTitle->font();
  titleFont.setPixelSize(16);
  lbTitle->setFont(titleFont);
  QPalette titlePalette = lbTitle->palette();
  titlePalette.setColor(QPalette::WindowText, Qt::black);
  lbTitle->setPalette(titlePalette);

  panStatus = new QFrame(this);
  panStatus->setObjectName("panStatus");
  panStatus->setGeometry(0, 23, 313, 59);
  panStatus->setFrameShape(QFrame::Panel);
  panStatus->setFrameShadow(QFrame::Raised);
  lblStatusCaption = new QLabel("Status :", panStatus);
  lblStatusCaption->setObjectName("lblStatusCaption");
  lblStatusCaption->setGeometry(2, 20, 49, 18);
  lblStatusCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  panStatusText = new QFrame(panStatus);
  panStatusText->setObjectName("panStatusText");
  panStatusText->setGeometry(53, 20, 258, 18);
  panStatusText->setFrameShape(QFrame::Panel);
  panStatusText->setFrameShadow(QFrame::Sunken);
  lblStatus = new QLabel(panStatusText);
  lblStatus->setObjectName("lblStatus");
  lblStatus->setGeometry(1, 1, 256, 16);
}

void TfrmLoading::SetStatus(const std::string& text) {
  lblStatus->setText(QString::fromUtf8(text));
  // The caller's next step holds the GUI thread: paint now, not later. A window
  // shown a moment ago is first let through its expose events, without user
  // input, so that it can be painted at all.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  repaint();
  sinceEvents_.start();
}

void TfrmLoading::KeepPainting() {
  // A tenth of the longest pause a window may take between two paints.
  constexpr qint64 kEveryMs = 25;
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEveryMs) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  sinceEvents_.start();
}

std::string TfrmLoading::Status() const { return lblStatus->text().toUtf8().toStdString(); }

bool TfrmLoading::event(QEvent* e) {
  // Centred when shown as well as on activation: a window manager may show
  // a window that does not take the focus without activating it.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) FormActivate();
  return QWidget::event(e);
}

void TfrmLoading::FormActivate() {
  if (!mainWindow_) return;
  const QRect main = mainWindow_->frameGeometry();
  const QRect own = frameGeometry();
  move(main.left() + (main.width() - own.width()) / 2,
       main.top() + (main.height() - own.height()) / 2);
}

}  // namespace tableform
