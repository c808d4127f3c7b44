#pragma once
// The form controls a cell can hold (the select list is in listbox.h). Each
// is the control that looks most like it, with its element's attributes as
// fields: texts written as they stand and left out when empty, and flags.
// Setting a field does not change the look; whoever sets it also sets the
// control's text or caption.
#include <string>

#include "tableform/model/attributes.h"
#include "tableform/model/bevelpanel.h"
#include "tableform/model/cellobject.h"
#include "tableform/model/controls.h"
#include "tableform/model/imagecontrol.h"

namespace tableform {

// TEXTAREA with NAME, ROWS, COLS and InitialText as its content.
class TCTextArea : public TMemo, public TCellObject {
  Q_OBJECT

 public:
  explicit TCTextArea(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::TextArea; }

  const std::string& GetHTMLName() const { return htmlName_; }
  void SetHTMLName(const std::string& v) { htmlName_ = v; }
  const std::string& GetInitialText() const { return initialText_; }
  void SetInitialText(const std::string& v) { initialText_ = v; }
  const std::string& GetHTMLRows() const { return htmlRows_; }
  void SetHTMLRows(const std::string& v) { htmlRows_ = v; }
  const std::string& GetHTMLCols() const { return htmlCols_; }
  void SetHTMLCols(const std::string& v) { htmlCols_ = v; }

 private:
  std::string htmlName_, initialText_, htmlRows_, htmlCols_;
};

// INPUT TYPE="text".
class TCTextBox : public TEditControl, public TCellObject, public TTextInputFields {
  Q_OBJECT

 public:
  explicit TCTextBox(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::TextBox; }
};

// INPUT TYPE="radio".
class TCRadioButton : public TRadioControl, public TCellObject, public TCheckFields {
  Q_OBJECT

 public:
  explicit TCRadioButton(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::Radio; }
};

// INPUT TYPE="image".
class TCImage : public TImageControl, public TCellObject {
  Q_OBJECT

 public:
  explicit TCImage(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::Image; }

  const std::string& GetHTMLName() const { return htmlName_; }
  void SetHTMLName(const std::string& v) { htmlName_ = v; }
  const std::string& GetHTMLSrc() const { return htmlSrc_; }
  void SetHTMLSrc(const std::string& v) { htmlSrc_ = v; }

 private:
  std::string htmlName_, htmlSrc_;
};

// INPUT TYPE="checkbox".
class TCCheckBox : public TCheckControl, public TCellObject, public TCheckFields {
  Q_OBJECT

 public:
  explicit TCCheckBox(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::CheckBox; }
};

// INPUT TYPE="reset"; on the canvas a bevelled panel whose caption is the button's text.
class TCResetButton : public TBevelPanel, public TCellObject {
  Q_OBJECT

 public:
  explicit TCResetButton(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::ResetButton; }

  const std::string& GetHTMLValue() const { return htmlValue_; }
  void SetHTMLValue(const std::string& v) { htmlValue_ = v; }

 private:
  std::string htmlValue_;
};

// INPUT TYPE="submit"; looks like the reset button.
class TCSubmitButton : public TBevelPanel, public TCellObject {
  Q_OBJECT

 public:
  explicit TCSubmitButton(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::SubmitButton; }

  const std::string& GetHTMLName() const { return htmlName_; }
  void SetHTMLName(const std::string& v) { htmlName_ = v; }
  const std::string& GetHTMLValue() const { return htmlValue_; }
  void SetHTMLValue(const std::string& v) { htmlValue_ = v; }

 private:
  std::string htmlName_, htmlValue_;
};

// INPUT TYPE="password".
class TCPassword : public TEditControl, public TCellObject, public TTextInputFields {
  Q_OBJECT

 public:
  explicit TCPassword(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::Password; }
};

// INPUT TYPE="hidden". Its two fields are public; it has no accessors.
class TCHidden : public TEditControl, public TCellObject {
  Q_OBJECT

 public:
  explicit TCHidden(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::Hidden; }

  std::string HTMLName;
  std::string HTMLValue;
};

}  // namespace tableform
