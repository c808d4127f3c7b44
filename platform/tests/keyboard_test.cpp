// The keyboard every window shares: Tab in the order of the screen, never
// stuck in a text box or grid, the focus starting on the first field, Enter
// on a focused button, and the pop-up menu from the keyboard.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "common/ui/swatch.h"
#include "platform/dialogs.h"
#include "platform/qtdialogs/desktop.h"
#include "platform/qtdialogs/keyboard.h"
#include "platform/qtdialogs/qtdialogs.h"
#include "testsupport/ui/modal.h"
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

// Sends the focus from the control it watches straight to `to` on Tab, as a
// control that handles Tab itself might.
class TabJump : public QObject {
 public:
  explicit TabJump(QWidget* to) : to_(to) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Tab) return false;
    to_->setFocus(Qt::TabFocusReason);
    return true;
  }

 private:
  QWidget* to_;
};

// The failures the shared Tab check reports about the dialog, one text each.
std::vector<std::string> TabCheckFailures(QWidget& dialog) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    testsupport::ExpectTabReachesEveryControl(&dialog);
  }
  std::vector<std::string> texts;
  for (int i = 0; i < results.size(); ++i) texts.push_back(results.GetTestPartResult(i).message());
  return texts;
}

bool Says(const std::vector<std::string>& failures, const std::string& text) {
  for (const std::string& f : failures)
    if (f.find(text) != std::string::npos) return true;
  return false;
}

// The check the tools' window tests make: it passes the arranged dialog and
// names a text box that keeps Tab and a button Tab never comes to.
TEST_F(Keyboard, TheTabCheckNamesAControlThatKeepsTheFocusAndOneNeverReached) {
  EXPECT_EQ(TabCheckFailures(dialog), std::vector<std::string>{});

  dialog.notes->setTabChangesFocus(false);
  dialog.notes->setFocus();
  std::vector<std::string> failures = TabCheckFailures(dialog);
  EXPECT_TRUE(Says(failures, "Tab does not leave QPlainTextEdit \"memoNotes\"")) << ::testing::PrintToString(failures);
  dialog.notes->setTabChangesFocus(true);

  TabJump jump(dialog.caption);  // from OK back to the top: Cancel drops out of the round
  dialog.ok->installEventFilter(&jump);
  dialog.caption->setFocus();
  failures = TabCheckFailures(dialog);
  EXPECT_TRUE(Says(failures, "Tab never reaches QPushButton \"btnCancel\"")) << ::testing::PrintToString(failures);
  EXPECT_FALSE(Says(failures, "btnOK")) << ::testing::PrintToString(failures);
}

// A window of a few controls, laid out by its maker.
struct Window : QWidget {
  template <class T>
  T* Add(const char* name, QWidget* parent = nullptr) {
    auto* w = new T(parent ? parent : this);
    w->setObjectName(name);
    return w;
  }
  std::vector<std::string> Walk() {
    show();
    QApplication::setActiveWindow(this);
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    std::vector<std::string> names;
    for (QWidget* w : testsupport::WalkTab(this)) names.push_back(w->objectName().toStdString());
    return names;
  }
};

// Controls that move, and a panel that opens, after the window was first
// shown: Tab follows the places they have when it is pressed.
TEST(KeyboardOrder, TabFollowsWhereTheControlsStandNow) {
  WatchDialogPlacement();
  Window window;
  window.resize(300, 200);
  auto* first = window.Add<QLineEdit>("first");
  auto* second = window.Add<QLineEdit>("second");
  auto* panel = window.Add<QWidget>("panel");
  auto* inPanel = window.Add<QLineEdit>("inPanel", panel);
  first->setGeometry(10, 10, 100, 22);
  second->setGeometry(10, 40, 100, 22);
  panel->setGeometry(0, 70, 300, 40);
  inPanel->setGeometry(10, 5, 100, 22);
  panel->hide();
  EXPECT_EQ(window.Walk(), (std::vector<std::string>{"first", "second"}));

  second->move(10, 100);  // the window lays itself out again
  panel->setGeometry(0, 30, 300, 40);
  panel->show();
  first->setFocus();
  EXPECT_EQ(window.Walk(), (std::vector<std::string>{"first", "inPanel", "second"}));
}

// A window that lays itself out when it is shown starts on the first field
// as the fields stand then.
TEST(KeyboardOrder, AWindowStartsOnTheFirstFieldAsItIsLaidOutWhenShown) {
  struct LaidOutWhenShown : Window {
    QLineEdit* upper = Add<QLineEdit>("upper");
    QLineEdit* lower = Add<QLineEdit>("lower");
    LaidOutWhenShown() {
      upper->setGeometry(10, 100, 100, 22);  // where they stand until shown
      lower->setGeometry(10, 10, 100, 22);
    }
    void showEvent(QShowEvent* e) override {
      upper->move(10, 10);
      lower->move(10, 100);
      Window::showEvent(e);
    }
  };
  WatchDialogPlacement();
  LaidOutWhenShown window;
  window.resize(200, 150);
  EXPECT_EQ(window.Walk(), (std::vector<std::string>{"upper", "lower"}));
}

