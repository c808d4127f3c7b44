#pragma once
// An HTML element that the editor does not understand, kept as raw text: a
// framed panel with the caption "HTML Element" and a memo holding the HTML,
// which is written as it stands.
#include "tableform/model/bevellabel.h"
#include "tableform/model/bevelpanel.h"
#include "tableform/model/cellobject.h"
#include "tableform/model/controls.h"

namespace tableform {

class TUnknown : public TBevelPanel, public TCellObject {
  Q_OBJECT

 public:
  explicit TUnknown(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::Unknown; }

  TBevelLabel* CaptionLabel;
  TMemo* SourceMemo;
};

}  // namespace tableform
