// Link addresses read and built per kind, the wizard's page flow, and the
// link dialog's hand-off to the wizard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "common/ui/vorredit.h"
#include "platform/qtdialogs/desktop.h"
#include "tableform/model/linkaddress.h"
#include "tableform/ui/contenteditors.h"
#include "tableform/ui/linkdialog.h"
#include "tableform/ui/linkwizard.h"

namespace tableform {
namespace {

using K = TLinkKind;

struct AddressCase {
  K kind;
  std::string address;  // read as `kind` and built again from the fields
  TLinkFields fields;
};

TEST(LinkAddress, ReadAndBuiltPerKind) {
  const AddressCase cases[] = {
      {K::Web, "http://srv/docs/a/page.htm#top", {"srv", "docs/a", "page.htm", "", "top"}},
      {K::Web, "http://srv:8080/page.htm", {"srv", "", "page.htm", "8080", ""}},
      {K::Web, "http://srv/", {"srv", "", "", "", ""}},
      {K::File, "file:///home/ann/site/a.htm", {"/home/ann/site/a.htm", "", "", "", ""}},
      {K::File, "file:///home/ann/a.htm#part", {"/home/ann/a.htm", "", "", "", "part"}},
      {K::FTP, "ftp://files.example:21/pub/x.zip", {"files.example", "pub", "x.zip", "21", ""}},
      // What no field shows is kept as written: a query, an FTP link's "#" part.
      {K::Web, "http://srv/cgi/find.cgi?q=a%20b&d=x/y#hits", {"srv", "cgi", "find.cgi", "", "hits", "?q=a%20b&d=x/y"}},
      {K::FTP, "ftp://srv/pub/a#b.txt", {"srv", "pub", "a", "", "", "#b.txt"}},
      // Blanks, "%", "#" and "?" in every field, "/" in a file name, user name or password.
      {K::Web, "http://srv:8080/dir%2050%25%20off%20%231/f.htm", {"srv", "dir 50% off #1", "f.htm", "8080", ""}},
      {K::Web, "http://srv/docs/a%2Fb%3F.htm#sec%201%25", {"srv", "docs", "a/b?.htm", "", "sec 1%"}},
      {K::FTP, "ftp://my%20srv/pub%3F/x%23%2F1.zip", {"my srv", "pub?", "x#/1.zip", "", ""}},
      {K::Gopher, "gopher://srv/1%25/it%20em#x%23", {"srv", "1%", "it em", "", "x#"}},
      {K::Telnet, "telnet://ann%2Fops%3Ax:p%2F%40w@srv", {"srv", "ann/ops:x", "p/@w", "", ""}},
      {K::Email, "mailto:ann@example.org", {"ann@example.org", "", "", "", ""}},
      {K::News, "news:comp.lang.c", {"comp.lang.c", "", "", "", ""}},
      {K::Telnet, "telnet://u:p@srv", {"srv", "u", "p", "", ""}},
      {K::Telnet, "telnet://u@srv:23", {"srv", "u", "", "23", ""}},
      {K::Telnet, "telnet://:p@srv", {"srv", "", "p", "", ""}},
      {K::Telnet, "telnet://srv", {"srv", "", "", "", ""}},
      {K::Gopher, "gopher://srv:70/menu/item#x", {"srv", "menu", "item", "70", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(LinkKindOf(c.address), c.kind);
    EXPECT_EQ(ReadLink(c.kind, c.address), c.fields);
    EXPECT_EQ(BuildLink(c.kind, c.fields), c.address);
  }
}

TEST(LinkAddress, ReadingDecisions) {
  // A server with nothing after it fills Server Name.
  EXPECT_EQ(ReadLink(K::Web, "http://srv"), (TLinkFields{"srv", "", "", "", ""}));
  // Email and news addresses are read with or without "//".
  EXPECT_EQ(ReadLink(K::Email, "mailto://ann@x.org").A, "ann@x.org");
  EXPECT_EQ(ReadLink(K::News, "news://alt.test").A, "alt.test");
  EXPECT_EQ(ReadLink(K::Email, "mailto").A, "");
  // The scheme decides the kind, not a word later in the address.
  EXPECT_EQ(LinkKindOf("ftp://srv/http.txt"), K::FTP);
  EXPECT_EQ(LinkKindOf("mailto:me@http.example"), K::Email);
  // Without a scheme, the first name found anywhere; none: a web site link.
  EXPECT_EQ(LinkKindOf("see gopher and news"), K::News);
  EXPECT_EQ(LinkKindOf("www.example.org/a.htm"), K::Web);
  EXPECT_EQ(ReadLink(K::Web, "www.example.org/a.htm"), (TLinkFields{"www.example.org", "", "a.htm", "", ""}));
  // A file URL with a host is no local path: the name as it stands.
  EXPECT_EQ(ReadLink(K::File, "file://host/x.htm").A, "file://host/x.htm");
  EXPECT_EQ(BuildLink(K::File, ReadLink(K::File, "file://host/x.htm")), "file://host/x.htm");
  // Schemes are told with case.
  EXPECT_EQ(LinkKindOf("HTTP://srv/"), K::Web);
  EXPECT_EQ(LinkKindOf("FTP://srv/"), K::Web);
}

TEST(LinkAddress, EscapesReadAsText) {
  // Escapes of ASCII characters and of whole UTF-8 characters are decoded;
  // others stay as written, so the field shows text.
  EXPECT_EQ(ReadLink(K::Web, "http://srv/caf%C3%A9%2b%7e.htm").C, "caf\xC3\xA9+~.htm");
  EXPECT_EQ(ReadLink(K::Web, "http://srv/%FF%C3%41%E0%80%80%F4%90%80%80%ED%A0%80%").C,
            "%FF%C3A%E0%80%80%F4%90%80%80%ED%A0%80%");
  // Such a field typed as it shows is written with its "%" encoded.
  EXPECT_EQ(BuildLink(K::Web, {"srv", "", "%FF.htm", "", ""}), "http://srv/%25FF.htm");
  EXPECT_EQ(BuildLink(K::Web, {"srv", "", "a\tb\x7F", "", ""}), "http://srv/a%09b%7F");
}

TEST(LinkAddress, FieldsLeftAsReadKeepTheirSpelling) {
  const std::string read = "http://srv/caf%C3%A9/a%2Bb.htm?x=%2F#t%6Fp";
  TLinkFields f = ReadLink(K::Web, read);
  EXPECT_EQ(f, (TLinkFields{"srv", "caf\xC3\xA9", "a+b.htm", "", "top", "?x=%2F"}));
  f.Port = "81";
  EXPECT_EQ(BuildLink(K::Web, f, read), "http://srv:81/caf%C3%A9/a%2Bb.htm?x=%2F#t%6Fp");
  f.C = "new b.htm";
  EXPECT_EQ(BuildLink(K::Web, f, read), "http://srv:81/caf%C3%A9/new%20b.htm?x=%2F#t%6Fp");
  // Without the address read, every field is written anew.
  EXPECT_EQ(BuildLink(K::Web, f), "http://srv:81/caf\xC3\xA9/new%20b.htm?x=%2F#top");
  const std::string telnet = "telnet://a%2bb:%70w@srv";
  TLinkFields t = ReadLink(K::Telnet, telnet);
  t.A = "other";
  EXPECT_EQ(BuildLink(K::Telnet, t, telnet), "telnet://a%2bb:%70w@other");
}

TEST(LinkAddress, BuildingDecisions) {
  // No closing quote and no frame: the bare address.
  EXPECT_EQ(BuildLink(K::Web, {"srv", "", "", "", ""}), "http://srv/");
  EXPECT_EQ(BuildLink(K::FTP, {"srv", "", "f.txt", "", "ignored"}), "ftp://srv/f.txt");
  // A file link is the file URL of its name alone; a relative name stays as it is.
  EXPECT_EQ(BuildLink(K::File, {"page.htm", "", "", "", "top"}), "page.htm#top");
  EXPECT_EQ(BuildLink(K::Email, {"a@b.c", "", "", "99", ""}), "mailto:a@b.c");
  EXPECT_EQ(BuildLink(K::News, {"alt.x", "", "", "", ""}), "news:alt.x");
  EXPECT_EQ(BuildLink(K::Telnet, {"srv", "u", "p", "", ""}), "telnet://u:p@srv");
}

// A wizard shown the way a modal run shows it.
struct ShownWizard {
  TfrmLinkWiz wizard;
  explicit ShownWizard(const std::string& url, const std::string& description = "") {
    wizard.InitialURL = url;
    wizard.LinkDescription = description;
    wizard.show();
  }
  void Next() { wizard.butNext->click(); }
  void Choose(K kind) { wizard.cmbType->setCurrentIndex(int(kind)); }
};

TEST(LinkWizard, WebAddressRoundTripThroughThePages) {
  ShownWizard w("http://srv/docs/a/page.htm#top", "Home");
  EXPECT_EQ(w.wizard.txtA->text(), "srv");
  EXPECT_EQ(w.wizard.txtB->text(), "docs/a");
  EXPECT_EQ(w.wizard.txtC->text(), "page.htm");
  EXPECT_EQ(w.wizard.txtTarget->text(), "top");
  EXPECT_EQ(w.wizard.txtDescription->text(), "Home");
  EXPECT_FALSE(w.wizard.butBack->isEnabled());
  EXPECT_TRUE(w.wizard.imgLink->parent() == w.wizard.tab1);
  w.Next();
  EXPECT_EQ(w.wizard.pageLink->currentWidget(), w.wizard.tab2);
  EXPECT_TRUE(w.wizard.imgLink->parent() == w.wizard.tab2);
  EXPECT_TRUE(w.wizard.butBack->isEnabled());
  EXPECT_FALSE(w.wizard.butFinish->isVisible());
  w.Next();
  EXPECT_EQ(w.wizard.pageLink->currentWidget(), w.wizard.tab3);
  EXPECT_TRUE(w.wizard.butFinish->isVisible());
  w.wizard.butFinish->click();
  EXPECT_EQ(w.wizard.result(), QDialog::Accepted);
  EXPECT_EQ(w.wizard.LinkURL, "http://srv/docs/a/page.htm#top");
  EXPECT_EQ(w.wizard.LinkDescription, "Home");
}

TEST(LinkWizard, OpenedOnAnAddressItsKindIsChosenAndFinishGivesItBack) {
  struct Case {
    const char* address;
    K kind;
  };
  const Case cases[] = {
      {"http://ann@www.example.org:8080/cgi-bin/find.cgi?q=red&lang=fr#hits", K::Web},
      {"http://srv", K::Web},
      {"mailto:ann@x.org", K::Email},
      {"mailto://ann@x.org", K::Email},
      {"news:comp.lang.c", K::News},
      {"news://news.example/alt.test", K::News},
      {"ftp://files.example:21/pub/x.zip", K::FTP},
      {"telnet://u:p@srv:23", K::Telnet},
      {"gopher://srv:70/menu/item#x", K::Gopher},
      {"file:///home/ann/site/a.htm#part", K::File},
      {"page.htm", K::Web},
      {"../docs/page.htm#top", K::Web},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    ShownWizard w(c.address, "Text");
    EXPECT_EQ(w.wizard.cmbType->currentIndex(), int(c.kind));
    w.Next();
    EXPECT_EQ(w.wizard.lblA->text(), LinkFieldLabel(c.kind, 0));
    w.Next();
    w.wizard.butFinish->click();
    EXPECT_EQ(w.wizard.result(), QDialog::Accepted);
    EXPECT_EQ(w.wizard.LinkURL, c.address);
  }
  // An edited field builds the address anew, in the kind the address had.
  ShownWizard w("mailto:ann@x.org");
  w.Next();
  w.wizard.txtA->setText("bob@x.org");
  w.Next();
  w.wizard.butFinish->click();
  EXPECT_EQ(w.wizard.LinkURL, "mailto:bob@x.org");
}

TEST(LinkWizard, TypedFieldsAreEncodedAndReopenAsTyped) {
  struct Case {
    K kind;
    const char *a, *b, *c, *port;
    const char* address;
  };
  const Case cases[] = {
      {K::Web, "srv", "dir 50% off #1", "f.htm", "8080", "http://srv:8080/dir%2050%25%20off%20%231/f.htm"},
      {K::Web, "srv", "docs", "a/b?.htm", "", "http://srv/docs/a%2Fb%3F.htm"},
      {K::FTP, "srv", "pub #2", "x%.zip", "", "ftp://srv/pub%20%232/x%25.zip"},
      {K::Gopher, "srv", "1?", "a b", "70", "gopher://srv:70/1%3F/a%20b"},
      {K::Telnet, "srv", "ann/ops", "p w", "", "telnet://ann%2Fops:p%20w@srv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    ShownWizard typed("");
    typed.Choose(c.kind);
    typed.Next();
    typed.wizard.txtA->setText(c.a);
    typed.wizard.txtB->setText(c.b);
    typed.wizard.txtC->setText(c.c);
    typed.Next();
    typed.wizard.butAdvanced->click();
    typed.wizard.txtPort->setText(c.port);
    typed.wizard.butBack->click();
    typed.wizard.butFinish->click();
    EXPECT_EQ(typed.wizard.LinkURL, c.address);

    ShownWizard reopened(c.address);
    EXPECT_EQ(reopened.wizard.cmbType->currentIndex(), int(c.kind));
    EXPECT_EQ(reopened.wizard.txtA->text(), c.a);
    EXPECT_EQ(reopened.wizard.txtB->text(), c.b);
    EXPECT_EQ(reopened.wizard.txtC->text(), c.c);
    EXPECT_EQ(reopened.wizard.txtPort->text(), c.port);
    reopened.Next();
    reopened.Next();
    reopened.wizard.butFinish->click();
    EXPECT_EQ(reopened.wizard.LinkURL, c.address);
  }
}

TEST(LinkWizard, AnEditKeepsWhatTheOtherFieldsAndNoFieldHold) {
  ShownWizard w("http://srv/caf%C3%A9/find.cgi?q=a+b#top");
  EXPECT_EQ(w.wizard.txtB->text(), QString::fromUtf8("caf\xC3\xA9"));
  w.Next();
  w.Next();
  w.wizard.butAdvanced->click();
  w.wizard.txtTarget->setText("the end");
  w.wizard.butBack->click();
  w.wizard.butFinish->click();
  EXPECT_EQ(w.wizard.LinkURL, "http://srv/caf%C3%A9/find.cgi?q=a+b#the%20end");
  // Finished as another kind, the query read as a web address is left out.
  ShownWizard other("http://srv/find.cgi?q=1");
  other.Choose(K::Gopher);
  other.Next();
  other.Next();
  other.wizard.butFinish->click();
  EXPECT_EQ(other.wizard.LinkURL, "gopher://srv/find.cgi");
}

TEST(LinkWizard, FileLinkShowsOnlyFileName) {
  ShownWizard w("");
  w.Choose(K::File);
  w.Next();
  EXPECT_TRUE(w.wizard.txtA->isVisible());
  EXPECT_EQ(w.wizard.lblA->text(), "File Name");
  EXPECT_FALSE(w.wizard.txtB->isVisible());
  EXPECT_FALSE(w.wizard.txtC->isVisible());
  EXPECT_FALSE(w.wizard.lblB->isVisible());
  EXPECT_TRUE(w.wizard.lblB->text().isEmpty());
}

TEST(LinkWizard, AdvancedEnabledAgainAfterEmailThenWeb) {
  ShownWizard w("");
  w.Choose(K::Email);
  w.Next();
  EXPECT_FALSE(w.wizard.butAdvanced->isEnabled());
  w.wizard.butBack->click();
  EXPECT_EQ(w.wizard.pageLink->currentWidget(), w.wizard.tab1);
  EXPECT_FALSE(w.wizard.butBack->isEnabled());
  w.Choose(K::Web);
  w.Next();
  EXPECT_TRUE(w.wizard.butAdvanced->isEnabled());
}

TEST(LinkWizard, AdvancedOffersTheTargetOnlyWhereTheAddressUsesIt) {
  for (int k = 0; k < kLinkKindCount; ++k) {
    const K kind = K(k);
    if (kind == K::Email || kind == K::News) continue;
    SCOPED_TRACE(LinkKindText(kind));
    ShownWizard w("");
    w.Choose(kind);
    w.Next();
    w.Next();
    w.wizard.butAdvanced->click();
    EXPECT_EQ(w.wizard.pageLink->currentWidget(), w.wizard.tabAdvanced);
    EXPECT_EQ(w.wizard.txtTarget->isVisible(), kind == K::Web || kind == K::File || kind == K::Gopher);
    EXPECT_EQ(w.wizard.txtPort->isVisible(), kind != K::File);
    w.wizard.butBack->click();
    EXPECT_EQ(w.wizard.pageLink->currentWidget(), w.wizard.tab3);
    EXPECT_TRUE(w.wizard.butFinish->isVisible());
    w.wizard.butBack->click();
    EXPECT_FALSE(w.wizard.butFinish->isVisible());
  }
}

TEST(LinkWizard, TelnetWithPortAndFrame) {
  ShownWizard w("");
  w.Choose(K::Telnet);
  w.Next();
  w.wizard.txtA->setText("srv");
  w.wizard.txtB->setText("u");
  w.wizard.txtC->setText("p");
  EXPECT_EQ(w.wizard.txtC->echoMode(), QLineEdit::Password);
  w.Next();
  w.wizard.butAdvanced->click();
  w.wizard.txtPort->setText("2323");
  w.wizard.butBack->click();
  w.wizard.txtFrame->setText("main");
  w.wizard.butFinish->click();
  EXPECT_EQ(w.wizard.LinkURL, "telnet://u:p@srv:2323");
  EXPECT_EQ(w.wizard.LinkTarget, "main");
}

TEST(LinkWizard, FieldsOfAnotherKindAreLeftOut) {
  // Read as a web address, finished as an email link: only the address counts.
  ShownWizard w("http://srv/docs/page.htm#top");
  w.Choose(K::Email);
  w.Next();
  w.wizard.txtA->setText("ann@example.org");
  w.Next();
  w.wizard.butFinish->click();
  EXPECT_EQ(w.wizard.LinkURL, "mailto:ann@example.org");
}

// The link dialog, its wizard run scripted.
class LinkDialogTest : public ::testing::Test {
 protected:
  TfrmLink dialog;
  std::string wizardURL;     // what the wizard was given
  std::string wizardDesc;
  bool dialogVisibleDuringWizard = false;
  bool dialogOnScreenDuringWizard = true;

  void SetUp() override {
    platform::WatchDialogPlacement();  // as in the program
    dialog.show();
    dialog.txtURL->setText("http://old/");
    dialog.txtDesc->setText("Old");
    dialog.txtFrame->setText("left");
  }
  // The wizard run: notes what it was given, types, and ends.
  void ScriptWizard(std::function<void(TfrmLinkWiz&)> type, platform::ModalResult answer) {
    dialog.RunDialog = [=, this](vorrel::TGradientForm& form) {
      auto& wizard = dynamic_cast<TfrmLinkWiz&>(form);
      wizard.show();
      wizardURL = wizard.InitialURL;
      wizardDesc = wizard.LinkDescription;
      dialogVisibleDuringWizard = dialog.isVisible();
      dialogOnScreenDuringWizard = dialog.frameGeometry().intersects(QRect(0, 0, 4000, 4000));
      type(wizard);
      if (answer == platform::ModalResult::OK) wizard.butFinish->click();
      else wizard.butCancel->click();
      return answer;
    };
  }
};

TEST_F(LinkDialogTest, WizardResultFillsTheFields) {
  const QPoint before = dialog.pos();
  ScriptWizard(
      [](TfrmLinkWiz& w) {
        w.butNext->click();
        w.txtA->setText("new");
        w.butNext->click();
        w.txtDescription->setText("New");
        w.txtFrame->setText("main");
      },
      platform::ModalResult::OK);
  dialog.SpeedButton1->click();
  EXPECT_EQ(wizardURL, "http://old/");
  EXPECT_EQ(wizardDesc, "Old");
  // Out of sight, but still shown: its modal run goes on.
  EXPECT_TRUE(dialogVisibleDuringWizard);
  EXPECT_FALSE(dialogOnScreenDuringWizard);
  EXPECT_EQ(dialog.pos(), before);
  EXPECT_EQ(dialog.txtURL->text(), "http://new/");
  EXPECT_EQ(dialog.txtDesc->text(), "New");
  EXPECT_EQ(dialog.txtFrame->text(), "main");
  dialog.butOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.LinkURL, "http://new/");
  EXPECT_EQ(dialog.LinkDescription, "New");
  EXPECT_EQ(dialog.LinkTarget, "main");
}

// The link dialog and the picture dialog go out of sight while their wizard
// runs; it opens where they stood.
TEST(LinkWizardPlacement, TheWizardOpensWhereItsDialogStood) {
  platform::WatchDialogPlacement();  // every dialog centred over its owner, as in the program
  TfrmLink link;
  TfrmImage picture;
  struct Case {
    vorrel::TGradientForm* dialog;
    TModalRun* run;
    QAbstractButton* button;
  };
  const Case cases[] = {
      {&link, &link.RunDialog, link.SpeedButton1},
      {&picture, &picture.RunDialog, picture.btnWizard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog->Caption());
    c.dialog->show();
    c.dialog->move(150, 100);
    QApplication::processEvents();
    const QPoint centre = c.dialog->geometry().center();
    QRect placed;
    *c.run = [&](vorrel::TGradientForm& wizard) {
      wizard.show();
      QApplication::processEvents();
      placed = wizard.geometry();
      return platform::ModalResult::Cancel;
    };
    c.button->click();
    EXPECT_LE((placed.center() - centre).manhattanLength(), 2) << placed.x() << "," << placed.y();
  }
}

TEST_F(LinkDialogTest, CancelledWizardLeavesTheFields) {
  ScriptWizard(
      [](TfrmLinkWiz& w) {
        w.butNext->click();
        w.txtA->setText("changed");
      },
      platform::ModalResult::Cancel);
  dialog.SpeedButton1->click();
  EXPECT_EQ(dialog.txtURL->text(), "http://old/");
  EXPECT_EQ(dialog.txtDesc->text(), "Old");
  EXPECT_EQ(dialog.txtFrame->text(), "left");
}

TEST_F(LinkDialogTest, EmptiedDescriptionInTheWizardKeepsTheDialogs) {
  ScriptWizard(
      [](TfrmLinkWiz& w) {
        w.butNext->click();
        w.butNext->click();
        w.txtDescription->clear();
        w.txtFrame->clear();
      },
      platform::ModalResult::OK);
  dialog.SpeedButton1->click();
  EXPECT_EQ(dialog.txtDesc->text(), "Old");
  EXPECT_EQ(dialog.txtFrame->text(), "left");
  EXPECT_EQ(dialog.txtURL->text(), "http://old/");
}

TEST_F(LinkDialogTest, CancelKeepsTheResults) {
  dialog.LinkURL = "u";
  dialog.LinkDescription = "d";
  dialog.LinkTarget = "t";
  dialog.txtURL->setText("typed");
  dialog.txtDesc->setText("typed");
  dialog.txtFrame->setText("typed");
  dialog.butCancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.LinkURL, "u");
  EXPECT_EQ(dialog.LinkDescription, "d");
  EXPECT_EQ(dialog.LinkTarget, "t");
}

TEST_F(LinkDialogTest, SuperscriptAndSubscriptAtMostOneDown) {
  dialog.btnSuperScript->click();
  EXPECT_TRUE(dialog.btnSuperScript->isChecked());
  dialog.btnSubscript->click();
  EXPECT_TRUE(dialog.btnSubscript->isChecked());
  EXPECT_FALSE(dialog.btnSuperScript->isChecked());
  dialog.btnSubscript->click();
  EXPECT_FALSE(dialog.btnSubscript->isChecked());
  EXPECT_FALSE(dialog.btnSuperScript->isChecked());
  EXPECT_EQ(dialog.cmbSize->count(), 21);
  EXPECT_EQ(dialog.cmbSize->itemText(0), "+1");
  EXPECT_EQ(dialog.cmbSize->itemText(20), "7");
}

}  // namespace
}  // namespace tableform
