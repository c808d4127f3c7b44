// The main window with a loaded table, offscreen: clicks on the canvas, the
// canvas pop-up menu opened by real right clicks, the Cells menu, its
// function keys and the colour grids.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include "common/ui/vorredit.h"
#include "platform/dialogs.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/fakehost.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/modal.h"
#include "platform/qtdialogs/qtdialogs.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/canvas/cellshape.h"
#include "tableform/html/reader.h"
#include "tableform/html/writer.h"
#include "tableform/canvas/selection.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/table.h"
#include "tableform/model/unknown.h"
#include "tableform/ui/cellproperties.h"
#include "tableform/ui/colorgrid.h"
#include "tableform/ui/mainwindow.h"
#include "tableform/ui/tableproperties.h"

namespace tableform {
namespace {

using platform::DialogRequest;

// Row 0: an empty cell, a cell with a text, a cell with a raw element;
// row 1: three empty cells.
const std::string kTable =
    "<TABLE><TR><TD></TD><TD><B>x</B></TD><TD><P>raw</P></TD></TR>"
    "<TR><TD></TD><TD></TD><TD></TD></TR></TABLE>";

class CanvasMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scope.host->setText(kTable, 0, kTable.size());
    w = std::make_unique<TfrmMain>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ASSERT_NE(w->State.CurrentTable, nullptr);
    cells = AllCells(*w->State.CurrentTable);
    ASSERT_EQ(cells.size(), 6u);
    raw = qobject_cast<TUnknown*>(cells[2]->Objects().front());
    ASSERT_NE(raw, nullptr);
  }

  // The point of a widget, in its window, where a click lands: its middle,
  // or for a cell panel a corner left free by its objects.
  QPoint At(QWidget* widget, bool corner = false) {
    const QPoint local = corner ? QPoint(widget->width() - 3, widget->height() - 3) : widget->rect().center();
    return widget->mapTo(w.get(), local);
  }

  // A click as the window system delivers it: the press, the context menu
  // request that follows a right press, the release; then the events the
  // click left queued.
  void Click(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers keys = {}, bool corner = false) {
    const QPoint at = At(widget, corner);
    QTest::mousePress(w->windowHandle(), button, keys, at);
    QTest::mouseRelease(w->windowHandle(), button, keys, at);
    QApplication::processEvents();
  }

  std::string Selected() const {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i]->Selected) out += (out.empty() ? "" : " ") + std::to_string(i);
    return out;
  }

  // The pop-up items offered: "P" cell properties, "S" split, "A" add, "M"
  // merge, "O" object, "D" delete cells, "T" table.
  std::string Offered() const {
    std::string out;
    if (w->mnuCellProperties->isEnabled()) out += 'P';
    if (w->mnuSplit->menuAction()->isEnabled()) out += 'S';
    if (w->mnuAdd->menuAction()->isEnabled()) out += 'A';
    if (w->mnuMergeCells->isEnabled()) out += 'M';
    if (w->mnuObject->menuAction()->isEnabled()) out += 'O';
    if (w->mnuDeleteCells->isEnabled()) out += 'D';
    if (w->mnuTable->menuAction()->isEnabled()) out += 'T';
    return out;
  }

  int PopupsShown() const {
    return int(std::count_if(script.shown.begin(), script.shown.end(),
                             [](const DialogRequest& r) { return r.kind == DialogRequest::Kind::PopupMenu; }));
  }

  // The index of a pop-up command, as the seam answers it.
  int CommandIndex(QAction* action) const {
    const std::vector<QAction*> commands = w->PopupCommands();
    return int(std::find(commands.begin(), commands.end(), action) - commands.begin());
  }

  platform::ScriptedDialogs script;
  platform::FakeHostScope scope;
  std::unique_ptr<TfrmMain> w;
  std::vector<TCell*> cells;
  TUnknown* raw = nullptr;
};

