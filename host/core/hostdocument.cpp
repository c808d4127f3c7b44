/*
 * Keeps an open document's text in a gap buffer, with a selection kept on UTF-8 character starts
 * and an undo and redo history capped by a byte budget, and answers the named calls of outside
 * tools through a table of methods. Every edit goes through replaceText, which notes the change in
 * lastChange_; record then turns that note into an undo Step, and editText can grow the last Step
 * instead when keys are typed one after another. The text is joined lazily: text() closes the gap
 * only when asked. CallHostMethod checks a call's name, count and kinds of arguments before
 * touching the document or HostServices.
 */
#include "host/core/hostdocument.h"

#include <algorithm>
#include <string_view>

#include "common/htmltag.h"
#include "platform/asciicase.h"

namespace platform {
namespace {

// Separates entries in FormatBrowserList; CheckBrowser refuses every control character, so no
// accepted name or program holds it.
constexpr char kBrowserSeparator = char(30);

enum class Arg { Text, Integer };

// A call the tools may make: its name, matched ignoring ASCII case, the kinds its arguments are
// converted to, and whether it is refused while no document is open.
struct MethodSpec {
  const char* name;
  std::vector<Arg> args;
  bool needsDocument;
};

// The names differ even ignoring case, so at most one entry matches a call.
const std::vector<MethodSpec>& methods() {
  static const std::vector<MethodSpec> table = {
      {"IsOpenDoc", {}, false},
      {"OpenNewFile", {}, false},
      {"BN_CREATENEWDOC", {}, false},
      {"GetSelText", {}, true},
      {"getalltext", {}, true},
      {"getselstart", {}, true},
      {"PutTextAtCursor", {Arg::Text}, true},
      {"replacealltext", {Arg::Text}, true},
      {"puttextHead", {Arg::Text}, true},
      {"setselection", {Arg::Integer, Arg::Integer}, true},
      {"CurrentDocName", {}, false},
      {"getworkdir", {}, false},
      {"GetAppPath", {}, false},
      {"ForceSave", {}, true},
      {"BrowserList", {}, false},
      {"PreviewWith", {Arg::Text, Arg::Text}, false},
  };
  return table;
}

// An empty folder stays empty rather than becoming "/".
std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

// Answers the byte length of the well-formed UTF-8 sequence at i, 1 for a byte that starts none,
// and 0 past the end. For example, E0 A0 80 gives 3, but E0 80 80 gives 1 because its second byte
// is below A0.
size_t Utf8CharLength(const TextBytes& s, size_t i) {
  auto b = [&](size_t k) { return (unsigned char)s[k]; };
  if (i >= s.size()) return 0;
  unsigned char c = b(i);
  size_t n;
  // Narrowed below for E0, ED, F0 and F4, which refuses overlong forms, surrogates (ED A0 and up)
  // and code points past U+10FFFF (F4 90 and up).
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 1;
  }
  // A sequence cut short by the end of the text counts as one stray byte.
  if (i + n > s.size()) return 1;
  if (b(i + 1) < lo || b(i + 1) > hi) return 1;
  for (size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 1;
  return n;
}

// Answers pos, or the start of the character that pos falls inside. For example, in "a" E2 82 AC
// "b", pos 2 backs up to 1; the walk then steps from 1 to 4, which passes 2, so the answer is 1.
size_t SnapToCharStart(const TextBytes& s, size_t pos) {
  if (pos >= s.size()) return s.size();
  // A character never holds an ASCII byte, so the place after the last ASCII
  // byte before pos is a boundary; walk characters from there.
  size_t i = pos;
  while (i > 0 && (unsigned char)s[i - 1] >= 0x80) --i;
  size_t last = i;
  while (i < pos) {
    last = i;
    i += Utf8CharLength(s, i);
  }
  // The walk landing exactly on pos means pos was already a boundary.
  return i == pos ? pos : last;
}

void HostDocument::openNew() { reset(true, {}, {}); }

void HostDocument::load(const std::string& fileName, std::string text) { reset(true, fileName, std::move(text)); }

void HostDocument::close() { reset(false, {}, {}); }

// Removes the gap so that buf_ is exactly the text, then leaves an empty gap at its end; a later
// edit reopens the gap where it is needed.
const std::string& HostDocument::text() const {
  if (gapTo_ != buf_.size() || gapFrom_ != gapTo_) {
    buf_.erase(gapFrom_, gapTo_ - gapFrom_);
    gapFrom_ = gapTo_ = buf_.size();
  }
  return buf_;
}

// Moves the gap to begin at pos by shifting the bytes between, then widens it to at least n. For
// example, with the gap at 3..7 and pos 1, bytes 1..3 move to 5..7 and the gap becomes 1..5.
void HostDocument::openGap(size_t pos, size_t n) {
  if (gapFrom_ == gapTo_) {
    gapFrom_ = gapTo_ = pos;  // an empty gap moves for free
  } else if (pos < gapFrom_) {
    const size_t k = gapFrom_ - pos;
    std::memmove(buf_.data() + gapTo_ - k, buf_.data() + pos, k);
    gapFrom_ -= k;
    gapTo_ -= k;
  } else if (pos > gapFrom_) {
    const size_t k = pos - gapFrom_;
    std::memmove(buf_.data() + gapFrom_, buf_.data() + gapTo_, k);
    gapFrom_ += k;
    gapTo_ += k;
  }
  if (gapTo_ - gapFrom_ < n) {
    // Room for many more keys, so that widening the gap (a move of the text
    // after it) is rare.
    const size_t extra = n - (gapTo_ - gapFrom_) + std::max<size_t>(4096, size() / 64);
    buf_.insert(gapTo_, extra, '\0');
    gapTo_ += extra;
  }
}

// Needs from <= to <= size(). It notes the old bytes and the inserted length in lastChange_ before
// changing anything, then absorbs from..to into the gap and copies text in front of it.
void HostDocument::replaceText(size_t from, size_t to, const std::string& text) {
  lastChange_.from = from;
  lastChange_.removed = bytes().substr(from, to - from);
  lastChange_.inserted = text.size();
  lastChange_.whole = false;
  openGap(from, 0);
  gapTo_ += to - from;  // the removed bytes join the gap
  openGap(from, text.size());
  std::memcpy(buf_.data() + gapFrom_, text.data(), text.size());
  gapFrom_ += text.size();
  ++revision_;
}

// Leaves no partial change in lastChange_, so record must not follow this.
void HostDocument::replaceWhole(std::string text) {
  lastChange_ = {};
  buf_ = std::move(text);
  gapFrom_ = gapTo_ = buf_.size();
  ++revision_;
}

// Clears the history, the cursor and the modified flag, then notifies once.
void HostDocument::reset(bool open, const std::string& fileName, std::string text) {
  open_ = open;
  replaceWhole(std::move(text));
  undo_.clear();
  redo_.clear();
  undoBytes_ = 0;
  joinable_ = false;
  fileName_ = fileName;
  modified_ = false;
  anchor_ = caret_ = 0;
  notify();
}

// Clamps to the document, then snaps both ends. For example, with size 10, start -3 and length 50
// become 0 and 10.
void HostDocument::select(long long start, long long length) {
  long long size = (long long)this->size();
  start = std::clamp(start, 0LL, size);
  length = std::clamp(length, 0LL, size - start);
  anchor_ = SnapToCharStart(bytes(), size_t(start));
  caret_ = SnapToCharStart(bytes(), size_t(start + length));
  notify();
}

void HostDocument::snapCursor() {
  anchor_ = SnapToCharStart(bytes(), anchor_);
  caret_ = SnapToCharStart(bytes(), caret_);
}

void HostDocument::setCursor(size_t anchor, size_t caret) {
  anchor_ = SnapToCharStart(bytes(), anchor);
  caret_ = SnapToCharStart(bytes(), caret);
}

// Records the step as not typed, so the next key never joins it.
void HostDocument::insertAtCaret(const std::string& text) {
  const size_t anchor = anchor_, caret = caret_;
  size_t start = selStart();
  replaceText(start, start + selLength(), text);
  anchor_ = caret_ = start + text.size();
  snapCursor();
  modified_ = true;
  record(anchor, caret, false);
  notify();
}

// The step holds both whole texts, and undo swaps them back through replaceWhole.
void HostDocument::replaceAll(const std::string& text) {
  Step step;
  step.whole = true;
  step.removed = this->text();
  step.inserted = text;
  step.anchorBefore = anchor_;
  step.caretBefore = caret_;
  replaceWhole(text);
  anchor_ = caret_ = 0;
  modified_ = true;
  push(std::move(step));
  notify();
}

// Reads the inserted bytes back from the document, so it must come straight after replaceText and
// before any other change.
void HostDocument::record(size_t anchorBefore, size_t caretBefore, bool typed) {
  Step step;
  step.from = lastChange_.from;
  step.removed = lastChange_.removed;
  step.inserted = bytes().substr(lastChange_.from, lastChange_.inserted);
  step.anchorBefore = anchorBefore;
  step.caretBefore = caretBefore;
  step.typed = typed;
  push(std::move(step));
}

// Takes the cursor as it stands after the change. A new step discards the redo steps and their
// bytes from undoBytes_, and only a typed step can be joined.
void HostDocument::push(Step step) {
  step.anchorAfter = anchor_;
  step.caretAfter = caret_;
  joinable_ = step.typed;
  for (const Step& s : redo_) undoBytes_ -= s.removed.size() + s.inserted.size();
  redo_.clear();
  undoBytes_ += step.removed.size() + step.inserted.size();
  undo_.push_back(std::move(step));
  forgetOldSteps();
}

// The newest step is always kept, even when it alone exceeds undoLimit.
void HostDocument::forgetOldSteps() {
  while (undoBytes_ > undoLimit && undo_.size() > 1) {
    undoBytes_ -= undo_.front().removed.size() + undo_.front().inserted.size();
    undo_.pop_front();
  }
}

// Going forward removes the step's removed bytes and puts back what it inserted; going back does
// the reverse at the same offset.
void HostDocument::apply(const Step& step, bool forward) {
  const std::string& now = forward ? step.removed : step.inserted;
  const std::string& then = forward ? step.inserted : step.removed;
  if (step.whole) replaceWhole(then);
  else replaceText(step.from, step.from + now.size(), then);
  anchor_ = forward ? step.anchorAfter : step.anchorBefore;
  caret_ = forward ? step.caretAfter : step.caretBefore;
  modified_ = true;
  joinable_ = false;
  notify();
}

// The step moves to the redo list first, so apply reads it in its new place.
void HostDocument::undo() {
  if (undo_.empty()) return;
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  apply(redo_.back(), false);
}

void HostDocument::redo() {
  if (redo_.empty()) return;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  apply(undo_.back(), true);
}

// Answers the start of the first closing head tag; failing that, the end of the first opening
// head, then of html, then of a complete doctype, else 0. For example, "<!DOCTYPE html><p>" gives
// 15.
size_t HeadInsertionPoint(const std::string& page) {
  // Tags as a browser reads them: a "</head>" inside a comment, a script or
  // an attribute's value is none.
  size_t afterHead = std::string::npos, afterHtml = std::string::npos, afterDoctype = std::string::npos;
  vorrel::HTMLPageReader reader(page);
  for (vorrel::HTMLPiece piece; reader.Next(piece);) {
    using Kind = vorrel::HTMLPiece::Kind;
    if (piece.kind == Kind::Tag) {
      const vorrel::HTMLTag tag = vorrel::ReadHTMLTag(page.substr(piece.start, piece.end - piece.start));
      if (tag.closing && ascii::Same(tag.name, "head")) return piece.start;
      if (!tag.closing && afterHead == std::string::npos && ascii::Same(tag.name, "head")) afterHead = piece.end;
      if (!tag.closing && afterHtml == std::string::npos && ascii::Same(tag.name, "html")) afterHtml = piece.end;
    } else if (piece.kind == Kind::Declaration && afterDoctype == std::string::npos && page[piece.end - 1] == '>' &&
               ascii::Same(std::string_view(page).substr(piece.start, 9), "<!doctype")) {
      afterDoctype = piece.end;
    }
  }
  for (size_t at : {afterHead, afterHtml, afterDoctype})
    if (at != std::string::npos) return at;
  return 0;
}

// A cursor end at or after the point moves with the text. For example, with the caret at 20, the
// point at 12 and 5 bytes inserted, the caret moves to 25.
void HostDocument::insertIntoHead(const std::string& text) {
  const size_t anchor = anchor_, caret = caret_;
  const size_t at = HeadInsertionPoint(this->text());
  replaceText(at, at, text);
  if (anchor_ >= at) anchor_ += text.size();
  if (caret_ >= at) caret_ += text.size();
  snapCursor();
  modified_ = true;
  record(anchor, caret, false);
  notify();
}

// Typing "ab" at 5 and then a key at 7 joins. A Backspace that ends where the last deletion began
// joins, and so does a Delete that starts there.
bool HostDocument::continuesTyping(size_t from, size_t to, const std::string& text) const {
  if (!joinable_ || undo_.empty()) return false;
  const Step& last = undo_.back();
  const auto hasBreak = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
  if (!text.empty())  // typing on where the last key typed, within a line
    return from == to && !last.inserted.empty() && last.from + last.inserted.size() == from && !hasBreak(text) &&
           !hasBreak(last.inserted);
  // Backspace or Delete again, after deleting only
  return to > from && last.inserted.empty() && (to == last.from || from == last.from);
}

// Out-of-range ends are clamped, and an empty edit leaves no step. A joined edit extends the last
// step and counts only its new bytes against the budget.
void HostDocument::editText(size_t from, size_t to, const std::string& text) {
  to = std::clamp(to, size_t(0), size());
  from = std::min(from, to);
  if (to == from && text.empty()) return;
  const size_t anchor = anchor_, caret = caret_;
  const bool joins = continuesTyping(from, to, text);
  replaceText(from, to, text);
  anchor_ = caret_ = from + text.size();
  snapCursor();
  modified_ = true;
  if (!joins) {
    record(anchor, caret, true);
    return;
  }
  Step& last = undo_.back();
  if (!text.empty()) {
    last.inserted += text;
  } else if (to == last.from) {
    // Backspace removes bytes before the step's start, so they go in front and the start moves
    // back.
    last.removed.insert(0, lastChange_.removed);
    last.from = from;
  } else {
    last.removed += lastChange_.removed;
  }
  undoBytes_ += lastChange_.removed.size() + text.size();
  last.anchorAfter = anchor_;
  last.caretAfter = caret_;
  forgetOldSteps();
}

// Built once, in the table's order.
const std::vector<std::string>& HostMethodNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& m : methods()) out.push_back(m.name);
    return out;
  }();
  return names;
}

