// The text, link and picture editors with their dialogs, scripted through the
// modal-run hook, and the font sizes and picture references they use.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <unistd.h>

#include "common/ui/vorredit.h"
#include "platform/dialogs.h"
#include "tableform/html/picturefiles.h"
#include "tableform/model/bevelpanel.h"
#include "tableform/model/controls.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/url.h"
#include "tableform/ui/contenteditors.h"
#include "tableform/ui/linkdialog.h"
#include "tableform/ui/linkwizard.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/fontlist.h"

namespace tableform {
namespace {

using platform::ModalResult;

TEST(FontPointsTest, SizeTextsGiveTheirPointSizes) {
  // With a base of 11, "+2" gives 18 and "-1" gives 9, while "9" and "+9" both stop at 30 and "0"
  // and "-7" both stop at 7. Text that is not a number, such as "big", gives the base 11, and so
  // does "3".
  const std::pair<const char*, int> cases[] = {{"+2", 18}, {"-1", 9}, {"9", 30}, {"0", 7},
                                               {"big", 11}, {"3", 11}, {"+9", 30}, {"-7", 7}};
  for (const auto& [text, points] : cases) EXPECT_EQ(FontPointsOf(text, 11), points) << text;
  // An empty size gives back whatever base is passed, as the 11 and 12 cases show.
  EXPECT_EQ(FontPointsOf("", 11), 11);
  EXPECT_EQ(FontPointsOf("", 12), 12);
}

TEST(PictureReferenceTest, ReferencesAreMadeAndResolvedWithAndWithoutADocument) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  // "elsewhere" becomes the working directory later, so a relative name cannot be found from there
  // by chance.
  ASSERT_TRUE(QDir(dir.path()).mkpath("web/pics") && QDir(dir.path()).mkpath("elsewhere"));
  const std::string picture = root + "/web/pics/Logo.GIF";
  // The pixels are written as PNG under a .GIF name; only the paths are compared below, and the
  // upper-case extension shows that case is kept.
  QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(picture), "PNG");
  const std::string document = root + "/web/index.htm";

  // With a document, the reference is the picture's path relative to the document's folder.
  EXPECT_EQ(PictureReference(picture, document), "pics/Logo.GIF");
  EXPECT_EQ(PictureReference(picture, ""), "file://" + picture);
  EXPECT_EQ(PictureFile("file://" + picture, ""), picture);
  // A relative reference is found through the document, wherever the program runs.
  char cwd[4096];
  // The working directory is saved so it can be restored before any expectation runs.
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // From here a relative lookup that ignored the document would miss the picture.
  ASSERT_EQ(chdir((root + "/elsewhere").c_str()), 0);
  const std::string found = PictureFile("pics/Logo.GIF", document);
  const std::string unresolved = PictureFile("pics/Logo.GIF", "");
  // Restored first, so later tests run from the original directory even if the expectations below
  // fail.
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(found, picture);
  // Without a document, the relative name does not resolve to the picture.
  EXPECT_NE(unresolved, picture);
}

// The text and link dialogs offer each font family once, by the name a person
// knows it by ("C059", not "C059 [UKWN]" and "C059 [URW]").
TEST(FontListTest, TheDialogsNameEachFamilyOnce) {
  // Both dialogs are built directly and never shown, since only the contents of their font lists
  // are checked.
  TTextform text;
  TfrmLink link;
  for (QComboBox* list : {text.cmbFont, link.cmbFont}) {
    // Each failure is labelled with the class of the dialog whose list was being checked.
    SCOPED_TRACE(list->window()->metaObject()->className());
    testsupport::ExpectFamilyNamesOnce(*list);
  }
}

// A run that shows the dialog, lets the test work its controls, and presses
// OK or Cancel; OK counts only when the dialog accepted it.
TObjectEditing Scripted(std::function<void(vorrel::TGradientForm&)> work, ModalResult answer) {
  TObjectEditing editing;
  // The lambda copies work and answer, so the returned editing stays valid after the caller's
  // arguments are gone.
  editing.Run = [work, answer](vorrel::TGradientForm& dialog) {
    dialog.show();
    if (work) work(dialog);
    // Cancel returns without pressing any button; the dialog is left to the editor that ran it.
    if (answer != ModalResult::OK) return ModalResult::Cancel;
    dialog.findChild<QPushButton*>("butOK")->click();
    // The result is read after the click, so an OK that the dialog refuses, such as one with a bad
    // number, reports Cancel.
    return dialog.result() == QDialog::Accepted ? ModalResult::OK : ModalResult::Cancel;
  };
  return editing;
}