// Without a mouse: the Menu key and Shift+F10, pressed where the focus is,
// open the canvas menu of the cell or object in hand, as a right click on it would.
TEST_F(CanvasMenuTest, MenuKeyAndShiftF10OpenTheMenuOfTheCellOrObjectInHand) {
  platform::WatchDialogPlacement();  // the keys every window shares, as in the program
  struct Case {
    const char* what;
    QWidget* pressed;
    bool corner;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QWidget* menuFor;
    const char* offered;
  };
  const Case cases[] = {
      {"a cell, Menu key", cells[4]->ForePanel, true, Qt::Key_Menu, {}, cells[4]->ForePanel, "PSADT"},
      {"an object, Shift+F10", cells[1]->Objects().front(), false, Qt::Key_F10, Qt::ShiftModifier,
       cells[1]->Objects().front(), "PSAODT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click(c.pressed, Qt::LeftButton, {}, c.corner);
    const int before = PopupsShown();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
    QTest::keyClick(focus, c.key, c.modifiers);
    QApplication::processEvents();
    ASSERT_EQ(PopupsShown(), before + 1);
    const DialogRequest& menu = script.shown.back();
    EXPECT_EQ(QPoint(menu.x, menu.y), c.menuFor->mapToGlobal(c.menuFor->rect().center()));
    EXPECT_EQ(Offered(), c.offered);
  }
}

TEST_F(CanvasMenuTest, PopupOpensOnCellsObjectsAndRawElementPartsAfterTheClick) {
  struct Case {
    const char* what;
    QWidget* target;
    bool corner;
    const char* selected;
    int active;
    const char* offered;
  };
  const Case cases[] = {
      // A neighbour of nothing selected: no merge; two cells: no add, split or properties.
      {"the free area of a cell", cells[0]->ForePanel, true, "0 5", 0, "DT"},
      // The release makes it the only cell, before the menu opens; so on a
      // raw element's caption and memo.
      {"an object", cells[1]->Objects().front(), false, "1", 1, "PSAODT"},
      {"a raw element's label", raw->CaptionLabel, false, "2", 2, "PSAODT"},
      {"a raw element's memo", raw->SourceMemo, false, "2", 2, "PSAODT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click(cells[4]->ForePanel, Qt::LeftButton, {}, true);
    Click(cells[5]->ForePanel, Qt::LeftButton, {}, true);
    ASSERT_EQ(Selected(), "5");
    const int before = PopupsShown();
    Click(c.target, Qt::RightButton, {}, c.corner);
    EXPECT_EQ(PopupsShown(), before + 1);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(w->State.ActivePanel.data(), cells[size_t(c.active)]->ForePanel.data());
    EXPECT_EQ(Offered(), c.offered);
  }
  const DialogRequest& menu = script.shown.back();
  EXPECT_EQ(menu.menu, w->PopupMain);
  EXPECT_EQ(menu.commands, w->PopupCommands());
  ASSERT_EQ(menu.items.size(), menu.commands.size());
  EXPECT_NE(std::find(menu.items.begin(), menu.items.end(), "Cell(s) > Add Cell > Add Below"), menu.items.end());
}

TEST_F(CanvasMenuTest, PopupRunsTheChosenCommandOnlyWhileItIsOffered) {
  std::vector<std::string> log;
  w->Hooks.CellCommand = [&](TfrmMain&, TCellsItem item) { log.push_back("cell " + std::to_string(int(item))); };
  w->Hooks.TableProperties = [&](TfrmMain&) { log.push_back("table"); };
  w->Hooks.RunDialog = [&](vorrel::TGradientForm&) {
    log.push_back("object");
    return platform::ModalResult::Cancel;
  };

  QWidget* text = cells[1]->Objects().front();
  script.menuAnswers = {CommandIndex(w->mnuAddRight), CommandIndex(w->mnuMergeCells),
                        CommandIndex(w->mnuTableProperties), CommandIndex(w->mnuProperties)};
  Click(text, Qt::RightButton);
  Click(text, Qt::RightButton);  // merge is not offered for one cell
  Click(cells[0]->ForePanel, Qt::RightButton, {}, true);
  Click(cells[0]->ForePanel, Qt::RightButton, {}, true);  // no object in the cell
  EXPECT_EQ(log, (std::vector<std::string>{"cell 0", "table"}));
}

TEST_F(CanvasMenuTest, PropertiesItemsRunTheTableAndCellDialogsThroughTheModalRun) {
  std::vector<std::string> captions;
  w->Hooks.RunDialog = [&](vorrel::TGradientForm& dialog) {
    captions.push_back(dialog.Caption());
    if (auto* cell = dynamic_cast<TfrmCells*>(&dialog)) cell->editHeight->setText("44");
    if (auto* table = dynamic_cast<TTableForm*>(&dialog)) table->editCaption->setText("Cap");
    return platform::ModalResult::OK;
  };
  script.menuAnswers = {CommandIndex(w->mnuCellProperties), CommandIndex(w->mnuTableProperties)};
  Click(cells[4]->ForePanel, Qt::RightButton, {}, true);
  Click(cells[4]->ForePanel, Qt::RightButton, {}, true);
  EXPECT_EQ(captions, (std::vector<std::string>{"Edit Cell Properties", "Edit Table Properties"}));
  EXPECT_EQ(cells[4]->GetHeight(), 44);
  EXPECT_EQ(w->State.CurrentTable->GetCaption(), "Cap");
}

TEST_F(CanvasMenuTest, DeleteCellsFromThePopupOfAnObjectDeletesItsCell) {
  Click(cells[3]->ForePanel, Qt::LeftButton, {}, true);
  QPointer<QWidget> text = cells[1]->Objects().front();
  script.menuAnswers = {CommandIndex(w->mnuDeleteCells)};
  Click(text, Qt::RightButton);
  EXPECT_TRUE(text.isNull());
  const std::vector<TCell*> left = AllCells(*w->State.CurrentTable);
  EXPECT_EQ(left.size(), 5u);
  EXPECT_EQ(std::find(left.begin(), left.end(), cells[1]), left.end());
  EXPECT_EQ(w->State.SelectedObject.data(), nullptr);
  EXPECT_EQ(w->State.ActivePanel.data(), nullptr);
  EXPECT_EQ(w->State.SelectionAnchor.data(), nullptr);
  EXPECT_TRUE(SelectedCells(*w->State.CurrentTable).empty());
  EXPECT_TRUE(w->State.CurrentTable->Panel->isVisible());

  QWidget canvas;
  TTable expected(&canvas);
  ParseTable("<TABLE><TR><TD></TD><TD><P>raw</P></TD></TR><TR><TD></TD><TD></TD><TD></TD></TR></TABLE>", &canvas,
             expected);
  EXPECT_EQ(CompileToHTML(*w->State.CurrentTable, ""), CompileToHTML(expected, ""));
}

TEST_F(CanvasMenuTest, CellsMenuAndItsKeysFollowTheEnabling) {
  std::vector<int> log;
  w->Hooks.CellCommand = [&](TfrmMain&, TCellsItem item) { log.push_back(int(item)); };
  const QList<QAction*> items = w->mmCells->actions();
  auto offered = [&] {
    std::string out;
    for (QAction* a : items) out += a->isEnabled() ? '1' : '0';
    return out;
  };

  // Opened before any press: none of the six.
  w->mmCells->popup(w->mapToGlobal(QPoint(10, 10)));
  w->mmCells->hide();
  EXPECT_EQ(offered(), "000000");

  Click(cells[0]->ForePanel, Qt::LeftButton, {}, true);
  w->mmCells->popup(w->mapToGlobal(QPoint(10, 10)));
  w->mmCells->hide();
  EXPECT_EQ(offered(), "111101");

  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QApplication::processEvents();  // the activation reaches the application
  QTest::keyClick(w.get(), Qt::Key_F6);  // one cell: no merge
  QTest::keyClick(w.get(), Qt::Key_F3);
  EXPECT_EQ(log, std::vector<int>{int(TCellsItem::AddBelow)});
  EXPECT_EQ(Selected(), "0");

  Click(cells[3]->ForePanel, Qt::LeftButton, Qt::ControlModifier, true);
  log.clear();
  QTest::keyClick(w.get(), Qt::Key_F2);  // two cells: no add
  QTest::keyClick(w.get(), Qt::Key_F6);
  EXPECT_EQ(log, std::vector<int>{int(TCellsItem::Merge)});
  EXPECT_EQ(w->State.MergeDirection, 0);

  Click(cells[4]->ForePanel, Qt::LeftButton, {}, true);
  QTest::keyClick(w.get(), Qt::Key_F7);
  const std::vector<TCell*> left = AllCells(*w->State.CurrentTable);
  EXPECT_EQ(left.size(), 5u);
  EXPECT_EQ(std::find(left.begin(), left.end(), cells[4]), left.end());
}

TEST_F(CanvasMenuTest, AMergeAcrossRowGroupsIsRefusedWithAMessage) {
  w->OpenFile("<TABLE><THEAD><TR><TH>h</TH></TR></THEAD><TBODY><TR><TD>a</TD></TR></TBODY></TABLE>");
  cells = AllCells(*w->State.CurrentTable);
  ASSERT_EQ(cells.size(), 2u);
  const std::string before = CompileToHTML(*w->State.CurrentTable, "");
  Click(cells[0]->ForePanel, Qt::LeftButton, {}, true);
  Click(cells[1]->ForePanel, Qt::LeftButton, Qt::ControlModifier, true);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QApplication::processEvents();
  script.shown.clear();
  QTest::keyClick(w.get(), Qt::Key_F6);
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].kind, DialogRequest::Kind::Message);
  EXPECT_EQ(script.shown[0].text, MergeAcrossRowGroupsMessage);
  EXPECT_EQ(AllCells(*w->State.CurrentTable).size(), 2u);
  EXPECT_EQ(CompileToHTML(*w->State.CurrentTable, ""), before);
}

