#pragma once
// The shared base of the image map's hot spots: a transparent widget laid
// over the picture, on the same content widget, in picture coordinates. It
// never calls the main window: it writes words into the info channel and
// reads the answers back (model/infochannel.h).
#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "imagemap/model/geometry.h"
#include "imagemap/model/infochannel.h"

class QComboBox;
class QLineEdit;
class QPainter;
class QScrollArea;

namespace imagemap {

// What the hot-spot dialog hands back on OK.
struct THotSpotLink {
  std::string url, target, status;
};
// Shows the hot-spot dialog for a region whose drawing just ended (owner:
// the region); nothing when it was cancelled.
using THotSpotPrompt = std::function<std::optional<THotSpotLink>(QWidget* owner)>;

// The main window's pieces that a region talks to.
struct TRegionLinks {
  TInfoChannel* info = nullptr;
  QLineEdit* target = nullptr;     // txtTarget
  QComboBox* url = nullptr;        // cmbURL
  QScrollArea* scrollBox = nullptr;
  THotSpotPrompt askHotSpot;       // none: every drawing counts as cancelled
};

enum class TRegionKind { Rect, Circle, Poly };

class TBaseRegion : public QWidget {
  Q_OBJECT
 public:
  explicit TBaseRegion(QWidget* parent);
  // A region freed while it is drawn (New, Open, close) lets the pointer go.
  ~TBaseRegion() override;

  TRegionLinks Links;
  std::string URL, Target, Status;

  bool Selected() const { return selected_; }
  bool Finished() const { return finished_; }
  bool Pressed() const { return pressed_; }
  // For regions read from a project file, which are finished at once.
  void SetFinished(bool finished) { finished_ = finished; }
  int BoundWidth() const { return boundWidth_; }
  int BoundHeight() const { return boundHeight_; }
  void SetBoundSize(int width, int height);
  QColor PenColour() const { return penColour_; }
  void SetPenColour(const QColor& colour);

  TBox Box() const;
  void SetBox(const TBox& box);

  // Pen back to normal, own cursor to the default, selection cleared.
  void Deselect();

  virtual TRegionKind Kind() const = 0;
  // x and y in region coordinates.
  virtual bool PointInside(int x, int y) const = 0;
  // The AREA's COORDS text, in the content widget's (the picture's) coordinates.
  virtual std::string GetCoords() const = 0;
  virtual void FitToShape() = 0;
  // From a rectangle's or circle's first press, or a polygon's first point,
  // until the drawing ends.
  virtual bool DrawingUnderWay() const = 0;

  // The mouse handlers, in region coordinates; the widget's events call them,
  // and so does the main window when it hands a missed click on.
  virtual void MouseDown(Qt::MouseButton button, int x, int y) = 0;
  virtual void MouseMove(Qt::MouseButtons buttons, int x, int y) = 0;
  virtual void MouseUp(Qt::MouseButton button, int x, int y) = 0;

 protected:
  enum class TPenMode { Copy, Selected, Rubber };

  // Writes "MOVE" and answers the picture's origin with the bound size.
  TBounds RequestOrigin();
  void WriteInfo(const std::string& word);
  // Empties the word first, so that the write is seen as a change.
  void WriteInfoFresh(const std::string& word);
  // The selection of a press inside a finished region.
  void SelectFromPress(int x, int y);
  // How a press outside a shape is handed on: the circle has every region
  // deselected first ("REPAINT"), the polygon writes "MISS" alone.
  enum class TMissWords { RepaintThenMiss, MissOnly };
  // A left press on a finished circle or polygon that grabs no part of it:
  // inside the shape it selects the region; outside, the window gets the
  // point (in the content widget's coordinates) and the miss words.
  void PressShape(int x, int y, TMissWords words);
  // Fills the window's link fields with this region's link.
  void ShowLink();
  // The move of a finished region under a pressed left button.
  void MoveWithPointer(int x, int y, const TBounds& origin);
  void ScrollIntoView();
  // Clamps the pointer to the visible part of the region while it is drawn.
  void ConfinePointer();
  void ReleasePointer();
  // Finishes the drawing, asks for the link and writes "DRAWN" or the cancel
  // word. The window may free the region on the cancel word: nothing of the
  // region is touched after it.
  void EndDrawing(const char* cancelWord);
  // Sets up the painter's pen for the current mode.
  void PreparePen(QPainter& painter) const;
  void DrawOutline(QPainter& painter, const std::function<void(QPainter&)>& draw) const;
  virtual void Paint(QPainter& painter) = 0;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  int lastX_ = 0, lastY_ = 0;
  bool pressed_ = false;
  bool selected_ = false;
  bool finished_ = false;
  int boundWidth_ = 0, boundHeight_ = 0;
  QColor penColour_ = Qt::black;
  TPenMode penMode_ = TPenMode::Copy;
  bool clamping_ = false;
  QRect clampArea_;  // where the pointer is kept while drawing, in the window's coordinates
};

}  // namespace imagemap
