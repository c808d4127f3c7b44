#include "common/ui/colourpanel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include "common/colourentry.h"
#include "common/ui/colourpicker.h"
#include "common/ui/colourwidgets.h"
#include "common/ui/vorrcombo.h"
#include "platform/dialogs.h"

namespace vorrel {

// The inner combo: its list is rebuilt as it drops down.
class TColourCombo : public TVorrCombo {
 public:
  using TVorrCombo::TVorrCombo;
  std::function<void()> OnDropDown;
  void showPopup() override {
    if (OnDropDown) OnDropDown();
    TVorrCombo::showPopup();
  }
};

namespace {
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
const char* const kHexChars = "1234567890abcdef";
const char* const kRgbChars = "1234567890,";
}  // namespace

TVorrColourPicker::TVorrColourPicker(QWidget* parent) : QFrame(parent) {
  setObjectName("VorrColourPicker");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  resize(113, 27);
  combo_ = new TColourCombo(this);
  combo_->setObjectName("cmbColour");
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setGeometry(3, 3, width() - 29, height() - 6);
  button_ = new QToolButton(this);
  button_->setObjectName("btnPicker");
  button_->setGeometry(combo_->x() + combo_->width() + 2, 3, 21, 21);
  button_->setToolTip("Color Picker");
  ApplyEntryMode();
  connect(combo_, &QComboBox::editTextChanged, this, [this] { TextChanged(); });
  connect(combo_, &QComboBox::activated, this, [this](int i) { ComboClick(i); });
  combo_->OnDropDown = [this] { ComboDropDown(); };
  // Installed after the combo's own filter, so the form switches before the
  // new form's character rules see the key.
  combo_->lineEdit()->installEventFilter(this);
  connect(button_, &QToolButton::clicked, this, [this] { OpenColourPicker(); });
  DrawButtonGlyph();
  SetPanelColour(palette().color(QPalette::Button));
}

TVorrCombo* TVorrColourPicker::Combo() const { return combo_; }

void TVorrColourPicker::DrawButtonGlyph() {
  QPixmap glyph(button_->width() - 3, button_->height() - 3);
  glyph.fill(Qt::transparent);
  QPainter p(&glyph);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::black);
  const int w = glyph.width() / 2, h = glyph.height() / 2;
  const QColor colours[4] = {Qt::red, Qt::blue, Qt::yellow, Qt::green};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(colours[i]);
    p.drawEllipse(QRect((i % 2) * w, (i / 2) * h, w - 1, h - 1));
  }
  p.end();
  button_->setIcon(QIcon(glyph));
  button_->setIconSize(glyph.size());
}

void TVorrColourPicker::LayoutParts() {
  combo_->setGeometry(3, 3, std::max(width() - 29, 10), height() - 6);
  button_->move(combo_->x() + combo_->width() + 2, 3);
}

void TVorrColourPicker::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  LayoutParts();
}

std::string TVorrColourPicker::Text() const { return combo_->Text(); }

void TVorrColourPicker::SetText(const std::string& text) {
  // Handled once, below, also when the text was already this.
  changing_ = true;
  combo_->SetText(text);
  changing_ = false;
  ComboChange();
}

void TVorrColourPicker::SetRgbMode(bool rgb) {
  rgb_ = rgb;
  ApplyEntryMode();
}

void TVorrColourPicker::ApplyEntryMode() {
  // The hex form's six characters are kept by the key handling rather than a
  // maximum length, which would also cut texts set by program ("#FF0000").
  combo_->AllowChars = rgb_ ? kRgbChars : kHexChars;
}

bool TVorrColourPicker::IsValidColour() {
  bool above = false;
  const std::string t = Text();
  bool valid = IsValidColourText(t, rgb_, &above);
  if (rgb_ && above && Warnings) platform::ShowMessage("All values must be between 0 and 255.");
  // A hex entry is a colour only when its six characters are hexadecimal.
  if (valid && !rgb_ && !EntryColour(t, false)) valid = false;
  return valid;
}

std::string TVorrColourPicker::GetHexText() const { return valid_ ? ColorToHex(colour_) : std::string(); }

QColor TVorrColourPicker::ShownColour() const { return palette().color(QPalette::Window); }

void TVorrColourPicker::SetPanelColour(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::Window, c);
  setPalette(p);
}