TEST_F(CanvasMenuTest, CellCommandsRunUnderTheBusyCursor) {
  std::vector<int> shapes;
  w->Hooks.CellCommand = [&](TfrmMain&, TCellsItem) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    shapes.push_back(cursor ? int(cursor->shape()) : -1);
  };
  Click(cells[0]->ForePanel, Qt::LeftButton, {}, true);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QApplication::processEvents();
  QTest::keyClick(w.get(), Qt::Key_F3);
  script.menuAnswers = {CommandIndex(w->mnuAddRight)};
  Click(cells[0]->ForePanel, Qt::RightButton, {}, true);
  EXPECT_EQ(shapes, (std::vector<int>{int(Qt::WaitCursor), int(Qt::WaitCursor)}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CanvasMenuTest, ColourGridClicksColourTheSelection) {
  const QPoint red(1 + 12 * 9 + 5, 5);  // the tenth colour
  Click(cells[4]->ForePanel, Qt::LeftButton, {}, true);
  QTest::mouseClick(w->colorBG, Qt::LeftButton, {}, red);
  EXPECT_EQ(cells[4]->GetBgColor(), "FF0000");
  EXPECT_EQ(cells[4]->ForePanel->Color(), vorrel::RGB(255, 0, 0));
  EXPECT_EQ(cells[3]->GetBgColor(), "");

  QTest::mouseClick(w->ColorBCDark, Qt::LeftButton, {}, QPoint(1 + 12 * 4 + 5, 5));  // navy
  EXPECT_EQ(cells[4]->GetBorderColorDark(), "000080");

  // Without a table a click changes nothing.
  FreeAll(w->State);
  ASSERT_EQ(w->State.CurrentTable, nullptr);
  QTest::mouseClick(w->colorBCLight, Qt::LeftButton, {}, red);
  EXPECT_TRUE(script.messages().empty());
}

// Without a mouse: Tab comes to a colour row, the arrow keys move its mark
// and Space or Enter colours the selection as a click on the marked colour.
TEST_F(CanvasMenuTest, ColourGridKeysColourTheSelection) {
  Click(cells[4]->ForePanel, Qt::LeftButton, {}, true);
  w->colorBG->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 10; ++i) QTest::keyClick(w->colorBG, Qt::Key_Right);
  QTest::keyClick(w->colorBG, Qt::Key_Left);  // the tenth colour, red
  EXPECT_EQ(cells[4]->GetBgColor(), "") << "moving the mark colours nothing";
  QTest::keyClick(w->colorBG, Qt::Key_Space);
  EXPECT_EQ(cells[4]->GetBgColor(), "FF0000");
  EXPECT_EQ(w->colorBG->ForegroundIndex(), 9);

  w->ColorBCDark->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w->ColorBCDark, Qt::Key_End);
  QTest::keyClick(w->ColorBCDark, Qt::Key_Right);  // stays on the last, white
  QTest::keyClick(w->ColorBCDark, Qt::Key_Return);
  EXPECT_EQ(cells[4]->GetBorderColorDark(), "FFFFFF");
  QTest::keyClick(w->ColorBCDark, Qt::Key_Home);
  QTest::keyClick(w->ColorBCDark, Qt::Key_Left);
  QTest::keyClick(w->ColorBCDark, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(cells[4]->GetBorderColorDark(), "000000");
}

