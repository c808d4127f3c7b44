// Dragging palette pictures and objects into cells with the mouse, offscreen:
// press, moves and release as the window system delivers them, the property
// dialogs scripted through the window's modal-run hook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <QLabel>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/dialogs.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/canvas/selection.h"
#include "tableform/html/writer.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/listbox.h"
#include "tableform/model/table.h"
#include "tableform/model/unknown.h"
#include "tableform/model/url.h"
#include "tableform/ui/mainwindow.h"
#include "tableform/ui/objectdrops.h"
#include "testsupport/fakehost.h"
#include "testsupport/scripteddialogs.h"

namespace tableform {
namespace {

using platform::ModalResult;

// Cell 0: a text, a text box and a radio button; cell 1: a picture; cell 2:
// a text and a text box; cell 3: empty.
const std::string kTable =
    "<TABLE><TR><TD><B>a</B><INPUT TYPE=\"TEXT\" NAME=\"t1\"><INPUT TYPE=\"RADIO\" NAME=\"r\"></TD>"
    "<TD><IMG SRC=\"gone.gif\"></TD><TD><B>b</B><INPUT TYPE=\"TEXT\" NAME=\"t2\"></TD></TR>"
    "<TR><TD></TD><TD></TD><TD></TD></TR></TABLE>";

// Each test starts from kTable, which is put into the fake host before the main window is
// constructed; Reload then requires the window's current table to have kTable's six cells. No
// dialog runs modally: the window's RunDialog hook records each caption, lets the test inspect or
// script the open dialog through onDialog, and returns answer.
class ObjectDropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scope.host->setText(kTable, 0, kTable.size());
    w = std::make_unique<TfrmMain>();
    // The hook runs once for each dialog the window would show modally, in order. The caption is
    // appended before onDialog runs, so a dialog is counted even when onDialog fails an assertion.
    // The result is answer, which is Cancel unless a test changes it.
    w->Hooks.RunDialog = [this](vorrel::TGradientForm& dialog) {
      dialogs.push_back(dialog.Caption());
      if (onDialog) onDialog(dialog);
      return answer;
    };
    w->show();
    // Mouse events are later sent to this window's QWindow at mapped widget positions, so the
    // window has to be shown and exposed before any of them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    Reload();
  }

  // Refreshes cells from the window's current table after a table is opened again. An ASSERT
  // failing here ends only Reload and not the calling test. Six is kTable's two rows of three
  // cells.
  void Reload() {
    ASSERT_NE(w->State.CurrentTable, nullptr);
    cells = AllCells(*w->State.CurrentTable);
    ASSERT_EQ(cells.size(), 6u);
  }

  // Maps a point of widget into main-window coordinates, where all mouse events are sent. A null
  // point, which is the default, means the centre of widget: a 100x40 widget gives local (49,19),
  // because QRect::center halves left plus right, and right is width minus one.
  QPoint In(QWidget* widget, QPoint local = {}) {
    if (local.isNull()) local = widget->rect().center();
    return widget->mapTo(w.get(), local);
  }
  // The free corner of a cell's fore panel.
  QPoint Corner(TCell* cell) { return QPoint(cell->ForePanel->width() - 3, cell->ForePanel->height() - 3); }

  // Press on `from`, a short move, the move to the target point, release.
  void Drag(QWidget* from, QWidget* to, QPoint local = {}) {
    // A palette picture sits on one page of pageToolbar, so that page is made current first;
    // otherwise the press would not land on the picture. A widget whose parent is not one of the
    // toolbar's pages, such as a cell object, leaves the toolbar as it is.
    if (QWidget* page = from->parentWidget(); page && w->pageToolbar->indexOf(page) >= 0)
      w->pageToolbar->setCurrentWidget(page);
    QWindow* window = w->windowHandle();
    const QPoint a = In(from);
    const QPoint b = In(to, local);
    // The events go to the QWindow, as the window system delivers them, so Qt itself finds the
    // widget under each point. With a at (100,50) and b at (300,150), the moves go to (102,51),
    // (200,100) and (300,150), and the release is at (300,150).
    QTest::mousePress(window, Qt::LeftButton, {}, a);
    QTest::mouseMove(window, a + QPoint(2, 1));
    QTest::mouseMove(window, (a + b) / 2);
    QTest::mouseMove(window, b);
    QTest::mouseRelease(window, Qt::LeftButton, {}, b);
    // Flushes posted events, so whatever the release set off has happened before the test checks
    // the cells, the dialogs or the counters.
    QApplication::processEvents();
  }