// A column of fields beside a column of buttons (OK at the height of the
// first field): the fields first, then the buttons. A button placed by hand
// beside its field (not in the layout) comes right after that field.
TEST(KeyboardOrder, TheBlocksOfALayoutStayTogether) {
  WatchDialogPlacement();
  Window window;
  auto* fields = new QGridLayout;
  fields->addWidget(window.Add<QLineEdit>("rows"), 0, 0);
  fields->addWidget(window.Add<QLineEdit>("columns"), 1, 0);
  fields->addWidget(window.Add<QLineEdit>("file"), 2, 0);
  fields->setColumnMinimumWidth(1, 40);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(window.Add<QPushButton>("ok"));
  buttons->addWidget(window.Add<QPushButton>("cancel"));
  auto* row = new QHBoxLayout(&window);
  row->addLayout(fields);
  row->addLayout(buttons);
  auto* browse = window.Add<QPushButton>("browse");
  window.show();
  QWidget* file = window.findChild<QWidget*>("file");
  browse->setGeometry(file->geometry().right() + 4, file->y(), 30, file->height());
  EXPECT_EQ(window.Walk(), (std::vector<std::string>{"rows", "columns", "file", "browse", "ok", "cancel"}));
}

// A tall picture beside rows of fields, placed by hand with its top at the
// first row's: Tab goes along each row before the next (the picture, which
// Tab never comes to, does not join the rows below its top into one).
TEST(KeyboardOrder, RowsBesideATallPictureStayRows) {
  WatchDialogPlacement();
  Window window;
  window.resize(260, 120);
  auto* picture = window.Add<QLabel>("picture");
  picture->setGeometry(8, 10, 44, 68);
  const char* names[3][2] = {{"red", "hexRed"}, {"green", "hexGreen"}, {"blue", "hexBlue"}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col)
      window.Add<QLineEdit>(names[row][col])->setGeometry(100 + 70 * col, 10 + 24 * row, 48, 22);
  window.findChild<QWidget*>("red")->setFocus();
  EXPECT_EQ(window.Walk(), (std::vector<std::string>{"red", "hexRed", "green", "hexGreen", "blue", "hexBlue"}));
}

// A source editor keeps its Tab key: Tab types a tab there.
TEST(KeyboardOrder, AControlMarkedToKeepTabTypesIt) {
  WatchDialogPlacement();
  Window window;
  auto* layout = new QVBoxLayout(&window);
  auto* source = window.Add<QPlainTextEdit>("source");
  auto* notes = window.Add<QPlainTextEdit>("notes");
  layout->addWidget(source);
  layout->addWidget(notes);
  KeepTabKey(source);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  source->setFocus();
  QTest::keyClick(source, Qt::Key_Tab);
  EXPECT_EQ(source->toPlainText(), "\t");
  EXPECT_EQ(QApplication::focusWidget(), source);
  notes->setFocus();
  QTest::keyClick(notes, Qt::Key_Tab);
  EXPECT_EQ(notes->toPlainText(), "");
  EXPECT_NE(QApplication::focusWidget(), notes);
}

// Whatever focus policy they were given, buttons (and any control that
// takes the focus from a click) are controls Tab must come to; the parts of
// a control (a combo box's box, a text box's scroll bars, a spin box's
// field) and the radio buttons the arrow keys reach are not.
TEST(KeyboardCheck, NamesAButtonAndAClickedControlThatTabPassesBy) {
  WatchDialogPlacement();
  Window window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(window.Add<QLineEdit>("name"));
  auto* swatch = window.Add<QToolButton>("swatch");
  swatch->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(swatch);
  auto* canvas = window.Add<QWidget>("canvas");
  canvas->setFocusPolicy(Qt::ClickFocus);
  canvas->setMinimumSize(40, 40);
  layout->addWidget(canvas);
  auto* fonts = window.Add<QComboBox>("fonts");
  fonts->setEditable(true);
  layout->addWidget(fonts);
  layout->addWidget(window.Add<QSpinBox>("size"));
  auto* memo = window.Add<QPlainTextEdit>("memo");
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(memo);
  auto* kinds = new QButtonGroup(&window);
  for (const char* name : {"left", "centre", "right"}) {
    auto* radio = window.Add<QRadioButton>(name);
    kinds->addButton(radio);
    layout->addWidget(radio);
  }
  kinds->buttons()[2]->setChecked(true);
  window.show();
  const std::vector<std::string> failures = TabCheckFailures(window);
  EXPECT_TRUE(Says(failures, "Tab never reaches QToolButton \"swatch\"")) << ::testing::PrintToString(failures);
  EXPECT_TRUE(Says(failures, "Tab never reaches QWidget \"canvas\"")) << ::testing::PrintToString(failures);
  EXPECT_EQ(failures.size(), 2u) << ::testing::PrintToString(failures);

  swatch->setFocusPolicy(Qt::TabFocus);
  canvas->setFocusPolicy(Qt::StrongFocus);
  window.findChild<QWidget*>("name")->setFocus();
  EXPECT_EQ(TabCheckFailures(window), std::vector<std::string>{});
}

