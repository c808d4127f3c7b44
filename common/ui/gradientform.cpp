/*
 * Paints a frameless dialog's own border and caption bar, and drives its caption buttons and
 * window dragging from mouse events. Painting and hit testing both go through CaptionLayout(),
 * which passes the current size, border style, icons and the widths of live extra buttons to
 * LayoutCaption, so drawing and clicking use the same rectangles. Caption sizes come from a bold
 * caption font that is measured lazily; the client area's margins are set from them when the
 * window is polished, and again when the style or font changes. A press on a caption button is
 * held in tracking_ until release, which clicks only if the pointer is still on the button. A
 * press on the border or caption starts a system move or resize, or a manual drag in dragging_
 * when the window system declines.
 */
#include "common/ui/gradientform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWindow>
#include <algorithm>

namespace vorrel {
namespace {

// The solid colour of an active caption painted without a ramp.
const QColor kActiveSolidCaption(0, 128, 0);

// Draws the built-in glyph of a caption button kind inside r in colour; Extra draws nothing here,
// since those buttons paint themselves through TCaptionButton::Paint.
void DrawGlyph(QPainter& p, TCaptionButtonKind kind, QRect r, const QColor& colour) {
  // A square glyph area centred in the button.
  const int g = std::max(4, std::min(r.width(), r.height()) - 7);
  const QRect a(r.left() + (r.width() - g) / 2, r.top() + (r.height() - g) / 2, g, g);
  p.save();
  // Pixel-exact fills need antialiasing off; only the close cross turns it back on for its
  // diagonal strokes.
  p.setRenderHint(QPainter::Antialiasing, false);
  switch (kind) {
    case TCaptionButtonKind::Close: {
      p.setRenderHint(QPainter::Antialiasing, true);
      QPen pen(colour, 1.6);
      pen.setCapStyle(Qt::FlatCap);
      p.setPen(pen);
      // Insetting by half a pixel puts the line ends on pixel centres, so the cross stays inside
      // the glyph square.
      const QRectF f = QRectF(a).adjusted(0.5, 0.5, -0.5, -0.5);
      p.drawLine(f.topLeft(), f.bottomRight());
      p.drawLine(f.topRight(), f.bottomLeft());
      break;
    }
    case TCaptionButtonKind::Maximize:
      // A box outline whose top edge is two pixels thick.
      p.fillRect(QRect(a.left(), a.top(), a.width(), 2), colour);
      p.fillRect(QRect(a.left(), a.top(), 1, a.height()), colour);
      p.fillRect(QRect(a.right(), a.top(), 1, a.height()), colour);
      p.fillRect(QRect(a.left(), a.bottom(), a.width(), 1), colour);
      break;
    case TCaptionButtonKind::Restore: {
      // Two overlapping boxes of side s, two pixels smaller than the glyph square: the back one is
      // offset right, then the area of the front one is cleared so the back box's lines do not
      // show through it.
      const int s = a.width() - 2;
      auto box = [&](int x, int y) {
        p.fillRect(QRect(x, y, s, 2), colour);
        p.fillRect(QRect(x, y, 1, s), colour);
        p.fillRect(QRect(x + s - 1, y, 1, s), colour);
        p.fillRect(QRect(x, y + s - 1, s, 1), colour);
      };
      box(a.left() + 2, a.top());
      // DrawCaptionButtons sets the painter background to the button face colour before each call,
      // so this fill erases the back box under the front one.
      p.fillRect(QRect(a.left(), a.top() + 2, s, s), p.background());
      box(a.left(), a.top() + 2);
      break;
    }
    case TCaptionButtonKind::Minimize:
      // A two-pixel bar along the bottom, at least 4 pixels wide.
      p.fillRect(QRect(a.left(), a.bottom() - 1, std::max(4, a.width() - 2), 2), colour);
      break;
    case TCaptionButtonKind::Help: {
      QFont f = p.font();
      f.setBold(true);
      // The question mark is sized from the button's height, not from the glyph square, with at
      // least 8 pixels, and is centred in the whole button.
      f.setPixelSize(std::max(8, r.height() - 3));
      p.setFont(f);
      p.setPen(colour);
      p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case TCaptionButtonKind::Extra:
      break;
  }
  p.restore();
}

}  // namespace

// ---- TCaptionButton ---------------------------------------------------------

TCaptionButton::TCaptionButton(QObject* parent) : QObject(parent) {}

// A button that is on no form, or whose form has been destroyed (its destructor clears form_), has
// no rect.
QRect TCaptionButton::RectInWindow() const { return form_ ? form_->CaptionButtonRect(this) : QRect(); }

void TCaptionButton::SetEnabled(bool enabled) {
  // Unchanged values return early, so no repaint is requested.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RepaintCaption();
}

void TCaptionButton::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  RepaintCaption();
}

void TCaptionButton::SetWidth(int width) {
  if (width_ == width) return;
  width_ = width;
  RepaintCaption();
}

// Uses the form's palette so the face matches the built-in buttons; a button on no form falls back
// to the application palette.
void TCaptionButton::Paint(QPainter& painter, const QRect& rect, bool pressed) {
  const QPalette pal = form_ ? form_->palette() : QApplication::palette();
  DrawCaptionButtonFace(painter, rect, pressed, pal);
}

void TCaptionButton::Click() { emit clicked(); }

void TCaptionButton::RepaintCaption() {
  if (form_) form_->RepaintCaption();
}

// Two-line bevel: when raised, the outer line is light on the top and left and shadow on the
// bottom and right, with the inner dark line on the bottom and right. When pressed, the colours
// swap and the inner line moves to the top and left, so the face looks sunken. An empty rect draws
// nothing.
void DrawCaptionButtonFace(QPainter& p, const QRect& r, bool pressed, const QPalette& pal) {
  if (r.isEmpty()) return;
  p.fillRect(r, pal.color(QPalette::Button));
  const QColor outerLight = pressed ? pal.color(QPalette::Shadow) : pal.color(QPalette::Light);
  const QColor outerDark = pressed ? pal.color(QPalette::Light) : pal.color(QPalette::Shadow);
  const QColor innerDark = pal.color(QPalette::Dark);
  const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
  p.fillRect(QRect(l, t, r.width(), 1), outerLight);
  p.fillRect(QRect(l, t, 1, r.height()), outerLight);
  // Drawn after the top and left lines, the bottom and right lines take the bottom-left and
  // top-right corner pixels.
  p.fillRect(QRect(l, b, r.width(), 1), outerDark);
  p.fillRect(QRect(rr, t, 1, r.height()), outerDark);
  if (pressed) {
    p.fillRect(QRect(l + 1, t + 1, r.width() - 2, 1), innerDark);
    p.fillRect(QRect(l + 1, t + 1, 1, r.height() - 2), innerDark);
  } else {
    p.fillRect(QRect(l + 1, b - 1, r.width() - 2, 1), innerDark);
    p.fillRect(QRect(rr - 1, t + 1, 1, r.height() - 2), innerDark);
  }
}

// ---- TGradientForm ----------------------------------------------------------

TGradientForm::TGradientForm(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::FramelessWindowHint) {
  // Moves are needed without a button held, so mouseMoveEvent can set the border cursor.
  setMouseTracking(true);
  // The ramps need only the palette and gradientColors_; the font is created here but not
  // measured, so construction does not wait on the font system.
  BuildGradientTables();
  CreateCaptionFont();

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  // Controls keep the ordinary pointer whatever the border shows.
  client_->setCursor(Qt::ArrowCursor);
  auto* outer = new QVBoxLayout(this);
  // No spacing and, until polish, the layout's default margins; UpdateFrameMargins replaces the
  // margins with the frame and caption sizes.
  outer->setSpacing(0);
  outer->addWidget(client_);
  // The margins follow the caption font; they are set when the window is
  // polished, before its layout first runs (see event).
}

TGradientForm::~TGradientForm() {
  // Extras are not owned; clearing their back pointer keeps RectInWindow and RepaintCaption from
  // reaching this destroyed form. LiveExtras skips buttons that are already deleted.
  for (TCaptionButton* b : LiveExtras()) b->form_ = nullptr;
}

void TGradientForm::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  // The flag tells changeEvent that the title change raised by setWindowTitle came from here, so
  // caption_ is not copied back from the title.
  syncingTitle_ = true;
  setWindowTitle(QString::fromUtf8(caption_.data(), qsizetype(caption_.size())));
  syncingTitle_ = false;
  RepaintCaption();
}

