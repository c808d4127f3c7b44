// Event hooks of the cell panels and the objects in them, and the layout
// steps of loading a table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTest>

#include "tableform/canvas/cellcolours.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/relayout.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/listbox.h"
#include "tableform/model/unknown.h"
#include "tableform/model/url.h"
#include "tableform/tests/canvas_fixture.h"

namespace tableform {
namespace {

using testing::CanvasTest;

// Records each handler call as "Handler:sender's object name".
class Recorder : public TCellEventHandlers {
 public:
  // Calls are kept in arrival order; Take joins them with single spaces and empties the list.
  std::vector<std::string> calls;

  void PanelMouseDown(QWidget* s, QMouseEvent*) override { Note("PanelMouseDown", s); }
  void PanelClick(QWidget* s) override { Note("PanelClick", s); }
  void PanelDragDrop(QWidget* s, QObject*, const QPoint&) override { Note("PanelDragDrop", s); }
  // The two drag-over answers differ: ObjectDragOver returns true and UnknownDragOver returns
  // false.
  bool ObjectDragOver(QWidget* s, QObject*) override {
    Note("ObjectDragOver", s);
    return true;
  }
  void PopupMain(QWidget* s, const QPoint&) override { Note("PopupMain", s); }
  void ObjectDragDrop(QWidget* s, QObject*, const QPoint&) override { Note("ObjectDragDrop", s); }
  void ObjectMouseDown(QWidget* s, QMouseEvent*) override { Note("ObjectMouseDown", s); }
  void ObjectMouseMove(QWidget* s, QMouseEvent*) override { Note("ObjectMouseMove", s); }
  void ObjectMouseUp(QWidget* s, QMouseEvent*) override { Note("ObjectMouseUp", s); }
  void ObjectDblClick(QWidget* s) override { Note("ObjectDblClick", s); }
  bool UnknownDragOver(QWidget* s, QObject*) override {
    Note("UnknownDragOver", s);
    return false;
  }
  void UnknownDragDrop(QWidget* s, QObject*, const QPoint&) override { Note("UnknownDragDrop", s); }
  void UnknownMouseMove(QWidget* s, QMouseEvent*) override { Note("UnknownMouseMove", s); }
  void UnknownMouseDown(QWidget* s, QMouseEvent*) override { Note("UnknownMouseDown", s); }
  void UnknownMouseUp(QWidget* s, QMouseEvent*) override { Note("UnknownMouseUp", s); }
  void UnknownDblClick(QWidget* s) override { Note("UnknownDblClick", s); }
  void ListBoxChange(QWidget* s) override { Note("ListBoxChange", s); }

  std::string Take() {
    std::string all;
    for (const std::string& c : calls) all += (all.empty() ? "" : " ") + c;
    calls.clear();
    return all;
  }

