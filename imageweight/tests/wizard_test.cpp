/*
 * Tests drive the image-weight wizard (TSkellet) the way a user would, finding its buttons, lists
 * and labels by object name, answering its file dialogs from queued scripted answers, and then
 * checking output files, labels, focus and page indexes. The fixture builds a small site in a
 * temporary folder with two pages, a noisy JPEG and a flat GIF, and snapshots it before each test.
 * Each test starts on page 0 and moves with Next: load pages on page 1, set the size threshold and
 * output folder on page 2, then pick a mode on page 3. Remove goes straight to the results on page
 * 6. LowSrc or Replace go through page 4, where Auto leads to page 6 and Manual to page 5. Most
 * tests end by checking that the source site is byte-for-byte unchanged.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <random>

#include "common/ui/mousetrackbar.h"
#include "imageweight/ui/wizard.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/tabwalk.h"
#include "platform/qtdialogs/desktop.h"
#include "platform/pictures/picture.h"

using namespace imageweight;

namespace {

// Maps each file path under the folder, relative to it and including hidden files and subfolders,
// to its full contents, so comparing two snapshots with == catches any added, removed or altered
// file.
std::map<std::string, std::string> Snapshot(const QString& folder) {
  std::map<std::string, std::string> out;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    out[QDir(folder).relativeFilePath(path).toStdString()] = f.readAll().toStdString();
  }
  return out;
}

// Creates the parent folders from the text before the last '/', then writes the bytes. ASSERT_TRUE
// can only return from this void helper, so a failed open ends Put and not the calling test.
void Put(const std::string& path, const std::string& bytes) {
  QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), qint64(bytes.size()));
}

// Random pixels from a fixed seed give the same large, poorly compressing JPEG on every run, so a
// lower-quality re-encode of it comes out smaller.
std::string NoiseJpeg() {
  QImage img(160, 120, QImage::Format_RGB32);
  std::mt19937 rng(7);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(rng() % 256, rng() % 256, rng() % 256));
  return platform::StandardJpegEncoder().Encode(img, 100);
}

// A single flat colour encodes to a small GIF, which the automatic run later copies unchanged.
std::string SmallGif() {
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(qRgb(250, 250, 0));
  return platform::EncodeGif(img);
}

// Members are built in declaration order, so the scripted dialogs exist before the wizard and are
// destroyed after it.
class Wizard : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  platform::ScriptedDialogs dialogs;
  TSkellet wizard;
  std::string site, out;
  std::map<std::string, std::string> before;
  std::string photo = NoiseJpeg();

  void SetUp() override {
    site = dir.path().toStdString() + "/site";
    out = dir.path().toStdString() + "/out";
    QDir().mkpath(QString::fromStdString(out));
    // index.htm references the GIF through BACKGROUND and the photo through an IMG tag and a
    // commented-out tag. more.htm spells the photo path with a backslash and points to a file that
    // does not exist.
    Put(site + "/index.htm", "<HTML><BODY BACKGROUND=\"img/back.gif\"><IMG SRC=\"img/photo.jpg\" alt=photo>"
                             "<!-- <img src=img/photo.jpg> --></BODY></HTML>");
    Put(site + "/more.htm", "<p><img src=img\\photo.jpg> <img src=missing.gif></p>");
    Put(site + "/img/photo.jpg", photo);
    Put(site + "/img/back.gif", SmallGif());
    before = Snapshot(QString::fromStdString(site));
    wizard.show();
  }
  // Records a failure that names the widget but still returns the pointer.
  template <class T = QWidget> T* Find(const char* name) {
    T* w = wizard.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Next() { Find<QPushButton>("NextButt")->click(); }
  std::string Label(const char* name) { return Find<QLabel>(name)->text().toStdString(); }
  // Returns the marker "<missing>" for an unreadable file, so a comparison fails with a readable
  // value.
  std::string Out(const std::string& name) {
    QFile f(QString::fromStdString(out + "/" + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
  }
  // Through the pages up to the mode page, threshold 1 KB.
  void ChooseSite() {
    Next();
    // Next stays disabled on the page-selection page until pages are loaded.
    EXPECT_FALSE(Find<QPushButton>("NextButt")->isEnabled());
    // The answer is queued before the click because the button opens the file-list dialog, which
    // takes the next queued answer.
    dialogs.fileListAnswers.push_back(std::vector<std::string>{site + "/more.htm", site + "/index.htm"});
    Find<QPushButton>("btnLoadFiles")->click();
    Next();
    Find<QSpinBox>("txtMinSize")->setValue(1);
    dialogs.fileAnswers.push_back(out);
    Find<QPushButton>("btnSaveBustedFiles")->click();
    Next();
    ASSERT_EQ(wizard.PageIndex(), 3);
  }
};

}  // namespace

// As shown in the program: the wizard starts on Next, so Enter goes on
// rather than opening Help, and Tab leaves every control of the page.
TEST(WizardKeyboard, StartsOnNextAndEnterGoesOn) {
  platform::ScriptedDialogs dialogs;
  platform::WatchDialogPlacement();
  TSkellet wizard;
  wizard.show();
  QApplication::setActiveWindow(&wizard);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
  auto* next = wizard.findChild<QPushButton*>("NextButt");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(wizard.focusWidget(), next);
  const std::vector<QWidget*> walk = testsupport::WalkTab(&wizard);
  // Help appears exactly once in the Tab cycle: it is reachable, but Enter must not trigger it.
  EXPECT_EQ(std::count(walk.begin(), walk.end(), wizard.findChild<QPushButton*>("btnHelp")), 1);
  ASSERT_EQ(wizard.focusWidget(), next);
  QTest::keyClick(next, Qt::Key_Return);
  // The button shows its pressed look before it clicks.
  EXPECT_TRUE(QTest::qWaitFor([&] { return wizard.PageIndex() != 0; }, 5000));
  EXPECT_EQ(wizard.PageIndex(), 1);
  EXPECT_TRUE(dialogs.shown.empty()) << "Enter asked for help";
}

// As shown in the program, Tab leaves each control of every page and reaches
// every one.
TEST(WizardKeyboard, TabReachesEveryControlOfEveryPage) {
  platform::ScriptedDialogs dialogs;
  platform::WatchDialogPlacement();
  TSkellet wizard;
  wizard.show();
  auto* pages = wizard.findChild<QStackedWidget*>();
  ASSERT_NE(pages, nullptr);
  testsupport::ExpectTabReachesEveryControlOnEachPage(&wizard, pages, wizard.findChild<QPushButton*>("NextButt"));
}

TEST_F(Wizard, ListsThePicturesAndWeighsThem) {
  // Stores the host's document folder so the open dialog starts there, as checked below.
  platform::TRegIniFile("Software\\Vorrel\\Brannic").WriteString("Options\\Directories", "DocumentDir", site);
  Next();
  dialogs.fileListAnswers.push_back(std::vector<std::string>{site + "/more.htm", site + "/index.htm"});
  Find<QPushButton>("btnLoadFiles")->click();
  EXPECT_EQ(dialogs.shown.back().initial, site);  // the host's document folder
  const auto* list = Find<QListWidget>("lstFilestoBust");
  std::vector<std::string> rows;
  for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
  // The pages are chosen in reverse but listed sorted, each followed by its pictures indented two
  // spaces. The commented-out tag adds nothing, and the photo is listed once, under index.htm,
  // even though more.htm spells it "img\photo.jpg".
  EXPECT_EQ(rows, (std::vector<std::string>{"index.htm", "  img/back.gif", "  img/photo.jpg", "more.htm",
                                            "  missing.gif"}));
  EXPECT_EQ(wizard.BaseFolder(), site);
  std::int64_t total = 0;
  for (const auto& [name, bytes] : before) total += std::int64_t(bytes.size());
  // The total covers every file in the site, both pages and both pictures, and is integer-divided
  // by 1024 with "Kb" appended.
  EXPECT_EQ(Label("lblTotalSize"), std::to_string(total / 1024) + "Kb");
  EXPECT_EQ(wizard.List().Entries()[4].mark, Mark::Missing);
  // Unchecking the photo lowers the total at once.
  wizard.lstFilestoBustClick(2);
  EXPECT_EQ(Label("lblTotalSize"), std::to_string((total - std::int64_t(photo.size())) / 1024) + "Kb");
  wizard.lstFilestoBustClick(2);
  // Page 3 wants an output folder other than the site's.
  Next();
  // This Next tries to leave the output-folder page with no folder set.
  Next();
  EXPECT_EQ(dialogs.shown.back().text, "Please enter a destination directory for the busted files.");
  EXPECT_EQ(dialogs.shown.back().caption, "No directory specified");
  // The site folder with a trailing "/" still counts as the base folder and is refused.
  dialogs.fileAnswers.push_back(site + "/");
  Find<QPushButton>("btnSaveBustedFiles")->click();
  Next();
  EXPECT_EQ(dialogs.messages().back(), "Please choose a destination directory other than the Base Directory.");
  EXPECT_EQ(wizard.PageIndex(), 2);
  // Removing a page rebuilds the list from the rest.
  Find<QListWidget>("lstFilestoBust")->setCurrentRow(3);
  wizard.btnDeleteClick();
  EXPECT_EQ(wizard.Pages(), std::vector<std::string>{site + "/index.htm"});
  EXPECT_EQ(Find<QListWidget>("lstFilestoBust")->count(), 3);
}

// A folder typed into the output box is used as a chosen one is: Next goes
// on, and the box shows the whole folder it names (no trailing "/", made
// absolute); blanks alone are no folder.
TEST_F(Wizard, AFolderTypedIntoTheOutputBoxIsUsed) {
  Next();
  dialogs.fileListAnswers.push_back(std::vector<std::string>{site + "/index.htm"});
  Find<QPushButton>("btnLoadFiles")->click();
  Next();
  auto* box = Find<QLineEdit>("txtBustedFileDirectory");
  box->setFocus();
  // Three spaces count as no folder and bring up the same prompt.
  QTest::keyClicks(box, "   ");
  Next();
  EXPECT_EQ(dialogs.shown.back().caption, "No directory specified");
  EXPECT_EQ(wizard.PageIndex(), 2);
  box->clear();
  // "site/../out//" must resolve to the out folder, shown absolute with no trailing slash.
  QTest::keyClicks(box, QString::fromStdString(dir.path().toStdString() + "/site/../out//"));
  // No new dialog may appear after this count is taken.
  const size_t asked = dialogs.shown.size();
  Next();
  EXPECT_EQ(dialogs.shown.size(), asked) << dialogs.shown.back().text;
  EXPECT_EQ(wizard.PageIndex(), 3);
  EXPECT_EQ(box->text().toStdString(), out);
  Find<QRadioButton>("optRemove")->click();
  Next();
  EXPECT_EQ(wizard.PageIndex(), 6);
  EXPECT_NE(Out("index.htm"), "<missing>") << "the page was not written into the typed folder";
}

TEST_F(Wizard, RunsAllThreeModesAndLeavesTheSiteAlone) {
  ChooseSite();
  // Remove all images: the pages lose their listed picture tags.
  Find<QRadioButton>("optRemove")->click();
  Next();
  EXPECT_EQ(wizard.PageIndex(), 6);
  // The IMG tag is removed with all its attributes. The BACKGROUND attribute and the commented-out
  // tag stay as written.
  EXPECT_EQ(Out("index.htm"), "<HTML><BODY BACKGROUND=\"img/back.gif\"><!-- <img src=img/photo.jpg> --></BODY></HTML>");
  // Both tags in more.htm go, including the one whose file is missing, while the text between them
  // stays.
  EXPECT_EQ(Out("more.htm"), "<p> </p>");
  // This label writes " Kb" with a space, unlike the total label.
  EXPECT_EQ(Label("lblBustedSize"), std::to_string((Out("index.htm").size() + Out("more.htm").size()) / 1024) + " Kb");
  EXPECT_TRUE(Find<QPushButton>("BackButt")->isEnabled());

  // Back to the mode page; automatic busting with LOWSRC previews.
  Find<QPushButton>("BackButt")->click();
  ASSERT_EQ(wizard.PageIndex(), 3);
  Find<QRadioButton>("optLowSrc")->click();
  Next();
  Find<QRadioButton>("optAuto")->click();
  Next();
  EXPECT_EQ(wizard.PageIndex(), 6);
  // Originals are copied unchanged. The preview is named with "_sm" before the extension, keeps
  // the 160x120 size and has fewer bytes.
  EXPECT_EQ(Out("img/photo.jpg"), photo);
  EXPECT_EQ(Out("img/back.gif"), before["img/back.gif"]);
  const std::string small = Out("img/photo_sm.jpg");
  ASSERT_NE(small, "<missing>");
  EXPECT_LT(small.size(), photo.size());
  EXPECT_EQ(platform::DecodePicture(small).size(), QSize(160, 120));
  // LOWSRC is added after the tag's existing attributes, using the same path spelling the tag
  // already uses.
  EXPECT_NE(Out("index.htm").find("<IMG SRC=\"img/photo.jpg\" alt=photo LOWSRC=\"img/photo_sm.jpg\">"),
            std::string::npos);
  // The page's own spelling of the reference.
  EXPECT_EQ(Out("more.htm"), "<p><img src=img\\photo.jpg LOWSRC=\"img\\photo_sm.jpg\"> <img src=missing.gif></p>");
  // After an automatic run, Back is disabled and Cancel is hidden, unlike after a Remove run.
  EXPECT_FALSE(Find<QPushButton>("BackButt")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("CancelButt")->isVisible());
  EXPECT_EQ(Snapshot(QString::fromStdString(site)), before);
}

// The results page ends on Finish: it has the focus and Enter closes the
// wizard; Back puts the focus on Next again.
TEST_F(Wizard, TheLastPageStartsOnFinish) {
  ChooseSite();
  Find<QRadioButton>("optRemove")->click();
  Next();
  ASSERT_EQ(wizard.PageIndex(), 6);
  auto* finish = Find<QPushButton>("FinishButt");
  EXPECT_EQ(wizard.focusWidget(), finish);
  // As the default button, Finish is the one activated by Enter.
  EXPECT_TRUE(finish->isDefault());
  Find<QPushButton>("BackButt")->click();
  EXPECT_EQ(wizard.focusWidget(), Find<QPushButton>("NextButt"));
  EXPECT_FALSE(finish->isDefault());
  Next();
  ASSERT_EQ(wizard.PageIndex(), 6);
  ASSERT_EQ(wizard.focusWidget(), finish);
  QTest::keyClick(finish, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !wizard.isVisible(); }));
}

TEST_F(Wizard, ManualBustingReplacesWithTheChosenQuality) {
  ChooseSite();
  Find<QRadioButton>("optReplace")->click();
  Next();
  Find<QRadioButton>("optManual")->click();
  Next();
  ASSERT_EQ(wizard.PageIndex(), 5);
  // The original size is shown in bytes, not KB.
  EXPECT_EQ(Label("lblOrigSize"), std::to_string(photo.size()));
  auto* slider = Find<vorrel::TMouseTrackBar>("TrackBar1");
  // setValue alone writes nothing. The mouse release on the slider re-encodes the photo at the
  // chosen value and writes it at once.
  slider->setValue(60);
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(slider, &up);
  const std::string busted = Out("img/photo.jpg");
  EXPECT_LT(busted.size(), photo.size());
  EXPECT_EQ(Label("lblCurrSize"), std::to_string(busted.size()));
  // Only the photo is offered for manual busting, so after it Next goes to the results.
  Next();  // the last heavy picture: on to the results
  EXPECT_EQ(wizard.PageIndex(), 6);
  EXPECT_EQ(Out("img/photo.jpg"), busted);
  // In Replace mode the pages are copied without edits.
  EXPECT_EQ(Out("index.htm"), before["index.htm"]);
  EXPECT_EQ(Snapshot(QString::fromStdString(site)), before);
  EXPECT_EQ(Label("lblOrig"), Label("lblTotalSize"));
}

namespace {
// What the label shows each time it paints, and whether "Next" could be clicked then.
class PaintRecorder : public QObject {
 public:
  // Watches a label for paint events. Returning false lets each paint go ahead, and nextEnabled
  // stays true once Next has been seen enabled at any paint.
  explicit PaintRecorder(QPushButton* next) : next_(next) {}
  std::vector<std::string> shown;
  bool nextEnabled = false;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      // The cast relies on the filter being installed only on a QLabel.
      shown.push_back(static_cast<QLabel*>(watched)->text().toStdString());
      nextEnabled = nextEnabled || next_->isEnabled();
    }
    return false;
  }

 private:
  QPushButton* next_;
};
}  // namespace

TEST_F(Wizard, RewritingPagesPaintsAndNamesThePage) {
  std::vector<std::string> chosen = {site + "/index.htm"};
  // Fifty extra pages named p100 to p149 sort after index.htm, so index.htm is rewritten first and
  // p149 last.
  for (int i = 0; i < 50; ++i) {
    chosen.push_back(site + "/p" + std::to_string(100 + i) + ".htm");
    Put(chosen.back(), "<p><img src=img/photo.jpg></p>");
  }
  Next();
  dialogs.fileListAnswers.push_back(chosen);
  Find<QPushButton>("btnLoadFiles")->click();
  Next();
  dialogs.fileAnswers.push_back(out);
  Find<QPushButton>("btnSaveBustedFiles")->click();
  Next();
  ASSERT_EQ(wizard.PageIndex(), 3);
  PaintRecorder recorder(Find<QPushButton>("NextButt"));
  Find<QLabel>("lblCurrImg")->installEventFilter(&recorder);
  Find<QRadioButton>("optRemove")->click();
  Next();
  EXPECT_EQ(wizard.PageIndex(), 6);
  // The last page in sorted order was rewritten too.
  EXPECT_EQ(Out("p149.htm"), "<p></p>");
  // The window painted while the pages were rewritten, naming the first one.
  ASSERT_FALSE(recorder.shown.empty());
  EXPECT_EQ(recorder.shown.front(), "index.htm");
  // Next was disabled at every paint during the rewrite.
  EXPECT_FALSE(recorder.nextEnabled);
  EXPECT_TRUE(Find<QPushButton>("BackButt")->isEnabled());
}