void TGradientForm::SetGradientColors(int colors) {
  // Unchanged or out-of-range counts are ignored; a new count rebuilds both ramps before the whole
  // frame is redrawn.
  if (colors == gradientColors_ || colors < kMinGradientColors || colors > kMaxGradientColors) return;
  gradientColors_ = colors;
  BuildGradientTables();
  RedrawFrame();
}

void TGradientForm::SetPaintGradient(TGFPaintWhen when) {
  if (when == paintGradient_) return;
  paintGradient_ = when;
  RedrawFrame();
}

void TGradientForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  // Tool windows use a smaller caption font, so a style change recreates the font (marking it
  // unmeasured) and then reapplies the margins from the new caption height.
  CreateCaptionFont();
  UpdateFrameMargins();
  RedrawFrame();
}

void TGradientForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == borderIcons_) return;
  borderIcons_ = icons;
  RedrawFrame();
}

void TGradientForm::SetClientSize(int w, int h) {
  // The frame is added on both sides and the caption on top: with a frame width of 4 and a caption
  // height of 19, a 300 by 200 client gives a 308 by 227 window.
  const int f = FrameWidth(borderStyle_, Metrics());
  resize(w + 2 * f, h + 2 * f + CaptionHeight(borderStyle_, Metrics()));
}

