#pragma once
// The label of the table canvas (texts, links, the raw element's caption): a
// caption in its own font and colour, optionally word-wrapped, with a bevel.
#include <string>

#include <QWidget>

#include "tableform/model/canvascontrol.h"

namespace tableform {

// The width of a text or a link on the canvas, read from a page or dropped
// from the palette; its height follows its caption.
constexpr int LabelObjectWidth = 200;

// The colour a label's text is drawn in over a background: a colour the
// page set as set; with none (clBtnText), the palette's button text over the
// palette's button face, and black, as a browser shows it, over a background
// the page set.
TColor ShownTextColour(TColor fontColour, TColor background);

class TBevelLabel : public QWidget, public TControlEvents {
  Q_OBJECT

 public:
  explicit TBevelLabel(QWidget* parent = nullptr);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // The colour of the text; clBtnText while the page sets none.
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor colour);
  // Word-wrapped over several lines within the label's width.
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool on);
  // A label that sizes itself keeps its height (multi-line: and its width
  // unchanged) fitted to its caption, as the class library's labels do.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  const TBevel& Bevel() const { return bevel_; }
  void SetBevel(const TBevel& bevel);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void AdjustBounds();
  QString DisplayText() const;

  std::string caption_;
  TColor fontColor_ = vorrel::clBtnText;
  bool multiLine_ = false;
  bool autoSize_ = true;
  TBevel bevel_;
};

}  // namespace tableform
