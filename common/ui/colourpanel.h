#pragma once
// TVorrColourPicker: a small panel for entering a colour. Its history combo
// takes the colour as six hexadecimal digits ("FF8000") or as three decimal
// numbers joined by commas ("255,128,0"); the panel's background shows the
// colour, or the button face while the entry is no colour; the button (and
// Ctrl+Enter) opens the colour picker window (colourpicker.h).
//
// Making one in a tool's window:
//   auto* panel = new TVorrColourPicker(parent);        // 113 x 27, hex form
//   panel->setGeometry(x, y, 113, 27);                  // the parts follow the width
//   panel->Warnings = true;                             // say when a value is above 255
//   panel->OnChange = [this] { ... panel->GetHexText() ... };   // after every change
//   panel->SetText("FFFFFF");                           // or SetColourValue(colour)
// Reading it back: HasValidColour() is true exactly when the text is a colour
// in its current form; GetHexText() gives that colour as "RRGGBB", or "" when
// the entry is no colour. Text() is the text as typed, in either form.
// The inner combo (Combo()) is a TVorrCombo: give it a RegPath and RegValue,
// RegStore and Options, and call Combo()->Loaded(), to remember its history.
#include <QFrame>
#include <functional>
#include <string>

#include "common/colours.h"

class QToolButton;

namespace vorrel {

class TVorrCombo;
class TColourCombo;

class TVorrColourPicker : public QFrame {
  Q_OBJECT
 public:
  explicit TVorrColourPicker(QWidget* parent = nullptr);

  std::function<void()> OnChange;  // after every change of the text
  std::function<void()> OnClick;   // after the colour picker window has closed
  std::string Version() const { return "1.4"; }
  bool Warnings = false;           // show a message for a decimal value above 255
  std::string Text() const;
  void SetText(const std::string& text);

  // false: hex form, true: r,g,b form.
  bool RgbMode() const { return rgb_; }
  void SetRgbMode(bool rgb);
  bool IsValidColour();
  bool HasValidColour() const { return valid_; }
  std::string GetHexText() const;
  void SetColourValue(TColor colour);
  // The colour the panel shows (the button face while the entry is no colour).
  QColor ShownColour() const;

  void OpenColourPicker();
  TVorrCombo* Combo() const;
  QToolButton* Button() const { return button_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DrawButtonGlyph();
  void TextChanged();
  void ComboChange();
  void ComboDropDown();
  void ComboClick(int index);
  bool ComboKeyDown(QKeyEvent* e);
  void ApplyEntryMode();
  void SwitchToHexEntry();
  void SwitchToRGBEntry();
  void LayoutParts();
  void SetPanelColour(const QColor& c);

  TColourCombo* combo_ = nullptr;
  QToolButton* button_ = nullptr;
  bool rgb_ = false;
  bool valid_ = false;
  bool changing_ = false;  // the change handling rewrites the text: not again inside itself
  unsigned handled_ = 0;   // counts the change handlings, so a deferred one knows it is moot
  TColor colour_ = 0;
};

}  // namespace vorrel