QSize TGradientForm::ClientSize() const { return client_->size(); }

void TGradientForm::CentreOnScreen() {
  // Before it is shown the window's size is not final yet: a place worked out
  // now would be off centre. Left unplaced, the desktop's dialog placement
  // centres it when it shows, over the window it serves, or on the screen.
  if (!isVisible()) {
    // Clearing WA_Moved marks the position as never set by the program, so Qt's dialog placement
    // chooses it on show.
    setAttribute(Qt::WA_Moved, false);
    return;
  }
  QScreen* sc = screen();
  if (!sc) return;
  const QRect avail = sc->availableGeometry();
  // Centres within the available area, which leaves out task bars: on a 1920 by 1040 area at 0,0,
  // a 400 by 300 window goes to 760,370.
  move(avail.left() + (avail.width() - width()) / 2, avail.top() + (avail.height() - height()) / 2);
}

platform::ModalResult TGradientForm::ShowModal() {
  // Any result other than Accepted, including a custom done() code, maps to Cancel.
  return exec() == QDialog::Accepted ? platform::ModalResult::OK : platform::ModalResult::Cancel;
}

void TGradientForm::AddCaptionButton(TCaptionButton* button) {
  // Null buttons and buttons already on this form are ignored.
  if (!button || button->form_ == this) return;
  button->form_ = this;
  // Held through QPointer, so a deleted button drops out of LiveExtras; extra indices in the
  // layout count only live buttons, in the order they were added.
  extras_.emplace_back(button);
  RepaintCaption();
}

// The positions in the result are the extra indices that LayoutCaption, CaptionButtonRect and
// DrawCaptionButtons use.
std::vector<TCaptionButton*> TGradientForm::LiveExtras() const {
  std::vector<TCaptionButton*> out;
  for (const auto& p : extras_)
    if (p) out.push_back(p.data());
  return out;
}