// Without a mouse and with no cell in hand, the Menu key and Shift+F10 open
// the menu of the table's first cell, which then is the one selected: its
// Cell Properties and the table's are reached.
TEST_F(CanvasMenuTest, MenuKeyWithNothingInHandOpensTheFirstCellsMenu) {
  platform::WatchDialogPlacement();
  std::vector<std::string> log;
  w->Hooks.TableProperties = [&](TfrmMain&) { log.push_back("table"); };
  w->Hooks.CellProperties = [&](TfrmMain&) { log.push_back("cell " + Selected()); };
  ASSERT_EQ(Selected(), "");
  ASSERT_EQ(w->State.ActivePanel.data(), nullptr);
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, {}}, {Qt::Key_F10, Qt::ShiftModifier}};
  QAction* const chosen[] = {w->mnuCellProperties, w->mnuTableProperties};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    w->State.ActivePanel = nullptr;
    for (TCell* cell : cells) cell->Selected = false;
    w->btnOpen->setFocus(Qt::TabFocusReason);
    script.menuAnswers = {CommandIndex(chosen[i])};
    const int before = PopupsShown();
    QTest::keyClick(w->btnOpen, keys[i].first, keys[i].second);
    QApplication::processEvents();
    ASSERT_EQ(PopupsShown(), before + 1);
    const DialogRequest& menu = script.shown.back();
    EXPECT_EQ(QPoint(menu.x, menu.y), cells[0]->ForePanel->mapToGlobal(cells[0]->ForePanel->rect().center()));
    EXPECT_EQ(Offered(), "PSADT");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"cell 0", "table"}));
}