 private:
  // The record uses the sender's object name, so tests name each widget they expect to see in it.
  void Note(const char* what, QWidget* sender) {
    calls.push_back(std::string(what) + ":" + sender->objectName().toStdString());
  }
};

// Fires every hook a control has, in a fixed order, so that a test reads
// which handler each one reaches.
std::string FireAll(TControlEvents& e, QWidget* self, Recorder& r) {
  // One left-button press at (1, 1) serves the down, move and up hooks alike.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // A hook is called only when set, so the returned text lists exactly the assigned hooks, in this
  // fixed order.
  if (e.OnMouseDown) e.OnMouseDown(self, &press);
  if (e.OnMouseMove) e.OnMouseMove(self, &press);
  if (e.OnMouseUp) e.OnMouseUp(self, &press);
  if (e.OnClick) e.OnClick(self);
  if (e.OnDblClick) e.OnDblClick(self);
  if (e.OnDragOver) e.OnDragOver(self, nullptr);
  if (e.OnDragDrop) e.OnDragDrop(self, nullptr, QPoint());
  if (e.OnContextPopup) e.OnContextPopup(self, QPoint());
  // Take clears the recorder, so each result holds only this control's calls.
  return r.Take();
}

class CanvasEventsTest : public CanvasTest {
 protected:
  // The object becomes a child of the cell's fore panel and gets the name the recorder will show.
  template <class T>
  T* Put(TCell* cell, const char* name) {
    auto* object = new T(cell->ForePanel);
    object->setObjectName(name);
    return object;
  }
  Recorder recorder;
};

TEST_F(CanvasEventsTest, ForePanelsReachThePanelHandlers) {
  Build(". .");
  cells[1]->ForePanel->setObjectName("F");
  AssociateCellEvents(*table, recorder);
  // A fore panel has no mouse-move, mouse-up or double-click hooks; its drag-over reaches
  // ObjectDragOver and its menu reaches PopupMain.
  EXPECT_EQ(FireAll(*cells[1]->ForePanel, cells[1]->ForePanel, recorder),
            "PanelMouseDown:F PanelClick:F ObjectDragOver:F PanelDragDrop:F PopupMain:F");
}

TEST_F(CanvasEventsTest, InnerBevelIsLoweredOnlyWhereTheCellHoldsObjects) {
  Build(". .");
  Put<THTMLText>(cells[0], "t");
  // The empty cell's inner bevel is read before hooking, to show that AssociateCellEvents leaves
  // it as it was.
  const TBevelCut before = cells[1]->ForePanel->Bevel().StyleInner;
  AssociateCellEvents(*table, recorder);
  EXPECT_EQ(cells[0]->ForePanel->Bevel().StyleInner, TBevelCut::Lowered);
  EXPECT_EQ(cells[1]->ForePanel->Bevel().StyleInner, before);
  EXPECT_NE(before, TBevelCut::Lowered);
}

struct ObjectHooks {
  const char* kind;
  std::string fired;  // for an object named "o"
};

TEST_F(CanvasEventsTest, EachKindOfObjectGetsItsHandlers) {
  // The expected texts follow FireAll's order: the mouse hooks, the optional double click, then
  // drag-over, drop and menu.
  const std::string common = "ObjectMouseDown:o ObjectMouseMove:o ObjectMouseUp:o";
  const std::string drag = "ObjectDragOver:o ObjectDragDrop:o PopupMain:o";
  const std::string withDouble = common + " ObjectDblClick:o " + drag;
  const std::string withoutDouble = common + " " + drag;
  Build(".");
  // Every object shares the name o and one cell; only the raw element, the check box and the
  // hidden control expect no double click.
  std::vector<std::pair<QWidget*, std::string>> objects = {
      {Put<THTMLText>(cells[0], "o"), withDouble},
      {Put<THTMLImage>(cells[0], "o"), withDouble},
      {Put<TURL>(cells[0], "o"), withDouble},
      {Put<TUnknown>(cells[0], "o"), withoutDouble},
      {Put<TCTextBox>(cells[0], "o"), withDouble},
      {Put<TCListBox>(cells[0], "o"), withDouble},
      {Put<TCRadioButton>(cells[0], "o"), withDouble},
      {Put<TCCheckBox>(cells[0], "o"), withoutDouble},
      {Put<TCSubmitButton>(cells[0], "o"), withDouble},
      {Put<TCResetButton>(cells[0], "o"), withDouble},
      {Put<TCTextArea>(cells[0], "o"), withDouble},
      {Put<TCPassword>(cells[0], "o"), withDouble},
      {Put<TCImage>(cells[0], "o"), withDouble},
      {Put<TCHidden>(cells[0], "o"), withoutDouble},
  };
  AssociateCellEvents(*table, recorder);
  for (auto& [object, expected] : objects)
    EXPECT_EQ(FireAll(*ControlEventsOf(object), object, recorder), expected)
        << AsCellObject(object)->KindName();
}

TEST_F(CanvasEventsTest, RawElementsLabelAndMemoReachTheRawElementHandlers) {
  Build(".");
  auto* unknown = Put<TUnknown>(cells[0], "u");
  unknown->CaptionLabel->setObjectName("label");
  unknown->SourceMemo->setObjectName("memo");
  AssociateObjectEvents(unknown, recorder);
  // The label gets mouse move but no double click, while the memo gets double click but no mouse
  // move.
  EXPECT_EQ(FireAll(*unknown->CaptionLabel, unknown->CaptionLabel, recorder),
            "UnknownMouseDown:label UnknownMouseMove:label UnknownMouseUp:label UnknownDragOver:label "
            "UnknownDragDrop:label PopupMain:label");
  EXPECT_EQ(FireAll(*unknown->SourceMemo, unknown->SourceMemo, recorder),
            "UnknownMouseDown:memo UnknownMouseUp:memo UnknownDblClick:memo UnknownDragOver:memo "
            "UnknownDragDrop:memo PopupMain:memo");
}

TEST_F(CanvasEventsTest, ListBoxReportsChangesOnceHoweverOftenItIsHooked) {
  Build(".");
  auto* box = Put<TCListBox>(cells[0], "list");
  box->setEditable(true);
  box->SetItems({"one", "two"});
  // Hooking twice must not duplicate the change report, so each emitted change is recorded once.
  AssociateObjectEvents(box, recorder);
  AssociateObjectEvents(box, recorder);
  emit box->activated(1);
  EXPECT_EQ(recorder.Take(), "ListBoxChange:list");
  // Typing in the editable line reports a change just as choosing an item does.
  emit box->lineEdit()->textEdited("x");
  EXPECT_EQ(recorder.Take(), "ListBoxChange:list");
}

TEST_F(CanvasEventsTest, ControlsThatAreNoCellObjectsGetNothing) {
  Build(".");
  // A plain panel is no cell object, so after hooking none of its hooks is set and FireAll records
  // nothing.
  auto* plain = new TBevelPanel(cells[0]->ForePanel);
  AssociateCellEvents(*table, recorder);
  EXPECT_EQ(FireAll(*plain, plain, recorder), "");
}

TEST_F(CanvasEventsTest, RealMouseAndMenuEventsArriveThroughTheHooks) {
  Build(".");
  TBevelPanel* fore = cells[0]->ForePanel;
  fore->setObjectName("F");
  auto* check = Put<TCCheckBox>(cells[0], "box");
  // LayOutLoadedTable assigns the hooks that the real mouse and menu events below reach.
  LayOutLoadedTable(*table, recorder);

  canvas.show();
  QTest::mouseClick(fore, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(recorder.Take(), "PanelMouseDown:F PanelClick:F");

  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), fore->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(fore, &menu);
  EXPECT_EQ(recorder.Take(), "PopupMain:F");

  // A check box does not answer a double click; its press still arrives.
  QTest::mouseDClick(check, Qt::LeftButton, {}, QPoint(3, 3));
  const std::string calls = recorder.Take();
  EXPECT_NE(calls.find("ObjectMouseDown:box"), std::string::npos) << calls;
  EXPECT_EQ(calls.find("DblClick"), std::string::npos) << calls;
}

TEST_F(CanvasEventsTest, LoadingLaysOutColoursHooksAndShowsTheTable) {
  // Row 0 holds one cell spanning both columns and row 1 holds two single cells, as the grid
  // string confirms.
  Build("c2 | . .");
  table->SetBgColor("FF0000");
  AddPicture(cells[0], 100, 10);
  cells[2]->ForePanel->setObjectName("F");
  std::vector<std::string> statuses;
  // The status callback records each layout step's message in order.
  LayOutLoadedTable(*table, recorder, [&](const std::string& s) { statuses.push_back(s); });
  EXPECT_EQ(statuses, (std::vector<std::string>{"Drawing Cells", "Loading Colors", "Resizing Cells",
                                                "Displaying Cells"}));
  EXPECT_EQ(Grid(), "x0-2 y0-1, x0-1 y1-2, x1-2 y1-2");
  // Cell 2 is the right cell of row 1 and starts at half of the 110 by 42 table, at 55 and 21.
  EXPECT_EQ(cells[2]->BackPanel->geometry(), QRect(55, 21, 55, 21));
  EXPECT_EQ(table->Panel->size(), QSize(110, 42));
  // The table's red reaches the fore panel, while the back panel shows the default dark border
  // colour.
  EXPECT_EQ(cells[2]->ForePanel->Color(), vorrel::RGB(255, 0, 0));
  EXPECT_EQ(cells[2]->BackPanel->Color(), clBtnShadow);
  for (const TCell* cell : cells) EXPECT_TRUE(cell->ForePanel->isVisibleTo(&canvas));
  EXPECT_TRUE(table->Panel->isVisibleTo(&canvas));
  // Calling the assigned OnClick directly confirms that the hooks remain after loading.
  cells[2]->ForePanel->OnClick(cells[2]->ForePanel);
  EXPECT_EQ(recorder.Take(), "PanelClick:F");
}

}  // namespace
}  // namespace tableform
