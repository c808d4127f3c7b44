// frbench: times the find and replace engine against ripgrep and sed.
//
//   frbench [--files N] [--size BYTES] [--seed S] [--runs R] [--keep]
//   frbench [--runs R] [--keep] [--replace TEXT] FOLDER TERM [TERM...]
//   frbench --real [--runs R] [--keep]      a copy of the HTML pages of rust-doc
//   frbench --big [--size BYTES] [--runs R] [--keep]   one generated file of 200 MB
//
// Without a folder it generates a seeded corpus with known counts; with one
// it works on a copy of that folder. It times a Find and a Replace of each
// term and (generated corpus only) a Find of 20 terms, times the same work
// by `rg -F --count-matches -j1` (once per term) and `LC_ALL=C sed -i`,
// checks that all agree on the counts and the output bytes, and prints the
// ratios with the peak memory of each. With --big it also times the Replace
// of the term the file never holds against its own Find, the two in turn, and
// checks that the Replace reads no more, writes nothing and leaves the files
// as they were. Binary files (a NUL byte in the first block, the engine's
// rule) are left out on both sides: the engine skips and reports them, and rg
// and sed are not given them; the bench checks that the engine left out
// exactly those. Exit status: 0 fine, 1 the tools disagree or failed, 2 a
// ratio or a memory figure is over its limit.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "bench/frbench/corpus.h"
#include "bench/frbench/tools.h"
#include "findreplace/filelist.h"
#include "findreplace/run.h"
#include "platform/files.h"

namespace fs = std::filesystem;
using namespace findreplace;

namespace {

constexpr double kFindLimit = 2.0;     // our Find against rg on one thread (generated corpus)
constexpr double kReplaceLimit = 1.0;  // our Replace against sed
constexpr double kRealFindLimit = 1.0;     // on real pages
constexpr double kRealReplaceLimit = 0.5;  // on real pages
constexpr double kBigFindLimit = 1.2;      // on one very large file
constexpr double kBigMemoryLimit = 2.2;    // a Replace's peak memory against the file's size
// A Replace of a term with no hits against its Find. The two make the same
// reads (checked apart from the time), so the middle of their rounds' ratios
// is 1 give or take the measurement's noise, some 1%: a limit of exactly 1
// would fail about every other run on equal work.
constexpr double kNoHitsLimit = 1.02;
constexpr size_t kBigSize = 200'000'000;
// Where rust-doc puts its pages, and the terms searched there.
constexpr const char* kRealFolder = "/usr/share/doc/rust-doc/html";
constexpr const char* kRealCommon = "class=";
constexpr const char* kRealRare = "unreachable_unchecked";
// Terms of the large file: a tag of its filler text, its most common
// planted term, and a planted-style term that it never holds.
constexpr const char* kBigCommon = "<td>";
constexpr const char* kBigNone = "Quillwort99";

enum class Mode { Generated, Folder, Real, Big };

struct Options {
  frbench::CorpusSpec spec;
  Mode mode = Mode::Generated;
  int runs = 3;
  bool keep = false, sizeGiven = false;
  std::string folder, replacement = "kestrel-feather";
  std::vector<std::string> terms;
};

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "frbench: %s\n"
               "usage: frbench [--files N] [--size BYTES] [--seed S] [--runs R] [--keep]\n"
               "       frbench [--runs R] [--keep] [--replace TEXT] FOLDER TERM\n",
               why);
  std::exit(1);
}

Options ParseArgs(int argc, char** argv) {
  Options o;
  std::vector<std::string> free;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(("missing value after " + a).c_str());
      return argv[++i];
    };
    if (a == "--files") o.spec.files = std::atoi(value().c_str());
    else if (a == "--size") o.spec.size = std::strtoull(value().c_str(), nullptr, 10), o.sizeGiven = true;
    else if (a == "--real") o.mode = Mode::Real;
    else if (a == "--big") o.mode = Mode::Big;
    else if (a == "--seed") o.spec.seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--runs") o.runs = std::max(1, std::atoi(value().c_str()));
    else if (a == "--replace") o.replacement = value();
    else if (a == "--keep") o.keep = true;
    else if (a == "-h" || a == "--help") Usage("help");
    else if (a.rfind("--", 0) == 0) Usage(("unknown option " + a).c_str());
    else free.push_back(a);
  }
  if (!free.empty() && o.mode != Mode::Generated) Usage("--real and --big take no folder or term");
  if (free.size() >= 2) {
    o.mode = Mode::Folder;
    o.folder = free[0];
    o.terms.assign(free.begin() + 1, free.end());
  } else if (!free.empty()) {
    Usage("give both a folder and a term, or neither");
  }
  if (o.mode == Mode::Real) o.terms = {kRealCommon, kRealRare};
  for (const std::string& term : o.terms) {
    if (term.empty()) Usage("the term is empty");
    if (term.find_first_of("\r\n") != std::string::npos) Usage("sed cannot compare a term that holds a line break");
    const std::string lower = LowerAscii(term);
    if (lower.find("[tab]") != std::string::npos || lower.find("[end of line]") != std::string::npos ||
        lower.find("[between]") != std::string::npos)
      Usage("give the term without the tool's special texts");
  }
  if (o.mode == Mode::Big) {
    o.spec.files = 1;
    if (!o.sizeGiven) o.spec.size = kBigSize;
  }
  if (o.spec.files < 1 || o.spec.size < 1024) Usage("--files must be at least 1 and --size at least 1024");
  return o;
}

