#pragma once
// The one HTML table the editor edits: its attributes, the text around it,
// its rows and its FORM definition. Integers hold -1 for not set; a width or
// height comes with a pixel flag (true = pixels, false = percent); colours
// are six hexadecimal digits without "#", empty when not set.
#include <memory>
#include <string>

#include <QPointer>

#include "tableform/model/attributes.h"
#include "tableform/model/bevelpanel.h"
#include "tableform/model/form.h"
#include "tableform/model/objectlist.h"
#include "tableform/model/row.h"

namespace tableform {

// ALIGN, VALIGN (read, not written back), the colours, WIDTH and HEIGHT come
// from the shared attribute sets.
class TTable : public TBoxAttributes, public TSizeAttributes {
 public:
  // Owner is the canvas: the table's panel is made on it, hidden.
  explicit TTable(QWidget* owner);
  // Frees the table panel with the cells' panels and objects on it in one
  // pass (FreePanels), then the rows and cells and what was not on it.
  ~TTable();
  // Frees the table panel and everything on it at a cost that grows with
  // the number of widgets, not with its square: the pending polish requests
  // that Qt posts for every new widget are dropped in one pass first (each
  // widget freed with one still queued would search the whole queue), and
  // the children go with their parent rather than one by one.
  void FreePanels();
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
  int GetBorder() const { return border_; }
  void SetBorder(int v) { border_ = v; }
  int GetCellPadding() const { return cellPadding_; }
  void SetCellPadding(int v) { cellPadding_ = v; }
  int GetCellSpacing() const { return cellSpacing_; }
  void SetCellSpacing(int v) { cellSpacing_ = v; }
  // Text inside the table outside every row; written after the caption.
  const std::string& GetLooseText() const { return looseText_; }
  void SetLooseText(const std::string& v) { looseText_ = v; }
  // Attributes of the TABLE and the CAPTION tag that the editor keeps as read.
  TKeptAttributes KeptAttributes;
  TKeptAttributes CaptionAttributes;

  // The canvas panel of the table, on which every back panel lies.
  QPointer<TBevelPanel> Panel;
  // One entry per row in document order: "Row" and the row.
  TObjectList<TRow> Rows;
  TCForm Form;
  // What the canvas's layout keeps of the cells between re-layouts (of a
  // type of its own); none until the table is first laid out.
  std::shared_ptr<void> Layout;

 private:
  std::string textBefore_, textAfter_, caption_, captionAlign_;
  int border_ = -1, cellPadding_ = -1, cellSpacing_ = -1;
  std::string looseText_;
};

}  // namespace tableform