  // The same drag as the window system delivers it to a window whose idea of
  // its place on the screen is off by `skew`: the events' screen positions
  // disagree with mapToGlobal, their own positions are right.
  void SkewedDrag(QWidget* from, QWidget* to, QPoint skew) {
    QWindow* window = w->windowHandle();
    const QPoint a = In(from), b = In(to);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
      // The event's own position is the true window point, but its screen position is mapToGlobal
      // plus skew. With skew (588,325) and the window at screen (0,0), the point (100,50) carries
      // screen position (688,375). A drop placed from the screen position would be off by exactly
      // skew, so the tests below can tell the two apart.
      QMouseEvent e(type, QPointF(at), QPointF(window->mapToGlobal(at) + skew), button, buttons, Qt::NoModifier);
      // sendEvent hands the event over synchronously, with both positions exactly as built here.
      QApplication::sendEvent(window, &e);
    };
    send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    // Moves report no changed button but keep LeftButton in the held buttons, as a move with the
    // button down does. The points are the same as in Drag: a nudge of (2,1), the midpoint, then
    // the target.
    for (const QPoint at : {a + QPoint(2, 1), (a + b) / 2, b}) send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    // The release reports LeftButton as the changed button and no buttons still held.
    send(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
  }

  // Lists the kinds of a cell's objects in the cell's own order, separated by spaces, with "?" for
  // a child that is not a cell object. For kTable's first cell it gives "THTMLText TCTextBox
  // TCRadioButton".
  std::string Order(TCell* cell) {
    std::string out;
    for (QWidget* o : cell->Objects()) {
      const auto* object = AsCellObject(o);
      out += std::string(out.empty() ? "" : " ") + (object ? object->KindName() : "?");
    }
    return out;
  }

  // Members are destroyed in reverse order of declaration, so w is destroyed before scope and
  // script, and the window never outlives the fake host or the scripted platform dialogs.
  platform::ScriptedDialogs script;
  platform::FakeHostScope scope;
  std::unique_ptr<TfrmMain> w;
  std::vector<TCell*> cells;
  // Captions of every dialog the hook ran, in order. Tests that make several drops clear it
  // themselves.
  std::vector<std::string> dialogs;
  // Cancel by default, so the dialog of a newly dropped object ends in a cancel unless a test sets
  // OK.
  ModalResult answer = ModalResult::Cancel;
  // Called with the open dialog, while the object it edits is in its cell. When empty, the dialog
  // is only recorded.
  std::function<void(vorrel::TGradientForm&)> onDialog;
};

