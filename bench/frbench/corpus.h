#pragma once
// A seeded corpus of web-page-like files with terms planted at known places,
// so the expected count of every term in every file is known.
#include <cstdint>
#include <string>
#include <vector>

namespace frbench {

struct CorpusSpec {
  int files = 2000;
  size_t size = 100 * 1024;
  int terms = 20;
  uint64_t seed = 1;
};

struct Corpus {
  std::vector<std::string> files;          // paths relative to the corpus folder
  std::vector<std::string> terms;          // term 0 is the one-term Find and Replace
  std::vector<std::vector<int>> expected;  // [file][term] planted occurrences
};

// Writes the corpus into folder (made if missing). The filler text never
// holds an upper-case "Q", and every term starts with one, so each planted
// term is the only occurrence there is.
Corpus GenerateCorpus(const std::string& folder, const CorpusSpec& spec);

}  // namespace frbench