void TVorrColourPicker::TextChanged() {
  if (changing_) return;
  // Choosing an item of the list (from the list, or with the arrow keys or
  // the wheel) sets the item's text and then reports the choice, which
  // handles the text once, in the form of the item chosen (ComboClick). A
  // text the program set to an item's text without such a report is handled
  // when control returns to the event loop.
  const int index = combo_->currentIndex();
  if (!combo_->lineEdit()->isModified() && index >= 0 && combo_->currentText() == combo_->itemText(index)) {
    const unsigned ticket = ++handled_;
    QTimer::singleShot(0, this, [this, ticket] {
      if (ticket == handled_) ComboChange();
    });
    return;
  }
  ComboChange();
}

void TVorrColourPicker::ComboChange() {
  if (changing_) return;
  ++handled_;  // a change handled now leaves none waiting
  changing_ = true;
  const QColor face = QWidget::palette().color(QPalette::Button);
  if (rgb_) {
    valid_ = IsValidColour();
    if (valid_) colour_ = *EntryColour(Text(), true);
    SetPanelColour(valid_ ? ToQColor(colour_) : face);
  } else {
    std::string t = Text();
    if (!t.empty() && t[0] == '#') {
      t.erase(0, 1);
      const int caret = combo_->lineEdit()->cursorPosition();
      combo_->lineEdit()->setText(q(t));
      combo_->lineEdit()->setCursorPosition(std::max(caret - 1, 0));
    }
    valid_ = IsValidColour();
    if (valid_) {
      colour_ = *EntryColour(t, false);
      SetPanelColour(ToQColor(colour_));
    } else {
      if (IsValidColourText(t, false))
        platform::ShowMessage(
            "HTML colours must be entered using hexadecimal characters.  This includes the numbers from 0 to 9 "
            "and the letters from A to F.");
      SetPanelColour(face);
    }
  }
  changing_ = false;
  if (OnChange) OnChange();
}

void TVorrColourPicker::ComboDropDown() {
  const bool valid = valid_;
  const TColor c = colour_;
  const std::string text = Text();
  changing_ = true;
  combo_->clear();
  if (valid) {
    combo_->addItem(q(rgb_ ? ColorToHex(c) : text));
    combo_->addItem(q(rgb_ ? text : ColorToRGBText(c)));
  }
  combo_->lineEdit()->setText(q(text));
  changing_ = false;
}

void TVorrColourPicker::ComboClick(int index) {
  SetRgbMode(index != 0);
  ComboChange();
}

bool TVorrColourPicker::ComboKeyDown(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter && (e->modifiers() & Qt::ControlModifier)) {
    OpenColourPicker();
    return true;
  }
  if (!rgb_ && (e->key() == Qt::Key_Comma || e->text() == ",")) {
    SwitchToRGBEntry();
    SetRgbMode(true);
    ComboChange();
    return valid_;  // a complete colour swallows the comma
  }
  if (rgb_ && e->key() >= Qt::Key_A && e->key() <= Qt::Key_F && !(e->modifiers() & Qt::ControlModifier)) {
    SwitchToHexEntry();
    SetRgbMode(false);
    return false;  // the letter is typed in the hex form
  }
  // The hex form holds six characters at most.
  if (!rgb_ && !e->text().isEmpty() && e->text()[0].isPrint() && !combo_->lineEdit()->hasSelectedText() &&
      combo_->lineEdit()->text().size() >= 6)
    return true;
  return false;
}

void TVorrColourPicker::SwitchToRGBEntry() {
  const std::string t = HexEntryToRGBText(Text());
  if (t == Text()) return;
  changing_ = true;
  combo_->lineEdit()->setText(q(t));
  combo_->lineEdit()->end(false);
  changing_ = false;
}

void TVorrColourPicker::SwitchToHexEntry() {
  const std::string t = RGBEntryToHexText(Text());
  changing_ = true;
  combo_->lineEdit()->setText(q(t));
  combo_->lineEdit()->end(false);
  changing_ = false;
}

bool TVorrColourPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == combo_->lineEdit() && event->type() == QEvent::KeyPress && ComboKeyDown(static_cast<QKeyEvent*>(event)))
    return true;
  return QFrame::eventFilter(watched, event);
}

void TVorrColourPicker::OpenColourPicker() {
  TfrmColorPicker picker(this);
  if (valid_) picker.SetStartColour(colour_);
  if (picker.ShowModal() == platform::ModalResult::OK) SetColourValue(picker.ChosenColour());
  if (OnClick) OnClick();
}

void TVorrColourPicker::SetColourValue(TColor colour) {
  changing_ = true;
  combo_->SetText(rgb_ ? ColorToRGBText(colour) : ColorToHex(colour));
  changing_ = false;
  ComboChange();
}

}  // namespace vorrel
