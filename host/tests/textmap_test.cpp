#include <gtest/gtest.h>

#include <random>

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
      // A new break never joins a lone CR before it or an LF after it.
      {"Enter after a lone CR in an LF page", "a\rb \xFF c", 2, 0, QString(para), "a\r\rb \xFF c"},
      {"two breaks after a lone CR", "a\rb", 2, 0, QString(para) + para, "a\r\r\rb"},
      {"a break between a lone CR and an LF", "a\rX\nb", 2, 1, QString(para), "a\r\r\n\nb"},
      {"text and a break after a lone CR", "a\rb", 2, 0, "x" + QString(para), "a\rx\nb"},
      {"a break before an LF", "a\nb", 1, 0, QString(para), "a\n\nb"},
      {"a break after a CR in a CRLF page", "a\rb\r\n", 2, 0, QString(para), "a\r\r\nb\r\n"},
  };
  for (const auto& c : cases) {
    std::string bytes = c.before;
    ApplyDisplayEdit(bytes, c.pos, c.removed, c.inserted);
    EXPECT_EQ(bytes, c.after) << c.name;
  }
}

// The change the window makes to the shown text must turn the old display
// into the new one, also where the edit joins or splits a CRLF, a UTF-8
// sequence or a surrogate pair.
TEST(TextMap, DisplayChangeTurnsTheOldDisplayIntoTheNew) {
  auto check = [](const std::string& before, const std::string& after) {
    const DisplayChange c = DisplayChangeBetween(before, after);
    QString shown = DisplayText(before);
    ASSERT_LE(c.from, c.to);
    ASSERT_LE(c.to, shown.size());
    shown.replace(c.from, c.to - c.from, c.text);
    EXPECT_EQ(shown, DisplayText(after)) << before << " -> " << after;
  };
  const std::pair<std::string, std::string> cases[] = {
      {"ab\r", "ab\r\n"},                        // an LF after a CR joins it
      {"a\r\nb", "a\rXb"},                        // splitting a CRLF
      {"a\rb", "a\r\nb"},                         // an inserted LF joins the CR before it
      {"x\xC3y", "x\xC3\xA9y"},                   // a continuation byte completes a stray lead byte
      {"x\xC3\xA9y", "x\xC3y"},                   // and taking it away leaves the lead byte alone
      {"\xF0\x9F\x98\x80z", "\xF0\x9F\x98z"},  // a four-byte character (two units) cut short
      {"\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80" "b"},
      {"", "new"},
      {"gone", ""},
  };
  for (const auto& [before, after] : cases) check(before, after);

  // Random edits over an alphabet of the awkward pieces.
  const std::string pieces[] = {"a", "\r", "\n", "\xC3", "\xA9", "\xF0", "\x9F", "\x98", "\x80", "\xFF", " "};
  std::mt19937 rng(12);
  auto randomText = [&](int maxPieces) {
    std::string t;
    for (int n = std::uniform_int_distribution<int>(0, maxPieces)(rng); n > 0; --n) t += pieces[rng() % std::size(pieces)];
    return t;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::string before = randomText(round % 2 ? 12 : 60);
    const size_t at = before.empty() ? 0 : rng() % (before.size() + 1);
    const size_t removed = std::min<size_t>(rng() % 3, before.size() - at);
    std::string after = before;
    after.replace(at, removed, randomText(3));
    check(before, after);
    if (HasFailure()) break;
  }
  // A small edit in a large text changes a small range.
  const std::string big(1 << 20, 'x');
  std::string edited = big;
  edited.insert(500000, "<b>bold</b>");
  const DisplayChange c = DisplayChangeBetween(big, edited);
  EXPECT_LE(c.text.size() + (c.to - c.from), 20);
}

