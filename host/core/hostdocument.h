#pragma once
// What the host editor's automation methods do, shared by the stand-in host
// (brannic-host) and the in-process fake host, so that a tool tested against
// the fake meets the same answers from the real host.
//
// Positions are 0-based byte offsets into the document's text. They always
// fall on a character boundary: a valid UTF-8 sequence is one character, and
// any other byte is a character of its own.
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation.h"

namespace platform {

// A read-only view of a text's bytes held in two pieces, one after the other
// (a whole std::string is the first piece alone). It lets the document's
// readers see its bytes without joining them first.
class TextBytes {
 public:
  static constexpr size_t npos = std::string::npos;
  TextBytes(const std::string& s) : head_(s.data()), headSize_(s.size()) {}  // NOLINT: a string is a view of itself
  TextBytes(const char* head, size_t headSize, const char* tail, size_t tailSize)
      : head_(head), headSize_(headSize), tail_(tail), tailSize_(tailSize) {}
  size_t size() const { return headSize_ + tailSize_; }
  bool empty() const { return size() == 0; }
  char operator[](size_t i) const { return i < headSize_ ? head_[i] : tail_[i - headSize_]; }
  // Copies the n bytes from `from` (all inside the text) to out.
  void copy(size_t from, size_t n, char* out) const {
    if (from + n <= headSize_) {
      std::memcpy(out, head_ + from, n);
    } else if (from >= headSize_) {
      std::memcpy(out, tail_ + (from - headSize_), n);
    } else {
      const size_t first = headSize_ - from;
      std::memcpy(out, head_ + from, first);
      std::memcpy(out + first, tail_, n - first);
    }
  }
  // As std::string::substr (from at most size()).
  std::string substr(size_t from, size_t n = npos) const {
    n = std::min(n, size() - from);
    std::string out(n, '\0');
    if (n) copy(from, n, out.data());
    return out;
  }
  // The first c at or after from, or npos.
  size_t find(char c, size_t from) const {
    if (from < headSize_)
      if (const void* at = std::memchr(head_ + from, c, headSize_ - from)) return size_t((const char*)at - head_);
    const size_t inTail = from > headSize_ ? from - headSize_ : 0;
    if (inTail < tailSize_)
      if (const void* at = std::memchr(tail_ + inTail, c, tailSize_ - inTail))
        return headSize_ + size_t((const char*)at - tail_);
    return npos;
  }

 private:
  const char* head_;
  size_t headSize_;
  const char* tail_ = nullptr;
  size_t tailSize_ = 0;
};

// Length in bytes of the character that starts at byte i (1 for a byte that
// starts no valid UTF-8 sequence).
size_t Utf8CharLength(const TextBytes& s, size_t i);
inline size_t Utf8CharLength(const std::string& s, size_t i) { return Utf8CharLength(TextBytes(s), i); }
// The character boundary at or before pos (pos is clamped to the text).
size_t SnapToCharStart(const TextBytes& s, size_t pos);
inline size_t SnapToCharStart(const std::string& s, size_t pos) { return SnapToCharStart(TextBytes(s), pos); }

// Where text for a page's head goes: before the first "</head>" end tag
// (ASCII case ignored); without one, after the "<head>" start tag, else
// after the "<html>" start tag, else after the doctype; else at the start.
// Tags are read as a browser reads them (common/htmltag.h): nothing inside
// a comment, an attribute's value or a script is a tag.
size_t HeadInsertionPoint(const std::string& page);

// The one document of the host: open or not, its bytes, file name, caret and
// selection (anchor and caret; the selection runs between them).
class HostDocument {
 public:
  bool isOpen() const { return open_; }
  // The whole text. Joins the bytes around the place of the last edit into
  // one string, which costs a move of the text after it: readers on the path
  // of each key use bytes() instead.
  const std::string& text() const;
  // The text's bytes as they are held, without joining them.
  TextBytes bytes() const {
    return TextBytes(buf_.data(), gapFrom_, buf_.data() + gapTo_, buf_.size() - gapTo_);
  }
  size_t size() const { return buf_.size() - (gapTo_ - gapFrom_); }
  const std::string& fileName() const { return fileName_; }  // empty while unsaved
  bool modified() const { return modified_; }
  size_t anchor() const { return anchor_; }
  size_t caret() const { return caret_; }
  size_t selStart() const { return std::min(anchor_, caret_); }
  size_t selLength() const { return anchor_ > caret_ ? anchor_ - caret_ : caret_ - anchor_; }
  std::string selectedText() const { return bytes().substr(selStart(), selLength()); }

  void openNew();                                          // empty, unnamed, unmodified
  void load(const std::string& fileName, std::string text);  // named, unmodified, caret at 0
  void close();
  void setFileName(const std::string& fileName) { fileName_ = fileName; }
  void setModified(bool m) { modified_ = m; }

