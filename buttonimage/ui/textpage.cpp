// The Add Text page: the font, colour, style and placement of the text,
// drawn on the canvas where its frame is, and the frame dragged by the mouse.
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "buttonimage/ui/canvasview.h"
#include "buttonimage/ui/mainwindow_p.h"
#include "common/ui/swatch.h"
#include "common/fontfamilies.h"

namespace buttonimage {

QWidget* TForm1::BuildTextPage() {
  auto* page = new QWidget;
  page->setObjectName("Add Text");
  auto* v = new QVBoxLayout(page);
  auto* row1 = new QHBoxLayout;
  cmbFontList_ = new QComboBox(page);
  cmbFontList_->setObjectName("cmbFontList");
  // The list holds the installed families sorted and each once, so index 0 is the alphabetically
  // first family.
  for (const std::string& family : vorrel::InstalledFontFamilies()) cmbFontList_->addItem(q(family));
  cmbFontList_->setCurrentIndex(0);
  row1->addWidget(cmbFontList_);
  cmbFontSize_ = new QComboBox(page);
  cmbFontSize_->setObjectName("cmbFontSize");
  cmbFontSize_->setEditable(true);
  for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) cmbFontSize_->addItem(QString::number(s));
  // Up to three digits or nothing. An empty size is skipped by the currentTextChanged handler, and
  // drawtext lifts 0 to 1.
  cmbFontSize_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), this));
  cmbFontSize_->setCurrentText("20");
  row1->addWidget(cmbFontSize_);
  auto* swatch = new vorrel::TSwatch(page);
  swatch->setObjectName("lblColour");
  swatch->setFixedSize(40, 20);
  vorrel::SetTag(swatch, 21);
  swatch->installEventFilter(this);
  swatch->SetColour(textColour_);
  connect(swatch, &vorrel::TSwatch::clicked, this, [this, swatch] {
    platform::DialogRequest r;
    // The dialog is seeded with the current colour's 24-bit RGB, with alpha masked off.
    r.context = int(textColour_.rgb() & 0xFFFFFFu);
    // A cancelled dialog gives no value, and the colour stays as it was.
    if (auto c = platform::Dialogs().chooseColour(r)) {
      textColour_ = QColor::fromRgb(*c);
      swatch->SetColour(textColour_);
      Guard([this] { drawtext(); });
    }
  });
  lblColour_ = swatch;
  row1->addWidget(swatch);
  // The lambda captures page and row1 by reference, so it is used only while this function runs.
  // Each style button redraws the text on every toggle.
  auto style = [&](const char* name, const char* text, int tag) {
    auto* b = new QToolButton(page);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(true);
    vorrel::SetTag(b, tag);
    b->installEventFilter(this);
    connect(b, &QToolButton::toggled, this, [this] { Guard([this] { drawtext(); }); });
    row1->addWidget(b);
    return b;
  };
  btnBold_ = style("btnBold", "B", 22);
  btnItalic_ = style("btnItalic", "I", 23);
  btnUnderline_ = style("btnUnderline", "U", 24);
  v->addLayout(row1);
  auto* row2 = new QHBoxLayout;
  txtText_ = new QLineEdit(page);
  txtText_->setObjectName("txtText");
  vorrel::SetTag(txtText_, 14);
  txtText_->installEventFilter(this);
  row2->addWidget(txtText_, 1);
  v->addLayout(row2);
  auto* row3 = new QHBoxLayout;
  // The order here fixes the order of placements_, which must match the kinds array in
  // CurrentPlacement: Centre, Centre Top, Centre Bottom, Caption.
  const struct { const char* name; const char* text; int tag; } kinds[] = {
      {"btnCentre", "Centre", 26}, {"btnCentreTop", "Centre Top", 25},
      {"btnCentreBottom", "Centre Bottom", 27}, {"btnCaption", "Caption", 28}};
  for (const auto& k : kinds) {
    auto* b = new QToolButton(page);
    b->setObjectName(k.name);
    b->setText(k.text);
    b->setCheckable(true);
    vorrel::SetTag(b, k.tag);
    b->installEventFilter(this);
    // clicked, unlike toggled, is not emitted by setChecked, so unchecking the others in
    // PlacementClicked does not call back here.
    connect(b, &QToolButton::clicked, this, [this, b] { PlacementClicked(b); });
    placements_.push_back(b);
    row3->addWidget(b);
  }
  v->addLayout(row3);
  connect(cmbFontList_, &QComboBox::currentTextChanged, this, [this] { Guard([this] { drawtext(); }); });
  connect(cmbFontSize_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    if (!t.isEmpty()) Guard([this] { drawtext(); });
  });
  connect(txtText_, &QLineEdit::textChanged, this, [this] {
    // Typing shows the text frame whenever the canvas image is visible.
    if (Image1_->isVisible()) Shape1_->show();
    Guard([this] { drawtext(); });
  });
  return page;
}

void TForm1::ChooseAddText() {
  PageChange();
  ShowPage("Add Text");
  Shape1_->show();
  Shape1_->raise();
}