// Escapes a literal for a basic regular expression, and a replacement text, for sed.
std::string SedLiteral(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (std::string_view("\\/.*[]^$").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}
std::string SedReplacement(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '/' || c == '&') out += '\\';
    out += c;
  }
  return out;
}

double Seconds(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct CountingSink : TRunSink {
  std::vector<TReportRecord> records;
  std::vector<std::string> problems;
  void Record(const TReportRecord& r) override { records.push_back(r); }
  void Message(const std::string& text) override { problems.push_back(text); }
  void Failure(const std::string&, const std::string& text) override { problems.push_back(text); }
};

using Counts = std::map<std::string, std::vector<int>>;  // file -> count per term

// The counts of the files the run processed; a file it left alone (binary)
// goes into leftOut instead.
Counts CountsOf(const CountingSink& sink, const std::vector<TTerm>& terms, std::set<std::string>& leftOut) {
  std::map<std::string, size_t> index;
  for (size_t t = 0; t < terms.size(); ++t) index[terms[t].find] = t;
  Counts counts;
  leftOut.clear();
  for (const auto& r : sink.records) {
    if (!r.notProcessed.empty()) {
      leftOut.insert(r.file);
      continue;
    }
    auto& v = counts[r.file];
    v.resize(terms.size());
    v[index.at(r.find)] += r.count;
  }
  return counts;
}

// rg --null --count-matches prints "path", NUL, the count and a line feed per file with matches.
std::map<std::string, int> ParseRg(const std::string& out) {
  std::map<std::string, int> counts;
  size_t pos = 0;
  while (pos < out.size()) {
    const size_t nul = out.find('\0', pos);
    const size_t nl = out.find('\n', nul);
    if (nul == std::string::npos || nl == std::string::npos) throw std::runtime_error("unexpected rg output");
    counts[out.substr(pos, nul - pos)] = std::atoi(out.substr(nul + 1, nl - nul - 1).c_str());
    pos = nl + 1;
  }
  return counts;
}

struct Line {
  std::string what, other;
  double ours, theirs, limit;
  std::string counts, bytes;
  long oursKb = 0, theirsKb = 0;
  double memoryLimit = 0;  // of the peak against the largest file, when checked
  double ratio = 0;        // when set, the ratio shown and checked instead of ours / theirs
};

// Installs Debian's rust-doc when its pages are missing.
void EnsureRealPages() {
  if (fs::is_directory(kRealFolder)) return;
  std::printf("frbench: installing rust-doc for its HTML pages...\n");
  std::vector<std::string> argv = {"apt-get", "install", "-y", "-qq", "rust-doc"};
  if (::geteuid() != 0) argv.insert(argv.begin(), "sudo");
  const frbench::ToolResult res = frbench::RunTool(argv, false, {"DEBIAN_FRONTEND=noninteractive"});
  if (res.exitCode != 0 || !fs::is_directory(kRealFolder))
    throw std::runtime_error("cannot install rust-doc (apt-get status " + std::to_string(res.exitCode) + ")");
}

// Whether the engine reads the file as binary: a NUL byte in its first block.
bool IsBinaryFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string start(kBinaryProbe, '\0');
  in.read(start.data(), std::streamsize(start.size()));
  start.resize(size_t(in.gcount()));
  return start.find('\0') != std::string::npos;
}

