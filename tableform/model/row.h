#pragma once
// One row of the table and its cells. The row's own attributes (ALIGN,
// VALIGN, the colours) are read for the canvas; the editor edits none of
// them, so every attribute of the TR tag is written back as read.
#include <memory>
#include <string>
#include <vector>

#include "tableform/model/attributes.h"
#include "tableform/model/cell.h"
#include "tableform/model/objectlist.h"

namespace tableform {

// A head, body or foot group (THEAD, TBODY, TFOOT): the rows that share one
// are written inside it, in one run.
struct TRowGroup {
  std::string Name;  // THEAD, TBODY or TFOOT
  TKeptAttributes KeptAttributes;
};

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
  // Tags that stood after the row's end and before the next row or the
  // table's end (a comment between rows), in document order.
  std::vector<std::string> TagsAfter;
  // Every attribute of the TR tag, as read.
  TKeptAttributes KeptAttributes;
  // The group the row stands in, shared with the other rows of that group;
  // none for a row outside every group.
  std::shared_ptr<TRowGroup> Group;

 private:
  std::string looseText_;
};

}  // namespace tableform