// For example, {"A","/a"} and {"B","/b"} give "A=/a", character 30, then "B=/b".
std::string FormatBrowserList(const std::vector<HostBrowser>& browsers) {
  std::string out;
  for (size_t i = 0; i < browsers.size(); ++i) {
    if (i) out += kBrowserSeparator;
    out += browsers[i].name + "=" + browsers[i].program;
  }
  return out;
}

// Answers an empty text when the entry is acceptable, else a message naming the fault.
std::string CheckBrowser(const HostBrowser& b) {
  if (b.name.empty()) return "A browser needs a name.";
  if (b.program.empty()) return "The browser " + b.name + " needs a program.";
  // "=" and character 30 would split the entry in the tools' reading.
  auto bad = [](const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c == '=' || (unsigned char)c < 0x20 || c == 0x7f; });
  };
  if (bad(b.name)) return "The browser name " + b.name + " may not hold \"=\" or control characters.";
  if (bad(b.program)) return "The program of " + b.name + " may not hold \"=\" or control characters.";
  return {};
}

// Argument errors are raised before the document or the services change. An empty integer argument
// is refused rather than read as 0.
Variant CallHostMethod(HostDocument& doc, HostServices& services, const std::string& method,
                       const std::vector<Variant>& args) {
  const MethodSpec* spec = nullptr;
  for (const auto& m : methods())
    if (ascii::Same(m.name, method)) spec = &m;
  if (!spec) throw EOleError("Unknown method \"" + method + "\".");
  // Later comparisons use the table's spelling, whatever case the caller used.
  const std::string name = spec->name;
  if (args.size() != spec->args.size())
    throw EOleError(name + " takes " + std::to_string(spec->args.size()) + " argument" +
                    (spec->args.size() == 1 ? "" : "s") + ", not " + std::to_string(args.size()) + ".");
  // Convert every argument before anything changes.
  std::vector<std::string> texts;
  std::vector<long long> ints;
  for (size_t i = 0; i < args.size(); ++i) {
    if (spec->args[i] == Arg::Text) {
      texts.push_back(args[i].toString());
    } else {
      if (args[i].isEmpty()) throw EOleError(name + ": argument " + std::to_string(i + 1) + " is not an integer.");
      try {
        ints.push_back(args[i].toInt());
      } catch (const EOleError&) {
        throw EOleError(name + ": argument " + std::to_string(i + 1) + " is not an integer.");
      }
    }
  }
  if (spec->needsDocument && !doc.isOpen()) throw EOleError(name + ": there is no open document.");

  if (name == "IsOpenDoc") return Variant(doc.isOpen());
  // A modified open document is never replaced silently.
  if (name == "OpenNewFile" || name == "BN_CREATENEWDOC") {
    if (doc.isOpen() && doc.modified())
      throw EOleError(name + ": the open document has unsaved changes; save or close it first.");
    doc.openNew();
    return {};
  }
  if (name == "GetSelText") return Variant(doc.selectedText());
  if (name == "getalltext") return Variant(doc.text());
  if (name == "getselstart") return Variant((long long)doc.selStart());
  if (name == "PutTextAtCursor") {
    doc.insertAtCaret(texts[0]);
    return {};
  }
  if (name == "replacealltext") {
    doc.replaceAll(texts[0]);
    return {};
  }
  if (name == "puttextHead") {
    doc.insertIntoHead(texts[0]);
    return {};
  }
  if (name == "setselection") {
    doc.select(ints[0], ints[1]);
    return {};
  }
  if (name == "CurrentDocName") return Variant(doc.isOpen() ? doc.fileName() : std::string());
  if (name == "getworkdir") {
    // For example, "/u/site/page.htm" gives "/u/site/"; a name with no "/" gives an empty text.
    if (doc.isOpen() && !doc.fileName().empty())
      return Variant(doc.fileName().substr(0, doc.fileName().rfind('/') + 1));
    return Variant(withSlash(services.documentDir()));
  }
  if (name == "GetAppPath") return Variant(services.appPath());
  if (name == "ForceSave") {
    services.forceSave();
    return {};
  }
  if (name == "BrowserList") return Variant(FormatBrowserList(services.browsers()));
  // PreviewWith: the page and the program of one of the listed browsers.
  const std::string& file = texts[0];
  const std::string& program = texts[1];
  if (file.empty()) throw EOleError("PreviewWith: no file to show.");
  // The host's own working folder means nothing to the caller, and a name
  // that begins with "-" would reach the browser as an option.
  if (file[0] != '/') throw EOleError("PreviewWith: \"" + file + "\" is not a full path.");
  // Only an exact match with a listed program is started.
  bool listed = false;
  for (const auto& b : services.browsers()) listed = listed || b.program == program;
  if (!listed) throw EOleError("PreviewWith: \"" + program + "\" is not one of the browsers listed in Brannic.");
  services.startBrowser(program, file);
  return {};
}

}  // namespace platform
