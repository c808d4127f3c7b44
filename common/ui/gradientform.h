#pragma once
// The base window with a gradient caption: a frameless top-level window that
// paints its own border and caption bar (colour ramp, icon, caption buttons,
// white caption text) and moves and resizes through the window system.
//
// Derived windows put their controls on ClientArea(); they are shown modally
// with ShowModal() (or exec()) like a dialog, or with show() as a main window.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "common/ui/captionlayout.h"
#include "platform/dialogs.h"

class QPainter;

namespace vorrel {

class TGradientForm;

// A button that a tool adds to the caption bar, left of the window's own
// buttons. The form lays it out, tracks presses on it (drawn pushed while the
// pointer stays on it after a press) and calls Click() when a press is
// released on it while it is enabled. Deleting it removes it from the bar.
class TCaptionButton : public QObject {
  Q_OBJECT
  // Where the button is drawn, in the window's coordinates (empty while it
  // is on no form or hidden): a caption button is no widget of its own.
  Q_PROPERTY(QRect rectInWindow READ RectInWindow)

 public:
  explicit TCaptionButton(QObject* parent = nullptr);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // A hidden button is neither drawn nor laid out.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // 0 takes the width of the window's own caption buttons.
  int Width() const { return width_; }
  void SetWidth(int width);
  bool Pressed() const { return pressed_; }
  TGradientForm* Form() const { return form_; }
  QRect RectInWindow() const;

  // Draws the button into rect (window coordinates). The default is a plain
  // push-button face; tools draw their own glyph on top of it.
  virtual void Paint(QPainter& painter, const QRect& rect, bool pressed);

 signals:
  void clicked();

 protected:
  // Runs on a completed click; the default emits clicked().
  virtual void Click();
  // Asks the form to repaint its caption (nothing when not on a form).
  void RepaintCaption();

 private:
  friend class TGradientForm;
  TGradientForm* form_ = nullptr;
  bool enabled_ = true;
  bool visible_ = true;
  bool pressed_ = false;
  int width_ = 0;
};

// Draws a raised push-button face, sunken while pressed.
void DrawCaptionButtonFace(QPainter& painter, const QRect& rect, bool pressed, const QPalette& palette);

class TGradientForm : public QDialog {
  Q_OBJECT
 public:
  // A window with parent is a dialog of it; pass Qt::Window for a main window.
  explicit TGradientForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  ~TGradientForm() override;

  // The caption text, kept by the form; the window system's title follows it,
  // so task bars and other programs see the same text. setWindowTitle() sets it too.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  int GradientColors() const { return gradientColors_; }
  // Values outside 8 to 256 are ignored.
  void SetGradientColors(int colors);
  TGFPaintWhen PaintGradient() const { return paintGradient_; }
  void SetPaintGradient(TGFPaintWhen when);

  // Called while the caption is painted, before the text: the painter has the
  // caption font, and the handler may change the text rectangle.
  using TGFOnCaptionPaint = std::function<void(TGradientForm& sender, QPainter& painter, QRect& textRect)>;
  TGFOnCaptionPaint OnCaptionPaint;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);

  // Where derived windows put their controls (inside the border, below the caption).
  QWidget* ClientArea() const { return client_; }
  // Resizes the window so that its client area is w by h pixels.
  void SetClientSize(int w, int h);
  QSize ClientSize() const;
  // Puts a shown window in the middle of its screen; a hidden one is left for
  // the desktop's placement to centre when it shows.
  void CentreOnScreen();

  // Shows the window modally: OK when it was accepted, else Cancel.
  platform::ModalResult ShowModal();

  // Adds a button to the caption bar, left of those added before. The form
  // does not own it.
  void AddCaptionButton(TCaptionButton* button);
  // Where the button is now, in window coordinates (empty when hidden or not added).
  QRect CaptionButtonRect(const TCaptionButton* button) const;

  bool IsActiveCaption() const;
  // The caption's sizes. The caption font is measured when first needed, so
  // that building a window does not wait for the font system.
  const CaptionMetrics& Metrics() const;
  TCaptionLayout CaptionLayout() const;
  // The system's caption colour of a state, the last entry of its ramp.
  QColor SystemCaptionColour(bool active) const;
  const TGradientTable& GradientTable(bool active) const { return tables_[active ? 1 : 0]; }
  // The caption text as drawn: cut with an ellipsis when it does not fit.
  QString DisplayedCaption() const;
  QFont CaptionFont() const { return captionFont_; }

  // Paints the border and the caption bar in window coordinates, as active or
  // inactive; answers the caption rectangle.
  QRect PaintCaption(QPainter& painter, bool active);
  void RepaintCaption();

 protected:
  // The caption's help button; the default enters What's-this mode.
  virtual void HelpButtonClick();

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildGradientTables();
  void CreateCaptionFont();
  void MeasureCaption() const;
  void UpdateFrameMargins();
  void RedrawFrame();
  std::vector<TCaptionButton*> LiveExtras() const;
  // The button under pos: index into the layout's buttons, or -1.
  int ButtonAt(const TCaptionLayout& layout, QPoint pos) const;
  void SetTrackedPressed(bool pressed);
  void ClickButton(const TCaptionButtonPlace& place);
  void FillCaption(QPainter& painter, const QRect& r, bool active);
  void DrawCaptionIcon(QPainter& painter, const QRect& r);
  void DrawCaptionButtons(QPainter& painter, const TCaptionLayout& layout);
  void DrawCaptionText(QPainter& painter, QRect r);
  void DrawFrame(QPainter& painter);

  std::string caption_;
  int gradientColors_ = kDefaultGradientColors;
  TGFPaintWhen paintGradient_ = TGFPaintWhen::gfpAlways;
  TGradientTable tables_[2]{};
  QFont captionFont_;
  mutable CaptionMetrics metrics_;
  mutable bool captionMeasured_ = false;
  bool marginsSet_ = false;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  QWidget* client_ = nullptr;
  std::vector<QPointer<TCaptionButton>> extras_;

  // A press being tracked on a caption button.
  struct Tracking {
    bool active = false;
    TCaptionButtonKind kind = TCaptionButtonKind::Close;
    QPointer<TCaptionButton> extra;
    bool pressed = false;
  } tracking_;
  // Moving or sizing by hand where the window system cannot do it.
  struct Dragging {
    bool active = false;
    Qt::Edges edges;  // none: moving
    QPoint startGlobal;
    QRect startGeometry;
  } dragging_;
  bool syncingTitle_ = false;
};

}  // namespace vorrel