class TextEditorTest : public ::testing::Test {
 protected:
  TBevelPanel cell;
  // The text is a child of the cell, and the QPointer goes null once an editor deletes it; that is
  // how the tests see a removal.
  QPointer<THTMLText> text = new THTMLText(&cell);
  // The scripted dialogs supply the answers for colour and file pickers and record what was shown.
  platform::ScriptedDialogs script;
};

TEST_F(TextEditorTest, SizeColourAndStylesGoBackToTheText) {
  text->SetCaption("old");
  text->SetHTMLColor("red");  // a colour name
  text->SetFontColor(0x0000FFu);
  text->SetFace("Arial, Helvetica");
  text->SetHTMLSize("+2");
  // Both flags are set, but the dialog shows only Sub checked, as the expectations for sub and sup
  // below require.
  text->SetSup(true);
  text->SetSub(true);
  std::string shownFace, shownSize, memo;
  // The starting values are the opposite of the expected ones, so passing checks prove the script
  // ran.
  bool sup = true, sub = false;
  // The false flag keeps Cancel from removing the text; the later test passes true for a freshly
  // dropped text.
  ShowTextEditor(*text, false, Scripted([&](vorrel::TGradientForm& d) {
    auto& f = static_cast<TTextform&>(d);
    shownFace = f.cmbFont->currentText().toStdString();
    shownSize = f.cmbSize->currentText().toStdString();
    memo = f.memText->Text();
    sup = f.btnSuperScript->isChecked();
    sub = f.btnSubscript->isChecked();
    f.memText->setPlainText("new text");
    // A checked Bold reaches both the stored flag and the widget's font.
    f.btnBold->setChecked(true);
  }, ModalResult::OK));
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(shownFace, "Arial, Helvetica");  // not in the list, kept as it is
  EXPECT_EQ(shownSize, "+2");
  EXPECT_EQ(memo, "old");
  EXPECT_TRUE(sub);
  EXPECT_FALSE(sup);
  EXPECT_EQ(text->Caption(), "new text");
  EXPECT_EQ(text->GetFace(), "Arial, Helvetica");
  EXPECT_EQ(text->GetHTMLSize(), "+2");
  // "+2" on the base of 11 gives 18, as in the font size cases above.
  EXPECT_EQ(text->font().pointSize(), 18);
  EXPECT_EQ(text->GetHTMLColor(), "red");  // untouched, so the name survives
  EXPECT_TRUE(text->GetBold() && text->font().bold());
  EXPECT_TRUE(text->GetSub());
  EXPECT_FALSE(text->GetSup());

  // An empty size stores nothing and shows 11 point; a removed colour
  // stores none and shows the default text colour; Sup pressed lets Sub up.
  ShowTextEditor(*text, false, Scripted([](vorrel::TGradientForm& d) {
    auto& f = static_cast<TTextform&>(d);
    f.cmbSize->setEditText("");
    // SpeedButton1 is the button that removes the colour.
    f.SpeedButton1->click();
    f.btnSuperScript->setChecked(true);
  }, ModalResult::OK));
  EXPECT_EQ(text->GetHTMLSize(), "");
  EXPECT_EQ(text->font().pointSize(), 11);
  EXPECT_EQ(text->GetHTMLColor(), "");
  // With no colour stored, the text falls back to clBtnText.
  EXPECT_EQ(text->FontColor(), vorrel::clBtnText);
  EXPECT_TRUE(text->GetSup());
  EXPECT_FALSE(text->GetSub());

  // A picked colour is stored as six digits.
  script.colourAnswers = {0x112233u};
  ShowTextEditor(*text, false, Scripted([](vorrel::TGradientForm& d) {
    static_cast<TTextform&>(d).btnColor->click();
  }, ModalResult::OK));
  EXPECT_EQ(text->GetHTMLColor(), "112233");
  // The stored digits map to the components 0x11, 0x22 and 0x33.
  EXPECT_EQ(ToQColor(text->FontColor()), QColor(0x11, 0x22, 0x33));
}

