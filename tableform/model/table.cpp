#include "tableform/model/table.h"

namespace tableform {

TTable::TTable(QWidget* owner) {
  Panel = new TBevelPanel(owner);
  Panel->hide();
}

TTable::~TTable() {
  Rows.Clear();
  delete Panel.data();
}

}  // namespace tableform