// The index kept in step through random edits answers as a walk from the
// start of the text does, wherever its marks fall (a small step puts many of
// them next to the awkward pieces).
TEST(TextMap, AnIndexKeptInStepAnswersAsAWalkFromTheStart) {
  const std::string pieces[] = {"ab", "\r", "\n", "\r\n", "\xC3", "\xA9", "\xF0\x9F\x98\x80", "\x9F", "\xFF", "xyz "};
  std::mt19937 rng(7);
  auto randomText = [&](int maxPieces) {
    std::string t;
    for (int n = std::uniform_int_distribution<int>(0, maxPieces)(rng); n > 0; --n) t += pieces[rng() % std::size(pieces)];
    return t;
  };
  for (size_t step : {size_t(1), size_t(5), size_t(16)}) {
    std::string bytes = randomText(200);
    DisplayIndex index(step);
    index.rebuild(bytes);
    for (int round = 0; round < 600 && !HasFailure(); ++round) {
      const std::string before = bytes;
      const size_t at = rng() % (bytes.size() + 1);
      const size_t removed = std::min<size_t>(rng() % (round % 10 == 0 ? 60 : 4), bytes.size() - at);
      const std::string inserted = randomText(round % 10 == 5 ? 40 : 3);
      const std::string gone = bytes.substr(at, removed);
      bytes.replace(at, removed, inserted);
      const DisplayChange change = index.changed(bytes, at, gone, inserted.size());
      QString shown = DisplayText(before);
      shown.replace(change.from, change.to - change.from, change.text);
      ASSERT_EQ(shown, DisplayText(bytes)) << "step " << step << " round " << round;
      ASSERT_EQ(index.units(), DisplayText(bytes).size());
      ASSERT_EQ(index.hasCRLF(), bytes.find("\r\n") != std::string::npos);
      for (size_t b = 0; b <= bytes.size() + 1; b += 1 + rng() % 3)
        ASSERT_EQ(index.displayPos(bytes, b), DisplayPos(bytes, b)) << "byte " << b << " step " << step;
      for (int d = -1; d <= index.units() + 1; d += 1 + int(rng() % 3))
        ASSERT_EQ(index.bytePos(bytes, d), BytePos(bytes, std::max(d, 0))) << "unit " << d << " step " << step;
    }
  }
}

// An edit typed in the window goes into the bytes through the index the same
// as through a walk of the whole text, and keeps the line end of the page.
TEST(TextMap, AnEditThroughTheIndexChangesOnlyItsPlace) {
  std::string page;
  for (int i = 0; i < 3000; ++i) page += "<p>line " + std::to_string(i) + " \xC3\xA9t\xC3\xA9</p>\r\n";
  DisplayIndex index;
  index.rebuild(page);
  const int at = DisplayPos(page, page.size() / 2);
  const ByteEdit edit = DisplayEditToBytes(page, index, at, 0, QString("x") + QChar::ParagraphSeparator);
  EXPECT_EQ(edit.from, BytePos(page, at));
  EXPECT_EQ(edit.to, edit.from);
  EXPECT_EQ(edit.text, "x\r\n");
}

// Whatever the bytes around it, text typed in the window shows as typed, and
// the bytes before and after the place typed at stay as they were.
TEST(TextMap, TypedTextShowsAsTypedAndLeavesTheOtherBytes) {
  const std::string pieces[] = {"a", "\r", "\n", "\r\n", "\xC3", "\xA9", "\xF0\x9F\x98\x80", "\xFF", "\t"};
  const QString typed[] = {"x", QString(QChar::ParagraphSeparator), "\n", QString::fromUtf8("\xC3\xA9"), "\t",
                           QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0xFFFD))};
  std::mt19937 rng(43);
  for (int round = 0; round < 4000 && !HasFailure(); ++round) {
    std::string bytes;
    for (int n = int(rng() % 12); n > 0; --n) bytes += pieces[rng() % std::size(pieces)];
    QString shown = DisplayText(bytes);
    QString text;
    for (int n = 1 + int(rng() % 3); n > 0; --n) text += typed[rng() % std::size(typed)];
    int at = int(rng() % (shown.size() + 1));
    if (at > 0 && at < shown.size() && shown[at].isLowSurrogate()) --at;
    DisplayIndex index;
    index.rebuild(bytes);
    const ByteEdit edit = DisplayEditToBytes(bytes, index, at, 0, text);
    std::string after = bytes;
    after.replace(edit.from, edit.to - edit.from, edit.text);
    shown.insert(at, text);
    shown.replace(QChar::ParagraphSeparator, QChar('\n'));
    ASSERT_EQ(DisplayText(after), shown) << round << " " << bytes << " at " << at;
    ASSERT_EQ(after.substr(0, edit.from), bytes.substr(0, edit.from));
    ASSERT_EQ(after.substr(edit.from + edit.text.size()), bytes.substr(edit.to));
    ASSERT_EQ(edit.to, edit.from) << "typing removes nothing";
  }
}