std::string Megabytes(long kb) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f MB", kb / 1024.0);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  const Options opt = ParseArgs(argc, argv);
  const bool generated = opt.mode == Mode::Generated || opt.mode == Mode::Big;
  // Each timing of the no-hit pair takes some 25 ms on the large file: more
  // rounds than runs, for a steady middle ratio.
  const int noHitsRounds = std::max(40, 10 * opt.runs);

  const char* tmpdir = std::getenv("TMPDIR");
  std::string base = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/frbench-XXXXXX";
  std::vector<char> buf(base.begin(), base.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) {
    std::perror("frbench: cannot make a work folder");
    return 1;
  }
  const std::string work = buf.data();
  const std::string pristine = work + "/pristine", corpusDir = work + "/corpus", oursOut = work + "/frbench-output";
  int status = 0;

  try {
    frbench::Corpus corpus;
    std::vector<TTerm> terms;
    // What each timed term is compared on: the corpus's planted counts when
    // known (-1: not known, rg's counts only).
    std::vector<int> plantedIndex;
    if (generated) {
      std::printf("frbench: generating %d files of %zu bytes (seed %llu)...\n", opt.spec.files, opt.spec.size,
                  static_cast<unsigned long long>(opt.spec.seed));
      corpus = frbench::GenerateCorpus(pristine, opt.spec);
      if (opt.mode == Mode::Big) {
        terms = {TTerm{kBigCommon, opt.replacement, true}, TTerm{corpus.terms[0], opt.replacement, true},
                 TTerm{kBigNone, opt.replacement, true}};
        plantedIndex = {-1, 0, -1};
      } else {
        for (size_t t = 0; t < corpus.terms.size(); ++t) {
          terms.push_back(TTerm{corpus.terms[t], opt.replacement, true});
          plantedIndex.push_back(static_cast<int>(t));
        }
      }
    } else {
      const std::string from = opt.mode == Mode::Real ? kRealFolder : opt.folder;
      if (opt.mode == Mode::Real) EnsureRealPages();
      if (!fs::is_directory(from)) throw std::runtime_error("no folder " + from);
      std::printf("frbench: copying %s...\n", from.c_str());
      frbench::CopyTree(from, pristine, true);
      for (const std::string& t : opt.terms) {
        terms.push_back(TTerm{t, opt.replacement, true});
        plantedIndex.push_back(-1);
      }
    }
    frbench::CopyTree(pristine, corpusDir);

    const std::vector<TTarget> targets = {{corpusDir + "/*.*", kTypeDir, true}};
    TRunOptions runOptions;
    runOptions.backup = false;  // sed -i keeps no backup either
    runOptions.avoidGraphics = false;
    CountingSink listSink;
    const vorrel::StringList files = BuildFileList(targets, false, listSink);
    auto rel = [&](const std::string& path) { return path.substr(corpusDir.size() + 1); };
    size_t bytes = 0, largest = 0;
    // What rg and sed are given: the files the engine reads as text.
    std::vector<std::string> textFiles;
    std::set<std::string> binary;
    for (const auto& f : files) {
      const size_t size = fs::file_size(f);
      bytes += size;
      largest = std::max(largest, size);
      if (IsBinaryFile(f)) binary.insert(f);
      else textFiles.push_back(f);
    }
    std::printf("frbench: %zu files, %.1f MB, in %s; terms with Match Case on\n", files.size(), bytes / 1e6,
                work.c_str());
    if (textFiles.empty()) throw std::runtime_error("no text file to compare: every file is binary");
    if (!binary.empty())
      std::printf("frbench: %zu binary files left out on both sides (rg and sed are not given them)\n", binary.size());

    const double findLimit = opt.mode == Mode::Real ? kRealFindLimit : opt.mode == Mode::Big ? kBigFindLimit : kFindLimit;
    const double replaceLimit = opt.mode == Mode::Real ? kRealReplaceLimit : kReplaceLimit;
    std::vector<Line> lines;
    auto disagree = [&](const std::string& text) {
      std::fprintf(stderr, "frbench: DISAGREE: %s\n", text.c_str());
      status = 1;
    };
    // The engine must leave out exactly the binary files.
    auto checkLeftOut = [&](const std::string& what, const std::set<std::string>& leftOut) {
      if (leftOut == binary) return;
      for (const auto& f : leftOut)
        if (!binary.count(f)) disagree(what + ": frbench left out " + rel(f) + ", which is no binary file");
      for (const auto& f : binary)
        if (!leftOut.count(f)) disagree(what + ": frbench processed the binary file " + rel(f));
    };
    auto planted = [&](size_t file, size_t term) {
      return plantedIndex[term] < 0 ? -1 : corpus.expected[file][plantedIndex[term]];
    };

    // Find: ours, then rg once per term, and the counts compared file by
    // file. Answers rg's counts per term.
    auto findLine = [&](const std::string& what, const std::vector<size_t>& which, double limit) {
      std::vector<TTerm> used;
      for (size_t t : which) used.push_back(terms[t]);
      const size_t termCount = used.size();
      double ours = 1e9, theirs = 1e9;
      long oursKb = 0, theirsKb = 0;
      CountingSink sink;
      std::vector<std::map<std::string, int>> rg(termCount);
      // The runs alternate, so load from other programs falls on both alike.
      for (int r = 0; r < opt.runs; ++r) {
        sink = CountingSink();
        sink.records.reserve(files.size() * termCount);
        frbench::ResetPeak();
        ours = std::min(ours, Seconds([&] { RunFind(used, targets, runOptions, sink); }));
        oursKb = std::max(oursKb, frbench::PeakKb());
        double total = 0;
        for (size_t t = 0; t < termCount; ++t) {
          const std::vector<std::string> argv = {"rg", "-F", "--count-matches", "-j1", "--no-config", "-a", "--null", "-H",
                                                 "-e", used[t].find, "--"};
          // -a: rg reads every file it is given as text, as the engine reads
          // each file it processes (a NUL past the first block included).
          const frbench::ToolResult res = frbench::RunToolOnFiles(argv, textFiles, true);
          if (res.exitCode > 1) throw std::runtime_error("rg failed with status " + std::to_string(res.exitCode));
          total += res.seconds;
          theirsKb = std::max(theirsKb, res.peakKb);
          rg[t] = ParseRg(res.output);
        }
        theirs = std::min(theirs, total);
      }
      for (const auto& p : sink.problems) disagree("frbench's Find: " + p);
      std::set<std::string> leftOut;
      const Counts mine = CountsOf(sink, used, leftOut);
      checkLeftOut(what, leftOut);
      long long occurrences = 0;
      bool agree = true;
      for (size_t i = 0; i < files.size(); ++i) {
        const auto it = mine.find(files[i]);
        for (size_t t = 0; t < termCount; ++t) {
          const int o = it == mine.end() ? 0 : it->second[t];
          const auto g = rg[t].find(files[i]);
          const int other = g == rg[t].end() ? 0 : g->second;
          const int plant = planted(i, which[t]);
          occurrences += o;
          if (o != other || (plant >= 0 && o != plant)) {
            if (agree) disagree(what + ": " + rel(files[i]) + " term " + used[t].find + ": frbench " +
                                std::to_string(o) + ", rg " + std::to_string(other) +
                                (plant >= 0 ? ", planted " + std::to_string(plant) : ""));
            agree = false;
          }
        }
      }
      for (const auto& m : rg)
        for (const auto& [file, n] : m)
          if (!mine.count(file)) {
            disagree(what + ": rg counts " + file + ", which frbench did not search");
            agree = false;
          }
      Line line{what, termCount == 1 ? "rg" : "rg x" + std::to_string(termCount), ours, theirs, limit,
                agree ? "agree (" + std::to_string(occurrences) + ")" : "DIFFER", "-"};
      line.oursKb = oursKb;
      line.theirsKb = theirsKb;
      lines.push_back(line);
      return rg;
    };

    // Replace: ours and sed each on a fresh copy, restored and flushed to
    // disk outside the timing so neither pays for writing back the copy it
    // starts from. The runs alternate, so load from other programs falls on
    // both alike.
    auto replaceLine = [&](const std::string& what, size_t term, const std::map<std::string, int>& rgCounts,
                           double memoryLimit) {
      const std::vector<TTerm> used = {terms[term]};
      const std::string script = "s/" + SedLiteral(used[0].find) + "/" + SedReplacement(used[0].replace) + "/g";
      double ours = 1e9, theirs = 1e9;
      long oursKb = 0, theirsKb = 0;
      CountingSink sink;
      for (int r = 0; r < opt.runs; ++r) {
        frbench::CopyTree(pristine, corpusDir);
        ::sync();
        sink = CountingSink();
        frbench::ResetPeak();
        ours = std::min(ours, Seconds([&] { RunReplace(used, targets, runOptions, sink); }));
        oursKb = std::max(oursKb, frbench::PeakKb());
        fs::remove_all(oursOut);
        fs::rename(corpusDir, oursOut);

        frbench::CopyTree(pristine, corpusDir);
        ::sync();
        const std::vector<std::string> argv = {"sed", "-i", "-e", script, "--"};
        const frbench::ToolResult res = frbench::RunToolOnFiles(argv, textFiles, false, {"LC_ALL=C"});
        if (res.exitCode != 0) throw std::runtime_error("sed failed with status " + std::to_string(res.exitCode));
        theirs = std::min(theirs, res.seconds);
        theirsKb = std::max(theirsKb, res.peakKb);
      }
      for (const auto& p : sink.problems) disagree("frbench's Replace: " + p);
      std::set<std::string> leftOut;
      const Counts mine = CountsOf(sink, used, leftOut);
      checkLeftOut(what, leftOut);
      bool countsAgree = true, bytesAgree = true;
      long long changes = 0;
      for (size_t i = 0; i < files.size(); ++i) {
        const auto it = mine.find(files[i]);
        const int o = it == mine.end() ? 0 : it->second[0];
        const auto g = rgCounts.find(files[i]);
        const int other = g == rgCounts.end() ? 0 : g->second;
        const int plant = planted(i, term);
        changes += o;
        if (o != other || (plant >= 0 && o != plant)) {
          if (countsAgree) disagree(what + ": " + rel(files[i]) + ": frbench changed " + std::to_string(o) +
                                    ", rg found " + std::to_string(other) +
                                    (plant >= 0 ? ", planted " + std::to_string(plant) : ""));
          countsAgree = false;
        }
        if (frbench::ReadFile(oursOut + "/" + rel(files[i])) != frbench::ReadFile(files[i])) {
          if (bytesAgree) disagree(what + ": " + rel(files[i]) + " differs from sed's output");
          bytesAgree = false;
        }
      }
      if (!opt.keep) fs::remove_all(oursOut);
      frbench::CopyTree(pristine, corpusDir);
      Line line{what, "sed", ours, theirs, replaceLimit, countsAgree ? "agree (" + std::to_string(changes) + ")" : "DIFFER",
                bytesAgree ? "agree" : "DIFFER"};
      line.oursKb = oursKb;
      line.theirsKb = theirsKb;
      line.memoryLimit = memoryLimit;
      lines.push_back(line);
    };

    // A term that is nowhere costs a Replace no more than a Find: both read
    // each file once and the Replace writes nothing. The two are timed in
    // turn on the files as they stand, each round in the other order, so
    // that neither pays for the work before it (each run of the Replace line
    // follows sed's rewrite and a restored copy; each Find run, rg's). Besides
    // the time, the Replace must read no more than the Find (the kernel's
    // count of this process's reads), write nothing, and leave every file as
    // it was with no file added.
    auto noHitsLine = [&](size_t term) {
      const std::vector<TTerm> used = {terms[term]};
      // The corpus's folders and files with their inodes, sizes and times of
      // change: a file made and removed again changes its folder's times.
      auto snapshot = [&] {
        std::map<std::string, std::array<long long, 6>> state;
        auto add = [&](const std::string& path) {
          struct stat st {};
          if (::lstat(path.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + path);
          state[path] = {static_cast<long long>(st.st_ino), static_cast<long long>(st.st_size), st.st_mtim.tv_sec,
                         st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
        };
        add(corpusDir);
        for (const auto& entry : fs::recursive_directory_iterator(corpusDir)) add(entry.path().string());
        return state;
      };
      // The copy restored after the Replace line is written back first, so
      // that its write-back does not run beside the timings.
      ::sync();
      const auto before = snapshot();
      double best[2] = {1e9, 1e9};  // Find, Replace
      std::vector<double> ratios;   // Replace / Find, round by round
      long long leastFindRead = -1, mostReplaceRead = 0, replaceWritten = 0;
      bool untouched = true, found = false;
      for (int r = 0; r < noHitsRounds; ++r) {
        double times[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
          const int op = (r + turn) % 2;
          CountingSink sink;
          const frbench::IoCounts io = frbench::ProcessIo();
          const double t = Seconds([&] {
            if (op == 0) RunFind(used, targets, runOptions, sink);
            else RunReplace(used, targets, runOptions, sink);
          });
          const frbench::IoCounts done = frbench::ProcessIoSince(io);
          best[op] = std::min(best[op], t);
          times[op] = t;
          const long long read = done.readBytes;
          if (op == 0) {
            leastFindRead = leastFindRead < 0 ? read : std::min(leastFindRead, read);
          } else {
            mostReplaceRead = std::max(mostReplaceRead, read);
            replaceWritten = std::max(replaceWritten, done.writtenBytes);
            if (untouched && snapshot() != before) {
              disagree("Replace/Find, no hits: frbench's Replace changed, added or removed a file");
              untouched = false;
            }
          }
          for (const auto& p : sink.problems) disagree("frbench's " + std::string(op ? "Replace" : "Find") + ": " + p);
          for (const auto& rec : sink.records) found = found || rec.count > 0;
        }
        ratios.push_back(times[1] / times[0]);
      }
      // The two of a round share the machine's load of the moment: the middle
      // of the rounds' ratios is steadier than the ratio of the best times.
      std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
      if (found) disagree("Replace/Find, no hits: a term with no hits was found");
      const bool readsAgree = mostReplaceRead <= leastFindRead && replaceWritten == 0;
      if (!readsAgree)
        disagree("Replace/Find, no hits: frbench's Replace read " + std::to_string(mostReplaceRead) +
                 " bytes and wrote " + std::to_string(replaceWritten) + ", its Find read " +
                 std::to_string(leastFindRead));
      Line line{"Replace/Find, no hits", "Find", best[1], best[0], kNoHitsLimit,
                readsAgree ? "reads agree" : "DIFFER", untouched ? "untouched" : "DIFFER"};
      line.ratio = ratios[ratios.size() / 2];
      lines.push_back(line);
    };

    if (opt.mode == Mode::Big) {
      const char* names[] = {"common", "rare", "no hits"};
      for (size_t t = 0; t < terms.size(); ++t) {
        const std::string name = names[t];
        const auto rg = findLine("Find, " + name, {t}, kBigFindLimit);
        replaceLine("Replace, " + name, t, rg[0], kBigMemoryLimit);
      }
      noHitsLine(2);
    } else if (opt.mode == Mode::Real || opt.mode == Mode::Folder) {
      for (size_t t = 0; t < terms.size(); ++t) {
        const std::string name = opt.mode == Mode::Real ? (t == 0 ? "common" : "rare") : "\"" + terms[t].find + "\"";
        const auto rg = findLine("Find, " + name, {t}, findLimit);
        replaceLine("Replace, " + name, t, rg[0], 0);
      }
    } else {
      const auto rg = findLine("Find, 1 term", {0}, findLimit);
      replaceLine("Replace, 1 term", 0, rg[0], 0);
      if (terms.size() >= 20) {
        std::vector<size_t> all(20);
        for (size_t t = 0; t < all.size(); ++t) all[t] = t;
        findLine("Find, 20 terms", all, 0);
      }
    }

    std::printf("\n%-22s %11s %8s  %-5s %11s %8s %6s %6s  %-18s %s\n", "operation", "frbench", "peak", "other",
                "other", "peak", "ratio", "limit", "counts", "output bytes");
    for (const Line& l : lines) {
      const double ratio = l.ratio > 0 ? l.ratio : l.ours / l.theirs;
      const bool over = l.limit > 0 && ratio > l.limit;
      const bool memoryOver = l.memoryLimit > 0 && l.oursKb * 1024.0 > l.memoryLimit * double(largest);
      std::printf("%-22s %8.1f ms %8s  %-5s %8.1f ms %8s %6.2f %6s  %-18s %s%s%s\n", l.what.c_str(), l.ours * 1e3,
                  l.oursKb ? Megabytes(l.oursKb).c_str() : "-", l.other.c_str(), l.theirs * 1e3,
                  l.theirsKb ? Megabytes(l.theirsKb).c_str() : "-", ratio,
                  l.limit > 0 ? ("<=" + std::to_string(l.limit).substr(0, 4)).c_str() : "-", l.counts.c_str(),
                  l.bytes.c_str(), over ? "  OVER THE LIMIT" : "",
                  memoryOver ? ("  PEAK OVER " + std::to_string(l.memoryLimit).substr(0, 3) + " x THE FILE").c_str()
                             : "");
      if ((over || memoryOver) && status == 0) status = 2;
    }
    std::printf("(best of %d runs each; ratio = frbench time / other time; peak = largest resident size)\n",
                opt.runs);
    if (opt.mode == Mode::Big)
      std::printf("(Replace/Find, no hits: %d rounds, each timing both in turn on the file as it stands; best times,\n"
                  " and the median of the rounds' ratios)\n",
                  noHitsRounds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frbench: %s\n", e.what());
    status = 1;
  }
  if (opt.keep) {
    std::printf("frbench: kept %s\n", work.c_str());
  } else {
    std::error_code ec;
    fs::remove_all(work, ec);
  }
  return status;
}
