// The find and replace engine over any file contents. An input is fields
// split by the byte 1: the text, the sizes its pieces are read in (one byte
// each), then the terms as groups of Find, Replace and a flags byte (bit 0
// Match Case; bit 1 puts "[BETWEEN]" in the middle of the Find text).
// Checked against the plain whole-text forms of the same rules in
// findreplace/tests/reference_algorithms.h:
// - each term counted over the text read in those pieces gives the count of
//   the whole text;
// - a Find run over the text as a file reports the same counts, each term
//   counted on the file as read;
// - a Replace run applies the terms in list order, each to the result of
//   the ones before, and leaves the same bytes in the file with the same
//   counts; a file whose text changed only in letter case by terms without
//   Match Case stays as it was;
// - a text whose first block holds a NUL byte is binary: both runs record it
//   once as not processed and leave it as it was.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/privatefolder.h"
#include "findreplace/run.h"
#include "findreplace/search.h"
#include "findreplace/tests/reference_algorithms.h"
#include "platform/files.h"

namespace {

struct TInput {
  std::string text;
  std::string cuts;
  std::vector<findreplace::TTerm> terms;
};

TInput Decode(const std::string& input) {
  std::vector<std::string> fields(1);
  for (char c : input) {
    if (c == '\x01')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  TInput in;
  in.text = fields[0];
  if (fields.size() > 1) in.cuts = fields[1];
  for (size_t i = 2; i < fields.size() && in.terms.size() < 6; i += 3) {
    findreplace::TTerm t;
    t.find = fields[i];
    t.replace = i + 1 < fields.size() ? fields[i + 1] : std::string();
    const unsigned flags = i + 2 < fields.size() && !fields[i + 2].empty() ? static_cast<unsigned char>(fields[i + 2][0]) : 0;
    t.matchCase = flags & 1;
    if (flags & 2) t.find.insert(t.find.size() / 2, "[BETWEEN]");
    in.terms.push_back(t);
  }
  return in;
}

// The special texts, as the tool substitutes them.
std::string Special(const std::string& s) {
  return reference::ReplaceAll(reference::ReplaceAll(s, "[TAB]", "\t"), "[End Of Line]", "\r\n");
}

// One term applied to a text the plain way; count is raised by its hits.
std::string ApplyTerm(const std::string& text, const findreplace::TTerm& term, int& count) {
  const std::string find = Special(term.find), repl = Special(term.replace);
  const int p = reference::PosNoCase("[BETWEEN]", find);
  if (p == 0) return reference::ReplaceAllCounted(text, find, repl, term.matchCase, count);
  return reference::ReplaceBetween(text, find.substr(0, p - 1), find.substr(p - 1 + 9), term.matchCase, count, repl);
}

// The size of the text after one term, found with the engine (linear),
// before the plain forms (quadratic) are asked.
size_t SizeAfter(const std::string& text, const findreplace::TTerm& term) {
  const std::string find = Special(term.find), repl = Special(term.replace);
  const int p = reference::PosNoCase("[BETWEEN]", find);
  int count = 0;
  if (p == 0) return findreplace::ReplaceAllCounted(text, find, repl, term.matchCase, count).size();
  return findreplace::ReplaceBetween(text, find.substr(0, p - 1), find.substr(p - 1 + 9), term.matchCase, count, repl)
      .size();
}

[[noreturn]] void Fail(const char* what, const std::string& text, const std::string& got, const std::string& want) {
  std::fprintf(stderr, "%s\n--- text:\n%s\n--- got:\n%s\n--- want:\n%s\n", what, text.c_str(), got.c_str(), want.c_str());
  std::abort();
}

class TRecorder : public findreplace::TRunSink {
 public:
  void Record(const findreplace::TReportRecord& r) override { records.push_back(r); }
  void Failure(const std::string&, const std::string& text) override { failures.push_back(text); }
  void Message(const std::string& text) override { failures.push_back(text); }
  std::vector<findreplace::TReportRecord> records;
  std::vector<std::string> failures;
};

// A private folder for the file the runs work on.
const std::string& Folder() { return fuzzsupport::PrivateFolder("frfuzz"); }

void CheckPieces(const TInput& in, const std::vector<int>& want) {
  // The terms as a run prepares them: special texts substituted, a Find
  // with "[BETWEEN]" (any case) cut at it, lowered without Match Case.
  std::vector<findreplace::TSearcher> searchers;
  searchers.reserve(in.terms.size() * 2);
  std::vector<findreplace::TPieceCounter> counters;
  std::vector<bool> lowered;
  for (const findreplace::TTerm& t : in.terms) {
    std::string find = Special(t.find);
    if (!t.matchCase) find = reference::Lower(find);
    const int p = reference::PosNoCase("[BETWEEN]", find);
    if (p == 0) {
      searchers.emplace_back(find);
      counters.emplace_back(searchers.back());
    } else {
      searchers.emplace_back(find.substr(0, p - 1));
      searchers.emplace_back(find.substr(p - 1 + 9));
      counters.emplace_back(searchers[searchers.size() - 2], searchers.back());
    }
    lowered.push_back(!t.matchCase);
  }
  // Each read puts the next cut's size (at least one byte), 0 only at the end.
  size_t at = 0, cut = 0;
  auto read = [&](char* into, size_t room) {
    const size_t want = in.cuts.empty() ? room : std::max<size_t>(1, static_cast<unsigned char>(in.cuts[cut++ % in.cuts.size()]));
    const size_t n = std::min({want, room, in.text.size() - at});
    std::copy_n(in.text.data() + at, n, into);
    at += n;
    return n;
  };
  findreplace::TPieceBuffers buffers;
  const size_t pieceSize = in.cuts.empty() ? 64 : 255;
  const size_t bytes = findreplace::CountInPieces(
      counters, lowered, pieceSize, read, false, buffers);
  if (bytes != in.text.size()) Fail("bytes read", in.text, std::to_string(bytes), std::to_string(in.text.size()));
  for (size_t k = 0; k < counters.size(); ++k)
    if (counters[k].count() != want[k])
      Fail("count in pieces", in.text, std::to_string(counters[k].count()), std::to_string(want[k]));
}

}  // namespace

// The longest input, and the longest text a term is applied to.
constexpr size_t kLongestInput = 4096;
constexpr size_t kLongestText = 16384;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kLongestInput) return 0;
  const TInput in = Decode(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<findreplace::TTerm> terms;  // the terms a run uses: those with a Find text
  for (const findreplace::TTerm& t : in.terms)
    if (!t.find.empty()) terms.push_back(t);

  // Find: each term counted on the text as it is.
  std::vector<int> found;
  for (const findreplace::TTerm& t : terms) {
    int count = 0;
    ApplyTerm(in.text, t, count);
    found.push_back(count);
  }
  CheckPieces(TInput{in.text, in.cuts, terms}, found);
  if (terms.empty()) return 0;

  // Replace: the terms in list order, each on the result of the ones before.
  // Replacements longer than what they replace make the text grow with
  // each term, beyond what the plain forms (quadratic) handle in time: such
  // inputs stop here.
  std::string want = in.text;
  std::vector<int> replaced;
  bool changed = false;
  for (const findreplace::TTerm& t : terms) {
    int count = 0;
    if (SizeAfter(want, t) > kLongestText) return 0;
    want = ApplyTerm(want, t, count);
    replaced.push_back(count);
    if (!changed) changed = t.matchCase ? want != in.text : reference::Lower(want) != reference::Lower(in.text);
  }
  if (!changed) want = in.text;

  const bool binary = in.text.substr(0, findreplace::kBinaryProbe).find('\0') != std::string::npos;
  if (binary) want = in.text;
  const std::string file = Folder() + "/page.htm";
  platform::ReplaceFile(file, in.text);
  findreplace::TRunOptions options;
  options.backup = false;
  for (const auto operation : {findreplace::TOperation::Find, findreplace::TOperation::Replace}) {
    TRecorder sink;
    findreplace::TFindReplaceRun(terms, options, sink).RunOperation({file}, operation);
    if (!sink.failures.empty()) Fail("the run failed", in.text, sink.failures[0], "");
    const std::vector<int>& counts = operation == findreplace::TOperation::Find ? found : replaced;
    // An empty file is not searched at all.
    if (in.text.empty()) {
      if (!sink.records.empty()) Fail("records of an empty file", in.text, sink.records[0].find, "");
      continue;
    }
    if (binary) {
      if (sink.records != std::vector<findreplace::TReportRecord>{{file, "", "", -1, findreplace::kBinaryFile}})
        Fail("records of a binary file", in.text, std::to_string(sink.records.size()), "1");
      continue;
    }
    if (sink.records.size() != counts.size())
      Fail("records", in.text, std::to_string(sink.records.size()), std::to_string(counts.size()));
    for (size_t k = 0; k < counts.size(); ++k)
      if (sink.records[k].count != counts[k])
        Fail(operation == findreplace::TOperation::Find ? "found" : "replaced", in.text,
             std::to_string(sink.records[k].count), std::to_string(counts[k]));
  }
  const std::string written = platform::ReadFileBytes(file);
  if (written != want) Fail("the replaced file", in.text, written, want);
  return 0;
}
