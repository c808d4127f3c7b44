#pragma once
// One cell of the table: its attributes, its two canvas panels and its four
// grid edges. The cell's objects are the child controls of its fore panel.
#include <string>
#include <vector>

#include <QPointer>

#include "tableform/model/attributes.h"
#include "tableform/model/bevelpanel.h"
#include "tableform/model/margin.h"

namespace tableform {

// ALIGN, VALIGN, the colours, WIDTH and HEIGHT come from the shared attribute sets.
class TCell : public TBoxAttributes, public TSizeAttributes {
 public:
  // Owner is the canvas. Both panels start hidden with empty captions, the
  // fore panel placed on the back panel; whoever creates the cell places the
  // back panel on the table's panel.
  explicit TCell(QWidget* owner);
  // Frees the fore panel (with the objects on it), then the back panel; a
  // panel already freed elsewhere is not freed again.
  ~TCell();
  TCell(const TCell&) = delete;
  TCell& operator=(const TCell&) = delete;

  int GetColSpan() const { return colSpan_; }
  void SetColSpan(int v) { colSpan_ = v; }
  int GetRowSpan() const { return rowSpan_; }
  void SetRowSpan(int v) { rowSpan_ = v; }
  bool GetNoWrap() const { return noWrap_; }
  void SetNoWrap(bool v) { noWrap_ = v; }
  // A header cell: read from a TH tag, shown in bold, written as TH.
  bool GetIsHeader() const { return isHeader_; }
  // Also sets the fore panel's font to bold (true) or plain (false).
  void SetIsHeader(bool v);

  // Fore panel := back panel's size less 1 pixel, at (1, 1) of the back panel.
  void FitForePanel();
  // Back panel := fore panel's size plus 1 pixel.
  void FitBackPanel();

  // The objects in the cell in their order: drawn ones first, then windowed
  // ones, each group in joining order. Empty when the fore panel is gone.
  std::vector<QWidget*> Objects() const;

  // Attributes of the TD or TH tag that the editor keeps as read.
  TKeptAttributes KeptAttributes;

  QPointer<TBevelPanel> BackPanel;
  QPointer<TBevelPanel> ForePanel;
  TMargin XStartMargin;
  TMargin XEndMargin;
  TMargin YStartMargin;
  TMargin YEndMargin;
  bool Selected = false;

 private:
  int colSpan_ = 1, rowSpan_ = 1;
  bool noWrap_ = false, isHeader_ = false;
};

}  // namespace tableform