// The suite's colour swatches, the custom colour boxes and the table
// editor's colour rows are controls whatever their focus policy; so are a
// tab control's tabs and the controls on its pages, which the tab bar takes
// the focus for.
TEST(KeyboardCheck, NamesASwatchThePageTabsAndAControlOnAPageThatTabPassesBy) {
  WatchDialogPlacement();
  Window window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(window.Add<QLineEdit>("name"));
  auto* swatch = window.Add<vorrel::TSwatch>("lblColour");
  swatch->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(swatch);
  auto* pages = window.Add<QTabWidget>("pages");
  pages->setFocusPolicy(Qt::NoFocus);
  auto* page = new QWidget;
  auto* onPage = window.Add<QLineEdit>("onPage", page);
  onPage->setFocusPolicy(Qt::NoFocus);
  (new QVBoxLayout(page))->addWidget(onPage);
  pages->addTab(page, "Page");
  layout->addWidget(pages);
  layout->addWidget(window.Add<QPushButton>("ok"));
  window.show();
  window.findChild<QWidget*>("name")->setFocus();
  const std::vector<std::string> failures = TabCheckFailures(window);
  EXPECT_TRUE(Says(failures, "Tab never reaches vorrel::TSwatch \"lblColour\"")) << ::testing::PrintToString(failures);
  EXPECT_TRUE(Says(failures, "Tab never reaches QTabBar")) << ::testing::PrintToString(failures);
  EXPECT_TRUE(Says(failures, "Tab never reaches QLineEdit \"onPage\"")) << ::testing::PrintToString(failures);
  EXPECT_EQ(failures.size(), 3u) << ::testing::PrintToString(failures);

  swatch->setFocusPolicy(Qt::TabFocus);
  pages->setFocusPolicy(Qt::TabFocus);
  onPage->setFocusPolicy(Qt::StrongFocus);
  window.findChild<QWidget*>("name")->setFocus();
  EXPECT_EQ(TabCheckFailures(window), std::vector<std::string>{});
}

TEST_F(Keyboard, EnterOnAFocusedButtonPressesThatButton) {
  dialog.colour->setFocus();
  QTest::keyClick(dialog.colour, Qt::Key_Return);
  // The button shows its pressed look before it clicks.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.colourClicks > 0; }, 5000));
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

// Qt's own dialogs as the dialogs seam shows them: the focus starts where
// Qt puts it (a file dialog in its name box, so that a typed path goes
// there), and Tab goes round the whole dialog in Qt's order.
TEST(QtDialogsKeyboard, StartWhereQtPutsTheFocusAndTabRoundTheWholeDialog) {
  WatchDialogPlacement();
  UseQtDialogs();
  QWidget window;
  window.setWindowTitle("Serving window");
  window.show();
  struct Case {
    const char* what;
    std::function<void()> open;
    const char* startsIn;                // the focused control's name
    std::vector<const char*> reached;    // controls Tab comes to
  };
  const Case cases[] = {
      {"open dialog", [] { Dialogs().openFile({DialogRequest::Kind::OpenFile, "Open"}); }, "fileNameEdit",
       {"lookInCombo", "sidebar", "fileNameEdit", "fileTypeCombo"}},
      {"save dialog", [] { Dialogs().saveFile({DialogRequest::Kind::SaveFile, "Save As"}); }, "fileNameEdit",
       {"lookInCombo", "sidebar", "fileNameEdit", "fileTypeCombo"}},
      {"folder dialog", [] { Dialogs().browseFolder({DialogRequest::Kind::BrowseFolder, "Browse for Folder"}); },
       "fileNameEdit", {"lookInCombo", "sidebar", "fileNameEdit"}},
      {"input box", [] { InputBox("Name", "Type a name", "x"); }, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string startsIn = "(none)";
    std::vector<std::string> walked;
    bool startsInTextBox = false;
    testsupport::WhenModalWidget([&](QWidget* modal) {
      if (!modal || !modal->focusWidget()) return false;
      startsIn = modal->focusWidget()->objectName().toStdString();
      startsInTextBox = qobject_cast<QLineEdit*>(modal->focusWidget());
      for (QWidget* w : testsupport::WalkTab(modal)) walked.push_back(w->objectName().toStdString());
      modal->close();
      return true;
    });
    c.open();
    if (*c.startsIn) EXPECT_EQ(startsIn, c.startsIn);
    else EXPECT_TRUE(startsInTextBox) << "starts in " << startsIn;
    for (const char* name : c.reached)
      EXPECT_NE(std::find(walked.begin(), walked.end(), name), walked.end())
          << "Tab never reaches " << name << " in " << ::testing::PrintToString(walked);
  }
  SetDialogProvider(nullptr);
}

}  // namespace
}  // namespace platform
