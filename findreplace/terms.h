#pragma once
// The two lists the tool works on: terms (what to find and what to put in
// its place) and targets (which files and folders).
#include <array>
#include <string>
#include <vector>

namespace findreplace {

inline constexpr const char* kNewSearchTerm = "[New Search Term]";
inline constexpr const char* kNewReplaceTerm = "[New Replace Term]";

// Special texts a Find or Replace text may hold, in the order the tool offers them.
inline constexpr const char* kSpecialTab = "[TAB]";
inline constexpr const char* kSpecialEndOfLine = "[End Of Line]";
inline constexpr const char* kSpecialBetween = "[BETWEEN]";

struct TTerm {
  std::string find;
  std::string replace;
  bool matchCase = false;  // shown and stored as "Yes" or empty
  bool operator==(const TTerm&) const = default;
};

// The term that Add puts into the list.
TTerm NewTerm();

inline constexpr const char* kTypeFile = "File";
inline constexpr const char* kTypeDir = "Dir";

struct TTarget {
  std::string target;  // a file's full path, or a folder joined with a file mask
  std::string type;    // "File" or "Dir"
  bool subdirs = false;  // shown and stored as "Yes" or empty
  bool operator==(const TTarget&) const = default;
};

// "Yes" for true, empty for false: how Match Case and Subdirectories are shown and stored.
inline std::string YesOrEmpty(bool flag) { return flag ? "Yes" : ""; }
// Whether a shown flag is on: "Yes" in any case.
bool IsYes(const std::string& text);

// A line of the terms or the targets list: the item's two texts, then its
// flag as "Yes" or empty. Both lists are read and filled through these.
using TListLine = std::array<std::string, 3>;
TListLine ListLine(const TTerm& term);
TListLine ListLine(const TTarget& target);
// The term or target a line shows.
template <class T> T FromListLine(const TListLine& line) { return T{line[0], line[1], IsYes(line[2])}; }

// "[TAB]" becomes a tab and "[End Of Line]" a carriage return and line feed
// (exact case); "[BETWEEN]" is left for the run.
std::string SubstituteSpecial(const std::string& text);

// Adds a target unless one with exactly that text is listed already (file
// names tell case apart on this platform); true when added.
bool AddToList(std::vector<TTarget>& targets, const std::string& target, const std::string& type);

}  // namespace findreplace
