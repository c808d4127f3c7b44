// The hot-spot, default hot-spot and map-option dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "imagemap/ui/linkdialogs.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "platform/registry.h"

namespace imagemap {
namespace {

using platform::ModalResult;

// Runs `act` once the dialog's modal loop runs.
void Soon(std::function<void()> act) { QTimer::singleShot(0, act); }

// The first OK, with no URL, shows kEnterURLMessage and leaves the dialog open; after the fields
// are filled in, the second OK returns OK and the getters give back what was typed.
TEST(HotSpotDialog, StaysOpenWithoutAURL) {
  platform::ScriptedDialogs dialogs;
  TfrmHotSpot dlg;
  bool stayedOpen = false;
  // One callback is queued before ShowModal and runs inside the modal loop, so isVisible is read
  // between the refused and the accepted click.
  Soon([&] {
    dlg.btnOk->click();
    stayedOpen = dlg.isVisible();
    dlg.cmbURL->setEditText("a.htm");
    dlg.txtTarget->setEditText("_blank");
    dlg.txtAlt->setText("Go");
    dlg.btnOk->click();
  });
  EXPECT_EQ(dlg.ShowModal(), ModalResult::OK);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{kEnterURLMessage}));
  EXPECT_EQ(dlg.URL(), "a.htm");
  EXPECT_EQ(dlg.Target(), "_blank");
  EXPECT_EQ(dlg.StatusText(), "Go");
}

// Here OK with every field empty closes at once: no dialog or message is requested, and URL and
// Target come back empty.
TEST(DefaultHotSpotDialog, AcceptsEmptyValues) {
  platform::ScriptedDialogs dialogs;
  TfrmDefaultHotSpot dlg;
  Soon([&] { dlg.btnOk->click(); });
  EXPECT_EQ(dlg.ShowModal(), ModalResult::OK);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(dlg.URL(), "");
  EXPECT_EQ(dlg.Target(), "");
}

TEST(MapOptionsDialog, NeedsAName) {
  platform::ScriptedDialogs dialogs;
  TfrmMapOptions dlg;
  bool stayedOpen = false;
  // The first OK without a map name is refused with kEnterMapNameMessage; the second, after a name
  // is typed, closes with OK.
  Soon([&] {
    dlg.btnOk->click();
    stayedOpen = dlg.isVisible();
    dlg.txtMapName->setText("map1");
    dlg.btnOk->click();
  });
  EXPECT_EQ(dlg.ShowModal(), ModalResult::OK);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{kEnterMapNameMessage}));
}

TEST(Dialogs, EscapeCancelsEach) {
  platform::ScriptedDialogs dialogs;
  TfrmHotSpot hotSpot;
  TfrmDefaultHotSpot defaultHotSpot;
  TfrmMapOptions options;
  // Each dialog is driven through its common base. Escape goes to the focused widget, or to the
  // dialog when nothing has focus, and must give Cancel with no message shown.
  for (vorrel::TGradientForm* dlg : std::initializer_list<vorrel::TGradientForm*>{&hotSpot, &defaultHotSpot, &options}) {
    Soon([dlg] { QTest::keyClick(dlg->focusWidget() ? dlg->focusWidget() : dlg, Qt::Key_Escape); });
    EXPECT_EQ(dlg->ShowModal(), ModalResult::Cancel) << dlg->Caption();
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(MapOptionsDialog, BorderAndSpacingFieldsTakeDigitsOnly) {
  TfrmMapOptions dlg;
  dlg.show();
  for (QLineEdit* field : {dlg.txtBorderWidth, dlg.txtHoriz, dlg.txtVert}) {
    field->setFocus();
    // Typing "1a2 -" keeps only "12", Backspace then removes the 2, and '7' makes "17". Letters,
    // the space and the minus sign are dropped, while Backspace still works.
    QTest::keyClicks(field, "1a2 -");
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, '7');
    EXPECT_EQ(field->text().toStdString(), "17") << field->objectName().toStdString();
  }
  QTest::keyClicks(dlg.txtMapName, "a1");
  EXPECT_EQ(dlg.txtMapName->text().toStdString(), "a1");
  // The filter is also checked as a function: Backspace passes and the Ctrl+V control character
  // does not.
  EXPECT_TRUE(BorderKeyPasses(U'\b'));
  EXPECT_FALSE(BorderKeyPasses(U'\x16'));  // Ctrl+V
}

TEST(LinkDialogs, BrowseStartsInTheDocumentFolder) {
  // DocumentDir is stored before the dialog is built. Browse opens the file dialog in that folder
  // with the HTML filter, carried as the request's caption, and the chosen path becomes the URL.
  platform::TRegIniFile(kDialogDirectoriesKey).WriteString("", "DocumentDir", "/srv/site/");
  platform::ScriptedDialogs dialogs;
  dialogs.fileAnswers.push_back(std::string("/srv/site/about.htm"));
  TfrmDefaultHotSpot dlg;
  dlg.btnOpen->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].initial, "/srv/site/");
  EXPECT_EQ(dialogs.shown[0].caption, "HTML Files (*.html *.htm);;All Files (*.*)");
  EXPECT_EQ(dlg.URL(), "/srv/site/about.htm");
}

}  // namespace
}  // namespace imagemap

namespace imagemap {
namespace {

TEST(HotSpotDialog, AnswersTheLinkOnOkAndNothingOnCancel) {
  platform::ScriptedDialogs dialogs;
  // AskHotSpot shows its own dialog, so the callback finds it as the active modal widget.
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<TfrmHotSpot*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->cmbURL->setEditText("x.htm");
    dlg->txtAlt->setText("X");
    dlg->btnOk->click();
  });
  const std::optional<THotSpotLink> link = AskHotSpot(nullptr);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->url, "x.htm");
  EXPECT_EQ(link->target, "");
  EXPECT_EQ(link->status, "X");
  // Cancel gives no value rather than an empty link.
  QTimer::singleShot(0, [] { qobject_cast<TfrmHotSpot*>(QApplication::activeModalWidget())->btnCancel->click(); });
  EXPECT_FALSE(AskHotSpot(nullptr));
}

}  // namespace
}  // namespace imagemap
