// Construction of the four content objects of a cell.
#include <QFont>

#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/unknown.h"
#include "tableform/model/url.h"

namespace tableform {

THTMLText::THTMLText(QWidget* parent) : TBevelLabel(parent) {}

TURL::TURL(QWidget* parent) : TBevelLabel(parent) {}

THTMLImage::THTMLImage(QWidget* parent) : TImageControl(parent) {}

// A panel with a 3-pixel bevel, a caption label near its top and a memo below with both scroll
// bars and no wrap.
TUnknown::TUnknown(QWidget* parent)
    : TBevelPanel(parent), CaptionLabel(new TBevelLabel(this)), SourceMemo(new TMemo(this)) {
  TBevel bevel = Bevel();
  bevel.Width = 3;
  SetBevel(bevel);
  resize(117, 77);
  CaptionLabel->move(30, 8);
  CaptionLabel->SetCaption("HTML Element");
  // The memo spans 6..111 by 24..71 inside the 117 by 77 panel, leaving 6 pixels at each side and
  // the bottom for the bevel.
  SourceMemo->setGeometry(6, 24, 105, 47);
  SourceMemo->SetBothScrollBars();
  SourceMemo->SetText("");
}

}  // namespace tableform
