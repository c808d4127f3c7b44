#pragma once
// A main window on a private settings store, with scripted dialogs, a
// private home folder and a small site folder made by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>

#include "common/paths.h"
#include "findreplace/ui/mainwindow.h"
#include "testsupport/frtest.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testfolders.h"

namespace findreplace {

class HomeFolder {
 public:
  HomeFolder() {
    if (const char* h = std::getenv("HOME")) saved_ = h;
    setenv("HOME", home.path().c_str(), 1);
  }
  ~HomeFolder() { setenv("HOME", saved_.c_str(), 1); }
  frtest::TempFolder home;

 private:
  std::string saved_;
};

class WindowTest : public ::testing::Test {
 protected:
  TfrmMultiFile& Open() {
    w = std::make_unique<TfrmMultiFile>();
    w->show();
    QApplication::processEvents();
    return *w;
  }
  // Selects the named files of the file list as a click there and Ctrl-clicks do.
  void PickFiles(const std::vector<std::string>& names) {
    QListWidget* list = w->fileLocal;
    bool first = true;
    for (const std::string& n : names) {
      const auto found = list->findItems(QString::fromStdString(n), Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1) << n;
      const QPoint at = list->visualItemRect(found[0]).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier, at);
      first = false;
    }
  }
  // Clicks the folder list's line for a folder.
  void PickFolder(const std::string& path) {
    QListWidget* list = w->dirLocal;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toString().toStdString() == path) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
        return;
      }
    ADD_FAILURE() << "no folder line for " << path;
  }
  // Selects target rows (by index) and clicks the list as the user does.
  void SelectTargets(const std::vector<int>& rows) {
    w->lvWhere->clearSelection();
    for (int r : rows) w->lvWhere->topLevelItem(r)->setSelected(true);
    w->lvWhereClick();
  }
  std::vector<std::string> Column(QTreeWidget* list, int column) {
    std::vector<std::string> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      out.push_back(list->topLevelItem(i)->text(column).toStdString());
    return out;
  }

  PrivateFolders folders;
  HomeFolder home;
  platform::ScriptedDialogs dialogs;
  frtest::TempFolder site;
  std::unique_ptr<TfrmMultiFile> w;  // last, so it goes first and still sees the store
};

}  // namespace findreplace