// Drops each palette picture in turn on the free corner of the same empty cell, with every dialog
// cancelled. For each it checks the single dialog opened, the new object's name, its starting
// settings, its place on the panel and its drag handlers.
TEST_F(ObjectDropsTest, EachPalettePictureMakesItsObjectAndOpensItsDialog) {
  struct Case {
    QLabel* TfrmMain::*picture;
    const char* name;    // component name (a hidden field: its HTML name)
    const char* dialog;  // caption of the dialog opened
    const char* settings;
    bool staysOnCancel;  // only the raw element, which is not new
  };
  // The settings column is the string built by onDialog below from the new object's state, for
  // example "100x100 read-only" for a text area 100 wide and 100 high whose read-only box is still
  // empty.
  const Case cases[] = {
      {&TfrmMain::imgText, "Text0", "Insert Text", "multi-line", false},
      {&TfrmMain::imgURL, "DRAGGEDURL0", "Insert Link", "multi-line underline", false},
      {&TfrmMain::imgHTMLImage, "DRAGGEDHTML0", "Insert Image :", "", false},
      {&TfrmMain::imgUnknown, "UNKNOWNBACK0", "Edit Unknown Tag", "UNKNOWNLabel0 UNKNOWNMEMO0 editable", true},
      // The reader numbered the table's two text boxes from the same counter.
      {&TfrmMain::imgTextBox, "TextBox2", "Text Form Element", "read-only", false},
      {&TfrmMain::imgListBox, "ComboBox0", "Select(List) Form Element", "editable", false},
      {&TfrmMain::imgRadio, "RadioButton0", "Radio Button Form Element", "width 10", false},
      {&TfrmMain::imgCheck, "CheckBox0", "CheckBox Form Element", "width 10 no-dblclick", false},
      {&TfrmMain::imgTextArea, "TextArea0", "Text Area Form Element", "100x100 read-only", false},
      {&TfrmMain::imgResetButton, "Reset0", "Reset Button Form Element", "75x25 Reset/Reset", false},
      {&TfrmMain::imgSubmitButton, "Submit0", "Submit Button Form Element", "75x25 /", false},
      {&TfrmMain::imgPassword, "Password0", "Password Form Element", "read-only *", false},
      {&TfrmMain::imgHidden, "Hidden0", "Hidden Box Form Element", "read-only", false},
      {&TfrmMain::imgImage, "Image0", "Image Form Element", "", false},
  };
  // cells[4] is the middle cell of kTable's second row, which starts empty. Every case drops
  // there, so the raw element that the unknown-tag case keeps stays in this cell for all later
  // cases.
  TCell* target = cells[4];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so each case sees only the dialog of its own drop.
    dialogs.clear();
    QPointer<QWidget> made;
    std::string settings;
    // The object the drop made is the one child of the cell that was not in this snapshot.
    // Comparing with the snapshot works even with the raw element left over from an earlier case.
    const std::vector<QWidget*> before = target->Objects();
    // The checks run inside the dialog hook because that is when the new object exists. Once the
    // hook returns Cancel, every new object except the raw element is gone, as the staysOnCancel
    // check after the drag shows.
    onDialog = [&](vorrel::TGradientForm&) {
      for (QWidget* o : target->Objects())
        if (std::find(before.begin(), before.end(), o) == before.end()) made = o;
      // A failing ASSERT here returns only from this lambda. The drag still finishes, and the
      // EXPECTs after it report the case.
      ASSERT_FALSE(made.isNull());
      QWidget* o = made;
      const QWidget* panel = target->ForePanel;
      std::vector<std::string> s;
      if (auto* l = qobject_cast<TBevelLabel*>(o)) {
        if (l->MultiLine()) s.push_back("multi-line");
        if (l->font().underline()) s.push_back("underline");
      }
      if (auto* raw = qobject_cast<TUnknown*>(o)) {
        s.push_back(raw->CaptionLabel->objectName().toStdString());
        s.push_back(raw->SourceMemo->objectName().toStdString());
        if (!raw->SourceMemo->isReadOnly() && raw->SourceMemo->Text().empty()) s.push_back("editable");
      }
      // A list counts as "editable" only when it is editable and shows no text.
      if (auto* list = qobject_cast<TCListBox*>(o); list && list->isEditable() && list->currentText().isEmpty())
        s.push_back("editable");
      if (qobject_cast<TCRadioButton*>(o) || qobject_cast<TCCheckBox*>(o)) s.push_back("width " + std::to_string(o->width()));
      if (qobject_cast<TCCheckBox*>(o) && !ControlEventsOf(o)->OnDblClick) s.push_back("no-dblclick");
      if (qobject_cast<TCTextArea*>(o) || qobject_cast<TCResetButton*>(o) || qobject_cast<TCSubmitButton*>(o))
        s.push_back(std::to_string(o->width()) + "x" + std::to_string(o->height()));
      if (auto* r = qobject_cast<TCResetButton*>(o)) s.push_back(r->Caption() + "/" + r->GetHTMLValue());
      if (auto* r = qobject_cast<TCSubmitButton*>(o)) s.push_back(r->Caption() + "/" + r->GetHTMLValue());
      // A line edit gets "read-only" only when it is both read-only and still empty.
      if (auto* e = qobject_cast<QLineEdit*>(o); e && e->isReadOnly() && e->text().isEmpty()) s.push_back("read-only");
      if (auto* m = qobject_cast<TCTextArea*>(o); m && m->isReadOnly()) s.push_back("read-only");
      if (auto* p = qobject_cast<TCPassword*>(o)) s.push_back(std::string(1, p->PasswordChar()));
      // Parts are joined in the order they were pushed above; a text area, for example, gives its
      // size first and then "read-only".
      for (const std::string& part : s) settings += (settings.empty() ? "" : " ") + part;
      // A hidden field has no component name. The counter's name goes to its HTML name instead,
      // "Hidden0" in its case.
      if (auto* hidden = qobject_cast<TCHidden*>(o)) {
        EXPECT_TRUE(o->objectName().isEmpty());
        EXPECT_EQ(hidden->HTMLName, c.name);
      } else {
        EXPECT_EQ(o->objectName().toStdString(), c.name);
      }
      // Centred on the panel (buttons are sized after centring).
      if (!qobject_cast<TCResetButton*>(o) && !qobject_cast<TCSubmitButton*>(o))
        EXPECT_EQ(o->pos(), QPoint((panel->width() - o->width()) / 2, (panel->height() - o->height()) / 2));
      // Every object made by a drop must have both a drag-drop handler and a mouse-move handler
      // set.
      EXPECT_TRUE(ControlEventsOf(o)->OnDragDrop && ControlEventsOf(o)->OnMouseMove);
    };
    // The member pointer picks the palette label off the window. The drop point is the cell's free
    // corner, so the drop lands on the panel and not on an object already in the cell.
    Drag(w.get()->*c.picture, target->ForePanel, Corner(target));
    // Exactly one dialog per drop, with the caption of its kind.
    ASSERT_EQ(dialogs, std::vector<std::string>{c.dialog});
    EXPECT_EQ(settings, c.settings);
    // A QPointer becomes null when its object is deleted, so after Cancel only the raw element is
    // still alive.
    EXPECT_EQ(!made.isNull(), c.staysOnCancel);
  }
  // The counters went on: a second list box is number 1 though the first was cancelled.
  std::string second;
  // Runs while the second list box's dialog is open, and reads the cell's last object, which is
  // the one just made.
  onDialog = [&](vorrel::TGradientForm&) { second = target->Objects().back()->objectName().toStdString(); };
  Drag(w->imgListBox, target->ForePanel, Corner(target));
  // ComboBox0 went to the cancelled list: removing an object does not step its counter back.
  EXPECT_EQ(second, "ComboBox1");
}

