#pragma once
// A run of text in a cell with its FONT attributes and style flags (its
// COLOR six hexadecimal digits without "#"). The label's caption is the text
// that is written.
#include <string>

#include "tableform/model/attributes.h"
#include "tableform/model/bevellabel.h"
#include "tableform/model/cellobject.h"

namespace tableform {

// The style tags (FONT, B, I, ...) that stood right around a text in the
// page, as written, kept where they open and close nothing but the text's own
// style; Style is the writer's own tags for the style they gave it
// (TextStyleTags). The writer writes them in place of its own while the text
// keeps that style.
struct TStyleAsRead {
  bool Kept = false;
  std::string Open, Close, Style;
};

class THTMLText : public TBevelLabel, public TCellObject, public TFontAttributes {
  Q_OBJECT

 public:
  explicit THTMLText(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::Text; }

  bool GetUnderline() const { return underline_; }
  void SetUnderline(bool v) { underline_ = v; }
  // State of the text dialog's small-capitals button; never written as HTML.
  bool GetSmallCaps() const { return smallCaps_; }
  void SetSmallCaps(bool v) { smallCaps_ = v; }

  TStyleAsRead StyleAsRead;

 private:
  bool underline_ = false, smallCaps_ = false;
};

}  // namespace tableform