  // Selects length bytes from start (clamped to the text and snapped to
  // character boundaries); the caret ends at the selection's end.
  void select(long long start, long long length);
  // Anchor and caret as the window has them (snapped to boundaries).
  void setCursor(size_t anchor, size_t caret);
  // Replaces the selection with text; the caret ends after it (at the start
  // of the character its last bytes make with those after it, if they join).
  void insertAtCaret(const std::string& text);
  // Replaces the whole text; the caret goes to the start.
  void replaceAll(const std::string& text);
  // Inserts text at HeadInsertionPoint; caret and anchor keep their place in
  // the text around it.
  void insertIntoHead(const std::string& text);
  // The user's edit in the window: bytes [from, to) become text; the caret
  // ends after it (the window then sets the cursor as it has it). Keys in a
  // row make one undo step: typing on from where the last key left off,
  // or deleting on backwards or forwards from there.
  void editText(size_t from, size_t to, const std::string& text);

  // Undo and redo of the changes since the document was opened or made
  // (New, Open and Close forget them): undo puts back the bytes and the
  // cursor as they were before the last change, redo makes it again. The
  // steps kept hold at most undoLimit bytes between them (the last change
  // is always kept); older ones are forgotten.
  static constexpr size_t kUndoBytes = 64 * 1024 * 1024;
  size_t undoLimit = kUndoBytes;
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  void undo();
  void redo();

  // Counts the changes to the text, so a window knows whether it shows the
  // latest. The last change is kept: from `from` on, the text held
  // `removed` and holds `inserted` bytes now; `whole` when the whole text
  // was replaced (then removed is not kept).
  struct TextChange {
    size_t from = 0;
    std::string removed;
    size_t inserted = 0;
    bool whole = true;
  };
  unsigned long long revision() const { return revision_; }
  const TextChange& lastChange() const { return lastChange_; }

  // Called after every change made through the methods above but editText,
  // so a window can show it.
  std::function<void()> changed;

 private:
  // One change as undo and redo make it: from `from` on, the text held
  // `removed` before it and `inserted` after; `whole` when it replaced the
  // whole text. The cursor before and after it.
  struct Step {
    size_t from = 0;
    std::string removed, inserted;
    bool whole = false;
    size_t anchorBefore = 0, caretBefore = 0, anchorAfter = 0, caretAfter = 0;
    bool typed = false;  // a key of the window's, which the next key may join
  };
  void reset(bool open, const std::string& fileName, std::string text);
  // Bytes an edit put side by side may join into one character across a
  // place the cursor held: it goes to that character's start.
  void snapCursor();
  void replaceText(size_t from, size_t to, const std::string& text);
  void replaceWhole(std::string text);
  // Keeps the change just made by replaceText (lastChange_) as an undo
  // step, the cursor before it given; the cursor after it is the document's.
  void record(size_t anchorBefore, size_t caretBefore, bool typed);
  void push(Step step);
  // Makes the step's change (forward) or takes it back.
  void apply(const Step& step, bool forward);
  // Whether the window's edit [from, to) -> text goes on from the last step.
  bool continuesTyping(size_t from, size_t to, const std::string& text) const;
  // Drops the oldest undo steps while they hold more than undoLimit.
  void forgetOldSteps();
  void notify() {
    if (changed) changed();
  }
  // Opens a gap of at least n bytes at pos: an edit at the caret then moves
  // only the bytes between the gap's old and new place, not the text after it.
  void openGap(size_t pos, size_t n);
  bool open_ = false;
  // The text is buf_ without [gapFrom_, gapTo_); text() closes the gap.
  mutable std::string buf_;
  mutable size_t gapFrom_ = 0;
  mutable size_t gapTo_ = 0;
  std::string fileName_;
  bool modified_ = false;
  size_t anchor_ = 0;
  size_t caret_ = 0;
  unsigned long long revision_ = 0;
  TextChange lastChange_;
  // The steps to undo, the last change last, and to redo, the next one last.
  std::deque<Step> undo_, redo_;
  size_t undoBytes_ = 0;  // held by undo_ and redo_
  bool joinable_ = false;  // the last change was a key the next one may join
};

struct HostBrowser {
  std::string name;
  std::string program;
  bool operator==(const HostBrowser& o) const { return name == o.name && program == o.program; }
};

// What the host's methods need besides the document.
class HostServices {
 public:
  virtual ~HostServices() = default;
  virtual std::string appPath() = 0;       // the host's own data folder, no trailing "/"
  virtual std::string documentDir() = 0;   // the folder setting for documents; may be empty
  virtual std::vector<HostBrowser> browsers() = 0;
  // Starts the browser program with the file as its one argument; raises
  // EOleError when it cannot be started.
  virtual void startBrowser(const std::string& program, const std::string& file) = 0;
  // Asks the user to save the open document (may return before the user answers).
  virtual void forceSave() = 0;
};

// The methods the host serves, in their documented spelling.
const std::vector<std::string>& HostMethodNames();

// Runs one host method, matched by name ignoring ASCII case. Raises EOleError
// for an unknown method, wrong arguments or a failure; a call that raises
// leaves the document as it was.
Variant CallHostMethod(HostDocument& doc, HostServices& services, const std::string& method,
                       const std::vector<Variant>& args);

// The BrowserList answer: "name=program" entries joined by character 30.
std::string FormatBrowserList(const std::vector<HostBrowser>& browsers);
// Empty when the browser can be listed; otherwise why not (a name or program
// holding "=" or a control character such as character 30, or an empty name
// or program).
std::string CheckBrowser(const HostBrowser& browser);

}  // namespace platform