TEST_F(TextEditorTest, EmptyTextOrCancelledNewTextIsRemoved) {
  text->SetCaption("keep");
  // Cancel on existing text returns false and leaves the caption untouched.
  EXPECT_FALSE(ShowTextEditor(*text, false, Scripted(nullptr, ModalResult::Cancel)));
  EXPECT_EQ(text->Caption(), "keep");
  EXPECT_TRUE(ShowTextEditor(*text, false, Scripted([](vorrel::TGradientForm& d) {
    // An empty memo with OK deletes the text object, and the call returns true.
    static_cast<TTextform&>(d).memText->setPlainText("");
  }, ModalResult::OK)));
  EXPECT_TRUE(text.isNull());
  QPointer<THTMLText> dropped = new THTMLText(&cell);
  // With true marking new text, even Cancel removes it and returns true.
  EXPECT_TRUE(ShowTextEditor(*dropped, true, Scripted(nullptr, ModalResult::Cancel)));
  EXPECT_TRUE(dropped.isNull());
}

TEST(LinkValuesTest, OkTakesTheDialogsValues) {
  TBevelPanel cell;
  auto* link = new TURL(&cell);
  TLinkValues f;
  f.URL = "http://a.example/";
  // An empty size gives links 12 point.
  f.Size = "";
  EXPECT_TRUE(ApplyLinkValues(*link, f));
  // With no description, the URL serves as both the link text and the caption.
  EXPECT_EQ(link->GetLinkText(), "http://a.example/");  // an empty description
  EXPECT_EQ(link->Caption(), "http://a.example/");
  EXPECT_EQ(link->font().pointSize(), 12);
  EXPECT_TRUE(link->font().underline());
  f.Description = "A";
  // "-1" gives 9 point here.
  f.Size = "-1";
  f.Target = "_top";
  EXPECT_TRUE(ApplyLinkValues(*link, f));
  EXPECT_EQ(link->Caption(), "A");
  EXPECT_EQ(link->GetTarget(), "_top");
  EXPECT_EQ(link->font().pointSize(), 9);
  link->SetSup(true);
  link->SetSub(true);
  EXPECT_FALSE(LinkValuesOf(*link).Sup);
  // With both flags set, Sub wins, as in the text dialog.
  EXPECT_TRUE(LinkValuesOf(*link).Sub);
  f.URL = " ";
  f.Description = "  ";
  // URL and description that are only spaces make ApplyLinkValues return false; the same input
  // makes ShowURLEditor remove the link.
  EXPECT_FALSE(ApplyLinkValues(*link, f));
}

TEST(LinkEditorTest, TheLinkDialogFillsAndWritesTheLink) {
  TBevelPanel cell;
  QPointer<TURL> link = new TURL(&cell);
  link->SetHref("old.htm");
  link->SetLinkText("Old");
  link->SetFace("Arial, Helvetica");
  link->SetSup(true);
  link->SetSub(true);
  std::string shown;
  // sup starts true, so the expected false shows that the dialog left Super unchecked.
  bool sup = true;
  ShowURLEditor(*link, false, Scripted([&](vorrel::TGradientForm& d) {
    auto& f = static_cast<TfrmLink&>(d);
    shown = (f.txtURL->text() + "|" + f.txtDesc->text() + "|" + f.cmbFont->currentText()).toStdString();
    sup = f.btnSuperScript->isChecked();
    f.txtURL->setText("new.htm");
    // A cleared description makes the link text and caption fall back to the new URL.
    f.txtDesc->setText("");
    f.txtFrame->setText("main");
  }, ModalResult::OK));
  EXPECT_EQ(shown, "old.htm|Old|Arial, Helvetica");
  EXPECT_FALSE(sup);
  ASSERT_FALSE(link.isNull());
  EXPECT_EQ(link->GetHref(), "new.htm");
  EXPECT_EQ(link->GetLinkText(), "new.htm");
  EXPECT_EQ(link->Caption(), "new.htm");
  EXPECT_EQ(link->GetTarget(), "main");
  EXPECT_EQ(link->GetFace(), "Arial, Helvetica");
  // No size was ever set, so the link gets the 12 point seen for an empty size.
  EXPECT_EQ(link->font().pointSize(), 12);
  EXPECT_TRUE(link->font().underline());

  // Cancel keeps an existing link; blank URL and description remove it.
  EXPECT_FALSE(ShowURLEditor(*link, false, Scripted(nullptr, ModalResult::Cancel)));
  EXPECT_TRUE(ShowURLEditor(*link, false, Scripted([](vorrel::TGradientForm& d) {
    auto& f = static_cast<TfrmLink&>(d);
    f.txtURL->setText(" ");
    f.txtDesc->setText(" ");
  }, ModalResult::OK)));
  EXPECT_TRUE(link.isNull());
  QPointer<TURL> dropped = new TURL(&cell);
  // A new link that is cancelled is removed, and the call returns true.
  EXPECT_TRUE(ShowURLEditor(*dropped, true, Scripted(nullptr, ModalResult::Cancel)));
  EXPECT_TRUE(dropped.isNull());
}