TEST_F(CanvasMenuTest, DeleteObjectOnARawElementThenAFunctionKeyReadsNothingFreed) {
  std::vector<int> log;
  w->Hooks.CellCommand = [&](TfrmMain&, TCellsItem item) { log.push_back(int(item)); };
  QPointer<TUnknown> element = raw;
  script.menuAnswers = {CommandIndex(w->mnuDelete)};
  Click(raw->SourceMemo, Qt::RightButton);
  EXPECT_TRUE(element.isNull());
  EXPECT_EQ(w->State.SelectedObject.data(), nullptr);
  EXPECT_TRUE(cells[2]->Objects().empty());

  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QApplication::processEvents();
  QTest::keyClick(w.get(), Qt::Key_F2);
  EXPECT_EQ(w->State.ActivePanel.data(), cells[2]->ForePanel.data());
  EXPECT_FALSE(w->mnuObject->menuAction()->isEnabled());
  EXPECT_EQ(log, std::vector<int>{int(TCellsItem::AddRight)});  // on the raw element's cell
  EXPECT_EQ(Selected(), "2");
}

TEST_F(CanvasMenuTest, PropertiesOfATextBoxShowOnTheCanvasAndInTheCompiledTable) {
  w->OpenFile("<TABLE><TR><TD><INPUT TYPE=TEXT NAME=who VALUE=old></TD></TR></TABLE>");
  ASSERT_NE(w->State.CurrentTable, nullptr);
  auto* box = qobject_cast<TCTextBox*>(AllCells(*w->State.CurrentTable).front()->Objects().front());
  ASSERT_NE(box, nullptr);
  w->Hooks.RunDialog = [](vorrel::TGradientForm& dialog) {
    dialog.show();
    dialog.findChild<QLineEdit*>("editValue")->setText("new value");
    dialog.findChild<QPushButton*>("btnOk")->click();
    return platform::ModalResult::OK;
  };
  script.menuAnswers = {CommandIndex(w->mnuProperties)};
  Click(box, Qt::RightButton);
  EXPECT_EQ(box->text(), "new value");

  scope.host->setText("", 0, 0);
  w->btnCompileClick();
  EXPECT_NE(scope.host->doc.text().find("NAME=\"who\" VALUE=\"new value\""), std::string::npos)
      << scope.host->doc.text();
}