QRect TGradientForm::CaptionButtonRect(const TCaptionButton* button) const {
  const auto extras = LiveExtras();
  const auto it = std::find(extras.begin(), extras.end(), button);
  if (it == extras.end()) return {};
  // The button's position among the live extras picks its place; when the layout gives that index
  // no place, the rect is empty.
  const int index = int(it - extras.begin());
  for (const auto& place : CaptionLayout().buttons)
    if (place.kind == TCaptionButtonKind::Extra && place.extra == index) return place.rect;
  return {};
}

bool TGradientForm::IsActiveCaption() const { return isActiveWindow(); }

TCaptionLayout TGradientForm::CaptionLayout() const {
  TCaptionLayoutInput in;
  in.size = size();
  in.borderStyle = borderStyle_;
  in.borderIcons = borderIcons_;
  in.maximized = isMaximized();
  // A window without a parent is laid out as the program's own window.
  in.programWindow = !parentWidget();
  for (TCaptionButton* b : LiveExtras())
    in.extraWidths.push_back(b->Visible() ? (b->Width() > 0 ? b->Width() : Metrics().smallIcon) : 0);
  return LayoutCaption(in, Metrics());
}

QColor TGradientForm::SystemCaptionColour(bool active) const {
  // The desktop's selection colour stands for the active caption colour and
  // its dark shade for the inactive one.
  return active ? palette().color(QPalette::Active, QPalette::Highlight)
                : palette().color(QPalette::Active, QPalette::Dark);
}

void TGradientForm::BuildGradientTables() {
  // Index 0 holds the inactive ramp and index 1 the active one, matching GradientTable and
  // FillCaption.
  tables_[0] = BuildGradientTable(SystemCaptionColour(false), gradientColors_);
  tables_[1] = BuildGradientTable(SystemCaptionColour(true), gradientColors_);
}

void TGradientForm::CreateCaptionFont() {
  QFont f = font();
  f.setBold(true);
  // Drawn letter by letter and unhinted, as the desktop's captions of old
  // were; full shaping and hinting of the bold face are a large share of the
  // first paint.
  f.setStyleStrategy(QFont::PreferNoShaping);
  f.setHintingPreference(QFont::PreferNoHinting);
  if (IsToolWindow(borderStyle_)) {
    // Tool windows get 90% of the size: 9 pt becomes 8.1 pt, or 14 px becomes 12 px, and pixel
    // sizes never go below 8.
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * 0.9);
    else if (f.pixelSize() > 0) f.setPixelSize(std::max(8, f.pixelSize() * 9 / 10));
  }
  captionFont_ = f;
  // Marking the font unmeasured makes the next Metrics() call measure it again.
  captionMeasured_ = false;
}

// The caption height follows the font, as the desktop's does. Only the font
// in use is measured, and only when first needed: loading a font costs a good
// part of a window's start, and the window's other controls can be built
// meanwhile. A change of border style or font measures again.
void TGradientForm::MeasureCaption() const {
  const int height = QFontMetrics(captionFont_).height();
  // Only the height field for the current style is set. A 13-pixel font gives exactly the minima,
  // 17 and 19; a 16-pixel font gives 20 and 22.
  if (IsToolWindow(borderStyle_)) metrics_.smallCaptionHeight = std::max(17, height + 4);
  else metrics_.captionHeight = std::max(19, height + 6);
  captionMeasured_ = true;
}

const CaptionMetrics& TGradientForm::Metrics() const {
  // Measuring from a const accessor works because metrics_ and captionMeasured_ are mutable.
  if (!captionMeasured_) MeasureCaption();
  return metrics_;
}

void TGradientForm::UpdateFrameMargins() {
  // Set first, so event() does not apply the margins again on a later polish.
  marginsSet_ = true;
  const int f = FrameWidth(borderStyle_, Metrics());
  // The client area sits inside the frame: f on the left, right and bottom, and f plus the caption
  // height on top.
  if (layout()) layout()->setContentsMargins(f, f + CaptionHeight(borderStyle_, Metrics()), f, f);
}

