#include "imagemap/canvas/baseregion.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include "imagemap/canvas/cursors.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"

namespace imagemap {

TBaseRegion::TBaseRegion(QWidget* parent) : QWidget(parent) {
  // No background of its own: the picture shows through.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  setMouseTracking(true);
}

TBaseRegion::~TBaseRegion() {
  if (clamping_) platform::ReleaseCursorClamp();
}

void TBaseRegion::SetBoundSize(int width, int height) {
  boundWidth_ = width;
  boundHeight_ = height;
}

void TBaseRegion::SetPenColour(const QColor& colour) {
  penColour_ = colour;
  update();
}

TBox TBaseRegion::Box() const { return {x(), y(), width(), height()}; }

void TBaseRegion::SetBox(const TBox& box) { setGeometry(box.left, box.top, box.width, box.height); }

void TBaseRegion::Deselect() {
  penMode_ = TPenMode::Copy;
  unsetCursor();
  selected_ = false;
}

TBounds TBaseRegion::RequestOrigin() {
  WriteInfo("MOVE");
  TBounds b;
  if (Links.info) {
    b.px = Links.info->XPos;
    b.py = Links.info->YPos;
  }
  b.width = boundWidth_;
  b.height = boundHeight_;
  return b;
}

void TBaseRegion::WriteInfo(const std::string& word) {
  if (Links.info) Links.info->SetText(word);
}

void TBaseRegion::WriteInfoFresh(const std::string& word) {
  if (Links.info) Links.info->Write(word);
}

void TBaseRegion::ShowLink() {
  // Each field's change handler may hand the text to the selected region,
  // which is this one: copy both first.
  const std::string target = Target, url = URL;
  if (Links.target) Links.target->setText(QString::fromStdString(target));
  if (Links.url) Links.url->setEditText(QString::fromStdString(url));
}

void TBaseRegion::SelectFromPress(int x, int y) {
  WriteInfoFresh("REPAINT");
  selected_ = true;
  lastX_ = x;
  lastY_ = y;
  raise();
  pressed_ = true;
  penMode_ = TPenMode::Selected;
  ShowLink();
  update();
}

void TBaseRegion::PressShape(int x, int y, TMissWords words) {
  if (PointInside(x, y)) {
    SetScreenCursor(TScreenCursor::MoveRegion);
    SelectFromPress(x, y);
    return;
  }
  if (Links.info) {
    Links.info->XPos = x + this->x();
    Links.info->YPos = y + this->y();
  }
  if (words == TMissWords::RepaintThenMiss) {
    // The window deselects every region, then hands the click on.
    WriteInfoFresh("REPAINT");
    WriteInfo("MISS");
  } else {
    WriteInfoFresh("MISS");
  }
}

void TBaseRegion::MoveWithPointer(int x, int y, const TBounds& origin) {
  SetBox(MoveBox(Box(), x, y, lastX_, lastY_, origin));
  ScrollIntoView();
}

void TBaseRegion::ScrollIntoView() {
  if (Links.scrollBox) Links.scrollBox->ensureWidgetVisible(this, 0, 0);
}

void TBaseRegion::ConfinePointer() {
  // Kept in the window's coordinates: the region moves and grows under the
  // pointer, the window does not.
  QWidget* top = window();
  QRect visible(mapTo(top, QPoint(0, 0)), size());
  if (Links.scrollBox) {
    QWidget* view = Links.scrollBox->viewport();
    visible &= QRect(view->mapTo(top, QPoint(0, 0)), view->size());
  }
  clampArea_ = visible;
  platform::ClampCursor(QRect(top->mapToGlobal(visible.topLeft()), visible.size()));
  clamping_ = true;
}

void TBaseRegion::ReleasePointer() {
  clamping_ = false;
  platform::ReleaseCursorClamp();
}

void TBaseRegion::EndDrawing(const char* cancelWord) {
  ReleasePointer();
  finished_ = true;
  FitToShape();
  SetScreenCursor(TScreenCursor::Default);
  std::optional<THotSpotLink> link;
  if (Links.askHotSpot) link = Links.askHotSpot(this);
  if (link) {
    URL = link->url;
    Target = link->target;
    Status = link->status;
  }
  // The cancel word may free this region: the channel is taken first and
  // nothing of the region is used after the write.
  TInfoChannel* info = Links.info;
  if (info) info->SetText(link ? "DRAWN" : cancelWord);
}

void TBaseRegion::PreparePen(QPainter& painter) const {
  QPen pen(penColour_);
  pen.setWidth(0);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.setRenderHint(QPainter::Antialiasing, false);
}

void TBaseRegion::DrawOutline(QPainter& painter, const std::function<void(QPainter&)>& draw) const {
  PreparePen(painter);
  if (penMode_ == TPenMode::Copy) {
    draw(painter);
    return;
  }
  // The inverting pens are drawn as contrasting dashes: the inverse of the
  // line colour beneath, the line colour dotted over it.
  QPen base = painter.pen();
  base.setColor(QColor(255 - penColour_.red(), 255 - penColour_.green(), 255 - penColour_.blue()));
  painter.setPen(base);
  draw(painter);
  QPen dots = painter.pen();
  dots.setColor(penColour_);
  dots.setStyle(penMode_ == TPenMode::Selected ? Qt::DotLine : Qt::DashLine);
  painter.setPen(dots);
  draw(painter);
}

void TBaseRegion::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter);
}

void TBaseRegion::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const Qt::MouseButton button = event->button();
  event->accept();
  platform::RunGuarded([&] { MouseDown(button, p.x(), p.y()); });
}

void TBaseRegion::mouseMoveEvent(QMouseEvent* event) {
  // The event's own position, kept inside the clamped area while a drawing
  // runs.
  QPoint p = event->position().toPoint();
  if (clamping_ && !clampArea_.isEmpty()) {
    QWidget* top = window();
    const QPoint inWindow = mapTo(top, p);
    p = mapFrom(top, QPoint(std::clamp(inWindow.x(), clampArea_.left(), clampArea_.right()),
                            std::clamp(inWindow.y(), clampArea_.top(), clampArea_.bottom())));
  }
  const Qt::MouseButtons buttons = event->buttons();
  event->accept();
  platform::RunGuarded([&] { MouseMove(buttons, p.x(), p.y()); });
}

void TBaseRegion::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const Qt::MouseButton button = event->button();
  // The handler may end in a cancel word that frees the region (later).
  platform::RunGuarded([&] { MouseUp(button, p.x(), p.y()); });
}

}  // namespace imagemap
