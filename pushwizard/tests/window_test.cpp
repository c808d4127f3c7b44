// The wizard window offscreen against the fake host: the walk to Finish,
// the buttons' captions, a failed check, the histories and the browse buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStackedWidget>
#include <QTest>

#include "common/paths.h"
#include "common/ui/history.h"
#include "common/ui/vorrcombo.h"
#include "common/ui/vorredit.h"
#include "platform/registry.h"
#include "pushwizard/model/channeltexts.h"
#include "pushwizard/ui/fpush.h"
#include "testsupport/fakehost.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testfolders.h"
#include "testsupport/ui/tabwalk.h"
#include "platform/qtdialogs/desktop.h"

using namespace push;
using platform::RootKey;
using platform::Variant;

namespace {

class Wizard : public ::testing::Test {
 protected:
  void SetUp() override {
    document = folders.root() + "/site/page.htm";
    scope.host->doc.load(document, "<html><head></head><body></body></html>");
  }
  std::unique_ptr<TfrmPush> Make() {
    auto w = std::make_unique<TfrmPush>();
    w->show();
    return w;
  }
  void Next(TfrmPush& w) { QTest::mouseClick(w.btnNext, Qt::LeftButton); }
  void Back(TfrmPush& w) { QTest::mouseClick(w.btnBack, Qt::LeftButton); }
  // Types into a field, then moves the focus on, as a user leaves it.
  void TypeAndLeave(TfrmPush& w, vorrel::TVorrCombo* field, const QString& text) {
    w.pgcWizard->setCurrentWidget(field->parentWidget());
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
    w.btnNext->setFocus();
    ASSERT_FALSE(field->hasFocus());
  }
  std::string Stored(const char* value) {
    return platform::registry::readValue(RootKey::CurrentUser, kHistoryKey, value).value_or("(none)");
  }

  PrivateFolders folders;
  platform::FakeHostScope scope;
  platform::ScriptedDialogs dialogs;
  std::string document;
};

}  // namespace

// As shown in the program, Tab leaves each control of every page and reaches
// every one.
TEST_F(Wizard, TabReachesEveryControlOfEveryPage) {
  platform::WatchDialogPlacement();
  auto w = Make();
  testsupport::ExpectTabReachesEveryControlOnEachPage(w.get(), w->pgcWizard, w->btnNext);
}

// With the keyboard alone: the wizard starts on Next, so Enter goes on (not
// Cancel, which would end it); on the viewers' page Tab comes to each
// viewer, and Space turns it off and on again as a click on its tick does.
TEST_F(Wizard, StartsOnNextAndTheViewersAreChosenWithTheKeyboard) {
  platform::WatchDialogPlacement();
  auto w = Make();
  QApplication::setActiveWindow(w.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  ASSERT_EQ(w->focusWidget(), w->btnNext);
  QTest::keyClick(w->btnNext, Qt::Key_Return);
  // The button shows its pressed look for a moment before it clicks.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->CurrentPage() == TPage::Main; })) << int(w->CurrentPage());
  EXPECT_TRUE(w->isVisible());
  const std::vector<QWidget*> walk = testsupport::WalkTab(w.get());
  for (QWidget* panel : {w->panIEDefined, w->panPointCast, w->panNetscape})
    EXPECT_EQ(std::count(walk.begin(), walk.end(), panel), 1) << panel->objectName().toStdString();
  w->panPointCast->setFocus();
  QTest::keyClick(w->panPointCast, Qt::Key_Space);
  EXPECT_EQ(w->Clients(), (TClients{true, false, true}));
  EXPECT_TRUE(w->imgPCCross->isVisible());
  QTest::keyClick(w->panPointCast, Qt::Key_Space);
  EXPECT_EQ(w->Clients(), (TClients{true, true, true}));
}

TEST_F(Wizard, StartsOnTheIntroWithDefaults) {
  auto w = Make();
  EXPECT_EQ(w->windowTitle(), "Davedoz Oderor v1.02");
  EXPECT_EQ(w->CurrentPage(), TPage::Intro);
  EXPECT_FALSE(w->btnBack->isEnabled());
  EXPECT_EQ(w->btnNext->text(), "&Next >>");
  const std::string app = vorrel::PathToURL(scope.host->appFolder);
  EXPECT_EQ(w->editIEFile->text().toStdString(), app + "/htmlfiles/iechannel.cdf");
  EXPECT_EQ(w->editPCFile->text().toStdString(), app + "/htmlfiles/pcchannel.cdf");
  EXPECT_EQ(w->cmbIEIcon->Text(), "http://www.example.com/push/vorrel.ico");
  EXPECT_EQ(w->cmbIEPicture->Text(), "http://www.example.com/push/vorrel.gif");
  EXPECT_EQ(w->cmbPCSelf->Text(), "http://");
  EXPECT_EQ(w->cmbNetscapeUpdate->currentText(), "Day");
  EXPECT_EQ(w->cmbNetscapeDisplay->currentText(), "webtop");
  EXPECT_EQ(w->editPCSchedule->Text(), "1");
  EXPECT_EQ(w->editNetscapeDownload->Max, 99);
  EXPECT_EQ(w->Clients(), (TClients{true, true, true}));
}

// Without a host the wizard cannot finish: it says why, as the other tools
// do, and the program ends.
TEST_F(Wizard, WithoutAHostTheProgramSaysWhyAndEnds) {
  scope.answering = false;
  TfrmPush w;
  EXPECT_FALSE(w.HostCreated());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.shown[0].type, platform::MsgDlgType::Error);
  EXPECT_NE(dialogs.messages()[0].find("no host editor answers"), std::string::npos) << dialogs.messages()[0];
}