// Drops of objects that already exist move them, either within a cell or between cells. Order
// checks the result as kind names.
TEST_F(ObjectDropsTest, MovedObjectsTakeTheirPlaceInTheCellOrder) {
  ASSERT_EQ(Order(cells[0]), "THTMLText TCTextBox TCRadioButton");
  ASSERT_EQ(Order(cells[2]), "THTMLText TCTextBox");
  // The pointers are taken up front, because the indexes into Objects() shift with every move.
  QWidget* picture = cells[1]->Objects().front();
  QWidget* radio = cells[0]->Objects()[2];
  QWidget* box1 = cells[0]->Objects()[1];

  // On itself, and on the free area of its own cell: nothing moves.
  Drag(radio, radio);
  // The corner of its own cell is free area, so this drop, like the drop on itself, leaves the
  // order as text, box, radio.
  Drag(radio, cells[0]->ForePanel, Corner(cells[0]));
  EXPECT_EQ(cells[0]->Objects(), (std::vector<QWidget*>{cells[0]->Objects()[0], box1, radio}));

  // Onto the text box of its own cell: before it, still after the text.
  Drag(radio, box1);
  EXPECT_EQ(Order(cells[0]), "THTMLText TCRadioButton TCTextBox");

  // A picture on the free area of another cell: the last drawn object there,
  // moved and not taken for a palette picture (no dialog, nothing new).
  Drag(picture, cells[2]->ForePanel, Corner(cells[2]));
  // In the new cell the picture goes after the text and before the text box. Its parent becomes
  // that cell's fore panel, and the cell it came from is left with no objects.
  EXPECT_EQ(Order(cells[2]), "THTMLText THTMLImage TCTextBox");
  EXPECT_EQ(picture->parentWidget(), cells[2]->ForePanel.data());
  EXPECT_TRUE(cells[1]->Objects().empty());
  // Moving an object never goes through a dialog, so dialogs stays empty.
  EXPECT_TRUE(dialogs.empty());

  // Onto a form control of that cell: the first drawn object.
  Drag(picture, cells[2]->ForePanel, Corner(cells[2]));
  Drag(picture, cells[2]->Objects()[2]);
  EXPECT_EQ(Order(cells[2]), "THTMLImage THTMLText TCTextBox");
  EXPECT_EQ(cells[2]->Objects().front(), picture);
}