bool TGradientForm::event(QEvent* e) {
  // Polishing comes before the layout first runs, whether the window is
  // being shown or sized.
  if (e->type() == QEvent::Polish && !marginsSet_) UpdateFrameMargins();
  return QDialog::event(e);
}

void TGradientForm::RedrawFrame() { update(); }

void TGradientForm::RepaintCaption() {
  // A hidden window paints nothing; laying out its caption here would only
  // measure the caption font before the window needs it.
  if (!isVisible()) return;
  // Only the caption strip is invalidated, so the border and client area are not repainted; an
  // empty caption rect requests nothing.
  const QRect r = CaptionLayout().caption;
  if (!r.isEmpty()) update(r);
}

QString TGradientForm::DisplayedCaption() const {
  const QString text = QString::fromUtf8(caption_.data(), qsizetype(caption_.size()));
  // Elides to the text rect of the current layout, which does not include any change
  // OnCaptionPaint makes while painting.
  return QFontMetrics(captionFont_).elidedText(text, Qt::ElideRight, std::max(0, CaptionLayout().text.width()));
}

QRect TGradientForm::PaintCaption(QPainter& p, bool active) {
  // The frame is drawn even when there is no caption. After it come the fill, icon, buttons,
  // handler and text, so the text lies over everything and the handler draws on the filled
  // caption.
  DrawFrame(p);
  const TCaptionLayout layout = CaptionLayout();
  if (layout.caption.isEmpty()) return layout.caption;
  FillCaption(p, layout.caption, active);
  if (!layout.icon.isEmpty()) DrawCaptionIcon(p, layout.icon);
  DrawCaptionButtons(p, layout);
  QRect text = layout.text;
  // The handler runs between save and restore, with the caption font and clipped to the caption;
  // only its changes to text reach DrawCaptionText.
  if (OnCaptionPaint) {
    p.save();
    p.setFont(captionFont_);
    p.setClipRect(layout.caption);
    OnCaptionPaint(*this, p, text);
    p.restore();
  }
  DrawCaptionText(p, text);
  return layout.caption;
}

