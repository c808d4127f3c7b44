#pragma once
// The one HTML table the editor edits: its attributes, the text around it,
// its rows and its FORM definition. Integers hold -1 for not set; a width or
// height comes with a pixel flag (true = pixels, false = percent); colours
// are six hexadecimal digits without "#", empty when not set.
#include <string>

#include <QPointer>

#include "tableform/model/bevelpanel.h"
#include "tableform/model/form.h"
#include "tableform/model/objectlist.h"
#include "tableform/model/row.h"

namespace tableform {

class TTable {
 public:
  // Owner is the canvas: the table's panel is made on it, hidden.
  explicit TTable(QWidget* owner);
  // Frees the rows (cells, their panels and objects), then the table panel.
  ~TTable();
  TTable(const TTable&) = delete;
  TTable& operator=(const TTable&) = delete;

  // Document text before the table's opening tag; written first.
  const std::string& GetTextBefore() const { return textBefore_; }
  void SetTextBefore(const std::string& v) { textBefore_ = v; }
  // Document text after "</TABLE>"; written last.
  const std::string& GetTextAfter() const { return textAfter_; }
  void SetTextAfter(const std::string& v) { textAfter_ = v; }
  const std::string& GetCaption() const { return caption_; }
  void SetCaption(const std::string& v) { caption_ = v; }
  const std::string& GetCaptionAlign() const { return captionAlign_; }
  void SetCaptionAlign(const std::string& v) { captionAlign_ = v; }
  const std::string& GetAlign() const { return align_; }
  void SetAlign(const std::string& v) { align_ = v; }
  // VALIGN as read; not written back.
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
  int GetWidth() const { return width_; }
  void SetWidth(int v) { width_ = v; }
  bool GetWidthInPixels() const { return widthInPixels_; }
  void SetWidthInPixels(bool v) { widthInPixels_ = v; }
  int GetHeight() const { return height_; }
  void SetHeight(int v) { height_ = v; }
  bool GetHeightInPixels() const { return heightInPixels_; }
  void SetHeightInPixels(bool v) { heightInPixels_ = v; }
  int GetBorder() const { return border_; }
  void SetBorder(int v) { border_ = v; }
  int GetCellPadding() const { return cellPadding_; }
  void SetCellPadding(int v) { cellPadding_ = v; }
  int GetCellSpacing() const { return cellSpacing_; }
  void SetCellSpacing(int v) { cellSpacing_ = v; }
  // Text inside the table outside every row; written after the caption.
  const std::string& GetLooseText() const { return looseText_; }
  void SetLooseText(const std::string& v) { looseText_ = v; }

  // The canvas panel of the table, on which every back panel lies.
  QPointer<TBevelPanel> Panel;
  // One entry per row in document order: "Row" and the row.
  TObjectList<TRow> Rows;
  TCForm Form;

 private:
  std::string textBefore_, textAfter_, caption_, captionAlign_, align_, vAlign_, bgColor_,
      borderColor_, borderColorLight_, borderColorDark_;
  int width_ = -1;
  bool widthInPixels_ = true;
  int height_ = -1;
  bool heightInPixels_ = true;
  int border_ = -1, cellPadding_ = -1, cellSpacing_ = -1;
  std::string looseText_;
};

}  // namespace tableform
