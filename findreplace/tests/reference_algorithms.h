/*
 * Gives simple search, replace-all, span-replace and split routines on std::string, plus a merge
 * of file-name lists, which the engine's results are checked against. Searches return 1-based
 * positions, with 0 for no hit. CaseSearch uses a plain scan for patterns of up to 8 bytes and the
 * skip-table search above that, lowercasing both sides when case is ignored. The replace routines
 * search only the text after the last hit, so inserted text is never searched again.
 */
#pragma once
// Straightforward forms of the tool's algorithms, written as first described: repeated
// delete and insert, searching the rest of the text again and again, a
// sorted list filled by halving search and insertion. They are quadratic and
// serve only as the reference the fast engine is compared with.
#include <algorithm>
#include <string>
#include <vector>

#include "findreplace/filelist.h"

namespace reference {

// Only ASCII A to Z change; other bytes, non-ASCII ones included, are kept as they are.
inline std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// Plain first-occurrence search, 1-based, 0 when absent or empty.
inline int Pos(const std::string& pattern, const std::string& text) {
  if (pattern.empty()) return 0;
  for (size_t i = 0; i + pattern.size() <= text.size(); ++i)
    if (text.compare(i, pattern.size(), pattern) == 0) return static_cast<int>(i + 1);
  return 0;
}

// Boyer-Moore-Horspool with the skip table of the byte under the window's end.
inline int FastPos(const std::string& pattern, const std::string& text) {
  const int m = static_cast<int>(pattern.size()), n = static_cast<int>(text.size());
  if (m == 0) return 1;
  int skip[256];
  for (int& s : skip) s = m;
  // Each of the first m-1 pattern bytes gets its distance from the last byte, and later bytes
  // overwrite earlier ones: for "abcab" (m=5), a is 1, b is 3, c is 2, and every other byte is 5.
  for (int i = 1; i <= m - 1; ++i) skip[static_cast<unsigned char>(pattern[i - 1])] = m - i;
  // k is the 1-based position of the window's last byte; the inner loop compares from right to
  // left.
  int k = m;
  while (k <= n) {
    int i = k, j = m;
    while (j >= 1 && text[i - 1] == pattern[j - 1]) {
      --i;
      --j;
    }
    if (j == 0) return k - m + 1;
    // The shift is looked up by the byte under the window's end, so it is at least 1 and cannot
    // pass a match.
    k += skip[static_cast<unsigned char>(text[k - 1])];
  }
  return 0;
}

inline int PosNoCase(const std::string& pattern, const std::string& text) {
  if (pattern.empty()) return 0;
  const std::string p = Lower(pattern), t = Lower(text);
  // The 8-byte threshold is the one CaseSearch uses, applied to the lowered pattern.
  return p.size() <= 8 ? Pos(p, t) : FastPos(p, t);
}

inline int CaseSearch(const std::string& pattern, const std::string& text, bool matchCase) {
  if (!matchCase) return PosNoCase(pattern, text);
  return pattern.size() > 8 ? FastPos(pattern, text) : Pos(pattern, text);
}

// Exact replace-all with delete and insert in the output.
inline std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& repl) {
  if (find.empty()) return text;
  std::string out = text, rest = text;
  int offset = 0;
  // offset maps positions in rest back into out. For "aXaX", find "a", repl "bb": p=1, so out is
  // "bbXaX", offset 2 and rest "XaX"; then p=2, at=4, and out is "bbXbbX".
  for (int p = CaseSearch(find, rest, true); p > 0; p = CaseSearch(find, rest, true)) {
    const int at = offset + p;
    out.erase(at - 1, find.size());
    out.insert(at - 1, repl);
    offset = at + static_cast<int>(repl.size()) - 1;
    rest = rest.substr(p - 1 + find.size());
  }
  return out;
}

