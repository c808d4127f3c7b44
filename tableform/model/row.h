#pragma once
// One row of the table and its cells. The row's own attributes (ALIGN,
// VALIGN, the colours) are kept as read and used on the canvas; only
// LooseText and ExtraTags are written.
#include <string>
#include <vector>

#include "tableform/model/attributes.h"
#include "tableform/model/cell.h"
#include "tableform/model/objectlist.h"

namespace tableform {

class TRow : public TBoxAttributes {
 public:
  TRow() = default;
  TRow(const TRow&) = delete;
  TRow& operator=(const TRow&) = delete;

  // Text inside the row outside every cell; written right after "<TR>".
  const std::string& GetLooseText() const { return looseText_; }
  void SetLooseText(const std::string& v) { looseText_ = v; }

  // One entry per cell in document order: the back panel's name and the cell.
  TObjectList<TCell> Cells;
  // Other tags inside the row outside every cell, in document order.
  std::vector<std::string> ExtraTags;

 private:
  std::string looseText_;
};

}  // namespace tableform
