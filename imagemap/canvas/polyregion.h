#pragma once
#include "imagemap/canvas/baseregion.h"

namespace imagemap {

inline constexpr const char* kMaxPointsMessage = "Maximum number of points reached";

class TPolyRegion : public TBaseRegion {
  Q_OBJECT
 public:
  explicit TPolyRegion(QWidget* parent);

  TRegionKind Kind() const override { return TRegionKind::Poly; }
  bool PointInside(int x, int y) const override { return shape_.Inside(x, y); }
  std::string GetCoords() const override { return PolyCoords(Box(), shape_); }
  void FitToShape() override;
  // Spreads the region over the picture again for a vertex drag.
  void SpanImage();
  bool DrawingUnderWay() const override { return !finished_ && shape_.count > 0; }

  void MouseDown(Qt::MouseButton button, int x, int y) override;
  void MouseMove(Qt::MouseButtons buttons, int x, int y) override;
  void MouseUp(Qt::MouseButton button, int x, int y) override;

  const TPolyShape& Shape() const { return shape_; }
  // For polygons read from a project file: count points and the closing copy.
  void SetShape(const TPolyShape& shape);

 protected:
  void Paint(QPainter& painter) override;

 private:
  TPolyShape shape_;
  bool rubber_ = false;  // a line from the last point to the pointer
  TPoint pointer_;
};

}  // namespace imagemap