void TGradientForm::DrawFrame(QPainter& p) {
  if (borderStyle_ == TFormBorderStyle::bsNone) return;
  const QPalette& pal = palette();
  const QRect r = rect();
  const int f = FrameWidth(borderStyle_, Metrics());
  // The border and the line under the caption in the face colour, then two
  // bevel lines around the outside.
  const QColor face = pal.color(QPalette::Button);
  p.fillRect(QRect(0, 0, r.width(), f), face);
  p.fillRect(QRect(0, r.height() - f, r.width(), f), face);
  p.fillRect(QRect(0, 0, f, r.height()), face);
  p.fillRect(QRect(r.width() - f, 0, f, r.height()), face);
  // The last row of the caption height is filled in the face colour as a separating line: with f =
  // 4 and a caption of 19 this is row 22.
  const int captionBottom = f + CaptionHeight(borderStyle_, Metrics()) - 1;
  p.fillRect(QRect(f, captionBottom, r.width() - 2 * f, 1), face);
  auto bevel = [&](QRect b, const QColor& tl, const QColor& br) {
    p.fillRect(QRect(b.left(), b.top(), b.width(), 1), tl);
    p.fillRect(QRect(b.left(), b.top(), 1, b.height()), tl);
    p.fillRect(QRect(b.left(), b.bottom(), b.width(), 1), br);
    p.fillRect(QRect(b.right(), b.top(), 1, b.height()), br);
  };
  // Outer bevel in face and shadow; the inner one, one pixel in, in light and dark.
  bevel(r, face, pal.color(QPalette::Shadow));
  bevel(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
}

void TGradientForm::FillCaption(QPainter& p, const QRect& r, bool active) {
  // A solid fill is used when gradients are off, or are set for the active caption only and this
  // caption is inactive; an active solid caption uses kActiveSolidCaption.
  if (paintGradient_ == TGFPaintWhen::gfpNever || (paintGradient_ == TGFPaintWhen::gfpActive && !active)) {
    p.fillRect(r, active ? kActiveSolidCaption : SystemCaptionColour(false));
    return;
  }
  const TGradientTable& table = tables_[active ? 1 : 0];
  const int w = r.width();
  int x = 0;
  while (x < w) {
    // Neighbouring columns that map to the same ramp entry are merged into one fill, so the number
    // of fills follows the number of distinct entries, not the caption width.
    const int entry = StretchedRampEntry(x, w, gradientColors_);
    int end = x + 1;
    while (end < w && StretchedRampEntry(end, w, gradientColors_) == entry) ++end;
    p.fillRect(QRect(r.left() + x, r.top(), end - x, r.height()), QColor::fromRgb(table[std::size_t(entry)]));
    x = end;
  }
}

void TGradientForm::DrawCaptionIcon(QPainter& p, const QRect& r) {
  // The window's, else the program's; never the style's stand-in (Qt's own logo).
  windowIcon().paint(&p, r);
}

void TGradientForm::DrawCaptionButtons(QPainter& p, const TCaptionLayout& layout) {
  const auto extras = LiveExtras();
  const QPalette& pal = palette();
  for (const auto& place : layout.buttons) {
    if (place.kind == TCaptionButtonKind::Extra) {
      // Places whose index names no live button are skipped.
      if (place.extra < 0 || place.extra >= int(extras.size())) continue;
      TCaptionButton* b = extras[std::size_t(place.extra)];
      p.save();
      // Clipped so that a button's Paint cannot draw outside its own place.
      p.setClipRect(place.rect);
      b->Paint(p, place.rect, b->Pressed());
      p.restore();
      continue;
    }
    // A built-in button draws pushed only while a press on its kind is tracked and the pointer is
    // still over it.
    const bool pressed = tracking_.active && tracking_.pressed && !tracking_.extra && tracking_.kind == place.kind;
    DrawCaptionButtonFace(p, place.rect, pressed, pal);
    // A pushed glyph shifts one pixel down and to the right.
    const QRect g = pressed ? place.rect.translated(1, 1) : place.rect;
    // The Restore glyph erases with this background colour.
    p.setBackground(pal.color(QPalette::Button));
    if (place.enabled) {
      DrawGlyph(p, place.kind, g, pal.color(QPalette::ButtonText));
    } else {
      // Disabled glyphs are embossed: a light copy one pixel down and right, with a dark copy
      // drawn over it.
      DrawGlyph(p, place.kind, g.translated(1, 1), pal.color(QPalette::Light));
      DrawGlyph(p, place.kind, g, pal.color(QPalette::Dark));
    }
  }
}

void TGradientForm::DrawCaptionText(QPainter& p, QRect r) {
  if (r.width() <= 0) return;
  p.save();
  p.setFont(captionFont_);
  p.setPen(Qt::white);
  p.setBackgroundMode(Qt::TransparentMode);
  const QString text = QString::fromUtf8(caption_.data(), qsizetype(caption_.size()));
  // Cut with an ellipsis to the width it is given, which may have been changed by OnCaptionPaint.
  const QString shown = QFontMetrics(captionFont_).elidedText(text, Qt::ElideRight, r.width());
  p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  p.restore();
}

void TGradientForm::HelpButtonClick() { QWhatsThis::enterWhatsThisMode(); }

int TGradientForm::ButtonAt(const TCaptionLayout& layout, QPoint pos) const {
  // The first match in layout order wins.
  for (std::size_t i = 0; i < layout.buttons.size(); ++i)
    if (layout.buttons[i].rect.contains(pos)) return int(i);
  return -1;
}

void TGradientForm::SetTrackedPressed(bool pressed) {
  if (tracking_.pressed == pressed) return;
  tracking_.pressed = pressed;
  // The extra button's own flag follows the tracked state, so its Paint receives it through
  // Pressed().
  if (tracking_.extra) tracking_.extra->pressed_ = pressed;
  RepaintCaption();
}

void TGradientForm::ClickButton(const TCaptionButtonPlace& place) {
  switch (place.kind) {
    case TCaptionButtonKind::Close: close(); break;
    case TCaptionButtonKind::Maximize: showMaximized(); break;
    case TCaptionButtonKind::Restore: showNormal(); break;
    case TCaptionButtonKind::Minimize: showMinimized(); break;
    case TCaptionButtonKind::Help: HelpButtonClick(); break;
    case TCaptionButtonKind::Extra: break;
  }
}

void TGradientForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintCaption(p, IsActiveCaption());
}