// A click on any object, or on a raw element's caption or memo, with or
// without Ctrl or Shift, leaves exactly the object's cell selected, the
// object pressed and its cell active and anchored; for objects read from a
// page and objects made by a drop.
TEST_F(ObjectDropsTest, AClickOnAnyObjectSelectsExactlyItsCell) {
  // One object of each kind in the first 14 cells, 14 cells for the dropped
  // kinds, 4 empty cells for the selection the click replaces.
  const char* read[ObjectKindCount] = {
      "<B>x</B>", "<A HREF=\"a.htm\">link</A>", "<IMG SRC=\"gone.gif\">", "<P>raw</P>",
      "<INPUT TYPE=\"TEXT\" NAME=\"t\" VALUE=\"v\">", "<SELECT NAME=\"s\"><OPTION>one</SELECT>",
      "<INPUT TYPE=\"RADIO\" NAME=\"r\">", "<INPUT TYPE=\"CHECKBOX\" NAME=\"c\">",
      "<TEXTAREA NAME=\"a\">text</TEXTAREA>", "<INPUT TYPE=\"RESET\">", "<INPUT TYPE=\"SUBMIT\">",
      "<INPUT TYPE=\"PASSWORD\" NAME=\"p\">", "<INPUT TYPE=\"HIDDEN\" NAME=\"h\">",
      "<INPUT TYPE=\"IMAGE\" SRC=\"gone.gif\">"};
  // With ObjectKindCount kinds there are 2*ObjectKindCount+4 cells, four to a row. Only the first
  // ObjectKindCount cells hold HTML, one element of each kind in the order of read.
  std::string html = "<TABLE>";
  for (int i = 0; i < 2 * ObjectKindCount + 4; ++i) {
    if (i % 4 == 0) html += "<TR>";
    html += std::string("<TD>") + (i < ObjectKindCount ? read[i] : "") + "</TD>";
  }
  // Opening this file replaces kTable's table. cells is therefore fetched again here instead of
  // through Reload, which expects six cells.
  w->OpenFile(html + "</TABLE>");
  cells = AllCells(*w->State.CurrentTable);
  ASSERT_EQ(cells.size(), size_t(2 * ObjectKindCount + 4));
  // The dropped kinds are made directly with CreatePaletteObject, with no drag and no dialog: kind
  // k goes to cell ObjectKindCount+k, and each such cell is then aligned.
  for (int k = 0; k < ObjectKindCount; ++k) {
    TCell* cell = cells[size_t(ObjectKindCount + k)];
    CreatePaletteObject(ObjectKind(k), *cell->ForePanel, w->State, w->CellEvents());
    AlignCellContents(*cell);
  }
  // One redraw, after all the objects are in place.
  RedrawAllCells(*w->State.CurrentTable);

  struct Target {
    QWidget* pressed;
    QWidget* object;
    TCell* cell;
    std::string what;
  };
  // A raw element also takes clicks on its caption label and on its memo. Those targets expect the
  // raw element itself to become the selected object.
  std::vector<Target> targets;
  for (int i = 0; i < 2 * ObjectKindCount; ++i) {
    TCell* cell = cells[size_t(i)];
    ASSERT_EQ(cell->Objects().size(), 1u) << i;
    QWidget* object = cell->Objects().front();
    const std::string what = std::string(i < ObjectKindCount ? "read " : "dropped ") + AsCellObject(object)->KindName();
    // Kind numbers follow the order of read, so cell i holds kind i modulo ObjectKindCount in both
    // halves of the table.
    ASSERT_EQ(AsCellObject(object)->Kind(), ObjectKind(i % ObjectKindCount)) << what;
    targets.push_back({object, object, cell, what});
    if (auto* raw = qobject_cast<TUnknown*>(object)) {
      targets.push_back({raw->CaptionLabel, object, cell, what + "'s caption"});
      targets.push_back({raw->SourceMemo, object, cell, what + "'s memo"});
    }
  }
  // The last two cells stay empty and are used for the selection that each click must replace.
  TCell* before1 = cells[cells.size() - 2];
  TCell* before2 = cells[cells.size() - 1];
  // Scrolls the widget fully into view with no margin, since the table may not fit the scroll box.
  // It then checks that the window reports the widget, or one of its children, under the point, so
  // the click really lands there.
  auto clickAt = [this](QWidget* widget, Qt::KeyboardModifiers keys) {
    w->ScrollBox->ensureWidgetVisible(widget, 0, 0);
    QApplication::processEvents();
    const QPoint at = In(widget);
    QWidget* hit = w->childAt(at);
    EXPECT_TRUE(hit == widget || widget->isAncestorOf(hit)) << (hit ? hit->metaObject()->className() : "nothing");
    QTest::mousePress(w->windowHandle(), Qt::LeftButton, keys, at);
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, keys, at);
    QApplication::processEvents();
  };
  for (const Target& t : targets) {
    for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier},
                                             Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
      SCOPED_TRACE(t.what + (keys ? " with a key" : ""));
      // A click and a Ctrl-click select both spare cells, so every target click has to replace a
      // two-cell selection.
      clickAt(before1->ForePanel, {});
      clickAt(before2->ForePanel, Qt::ControlModifier);
      ASSERT_EQ(SelectedCells(*w->State.CurrentTable), (std::vector<TCell*>{before1, before2}));
      clickAt(t.pressed, keys);
      // Whatever modifier was held, the object's cell ends up as the only selected cell.
      EXPECT_EQ(SelectedCells(*w->State.CurrentTable), std::vector<TCell*>{t.cell});
      EXPECT_EQ(w->State.SelectedObject.data(), t.object);
      EXPECT_EQ(w->State.ActivePanel.data(), t.cell->ForePanel.data());
      EXPECT_EQ(w->State.SelectionAnchor.data(), t.cell->ForePanel.data());
    }
  }
}

