/*
 * Tests the table pickers. It covers the text builders and the 500-row and 500-column limit, the
 * growth and hit-test geometry, the modal New-table dialog and the frameless quick-table picker.
 * Modal tests start the dialog and drive it from a zero-delay QTimer callback, which runs only
 * once the modal loop is going, so the checks inside it see the open window. ScriptedDialogs
 * records messages and pointer-confinement requests instead of showing them. This lets the tests
 * check that the picker confines the pointer while open and always releases it on closing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "platform/errors.h"
#include "platform/dialogs.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/scripteddialogs.h"
#include "tableform/ui/newtable.h"
#include "tableform/ui/pickerlogic.h"
#include "tableform/ui/quicktable.h"
#include "tableform/ui/updown.h"

using namespace tableform;
using platform::DialogRequest;
using platform::ModalResult;
using platform::ScriptedDialogs;

// ---- Table texts ------------------------------------------------------------

TEST(PickerTexts, QuickTableIndentsOnlyTheFirstCellOfARow) {
  // Only the first cell of each row gets four spaces, and later cells start at the margin. A blank
  // line comes before the closing TR. With no cells the indent line still appears, and with no
  // rows only the TABLE tags remain.
  EXPECT_EQ(MakeTable(2, 2),
            "<TABLE>\r\n"
            "  <TR>\r\n    <TD></TD>\r\n<TD></TD>\r\n\r\n  </TR>\r\n"
            "  <TR>\r\n    <TD></TD>\r\n<TD></TD>\r\n\r\n  </TR>\r\n"
            "</TABLE>");
  EXPECT_EQ(MakeRow(3), "  <TR>\r\n    <TD></TD>\r\n<TD></TD>\r\n<TD></TD>\r\n\r\n  </TR>\r\n");
  EXPECT_EQ(MakeRow(0), "  <TR>\r\n    \r\n  </TR>\r\n");
  EXPECT_EQ(MakeTable(0, 4), "<TABLE>\r\n</TABLE>");
}

TEST(PickerTexts, NewTablePutsEachTagOnALineOfItsOwn) {
  const std::string row = "<TR>\r\n<TD></TD>\r\n<TD></TD>\r\n<TD></TD>\r\n</TR>\r\n";
  // The table alone: no HEAD, which would land in the body of a page.
  EXPECT_EQ(NewTableHTML(2, 3), "<TABLE BORDER=2>\r\n" + row + row + "</TABLE>\r\n");
  // Zero rows leave no TR at all. One row with a negative column count still emits an empty TR
  // pair.
  EXPECT_EQ(NewTableHTML(0, 3), "<TABLE BORDER=2>\r\n</TABLE>\r\n");
  EXPECT_EQ(NewTableHTML(1, -2), "<TABLE BORDER=2>\r\n<TR>\r\n</TR>\r\n</TABLE>\r\n");
}

TEST(PickerTexts, SizesAboveFiveHundredAreRefused) {
  // The limit is inclusive: 500 by 500 passes with an empty message.
  EXPECT_EQ(TableSizeError(500, 500), "");
  const std::string message = "A new table can have at most 500 rows and 500 columns.";
  EXPECT_EQ(TableSizeError(501, 1), message);
  EXPECT_EQ(TableSizeError(1, 501), message);
  // The builders throw instead of returning the message, so callers must check sizes first.
  EXPECT_THROW(NewTableHTML(501, 1), vorrel::Exception);
  EXPECT_THROW(MakeTable(1, 100000), vorrel::Exception);
  EXPECT_NO_THROW(MakeTable(500, 500));

  // The text overload refuses only numbers above 500, even ones too big for an int. Unreadable,
  // negative or empty text is not refused here and is left to the reader of the size.
  struct Case { const char* rows; const char* cols; bool refused; };
  const Case cases[] = {
      {"500", "1", false}, {"501", "1", true}, {"1", "600", true},
      {"99999999999", "1", true},  // too large for an integer is still too large
      {"abc", "1", false}, {"-900", "2", false}, {"", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!TableSizeError(c.rows, c.cols).empty(), c.refused) << c.rows << " x " << c.cols;
}

TEST(PickerTexts, NewReadsWholeNumbersOrNothing) {
  struct Case { const char* rows; const char* cols; TableSize size; };
  // One bad field zeroes both counts: leading space and a plus sign are accepted, but a trailing
  // space, a decimal or an overflow gives {0, 0}. Negatives pass through unchanged.
  const Case cases[] = {
      {"2", "3", {2, 3}},      {" 4", "+1", {4, 1}},       {"0", "3", {0, 3}},
      {"2", "-3", {2, -3}},    {"x", "3", {0, 0}},         {"2", "", {0, 0}},
      {"4 ", "1", {0, 0}},     {"1.5", "2", {0, 0}},       {"99999999999", "2", {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadNewTableSize(c.rows, c.cols), c.size) << c.rows << " x " << c.cols;
}

TEST(PickerGeometry, GrowsOnlyWhileRoomRemainsOnTheScreen) {
  // The first two arguments add up to the screen's right edge, which must be strictly greater than
  // the third plus the fourth plus 22. For example, 661 + 117 + 22 = 800 equals 0 + 800, so the
  // second case is refused. In the second-screen cases, 1280 + 1280 = 2560 beats 2400 + 114 + 22 =
  // 2536 but not 2566.
  EXPECT_TRUE(CanGrow(0, 800, 600, 117));    // 800 > 600 + 117 + 22
  EXPECT_FALSE(CanGrow(0, 800, 661, 117));   // ends exactly 22 short: no
  EXPECT_TRUE(CanGrow(1280, 1280, 2400, 114));  // a second screen to the right
  EXPECT_FALSE(CanGrow(1280, 1280, 2430, 114));
}

TEST(PickerGeometry, HitTestHoldsThePointerInsideTheRightAndBottomEdges) {
  // A 110 by 88 grid at (2, 2) holds five columns and four rows of 22 pixels, matching the 5 and 4
  // passed below.
  const QRect grid(2, 2, 110, 88);
  const QRect panel(2, 90, 110, 25);
  using A = PickerHit::Area;
  struct Case { QPoint p; PickerHit hit; };
  // x = 51 lies 49 pixels into the grid, which is column 2, and y = 29 lies in row 1. Points to
  // the right clamp to the last column. Points below the grid fall to the panel, and points left
  // of or above it are outside.
  const Case cases[] = {
      {{2 + 22 * 2 + 5, 2 + 22 + 5}, {A::Grid, 2, 1}},
      {{2 + 20, 2}, {A::Grid, 0, 0}},  // a line belongs to the cell before it
      {{500, 30}, {A::Grid, 4, 1}},    // right of the picker: the last column
      {{30, 500}, {A::Panel, 0, 0}},   // below the picker: the status panel
      {{600, 600}, {A::Panel, 0, 0}},
      {{30, 100}, {A::Panel, 0, 0}},
      {{1, 30}, {A::Outside, 0, 0}},   // the bevel
      {{-1, 30}, {A::Outside, 0, 0}},  // left of the picker
      {{30, -5}, {A::Outside, 0, 0}},  // above it, over the New button
  };
  for (const Case& c : cases) EXPECT_EQ(HitTestPicker(c.p, grid, panel, 5, 4), c.hit) << c.p.x() << "," << c.p.y();
}

// ---- New-table dialog ---------------------------------------------------------

TEST(NewTableDialog, CarriesItsCaptionControlsAndSize) {
  TfrmNew dlg;
  EXPECT_EQ(dlg.Caption(), "Create a New Table");
  EXPECT_EQ(dlg.BorderStyle(), vorrel::TFormBorderStyle::bsSingle);
  EXPECT_EQ(dlg.BorderIcons(), vorrel::biSystemMenu);
  // Only the close button works; the single border's minimise and maximise
  // buttons are drawn greyed and ignore clicks.
  const auto buttons = dlg.CaptionLayout().buttons;
  // Without this the loop below could pass with no buttons checked.
  ASSERT_FALSE(buttons.empty());
  for (const auto& button : buttons)
    EXPECT_EQ(button.enabled, button.kind == vorrel::TCaptionButtonKind::Close) << int(button.kind);
  EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
  for (const char* name : {"Label1", "lblRows", "editRows", "UDRows", "lblColumns", "editColumns", "UpDownColumns",
                           "btnOk", "btnCancel"})
    EXPECT_NE(dlg.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(dlg.Label1->text().toStdString(),
            "To create a new table, select the number of rows and columns, and press Ok. Press cancel if you do "
            "not wish to create a new table. ");
  EXPECT_EQ(dlg.lblRows->text(), QString("Number of Rows :"));
  EXPECT_EQ(dlg.lblColumns->text(), QString("Number of Columns :"));
  EXPECT_EQ(dlg.btnOk->text(), QString("&Ok"));
  EXPECT_EQ(dlg.btnCancel->text(), QString("&Cancel"));
  EXPECT_TRUE(dlg.btnOk->isDefault());
  // Size and centring are checked only after the window is exposed, since they are settled on
  // showing.
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  EXPECT_EQ(dlg.ClientSize().width(), 421);
  EXPECT_GE(dlg.ClientSize().height(), 135);
  // Centred on the screen.
  const QRect screen = dlg.screen()->availableGeometry();
  EXPECT_NEAR(dlg.geometry().center().x(), screen.center().x(), 2);
  EXPECT_NEAR(dlg.geometry().center().y(), screen.center().y(), 2);
}

// Each show resets both fields to 1, but a WindowActivate event does not, so switching back to the
// dialog keeps the typed text.
TEST(NewTableDialog, EveryShowingStartsFromOneAndOne) {
  TfrmNew dlg;
  dlg.show();
  EXPECT_EQ(dlg.editRows->text(), QString("1"));
  dlg.editRows->setText("7");
  dlg.editColumns->setText("9");
  dlg.hide();
  dlg.show();
  EXPECT_EQ(dlg.editRows->text(), QString("1"));
  EXPECT_EQ(dlg.editColumns->text(), QString("1"));
  // Coming back to the dialog from another window keeps what was typed.
  dlg.editRows->setText("7");
  QEvent activation(QEvent::WindowActivate);
  QApplication::sendEvent(&dlg, &activation);
  EXPECT_EQ(dlg.editRows->text(), QString("7"));
}

TEST(NewTableDialog, OkHandsBackTheCountsAndRefusesMoreThanFiveHundred) {
  ScriptedDialogs script;
  TfrmNew dlg;
  // The lambda runs inside ShowModal. A refused Ok adds one message and leaves the dialog open,
  // and ShowModal returns only after the third Ok, with 2 by 3.
  QTimer::singleShot(0, [&] {
    dlg.editRows->setText("501");
    dlg.editColumns->setText("3");
    dlg.btnOk->click();
    // Refused: the dialog says why and stays open on the rows field.
    EXPECT_EQ(script.messages(), std::vector<std::string>{"A new table can have at most 500 rows and 500 columns."});
    EXPECT_TRUE(dlg.isVisible());
    dlg.editColumns->setText("700");
    dlg.editRows->setText("2");
    dlg.btnOk->click();
    // The second refusal comes from the 700 columns, because the fields keep their text between
    // attempts.
    EXPECT_EQ(script.messages().size(), 2u);
    EXPECT_TRUE(dlg.isVisible());
    dlg.editColumns->setText("3");
    dlg.btnOk->click();
  });
  EXPECT_EQ(dlg.ShowModal(), ModalResult::OK);
  EXPECT_EQ(dlg.Size(), (TableSize{2, 3}));

  // Cancel returns Cancel without a message. Size is not checked after it.
  QTimer::singleShot(0, [&] { dlg.btnCancel->click(); });
  EXPECT_EQ(dlg.ShowModal(), ModalResult::Cancel);

  // Text that is not a number passes the dialog; New then reads it as 0 and 0.
  QTimer::singleShot(0, [&] {
    // "many" is not refused by the size check, so Ok succeeds. Reading the size then fails and
    // gives 0 by 0, and the message count stays at two.
    dlg.editRows->setText("many");
    dlg.btnOk->click();
  });
  EXPECT_EQ(dlg.ShowModal(), ModalResult::OK);
  EXPECT_EQ(dlg.Size(), (TableSize{0, 0}));
  EXPECT_EQ(script.messages().size(), 2u);
}

// As a person does it with the keyboard set up as in the program: 2, Tab, 3,
// Enter makes two rows of three columns.
TEST(NewTableDialog, TwoTabThreeEnterMakesTwoRowsOfThree) {
  platform::WatchDialogPlacement();
  TfrmNew dlg;
  QTimer::singleShot(0, [&] {
    // Making the dialog active sends the key events to its focus widget, which starts as the rows
    // field. Tab then moves focus to the columns field.
    QApplication::setActiveWindow(&dlg);
    QTest::keyClicks(dlg.focusWidget(), "2");
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dlg.focusWidget(), dlg.editColumns);
    QTest::keyClicks(dlg.focusWidget(), "3");
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(dlg.ShowModal(), ModalResult::OK);
  EXPECT_EQ(dlg.Size(), (TableSize{2, 3}));
}

// The up-down works in the range 1 to 100. At 1 a step down stays at 1, and from 99 two steps up
// stop at 100. Unreadable text steps from the last position, so 100 minus 1 gives 99.
TEST(NewTableDialog, UpDownStepsFromTheTypedNumberWithinOneTo100) {
  TfrmNew dlg;
  dlg.show();
  TUpDown* ud = dlg.UDRows;
  EXPECT_EQ(ud->Associate(), dlg.editRows);
  ud->Step(-1);
  EXPECT_EQ(dlg.editRows->text(), QString("1")) << "no wrap below the minimum";
  dlg.editRows->setText("99");
  ud->Step(1);
  ud->Step(1);
  EXPECT_EQ(dlg.editRows->text(), QString("100")) << "no wrap above the maximum";
  dlg.editRows->setText("abc");
  ud->Step(-1);
  EXPECT_EQ(dlg.editRows->text(), QString("99")) << "steps from the last position";
  QTest::keyClick(dlg.editColumns, Qt::Key_Up);
  EXPECT_EQ(dlg.editColumns->text(), QString("2"));
  // A number typed above the range counts as 100 before stepping, so Down gives 99 rather than
  // 249.
  dlg.editColumns->setText("250");  // typed above the range
  QTest::keyClick(dlg.editColumns, Qt::Key_Down);
  EXPECT_EQ(dlg.editColumns->text(), QString("99"));
}

// ---- Quick-table picker -------------------------------------------------------

namespace {

// A move carries no triggering button, while any other event is a left-button event. The
// held-button state is whatever the caller passes, and the event is delivered at once.
void SendMouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), QPointF(w.mapToGlobal(pos)),
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

// Centre of a cell in picker coordinates.
QPoint Cell(int col, int row) { return {2 + kPickerStep * col + 10, 2 + kPickerStep * row + 10}; }

// script is declared before picker, so it is built first and records the confinement the picker
// asks for when shown. It is also destroyed after the picker.
struct OpenPicker {
  OpenPicker() {
    picker.move(100, 100);
    picker.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&picker));
  }
  // Moves are sent with the left button held, as in a drag. Releases are sent with no buttons
  // held.
  void move(QPoint p) { SendMouse(picker, QEvent::MouseMove, p, Qt::LeftButton); }
  void release(QPoint p) { SendMouse(picker, QEvent::MouseButtonRelease, p, Qt::NoButton); }
  // Keeps only the recorded ClipCursor requests, in order. The last one is "release" once the
  // picker lets go.
  std::vector<std::string> clips() const {
    std::vector<std::string> out;
    for (const DialogRequest& r : script.shown)
      if (r.kind == DialogRequest::Kind::ClipCursor) out.push_back(r.text);
    return out;
  }
  ScriptedDialogs script;
  TfrmQuickTable picker;
};

}  // namespace

// The start size of 114 by 117 fits five columns and four rows. The panel text "(1x1)" has no
// spaces until the first move, and TableRows and TableCols stay 0 until then.
TEST(QuickTablePicker, StartsAsAFiveByFourGridWithItsControls) {
  TfrmQuickTable picker;
  EXPECT_EQ(picker.size(), QSize(114, 117));
  EXPECT_EQ(picker.grdTable->ColCount(), 5);
  EXPECT_EQ(picker.grdTable->RowCount(), 4);
  EXPECT_EQ(picker.Panel2->text(), QString("(1x1)"));
  EXPECT_EQ(picker.TableRows, 0);
  EXPECT_EQ(picker.TableCols, 0);
  EXPECT_NE(picker.findChild<QWidget*>("Panel1"), nullptr);
  EXPECT_NE(picker.findChild<QWidget*>("grdTable"), nullptr);
  EXPECT_NE(picker.findChild<QWidget*>("Panel2"), nullptr);
  EXPECT_TRUE(picker.windowFlags() & Qt::FramelessWindowHint);
}

// Cell(2, 1) is the third column of the second row, so the panel shows columns first as (3 x 2).
// MakeTable takes rows first, so the result is MakeTable(2, 3).
TEST(QuickTablePicker, DraggingToTheThirdColumnOfTheSecondRowMakesTwoRowsOfThree) {
  OpenPicker o;
  EXPECT_EQ(o.script.clippedTo, &o.picker) << "the picker holds the pointer while open";
  o.move(Cell(2, 1));
  EXPECT_EQ(o.picker.Panel2->text(), QString("(3 x 2)"));
  EXPECT_EQ(o.picker.grdTable->Selection(), QSize(3, 2));
  EXPECT_EQ(o.picker.TableCols, 3);
  EXPECT_EQ(o.picker.TableRows, 2);
  o.release(Cell(2, 1));
  EXPECT_EQ(o.picker.result(), QDialog::Accepted);
  EXPECT_FALSE(o.picker.isVisible());
  EXPECT_EQ(o.picker.TableHTML, MakeTable(2, 3));
  EXPECT_EQ(o.script.clippedTo, nullptr);
  EXPECT_EQ(o.clips().back(), "release");
}

// Hovering the last column adds one column and widens the picker by 22. Hovering the last row
// later adds a row. The selection covers only the hovered cell, giving 3 by 4, not the new fifth
// row.
TEST(QuickTablePicker, GrowsOnTheLastColumnAndRowUntilNearTheScreenEdge) {
  OpenPicker o;
  const int clipsBefore = int(o.clips().size());
  o.move(Cell(4, 0));
  EXPECT_EQ(o.picker.grdTable->ColCount(), 6);
  EXPECT_EQ(o.picker.width(), 114 + 22);
  EXPECT_EQ(o.picker.grdTable->width(), 6 * kPickerStep);
  EXPECT_EQ(o.picker.Panel2->text(), QString("(5 x 1)"));
  EXPECT_GT(int(o.clips().size()), clipsBefore) << "the confinement follows the growing picker";
  EXPECT_EQ(o.script.clippedTo, &o.picker);
  o.move(Cell(2, 3));
  EXPECT_EQ(o.picker.grdTable->RowCount(), 5);
  EXPECT_EQ(o.picker.height(), 117 + 22);
  EXPECT_EQ(o.picker.grdTable->Selection(), QSize(3, 4));

  // Near the right edge of the screen it stops growing.
  const QRect screen = o.picker.screen()->geometry();
  // The right edge plus 22 lands exactly on the screen edge, which CanGrow refuses because it
  // needs strictly more room.
  o.picker.move(screen.right() + 1 - o.picker.width() - 22, 100);
  EXPECT_FALSE(o.picker.CanGrowRight());
  const int cols = o.picker.grdTable->ColCount();
  o.move(Cell(cols - 1, 0));
  EXPECT_EQ(o.picker.grdTable->ColCount(), cols);
  EXPECT_EQ(o.picker.Panel2->text(), QString("(%1 x 1)").arg(cols));
  o.picker.move(100, screen.bottom() + 1 - o.picker.height() - 22);
  EXPECT_FALSE(o.picker.CanGrowDown());
  o.picker.move(100, 100);
  EXPECT_TRUE(o.picker.CanGrowDown());
}

TEST(QuickTablePicker, NeverGrowsBeyondFiveHundred) {
  TfrmQuickTable picker;
  picker.move(0, 0);
  // The first count is columns and the second is rows. The 500 limit stops growth even at (0, 0),
  // where the screen has room.
  picker.grdTable->SetCounts(kMaxNewTableSize - 1, kMaxNewTableSize);
  EXPECT_TRUE(picker.CanGrowRight());
  EXPECT_FALSE(picker.CanGrowDown());
  picker.grdTable->SetCounts(kMaxNewTableSize, 4);
  EXPECT_FALSE(picker.CanGrowRight());
}

TEST(QuickTablePicker, EscapeAndTheStatusPanelCancelAndReleaseThePointer) {
  {
    OpenPicker o;
    o.move(Cell(1, 1));
    QTest::keyClick(&o.picker, Qt::Key_Escape);
    EXPECT_EQ(o.picker.result(), QDialog::Rejected);
    EXPECT_FALSE(o.picker.isVisible());
    EXPECT_EQ(o.picker.TableHTML, "");
    EXPECT_EQ(o.script.clippedTo, nullptr);
  }
  {
    OpenPicker o;
    o.move(Cell(1, 1));
    // Over the status panel the text becomes "Cancel". Moving back onto the grid restores the
    // size, here (1 x 1).
    o.move({30, 100});
    EXPECT_EQ(o.picker.Panel2->text(), QString("Cancel"));
    o.move(Cell(0, 0));
    EXPECT_EQ(o.picker.Panel2->text(), QString("(1 x 1)"));
    // Below the picker hit-tests as the panel, so releasing there cancels with no table text.
    o.release({30, 300});  // below the picker counts as on the panel
    EXPECT_EQ(o.picker.result(), QDialog::Rejected);
    EXPECT_EQ(o.picker.TableHTML, "");
    EXPECT_EQ(o.script.clippedTo, nullptr);
  }
  {
    // Closed by any other way (here: the window is closed) it lets go too.
    OpenPicker o;
    // Closing the window also sends the final "release" confinement request.
    o.picker.close();
    EXPECT_EQ(o.script.clippedTo, nullptr);
    EXPECT_EQ(o.clips().back(), "release");
  }
}

// Without a mouse: the arrow keys size the block as the mouse does, the
// grid growing at its edges, and Enter takes the size shown.
TEST(QuickTablePicker, ArrowKeysSizeTheBlockAndEnterTakesIt) {
  OpenPicker o;
  // Each key press is checked in order. Left and Up stop at 1 by 1, and a Right onto the fifth
  // column grows the grid to six columns, as hovering does.
  const struct {
    Qt::Key key;
    QSize block;
    int cols;
  } steps[] = {
      {Qt::Key_Left, {1, 1}, 5},  {Qt::Key_Up, {1, 1}, 5},    // never below one by one
      {Qt::Key_Right, {2, 1}, 5}, {Qt::Key_Right, {3, 1}, 5}, {Qt::Key_Right, {4, 1}, 5},
      {Qt::Key_Right, {5, 1}, 6},  // on the last column the grid grows
      {Qt::Key_Left, {4, 1}, 6},  {Qt::Key_Down, {4, 2}, 6},
  };
  for (const auto& step : steps) {
    QTest::keyClick(&o.picker, step.key);
    EXPECT_EQ(o.picker.grdTable->Selection(), step.block);
    EXPECT_EQ(o.picker.grdTable->ColCount(), step.cols);
    EXPECT_EQ(o.picker.Panel2->text(), QString("(%1 x %2)").arg(step.block.width()).arg(step.block.height()));
  }
  EXPECT_TRUE(o.picker.isVisible());
  QTest::keyClick(&o.picker, Qt::Key_Return);
  EXPECT_EQ(o.picker.result(), QDialog::Accepted);
  // The block is 4 columns by 2 rows, so the result is MakeTable(2, 4).
  EXPECT_EQ(o.picker.TableHTML, MakeTable(2, 4));
  EXPECT_EQ(o.script.clippedTo, nullptr);

  // Enter at once takes one cell.
  OpenPicker first;
  // The keypad Enter with no arrow keys before it takes the starting single cell.
  QTest::keyClick(&first.picker, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(first.picker.result(), QDialog::Accepted);
  EXPECT_EQ(first.picker.TableHTML, MakeTable(1, 1));
}

TEST(QuickTablePicker, ReleaseAboveThePickerKeepsItOpen) {
  OpenPicker o;
  // Above the picker hit-tests as outside, so the release is ignored and the pointer stays
  // confined.
  o.release({20, -10});  // over the New button that opened it
  EXPECT_TRUE(o.picker.isVisible());
  EXPECT_EQ(o.script.clippedTo, &o.picker);
  // A release on the grid with no move before it takes the cell under it.
  o.release(Cell(1, 2));
  EXPECT_EQ(o.picker.result(), QDialog::Accepted);
  EXPECT_EQ(o.picker.TableHTML, MakeTable(3, 2));
}

TEST(QuickTablePicker, ShowAtPlacesThePickerAndAnswersOk) {
  ScriptedDialogs script;
  TfrmQuickTable picker;
  QPoint shownAt;
  // The position is read inside the modal loop because ShowAt returns only after the picker
  // closes. Moves with no button held also size the block, so Cell(1, 0) gives one row of two.
  QTimer::singleShot(0, [&] {
    shownAt = picker.pos();
    SendMouse(picker, QEvent::MouseMove, Cell(0, 0), Qt::NoButton);
    SendMouse(picker, QEvent::MouseMove, Cell(1, 0), Qt::NoButton);
    SendMouse(picker, QEvent::MouseButtonRelease, Cell(1, 0), Qt::NoButton);
  });
  EXPECT_EQ(picker.ShowAt({150, 120}), ModalResult::OK);
  EXPECT_EQ(shownAt, QPoint(150, 120));
  EXPECT_EQ(picker.TableHTML, MakeTable(1, 2));
  EXPECT_EQ(script.clippedTo, nullptr);

  TfrmQuickTable second;
  // Escape during ShowAt makes it return Cancel.
  QTimer::singleShot(0, [&] { QTest::keyClick(&second, Qt::Key_Escape); });
  EXPECT_EQ(second.ShowAt({150, 120}), ModalResult::Cancel);
}
