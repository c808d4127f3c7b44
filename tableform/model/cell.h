#pragma once
// One cell of the table: its attributes, its two canvas panels and its four
// grid edges. The cell's objects are the child controls of its fore panel.
#include <string>
#include <vector>

#include <QPointer>

#include "tableform/model/bevelpanel.h"
#include "tableform/model/margin.h"

namespace tableform {

class TCell {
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
  int GetWidth() const { return width_; }
  void SetWidth(int v) { width_ = v; }
  bool GetWidthInPixels() const { return widthInPixels_; }
  void SetWidthInPixels(bool v) { widthInPixels_ = v; }
  int GetHeight() const { return height_; }
  void SetHeight(int v) { height_ = v; }
  bool GetHeightInPixels() const { return heightInPixels_; }
  void SetHeightInPixels(bool v) { heightInPixels_ = v; }
  bool GetNoWrap() const { return noWrap_; }
  void SetNoWrap(bool v) { noWrap_ = v; }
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
  // Read from a TH tag; shown in bold. The writer writes every cell as TD.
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

  QPointer<TBevelPanel> BackPanel;
  QPointer<TBevelPanel> ForePanel;
  TMargin XStartMargin;
  TMargin XEndMargin;
  TMargin YStartMargin;
  TMargin YEndMargin;
  bool Selected = false;

 private:
  int colSpan_ = 1, rowSpan_ = 1, width_ = -1;
  bool widthInPixels_ = true;
  int height_ = -1;
  bool heightInPixels_ = true, noWrap_ = false;
  std::string align_, vAlign_, bgColor_, borderColor_, borderColorLight_, borderColorDark_;
  bool isHeader_ = false;
};

}  // namespace tableform