TEST_F(Wizard, AFailingGetAppPathLeavesTheFileFieldsEmpty) {
  scope.host->fail("GetAppPath", "no");
  auto w = Make();
  EXPECT_TRUE(w->HostCreated());
  EXPECT_TRUE(w->editIEFile->text().isEmpty());
  EXPECT_TRUE(w->editPCFile->text().isEmpty());
}

TEST_F(Wizard, WalkThroughToFinish) {
  auto w = Make();
  const TPage expected[] = {TPage::Main, TPage::IE, TPage::PointCast, TPage::Netscape, TPage::Common, TPage::Finish};
  for (TPage page : expected) {
    Next(*w);
    EXPECT_EQ(w->CurrentPage(), page);
    EXPECT_EQ(w->pgcWizard->currentWidget()->objectName().toStdString(), PageName(page));
  }
  EXPECT_TRUE(w->btnBack->isEnabled());
  EXPECT_EQ(w->btnNext->text(), "&Finish");
  const std::string htmlfiles = scope.host->appFolder + "/htmlfiles/";
  EXPECT_EQ(w->editFinishIE->text().toStdString(), htmlfiles + "iechannel.cdf");
  EXPECT_EQ(w->editFinishPC->text().toStdString(), htmlfiles + "pcchannel.cdf");
  w->cmbPCSelf->SetText("http://www.example.com/push/pcchannel.cdf");

  Next(*w);  // Finish
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_FALSE(w->isVisible());  // closed after a successful Finish
  EXPECT_EQ(ReadTestFile(htmlfiles + "iechannel.cdf"), IEChannelText(w->Fields()));
  EXPECT_EQ(ReadTestFile(htmlfiles + "pcchannel.cdf"), PCChannelText(w->Fields()));
  const std::string text = scope.host->doc.text();
  EXPECT_NE(text.find("<SCRIPT LANGUAGE=\"JavaScript1.2\">"), std::string::npos);
  EXPECT_NE(text.find(NetscapeButtonHtml()), std::string::npos);
}

TEST_F(Wizard, BackFromTheFinishPageRestoresNextsCaption) {
  auto w = Make();
  for (int i = 0; i < 6; ++i) Next(*w);
  ASSERT_EQ(w->CurrentPage(), TPage::Finish);
  Back(*w);
  EXPECT_EQ(w->CurrentPage(), TPage::Common);
  EXPECT_EQ(w->btnNext->text(), "Next &>>");
  for (int i = 0; i < 5; ++i) Back(*w);
  EXPECT_EQ(w->CurrentPage(), TPage::Intro);
  EXPECT_FALSE(w->btnBack->isEnabled());
}

