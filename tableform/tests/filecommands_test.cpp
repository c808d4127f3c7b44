// The file commands apart from the window: the page Save writes, reading a
// table file, the default extension, the dialogs' filters, and writing the
// page with its pictures relative to the file being written.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/errors.h"
#include "testsupport/watchdog.h"
#include "tableform/canvas/cellshape.h"
#include "tableform/canvas/grid.h"
#include "tableform/html/reader.h"
#include "tableform/model/cell.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/table.h"
#include "tableform/ui/filecommands.h"
#include "tableform/tests/canvas_fixture.h"

namespace tableform {
namespace {

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

THTMLImage* FirstPicture(TTable& table) {
  for (TCell* cell : AllCells(table))
    for (QWidget* object : cell->Objects())
      if (auto* image = qobject_cast<THTMLImage*>(object)) return image;
  return nullptr;
}

TEST(SavePage, AddsOnlyTheTagsTheSurroundingTextLacks) {
  const std::string table = "<TABLE>\r\n</TABLE>\r\n";
  EXPECT_EQ(SavePageText("", "", table),
            "<HTML>\r\n<HEAD>\r\n<TITLE>  Brannic4 HTML Document </TITLE>\r\n</HEAD>\r\n<BODY>\r\n" + table +
                "</BODY>\r\n</HTML>\r\n");

  // Present in any case: nothing added. The writer's text already holds them.
  const std::string before = "<html>\r\n<Head><title>t</TITLE></head>\r\n<body>\r\n";
  const std::string after = "</Body></html>";
  EXPECT_EQ(SavePageText(before, after, before + table + after), before + table + after);

  // Each tag on its own: a page with a head but no body gets only the body tags.
  EXPECT_EQ(SavePageText("<HTML><HEAD><TITLE>x</TITLE></HEAD>", "</HTML>", "T"),
            "<BODY>\r\nT</BODY>\r\n");
}

TEST(TableFile, ReadingJoinsLinesWithCrLfAndReportsWhatCannotBeRead) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("t.htm").toStdString();
  WriteBytes(file, "<TABLE>\n<TR>\r\n<TD>\xC3\xA9</TD>\r</TR>\n</TABLE>");
  EXPECT_EQ(ReadTableFile(file), "<TABLE>\r\n<TR>\r\n<TD>\xC3\xA9</TD>\r\n</TR>\r\n</TABLE>");

  EXPECT_THROW(ReadTableFile(dir.filePath("missing.htm").toStdString()), vorrel::EFOpenError);
  EXPECT_THROW(ReadTableFile(dir.path().toStdString()), vorrel::EFOpenError);
}

TEST(TableFile, OpenRefusesPipesAndDevicesAtOnce) {
  QTemporaryDir dir;
  const std::string pipe = dir.filePath("pipe.htm").toStdString();
  const std::string zero = dir.filePath("zero.htm").toStdString();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  for (const std::string& file : {pipe, zero}) {
    testsupport::Watchdog watchdog("opening " + file, std::chrono::seconds(20));
    try {
      ReadTableFile(file);
      ADD_FAILURE() << file << " was read";
    } catch (const vorrel::EFOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + file + "\". Not a regular file");
    }
  }
}

TEST(TableFile, DefaultExtensionAndCaption) {
  EXPECT_EQ(WithDefaultExtension("/home/ann/table", "HTM"), "/home/ann/table.HTM");
  EXPECT_EQ(WithDefaultExtension("/home/ann/table.html", "HTM"), "/home/ann/table.html");
  EXPECT_EQ(WithDefaultExtension("/home/ann.d/table", "HTM"), "/home/ann.d/table.HTM");
  EXPECT_EQ(MainCaption(""), "Vadaro Rerod Uvudez");
  EXPECT_EQ(MainCaption("/home/ann/t.htm"), "Vadaro Rerod Uvudez - /home/ann/t.htm");
}

TEST(TableFile, FiltersForTheQtDialogsMatchBothCases) {
  EXPECT_EQ(QtFileFilter(kOpenFilter),
            "HTML Files (*.HTM *.htm *.HTML *.html);;*.HTM (*.HTM *.htm);;*.HTML (*.HTML *.html)");
  EXPECT_EQ(QtFileFilter(kSaveFilter), "HTML Files (*.htm *.HTM *.html *.HTML)");
}

class WritePageTest : public ::testing::Test {
 protected:
  // A table read from site/page.htm whose picture is site/pics/dot.png, and a
  // second folder beside site/ to save into.
  WritePageTest() : table(&canvas) {
    site = dir.filePath("site").toStdString();
    other = dir.filePath("other").toStdString();
    QDir().mkpath(QString::fromStdString(site + "/pics"));
    QDir().mkpath(QString::fromStdString(other));
    picture = site + "/pics/dot.png";
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(QString::fromStdString(picture));
    oldFile = site + "/page.htm";
    TReaderEnvironment environment;
    environment.TableFile = oldFile;
    ParseTable("<TABLE><TR><TD><IMG SRC=\"pics/dot.png\"></TD></TR></TABLE>", &canvas, table, environment);
  }
  QTemporaryDir dir;
  std::string site, other, picture, oldFile;
  QWidget canvas;
  TTable table;
};

