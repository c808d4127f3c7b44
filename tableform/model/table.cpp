#include "tableform/model/table.h"

#include <QCoreApplication>
#include <QEvent>

namespace tableform {

TTable::TTable(QWidget* owner) {
  Panel = new TBevelPanel(owner);
  Panel->hide();
}

TTable::~TTable() {
  FreePanels();
  Rows.Clear();
}

void TTable::FreePanels() {
  if (!Panel) return;
  // A widget not yet shown loses only an early polish: showing polishes it.
  QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
  delete Panel.data();
}

}  // namespace tableform