// Three drops that do not end on a cell's fore panel: a palette picture on the palette group box,
// the radio on its cell's back panel, and a palette text box on Panel1.
TEST_F(ObjectDropsTest, DropsOutsideTheCellsAndShortMovesChangeNothing) {
  QWidget* radio = cells[0]->Objects()[2];
  // A copy of the counters, compared whole afterwards, so that any object made, even one removed
  // again, would show as a changed counter.
  const auto counters = w->State.ObjectNameCounters;
  Drag(w->imgText, w->GroupBox1);
  Drag(radio, cells[0]->BackPanel, QPoint(0, 0));  // the back panel's edge
  Drag(w->imgTextBox, w->Panel1);
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(radio->parentWidget(), cells[0]->ForePanel.data());
  EXPECT_EQ(w->State.ObjectNameCounters, counters);
  // A press and release within the drag distance is a click: the object is selected.
  QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, In(radio));
  EXPECT_EQ(w->State.SelectedObject.data(), radio);
}

// Whatever the window believes its place on the screen to be, an object
// dropped lands in the cell it was dropped on.
TEST_F(ObjectDropsTest, DropsLandWhereDroppedWhateverTheWindowsIdeaOfItsPlace) {
  // The skew is tried with both signs, so a drop placed from screen positions would miss in either
  // direction. Each drag takes the text picture to the empty first cell of the second row and must
  // open its dialog.
  for (const QPoint skew : {QPoint(588, 325), QPoint(-588, -325)}) {
    SCOPED_TRACE(std::to_string(skew.x()) + "," + std::to_string(skew.y()));
    dialogs.clear();
    SkewedDrag(w->imgText, cells[3]->ForePanel, skew);
    EXPECT_EQ(dialogs, std::vector<std::string>{"Insert Text"});
  }
  QWidget* radio = cells[0]->Objects()[2];
  // The radio is moved too, to the table's last cell, under the same skew.
  SkewedDrag(radio, cells[5]->ForePanel, QPoint(588, 325));
  EXPECT_EQ(radio->parentWidget(), cells[5]->ForePanel.data());
}

TEST_F(ObjectDropsTest, CanvasControlsRefuseTextDraggedInFromOutside) {
  // A list box is first dropped with OK and its dialog's btnOk clicked, so the list is kept and
  // can be tried as a target.
  answer = ModalResult::OK;
  onDialog = [](vorrel::TGradientForm& d) { d.findChild<QPushButton*>("btnOk")->click(); };
  Drag(w->imgListBox, cells[3]->ForePanel);
  auto* list = qobject_cast<TCListBox*>(cells[3]->Objects().at(0));
  ASSERT_NE(list, nullptr);
  // The list's own line edit takes no drops at all.
  EXPECT_FALSE(list->lineEdit()->acceptDrops());
  QMimeData text;
  text.setText("dropped");
  // Tried on an existing text box, a fore panel and the new list: a drag enter carrying plain text
  // must be left unaccepted by each of them.
  for (QWidget* target : std::vector<QWidget*>{cells[0]->Objects()[1], cells[0]->ForePanel, list}) {
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    EXPECT_FALSE(enter.isAccepted()) << target->metaObject()->className();
  }
}

// Names come from per-kind counters in the window state, and reopening a file does not reset them.
TEST_F(ObjectDropsTest, CountersOutliveAReload) {
  answer = ModalResult::OK;
  onDialog = [](vorrel::TGradientForm& dialog) {
    // The text dialog uses its own control names, memText and butOK, not the btnOk of the
    // form-element dialogs.
    dialog.findChild<TMemo*>("memText")->setPlainText("hello");
    dialog.findChild<QPushButton*>("butOK")->click();
  };
  Drag(w->imgText, cells[3]->ForePanel);
  ASSERT_EQ(cells[3]->Objects().size(), 1u);
  EXPECT_EQ(cells[3]->Objects()[0]->objectName(), "Text0");
  // The same kTable is opened again, and Reload takes its new cells.
  w->OpenFile(kTable);
  Reload();
  Drag(w->imgText, cells[3]->ForePanel);
  ASSERT_EQ(cells[3]->Objects().size(), 1u);
  EXPECT_EQ(cells[3]->Objects()[0]->objectName(), "Text1");
}

// A palette text box dropped on the text in cell 2 lands in that cell. While its dialog is open it
// is the cell's last object and is centred on the panel, and after OK it stays last.
TEST_F(ObjectDropsTest, PaletteDropOnAnObjectLandsInItsCell) {
  QWidget* text = cells[2]->Objects().front();
  std::string before;
  QPoint centre;
  onDialog = [&](vorrel::TGradientForm& dialog) {
    QWidget* box = cells[2]->Objects().back();
    before = Order(cells[2]);
    centre = box->pos();
    EXPECT_EQ(centre, QPoint((cells[2]->ForePanel->width() - box->width()) / 2,
                             (cells[2]->ForePanel->height() - box->height()) / 2));
    dialog.findChild<QPushButton*>("btnOk")->click();
  };
  answer = ModalResult::OK;
  Drag(w->imgTextBox, text);
  EXPECT_EQ(before, "THTMLText TCTextBox TCTextBox");
  EXPECT_EQ(Order(cells[2]), "THTMLText TCTextBox TCTextBox");
}