void TGradientForm::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QDialog::mousePressEvent(e);
    return;
  }
  const QPoint pos = e->position().toPoint();
  const TCaptionLayout layout = CaptionLayout();
  const int i = ButtonAt(layout, pos);
  if (i >= 0) {
    // A press on a disabled button is swallowed and does nothing.
    const TCaptionButtonPlace& place = layout.buttons[std::size_t(i)];
    const auto extras = LiveExtras();
    // An Extra place's index is taken as a position in the live extras from the same moment's
    // layout.
    TCaptionButton* extra = place.kind == TCaptionButtonKind::Extra ? extras[std::size_t(place.extra)] : nullptr;
    const bool enabled = extra ? extra->Enabled() : place.enabled;
    if (enabled) {
      // Tracking starts unpressed, so SetTrackedPressed(true) sees a change and repaints the
      // caption.
      tracking_ = {true, place.kind, extra, false};
      SetTrackedPressed(true);
    }
    e->accept();
    return;
  }
  const Qt::Edges edges = FrameEdgesAt(pos, size(), borderStyle_, isMaximized(), Metrics());
  const bool onCaption = layout.caption.contains(pos);
  if (edges || onCaption) {
    QWindow* w = windowHandle();
    // The window system's move or resize is tried first; when there is no native window, or it
    // refuses, the start point and geometry are recorded for a manual drag in mouseMoveEvent.
    const bool bySystem = w && (edges ? w->startSystemResize(edges) : w->startSystemMove());
    if (!bySystem) dragging_ = {true, edges, e->globalPosition().toPoint(), geometry()};
    e->accept();
    return;
  }
  QDialog::mousePressEvent(e);
}

void TGradientForm::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const TCaptionLayout layout = CaptionLayout();
  if (e->button() == Qt::LeftButton && ButtonAt(layout, pos) >= 0) {
    // In Qt the double-click event takes the place of the second press, so without this the second
    // click on a button would be lost.
    mousePressEvent(e);  // a second press on a caption button counts as a press
    return;
  }
  // Only windows that show a maximize button toggle on a caption double-click; tool and dialog
  // styles never do.
  const bool canMaximize = (borderIcons_ & biMaximize) && !IsToolWindow(borderStyle_) &&
                           borderStyle_ != TFormBorderStyle::bsDialog;
  if (e->button() == Qt::LeftButton && canMaximize && layout.caption.contains(pos)) {
    if (isMaximized()) showNormal(); else showMaximized();
    e->accept();
    return;
  }
  QDialog::mouseDoubleClickEvent(e);
}

