// The document keeps its bytes in two pieces around the place of the last
// edit. Edits at random places, interleaved with reads of the whole text and
// of single bytes, must give what the same edits give to a plain string.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host/core/hostdocument.h"
#include "host/core/textmap.h"

using platform::HostDocument;

namespace {

// Pieces that make line ends, several-byte characters and stray bytes.
std::string RandomPiece(std::mt19937& rng) {
  static const char* const pieces[] = {"a",  "bc", "\r\n", "\r",        "\n",   "\xC3\xA9", "\xF0\x9F\x98\x80",
                                       "\xFF", "\x9F", "<p>", "\xE2\x82", "\xAC", "xyz0123456789"};
  std::string out;
  const int n = std::uniform_int_distribution<int>(0, 4)(rng);
  for (int i = 0; i < n; ++i) out += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(rng)];
  return out;
}

void ExpectSameBytes(const HostDocument& doc, const std::string& model, std::mt19937& rng) {
  const platform::TextBytes bytes = doc.bytes();
  ASSERT_EQ(bytes.size(), model.size());
  ASSERT_EQ(doc.size(), model.size());
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(bytes[i], model[i]) << i;
  const size_t from = std::uniform_int_distribution<size_t>(0, model.size())(rng);
  const size_t n = std::uniform_int_distribution<size_t>(0, 40)(rng);
  EXPECT_EQ(bytes.substr(from, n), model.substr(from, n));
  EXPECT_EQ(bytes.find('\r', from), model.find('\r', from));
  EXPECT_EQ(bytes.find('\n', from), model.find('\n', from));
}

}  // namespace

TEST(HostDocument, RandomEditsAndWholeTextReadsMatchAPlainString) {
  std::mt19937 rng(20261213);
  HostDocument doc;
  std::string model = "<html><head><title>t</title></head>\r\n<body>\r\n\xC3\xA9t\xC3\xA9\r\n</body></html>\r\n";
  doc.load("/tmp/page.htm", model);
  auto pick = [&](size_t hi) { return std::uniform_int_distribution<size_t>(0, hi)(rng); };
  for (int step = 0; step < 3000; ++step) {
    const int what = std::uniform_int_distribution<int>(0, 9)(rng);
    if (what <= 4) {
      // A key or a paste in the window: near the last place most of the time.
      const size_t at = what <= 2 ? std::min(model.size(), doc.caret() + pick(3)) : pick(model.size());
      const size_t to = std::min(model.size(), at + (pick(3) == 0 ? pick(6) : 0));
      const std::string text = RandomPiece(rng);
      const std::string removed = model.substr(at, to - at);
      doc.editText(at, to, text);
      model.replace(at, to - at, text);
      if (to > at || !text.empty()) {
        ASSERT_EQ(doc.lastChange().from, at);
        ASSERT_EQ(doc.lastChange().removed, removed);
        ASSERT_EQ(doc.lastChange().inserted, text.size());
      }
    } else if (what == 5) {
      const size_t start = pick(model.size());
      const size_t length = pick(model.size() - start);
      doc.select((long long)start, (long long)length);
      const std::string text = RandomPiece(rng);
      const size_t from = doc.selStart();
      const std::string selected = doc.selectedText();
      ASSERT_EQ(selected, model.substr(from, doc.selLength()));
      doc.insertAtCaret(text);
      model.replace(from, selected.size(), text);
      ASSERT_EQ(doc.lastChange().removed, selected);
      ASSERT_EQ(doc.caret(), platform::SnapToCharStart(model, from + text.size()));  // never inside a character
    } else if (what == 6) {
      const std::string text = RandomPiece(rng);
      const size_t at = platform::HeadInsertionPoint(model);
      doc.insertIntoHead(text);
      model.insert(at, text);
    } else if (what == 7) {
      ASSERT_EQ(doc.text(), model);  // the whole text, joined
    } else {
      ExpectSameBytes(doc, model, rng);
    }
    if (HasFailure()) return;
  }
  EXPECT_EQ(doc.text(), model);
  doc.replaceAll("new");
  EXPECT_EQ(doc.text(), "new");
  doc.editText(1, 2, "\xC3\xA9");
  EXPECT_EQ(doc.text(), "n\xC3\xA9w");
}