class ImageEditorTest : public ::testing::Test {
 protected:
  // Each test gets a 40 by 30 red picture at web/pics/Logo.GIF; the index.htm next to it is never
  // created, because only its path is used.
  void SetUp() override {
    ASSERT_TRUE(QDir(dir.path()).mkpath("web/pics"));
    picture = dir.path().toStdString() + "/web/pics/Logo.GIF";
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "PNG"));
    document = dir.path().toStdString() + "/web/index.htm";
  }
  // The lambda hands TfrmImage to the test, and TableFile makes picture references relative to the
  // document.
  TObjectEditing Editing(std::function<void(TfrmImage&)> work, ModalResult answer) {
    TObjectEditing e = Scripted([work](vorrel::TGradientForm& d) {
      if (work) work(static_cast<TfrmImage&>(d));
    }, answer);
    e.TableFile = document;
    return e;
  }

  // dir is declared first, so it is removed last, after the cell and the paths that point into it.
  QTemporaryDir dir;
  std::string picture, document;
  TBevelPanel cell;
  platform::ScriptedDialogs script;
};

TEST_F(ImageEditorTest, BrowsingFillsTheFieldsAndOkLoadsThePicture) {
  QPointer<THTMLImage> image = new THTMLImage(&cell);
  // This path is what the file picker returns when spdImgFile is clicked.
  script.fileAnswers = {picture};
  std::string height, width;
  ShowImageEditor(*image, Editing([&](TfrmImage& f) {
    f.spdImgFile->click();
    // The fields are read right after browsing, so they show the picture's own 30 by 40.
    height = f.txtImgHeight->text().toStdString();
    width = f.txtImgWidth->text().toStdString();
    f.txtImgDesc->setText("logo");
    // An empty border is stored as -1.
    f.editBorderWidth->setText("");
    f.txtImgWidth->setText("44");
    f.cmbAlignment->setEditText("Left");
  }, ModalResult::OK));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(height, "30");
  EXPECT_EQ(width, "40");
  EXPECT_EQ(image->GetSrc(), "pics/Logo.GIF");  // the file's case kept
  EXPECT_EQ(image->GetLocalFile(), picture);
  EXPECT_EQ(image->size(), QSize(40, 30));
  EXPECT_EQ(image->GetAlt(), "logo");
  EXPECT_EQ(image->GetBorder(), -1);
  EXPECT_EQ(image->GetImgWidth(), 44);
  // The height keeps the browsed 30 while the width takes the typed 44.
  EXPECT_EQ(image->GetImgHeight(), 30);
  EXPECT_EQ(image->GetImgAlign(), "Left");
  ASSERT_FALSE(script.shown.empty());
  // The picker's recorded caption carries a GIF pattern that matches either letter case.
  EXPECT_NE(script.shown[0].caption.find("*.[gG][iI][fF]"), std::string::npos);

  // Without a document the reference is the file's URL.
  script.fileAnswers = {picture};
  std::string reference;
  TObjectEditing noDocument = Editing([&](TfrmImage& f) {
    f.spdImgFile->click();
    reference = f.txtImgFileName->text().toStdString();
  }, ModalResult::Cancel);
  // TableFile is cleared after Editing has set it, so this run has no document.
  noDocument.TableFile.clear();
  ShowImageEditor(*image, noDocument);
  EXPECT_EQ(reference, "file://" + picture);
}

TEST_F(ImageEditorTest, AMissingFileShowsTheBrokenPictureAndKeepsTheReference) {
  QPointer<THTMLImage> image = new THTMLImage(&cell);
  image->SetSrc("pics/gone.gif");
  image->SetLocalFile(dir.path().toStdString() + "/web/pics/gone.gif");
  QSize preview;
  ShowImageEditor(*image, Editing([&](TfrmImage& f) { preview = f.pmiPreview->size(); }, ModalResult::OK));
  ASSERT_FALSE(image.isNull());
  // A missing file shows the broken picture's fixed size, which is 25 by 28, both in the preview
  // and on the control.
  const QSize broken(TImageControl::BrokenWidth, TImageControl::BrokenHeight);
  EXPECT_EQ(preview, broken);
  EXPECT_EQ(image->size(), broken);
  EXPECT_EQ(broken, QSize(25, 28));
  // The reference is kept even though its file is gone.
  EXPECT_EQ(image->GetSrc(), "pics/gone.gif");
}

