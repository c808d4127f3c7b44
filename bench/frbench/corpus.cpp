/*
 * Builds a seeded set of web-page-like files and records how many times each term was planted in
 * each file. SplitMix supplies every random choice, so the same spec always gives the same bytes.
 * For each file, GenerateCorpus first draws per-term counts. It then fills the rest of the file
 * with random words and tags from AppendFiller, shuffles the planted terms and splices them in at
 * sorted random offsets. Finally it writes the file under its relative path and returns the paths,
 * terms and counts.
 */
#include "bench/frbench/corpus.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace frbench {

namespace {

struct SplitMix {
  uint64_t state;
  uint64_t next() {
    // Each call advances the state by a fixed step and then scrambles it, so a given seed always
    // yields the same sequence.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Returns a value in [0, n); n = 0 gives 0 instead of a modulo by zero.
  size_t below(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }
};

const char* const kWords[] = {
    "the", "page", "colour", "table", "link", "image", "and", "of", "to", "in", "site", "web", "frame",
    "border", "height", "width", "font", "style", "menu", "home", "about", "contact", "news", "index",
    "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "lorem", "ipsum", "dolor", "sit", "amet",
    "navigation", "background", "paragraph", "heading", "summary", "footer", "header", "section",
    "Welcome", "Products", "Services", "2024", "12px", "#ffffff", "&nbsp;", "e-mail", "download",
};
const char* const kTags[] = {"<p>", "</p>", "<b>", "</b>", "<br>", "<td>", "</td>", "<li>", "</li>",
                             "<a href=\"index.htm\">", "</a>", "<img src=\"logo.gif\" alt=\"\">"};

// Appends exactly size - out.size() bytes of filler.
void AppendFiller(std::string& out, size_t size, SplitMix& rng) {
  size_t lineStart = out.size();
  while (out.size() < size) {
    if (rng.below(9) == 0)
      out += kTags[rng.below(std::size(kTags))];
    else
      out += kWords[rng.below(std::size(kWords))];
    // A line breaks after 61 to 99 bytes, measured from its last line feed.
    if (out.size() - lineStart > 60 + rng.below(40)) {
      out += "\n";
      lineStart = out.size();
    } else {
      out += ' ';
    }
  }
  // Cuts the last word or tag so the filler ends at exactly size bytes.
  out.resize(size);
}

}  // namespace

Corpus GenerateCorpus(const std::string& folder, const CorpusSpec& spec) {
  SplitMix rng{spec.seed};
  Corpus corpus;
  for (int t = 0; t < spec.terms; ++t) {
    char term[32];
    std::snprintf(term, sizeof term, "Quillwort%02d", t);
    corpus.terms.push_back(term);
  }
  const int perFolder = 100;
  for (int f = 0; f < spec.files; ++f) {
    char rel[64];
    // Files are grouped a hundred per folder: file 250 becomes d02/page0250.htm.
    std::snprintf(rel, sizeof rel, "d%02d/page%04d.htm", f / perFolder, f);
    corpus.files.push_back(rel);

    // One file in ten has no term at all; term 0 is the most common.
    std::vector<int> counts(spec.terms, 0);
    std::vector<size_t> planted;  // term index per planted occurrence
    size_t termBytes = 0;
    if (rng.below(10) != 0)
      for (int t = 0; t < spec.terms; ++t) {
        // Term 0 gets 0 to 60 copies and each other term gets 0 to 12. With 20 eleven-byte terms,
        // a file holds at most 660 + 19*12*11 = 3168 planted bytes.
        counts[t] = static_cast<int>(rng.below(t == 0 ? 61 : 13));
        for (int k = 0; k < counts[t]; ++k) planted.push_back(t);
        termBytes += counts[t] * corpus.terms[t].size();
      }
    // Also keeps spec.size - termBytes below from wrapping around.
    if (termBytes > spec.size) throw std::runtime_error("files too small for the planted terms");
    corpus.expected.push_back(counts);

    std::string filler;
    filler.reserve(spec.size);
    // The filler is shortened by the planted bytes, so the finished text is exactly spec.size
    // bytes.
    AppendFiller(filler, spec.size - termBytes, rng);
    // Shuffle the planted terms, then splice them in at sorted random places.
    for (size_t i = planted.size(); i > 1; --i) std::swap(planted[i - 1], planted[rng.below(i)]);
    std::vector<size_t> at(planted.size());
    // Positions run from 0 to filler.size() inclusive, so a term may land at either end.
    for (size_t& a : at) a = rng.below(filler.size() + 1);
    // Sorting keeps each at[i] - done non-negative. Equal positions put terms side by side.
    std::sort(at.begin(), at.end());
    std::string text;
    text.reserve(spec.size);
    size_t done = 0;
    for (size_t i = 0; i < planted.size(); ++i) {
      text.append(filler, done, at[i] - done);
      text += corpus.terms[planted[i]];
      done = at[i];
    }
    // The tail after the last splice point; with nothing planted, this is the whole filler.
    text.append(filler, done, std::string::npos);

    const std::filesystem::path path = std::filesystem::path(folder) / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Checked after the write, so an open or write failure throws here.
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
  return corpus;
}

}  // namespace frbench