TEST_F(WritePageTest, SavedInItsOwnFolderEveryReferenceStaysAsRead) {
  // Written its own way ("./"), the reference names the same file: a Save
  // beside the page keeps it as it was written.
  TTable again(&canvas);
  TReaderEnvironment environment;
  environment.TableFile = oldFile;
  ParseTable("<TABLE><TR><TD><IMG SRC=\"./pics//dot.png\"></TD></TR></TABLE>", &canvas, again, environment);
  ASSERT_EQ(FirstPicture(again)->GetLocalFile(), picture);
  EXPECT_NE(WriteTablePage(again, oldFile, site + "/saved.htm").find("<IMG SRC=\"./pics//dot.png\">"),
            std::string::npos);
}

TEST_F(WritePageTest, PicturesBecomeRelativeToTheFileBeingWritten) {
  THTMLImage* image = FirstPicture(table);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetLocalFile(), picture);

  const std::string page = WriteTablePage(table, oldFile, other + "/copy.htm");
  EXPECT_EQ(ReadBytes(other + "/copy.htm"), page);
  EXPECT_NE(page.find("SRC=\"../site/pics/dot.png\""), std::string::npos) << page;
  EXPECT_NE(page.find("<HTML>\r\n<HEAD>\r\n"), std::string::npos);

  // Saving beside the picture again makes it relative to that file.
  const std::string again = WriteTablePage(table, other + "/copy.htm", site + "/page2.htm");
  EXPECT_NE(again.find("SRC=\"pics/dot.png\""), std::string::npos) << again;

  // A reference to something else is left as it is.
  image->SetSrc("http://example.com/dot.png");
  const std::string web = WriteTablePage(table, site + "/page2.htm", other + "/web.htm");
  EXPECT_NE(web.find("SRC=\"http://example.com/dot.png\""), std::string::npos) << web;
}

TEST_F(WritePageTest, AFailedWriteKeepsTheTableAndTheOldFile) {
  THTMLImage* image = FirstPicture(table);
  ASSERT_NE(image, nullptr);
  const std::string src = image->GetSrc();

  // No such folder.
  EXPECT_THROW(WriteTablePage(table, oldFile, dir.filePath("none/t.htm").toStdString()), vorrel::EInOutError);
  EXPECT_EQ(image->GetSrc(), src);

  // The name is taken by a folder: it stays, and no scratch file is left.
  const std::string taken = other + "/taken.htm";
  QDir().mkpath(QString::fromStdString(taken + "/inside"));
  EXPECT_THROW(WriteTablePage(table, oldFile, taken), vorrel::Exception);
  EXPECT_TRUE(std::filesystem::is_directory(taken + "/inside"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(image->GetSrc(), src);

  // A write cut short (here by a file-size limit, as a full disk would cut
  // it): the old file stays whole and no scratch file is left beside it.
  const std::string kept = other + "/kept.htm";
  WriteBytes(kept, "the old page");
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(WriteTablePage(table, oldFile, kept), vorrel::EInOutError);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  EXPECT_EQ(ReadBytes(kept), "the old page");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other), std::filesystem::directory_iterator()), 2);
  EXPECT_EQ(image->GetSrc(), src);

  // A folder that cannot be written to (not for root, who may write anyway).
  if (geteuid() == 0) return;
  const std::string locked = dir.filePath("locked").toStdString();
  QDir().mkpath(QString::fromStdString(locked));
  WriteBytes(locked + "/t.htm", "the old page");
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_THROW(WriteTablePage(table, oldFile, locked + "/t.htm"), vorrel::EInOutError);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadBytes(locked + "/t.htm"), "the old page");
  EXPECT_EQ(image->GetSrc(), src);
}

class MergedTableFileTest : public testing::ReadTableTest {
 protected:
  QTemporaryDir dir;
};

TEST_F(MergedTableFileTest, TheRowAMergeLeavesEmptyIsSavedAndOpenedAgain) {
  // A and B of a two-row, one-column table merged: the kept cell spans the
  // row B stood in, which is left without cells.
  Load("<TABLE><TR><TD>A</TD></TR><TR><TD>B</TD></TR></TABLE>", "0 1");
  state.MergeDirection = 0;
  MergeCells(state);
  ASSERT_EQ(state.CurrentTable->Rows.Count(), 2);

  const std::string file = dir.filePath("merged.htm").toStdString();
  const std::string saved = WriteTablePage(*state.CurrentTable, "", file);
  EXPECT_NE(saved.find("<TD ROWSPAN=\"2\">A B</TD>\r\n</TR>\r\n<TR>\r\n</TR>\r\n</TABLE>"), std::string::npos)
      << saved;

  // Open: the span still covers a row of the table.
  auto opened = Read(ReadTableFile(file));
  ASSERT_EQ(opened->Rows.Count(), 2);
  EXPECT_EQ(opened->Rows.Objects(0)->Cells.Count(), 1);
  EXPECT_EQ(opened->Rows.Objects(1)->Cells.Count(), 0);
  EXPECT_EQ(AllCells(*opened)[0]->GetRowSpan(), 2);
  EXPECT_EQ(testing::GridOf(AllCells(*opened)), "x0-1 y0-2");

  // Saved again, the same bytes.
  const std::string again = dir.filePath("again.htm").toStdString();
  opened->SetTextBefore(state.CurrentTable->GetTextBefore());
  opened->SetTextAfter(state.CurrentTable->GetTextAfter());
  WriteTablePage(*opened, file, again);
  EXPECT_EQ(ReadBytes(again), ReadBytes(file));
}

}  // namespace
}  // namespace tableform