inline std::string ReplaceAllCounted(const std::string& text, const std::string& find,
                                     const std::string& repl, bool matchCase, int& count) {
  if (find.empty()) return text;
  std::string out = text;
  // Searching runs on lowered copies while erase and insert act on the original-case out, which
  // works because lowering keeps the length.
  std::string rest = matchCase ? text : Lower(text);
  const std::string f = matchCase ? find : Lower(find);
  int offset = 0;
  for (;;) {
    const int p = matchCase ? CaseSearch(f, rest, true) : Pos(f, rest);
    if (p == 0) break;
    const int at = offset + p;
    out.erase(at - 1, find.size());
    out.insert(at - 1, repl);
    offset = at + static_cast<int>(repl.size()) - 1;
    rest = rest.substr(p - 1 + find.size());
    // count is only added to, so the caller starts it at zero.
    ++count;
  }
  return out;
}

inline std::string ReplaceBetween(const std::string& text, const std::string& start, const std::string& end,
                                  bool matchCase, int& count, const std::string& templ) {
  // The template is tested ignoring case, but ReplaceAll substitutes only the exact spelling
  // "[BETWEEN]".
  const bool holds = PosNoCase("[BETWEEN]", templ) > 0;
  std::string result, rest = text;
  for (int p = CaseSearch(start, rest, matchCase); p > 0 && !start.empty(); p = CaseSearch(start, rest, matchCase)) {
    const std::string before = rest.substr(0, p - 1);
    const std::string after = rest.substr(p - 1 + start.size());
    const int q = end.empty() ? 0 : CaseSearch(end, after, matchCase);
    // A start marker with no end after it stops the loop, and the rest from that marker on is kept
    // unchanged.
    if (q == 0) break;
    const std::string inner = after.substr(0, q - 1);
    // Both markers are dropped; each whole span becomes the template.
    result += before + (holds ? ReplaceAll(templ, "[BETWEEN]", inner) : templ);
    ++count;
    rest = after.substr(q - 1 + end.size());
  }
  return result + rest;
}

inline std::vector<std::string> SplitByDelimiter(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> list;
  std::string rest = text;
  while (!rest.empty()) {
    // The delimiter is matched ignoring case. An empty delimiter yields the whole text as one
    // entry, and a trailing delimiter adds no empty last entry.
    const int p = delimiter.empty() ? 0 : PosNoCase(delimiter, rest);
    if (p == 0) {
      list.push_back(rest);
      break;
    }
    list.push_back(rest.substr(0, p - 1));
    rest = rest.substr(p - 1 + delimiter.size());
  }
  return list;
}

// A sorted list without repeats, each name put in place after a halving
// search; then graphics files dropped from the last entry to the first.
inline std::vector<std::string> MergeFileLists(const std::vector<std::vector<std::string>>& scratches,
                                               bool avoidGraphics) {
  std::vector<std::string> result;
  for (const auto& scratch : scratches)
    for (const auto& name : scratch) {
      int lo = 0, hi = static_cast<int>(result.size()) - 1;
      bool found = false;
      while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (findreplace::FileListLess(result[mid], name)) {
          lo = mid + 1;
        } else if (findreplace::FileListLess(name, result[mid])) {
          hi = mid - 1;
        } else {
          found = true;
          break;
        }
      }
      // When the loop ends without a match, lo is the insertion point. A name equal under
      // FileListLess is dropped, so the first spelling stays.
      if (!found) result.insert(result.begin() + lo, name);
    }
  if (avoidGraphics)
    for (int i = static_cast<int>(result.size()) - 1; i >= 0; --i) {
      const std::string& name = result[i];
      const size_t slash = name.rfind('/');
      const size_t dot = name.rfind('.');
      // A dot counts only when it comes after the last slash, so a dot in a folder name is
      // ignored.
      const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
      if (hasExt && PosNoCase(name.substr(dot), ".gif.jpg.jpeg.png") > 0) result.erase(result.begin() + i);
    }
  return result;
}

}  // namespace reference
