/*
 * Tests the text and bitmap helpers: SaveTextFile's CRLF line breaks and its failure handling,
 * quote stripping, case-blind replacing, the digit key filter, hex colour parsing, and drawing a
 * bitmap resource at an offset. Each test stands alone, and the save tests write only inside a
 * QTemporaryDir.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "platform/errors.h"
#include "common/paths.h"
#include "tableform/routines.h"

using namespace tableform;
namespace fs = std::filesystem;

namespace {

// Reads the file as raw bytes so CR and LF reach the comparison unchanged; a file that cannot be
// opened yields an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SaveTextFile, WritesLinesWithCRLF) {
  QTemporaryDir dir;
  const std::string file = dir.path().toStdString() + "/table.htm";
  struct Case { std::string text, want; };
  // Bare CR and bare LF each become CRLF, an existing CRLF stays one break, a last line without a
  // break gets one, and empty text writes nothing.
  const Case cases[] = {
      {"<TABLE>\r\n</TABLE>", "<TABLE>\r\n</TABLE>\r\n"},  // the last line gets a break
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\rb", "a\r\nb\r\n"},
      {"a\n\nb", "a\r\n\r\nb\r\n"},
      {"a\r\n\r\n", "a\r\n\r\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SaveTextFile(file, c.text);
    EXPECT_EQ(Slurp(file), c.want);
  }
  size_t files = 0;
  // Counting the directory's entries shows that only the target file remains after all the saves.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path().toStdString())) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left beside it
}

TEST(SaveTextFile, AFailedSaveKeepsTheOldFile) {
  QTemporaryDir dir;
  const std::string file = dir.path().toStdString() + "/table.htm";
  std::ofstream(file) << "<TABLE></TABLE>";
  rlimit old;
  // Caps this process's file size at 32 bytes so that writing 500 bytes fails; the old limit is
  // restored before any expectation is checked, so later tests are not capped.
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 32;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool raised = false;
  try {
    SaveTextFile(file, std::string(500, 'x'));
  } catch (const vorrel::EInOutError&) {
    raised = true;
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_TRUE(raised);
  // After the failed save the earlier content is still there.
  EXPECT_EQ(Slurp(file), "<TABLE></TABLE>");
  EXPECT_THROW(SaveTextFile(dir.path().toStdString() + "/missing/t.htm", "x"), vorrel::EInOutError);
}

TEST(TextRoutines, StripQuotesAndReplaceAllNoCase) {
  EXPECT_EQ(StripQuotes("  \"a b\"\t\r\n"), "a b");
  EXPECT_EQ(StripQuotes("\"abc"), "abc");
  EXPECT_EQ(StripQuotes("abc\""), "abc");
  // One quote is removed from each end, so the inner pair stays.
  EXPECT_EQ(StripQuotes("\"\"x\"\""), "\"x\"");
  EXPECT_EQ(StripQuotes("\""), "");
  EXPECT_EQ(ReplaceAllNoCase("Aa", "a", "b"), "bb");
  // The inserted "aa" is not searched again, so the replacement ends.
  EXPECT_EQ(ReplaceAllNoCase("a", "a", "aa"), "aa");
  EXPECT_EQ(ReplaceAllNoCase("<TD>x</td>", "</TD>", ""), "<TD>x");
  EXPECT_EQ(ReplaceAllNoCase("abc", "", "z"), "abc");
}

TEST(TextRoutines, DigitKeyFilter) {
  // Digits and char 8 pass through; every other key listed here, control characters among them,
  // maps to 0.
  for (char key : {'0', '7', '9', char(8)}) EXPECT_EQ(DigitKeyFilter(key), key);
  for (char key : {'.', char(3), char(22), char(24), 'a', '-', ' '}) EXPECT_EQ(DigitKeyFilter(key), char(0)) << int(key);
}

TEST(TextRoutines, ParseHexColor) {
  // Going by these numbers, "0000FF" puts blue in the high byte (0xFF0000 = 16711680), while a
  // leading '#' or non-hex text gives 0.
  EXPECT_EQ(ParseHexColor("0000FF"), 16711680u);
  EXPECT_EQ(ParseHexColor("#0000FF"), 0u);
  EXPECT_EQ(ParseHexColor("ff8000"), vorrel::RGB(255, 128, 0));
  EXPECT_EQ(ParseHexColor("FF00801A"), vorrel::RGB(255, 0, 0x1A));  // blue from the last two
  EXPECT_EQ(ParseHexColor(""), 0u);
  EXPECT_EQ(ParseHexColor("red"), 0u);
}

TEST(Bitmaps, DrawBitmapResourceAtAPosition) {
  QImage broken;
  vorrel::LoadBitmapResource(broken, "BROKENIMAGE");
  QImage canvas(40, 40, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    DrawBitmapResource(painter, "BROKENIMAGE", 5, 7);
  }
  // The pixels just left of and just above (5,7) stay black, and the sampled points match the
  // loaded image shifted by (5,7).
  EXPECT_EQ(canvas.pixel(4, 7), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(5, 6), qRgb(0, 0, 0));
  for (QPoint p : {QPoint(0, 0), QPoint(10, 12), QPoint(24, 27)})
    EXPECT_EQ(canvas.pixel(p + QPoint(5, 7)), broken.pixel(p)) << p.x() << "," << p.y();
  EXPECT_EQ(canvas.pixel(30, 35), qRgb(0, 0, 0));
  QPainter painter(&canvas);
  // A bitmap name that cannot be found throws EResNotFound.
  EXPECT_THROW(DrawBitmapResource(painter, "NOSUCHBITMAP", 0, 0), vorrel::EResNotFound);
}

