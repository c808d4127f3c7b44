// The host's document over arbitrary bytes, driven as the window and the
// tools drive it, against a plain string of bytes and a plain history:
// - the document's bytes are always the plain string's, and its cursor on
//   character boundaries inside them;
// - a key typed in the window changes only the bytes of its place (those of
//   the characters it kept stay), its bytes show as the characters typed,
//   and text typed without deleting shows exactly as typed;
// - the window's index of display positions, kept in step with every
//   change, turns the old display into the new one and answers as a walk
//   from the start;
// - PutTextAtCursor, replacealltext, puttextHead and setselection do what
//   their plain descriptions say; puttextHead lands before a "</head" end
//   tag, after a ">" or at the start, where the page's pieces (read by the
//   shared page reader, whose pieces are checked too) say;
// - undo goes back to the state before the last change (over a run of keys
//   only as one step), with the cursor it had then; redo comes back to each
//   state undone, in turn.
//
// Input: two bytes give the page's length, then the page, then operations,
// each a byte and its arguments.
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/htmltag.h"
#include "host/core/hostdocument.h"
#include "host/core/textmap.h"
#include "platform/asciicase.h"

using platform::HostDocument;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "%s %s\n", what, detail.c_str());
  std::abort();
}

void Check(bool ok, const char* what, const std::string& detail = {}) {
  if (!ok) Fail(what, detail);
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  unsigned byte() { return at_ < size_ ? data_[at_++] : 0; }
  unsigned word() { return byte() | (byte() << 8); }
  std::string bytes(size_t n) {
    n = std::min(n, size_ - at_);
    std::string out(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// What the window shows: breaks as "\n".
QString Normalised(QString s) {
  return s.replace(QChar::ParagraphSeparator, QChar('\n')).replace(QChar::LineSeparator, QChar('\n'));
}

struct State {
  std::string text;
  size_t anchorAfter = 0, caretAfter = 0;  // the cursor the change left
  size_t anchorNext = 0, caretNext = 0;    // the cursor when the next change came
  bool key = false;                         // made by a key of the window
};

struct Run {
  HostDocument doc;
  std::string model;
  std::vector<State> history;  // history[now] is the document's state
  size_t now = 0;
  std::vector<size_t> undone;  // states undo left, the last one undone last
  host::DisplayIndex index{16};
  QString shown;  // the window's text

  void open(const std::string& page) {
    doc.load("/tmp/page.htm", page);
    model = page;
    history = {State{page}};
    now = 0;
    undone.clear();
    index.rebuild(doc.bytes());
    shown = host::DisplayText(doc.bytes());
  }

  void checkCursor() {
    Check(doc.anchor() <= model.size() && doc.caret() <= model.size(), "cursor outside the text");
    Check(platform::SnapToCharStart(model, doc.anchor()) == doc.anchor(), "anchor inside a character");
    Check(platform::SnapToCharStart(model, doc.caret()) == doc.caret(), "caret inside a character");
  }

  void checkBytes() {
    Check(doc.size() == model.size(), "size");
    Check(doc.text() == model, "bytes differ from the plain string");
    checkCursor();
  }

  // The window follows a change the document reports (as MainWindow does).
  void follow(const std::string& before) {
    const HostDocument::TextChange& c = doc.lastChange();
    if (c.whole) {
      index.rebuild(doc.bytes());
      shown = host::DisplayText(doc.bytes());
      return;
    }
    Check(before.compare(c.from, c.removed.size(), c.removed) == 0, "the change's removed bytes");
    const host::DisplayChange d = index.changed(doc.bytes(), c.from, c.removed, c.inserted);
    Check(d.from >= 0 && d.from <= d.to && d.to <= int(shown.size()), "display change range");
    shown.replace(d.from, d.to - d.from, d.text);
    Check(shown == host::DisplayText(model), "the display change does not give the new display");
    Check(index.units() == int(shown.size()), "index units");
  }

  // A change was made: the plain history moves on.
  void changed(size_t anchorBefore, size_t caretBefore, bool key) {
    history.resize(now + 1);
    history[now].anchorNext = anchorBefore;
    history[now].caretNext = caretBefore;
    history.push_back(State{model, doc.anchor(), doc.caret(), doc.anchor(), doc.caret(), key});
    ++now;
    undone.clear();
  }

  void key(Input& in) {
    static const QString typed[] = {"x", QString(QChar::ParagraphSeparator), "\n", QString::fromUtf8("\xC3\xA9"),
                                    "\t", QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0xFFFD)), "<"};
    int at = int(in.word() % unsigned(shown.size() + 1));
    if (at > 0 && at < shown.size() && shown[at].isLowSurrogate()) --at;
    int removed = int(in.byte() % 4);
    removed = std::min(removed, int(shown.size()) - at);
    if (at + removed > 0 && at + removed < shown.size() && shown[at + removed].isLowSurrogate()) ++removed;
    QString text;
    for (unsigned n = in.byte() % 4; n > 0; --n) text += typed[in.byte() % std::size(typed)];
    if (removed == 0 && text.isEmpty()) return;

    const std::string before = model;
    const size_t anchor = doc.anchor(), caret = doc.caret();
    const host::ByteEdit edit = host::DisplayEditToBytes(doc.bytes(), index, at, removed, text);
    // The edit lies inside the characters the key replaced...
    const size_t first = host::BytePos(before, at), last = host::BytePos(before, at + removed);
    Check(first <= edit.from && edit.from <= edit.to && edit.to <= last, "the edit reaches past its place");
    // ...and what it keeps of them stands the same in the key's text.
    const int head = host::DisplayPos(before, edit.from) - at;
    const int tail = at + removed - host::DisplayPos(before, edit.to);
    const QString typedText = Normalised(text);
    Check(head >= 0 && tail >= 0 && head + tail <= typedText.size(), "kept characters");
    Check(host::DisplayText(edit.text) == typedText.mid(head, typedText.size() - head - tail),
          "the edit's bytes do not show as typed");

    const std::string removedBytes = doc.bytes().substr(edit.from, edit.to - edit.from);
    doc.editText(edit.from, edit.to, edit.text);
    model.replace(edit.from, edit.to - edit.from, edit.text);
    checkBytes();
    const host::DisplayChange d = index.changed(doc.bytes(), edit.from, removedBytes, edit.text.size());
    shown.replace(d.from, d.to - d.from, d.text);
    Check(shown == host::DisplayText(model), "display change of a key");
    if (removed == 0) {
      QString expected = host::DisplayText(before);
      expected.insert(at, typedText);
      Check(host::DisplayText(model) == expected, "typed text does not show as typed");
    }
    if (edit.from != edit.to || !edit.text.empty()) changed(anchor, caret, true);
    // The window puts the cursor where its box has it.
    const unsigned moveTo = in.byte();
    if (moveTo & 1) {
      doc.setCursor(index.bytePos(doc.bytes(), int(moveTo >> 1)), index.bytePos(doc.bytes(), int(moveTo >> 2)));
      checkCursor();
    }
  }

  void putText(Input& in, int method) {
    const std::string text = in.bytes(in.byte() % 24);
    const std::string before = model;
    const size_t anchor = doc.anchor(), caret = doc.caret();
    if (method == 0) {
      const size_t start = doc.selStart(), length = doc.selLength();
      doc.insertAtCaret(text);
      model.replace(start, length, text);
      Check(doc.anchor() == platform::SnapToCharStart(model, start + text.size()) && doc.caret() == doc.anchor(),
            "PutTextAtCursor's caret");
    } else if (method == 1) {
      doc.replaceAll(text);
      model = text;
      Check(doc.anchor() == 0 && doc.caret() == 0, "replacealltext's caret");
    } else {
      const size_t at = platform::HeadInsertionPoint(before);
      checkHeadPoint(before, at);
      doc.insertIntoHead(text);
      model.insert(at, text);
      const auto moved = [&](size_t p) { return platform::SnapToCharStart(model, p >= at ? p + text.size() : p); };
      Check(doc.anchor() == moved(anchor), "puttextHead moves the anchor");
      Check(doc.caret() == moved(caret), "puttextHead moves the caret");
    }
    checkBytes();
    follow(before);
    changed(anchor, caret, false);
  }

  // Where puttextHead goes, against the page's pieces as the shared page
  // reader gives them (which follow each other and cover the page).
  static void checkHeadPoint(const std::string& page, size_t at) {
    Check(at <= page.size(), "head point outside the page");
    using Kind = vorrel::HTMLPiece::Kind;
    vorrel::HTMLPageReader reader(page);
    size_t last = 0;
    bool found = false;
    for (vorrel::HTMLPiece piece; reader.Next(piece);) {
      Check(piece.start == last && piece.start < piece.end && piece.end <= page.size(), "pieces in a row");
      Check(piece.kind == Kind::Text || page[piece.start] == '<', "markup starts at \"<\"");
      Check(piece.kind != Kind::Tag || page[piece.end - 1] == '>', "a tag ends at \">\"");
      last = piece.end;
      if (piece.kind == Kind::Tag && piece.start == at) {
        const vorrel::HTMLTag tag = vorrel::ReadHTMLTag(page.substr(piece.start, piece.end - piece.start));
        found = found || (tag.closing && platform::ascii::Same(tag.name, "head"));
      }
      if (piece.kind != Kind::Text && piece.end == at && page[at - 1] == '>') found = true;
    }
    Check(last == page.size(), "the pieces cover the page");
    Check(found || at == 0, "puttextHead lands at no tag");
  }

  void select(Input& in) {
    const long long start = (long long)int16_t(in.word()), length = (long long)int16_t(in.word());
    doc.select(start, length);
    checkCursor();
    const long long size = (long long)model.size();
    const size_t from = size_t(std::clamp(start, 0LL, size));
    const size_t to = std::min(from + size_t(std::clamp(length, 0LL, size)), model.size());
    Check(doc.anchor() == platform::SnapToCharStart(model, from), "setselection's start");
    Check(doc.caret() == platform::SnapToCharStart(model, to), "setselection's end");
  }

  void undo() {
    if (!doc.canUndo()) {
      return;  // forgotten, or nothing done
    }
    Check(now > 0, "undo with nothing done");
    const std::string before = model;
    doc.undo();
    // The state it went back to: the latest one with these bytes and cursor,
    // passing over keys only.
    size_t back = now;
    while (back > 0) {
      --back;
      const State& s = history[back];
      if (s.text == doc.text() && s.anchorNext == doc.anchor() && s.caretNext == doc.caret()) break;
      Check(history[back].key && history[back + 1].key, "undo went past a change that was no key");
    }
    const State& s = history[back];
    Check(s.text == doc.text() && s.anchorNext == doc.anchor() && s.caretNext == doc.caret(),
          "undo reached no earlier state");
    Check(now - back == 1 || history[now].key, "undo took back more than one change of a tool");
    model = s.text;
    undone.push_back(now);
    now = back;
    checkBytes();
    follow(before);
  }

  void redo() {
    Check(doc.canRedo() == !undone.empty(), "redo offered otherwise");
    if (undone.empty()) return;
    const std::string before = model;
    doc.redo();
    now = undone.back();
    undone.pop_back();
    const State& s = history[now];
    model = s.text;
    Check(doc.anchor() == s.anchorAfter && doc.caret() == s.caretAfter, "redo's cursor");
    checkBytes();
    follow(before);
  }

  void checkIndex(Input& in) {
    const size_t b = in.word() % (model.size() + 2);
    Check(index.displayPos(doc.bytes(), b) == host::DisplayPos(model, b), "index display position");
    const int u = int(in.word() % unsigned(shown.size() + 2));
    Check(index.bytePos(doc.bytes(), u) == host::BytePos(model, u), "index byte position");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  Run run;
  const unsigned pageSize = in.word() % 4096;
  run.open(in.bytes(pageSize));
  // A small undo limit now and then, so that old steps are forgotten.
  if (in.byte() % 8 == 0) run.doc.undoLimit = 64;
  for (int step = 0; step < 200 && in.more(); ++step) {
    switch (in.byte() % 10) {
      case 0:
      case 1: run.key(in); break;
      case 2: run.putText(in, 0); break;
      case 3: run.putText(in, 1); break;
      case 4: run.putText(in, 2); break;
      case 5: run.select(in); break;
      case 6: run.undo(); break;
      case 7: run.redo(); break;
      case 8: run.checkIndex(in); break;
      default: run.open(in.bytes(in.byte())); break;
    }
  }
  run.checkBytes();
  return 0;
}