TEST_F(Wizard, TicksChooseTheClients) {
  auto w = Make();
  Next(*w);
  for (TPaintBox* tick : {w->imgIETick, w->imgPCTick, w->imgNetscapeTick}) QTest::mouseClick(tick, Qt::LeftButton);
  EXPECT_EQ(w->Clients(), (TClients{false, false, false}));
  EXPECT_TRUE(w->imgIECross->isVisible());
  Next(*w);
  EXPECT_EQ(w->CurrentPage(), TPage::Main);  // nothing chosen: Next does nothing
  QTest::mouseClick(w->imgNetscapeCross, Qt::LeftButton);
  EXPECT_EQ(w->Clients(), (TClients{false, false, true}));
  Next(*w);
  EXPECT_EQ(w->CurrentPage(), TPage::Netscape);
  Next(*w);
  Next(*w);
  ASSERT_EQ(w->CurrentPage(), TPage::Finish);
  // Only Netcaster: the script note and the no-file note, no file locations.
  EXPECT_TRUE(w->lblJava1->isVisible());
  EXPECT_TRUE(w->lblNetscapeFile->isVisible());
  EXPECT_FALSE(w->lblFinish2->isVisible());
  EXPECT_FALSE(w->editFinishIE->isVisible());
  EXPECT_FALSE(w->editFinishPC->isVisible());
}

TEST_F(Wizard, AFailedCheckLandsOnItsPageWithTheFocusOnTheField) {
  auto w = Make();
  w->cmbIEIcon->SetText(" http:// ");
  for (int i = 0; i < 6; ++i) Next(*w);
  Next(*w);  // Finish
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{
                                    "To generate the Internet Explorer Channel Information, the icon to use must be "
                                    "entered."});
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->CurrentPage(), TPage::IE);
  EXPECT_EQ(w->btnNext->text(), "Next &>>");
  EXPECT_EQ(w->focusWidget(), w->cmbIEIcon);
  EXPECT_EQ(scope.host->callCount("puttextatCursor"), 0);
}

// A title the PointCast file cannot carry is refused at Finish by its name,
// with the focus on the title's field; nothing is inserted.
TEST_F(Wizard, AQuoteInTheTitleIsRefusedForPointCastAtItsField) {
  auto w = Make();
  w->cmbPCSelf->SetText("http://www.example.com/push/pcchannel.cdf");
  w->editCommonTitle->setText("Say \"Hi\"");
  for (int i = 0; i < 6; ++i) Next(*w);
  Next(*w);  // Finish
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_NE(dialogs.messages()[0].find("the Title cannot hold a double quote"), std::string::npos);
  EXPECT_EQ(w->CurrentPage(), TPage::Common);
  EXPECT_EQ(w->focusWidget(), w->editCommonTitle);
  EXPECT_EQ(scope.host->callCount("puttextatCursor"), 0);
}

