/*
 * Declares the rectangle region widget: a TRectShape for the drawing and the resize zone chosen
 * while the region is hovered and dragged.
 */
#pragma once
#include "imagemap/canvas/baseregion.h"

namespace imagemap {

class TRectRegion : public TBaseRegion {
  Q_OBJECT
 public:
  explicit TRectRegion(QWidget* parent);

  TRegionKind Kind() const override { return TRegionKind::Rect; }
  bool PointInside(int x, int y) const override;
  std::string GetCoords() const override;
  void FitToShape() override;
  bool DrawingUnderWay() const override { return shape_.drawing; }

  void MouseDown(Qt::MouseButton button, int x, int y) override;
  void MouseMove(Qt::MouseButtons buttons, int x, int y) override;
  void MouseUp(Qt::MouseButton button, int x, int y) override;

  const TRectShape& Shape() const { return shape_; }
  TZone Zone() const { return zone_; }

 protected:
  void Paint(QPainter& painter) override;

 private:
  TRectShape shape_;
  // Held through a press, so each resize step uses the zone where the drag began.
  TZone zone_ = TZone::NONE;
};

}  // namespace imagemap
