#include "tableform/model/controls.h"

#include <QScrollBar>
#include <QSize>

namespace tableform {

namespace {

std::string WithCRLF(const QString& text) {
  std::string in = text.toUtf8().toStdString();
  std::string out;
  out.reserve(in.size());
  for (char c : in) {
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  return out;
}

// Every control starts at the class library's default size for its kind.
// Setting it explicitly also keeps Qt from growing a control that was never
// resized to its natural size when it is first shown: the canvas lays the
// cells out around the size set here, and the control must keep it.
constexpr QSize MemoSize(185, 89);
constexpr QSize EditSize(121, 21);
constexpr QSize RadioSize(113, 17);
constexpr QSize CheckSize(97, 17);
constexpr QSize ComboSize(145, 21);

void MakeInert(QWidget* w) {
  w->setFocusPolicy(Qt::NoFocus);
  w->setAcceptDrops(true);
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  resize(MemoSize);
  setAcceptDrops(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!settingText_) text_ = WithCRLF(toPlainText());
  });
}

void TMemo::SetText(const std::string& text) {
  text_ = text;
  QString shown = QString::fromUtf8(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  settingText_ = true;
  setPlainText(shown);
  settingText_ = false;
}

void TMemo::SetBothScrollBars() {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TMemo::SetInert(bool on) {
  inert_ = on;
  setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
  viewport()->setCursor(on ? Qt::ArrowCursor : Qt::IBeamCursor);
}

bool TMemo::event(QEvent* e) {
  if (DispatchControlEvent(this, e, inert_)) return true;
  return QPlainTextEdit::event(e);
}

bool TMemo::viewportEvent(QEvent* e) {
  if (DispatchControlEvent(this, e, inert_)) return true;
  return QPlainTextEdit::viewportEvent(e);
}

TEditControl::TEditControl(QWidget* parent) : QLineEdit(parent) {
  resize(EditSize);
  MakeInert(this);
}

void TEditControl::SetPasswordChar(char c) {
  passwordChar_ = c;
  if (c == 0) {
    setEchoMode(QLineEdit::Normal);
    setStyleSheet(QString());
  } else {
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                      .arg(int(static_cast<unsigned char>(c))));
  }
}

bool TEditControl::event(QEvent* e) {
  if (DispatchControlEvent(this, e, true)) return true;
  return QLineEdit::event(e);
}

TRadioControl::TRadioControl(QWidget* parent) : QRadioButton(parent) {
  resize(RadioSize);
  MakeInert(this);
  // Each button shows its own checked flag; buttons of one cell do not
  // switch each other off.
  setAutoExclusive(false);
}

bool TRadioControl::event(QEvent* e) {
  if (DispatchControlEvent(this, e, true)) return true;
  return QRadioButton::event(e);
}

TCheckControl::TCheckControl(QWidget* parent) : QCheckBox(parent) {
  resize(CheckSize);
  MakeInert(this);
}

bool TCheckControl::event(QEvent* e) {
  if (DispatchControlEvent(this, e, true)) return true;
  return QCheckBox::event(e);
}

TMouseComboBox::TMouseComboBox(QWidget* parent) : QComboBox(parent) {
  resize(ComboSize);
  MakeInert(this);
}

void TMouseComboBox::SetItems(const std::vector<std::string>& items) {
  clear();
  for (const std::string& item : items) addItem(QString::fromUtf8(item));
  setCurrentIndex(-1);
}

std::vector<std::string> TMouseComboBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0; i < count(); ++i) items.push_back(itemText(i).toUtf8().toStdString());
  return items;
}

void TMouseComboBox::showPopup() {}

bool TMouseComboBox::event(QEvent* e) {
  if (DispatchControlEvent(this, e, true)) return true;
  return QComboBox::event(e);
}

}  // namespace tableform
