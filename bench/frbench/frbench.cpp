// frbench: times the find and replace engine against ripgrep and sed.
//
//   frbench [--files N] [--size BYTES] [--seed S] [--runs R] [--keep]
//   frbench [--runs R] [--keep] [--replace TEXT] FOLDER TERM
//
// Without a folder it generates a seeded corpus with known counts; with one
// it works on a copy of that folder. It times a Find of one term, a Replace
// of one term and (generated corpus only) a Find of 20 terms, times the same
// work by `rg -F --count-matches -j1` (once per term) and `LC_ALL=C sed -i`,
// checks that all agree on the counts and the output bytes, and prints the
// ratios. Exit status: 0 fine, 1 the tools disagree or failed, 2 a ratio is
// over its limit.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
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

constexpr double kFindLimit = 2.0;     // our Find against rg on one thread
constexpr double kReplaceLimit = 1.0;  // our Replace against sed

struct Options {
  frbench::CorpusSpec spec;
  int runs = 3;
  bool keep = false;
  std::string folder, term, replacement = "kestrel-feather";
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
    else if (a == "--size") o.spec.size = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--seed") o.spec.seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--runs") o.runs = std::max(1, std::atoi(value().c_str()));
    else if (a == "--replace") o.replacement = value();
    else if (a == "--keep") o.keep = true;
    else if (a == "-h" || a == "--help") Usage("help");
    else if (a.rfind("--", 0) == 0) Usage(("unknown option " + a).c_str());
    else free.push_back(a);
  }
  if (free.size() == 2) {
    o.folder = free[0];
    o.term = free[1];
    if (o.term.empty()) Usage("the term is empty");
    if (o.term.find_first_of("\r\n") != std::string::npos) Usage("sed cannot compare a term that holds a line break");
    const std::string lower = LowerAscii(o.term);
    if (lower.find("[tab]") != std::string::npos || lower.find("[end of line]") != std::string::npos ||
        lower.find("[between]") != std::string::npos)
      Usage("give the term without the tool's special texts");
  } else if (!free.empty()) {
    Usage("give both a folder and a term, or neither");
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

Counts CountsOf(const CountingSink& sink, const std::vector<TTerm>& terms) {
  std::map<std::string, size_t> index;
  for (size_t t = 0; t < terms.size(); ++t) index[terms[t].find] = t;
  Counts counts;
  for (const auto& r : sink.records) {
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
};

}  // namespace

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();  // a write past the size limit fails instead of ending us
  const Options opt = ParseArgs(argc, argv);
  const bool generated = opt.folder.empty();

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
    if (generated) {
      std::printf("frbench: generating %d files of %zu bytes (seed %llu)...\n", opt.spec.files, opt.spec.size,
                  static_cast<unsigned long long>(opt.spec.seed));
      corpus = frbench::GenerateCorpus(pristine, opt.spec);
      for (const auto& t : corpus.terms) terms.push_back(TTerm{t, opt.replacement, true});
    } else {
      if (!fs::is_directory(opt.folder)) throw std::runtime_error("no folder " + opt.folder);
      std::printf("frbench: copying %s...\n", opt.folder.c_str());
      frbench::CopyTree(opt.folder, pristine, true);
      terms.push_back(TTerm{opt.term, opt.replacement, true});
    }
    frbench::CopyTree(pristine, corpusDir);

    const std::vector<TTarget> targets = {{corpusDir + "/*.*", kTypeDir, true}};
    TRunOptions runOptions;
    runOptions.backup = false;  // sed -i keeps no backup either
    runOptions.avoidGraphics = false;
    CountingSink listSink;
    const vorrel::StringList files = BuildFileList(targets, false, listSink);
    auto rel = [&](const std::string& path) { return path.substr(corpusDir.size() + 1); };
    size_t bytes = 0;
    for (const auto& f : files) bytes += fs::file_size(f);
    std::printf("frbench: %zu files, %.1f MB, in %s; terms with Match Case on\n", files.size(), bytes / 1e6,
                work.c_str());

    std::vector<Line> lines;
    std::map<std::string, int> rgFirstTerm;  // rg's counts of term 0, which the Replace must change
    auto disagree = [&](const std::string& text) {
      std::fprintf(stderr, "frbench: DISAGREE: %s\n", text.c_str());
      status = 1;
    };

    // Find: ours, then rg once per term, and the counts compared file by file.
    auto findLine = [&](const std::string& what, size_t termCount) {
      const std::vector<TTerm> used(terms.begin(), terms.begin() + termCount);
      double ours = 1e9, theirs = 1e9;
      CountingSink sink;
      for (int r = 0; r < opt.runs; ++r) {
        sink = CountingSink();
        sink.records.reserve(files.size() * termCount);
        ours = std::min(ours, Seconds([&] { RunFind(used, targets, runOptions, sink); }));
      }
      for (const auto& p : sink.problems) disagree("frbench's Find: " + p);
      const Counts mine = CountsOf(sink, used);
      std::vector<std::map<std::string, int>> rg(termCount);
      for (int r = 0; r < opt.runs; ++r) {
        double total = 0;
        for (size_t t = 0; t < termCount; ++t) {
          std::vector<std::string> argv = {"rg", "-F", "--count-matches", "-j1", "--no-config", "-a", "--null",
                                           "-e", used[t].find, "--"};
          argv.insert(argv.end(), files.begin(), files.end());
          const frbench::ToolResult res = frbench::RunTool(argv, true);
          if (res.exitCode > 1) throw std::runtime_error("rg failed with status " + std::to_string(res.exitCode));
          total += res.seconds;
          rg[t] = ParseRg(res.output);
        }
        theirs = std::min(theirs, total);
      }
      rgFirstTerm = rg[0];
      long long occurrences = 0;
      bool agree = true;
      for (size_t i = 0; i < files.size(); ++i) {
        const auto it = mine.find(files[i]);
        for (size_t t = 0; t < termCount; ++t) {
          const int o = it == mine.end() ? 0 : it->second[t];
          const auto g = rg[t].find(files[i]);
          const int other = g == rg[t].end() ? 0 : g->second;
          occurrences += o;
          if (o != other || (generated && o != corpus.expected[i][t])) {
            if (agree) disagree(what + ": " + rel(files[i]) + " term " + used[t].find + ": frbench " +
                                std::to_string(o) + ", rg " + std::to_string(other) +
                                (generated ? ", planted " + std::to_string(corpus.expected[i][t]) : ""));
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
      lines.push_back(Line{what, termCount == 1 ? "rg" : "rg x" + std::to_string(termCount), ours, theirs,
                           termCount == 1 ? kFindLimit : 0,
                           agree ? "agree (" + std::to_string(occurrences) + ")" : "DIFFER", "-"});
    };

    findLine("Find, 1 term", 1);

    // Replace: ours and sed each on a fresh copy, restored and flushed to
    // disk outside the timing so neither pays for writing back the copy it
    // starts from. The runs alternate, so load from other programs falls on
    // both alike.
    {
      const std::vector<TTerm> used(terms.begin(), terms.begin() + 1);
      const std::string script = "s/" + SedLiteral(used[0].find) + "/" + SedReplacement(used[0].replace) + "/g";
      double ours = 1e9, theirs = 1e9;
      CountingSink sink;
      for (int r = 0; r < opt.runs; ++r) {
        frbench::CopyTree(pristine, corpusDir);
        ::sync();
        sink = CountingSink();
        ours = std::min(ours, Seconds([&] { RunReplace(used, targets, runOptions, sink); }));
        fs::remove_all(oursOut);
        fs::rename(corpusDir, oursOut);

        frbench::CopyTree(pristine, corpusDir);
        ::sync();
        std::vector<std::string> argv = {"sed", "-i", "-e", script, "--"};
        argv.insert(argv.end(), files.begin(), files.end());
        const frbench::ToolResult res = frbench::RunTool(argv, false, {"LC_ALL=C"});
        if (res.exitCode != 0) throw std::runtime_error("sed failed with status " + std::to_string(res.exitCode));
        theirs = std::min(theirs, res.seconds);
      }
      for (const auto& p : sink.problems) disagree("frbench's Replace: " + p);
      const Counts mine = CountsOf(sink, used);
      bool countsAgree = true, bytesAgree = true;
      long long changes = 0;
      for (size_t i = 0; i < files.size(); ++i) {
        const auto it = mine.find(files[i]);
        const int o = it == mine.end() ? 0 : it->second[0];
        const auto g = rgFirstTerm.find(files[i]);
        const int other = g == rgFirstTerm.end() ? 0 : g->second;
        changes += o;
        if (o != other || (generated && o != corpus.expected[i][0])) {
          if (countsAgree) disagree("Replace: " + rel(files[i]) + ": frbench changed " + std::to_string(o) +
                                    ", rg found " + std::to_string(other) +
                                    (generated ? ", planted " + std::to_string(corpus.expected[i][0]) : ""));
          countsAgree = false;
        }
        if (frbench::ReadFile(oursOut + "/" + rel(files[i])) != frbench::ReadFile(files[i])) {
          if (bytesAgree) disagree("Replace: " + rel(files[i]) + " differs from sed's output");
          bytesAgree = false;
        }
      }
      fs::remove_all(oursOut);
      frbench::CopyTree(pristine, corpusDir);
      lines.push_back(Line{"Replace, 1 term", "sed", ours, theirs, kReplaceLimit,
                           countsAgree ? "agree (" + std::to_string(changes) + ")" : "DIFFER",
                           bytesAgree ? "agree" : "DIFFER"});
    }

    if (generated && terms.size() >= 20) findLine("Find, 20 terms", 20);

    std::printf("\n%-16s %12s  %-7s %12s %8s %7s  %-16s %s\n", "operation", "frbench", "other", "other", "ratio",
                "limit", "counts", "output bytes");
    for (const Line& l : lines) {
      const double ratio = l.ours / l.theirs;
      const bool over = l.limit > 0 && ratio > l.limit;
      std::printf("%-16s %9.1f ms  %-7s %9.1f ms %8.2f %7s  %-16s %s%s\n", l.what.c_str(), l.ours * 1e3,
                  l.other.c_str(), l.theirs * 1e3, ratio,
                  l.limit > 0 ? ("<=" + std::to_string(l.limit).substr(0, 4)).c_str() : "-", l.counts.c_str(),
                  l.bytes.c_str(), over ? "  OVER THE LIMIT" : "");
      if (over && status == 0) status = 2;
    }
    std::printf("(best of %d runs each; ratio = frbench time / other time)\n", opt.runs);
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
