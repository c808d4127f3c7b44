/*
 * Unit tests for the model layer: crop-frame hit zones, dragging and drawing, resize arithmetic
 * and field checks, text placement, size labels, save names, and the undo history with its
 * snapshot files. Each history test gets its own folder from a QTemporaryDir, so the snapshot
 * files it writes vanish with the fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "buttonimage/model/croptool.h"
#include "buttonimage/model/editmath.h"
#include "buttonimage/model/undohistory.h"

using namespace buttonimage;

TEST(CropTool, ZonesAtTheHandles) {
  // A 100 x 60 frame: corners and edges 5 pixels deep at the top and left,
  // 11 at the bottom and right.
  struct Case { int x, y; CropZone zone; };
  // Each row sits on a border between two zones: (5,5) is NW but (6,5) is already N, and SE begins
  // at 100 - 11 = 89 and 60 - 11 = 49. The bottom and right corner squares also reach 11 pixels
  // along the other axis, so (11,49) is SW while (12,49) is S, and (89,11) is NE while (89,12) is
  // E.
  const Case cases[] = {
      {0, 0, CropZone::NW},  {5, 5, CropZone::NW},   {6, 5, CropZone::N},     {89, 49, CropZone::SE},
      {99, 59, CropZone::SE}, {11, 49, CropZone::SW}, {12, 49, CropZone::S},   {89, 11, CropZone::NE},
      {89, 12, CropZone::E},  {50, 5, CropZone::N},   {50, 49, CropZone::S},   {5, 30, CropZone::W},
      {6, 30, CropZone::None}, {88, 30, CropZone::None}, {89, 30, CropZone::E}, {50, 30, CropZone::None},
  };
  // Streaming the coordinates names the failing row.
  for (const Case& c : cases) EXPECT_EQ(ZoneAt(c.x, c.y, 100, 60), c.zone) << c.x << "," << c.y;
}

TEST(CropTool, HandlesNeverMakeAFrameSmallerThanTen) {
  // Frames are left, top, width, height. DragFrame takes the mouse position, the drag start and
  // the canvas width and height. For E the new width is the mouse x itself, so 9 would leave a
  // 9-pixel frame and the frame comes back unchanged.
  const FrameRect f{20, 20, 40, 30};
  // Dragging the east edge to 9 pixels is refused; 10 is taken.
  EXPECT_EQ(DragFrame(f, CropZone::E, 9, 15, 39, 15, 200, 200).width, 40);
  EXPECT_EQ(DragFrame(f, CropZone::E, 10, 15, 39, 15, 200, 200).width, 10);
  // West: the left edge follows the mouse while 10 pixels remain.
  EXPECT_EQ(DragFrame(f, CropZone::W, 30, 15, 0, 15, 200, 200), (FrameRect{50, 20, 10, 30}));
  // At 31 the left edge would go to 51 with width 9, so the whole drag is refused rather than
  // clamped.
  EXPECT_EQ(DragFrame(f, CropZone::W, 31, 15, 0, 15, 200, 200), f);
  // North and south the same way.
  EXPECT_EQ(DragFrame(f, CropZone::N, 5, 20, 5, 0, 200, 200), (FrameRect{20, 40, 40, 10}));
  // As with E, the height would become the mouse y, 9, which is below the minimum, so it stays 30.
  EXPECT_EQ(DragFrame(f, CropZone::S, 5, 9, 5, 29, 200, 200).height, 30);
  // Edges stay within the canvas.
  EXPECT_EQ(DragFrame(f, CropZone::SE, 80, 80, 39, 29, 100, 100), (FrameRect{20, 20, 80, 80}));
  // 81 + 20 = 101 passes the 100-pixel canvas, so the frame stays as it was. At 80 the right and
  // bottom edges land exactly on 100.
  EXPECT_EQ(DragFrame(f, CropZone::SE, 81, 81, 39, 29, 100, 100), f);
  // A drag of -21 would put the left edge at -1, outside the canvas.
  EXPECT_EQ(DragFrame(f, CropZone::NW, -21, -21, 0, 0, 100, 100), f);
  // Moving: by the offset from the drag start, only while inside.
  EXPECT_EQ(DragFrame(f, CropZone::None, 25, 20, 20, 10, 100, 100), (FrameRect{25, 30, 40, 30}));
  // An offset of 50 would put the right edge at 70 + 40 = 110. An offset of 40 lands it on 100 and
  // is taken.
  EXPECT_EQ(DragFrame(f, CropZone::None, 70, 20, 20, 10, 100, 100), f);
  EXPECT_EQ(DragFrame(f, CropZone::None, 60, 10, 20, 10, 100, 100), (FrameRect{60, 20, 40, 30}));
}

TEST(CropTool, DrawingGrowsWithinTheCanvas) {
  const FrameRect start{10, 10, 1, 1};
  // From the one-pixel start at (10,10), the size is the mouse position minus the origin: 50 - 10
  // = 40 by 40 - 10 = 30.
  EXPECT_EQ(GrowFrame(start, 50, 40, 100, 100), (FrameRect{10, 10, 40, 30}));
  // Each axis is checked on its own: x = 150 is past the canvas, so the width stays 1 while the
  // height still grows to 30.
  EXPECT_EQ(GrowFrame(start, 150, 40, 100, 100), (FrameRect{10, 10, 1, 30}));
  // A mouse above and to the left of the origin leaves the start frame as it is.
  EXPECT_EQ(GrowFrame(start, 5, 5, 100, 100), start);
}

// The numbers passed are the picture's height, then its width, so 30 high gives 30 * 200 / 100 =
// 60 wide.
TEST(EditMath, ProportionalResizeIsInteger) {
  // A 200 x 100 picture.
  EXPECT_EQ(ProportionalWidth("30", 100, 200), "60");
  // 45 * 100 / 200 = 22.5 is cut to 22, not rounded.
  EXPECT_EQ(ProportionalHeight("45", 100, 200), "22");
  EXPECT_EQ(ProportionalHeight("1", 3, 1), "3");
  // An empty field gives an empty answer instead of failing.
  EXPECT_EQ(ProportionalWidth("", 100, 200), "");
  // 999999999 * 800 = 799999999200 lies beyond the 32-bit range, so the product has to be formed
  // in a wider type.
  EXPECT_EQ(ProportionalWidth("999999999", 1, 800), "799999999200");
}

TEST(EditMath, ResizeFieldsAreCheckedAndLimited) {
  // Each value is cut to the editor's limit on its own: 700 high becomes 600 and 900 wide becomes
  // 800.
  const ResizeTarget t = ParseResize("700", "900");
  EXPECT_EQ(t.height, 600);
  EXPECT_EQ(t.width, 800);
  const ResizeTarget small = ParseResize("1", "45");
  EXPECT_EQ(small.height, 1);
  EXPECT_EQ(small.width, 45);
  // Empty, zero and trailing-letter fields are each refused by throwing std::invalid_argument
  // carrying kBadResizeMessage. Reaching ADD_FAILURE means one of them was accepted.
  for (auto [h, w] : {std::pair{"", "10"}, {"10", ""}, {"0", "10"}, {"10", "0"}, {"1x", "10"}}) {
    try {
      ParseResize(h, w);
      ADD_FAILURE() << "accepted " << h << " x " << w;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), kBadResizeMessage);
    }
  }
}

TEST(EditMath, EditorTakesPicturesUpTo800By600) {
  // The limits are inclusive: 800 by 600 fits, and one pixel more in either direction does not.
  EXPECT_TRUE(FitsEditor(800, 600));
  EXPECT_FALSE(FitsEditor(801, 600));
  EXPECT_FALSE(FitsEditor(800, 601));
}

TEST(EditMath, CaptionStripGrowsTheCanvasAndGoesAgain) {
  // The fields are canvas width and height, whether there is a strip, the strip height, and the
  // frame's left and top.
  TextLayout picture{80, 100, false, 0, 3, 4};
  const TextLayout captioned = PlaceText(picture, 40, 20, Placement::Caption, false);
  // A 40 x 20 text adds a strip as high as the text, so the canvas grows from 100 to 120. The
  // frame is centred across at (80 - 40) / 2 = 20 and sits on the strip at top 100.
  EXPECT_EQ(captioned, (TextLayout{80, 120, true, 20, 20, 100}));
  // A taller text changes the strip, not the picture.
  EXPECT_EQ(PlaceText(captioned, 40, 30, Placement::Caption, false).canvasHeight, 130);
  // An empty text makes no strip.
  EXPECT_FALSE(PlaceText(picture, 40, 20, Placement::Caption, true).strip);
  // Centre takes the strip away and centres the frame.
  EXPECT_EQ(PlaceText(captioned, 40, 20, Placement::Centre, false), (TextLayout{80, 100, false, 0, 20, 40}));
  // Without a placement the frame stays, but is brought back onto the picture.
  EXPECT_EQ(PlaceText(captioned, 40, 20, Placement::None, false), (TextLayout{80, 100, false, 0, 20, 80}));
  // With no placement and the frame already on the picture, nothing changes.
  EXPECT_EQ(PlaceText(picture, 40, 20, Placement::None, false), picture);
  // (80 - 41) / 2 = 19.5 is cut to 19, and CentreTop puts the top at 0.
  EXPECT_EQ(PlaceText(picture, 41, 20, Placement::CentreTop, false), (TextLayout{80, 100, false, 0, 19, 0}));
  // CentreBottom puts the top at 100 - 20 = 80.
  EXPECT_EQ(PlaceText(picture, 40, 20, Placement::CentreBottom, false), (TextLayout{80, 100, false, 0, 20, 80}));
}

TEST(EditMath, SizeLabelsQualityAndSaveNames) {
  EXPECT_EQ(CompressedSizeLabel(9999), "9999 bytes");
  // From 10000 bytes on, the label counts whole kilobytes of 1024: 10000 / 1024 = 9.77 gives 9,
  // and 196620 / 1024 = 192.01 gives 192.
  EXPECT_EQ(CompressedSizeLabel(10000), "9 Kb");
  EXPECT_EQ(CompressedSizeLabel(196620), "192 Kb");
  // The original-size label has no space before "bytes".
  EXPECT_EQ(OriginalSizeLabel(12345), "12345bytes");
  // Quality is 100 minus the slider position.
  EXPECT_EQ(QualityFromPosition(0), 100);
  EXPECT_EQ(QualityFromPosition(95), 5);
  struct Case { const char* name; const char* ext; const char* result; };
  // Only the last extension of the file name itself is replaced. A dot in a folder name is not
  // taken for one, and a name with no extension gets the new one appended.
  const Case cases[] = {
      {"/home/ann/pic.bmp", ".jpg", "/home/ann/pic.jpg"},
      {"/home/ann/pic.tar.bmp", ".gif", "/home/ann/pic.tar.gif"},
      {"/home/ann.v2/pic", ".jpg", "/home/ann.v2/pic.jpg"},
      {"/home/ann.v2/pic.gif", ".jpg", "/home/ann.v2/pic.jpg"},
      {"pic", ".gif", "pic.gif"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceSaveExtension(c.name, c.ext), c.result) << c.name;
  EXPECT_EQ(PointsToPixels(72), 96);
  // Points become pixels at 96 per 72 and are rounded: 20 * 96 / 72 = 26.67 gives 27.
  EXPECT_EQ(PointsToPixels(20), 27);
}

class History : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // UndoHistory expects its folder to end with a slash.
  std::string folder() const { return dir.path().toStdString() + "/"; }
  // A writer for Snapshot that writes the path itself into the file, so the file exists and is
  // non-empty. A failed open is a fatal failure that returns from the writer.
  static void Write(const std::string& path) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(path.c_str());
  }
  // Checks for step n's file by the naming rule directly, without using SnapshotPath.
  bool Exists(int n) const { return QFile::exists(QString::fromStdString(folder() + "~IT" + std::to_string(n) + ".bmp")); }
};

TEST_F(History, SnapshotsOnlyWhatChanged) {
  UndoHistory h(folder());
  // The canvas has not changed yet, so this adds no step and writes nothing.
  h.Snapshot("Crop", Write);
  EXPECT_EQ(h.Count(), 0);
  h.MarkChanged();
  h.Snapshot("Crop", Write);
  h.Snapshot("Resize", Write);  // unchanged since
  // Snapshot clears the changed flag, so only Crop was added.
  ASSERT_EQ(h.Count(), 1);
  EXPECT_TRUE(Exists(1));
  EXPECT_EQ(h.MenuCaption(1), "&1 Crop");
  // The number is read between "&" and the first space; a caption without "&" gives 0.
  EXPECT_EQ(StepFromCaption("&1 Crop"), 1);
  EXPECT_EQ(StepFromCaption("&12 Add Text"), 12);
  EXPECT_EQ(StepFromCaption("Original"), 0);
  // A snapshot that cannot be written leaves no step behind.
  h.MarkChanged();
  // The writer throws, and Snapshot removes the step it had just added before letting the
  // exception through.
  EXPECT_THROW(h.Snapshot("Resize", [](const std::string&) { throw std::runtime_error("disk full"); }),
               std::runtime_error);
  EXPECT_EQ(h.Count(), 1);
}

TEST_F(History, UndoToStepTenOfTwelveKeepsOneToTen) {
  UndoHistory h(folder());
  for (int i = 1; i <= 12; ++i) {
    // Each step needs MarkChanged first, since Snapshot skips an unchanged canvas.
    h.MarkChanged();
    h.Snapshot("Step " + std::to_string(i), Write);
  }
  ASSERT_EQ(h.Count(), 12);
  // Undoing to step n drops the steps after it.
  const int n = 10;
  // ClearActions drops k + 1 steps, so keeping n = 10 of 12 takes k = 12 - 10 - 1 = 1, which drops
  // steps 11 and 12 with their files.
  h.ClearActions(h.Count() - n - 1);
  EXPECT_EQ(h.Count(), 10);
  EXPECT_EQ(h.Steps().back(), "Step 10");
  EXPECT_TRUE(Exists(10));
  EXPECT_FALSE(Exists(11));
  EXPECT_FALSE(Exists(12));
  // A missing snapshot is skipped.
  QFile::remove(QString::fromStdString(h.SnapshotPath(10)));
  // Snapshot 10 is already deleted, yet dropping step 10 still succeeds.
  h.ClearActions(0);
  EXPECT_EQ(h.Count(), 9);
  h.ClearActions(-1);
  EXPECT_EQ(h.Count(), 9);
  // DropAll is ClearActions(Count() - 1) = ClearActions(8), which drops all 9 remaining steps and
  // their files.
  h.DropAll();
  EXPECT_EQ(h.Count(), 0);
  EXPECT_FALSE(Exists(1));
}