// The window's index of display positions reads the document as it is
// held; characters and line ends split between the two pieces count once.
TEST(HostDocument, DisplayIndexReadsTheDocumentInPieces) {
  std::mt19937 rng(7);
  HostDocument doc;
  std::string model;
  for (int i = 0; i < 400; ++i) model += "<p>Line \xC3\xA9 \xF0\x9F\x98\x80 \xFF\r\n";
  doc.load("/tmp/page.htm", model);
  host::DisplayIndex index(64);  // small steps, so that edits move marks
  index.rebuild(doc.bytes());
  QString shown = host::DisplayText(model);
  size_t at = model.size() / 2;
  for (int step = 0; step < 400; ++step) {
    if (step % 50 == 0) at = std::uniform_int_distribution<size_t>(0, model.size())(rng);
    at = platform::SnapToCharStart(model, std::min(at, model.size()));
    const size_t to = std::min(model.size(), at + (step % 5 == 0 ? 3 : 0));
    const std::string text = RandomPiece(rng);
    const std::string removed = model.substr(at, to - at);
    doc.editText(at, to, text);
    const host::DisplayChange change = index.changed(doc.bytes(), at, removed, text.size());
    model.replace(at, to - at, text);
    shown.replace(change.from, change.to - change.from, change.text);
    ASSERT_EQ(shown, host::DisplayText(model)) << step;
    ASSERT_EQ(index.units(), shown.size()) << step;
    at += text.size();
    for (size_t probe : {size_t(0), at / 2, at, at + 1, model.size() / 3, model.size()}) {
      probe = std::min(probe, model.size());
      ASSERT_EQ(index.displayPos(doc.bytes(), probe), host::DisplayPos(model, probe)) << step << " " << probe;
      const int unit = host::DisplayPos(model, probe);
      ASSERT_EQ(index.bytePos(doc.bytes(), unit), host::BytePos(model, unit)) << step << " " << probe;
    }
  }
  EXPECT_EQ(host::DisplayText(doc.bytes()), host::DisplayText(model));
}

// Undo takes back one change at a time, a tool's or the user's, with the
// cursor as it was; keys in a row at one place are one step; redo makes the
// changes again; a new change forgets what could be redone.
TEST(HostDocument, UndoAndRedoPutBackTheBytesAndTheCursor) {
  HostDocument doc;
  doc.load("/tmp/page.htm", "<p>\xFF</p>\r\n");
  struct State {
    std::string text;
    size_t anchor, caret;
  };
  std::vector<State> states;
  const auto keep = [&] { states.push_back({doc.text(), doc.anchor(), doc.caret()}); };
  const auto expectState = [&](const State& s, const char* what) {
    EXPECT_EQ(doc.text(), s.text) << what;
    EXPECT_EQ(doc.anchor(), s.anchor) << what;
    EXPECT_EQ(doc.caret(), s.caret) << what;
  };
  doc.select(3, 1);
  keep();
  for (const char* key : {"a", "b", "c"}) doc.editText(doc.selStart(), doc.selStart() + doc.selLength(), key);
  keep();  // the three keys: one step
  doc.editText(doc.caret(), doc.caret(), "\r\n");
  keep();  // a line break: a step of its own
  doc.editText(doc.caret() - 1, doc.caret(), "");  // Backspace, Backspace
  doc.editText(doc.caret() - 1, doc.caret(), "");
  keep();
  doc.editText(doc.caret(), doc.caret(), "z");  // typing after deleting: a step of its own
  keep();
  doc.select(0, 0);
  doc.insertAtCaret("<b>");  // a tool's edit is never joined to keys
  keep();
  doc.replaceAll("\xFE");
  keep();
  doc.insertIntoHead("<title>");
  keep();

  for (size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(doc.canUndo());
    doc.undo();
    // Back to the text of the step before, with the cursor it had then.
    EXPECT_EQ(doc.text(), states[i - 1].text) << "undo " << i;
  }
  EXPECT_FALSE(doc.canUndo());
  expectState(states[0], "all undone");
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(doc.canRedo());
    doc.redo();
    expectState(states[i], "redo");
  }
  EXPECT_FALSE(doc.canRedo());

  doc.undo();
  doc.undo();
  doc.insertAtCaret("new");
  EXPECT_FALSE(doc.canRedo());
  doc.undo();
  EXPECT_EQ(doc.text(), states[states.size() - 3].text);

  // Opening, New and Close forget every step.
  doc.load("/tmp/other.htm", "x");
  EXPECT_FALSE(doc.canUndo());
  EXPECT_FALSE(doc.canRedo());
}

TEST(HostDocument, UndoKeepsAtMostItsLimitButAlwaysTheLastChange) {
  HostDocument doc;
  doc.openNew();
  doc.undoLimit = 100;
  doc.replaceAll(std::string(40, 'a'));
  doc.replaceAll(std::string(40, 'b'));  // holds 40 + 40 bytes
  doc.replaceAll(std::string(40, 'c'));
  doc.undo();
  EXPECT_EQ(doc.text(), std::string(40, 'b'));
  EXPECT_FALSE(doc.canUndo());  // the step to "a" was forgotten
  doc.redo();
  doc.replaceAll(std::string(500, 'd'));  // larger than the limit alone
  doc.undo();
  EXPECT_EQ(doc.text(), std::string(40, 'c'));
}