// Collapses the frame to one pixel at the canvas origin.
void TForm1::ResetTextFrame() { Shape1_->setGeometry(0, 0, 1, 1); }

void TForm1::SetTextSilently(const std::string& text) {
  // The blocker suppresses textChanged, so neither the frame show nor drawtext runs; signals
  // return when it leaves scope.
  const QSignalBlocker block(txtText_);
  txtText_->setText(q(text));
}

Placement TForm1::CurrentPlacement() const {
  static const Placement kinds[] = {Placement::Centre, Placement::CentreTop, Placement::CentreBottom, Placement::Caption};
  // The first checked button wins, its index mapped through kinds; with none checked the text has
  // no placement.
  for (size_t i = 0; i < placements_.size(); ++i)
    if (placements_[i]->isChecked()) return kinds[i];
  return Placement::None;
}

void TForm1::PlacementClicked(QToolButton* button) {
  // Like radio buttons, but all four may be up.
  if (button->isChecked())
    for (QToolButton* other : placements_)
      if (other != button) other->setChecked(false);
  Guard([this] { drawtext(); });
}

void TForm1::drawtext() {
  // Nothing is drawn until a working image exists.
  if (working_.isNull()) return;
  QFont font(cmbFontList_->currentText());
  // A size of "20" gives PointsToPixels(20); an empty or "0" size gives PointsToPixels(1).
  font.setPixelSize(PointsToPixels(std::max(1, cmbFontSize_->currentText().toInt())));
  font.setBold(btnBold_->isChecked());
  font.setItalic(btnItalic_->isChecked());
  font.setUnderline(btnUnderline_->isChecked());
  const QString text = txtText_->text();
  const QFontMetrics metrics(font);
  // Width and height are kept at least 1, so the frame never becomes empty.
  const int tw = std::max(1, metrics.horizontalAdvance(text)), th = std::max(1, metrics.height());

  // The snapshot lets a canvas size change made by PlaceText be detected.
  const TextLayout before = layout_;
  // The frame's widget position is what PlaceText starts from, so a drag carries into the layout.
  layout_.frameLeft = Shape1_->x();
  layout_.frameTop = Shape1_->y();
  layout_ = PlaceText(layout_, tw, th, CurrentPlacement(), text.isEmpty());
  if (layout_.canvasHeight != before.canvasHeight || layout_.canvasWidth != before.canvasWidth) {
    SetCanvasSize(layout_.canvasWidth, layout_.canvasHeight);
    // Height is re-read from the picture so layout_ matches the image SetCanvasSize actually made.
    layout_.canvasHeight = Image1_->Picture().height();
  }
  ShowWorking();
  // The frame takes the measured text box, and the text is painted into the same rectangle,
  // top-left aligned.
  Shape1_->setGeometry(layout_.frameLeft, layout_.frameTop, tw, th);
  QImage& canvas = Image1_->Picture();
  QPainter p(&canvas);
  p.setFont(font);
  p.setPen(textColour_);
  p.drawText(QRect(layout_.frameLeft, layout_.frameTop, tw, th), Qt::AlignLeft | Qt::AlignTop, text);
  p.end();
  Image1_->Refresh();
  history_.MarkChanged();
  ScrollIntoView(Shape1_->geometry());
  // Drawing from another page, such as Resize, also runs PageChange.
  if (ActivePageCaption() != "Add Text") PageChange();
}

void TForm1::TextFramePress(QMouseEvent* e) {
  // Only the left button starts a drag.
  if (e->button() != Qt::LeftButton) return;
  textDragging_ = true;
  // position() is relative to the widget receiving the event; the offset in TextFrameMove is
  // measured from this point.
  textStart_ = e->position().toPoint();
  Shape1_->SetPen(FrameShape::Pen::Dashed);
}

void TForm1::TextFrameMove(QMouseEvent* e) {
  if (!textDragging_ || !(e->buttons() & Qt::LeftButton)) return;
  const QPoint offset = e->position().toPoint() - textStart_;
  const QRect moved = Shape1_->geometry().translated(offset);
  // The move is taken only when the frame stays strictly inside the canvas. On a canvas 100 wide,
  // a frame 30 wide may have its left edge from 1 to 69, since left plus 30 must be below 100. A
  // rejected move leaves the frame where it was.
  if (moved.left() > 0 && moved.top() > 0 && moved.right() + 1 < layout_.canvasWidth &&
      moved.bottom() + 1 < layout_.canvasHeight) {
    Shape1_->move(moved.topLeft());
    ScrollIntoView(moved);
  }
}

void TForm1::TextFrameRelease(QMouseEvent*) {
  if (!textDragging_) return;
  textDragging_ = false;
  // Dropping the frame unchecks every placement, so CurrentPlacement answers None and the text
  // stays where it was dragged.
  for (QToolButton* b : placements_) b->setChecked(false);
  Shape1_->SetPen(FrameShape::Pen::Clear);
  drawtext();
}

}  // namespace buttonimage