void TGradientForm::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (tracking_.active) {
    const TCaptionLayout layout = CaptionLayout();
    bool inside = false;
    if (tracking_.extra) {
      // Extras are found through CaptionButtonRect and built-ins by their kind. Pressed follows
      // whether the pointer is inside, so leaving the button raises it and coming back pushes it
      // in again.
      inside = CaptionButtonRect(tracking_.extra).contains(pos);
    } else {
      for (const auto& place : layout.buttons)
        if (place.kind == tracking_.kind && place.rect.contains(pos)) inside = true;
    }
    SetTrackedPressed(inside);
    e->accept();
    return;
  }
  if (dragging_.active) {
    // Offsets are measured from the press in screen coordinates against the starting geometry, so
    // rounding does not build up over many moves.
    const QPoint d = e->globalPosition().toPoint() - dragging_.startGlobal;
    QRect g = dragging_.startGeometry;
    if (!dragging_.edges) {
      move(g.topLeft() + d);
    } else {
      // Sizing keeps at least the larger of minimumSize and minimumSizeHint, and the opposite edge
      // stays fixed. With left 100, right 499 and a minimum width of 200, dragging the left edge
      // by +350 stops at 499 - 200 + 1 = 300, which leaves 200 pixels.
      const QSize min = minimumSizeHint().expandedTo(minimumSize());
      if (dragging_.edges & Qt::LeftEdge) g.setLeft(std::min(g.left() + d.x(), g.right() - min.width() + 1));
      if (dragging_.edges & Qt::RightEdge) g.setRight(std::max(g.right() + d.x(), g.left() + min.width() - 1));
      if (dragging_.edges & Qt::TopEdge) g.setTop(std::min(g.top() + d.y(), g.bottom() - min.height() + 1));
      if (dragging_.edges & Qt::BottomEdge) g.setBottom(std::max(g.bottom() + d.y(), g.top() + min.height() - 1));
      setGeometry(g);
    }
    e->accept();
    return;
  }
  const Qt::Edges edges = FrameEdgesAt(pos, size(), borderStyle_, isMaximized(), Metrics());
  // Outside a press, the cursor shows the sizing direction of the border under the pointer.
  if (edges) setCursor(CursorForEdges(edges));
  else unsetCursor();
  QDialog::mouseMoveEvent(e);
}

void TGradientForm::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && tracking_.active) {
    // Only a release while the button is still pressed clicks. The state is cleared before the
    // click runs, so a click that closes the window leaves no tracking behind.
    const bool onButton = tracking_.pressed;
    const Tracking t = tracking_;
    SetTrackedPressed(false);
    tracking_ = {};
    e->accept();
    if (!onButton) return;
    if (t.extra) {
      // Enabled is checked again, since it may have changed during the press.
      if (t.extra->Enabled()) t.extra->Click();
      return;
    }
    for (const auto& place : CaptionLayout().buttons)
      if (place.kind == t.kind && place.enabled) {
        ClickButton(place);
        break;
      }
    return;
  }
  if (e->button() == Qt::LeftButton && dragging_.active) {
    dragging_ = {};
    e->accept();
    return;
  }
  QDialog::mouseReleaseEvent(e);
}

void TGradientForm::leaveEvent(QEvent* e) {
  // During a manual drag the pointer can leave the window, and the sizing cursor is kept.
  if (!dragging_.active) unsetCursor();
  QDialog::leaveEvent(e);
}

void TGradientForm::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  switch (e->type()) {
    case QEvent::WindowTitleChange:
      if (!syncingTitle_) {
        // A title set from outside through setWindowTitle becomes the caption.
        caption_ = windowTitle().toUtf8().toStdString();
        RepaintCaption();
      }
      break;
    case QEvent::PaletteChange:
      // The ramps end in palette colours, so a new palette rebuilds both.
      BuildGradientTables();
      update();
      break;
    case QEvent::FontChange:
      // The caption font derives from the window font; a new font also changes the caption height
      // and therefore the margins.
      CreateCaptionFont();
      UpdateFrameMargins();
      update();
      break;
    case QEvent::ActivationChange:
    case QEvent::WindowStateChange:
      // Activation switches between the active and inactive ramps, and a state change swaps the
      // maximize and restore glyphs.
      RepaintCaption();
      break;
    default:
      break;
  }
}

void TGradientForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // A new width changes the caption layout and the ramp's stretch.
  RepaintCaption();
}

void TGradientForm::keyPressEvent(QKeyEvent* e) {
  // Enter and Escape answer a modal dialog only; a main window keeps them.
  if (isModal()) QDialog::keyPressEvent(e);
  else QWidget::keyPressEvent(e);
}

}  // namespace vorrel
