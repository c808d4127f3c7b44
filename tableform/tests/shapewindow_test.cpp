// The cell shape commands, the table wizard and the About box from the main
// window, offscreen with the fake host: function keys, modal windows, and a
// wizard table reshaped and compiled into the host.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "testsupport/fakehost.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/modal.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/html/reader.h"
#include "tableform/html/writer.h"
#include "tableform/model/table.h"
#include "tableform/ui/aboutbox.h"
#include "tableform/ui/mainwindow.h"
#include "tableform/ui/tablewizard.h"

namespace tableform {
namespace {

class ShapeWindowTest : public ::testing::Test {
 protected:
  void Show(const std::string& selection) {
    if (!selection.empty()) scope.host->setText(selection, 0, selection.size());
    w = std::make_unique<TfrmMain>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    Activate();
  }

  // The function keys reach the window while it is the active one.
  void Activate() {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
  }

  // A click on a cell's fore panel near its corner, as the window system delivers it.
  void Click(TCell* cell, Qt::KeyboardModifiers keys = {}) {
    QWidget* panel = cell->ForePanel;
    const QPoint at = panel->mapTo(w.get(), QPoint(panel->width() - 3, panel->height() - 3));
    QTest::mousePress(w->windowHandle(), Qt::LeftButton, keys, at);
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, keys, at);
    QApplication::processEvents();
  }

  void Key(Qt::Key key) {
    QTest::keyClick(w.get(), key);
    QApplication::processEvents();
  }

  std::vector<TCell*> Cells() const { return AllCells(*w->State.CurrentTable); }
  std::string Written() const { return CompileToHTML(*w->State.CurrentTable, ""); }

  platform::ScriptedDialogs script;
  platform::FakeHostScope scope;
  std::unique_ptr<TfrmMain> w;
};

const std::string k2x2 = "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR></TABLE>";

TEST_F(ShapeWindowTest, F2WithTwoSelectedCellsAddsNothing) {
  Show(k2x2);
  Click(Cells()[0]);
  Click(Cells()[3], Qt::ControlModifier);
  const std::string before = Written();
  Key(Qt::Key_F2);
  Key(Qt::Key_F3);
  EXPECT_EQ(Cells().size(), 4u);
  EXPECT_EQ(Written(), before);
  EXPECT_EQ(w->State.CellNameCounter, "0");

  // One cell: F2 adds beside it.
  Click(Cells()[0]);
  Key(Qt::Key_F2);
  EXPECT_EQ(w->State.CurrentTable->Rows.Objects(0)->Cells.Strings(1), "Addedbackcell1");
  EXPECT_TRUE(w->State.CurrentTable->Panel->isVisible());
}

TEST_F(ShapeWindowTest, HelpAboutOpensTheAboutBox) {
  Show("");
  std::string caption;
  testsupport::WhenModal<TfrmPre>([&](TfrmPre& box) {
    caption = box.Caption();
    EXPECT_FALSE(box.lblPurpose->text().isEmpty());
    box.btnOK->click();
  });
  w->About1->trigger();
  EXPECT_EQ(caption, "Vadaro Rerod Uvudez");
}

TEST_F(ShapeWindowTest, CancellingTheWizardKeepsTheTable) {
  Show(k2x2);
  const std::string before = Written();
  testsupport::WhenModal<TfrmTableWizard>([](TfrmTableWizard& wizard) { wizard.CancelButt->click(); });
  w->btnWizard->click();
  EXPECT_EQ(Written(), before);
}

TEST_F(ShapeWindowTest, AWizardTableSplitAddedToAndMergedCompilesIntoTheHost) {
  Show("");
  ASSERT_EQ(w->State.CurrentTable, nullptr);
  testsupport::WhenModal<TfrmTableWizard>([](TfrmTableWizard& wizard) {
    for (int i = 0; i < 5; ++i) wizard.NextButt->click();
    wizard.cbxPlainText->setChecked(true);
    wizard.FinishButt->click();
  });
  w->btnWizard->click();
  Activate();
  ASSERT_NE(w->State.CurrentTable, nullptr);
  ASSERT_EQ(Cells().size(), 4u);  // R:1 C:1, R:1 C:2, R:2 C:1, R:2 C:2

  Click(Cells()[0]);
  Key(Qt::Key_F4);  // Split Right: row 0 gets a third cell, R:2 C:1 spans two columns
  Click(Cells()[4]);
  Key(Qt::Key_F3);  // Add Below R:2 C:2: a new last row
  Click(Cells()[0]);
  Click(Cells()[1], Qt::ControlModifier);
  Key(Qt::Key_F6);  // Merge R:1 C:1 with the split-off cell

  QWidget canvas;
  TTable expected(&canvas);
  ParseTable("<TABLE BORDER=1><TR><TD COLSPAN=2>R:1 C:1</TD><TD>R:1 C:2</TD></TR>"
             "<TR><TD COLSPAN=2>R:2 C:1</TD><TD>R:2 C:2</TD></TR><TR><TD></TD></TR></TABLE>",
             &canvas, expected);
  ASSERT_EQ(Written(), CompileToHTML(expected, ""));
  EXPECT_EQ(w->State.CurrentTable->Rows.Objects(2)->Cells.Strings(0), "Addedbackcell2");

  scope.host->setText("<p>one</p><p>two</p>", 10, 0);
  w->btnCompile->click();
  EXPECT_EQ(scope.host->doc.text(), "<p>one</p>" + CompileToHTML(expected, "") + "<p>two</p>");
}

}  // namespace
}  // namespace tableform