TEST_F(ImageEditorTest, ABadNumberKeepsTheDialogOpenWithNothingWritten) {
  QPointer<THTMLImage> image = new THTMLImage(&cell);
  image->SetAlt("before");
  image->SetSrc("pics/Logo.GIF");
  bool stayedOpen = false;
  ShowImageEditor(*image, Editing([&](TfrmImage& f) {
    f.txtImgDesc->setText("after");
    f.txtImgHeight->setText("99999999999");  // pasted, too large
    // OK is pressed inside the script; the bad height keeps the dialog open and shows one message
    // naming the value.
    f.butOK->click();
    stayedOpen = f.result() != QDialog::Accepted;
    // Once the height is fixed, the OK pressed by Scripted succeeds and writes both fields.
    f.txtImgHeight->setText("12");
  }, ModalResult::OK));
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_NE(script.messages()[0].find("99999999999"), std::string::npos);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image->GetAlt(), "after");
  EXPECT_EQ(image->GetImgHeight(), 12);

  // Dismissed while still bad: nothing is written.
  ShowImageEditor(*image, Editing([&](TfrmImage& f) {
    f.txtImgDesc->setText("lost");
    // The width "1x" is still bad when Scripted presses OK, so the dialog refuses it and the alt
    // text "lost" is never written.
    f.txtImgWidth->setText("1x");
  }, ModalResult::OK));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image->GetAlt(), "after");
}

TEST_F(ImageEditorTest, DocumentBrowseAndTheLinkWizardFillTheDocumentField) {
  TfrmImage dialog;
  dialog.DocumentFile = document;
  std::string initial;
  // RunDialog stands in for running the link wizard: it records the wizard's starting URL and
  // answers with a mail link.
  dialog.RunDialog = [&](vorrel::TGradientForm& d) {
    auto& wizard = static_cast<TfrmLinkWiz&>(d);
    initial = wizard.InitialURL;
    wizard.LinkURL = "mailto:ann@example.com";
    return ModalResult::OK;
  };
  dialog.show();
  script.fileAnswers = {dir.path().toStdString() + "/web/Sub/Page.HTML"};
  // Here SpeedButton1 browses for the document, and the chosen page becomes a path relative to the
  // document's folder, with its case kept.
  dialog.SpeedButton1->click();
  EXPECT_EQ(dialog.txtImgURL->text().toStdString(), "Sub/Page.HTML");
  ASSERT_FALSE(script.shown.empty());
  // back() picks the most recently shown picker, the one for HTML pages.
  EXPECT_NE(script.shown.back().caption.find("*.[hH][tT][mM][lL]"), std::string::npos);
  dialog.btnWizard->click();
  EXPECT_EQ(initial, "Sub/Page.HTML");
  EXPECT_EQ(dialog.txtImgURL->text().toStdString(), "mailto:ann@example.com");
  // The image dialog stays open after the wizard closes.
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ImageEditorTest, CancelRemovesOnlyAPictureThatOpenedBlank) {
  // Dropped (all blank): removed on Cancel, whatever was browsed.
  QPointer<THTMLImage> dropped = new THTMLImage(&cell);
  script.fileAnswers = {picture};
  // Removal makes the call return true.
  EXPECT_TRUE(ShowImageEditor(*dropped, Editing([](TfrmImage& f) { f.spdImgFile->click(); }, ModalResult::Cancel)));
  EXPECT_TRUE(dropped.isNull());
  // Any of the fields set: kept, unchanged.
  QPointer<THTMLImage> kept = new THTMLImage(&cell);
  kept->SetImgAlign("Top");
  // The alignment makes the picture count as set, so Cancel keeps it, drops the typed description
  // and returns false.
  EXPECT_FALSE(ShowImageEditor(*kept, Editing([](TfrmImage& f) { f.txtImgDesc->setText("x"); }, ModalResult::Cancel)));
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(kept->GetAlt(), "");
  // OK with an empty file name removes it.
  EXPECT_TRUE(ShowImageEditor(*kept, Editing(nullptr, ModalResult::OK)));
  EXPECT_TRUE(kept.isNull());
}

}  // namespace
}  // namespace tableform
