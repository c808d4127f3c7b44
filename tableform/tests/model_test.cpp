// The table model: defaults, cell panels, object order, ownership, the
// canvas controls' inertness and hooks, pictures.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "tableform/html/picturefiles.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/fontsizes.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/listbox.h"
#include "tableform/model/table.h"
#include "tableform/model/unknown.h"
#include "tableform/model/url.h"

namespace tableform {
namespace {

// Fixture for the model tests. Each test gets a fresh canvas, so the checks that canvas.children()
// is empty see only what that test made.
class ModelTest : public ::testing::Test {
 protected:
  // A cell made as the reader makes one: its back panel on the table panel.
  TCell* AddCell(TTable& table, TRow& row) {
    // The cell is built on the canvas and its back panel is then moved onto the table panel, so
    // freeing the table also frees the cell's panels. Every cell added here gets the name "cell".
    // The list accepts the repeated name: ObjectListInsertsExtractsAndDeletes adds two cells this
    // way.
    auto cell = std::make_unique<TCell>(&canvas);
    cell->BackPanel->setParent(table.Panel);
    // The raw pointer is taken before the move, because after std::move the unique_ptr is empty.
    TCell* raw = cell.get();
    row.Cells.Add("cell", std::move(cell));
    return raw;
  }
  // The root widget for each test. When it is destroyed, Qt frees anything still parented to it.
  QWidget canvas;
};

// Turns a braced list into a vector, so it can be compared with Objects() or iterated in a fixed
// order.
std::vector<QWidget*> Order(std::initializer_list<QWidget*> list) { return list; }

// -1 is the "not set" value for every numeric attribute, and the in-pixels flags start true.
TEST_F(ModelTest, NewTableHasNothingSet) {
  TTable table(&canvas);
  EXPECT_EQ(table.GetWidth(), -1);
  EXPECT_EQ(table.GetHeight(), -1);
  EXPECT_EQ(table.GetBorder(), -1);
  EXPECT_EQ(table.GetCellPadding(), -1);
  EXPECT_EQ(table.GetCellSpacing(), -1);
  EXPECT_TRUE(table.GetWidthInPixels());
  EXPECT_TRUE(table.GetHeightInPixels());
  // The string attributes are joined and compared with "", so any one of them being non-empty
  // fails the check.
  EXPECT_EQ(table.GetTextBefore() + table.GetTextAfter() + table.GetCaption() + table.GetAlign() +
                table.GetBgColor() + table.GetLooseText(),
            "");
  EXPECT_FALSE(table.Form.IsSet());
  EXPECT_EQ(table.Rows.Count(), 0);
  // ASSERT stops the test before the panel is dereferenced, if it is null.
  ASSERT_TRUE(table.Panel);
  EXPECT_EQ(table.Panel->parentWidget(), &canvas);
  EXPECT_TRUE(table.Panel->isHidden());
}

// A new cell spans one column and one row. Its fore panel nests inside its back panel, and the
// back panel sits on the canvas until a reader moves it.
TEST_F(ModelTest, NewCellHasSpansOfOneAndHiddenNestedPanels) {
  TCell cell(&canvas);
  EXPECT_EQ(cell.GetColSpan(), 1);
  EXPECT_EQ(cell.GetRowSpan(), 1);
  EXPECT_EQ(cell.GetWidth(), -1);
  EXPECT_EQ(cell.GetHeight(), -1);
  EXPECT_TRUE(cell.GetWidthInPixels());
  EXPECT_TRUE(cell.GetHeightInPixels());
  EXPECT_FALSE(cell.GetNoWrap());
  EXPECT_FALSE(cell.GetIsHeader());
  EXPECT_FALSE(cell.Selected);
  ASSERT_TRUE(cell.BackPanel && cell.ForePanel);
  EXPECT_EQ(cell.BackPanel->parentWidget(), &canvas);
  EXPECT_EQ(cell.ForePanel->parentWidget(), cell.BackPanel.data());
  EXPECT_TRUE(cell.BackPanel->isHidden());
  EXPECT_TRUE(cell.ForePanel->isHidden());
  EXPECT_EQ(cell.BackPanel->Caption(), "");
  // The four margins are summed, so this checks only that they total 0.
  EXPECT_EQ(cell.XStartMargin.X + cell.XEndMargin.X + cell.YStartMargin.Y + cell.YEndMargin.Y, 0);
}

// Worked numbers: a 60x40 back panel gives a fore panel at (1,1) of size 59x39. A 30x20 fore panel
// then gives a back panel of 31x21. The fore panel sits one pixel in from the top-left corner, and
// each fit undoes the other's size change.
TEST_F(ModelTest, FitForePanelAndFitBackPanel) {
  TCell cell(&canvas);
  cell.BackPanel->resize(60, 40);
  cell.FitForePanel();
  EXPECT_EQ(cell.ForePanel->geometry(), QRect(1, 1, 59, 39));
  cell.ForePanel->resize(30, 20);
  cell.FitBackPanel();
  EXPECT_EQ(cell.BackPanel->size(), QSize(31, 21));
}

// The header flag is read back through GetIsHeader and shown as a bold font on the fore panel.
// Clearing the flag clears the bold.
TEST_F(ModelTest, HeaderFlagTurnsForePanelFontBoldAndBack) {
  TCell cell(&canvas);
  cell.SetIsHeader(true);
  EXPECT_TRUE(cell.GetIsHeader());
  EXPECT_TRUE(cell.ForePanel->font().bold());
  cell.SetIsHeader(false);
  EXPECT_FALSE(cell.ForePanel->font().bold());
}

// A THTMLText already in the fore panel keeps a non-bold font after the cell becomes a header.
TEST_F(ModelTest, HeaderCellDoesNotEmboldenItsTexts) {
  TCell cell(&canvas);
  auto* text = new THTMLText(cell.ForePanel);
  cell.SetIsHeader(true);
  EXPECT_FALSE(text->font().bold());
}

// Objects() lists the drawn objects first (text, image, link, picture), then the windowed ones
// (box, unknown, radio). Each group keeps the order in which its members joined the panel.
// Controls(i) indexes that same order, and an index past the end gives nullptr rather than
// throwing.
TEST_F(ModelTest, ObjectsComeDrawnFirstThenWindowedEachInJoiningOrder) {
  TCell cell(&canvas);
  TBevelPanel* fore = cell.ForePanel;
  auto* box = new TCTextBox(fore);
  auto* text = new THTMLText(fore);
  auto* unknown = new TUnknown(fore);
  auto* image = new TCImage(fore);
  auto* link = new TURL(fore);
  auto* radio = new TCRadioButton(fore);
  auto* picture = new THTMLImage(fore);
  EXPECT_EQ(cell.Objects(), Order({text, image, link, picture, box, unknown, radio}));
  // Seven objects were made, so valid indexes are 0 to 6.
  EXPECT_EQ(fore->ControlCount(), 7);
  EXPECT_EQ(fore->Controls(0), text);
  EXPECT_EQ(fore->Controls(6), radio);
  EXPECT_EQ(fore->Controls(7), nullptr);
}

// An object's place comes from when it last joined the fore panel, not from when it was created.
TEST_F(ModelTest, ObjectThatLeavesAndReturnsJoinsAtTheEndOfItsGroup) {
  TCell cell(&canvas);
  TCell other(&canvas);
  TBevelPanel* fore = cell.ForePanel;
  auto* a = new THTMLText(fore);
  auto* b = new THTMLText(fore);
  auto* box = new TCTextBox(fore);
  auto* c = new THTMLText(fore);
  // Moved to another cell: it joins the end of its group there.
  a->setParent(other.ForePanel);
  // With a gone, b and c stay ahead of box, which belongs to the windowed group.
  EXPECT_EQ(cell.Objects(), Order({b, c, box}));
  EXPECT_EQ(other.Objects(), Order({a}));
  a->setParent(fore);
  // On its return, a lands after c, at the end of the drawn group but still before box.
  EXPECT_EQ(cell.Objects(), Order({b, c, a, box}));
  // The "put first" of a drop: the others leave for a holder and come back in order.
  QWidget holder;
  // Moving b, a and box out, then back in the same order, puts c first and rebuilds the rest in
  // the order they came back.
  for (QWidget* w : Order({b, a, box})) w->setParent(&holder);
  EXPECT_EQ(cell.Objects(), Order({c}));
  for (QWidget* w : Order({b, a, box})) w->setParent(fore);
  EXPECT_EQ(cell.Objects(), Order({c, b, a, box}));
}

// raise and lower change only Qt's stacking. The expected list is still joining order, with drawn
// objects before windowed ones.
TEST_F(ModelTest, StackingDoesNotChangeTheOrder) {
  TCell cell(&canvas);
  auto* a = new THTMLText(cell.ForePanel);
  auto* b = new THTMLText(cell.ForePanel);
  auto* box = new TCTextBox(cell.ForePanel);
  auto* list = new TCListBox(cell.ForePanel);
  b->lower();  // reorders Qt's children, not the cell's objects
  list->lower();
  a->raise();
  EXPECT_EQ(cell.Objects(), Order({a, b, box, list}));
}

// Deleting an object removes it from the order. After a goes, the list is c then b, because drawn
// objects come before windowed ones whatever their creation order.
TEST_F(ModelTest, FreedObjectLeavesTheOrder) {
  TCell cell(&canvas);
  auto* a = new THTMLText(cell.ForePanel);
  auto* b = new TCTextBox(cell.ForePanel);
  auto* c = new THTMLText(cell.ForePanel);
  delete a;
  EXPECT_EQ(cell.Objects(), Order({c, b}));
  delete b;
  EXPECT_EQ(cell.Objects(), Order({c}));
}

// With Qt::WA_NoChildEventsForParent set, the panel gets no child-added event for quiet. It is
// still listed, though after b, which joined later. Deleting it removes it from the list.
TEST_F(ModelTest, ChildrenThatDoNotReportToTheirPanelAreStillInTheOrder) {
  TCell cell(&canvas);
  auto* a = new THTMLText(cell.ForePanel);
  auto* quiet = new THTMLText;
  quiet->setAttribute(Qt::WA_NoChildEventsForParent);
  quiet->setParent(cell.ForePanel);
  auto* b = new THTMLText(cell.ForePanel);
  EXPECT_EQ(cell.Objects(), Order({a, b, quiet}));
  delete quiet;
  EXPECT_EQ(cell.Objects(), Order({a, b}));
}

// The table owns its rows and the rows own their cells. Each QPointer reads null once its widget
// is destroyed. The empty canvas shows that the table panel was freed, not just hidden.
TEST_F(ModelTest, FreeingTheTableFreesEveryPanelAndObjectOnce) {
  auto table = std::make_unique<TTable>(&canvas);
  auto row = std::make_unique<TRow>();
  TCell* cell = AddCell(*table, *row);
  table->Rows.Add("Row", std::move(row));
  QPointer<QWidget> object = new TCCheckBox(cell->ForePanel);
  QPointer<QWidget> back = cell->BackPanel.data();
  QPointer<QWidget> panel = table->Panel.data();
  table.reset();
  EXPECT_FALSE(object);
  EXPECT_FALSE(back);
  EXPECT_FALSE(panel);
  EXPECT_TRUE(canvas.children().isEmpty());
}

// Deleting the back panel also deletes the fore panel, which is its Qt child, so ForePanel reads
// null. Destroying the cell afterwards must cope with both panels being gone already.
TEST_F(ModelTest, CellWhosePanelsWereFreedElsewhereFreesNothingTwice) {
  auto cell = std::make_unique<TCell>(&canvas);
  delete cell->BackPanel.data();  // takes the fore panel with it
  EXPECT_FALSE(cell->ForePanel);
  cell.reset();  // must not free either panel again
  EXPECT_TRUE(canvas.children().isEmpty());
}

// Add returns the new index, which Objects() turns into the row.
TEST_F(ModelTest, ObjectListInsertsExtractsAndDeletes) {
  TTable table(&canvas);
  TRow& row = *table.Rows.Objects(table.Rows.Add("Row", std::make_unique<TRow>()));
  TCell* a = AddCell(table, row);
  TCell* c = AddCell(table, row);
  auto b = std::make_unique<TCell>(&canvas);
  TCell* rawB = b.get();
  // Insert at 1 puts b between a and c, so the indexes read 0, 1, 2.
  row.Cells.Insert(1, "b", std::move(b));
  EXPECT_EQ(row.Cells.IndexOfObject(a), 0);
  EXPECT_EQ(row.Cells.IndexOfObject(rawB), 1);
  EXPECT_EQ(row.Cells.IndexOfObject(c), 2);
  EXPECT_EQ(row.Cells.IndexOf("b"), 1);
  // Extract hands a to the caller without freeing it, and b moves to index 0.
  std::unique_ptr<TCell> taken = row.Cells.Extract(0);
  EXPECT_EQ(taken.get(), a);
  QPointer<QWidget> bBack = rawB->BackPanel.data();
  // Delete frees the cell, and its back panel with it, so bBack reads null.
  row.Cells.Delete(0);
  EXPECT_FALSE(bBack);
  EXPECT_EQ(row.Cells.Count(), 1);
  // Only index 0 remains, so index 1 throws std::out_of_range. A null cell is refused with
  // std::invalid_argument.
  EXPECT_THROW(row.Cells.Objects(1), std::out_of_range);
  EXPECT_THROW(row.Cells.Add("none", nullptr), std::invalid_argument);
  std::vector<TCell*> seen;
  // Range-for walks the list's cells in index order.
  for (TCell* cell : row.Cells) seen.push_back(cell);
  EXPECT_EQ(seen, std::vector<TCell*>{c});
}

// -1 again means "not set" for the picture's numbers. Strings are joined and compared with "", so
// any non-empty one fails.
TEST_F(ModelTest, NewObjectsHaveNothingSet) {
  THTMLText text;
  EXPECT_EQ(text.GetFace() + text.GetHTMLSize() + text.GetHTMLColor() + text.Caption(), "");
  EXPECT_FALSE(text.GetBold() || text.GetBlink() || text.GetItalic() || text.GetSub() ||
               text.GetSup() || text.GetUnderline() || text.GetBig() || text.GetEm() ||
               text.GetSmall() || text.GetStrong() || text.GetSmallCaps());
  TURL link;
  EXPECT_EQ(link.GetHref() + link.GetTarget() + link.GetLinkText() + link.GetHTMLColor(), "");
  THTMLImage picture;
  EXPECT_EQ(picture.GetBorder(), -1);
  EXPECT_EQ(picture.GetImgHeight(), -1);
  EXPECT_EQ(picture.GetImgWidth(), -1);
  EXPECT_EQ(picture.GetHSpace(), -1);
  EXPECT_EQ(picture.GetVSpace(), -1);
  EXPECT_FALSE(picture.GetIsMap());
  TCListBox list;
  EXPECT_TRUE(list.GetOptions().empty());
  EXPECT_FALSE(list.GetHTMLMultiple());
  TCRadioButton radio;
  EXPECT_FALSE(radio.GetHTMLChecked());
  TCHidden hidden;
  EXPECT_EQ(hidden.HTMLName + hidden.HTMLValue, "");
}

// AsCellObject gives the cell-object view of a model widget, or nullptr for a plain QWidget.
// KindName is the class name without its namespace. TCImage counts both as drawn and as a form
// control, while TUnknown is neither.
TEST_F(ModelTest, KindsAndTheirGroups) {
  THTMLText text;
  TCImage image;
  TUnknown unknown;
  TCListBox list;
  EXPECT_STREQ(AsCellObject(&text)->KindName(), "THTMLText");
  EXPECT_STREQ(AsCellObject(&list)->KindName(), "TCListBox");
  EXPECT_TRUE(AsCellObject(&image)->IsDrawn());
  EXPECT_TRUE(AsCellObject(&image)->IsFormControl());
  EXPECT_FALSE(AsCellObject(&unknown)->IsDrawn());
  EXPECT_FALSE(AsCellObject(&unknown)->IsFormControl());
  QWidget plain;
  EXPECT_EQ(AsCellObject(&plain), nullptr);
}

// Worked numbers: the memo at (6,24) with size 105x47 ends at x 111 and y 71. That leaves 6 pixels
// to the right and bottom edges of the 117x77 panel, matching the 6 on the left.
TEST_F(ModelTest, UnknownElementIsAFramedPanelWithLabelAndMemo) {
  TUnknown unknown;
  EXPECT_EQ(unknown.size(), QSize(117, 77));
  EXPECT_EQ(unknown.Bevel().Width, 3);
  EXPECT_EQ(unknown.CaptionLabel->Caption(), "HTML Element");
  EXPECT_EQ(unknown.CaptionLabel->pos(), QPoint(30, 8));
  EXPECT_EQ(unknown.CaptionLabel->parentWidget(), &unknown);
  EXPECT_EQ(unknown.SourceMemo->geometry(), QRect(6, 24, 105, 47));
  EXPECT_EQ(unknown.SourceMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(unknown.SourceMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(unknown.SourceMemo->Text(), "");
}

// SetText and Text keep a byte that is not valid UTF-8 unchanged. Text typed in through
// setPlainText comes back with each "\n" turned into "\r\n".
TEST_F(ModelTest, MemoKeepsItsBytesAndTakesTypedTextWithCRLF) {
  TMemo memo;
  const std::string html = "<P>\r\nline\xE9\r\n</P>";  // not UTF-8
  memo.SetText(html);
  EXPECT_EQ(memo.Text(), html);
  memo.setPlainText("<B>\nx");  // as a user edit arrives
  EXPECT_EQ(memo.Text(), "<B>\r\nx");
}

TEST_F(ModelTest, FormControlsAreInertToClicksAndKeysButReportThem) {
  TCell cell(&canvas);
  auto* check = new TCCheckBox(cell.ForePanel);
  auto* radio = new TCRadioButton(cell.ForePanel);
  auto* list = new TCListBox(cell.ForePanel);
  auto* box = new TCTextBox(cell.ForePanel);
  for (QWidget* w : Order({check, radio, list, box})) w->resize(40, 20);
  list->SetItems({"One", "Two"});
  // The canvas, panels and controls are all shown so the controls are visible as they would be on
  // a canvas. The check that the list's popup view is not visible needs the list itself to be
  // shown.
  canvas.show();
  cell.BackPanel->show();
  cell.ForePanel->show();
  for (QWidget* w : Order({check, radio, list, box})) w->show();

  std::vector<QWidget*> pressed;
  for (QWidget* w : Order({check, radio, list, box}))
    ControlEventsOf(w)->OnMouseDown = [&pressed](QWidget* sender, QMouseEvent*) {
      pressed.push_back(sender);
    };
  // True only while nothing has changed: no check or radio is ticked, the list has no current item
  // and no open popup, and the box is empty.
  auto untouched = [&] {
    return !check->isChecked() && !radio->isChecked() && list->currentIndex() == -1 &&
           !list->view()->isVisible() && box->text().isEmpty();
  };
  for (QWidget* w : Order({check, radio, list, box})) {
    // (5,5) lies inside each 40x20 control.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(untouched()) << w->metaObject()->className();
  }
  // Each control reported its press exactly once, in the order it was clicked.
  EXPECT_EQ(pressed, Order({check, radio, list, box}));
  for (QWidget* w : Order({check, radio, list, box})) {
    // Space, Down and A would normally tick, step the list or type a letter. Each control must
    // stay untouched after all three.
    QTest::keyClick(w, Qt::Key_Space);
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_A);
    EXPECT_TRUE(untouched()) << w->metaObject()->className();
  }
  // Their look is still set by whoever creates them.
  check->setChecked(true);
  // Code can still set a control's state, even though clicks and keys cannot.
  EXPECT_TRUE(check->isChecked());
}

TEST_F(ModelTest, TextAreaReportsClicksOnItsTextAndStaysUnchanged) {
  TCTextArea area;
  area.resize(100, 100);
  area.SetText("abc");
  area.show();
  int clicks = 0, doubles = 0;
  // Counts only clicks whose sender is a TCTextArea, so a wrong sender leaves clicks at 0.
  area.OnClick = [&clicks](QWidget* sender) { clicks += sender->inherits("tableform::TCTextArea"); };
  area.OnDblClick = [&doubles](QWidget*) { ++doubles; };
  // The clicks go to the viewport, where a text area receives mouse input.
  QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseDClick(area.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::keyClick(area.viewport(), Qt::Key_X);
  // After one click and one double click, clicks is 1, so the double click raises only OnDblClick.
  // The key X leaves the text unchanged.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(area.Text(), "abc");
}

TEST_F(ModelTest, PanelReportsClickAndDoubleClick) {
  TBevelPanel panel;
  panel.resize(30, 20);
  panel.show();
  std::vector<std::string> events;
  panel.OnMouseDown = [&](QWidget*, QMouseEvent*) { events.push_back("down"); };
  panel.OnMouseUp = [&](QWidget*, QMouseEvent*) { events.push_back("up"); };
  panel.OnClick = [&](QWidget*) { events.push_back("click"); };
  QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(5, 5));
  // One click raises the three hooks in order: down, up, then click.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(ModelTest, PasswordBoxShowsStars) {
  TCPassword password;
  password.SetPasswordChar('*');
  password.SetText("secret");
  // Password echo mode hides the text on screen, but Text still returns the real text.
  EXPECT_EQ(password.echoMode(), QLineEdit::Password);
  EXPECT_EQ(password.Text(), "secret");
}

// The label's width fits a single-line caption. In multi-line mode with the width held at 40, a
// longer caption wraps instead, and the height grows to more than two single lines.
TEST_F(ModelTest, LabelSizesItselfToItsCaption) {
  THTMLText text;
  text.SetCaption("a short text");
  const int oneLine = text.height();
  EXPECT_GT(text.width(), 20);
  text.SetMultiLine(true);
  text.resize(40, text.height());
  text.SetCaption("a much longer text that cannot stand on one line of forty pixels");
  EXPECT_EQ(text.width(), 40);
  EXPECT_GT(text.height(), 2 * oneLine);
}

TEST(FontSizes, HTMLSizeTextToPoints) {
  const std::pair<const char*, int> cases[] = {
      {"", 11}, {"3", 11}, {"+1", 14}, {"+2", 18}, {"-1", 9}, {"9", 30}, {"0", 7},
      {"abc", 11}, {"+x", 11}, {"7", 30}, {"-5", 7}, {"1", 7},
  };
  // Worked cases: "", "3", "abc" and "+x" all give 11. Relative values "+1", "+2" and "-1" give
  // 14, 18 and 9. "9" gives the same 30 as "7", and "0", "1" and "-5" give the same 7 as "1". This
  // is consistent with sizes taken relative to 3 and clamped to the range 1 to 7.
  for (const auto& [text, points] : cases) EXPECT_EQ(HTMLSizeToPoints(text), points) << text;
}

TEST(EditorState, ReferencesToFreedControlsReadAsNone) {
  QWidget canvas;
  TEditorState state;
  state.CurrentTable = std::make_unique<TTable>(&canvas);
  auto row = std::make_unique<TRow>();
  auto cell = std::make_unique<TCell>(&canvas);
  cell->BackPanel->setParent(state.CurrentTable->Panel);
  state.SelectedObject = new THTMLText(cell->ForePanel);
  state.ActivePanel = cell->ForePanel.data();
  state.SelectionAnchor = cell->ForePanel.data();
  row->Cells.Add("c", std::move(cell));
  state.CurrentTable->Rows.Add("Row", std::move(row));
  // NameCounter(ObjectKind::ListBox) is slot 5 of ObjectNameCounters, as the next line checks.
  state.NameCounter(ObjectKind::ListBox) = 2;
  EXPECT_EQ(state.ObjectNameCounters[5], 2);
  // Freeing the table frees the cell's panels and objects. The state's references then read null,
  // and the cell name counter keeps "0".
  state.CurrentTable.reset();
  EXPECT_FALSE(state.SelectedObject);
  EXPECT_FALSE(state.ActivePanel);
  EXPECT_FALSE(state.SelectionAnchor);
  EXPECT_EQ(state.CellNameCounter, "0");
}

// Pictures ------------------------------------------------------------------

class PictureTest : public ::testing::Test {
 protected:
  // Joins a file name onto the temporary directory's path.
  std::string PathOf(const char* name) { return (dir.path() + "/" + name).toStdString(); }
  // The temporary directory and its files are removed when the fixture is destroyed.
  QTemporaryDir dir;
};

// A 3 by 2 GIF, written by hand (Qt reads GIF but cannot write it).
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0x80,
                              0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x2c, 0x00, 0x00,
                              0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x44, 0x88,
                              0x10, 0x29, 0x00, 0x3b};

// Each file is checked for two sizes: the control's size and the decoded picture's size. Both must
// equal the picture's size.
TEST_F(PictureTest, LoadsEachFormatAndSizesToIt) {
  QImage source(7, 5, QImage::Format_RGB32);
  source.fill(Qt::red);
  ASSERT_TRUE(source.save(QString::fromStdString(PathOf("a.bmp")), "BMP"));
  ASSERT_TRUE(source.save(QString::fromStdString(PathOf("a.png")), "PNG"));
  ASSERT_TRUE(source.save(QString::fromStdString(PathOf("a.jpg")), "JPEG"));
  // A picture is known by its contents, not by its name.
  ASSERT_TRUE(source.save(QString::fromStdString(PathOf("bmp-named.gif")), "BMP"));
  QFile gif(QString::fromStdString(PathOf("b.gif")));
  ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
  // Writes the raw GIF bytes as they are, since the file is not produced by QImage.
  gif.write(reinterpret_cast<const char*>(kGif), sizeof kGif);
  gif.close();

  const std::pair<const char*, QSize> cases[] = {
      {"a.bmp", {7, 5}}, {"a.png", {7, 5}}, {"a.jpg", {7, 5}}, {"bmp-named.gif", {7, 5}},
      {"b.gif", {3, 2}},
  };
  for (const auto& [name, size] : cases) {
    THTMLImage picture;
    EXPECT_TRUE(ShowPictureFile(picture, PathOf(name))) << name;
    EXPECT_EQ(picture.size(), size) << name;
    EXPECT_EQ(picture.Picture().size(), size) << name;
  }
}

// Pictures above Qt's own default limit load up to the picture layer's;
// one whose header names more is shown broken without being decoded.
TEST_F(PictureTest, LargePicturesLoadUpToTheLimitOfThePictureLayer) {
  // Qt's allocation limit is raised only inside the picture layer. This save and the BMP save
  // below go through plain QImage.
  QImage big(6000, 6000, QImage::Format_RGB32);
  big.fill(Qt::green);
  ASSERT_TRUE(big.save(QString::fromStdString(PathOf("big.png")), "PNG"));
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(Qt::white);
  ASSERT_TRUE(one.save(QString::fromStdString(PathOf("huge.bmp")), "BMP"));
  {
    // The header names 9000 x 9000 pixels.
    QFile huge(QString::fromStdString(PathOf("huge.bmp")));
    ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
    const char side[4] = {char(0x28), char(0x23), 0, 0};
    // Offset 18 in a BMP file is the info header's width field. The second write lands on the
    // height field that follows it.
    huge.seek(18);
    huge.write(side, 4);
    huge.write(side, 4);
  }
  // A picture in a cell is decoded at the size the cell shows it; a
  // dialog's preview at its own.
  struct Case {
    const char* name;
    QSize own, inCell;
  };
  // big.png loads at full size in a preview but is capped at MaxShownPictureSide on each side in a
  // cell. huge.bmp fails in both and shows the 25x28 broken bitmap.
  const Case cases[] = {{"big.png", {6000, 6000}, {MaxShownPictureSide, MaxShownPictureSide}},
                        {"huge.bmp", {25, 28}, {25, 28}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only big.png, the case whose own width is 6000, is expected to load.
    const bool loads = c.own.width() == 6000;
    TImageControl preview;
    EXPECT_EQ(ShowPictureFile(preview, PathOf(c.name)), loads);
    EXPECT_EQ(preview.Picture().size(), c.own);
    THTMLImage read;  // as the HTML reader reads it
    EXPECT_EQ(ShowPictureFile(read, PathOf(c.name)), loads);
    EXPECT_EQ(read.Picture().size(), c.inCell);
  }
}

// A missing file, a file with no picture in it, and an empty path all return false and show the
// 25x28 broken-picture bitmap.
TEST_F(PictureTest, MissingOrUnreadableFileShowsTheBrokenPictureBitmap) {
  QFile junk(QString::fromStdString(PathOf("junk.gif")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture");
  junk.close();
  for (const std::string& file : {PathOf("missing.gif"), PathOf("junk.gif"), std::string()}) {
    TCImage image;
    EXPECT_FALSE(ShowPictureFile(image, file)) << file;
    EXPECT_EQ(image.size(), QSize(25, 28));
    // The resource was drawn: some pixel is not left transparent.
    const QImage& p = image.Picture();
    bool drawn = false;
    // The scan stops at the first pixel whose alpha is not 0.
    for (int y = 0; y < p.height() && !drawn; ++y)
      for (int x = 0; x < p.width() && !drawn; ++x) drawn = qAlpha(p.pixel(x, y)) != 0;
    EXPECT_TRUE(drawn) << file;
  }
}

}  // namespace
}  // namespace tableform
