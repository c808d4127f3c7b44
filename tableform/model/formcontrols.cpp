// Construction of the form controls: the base control's own, and for the
// text area, which stands for a read-only memo, inert like every control.
#include "tableform/model/formcontrols.h"
#include "tableform/model/listbox.h"

namespace tableform {

TCTextArea::TCTextArea(QWidget* parent) : TMemo(parent) { SetInert(true); }
TCTextBox::TCTextBox(QWidget* parent) : TEditControl(parent) {}
TCRadioButton::TCRadioButton(QWidget* parent) : TRadioControl(parent) {}
TCImage::TCImage(QWidget* parent) : TImageControl(parent) {}
TCCheckBox::TCCheckBox(QWidget* parent) : TCheckControl(parent) {}
TCResetButton::TCResetButton(QWidget* parent) : TBevelPanel(parent) {}
TCSubmitButton::TCSubmitButton(QWidget* parent) : TBevelPanel(parent) {}
TCPassword::TCPassword(QWidget* parent) : TEditControl(parent) {}
TCHidden::TCHidden(QWidget* parent) : TEditControl(parent) {}
TCListBox::TCListBox(QWidget* parent) : TMouseComboBox(parent) {}

void TCListBox::ShowOptions() {
  std::vector<std::string> texts;
  int shown = -1;
  for (const TOptions& option : options_) {
    if (option.Selected) shown = int(texts.size());
    texts.push_back(option.Text);
  }
  if (shown < 0 && !texts.empty()) shown = 0;
  SetItems(texts);
  setCurrentIndex(shown);
}

}  // namespace tableform
