// The keyboard every window shares: Tab in the order of the screen, never
// stuck in a text box or grid, the focus starting on the first field, Enter
// on a focused button, and the pop-up menu from the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "platform/qtdialogs/desktop.h"
#include "testsupport/ui/tabwalk.h"

namespace platform {
namespace {

// Records the context menu requests it receives.
class MenuField : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  int keyboardMenus = 0;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (e->reason() == QContextMenuEvent::Keyboard) ++keyboardMenus;
    e->accept();
  }
};

// A properties dialog whose controls were made in another order than they
// stand: the "..." button first, then OK and Cancel, then the fields.
class PropertiesDialog : public QDialog {
 public:
  PropertiesDialog() {
    auto* grid = new QGridLayout(this);
    colour = new QPushButton("...", this);
    colour->setObjectName("btnColour");
    colour->setAutoDefault(false);
    ok = new QPushButton("OK", this);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("btnCancel");
    caption = new MenuField(this);
    caption->setObjectName("editCaption");
    colourText = new QLineEdit(this);
    colourText->setObjectName("editColour");
    cells = new QTableWidget(2, 2, this);
    cells->setObjectName("gridCells");
    notes = new QPlainTextEdit(this);
    notes->setObjectName("memoNotes");
    grid->addWidget(caption, 0, 0, 1, 2);
    grid->addWidget(colourText, 1, 0);
    grid->addWidget(colour, 1, 1);
    grid->addWidget(cells, 2, 0, 1, 2);
    grid->addWidget(notes, 3, 0, 1, 2);
    grid->addWidget(ok, 4, 0);
    grid->addWidget(cancel, 4, 1);
    connect(colour, &QPushButton::clicked, this, [this] { ++colourClicks; });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    colour->setFocus();  // where the window would otherwise start
  }
  QPushButton *colour, *ok, *cancel;
  MenuField* caption;
  QLineEdit* colourText;
  QTableWidget* cells;
  QPlainTextEdit* notes;
  int colourClicks = 0;
};

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    WatchDialogPlacement();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  PropertiesDialog dialog;
};

TEST_F(Keyboard, TabFollowsTheScreenFromTheFirstFieldAndLeavesTextBoxesAndGrids) {
  EXPECT_EQ(QApplication::focusWidget(), dialog.caption);
  const std::vector<QWidget*> expected = {dialog.caption, dialog.colourText, dialog.colour, dialog.cells,
                                          dialog.notes, dialog.ok, dialog.cancel};
  EXPECT_EQ(testsupport::WalkTab(&dialog), expected);
  EXPECT_EQ(dialog.notes->toPlainText(), "");  // Tab typed nothing
}

TEST_F(Keyboard, EnterOnAFocusedButtonPressesThatButton) {
  dialog.colour->setFocus();
  QTest::keyClick(dialog.colour, Qt::Key_Return);
  QTest::qWait(200);  // the button's pressed look
  EXPECT_EQ(dialog.colourClicks, 1);
  EXPECT_TRUE(dialog.isVisible()) << "Enter closed the dialog";
  dialog.caption->setFocus();
  QTest::keyClick(dialog.caption, Qt::Key_Return);  // a field: the default button
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(Keyboard, MenuKeyAndShiftF10AskTheFocusedControlForItsMenu) {
  dialog.caption->setFocus();
  QTest::keyClick(dialog.caption, Qt::Key_Menu);
  EXPECT_EQ(dialog.caption->keyboardMenus, 1);
  QTest::keyClick(dialog.caption, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(dialog.caption->keyboardMenus, 2);
}

}  // namespace
}  // namespace platform
