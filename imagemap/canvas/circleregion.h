#pragma once
#include "imagemap/canvas/baseregion.h"

namespace imagemap {

class TCircleRegion : public TBaseRegion {
  Q_OBJECT
 public:
  explicit TCircleRegion(QWidget* parent);

  TRegionKind Kind() const override { return TRegionKind::Circle; }
  bool PointInside(int x, int y) const override { return shape_.Inside(x, y); }
  std::string GetCoords() const override { return CircleCoords(Box(), shape_); }
  void FitToShape() override;
  // Spreads the region over the picture again for a rim drag.
  void SpanImage();
  bool DrawingUnderWay() const override { return shape_.drawing; }

  void MouseDown(Qt::MouseButton button, int x, int y) override;
  void MouseMove(Qt::MouseButtons buttons, int x, int y) override;
  void MouseUp(Qt::MouseButton button, int x, int y) override;

  const TCircleShape& Shape() const { return shape_; }
  // For circles read from a project file.
  void SetShape(int radius, int centreX, int centreY);

 protected:
  void Paint(QPainter& painter) override;

 private:
  TCircleShape shape_;
};

}  // namespace imagemap
