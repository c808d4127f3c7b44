#pragma once
// One row of the table and its cells. The row's own attributes are kept as
// read and used on the canvas; only LooseText and ExtraTags are written.
#include <string>
#include <vector>

#include "tableform/model/cell.h"
#include "tableform/model/objectlist.h"

namespace tableform {

class TRow {
 public:
  TRow() = default;
  TRow(const TRow&) = delete;
  TRow& operator=(const TRow&) = delete;

  const std::string& GetAlign() const { return align_; }
  void SetAlign(const std::string& v) { align_ = v; }
  const std::string& GetVAlign() const { return vAlign_; }
  void SetVAlign(const std::string& v) { vAlign_ = v; }
  const std::string& GetBgColor() const { return bgColor_; }
  void SetBgColor(const std::string& v) { bgColor_ = v; }
  const std::string& GetBorderColor() const { return borderColor_; }
  void SetBorderColor(const std::string& v) { borderColor_ = v; }
  const std::string& GetBorderColorLight() const { return borderColorLight_; }
  void SetBorderColorLight(const std::string& v) { borderColorLight_ = v; }
  const std::string& GetBorderColorDark() const { return borderColorDark_; }
  void SetBorderColorDark(const std::string& v) { borderColorDark_ = v; }
  // Text inside the row outside every cell; written right after "<TR>".
  const std::string& GetLooseText() const { return looseText_; }
  void SetLooseText(const std::string& v) { looseText_ = v; }

  // One entry per cell in document order: the back panel's name and the cell.
  TObjectList<TCell> Cells;
  // Other tags inside the row outside every cell, in document order.
  std::vector<std::string> ExtraTags;

 private:
  std::string align_, vAlign_, bgColor_, borderColor_, borderColorLight_, borderColorDark_,
      looseText_;
};

}  // namespace tableform
