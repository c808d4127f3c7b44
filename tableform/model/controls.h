#pragma once
// The class library's controls as the table canvas uses them: memo, edit,
// radio button, check box and combo box, each with the canvas event hooks.
// Controls made inert (every form control is) ignore clicks and keys: a click
// on the canvas selects an object, it never ticks a box or opens a list.
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "tableform/model/canvascontrol.h"

namespace tableform {

// A multi-line edit whose text is a byte string kept exactly as set: HTML read
// from a page goes back out unchanged. Text the user types is taken with
// CR LF line breaks.
class TMemo : public QPlainTextEdit, public TControlEvents {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  // Horizontal and vertical scroll bars always shown, no word wrap.
  void SetBothScrollBars();
  bool Inert() const { return inert_; }
  void SetInert(bool on);

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  std::string text_;
  bool settingText_ = false;
  bool inert_ = false;
};

class TEditControl : public QLineEdit, public TControlEvents {
  Q_OBJECT

 public:
  explicit TEditControl(QWidget* parent = nullptr);

  std::string Text() const { return text().toUtf8().toStdString(); }
  void SetText(const std::string& text) { setText(QString::fromUtf8(text)); }
  // Shows every character as this one; 0 shows the text itself.
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char c);

 protected:
  bool event(QEvent* event) override;

 private:
  char passwordChar_ = 0;
};

class TRadioControl : public QRadioButton, public TControlEvents {
  Q_OBJECT

 public:
  explicit TRadioControl(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
};

class TCheckControl : public QCheckBox, public TControlEvents {
  Q_OBJECT

 public:
  explicit TCheckControl(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
};

// The class library's combo box with its mouse events available to the
// canvas, so that a select control is dragged like any other object.
class TMouseComboBox : public QComboBox, public TControlEvents {
  Q_OBJECT

 public:
  explicit TMouseComboBox(QWidget* parent = nullptr);

  // The list's entries; none of them is shown until one is chosen.
  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;
  void showPopup() override;

 protected:
  bool event(QEvent* event) override;
};

}  // namespace tableform