// Double-clicking an existing text box opens its properties dialog straight away, with no drag.
TEST_F(ObjectDropsTest, DoubleClickOpensTheProperties) {
  QWidget* box = cells[0]->Objects()[1];
  QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, In(box));
  EXPECT_EQ(dialogs, std::vector<std::string>{"Text Form Element"});
}

// Four drops into a 2x2 table, each dialog filled in by the script, and then the compiled table is
// compared as a whole.
TEST_F(ObjectDropsTest, DroppedAndEditedObjectsAreWrittenAsHtml) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("pics"));
  const std::string picture = dir.path().toStdString() + "/pics/Logo.GIF";
  // A 40x30 PNG is saved under a .GIF name. The WIDTH and HEIGHT in the output come from its
  // contents.
  ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(QString::fromStdString(picture), "PNG"));
  w->OpenFile("<TABLE><TR><TD></TD><TD></TD></TR><TR><TD></TD><TD></TD></TR></TABLE>");
  // Sets the page path in the temporary directory. The expected output gives the picture as
  // "pics/Logo.GIF", relative to that page.
  w->SetCaption("Vadaro Rerod Uvudez - " + dir.path().toStdString() + "/page.htm");
  std::vector<TCell*> grid = AllCells(*w->State.CurrentTable);
  ASSERT_EQ(grid.size(), 4u);
  answer = ModalResult::OK;
  // The file dialog opened by the image dialog's browse button is answered with the picture's
  // path.
  script.fileAnswers = {picture};
  // The text, link and image dialogs close with butOK; the text-box dialog closes with btnOk and
  // returns early.
  onDialog = [](vorrel::TGradientForm& d) {
    auto line = [&d](const char* name, const char* text) { d.findChild<QLineEdit*>(name)->setText(text); };
    if (d.Caption() == "Insert Text") {
      d.findChild<TMemo*>("memText")->setPlainText("Hello");
      d.findChild<QComboBox*>("cmbSize")->setEditText("+1");
      d.findChild<QToolButton*>("btnBold")->setChecked(true);
    } else if (d.Caption() == "Insert Link") {
      line("txtURL", "http://x.example/");
      line("txtDesc", "Example");
    } else if (d.Caption() == "Insert Image :") {
      d.findChild<QToolButton*>("spdImgFile")->click();
      line("txtImgDesc", "logo");
    } else if (d.Caption() == "Text Form Element") {
      line("editName", "who");
      d.findChild<QPushButton*>("btnOk")->click();
      return;
    }
    d.findChild<QPushButton*>("butOK")->click();
  };
  Drag(w->imgText, grid[0]->ForePanel);
  Drag(w->imgURL, grid[0]->ForePanel);
  Drag(w->imgHTMLImage, grid[1]->ForePanel);
  Drag(w->imgTextBox, grid[2]->ForePanel);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"Insert Text", "Insert Link", "Insert Image :", "Text Form Element"}));
  // Lines end in CR LF, and the table is wrapped in a FORM. The text and the link share the first
  // cell, and the text box carries the name typed into its dialog.
  EXPECT_EQ(CompileToHTML(*w->State.CurrentTable, w->TableFile()),
            "<FORM>\r\n<TABLE>\r\n<TR>\r\n"
            "\t<TD><FONT SIZE=\"+1\"><B>Hello</B></FONT> <A HREF=\"http://x.example/\">Example</A> </TD>\r\n"
            "\t<TD><IMG SRC=\"pics/Logo.GIF\" ALT=\"logo\" WIDTH=40 HEIGHT=30> </TD>\r\n"
            "</TR>\r\n<TR>\r\n"
            "\t<TD>\r\n\t\t<INPUT TYPE=\"text\" NAME=\"who\" ></TD>\r\n"
            "\t<TD></TD>\r\n"
            "</TR>\r\n</TABLE>\r\n</FORM>\r\n");
}