TEST_F(Wizard, AHostErrorDuringInsertionKeepsTheWindowOpen) {
  scope.host->fail("puttextatCursor", "The document is read-only.");
  auto w = Make();
  w->cmbPCSelf->SetText("http://www.example.com/pc.cdf");
  w->editCommonTitle->setText("Kept");
  for (int i = 0; i < 7; ++i) Next(*w);
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"The document is read-only."});
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->CurrentPage(), TPage::Finish);
  EXPECT_EQ(w->editCommonTitle->text(), "Kept");
  // Saving the document first: an unsaved one is not inserted into.
  scope.host->restore("puttextatCursor");
  scope.host->doc.setFileName("");
  dialogs.shown.clear();
  Next(*w);
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kSaveFirstMessage});
  EXPECT_EQ(scope.host->callCount("ForceSave"), 1);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(Wizard, HistoriesAreSavedInOrderOnClosing) {
  auto w = Make();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  TypeAndLeave(*w, w->cmbCommonURL, "http://a.example/");
  TypeAndLeave(*w, w->cmbCommonURL, "HTTP://A.EXAMPLE/");  // the same entry in other letters is not added again
  TypeAndLeave(*w, w->cmbCommonURL, "   ");                // nor a blank one
  TypeAndLeave(*w, w->cmbIEPicture, " http://b.example/x.gif");
  EXPECT_EQ(platform::registry::valueNames(RootKey::CurrentUser, kHistoryKey), std::vector<std::string>{});
  QTest::mouseClick(w->btnCancel, Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(platform::registry::valueNames(RootKey::CurrentUser, kHistoryKey),
            (std::vector<std::string>{"CommonURL", "PCInfo", "IEIcon", "IEPicture", "NetscapePicture"}));
  EXPECT_EQ(vorrel::ReadCommaText(Stored("CommonURL")), vorrel::StringList{"http://a.example/"});
  EXPECT_EQ(vorrel::ReadCommaText(Stored("IEPicture")), vorrel::StringList{" http://b.example/x.gif"});
  EXPECT_EQ(Stored("PCInfo"), "");
}

TEST_F(Wizard, AStoredHistoryOfTwelveLoadsAsTen) {
  vorrel::StringList twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back("http://h" + std::to_string(i) + ".example/");
  platform::registry::createKey(RootKey::CurrentUser, kHistoryKey);
  platform::registry::writeValue(RootKey::CurrentUser, kHistoryKey, "NetscapePicture", vorrel::WriteCommaText(twelve));
  auto w = Make();
  twelve.resize(10);
  EXPECT_EQ(w->cmbNetscapePicture->Items(), twelve);
  // The default text is set after the list was loaded.
  EXPECT_EQ(w->cmbNetscapePicture->Text(), "http://www.example.com/push/vorrel.ico");
  // A new entry goes on top; the list is cut again only when next loaded.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  TypeAndLeave(*w, w->cmbNetscapePicture, "http://new.example/");
  EXPECT_EQ(w->cmbNetscapePicture->Items().size(), 11u);
  EXPECT_EQ(w->cmbNetscapePicture->Items().front(), "http://new.example/");
}

TEST_F(Wizard, BrowseButtonsAndHelp) {
  auto w = Make();
  dialogs.fileAnswers.push_back(folders.root() + "/mine.cdf");
  dialogs.fileAnswers.push_back(std::nullopt);  // cancelled: the field keeps its text
  QTest::mouseClick(w->btnIEChannel, Qt::LeftButton);
  QTest::mouseClick(w->btnPCFile, Qt::LeftButton);
  EXPECT_EQ(w->editIEFile->text().toStdString(), "file://" + folders.root() + "/mine.cdf");
  EXPECT_EQ(w->editPCFile->text().toStdString(), vorrel::PathToURL(scope.host->appFolder) + "/htmlfiles/pcchannel.cdf");
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].kind, platform::DialogRequest::Kind::SaveFile);
  EXPECT_EQ(dialogs.shown[0].initial, scope.host->appFolder);
  EXPECT_EQ(dialogs.shown[0].defaultExt, "cdf");
  EXPECT_EQ(dialogs.shown[0].caption, "Channel Files (*.CDF)");

  dialogs.shown.clear();
  QTest::mouseClick(w->btnHelp, Qt::LeftButton);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].help, platform::HelpCommand::SetFile);
  EXPECT_EQ(dialogs.shown[0].text, vorrel::AppDir() + "/channels.hlp");
  EXPECT_EQ(dialogs.shown[0].caption, "concepch");
  EXPECT_EQ(dialogs.shown[1].context, 1);
}

// With the keyboard alone: each page turned starts on its first field, Enter
// there goes on, and after Alt+B back to the intro Enter still goes on.
TEST_F(Wizard, EachPageStartsOnItsFirstFieldAndEnterGoesOn) {
  platform::WatchDialogPlacement();
  auto w = Make();
  QApplication::setActiveWindow(w.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods, TPage to) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, mods);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->CurrentPage() == to; })) << int(w->CurrentPage());
  };
  const std::pair<TPage, QWidget*> walk[] = {{TPage::Main, w->panIEDefined},  {TPage::IE, w->editIEFile},
                                             {TPage::PointCast, w->editPCFile}, {TPage::Netscape, w->cmbNetscapeDisplay},
                                             {TPage::Common, w->editCommonTitle}, {TPage::Finish, w->btnNext}};
  for (const auto& [page, first] : walk) {
    press(Qt::Key_Return, Qt::NoModifier, page);
    EXPECT_TRUE(first->hasFocus() || first->isAncestorOf(QApplication::focusWidget()))
        << PageName(page) << ": " << QApplication::focusWidget()->objectName().toStdString();
  }
  EXPECT_EQ(w->btnNext->text(), "&Finish");
  for (TPage page : {TPage::Common, TPage::Netscape, TPage::PointCast, TPage::IE, TPage::Main, TPage::Intro})
    press(Qt::Key_B, Qt::AltModifier, page);
  EXPECT_TRUE(w->btnNext->hasFocus());
  press(Qt::Key_Return, Qt::NoModifier, TPage::Main);
}
