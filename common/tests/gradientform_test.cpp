/*
 * Tests for the gradient caption bar of TGradientForm, in two layers. The first layer covers the
 * pure functions: the colour table, the stretch of the ramp over the bar, the caption layout and
 * the frame edge hit test, all run against a default CaptionMetrics so the expected numbers can be
 * worked by hand. The second layer builds real forms, shows them and drives them with QTest mouse
 * and key events, then reads back the layout, the painted pixels and the window state. The helpers
 * below read a TCaptionLayout, or paint a caption into an image, so each test can compare
 * rectangles and pixels directly.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "common/ui/gradientform.h"

using namespace vorrel;

namespace {

// Gives the rectangle of the first button of the given kind, or an empty QRect when the layout has
// no such button.
QRect ButtonOf(const TCaptionLayout& layout, TCaptionButtonKind kind) {
  for (const auto& b : layout.buttons)
    if (b.kind == kind) return b.rect;
  return {};
}

// Lists the button kinds in layout order. In these tests that order starts with Close at the right
// edge and then moves leftward.
std::vector<TCaptionButtonKind> KindsOf(const TCaptionLayout& layout) {
  std::vector<TCaptionButtonKind> out;
  for (const auto& b : layout.buttons) out.push_back(b.kind);
  return out;
}

// Filling with magenta first means any pixel that PaintCaption leaves alone can't be mistaken for
// the black start of the ramp or for white text. The caller chooses the active state, so the
// result does not depend on which window really has focus.
QImage Painted(TGradientForm& form, bool active) {
  QImage img(form.size(), QImage::Format_RGB32);
  img.fill(Qt::magenta);
  QPainter p(&img);
  form.PaintCaption(p, active);
  return img;
}

// A point of the caption bar that neither the icon, the buttons nor the
// text cover: the top row of the text area.
QPoint RampPoint(const TCaptionLayout& layout, double fraction) {
  // A fraction of 0 gives the text's left column and 1 gives its right column, because the span is
  // width - 1. For a text area at left 24 with width 100, a fraction of 0.5 gives 24 + int(49.5) =
  // 73.
  const QRect t = layout.text;
  return {t.left() + int(fraction * (t.width() - 1)), layout.caption.top()};
}

using K = TCaptionButtonKind;

}  // namespace

// The table is indexed by step. Entry 0 is black and entry steps - 1 is the full colour.
TEST(GradientRamp, RunsFromBlackToTheCaptionColour) {
  const QColor navy(10, 36, 106);
  const TGradientTable t = BuildGradientTable(navy, 64);
  EXPECT_EQ(t[0], qRgb(0, 0, 0));
  EXPECT_EQ(t[63], navy.rgb());
  // Entry k is the colour times k / 63, rounded: 106 * 21 / 63 = 35.33.
  EXPECT_EQ(t[21], qRgb(3, 12, 35));
  // The table holds more than the step count, since later tests read entry 255 of a 256-step
  // table. Entries past the count must stay zero.
  EXPECT_EQ(t[64], 0u) << "entries past the step count stay unused";
  // Blue never decreases along the ramp, so rounding never makes an entry step backwards.
  for (int k = 1; k < 64; ++k) EXPECT_GE(qBlue(t[k]), qBlue(t[k - 1]));

  const TGradientTable eight = BuildGradientTable(QColor(255, 128, 0), 8);
  EXPECT_EQ(eight[7], qRgb(255, 128, 0));
  // With 8 steps the divisor is 7, so entry 1 is 255 / 7 = 36.4, giving 36, and 128 / 7 = 18.3,
  // giving 18.
  EXPECT_EQ(eight[1], qRgb(36, 18, 0));
}

// Pixel x of a bar of the given width maps onto entries 0 to steps - 2, and the results truncate.
// For example, 399 * 63 / 400 = 62.8 gives 62, and 200 * 63 / 400 = 31.5 gives 31.
TEST(GradientRamp, StretchSpreadsAllButTheLastEntryOverTheWidth) {
  EXPECT_EQ(StretchedRampEntry(0, 400, 64), 0);
  EXPECT_EQ(StretchedRampEntry(399, 400, 64), 62);  // entry 63 is never shown
  EXPECT_EQ(StretchedRampEntry(200, 400, 64), 31);
  // With a width of 63, each of the 63 shown entries gets exactly one pixel.
  for (int x = 0; x < 63; ++x) EXPECT_EQ(StretchedRampEntry(x, 63, 64), x);
  // A zero width yields entry 0 rather than dividing by zero.
  EXPECT_EQ(StretchedRampEntry(5, 0, 64), 0);
}

TEST(CaptionLayout, ButtonsFollowBorderStyleAndIcons) {
  // These are the default metrics. The numbers in the trailing comment are the ones the following
  // tests work with.
  const CaptionMetrics m;  // frames 4 and 3, caption 19, small caption 17, buttons 16
  struct Case {
    const char* name;
    TFormBorderStyle style;
    TBorderIcons icons;
    bool maximized;
    std::vector<K> kinds;
    // The flags in enabled pair with kinds one for one. A greyed button still appears in the
    // layout but has enabled set to false.
    std::vector<bool> enabled;
    bool icon;
    bool programWindow = false;
  };
  // The cases cover several rules. A single border with only the system menu still shows Maximize
  // and Minimize, both greyed. A maximised window shows Restore. A dialog border hides the icon
  // unless the window is a program's own window. Help is dropped when Minimize is present. A tool
  // window keeps only Close, and no border gives no buttons at all.
  const Case cases[] = {
      {"single, system menu only", TFormBorderStyle::bsSingle, biSystemMenu, false,
       {K::Close, K::Maximize, K::Minimize}, {true, false, false}, true},
      {"sizeable with both", TFormBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize, false,
       {K::Close, K::Maximize, K::Minimize}, {true, true, true}, true},
      {"maximised shows restore", TFormBorderStyle::bsSizeable, biSystemMenu | biMaximize, true,
       {K::Close, K::Restore, K::Minimize}, {true, true, false}, true},
      {"dialog with help", TFormBorderStyle::bsDialog, biSystemMenu | biHelp, false,
       {K::Close, K::Help}, {true, true}, false},
      {"a program's own window with a dialog border", TFormBorderStyle::bsDialog, biSystemMenu | biHelp, false,
       {K::Close, K::Help}, {true, true}, true, true},
      {"a program's own window, dialog border, no system menu", TFormBorderStyle::bsDialog, biHelp, false,
       {K::Help}, {true}, false, true},
      {"single ignores help beside minimise", TFormBorderStyle::bsSingle, biSystemMenu | biMinimize | biHelp, false,
       {K::Close, K::Maximize, K::Minimize}, {true, false, true}, true},
      {"tool window", TFormBorderStyle::bsToolWindow, biSystemMenu | biMinimize, false, {K::Close}, {true}, false},
      {"no border", TFormBorderStyle::bsNone, biSystemMenu, false, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCaptionLayoutInput in;
    in.size = {300, 200};
    in.borderStyle = c.style;
    in.borderIcons = c.icons;
    in.maximized = c.maximized;
    in.programWindow = c.programWindow;
    const TCaptionLayout l = LayoutCaption(in, m);
    EXPECT_EQ(KindsOf(l), c.kinds);
    // The loop stops at the shorter of the two lists, so a wrong button count is reported by the
    // check above instead of reading past either vector.
    for (std::size_t i = 0; i < l.buttons.size() && i < c.enabled.size(); ++i)
      EXPECT_EQ(l.buttons[i].enabled, c.enabled[i]) << i;
    EXPECT_EQ(!l.icon.isEmpty(), c.icon);
    for (const auto& b : l.buttons) {
      // These invariants hold for every case: each button lies inside the bar, and the text ends
      // left of each button and right of the icon.
      EXPECT_TRUE(l.caption.contains(b.rect)) << "button outside the bar";
      EXPECT_LT(l.text.right(), b.rect.left()) << "text runs under a button";
    }
    if (!l.icon.isEmpty()) {
      EXPECT_LT(l.icon.right(), l.text.left());
    }
  }
}

TEST(CaptionLayout, PlacesTheBarInsideTheFrame) {
  const CaptionMetrics m;
  TCaptionLayoutInput in;
  // For a single border the frame is 3, so the bar is 427 - 2 * 3 = 421 wide. It is 18 high, which
  // is the caption height of 19 without its bottom line.
  in.size = {427, 162};
  in.borderStyle = TFormBorderStyle::bsSingle;
  in.borderIcons = biSystemMenu;
  const TCaptionLayout l = LayoutCaption(in, m);
  // Fixed border 3, caption 19 high with its bottom line.
  EXPECT_EQ(l.caption, QRect(3, 3, 421, 18));
  // Close at the right, 2 pixels in; icon 1 pixel in after the bar's first column.
  EXPECT_EQ(ButtonOf(l, K::Close), QRect(3 + 421 - 2 - 16, 3 + 2, 16, 14));
  EXPECT_EQ(l.icon, QRect(3 + 2, 3 + 1, 16, 16));
  // A taller caption (a larger caption font) keeps the icon one pixel below its top.
  CaptionMetrics tall = m;
  // The icon stays at a fixed offset from the top of the bar; a taller caption does not centre it.
  tall.captionHeight = 30;
  EXPECT_EQ(LayoutCaption(in, tall).icon, QRect(3 + 2, 3 + 1, 16, 16));
  // Text from after the icon (+2) to 3 pixels short of the buttons' own allowance.
  EXPECT_EQ(l.text.left(), 3 + 1 + 17 + 2);
  // The text ends at 3 + 421 - 18 - 32 - 3 = 371. The 18 is Close with its gap, 32 is room for two
  // more buttons and 3 is spare.
  EXPECT_EQ(l.text.right() + 1, 3 + 421 - (16 + 2) - 2 * 16 - 3);

  // A tool window uses the small metrics. Its Close is smallCaptionButton - 2 wide and 2 pixels in
  // from the right, and its text stops 5 pixels before Close.
  in.borderStyle = TFormBorderStyle::bsToolWindow;
  const TCaptionLayout tool = LayoutCaption(in, m);
  const QRect close = ButtonOf(tool, K::Close);
  EXPECT_EQ(close.width(), m.smallCaptionButton - 2);
  EXPECT_EQ(close.right() + 1, 3 + 421 - 2);
  EXPECT_EQ(tool.text.right() + 1, close.left() - 5);
  EXPECT_EQ(tool.caption.height(), m.smallCaptionHeight - 1);
}

TEST(CaptionLayout, ExtraButtonsSitLeftOfTheOwnButtonsAndFollowTheRightEdge) {
  const CaptionMetrics m;
  TCaptionLayoutInput in;
  in.size = {400, 200};
  in.borderStyle = TFormBorderStyle::bsDialog;
  in.borderIcons = biSystemMenu | biHelp;
  // A width of zero hides that extra button. Each button's extra field keeps its index in
  // extraWidths, so the hidden one leaves a gap in the numbering: 0 and then 2.
  in.extraWidths = {16, 0, 20};  // the second one is hidden
  const TCaptionLayout l = LayoutCaption(in, m);
  ASSERT_EQ(KindsOf(l), (std::vector<K>{K::Close, K::Help, K::Extra, K::Extra}));
  const QRect help = ButtonOf(l, K::Help);
  EXPECT_EQ(l.buttons[2].extra, 0);
  // The first shown extra sits 2 pixels left of Help and shares Help's top and height. The next
  // one sits another 2 pixels further left, with its own width of 20.
  EXPECT_EQ(l.buttons[2].rect, QRect(help.left() - 2 - 16, help.top(), 16, help.height()));
  EXPECT_EQ(l.buttons[3].extra, 2);
  EXPECT_EQ(l.buttons[3].rect.right() + 1, l.buttons[2].rect.left() - 2);
  EXPECT_EQ(l.buttons[3].rect.width(), 20);
  EXPECT_LT(l.text.right(), l.buttons[3].rect.left());

  // Widening the window by 100 shifts the extras by exactly 100, so they are placed from the right
  // edge of the bar.
  in.size = {500, 200};
  const TCaptionLayout wider = LayoutCaption(in, m);
  EXPECT_EQ(wider.buttons[2].rect, l.buttons[2].rect.translated(100, 0));
}

TEST(FrameEdges, SizeableBordersAndCornersGiveTheirCursors) {
  // The sizing border is 4 and a corner grip reaches 4 + 19 = 23 along each edge. That is why (10,
  // 199) counts as bottom-left and (299, 15) counts as top-right.
  const CaptionMetrics m;  // sizing border 4, corner grip 4 + 19
  const QSize size(300, 200);
  struct Case { QPoint p; Qt::Edges edges; Qt::CursorShape cursor; };
  const Case cases[] = {
      {{1, 100}, Qt::LeftEdge, Qt::SizeHorCursor},
      {{298, 100}, Qt::RightEdge, Qt::SizeHorCursor},
      {{150, 0}, Qt::TopEdge, Qt::SizeVerCursor},
      {{150, 199}, Qt::BottomEdge, Qt::SizeVerCursor},
      {{0, 0}, Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor},
      {{10, 199}, Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor},
      {{299, 15}, Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor},
      {{290, 198}, Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor},
      {{150, 100}, Qt::Edges(), Qt::ArrowCursor},
      {{150, 10}, Qt::Edges(), Qt::ArrowCursor},  // on the caption: moves
  };
  for (const Case& c : cases) {
    const Qt::Edges e = FrameEdgesAt(c.p, size, TFormBorderStyle::bsSizeable, false, m);
    EXPECT_EQ(e, c.edges) << c.p.x() << "," << c.p.y();
    EXPECT_EQ(CursorForEdges(e), c.cursor) << c.p.x() << "," << c.p.y();
  }
  // A fixed single border and a maximised window never size. A sizeable tool window does size.
  EXPECT_EQ(FrameEdgesAt({1, 100}, size, TFormBorderStyle::bsSingle, false, m), Qt::Edges());
  EXPECT_EQ(FrameEdgesAt({1, 100}, size, TFormBorderStyle::bsSizeable, true, m), Qt::Edges());
  EXPECT_EQ(FrameEdgesAt({1, 100}, size, TFormBorderStyle::bsSizeToolWin, false, m), Qt::LeftEdge);
}

// SetCaption and setWindowTitle write the same text in both directions. Caption returns UTF-8
// bytes, so non-ASCII titles set through Qt come back encoded.
TEST(GradientForm, KeepsTheCaptionAndSharesItWithTheWindowTitle) {
  TGradientForm form;
  form.SetCaption("Create a New Table");
  EXPECT_EQ(form.Caption(), "Create a New Table");
  EXPECT_EQ(form.windowTitle(), QString("Create a New Table"));
  form.setWindowTitle(QString::fromUtf8("Tabelle \xC3\xBC"));
  EXPECT_EQ(form.Caption(), "Tabelle \xC3\xBC");
}

// The default is 64. Values outside 8 to 256 are ignored rather than clamped, so the previous
// value stays.
TEST(GradientForm, GradientColorsAcceptsOnly8To256) {
  TGradientForm form;
  EXPECT_EQ(form.GradientColors(), 64);
  form.SetGradientColors(7);
  EXPECT_EQ(form.GradientColors(), 64);
  form.SetGradientColors(257);
  EXPECT_EQ(form.GradientColors(), 64);
  form.SetGradientColors(8);
  EXPECT_EQ(form.GradientColors(), 8);
  // A valid change rebuilds both tables, so their last entry is the caption colour again.
  EXPECT_EQ(form.GradientTable(true)[7], form.SystemCaptionColour(true).rgb()) << "tables rebuilt";
  form.SetGradientColors(256);
  EXPECT_EQ(form.GradientColors(), 256);
  EXPECT_EQ(form.GradientTable(false)[255], form.SystemCaptionColour(false).rgb());
}

// The active ramp ends in the palette's Highlight colour and the inactive ramp ends in Dark.
// Setting the palette rebuilds both tables.
TEST(GradientForm, RampsFollowAChangeOfTheDesktopColours) {
  TGradientForm form;
  QPalette pal = form.palette();
  pal.setColor(QPalette::Active, QPalette::Highlight, QColor(200, 20, 60));
  pal.setColor(QPalette::Active, QPalette::Dark, QColor(90, 90, 90));
  form.setPalette(pal);
  EXPECT_EQ(form.SystemCaptionColour(true), QColor(200, 20, 60));
  EXPECT_EQ(form.GradientTable(true)[63], qRgb(200, 20, 60));
  EXPECT_EQ(form.GradientTable(false)[63], qRgb(90, 90, 90));
  EXPECT_EQ(form.GradientTable(true)[0], qRgb(0, 0, 0));
}

TEST(GradientForm, ClientAreaLiesBelowTheCaptionAndHasTheAskedSize) {
  TGradientForm form(nullptr, Qt::Window);
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  form.SetClientSize(421, 135);
  form.show();
  // The form is shown and exposed before measuring, because the client area is only placed once
  // the window is up.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const CaptionMetrics& m = form.Metrics();
  EXPECT_EQ(form.ClientSize(), QSize(421, 135));
  // For a single border the client area is offset by dialogFrame on the left. Its top is
  // dialogFrame plus the caption height.
  EXPECT_EQ(form.ClientArea()->pos(), QPoint(m.dialogFrame, m.dialogFrame + m.captionHeight));
  EXPECT_GT(form.CaptionLayout().caption.bottom(), 0);
  EXPECT_LT(form.CaptionLayout().caption.bottom(), form.ClientArea()->y());
}

// The caption font is measured only when first needed: a window built and
// shown without any caption call, one sized before it is shown and one whose
// font grows before it is shown all keep their client area below the caption
// the font gives.
TEST(GradientForm, CaptionHeightFollowsTheFontWhenMeasuredLate) {
  struct Case {
    const char* name;
    bool sizeFirst;
    // A pixel size of 0 leaves the application font in place.
    int pixelSize;  // 0: the application's font
  };
  for (const Case& c : {Case{"plain", false, 0}, Case{"sized first", true, 0}, Case{"large font", true, 40}}) {
    SCOPED_TRACE(c.name);
    TGradientForm form(nullptr, Qt::Window);
    auto* child = new QWidget(form.ClientArea());
    (new QVBoxLayout(form.ClientArea()))->addWidget(child);
    if (c.pixelSize) {
      QFont f = form.font();
      f.setPixelSize(c.pixelSize);
      form.setFont(f);
    }
    if (c.sizeFirst) form.SetClientSize(300, 120);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const CaptionMetrics& m = form.Metrics();
    QFont bold = form.font();
    bold.setBold(true);
    // The caption height is the bold caption font's height plus 6, but never less than 19. A
    // 40-pixel font therefore has to push it past 40.
    EXPECT_EQ(m.captionHeight, std::max(19, QFontMetrics(bold).height() + 6));
    if (c.pixelSize) {
      EXPECT_GT(m.captionHeight, 40);
    }
    const int frame = FrameWidth(form.BorderStyle(), m);
    // The offset comes from FrameWidth and CaptionHeight for the current style, not from fixed
    // numbers, so it is recomputed after the late measurement.
    EXPECT_EQ(form.ClientArea()->pos(), QPoint(frame, frame + CaptionHeight(form.BorderStyle(), m)));
    if (c.sizeFirst) {
      EXPECT_EQ(form.ClientSize(), QSize(300, 120));
    }
  }
}

TEST(GradientForm, PaintsTheRampOrFlatColoursAsPaintGradientSays) {
  TGradientForm form;
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  form.SetBorderIcons(biSystemMenu);
  // The form is never shown. Resizing alone is enough for CaptionLayout and PaintCaption to work.
  form.resize(420, 120);
  const TCaptionLayout layout = form.CaptionLayout();
  const QColor activeColour = form.SystemCaptionColour(true);
  const QColor inactiveColour = form.SystemCaptionColour(false);
  // The two colours must differ, or the flat and ramp checks below could not tell the active and
  // inactive states apart.
  ASSERT_NE(activeColour, inactiveColour);

  // Always: both states are ramps from black to their caption colour.
  for (bool active : {true, false}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    const QImage img = Painted(form, active);
    const int w = layout.caption.width();
    // The expected pixel is the table entry for the point's column, stretched over the full bar
    // width with 64 steps, just as the form paints it.
    const auto expected = [&](QPoint p) {
      return form.GradientTable(active)[std::size_t(StretchedRampEntry(p.x() - layout.caption.left(), w, 64))];
    };
    for (double f : {0.0, 0.5, 1.0}) {
      const QPoint p = RampPoint(layout, f);
      EXPECT_EQ(img.pixel(p), expected(p)) << f;
    }
    // The bar's first column maps to entry 0, which is black.
    EXPECT_EQ(img.pixel(layout.caption.topLeft()), qRgb(0, 0, 0));
    const QRgb right = img.pixel(RampPoint(layout, 1.0));
    const QColor c = active ? activeColour : inactiveColour;
    // Well on the way to the caption colour at the right end of the text.
    EXPECT_GE(qRed(right), c.red() / 2);
    EXPECT_GE(qBlue(right), c.blue() / 2);
  }

  // Active only: the inactive caption is flat in its colour.
  form.SetPaintGradient(TGFPaintWhen::gfpActive);
  QImage inactive = Painted(form, false);
  EXPECT_EQ(inactive.pixel(RampPoint(layout, 0.0)), inactiveColour.rgb());
  EXPECT_EQ(inactive.pixel(RampPoint(layout, 1.0)), inactiveColour.rgb());
  QImage active = Painted(form, true);
  EXPECT_NE(active.pixel(RampPoint(layout, 0.0)), active.pixel(RampPoint(layout, 1.0)));

  // Never: flat in both states, green 128 while active.
  form.SetPaintGradient(TGFPaintWhen::gfpNever);
  active = Painted(form, true);
  EXPECT_EQ(active.pixel(RampPoint(layout, 0.0)), qRgb(0, 128, 0));
  EXPECT_EQ(active.pixel(RampPoint(layout, 1.0)), qRgb(0, 128, 0));
  inactive = Painted(form, false);
  EXPECT_EQ(inactive.pixel(RampPoint(layout, 0.5)), inactiveColour.rgb());
}

TEST(GradientForm, CaptionTextIsWhiteAndCutWithAnEllipsis) {
  TGradientForm form;
  form.SetPaintGradient(TGFPaintWhen::gfpNever);
  form.resize(300, 100);
  form.SetCaption("Main");
  EXPECT_EQ(form.DisplayedCaption(), QString("Main"));
  // 200 W characters cannot fit in a 300-pixel window. The shown caption is cut and ends with the
  // ellipsis U+2026.
  const std::string longCaption(200, 'W');
  form.SetCaption(longCaption);
  const QString shown = form.DisplayedCaption();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LT(shown.size(), 200);

  const TCaptionLayout layout = form.CaptionLayout();
  auto whiteIn = [](const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) == qRgb(255, 255, 255);
    return n;
  };
  // On the flat green bar, more than 20 white pixels inside the text rectangle count as drawn
  // text.
  EXPECT_GT(whiteIn(Painted(form, true), layout.text), 20);

  // The paint handler gets the text rectangle with the caption font and may take it over.
  QRect seen;
  QFont seenFont;
  // The handler receives the painter already set to CaptionFont and the text rectangle by
  // reference. Shrinking the rectangle to zero width stops the form from drawing the text itself.
  form.OnCaptionPaint = [&](TGradientForm&, QPainter& p, QRect& r) {
    seen = r;
    seenFont = p.font();
    r.setWidth(0);
  };
  EXPECT_EQ(whiteIn(Painted(form, true), layout.text), 0);
  EXPECT_EQ(seen, layout.text);
  EXPECT_EQ(seenFont, form.CaptionFont());
}

namespace {

// Overrides the virtual HelpButtonClick, so a test can count Help clicks without any help system.
class HelpCountingForm : public TGradientForm {
 public:
  using TGradientForm::TGradientForm;
  int helps = 0;

 protected:
  void HelpButtonClick() override { ++helps; }
};

struct ShownForm {
  // Builds, configures and shows a real window, then waits until it is exposed. After that, clicks
  // at layout positions reach the caption buttons.
  explicit ShownForm(TFormBorderStyle style, TBorderIcons icons) : form(nullptr, Qt::Window) {
    form.SetBorderStyle(style);
    form.SetBorderIcons(icons);
    form.SetCaption("Caption");
    form.SetClientSize(300, 100);
    form.move(50, 50);
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  // Reads the current layout on each call, so it stays right after a resize.
  QPoint centreOf(K kind) const { return ButtonOf(form.CaptionLayout(), kind).center(); }
  HelpCountingForm form;
};

}  // namespace

TEST(GradientFormButtons, CloseHelpMaximiseAndGreyedButtons) {
  {
    ShownForm s(TFormBorderStyle::bsSingle, biSystemMenu);
    // Greyed buttons ignore clicks, so the window is neither maximised nor minimised.
    QTest::mouseClick(&s.form, Qt::LeftButton, {}, s.centreOf(K::Maximize));  // greyed
    EXPECT_FALSE(s.form.isMaximized());
    QTest::mouseClick(&s.form, Qt::LeftButton, {}, s.centreOf(K::Minimize));  // greyed
    EXPECT_FALSE(s.form.isMinimized());
    EXPECT_TRUE(s.form.isVisible());
    // Close hides the form.
    QTest::mouseClick(&s.form, Qt::LeftButton, {}, s.centreOf(K::Close));
    EXPECT_FALSE(s.form.isVisible());
  }
  {
    ShownForm s(TFormBorderStyle::bsDialog, biSystemMenu | biHelp);
    QTest::mouseClick(&s.form, Qt::LeftButton, {}, s.centreOf(K::Help));
    EXPECT_EQ(s.form.helps, 1);
    EXPECT_TRUE(s.form.isVisible());
  }
  {
    ShownForm s(TFormBorderStyle::bsSizeable, biSystemMenu | biMaximize | biMinimize);
    QTest::mouseClick(&s.form, Qt::LeftButton, {}, s.centreOf(K::Maximize));
    EXPECT_TRUE(s.form.windowState() & Qt::WindowMaximized);
  }
}

// A program's own window draws the program's icon in its caption bar also
// with a dialog border; a dialog that a window owns does not.
TEST(GradientForm, AProgramsOwnWindowShowsItsIconAlsoWithADialogBorder) {
  // A solid red icon makes the drawn icon easy to check by one pixel.
  QPixmap red(16, 16);
  red.fill(Qt::red);
  QWidget owner;
  // A null parent makes the form a program's own window. Having an owner makes it an owned dialog,
  // which shows no icon.
  for (QWidget* parent : {static_cast<QWidget*>(nullptr), &owner}) {
    SCOPED_TRACE(parent ? "owned dialog" : "program's own window");
    TGradientForm form(parent, Qt::Window);
    form.SetBorderStyle(TFormBorderStyle::bsDialog);
    form.SetBorderIcons(biSystemMenu | biHelp);
    form.setWindowIcon(QIcon(red));
    form.SetClientSize(300, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect icon = form.CaptionLayout().icon;
    EXPECT_EQ(icon.isEmpty(), parent != nullptr);
    if (!icon.isEmpty()) EXPECT_EQ(form.grab().toImage().pixelColor(icon.center()), QColor(Qt::red));
  }
}

TEST(GradientFormButtons, PressingAndReleasingElsewhereDoesNotClick) {
  ShownForm s(TFormBorderStyle::bsSingle, biSystemMenu);
  const QPoint close = s.centreOf(K::Close);
  // The press starts on Close, but the release lands 60 pixels away, so nothing is clicked and the
  // window stays visible.
  QTest::mousePress(&s.form, Qt::LeftButton, {}, close);
  QTest::mouseMove(&s.form, close + QPoint(-60, 0));
  QTest::mouseRelease(&s.form, Qt::LeftButton, {}, close + QPoint(-60, 0));
  EXPECT_TRUE(s.form.isVisible());
}

TEST(GradientFormButtons, ExtraButtonTracksPressesAndClicksOnlyWhenReleasedOnIt) {
  ShownForm s(TFormBorderStyle::bsDialog, biSystemMenu | biHelp);
  // An extra caption button parented to the form. AddCaptionButton places it left of the form's
  // own buttons.
  auto* extra = new TCaptionButton(&s.form);
  s.form.AddCaptionButton(extra);
  QSignalSpy clicks(extra, &TCaptionButton::clicked);
  const QRect r = s.form.CaptionButtonRect(extra);
  ASSERT_FALSE(r.isEmpty());
  EXPECT_LT(r.right(), ButtonOf(s.form.CaptionLayout(), K::Help).left());

  QTest::mouseClick(&s.form, Qt::LeftButton, {}, r.center());
  EXPECT_EQ(clicks.count(), 1);

  // Press on it, move off, come back, move off again and release: no click.
  QTest::mousePress(&s.form, Qt::LeftButton, {}, r.center());
  // Pressed follows the pointer while the button is held. It turns off when the pointer leaves and
  // on again when the pointer returns.
  EXPECT_TRUE(extra->Pressed());
  QTest::mouseMove(&s.form, r.center() + QPoint(0, 40));
  EXPECT_FALSE(extra->Pressed());
  QTest::mouseMove(&s.form, r.center());
  EXPECT_TRUE(extra->Pressed());
  QTest::mouseMove(&s.form, r.center() - QPoint(40, 0));
  QTest::mouseRelease(&s.form, Qt::LeftButton, {}, r.center() - QPoint(40, 0));
  // The release happens off the button, so there is no second click even though the pointer passed
  // over it again.
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_FALSE(extra->Pressed());

  // A disabled button neither clicks nor shows as pressed.
  extra->SetEnabled(false);
  QTest::mouseClick(&s.form, Qt::LeftButton, {}, r.center());
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_FALSE(extra->Pressed());

  extra->SetVisible(false);
  // A hidden button has no rectangle.
  EXPECT_TRUE(s.form.CaptionButtonRect(extra).isEmpty());

  // Growing the window moves the button with the right edge of the bar.
  extra->SetEnabled(true);
  extra->SetVisible(true);
  s.form.resize(s.form.width() + 50, s.form.height());
  // After widening the window the button keeps its place from the right edge.
  EXPECT_EQ(s.form.CaptionButtonRect(extra), r.translated(50, 0));

  // Deleting the button removes it from the layout, leaving only the form's own buttons.
  delete extra;
  EXPECT_EQ(KindsOf(s.form.CaptionLayout()), (std::vector<K>{K::Close, K::Help}));
}

TEST(GradientFormFrame, DraggingTheCaptionMovesAndTheBorderResizes) {
  // Where the window system cannot move or size the window (as offscreen),
  // the form does it from the pointer.
  ShownForm s(TFormBorderStyle::bsSizeable, biSystemMenu | biMinimize | biMaximize);
  const QPoint start = s.form.pos();
  const QPoint onCaption = s.form.CaptionLayout().text.center();
  QTest::mousePress(&s.form, Qt::LeftButton, {}, onCaption);
  QTest::mouseMove(&s.form, onCaption + QPoint(30, 20));
  QTest::mouseRelease(&s.form, Qt::LeftButton, {}, onCaption + QPoint(30, 20));
  // Dragging the caption by (30, 20) moves the window by the same amount.
  EXPECT_EQ(s.form.pos(), start + QPoint(30, 20));

  const int width = s.form.width();
  // The point lies 2 pixels inside the right frame, which is within the sizing border, so dragging
  // it 40 pixels right widens the window by 40.
  const QPoint edge(s.form.width() - 2, s.form.height() / 2);
  QTest::mousePress(&s.form, Qt::LeftButton, {}, edge);
  QTest::mouseMove(&s.form, edge + QPoint(40, 0));
  QTest::mouseRelease(&s.form, Qt::LeftButton, {}, edge + QPoint(40, 0));
  EXPECT_EQ(s.form.width(), width + 40);
}

TEST(GradientFormKeys, EscapeClosesOnlyAModalForm) {
  ShownForm s(TFormBorderStyle::bsSizeable, biSystemMenu);
  // Escape on a window that is not modal leaves it open.
  QTest::keyClick(&s.form, Qt::Key_Escape);
  EXPECT_TRUE(s.form.isVisible()) << "a main window must not close on Escape";

  TGradientForm dialog;
  dialog.SetClientSize(200, 80);
  // ShowModal blocks in its own loop, so the Escape key is queued to arrive once that loop is
  // running. It then ends the dialog with Cancel and hides it.
  QTimer::singleShot(0, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(dialog.ShowModal(), platform::ModalResult::Cancel);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(GradientFormActivation, CaptionFollowsTheActiveWindow) {
  ShownForm a(TFormBorderStyle::bsSizeable, biSystemMenu);
  a.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&a.form));
  EXPECT_TRUE(a.form.IsActiveCaption());
  const TCaptionLayout layout = a.form.CaptionLayout();
  const QPoint p = RampPoint(layout, 1.0);
  // The grab captures the real painted pixel at the right end of the text, taken while this window
  // is active.
  const QRgb activeRight = a.form.grab().toImage().pixel(p);

  ShownForm b(TFormBorderStyle::bsSizeable, biSystemMenu);
  b.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&b.form));
  // Activating the second window turns the first one's caption inactive, and its repaint uses the
  // inactive table at the same ramp entry.
  EXPECT_FALSE(a.form.IsActiveCaption());
  const QRgb inactiveRight = a.form.grab().toImage().pixel(p);
  EXPECT_NE(activeRight, inactiveRight);
  const int entry = StretchedRampEntry(p.x() - layout.caption.left(), layout.caption.width(), 64);
  EXPECT_EQ(inactiveRight, a.form.GradientTable(false)[std::size_t(entry)]);
  EXPECT_EQ(activeRight, a.form.GradientTable(true)[std::size_t(entry)]);
}