// A list read from a page shows nothing when it has no options, the first option when none is
// marked, and otherwise the marked one.
TEST_F(ObjectDropsTest, AListShowsTheOptionItsPageShows) {
  struct Case {
    const char* options;
    const char* shown;
  };
  const Case cases[] = {
      {"", ""},
      {"<OPTION>one<OPTION VALUE=2>two", "one"},
      {"<OPTION>one<OPTION SELECTED>two<OPTION>three", "two"},
      // As a single-choice list shows it: the last one marked.
      {"<OPTION SELECTED>one<OPTION>two<OPTION SELECTED>three", "three"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    w->OpenFile(std::string("<TABLE><TR><TD><SELECT NAME=s>") + c.options + "</SELECT></TD></TR></TABLE>");
    auto* list = qobject_cast<TCListBox*>(AllCells(*w->State.CurrentTable).front()->Objects().at(0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText().toStdString(), c.shown);
  }

  // Dropped and given options in its dialog: shown at once, and after the
  // table is read back.
  w->OpenFile("<TABLE><TR><TD></TD></TR></TABLE>");
  TCell* cell = AllCells(*w->State.CurrentTable).front();
  answer = ModalResult::OK;
  // Rows of the option grid: row 0 has value "a" and text "Apple"; row 1 has text "Banana" and "y"
  // in the third column, which marks it selected.
  onDialog = [](vorrel::TGradientForm& d) {
    auto* grid = d.findChild<QTableWidget*>("strOptions");
    grid->setItem(0, 0, new QTableWidgetItem("a"));
    grid->setItem(0, 1, new QTableWidgetItem("Apple"));
    grid->setItem(1, 1, new QTableWidgetItem("Banana"));
    grid->setItem(1, 2, new QTableWidgetItem("y"));
    d.findChild<QPushButton*>("btnOk")->click();
  };
  Drag(w->imgListBox, cell->ForePanel, Corner(cell));
  auto* dropped = qobject_cast<TCListBox*>(cell->Objects().at(0));
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->Items(), (std::vector<std::string>{"Apple", "Banana"}));
  // The marked option is shown, not the first one.
  EXPECT_EQ(dropped->currentText(), "Banana");
  // A pick or a text typed on the canvas does not change what it shows.
  dropped->setCurrentIndex(0);
  emit dropped->activated(0);
  EXPECT_EQ(dropped->currentText(), "Banana");
  dropped->lineEdit()->setText("typed");
  emit dropped->lineEdit()->textEdited("typed");
  EXPECT_EQ(dropped->currentText(), "Banana");

  // Round trip: the compiled HTML, read back in, must still show the marked option.
  w->OpenFile(CompileToHTML(*w->State.CurrentTable, w->TableFile()));
  auto* read = qobject_cast<TCListBox*>(AllCells(*w->State.CurrentTable).front()->Objects().at(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->currentText(), "Banana");
}

// For a text, a link and a text box, the geometry of the dropped object and of its cell's back
// panel must equal the geometry after the table is compiled and read back.
TEST_F(ObjectDropsTest, ADroppedObjectShowsAsItDoesAfterAReload) {
  answer = ModalResult::OK;
  onDialog = [](vorrel::TGradientForm& d) {
    auto line = [&d](const char* name, const char* text) { d.findChild<QLineEdit*>(name)->setText(text); };
    if (d.Caption() == "Insert Text") {
      d.findChild<TMemo*>("memText")->setPlainText("Hello there");
    } else if (d.Caption() == "Insert Link") {
      line("txtURL", "http://x.example/");
      line("txtDesc", "Example");
      // A size of its own: without one the dialog shows a link in 12 points
      // and the reader in 11, as each is meant to.
      d.findChild<QComboBox*>("cmbSize")->setEditText("+1");
    } else {
      line("editName", "who");
      d.findChild<QPushButton*>("btnOk")->click();
      return;
    }
    d.findChild<QPushButton*>("butOK")->click();
  };
  for (QLabel* TfrmMain::*picture : {&TfrmMain::imgText, &TfrmMain::imgURL, &TfrmMain::imgTextBox}) {
    SCOPED_TRACE((w.get()->*picture)->objectName().toStdString());
    // A fresh two-cell table for each kind; the drop goes into its empty first cell.
    w->OpenFile("<TABLE><TR><TD></TD><TD>x</TD></TR></TABLE>");
    TCell* cell = AllCells(*w->State.CurrentTable).front();
    Drag(w.get()->*picture, cell->ForePanel, Corner(cell));
    ASSERT_EQ(cell->Objects().size(), 1u);
    const QRect dropped = cell->Objects().front()->geometry();
    const QRect panel = cell->BackPanel->geometry();

    w->OpenFile(CompileToHTML(*w->State.CurrentTable, w->TableFile()));
    TCell* read = AllCells(*w->State.CurrentTable).front();
    ASSERT_EQ(read->Objects().size(), 1u);
    EXPECT_EQ(dropped, read->Objects().front()->geometry());
    EXPECT_EQ(panel, read->BackPanel->geometry());
  }
}

}  // namespace
}  // namespace tableform
