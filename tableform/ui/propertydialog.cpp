/*
 * Parses and formats the number fields, keeps a colour swatch's state, and builds the dialog frame
 * that the table and cell property dialogs derive from. A derived dialog adds its own fields to
 * the Properties grid through AddNumberField and registers a check for each with AddCheck.
 * btnOkClick runs those checks in order and accepts only when all pass. Each colour row wires its
 * pick button to PickColour, which asks the platform colour dialog and hands the result to the
 * swatch, while the remove button clears the swatch directly.
 */
#include "tableform/ui/propertydialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/paths.h"
#include "common/ui/colourwidgets.h"
#include "common/ui/vorredit.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/eventguard.h"
#include "tableform/routines.h"
#include "tableform/ui/fieldhelp.h"

namespace tableform {

// Only the characters 0 to 9 pass, so a sign, a blank or a decimal point raises here before
// StrToInt is reached: "12" gives 12, "" gives -1 and "-1" raises.
int SizeFieldValue(const std::string& text) {
  if (text.empty()) return -1;
  for (char c : text)
    if (c < '0' || c > '9') throw vorrel::EConvertError("'" + text + "' is not a valid integer value");
  return vorrel::StrToInt(text);  // raises for a number too large
}

int SpanFieldValue(const std::string& text) {
  // A non-empty text goes through SizeFieldValue, so it must be all digits; then "0" gives 0 and
  // is refused below, "1000" passes and "1001" is refused.
  const int span = text.empty() ? vorrel::StrToInt(text) : SizeFieldValue(text);
  if (span < 1 || span > 1000) throw vorrel::Exception("Rowspan and Colspan must be from 1 to 1000.");
  return span;
}

// ---- the swatch -------------------------------------------------------------------

TColourSwatch::TColourSwatch(QWidget* parent) : QLineEdit(parent) {
  setEnabled(false);
  setReadOnly(true);
  setFixedWidth(60);
  Paint();
}

void TColourSwatch::SetColourText(const std::string& text) {
  // touched_ is cleared so that ColourText hands back this exact text until the user picks or
  // removes a colour.
  original_ = text;
  touched_ = false;
  set_ = !text.empty();
  // The colour the canvas shows for the text, so that a colour name looks
  // as it does there.
  colour_ = set_ ? CanvasColour(text) : 0;
  Paint();
}

void TColourSwatch::Pick(vorrel::TColor colour) {
  touched_ = true;
  set_ = true;
  colour_ = colour;
  Paint();
}

void TColourSwatch::Remove() {
  touched_ = true;
  // colour_ is left as it was; only set_ changes, so the swatch paints as not set and ColourText
  // gives "".
  set_ = false;
  Paint();
}

std::string TColourSwatch::ColourText() const {
  if (!touched_) return original_;
  return set_ ? vorrel::ColorToHex(colour_) : std::string();
}

void TColourSwatch::Paint() {
  // A swatch that is not set takes the palette's button colour, so it looks like an empty button
  // face.
  const QColor shown = set_ ? vorrel::ToQColor(colour_) : palette().color(QPalette::Button);
  setStyleSheet(QString("QLineEdit { background: %1; }").arg(shown.name()));
}

// ---- the dialog ---------------------------------------------------------------------

TPropertyDialog::TPropertyDialog(QWidget* parent, const char* name, const std::string& caption,
                                 platform::AutomationPtr host, bool presetColour)
    : TGradientForm(parent), presetColour_(presetColour) {
  setObjectName(name);
  SetCaption(caption);
  SetBorderStyle(vorrel::TFormBorderStyle::bsDialog);
  SetBorderIcons(vorrel::biSystemMenu);

  auto* outer = new QVBoxLayout(ClientArea());
  auto* propertiesBox = new QGroupBox("Properties", ClientArea());
  propertiesBox->setObjectName("GroupBox1");
  properties_ = new QGridLayout(propertiesBox);
  outer->addWidget(propertiesBox);

  auto* coloursBox = new QGroupBox("Colors", ClientArea());
  coloursBox->setObjectName("GroupBox2");
  auto* colours = new QGridLayout(coloursBox);
  outer->addWidget(coloursBox);
  // The lambda takes the member pointers by reference and fills them; the pick lambda captures
  // swatch after it has been assigned, so it copies the new swatch's pointer rather than a null
  // member.
  auto colourRow = [&](int row, const char* label, const char* swatchName, const char* pickName,
                       const char* removeName, TColourSwatch*& swatch, QPushButton*& pick,
                       QPushButton*& remove) {
    colours->addWidget(new QLabel(label, coloursBox), row, 0);
    swatch = new TColourSwatch(coloursBox);
    swatch->setObjectName(swatchName);
    colours->addWidget(swatch, row, 1);
    pick = new QPushButton("...", coloursBox);
    pick->setObjectName(pickName);
    pick->setToolTip("Choose a colour");
    pick->setAutoDefault(false);
    pick->setFixedWidth(32);
    colours->addWidget(pick, row, 2);
    remove = new QPushButton("Remove", coloursBox);
    remove->setObjectName(removeName);
    remove->setAutoDefault(false);
    colours->addWidget(remove, row, 3);
    connect(pick, &QPushButton::clicked, this, [this, swatch] { PickColour(swatch); });
    // The remove button clears the swatch directly, with no dialog in between.
    connect(remove, &QPushButton::clicked, swatch, &TColourSwatch::Remove);
  };
  colourRow(0, "Border Color :", "editBorderColor", "btnBorderColor", "btnRemoveBorder", editBorderColor,
            btnBorderColor, btnRemoveBorder);
  colourRow(1, "Background Color :", "editBackgroundColor", "btnBackgroundColor", "btnRemoveBackground",
            editBackgroundColor, btnBackgroundColor, btnRemoveBackground);
  colourRow(2, "Border Color Light : ", "editBorderColorLight", "btnBorderColorLight", "btnRemoveBorderLight",
            editBorderColorLight, btnBorderColorLight, btnRemoveBorderLight);
  colourRow(3, "Border Color Dark :", "editBorderColorDark", "btnBorderColorDark", "btnRemoveBorderDark",
            editBorderColorDark, btnBorderColorDark, btnRemoveBorderDark);
  // The stretch goes to an empty fifth column, so the label, swatch and both buttons keep their
  // natural widths at the left.
  colours->setColumnStretch(4, 1);

  auto* buttons = new QHBoxLayout;
  btnOk = new QPushButton("&Ok", ClientArea());
  btnOk->setObjectName("btnOk");
  btnOk->setDefault(true);
  btnCancel = new QPushButton("&Cancel", ClientArea());
  btnCancel->setObjectName("btnCancel");
  // Only OK is a default button; with autoDefault off on every other button, Enter in a field
  // presses OK and so runs the checks.
  btnCancel->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  outer->addLayout(buttons);
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });

  help_ = new TFieldHelp(this, std::move(host));
}

