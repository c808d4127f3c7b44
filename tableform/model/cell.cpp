#include "tableform/model/cell.h"

#include <QFont>

namespace tableform {

TCell::TCell(QWidget* owner) {
  BackPanel = new TBevelPanel(owner);
  BackPanel->hide();
  // The back panel shows only as the one-pixel line left of and above the
  // fore panel, in its own colour (the dark border colour after a full
  // colour pass): a bevel there would paint over that line.
  TBevel flat = BackPanel->Bevel();
  flat.StyleOuter = TBevelCut::None;
  flat.StyleInner = TBevelCut::None;
  BackPanel->SetBevel(flat);
  ForePanel = new TBevelPanel(BackPanel);
  ForePanel->hide();
  BackPanel->SetCaption("");
  ForePanel->SetCaption("");
}

TCell::~TCell() {
  delete ForePanel.data();
  delete BackPanel.data();
}

void TCell::SetIsHeader(bool v) {
  isHeader_ = v;
  if (!ForePanel) return;
  QFont f = ForePanel->font();
  f.setBold(v);
  ForePanel->setFont(f);
}

void TCell::FitForePanel() {
  if (!BackPanel || !ForePanel) return;
  ForePanel->setGeometry(1, 1, BackPanel->width() - 1, BackPanel->height() - 1);
}

void TCell::FitBackPanel() {
  if (!BackPanel || !ForePanel) return;
  BackPanel->resize(ForePanel->width() + 1, ForePanel->height() + 1);
}

std::vector<QWidget*> TCell::Objects() const {
  if (!ForePanel) return {};
  return ForePanel->ControlList();
}

}  // namespace tableform