// The canvas menu as the desktop shows it: the real pop-up menu, its items
// chosen with the mouse or the keys from inside the menu's own run.
class DesktopMenuTest : public CanvasMenuTest {
 protected:
  void SetUp() override {
    CanvasMenuTest::SetUp();
    platform::UseQtDialogs();  // the scripted provider puts the one before back
    w->Hooks.RunDialog = [this](vorrel::TGradientForm& dialog) {
      runs.push_back(dialog.Caption());
      if (auto* cell = dynamic_cast<TfrmCells*>(&dialog)) cell->editHeight->setText("44");
      return platform::ModalResult::OK;
    };
  }

  // Once `menu` is the pop-up on top, chooses the first item of `path` in it:
  // a press and release on the item, or Down until it is highlighted and
  // then Right into a submenu or Return on a command; then the next item in
  // the submenu opened.
  void Choose(QMenu* menu, std::vector<QAction*> path, bool keys) {
    testsupport::WhenPopupWidget([=, this](QWidget* top) {
      if (top != menu || !menu->isVisible()) return false;
      QAction* item = path.front();
      if (keys) {
        for (int i = 0; i < 20 && menu->activeAction() != item; ++i) QTest::keyClick(menu, Qt::Key_Down);
        EXPECT_EQ(menu->activeAction(), item);
        QTest::keyClick(menu, item->menu() ? Qt::Key_Right : Qt::Key_Return);
      } else {
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
      }
      if (path.size() > 1) Choose(item->menu(), std::vector<QAction*>(path.begin() + 1, path.end()), keys);
      return true;
    });
  }

  std::vector<std::string> runs;
};

TEST_F(DesktopMenuTest, OneChoiceOfAnItemRunsItsCommandOnce) {
  struct Case {
    const char* what;
    std::vector<QAction*> path;
    bool keys;
    std::vector<std::string> runs;
    size_t cells;
  };
  const std::vector<Case> cases = {
      {"Cell(s) > Properties with the mouse", {w->mnuCells->menuAction(), w->mnuCellProperties}, false,
       {"Edit Cell Properties"}, 6},
      {"Table > Properties with the mouse", {w->mnuTable->menuAction(), w->mnuTableProperties}, false,
       {"Edit Table Properties"}, 6},
      {"Cell(s) > Properties with the keys", {w->mnuCells->menuAction(), w->mnuCellProperties}, true,
       {"Edit Cell Properties"}, 6},
      {"Table > Properties with the keys", {w->mnuTable->menuAction(), w->mnuTableProperties}, true,
       {"Edit Table Properties"}, 6},
      {"Add Right with the mouse", {w->mnuCells->menuAction(), w->mnuAdd->menuAction(), w->mnuAddRight}, false, {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runs.clear();
    Choose(w->PopupMain, c.path, c.keys);
    Click(cells[4]->ForePanel, Qt::RightButton, {}, true);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(AllCells(*w->State.CurrentTable).size(), c.cells);
  }
  EXPECT_EQ(cells[4]->GetHeight(), 44);
}

}  // namespace
}  // namespace tableform