std::string SizeFieldText(int value) { return value >= 0 ? std::to_string(value) : std::string(); }

vorrel::TVorrEdit* TPropertyDialog::AddNumberField(const char* name, int row) {
  auto* e = new vorrel::TVorrEdit(properties_->parentWidget(), vorrel::TVorrEditEdition::Edition14, DigitKeyFilter);
  e->setObjectName(name);
  e->NumericOnly = true;
  e->SetAllowDecimal(false);
  e->DecimalPlaces = 0;
  properties_->addWidget(e, row, 1);
  return e;
}

void TPropertyDialog::AddCheck(QWidget* field, std::function<void()> check) {
  checks_.push_back(Check{field, std::move(check)});
}

void TPropertyDialog::btnOkClick() {
  for (const Check& c : checks_) {
    // Checks run in the order AddCheck registered them; with none registered the dialog accepts at
    // once.
    if (!platform::RunGuarded(c.check)) {
      c.field->setFocus();
      return;
    }
  }
  accept();
}

void TPropertyDialog::PickColour(TColourSwatch* swatch) {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::Colour;
  if (presetColour_) {
    const QColor shown = swatch->IsSet() ? vorrel::ToQColor(swatch->Colour()) : palette().color(QPalette::Button);
    // The start colour goes to the dialog as 0xRRGGBB; the mask drops the alpha byte that
    // QColor::rgb carries.
    request.context = int(shown.rgb() & 0xFFFFFF);
  } else {
    request.context = int(lastColour_);
  }
  if (auto chosen = platform::Dialogs().chooseColour(request)) {
    // Cancelling the dialog changes neither the swatch nor lastColour_. The chosen 0xRRGGBB is
    // split into bytes: 0x336699 gives RGB(0x33, 0x66, 0x99).
    lastColour_ = *chosen & 0xFFFFFF;
    swatch->Pick(vorrel::RGB(int(*chosen >> 16) & 0xFF, int(*chosen >> 8) & 0xFF, int(*chosen) & 0xFF));
  }
}

}  // namespace tableform
