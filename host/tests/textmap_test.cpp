#include <gtest/gtest.h>

#include "host/core/textmap.h"

using namespace host;

TEST(TextMap, LineEndsAndStrayBytesAreOneCharacterEach) {
  // "a" CRLF "é" stray-byte "😀" CR "z"
  const std::string bytes = "a\r\n\xC3\xA9\xFF\xF0\x9F\x98\x80\rz";
  const QString shown = DisplayText(bytes);
  EXPECT_EQ(shown, QString::fromUtf8("a\n\xC3\xA9") + QChar(0xFFFD) + QString::fromUtf8("\xF0\x9F\x98\x80\nz"));
  // byte offset -> display position, and back
  const std::pair<size_t, int> pairs[] = {{0, 0}, {1, 1}, {3, 2}, {5, 3}, {6, 4}, {10, 6}, {11, 7}, {12, 8}};
  for (const auto& [b, d] : pairs) {
    EXPECT_EQ(DisplayPos(bytes, b), d) << b;
    EXPECT_EQ(BytePos(bytes, d), b) << d;
  }
  EXPECT_EQ(DisplayPos(bytes, 2), 1);   // inside CRLF: its start
  EXPECT_EQ(BytePos(bytes, 5), 6);      // inside the surrogate pair: its start
  EXPECT_EQ(BytePos(bytes, 99), bytes.size());
}

TEST(TextMap, EditsKeepTheBytesAroundThem) {
  struct Case {
    const char* name;
    std::string before;
    int pos, removed;
    QString inserted;
    std::string after;
  };
  const QChar para = QChar::ParagraphSeparator;
  const std::vector<Case> cases = {
      {"typing in a CRLF page keeps its line ends", "<p>\r\n</p>\r\n", 3, 0, "x", "<p>x\r\n</p>\r\n"},
      {"a new line takes the page's line end", "a\r\nb", 1, 0, QString(para), "a\r\n\r\nb"},
      {"a new line in an LF page", "a\nb", 1, 0, "\n", "a\n\nb"},
      {"deleting a CRLF", "a\r\nb", 1, 1, "", "ab"},
      {"stray bytes outside the edit stay", "\xFFx\xFE", 1, 1, "y", "\xFFy\xFE"},
      {"a wide reported range changes only what differs", "\xFF\r\nabc\r\n\xFE", 0, 7,
       QChar(0xFFFD) + QString("\nabXc\n") + QChar(0xFFFD), "\xFF\r\nabXc\r\n\xFE"},
      {"replacing one emoji by another", "\xF0\x9F\x98\x80", 0, 2, QString::fromUtf8("\xF0\x9F\x98\x81"),
       "\xF0\x9F\x98\x81"},
  };
  for (const auto& c : cases) {
    std::string bytes = c.before;
    ApplyDisplayEdit(bytes, c.pos, c.removed, c.inserted);
    EXPECT_EQ(bytes, c.after) << c.name;
  }
}
