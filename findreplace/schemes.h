#pragma once
// Term and target lists saved under a name ("schemes") in the tool's
// registry key: "Schemes\What" holds term schemes, "Schemes\Where" target
// schemes; a value's name is the scheme's name and its data the fields of
// every item, each followed by the character with code 2.
#include <string>
#include <vector>

#include "findreplace/terms.h"

namespace platform { class TRegIniFile; }

namespace findreplace {

inline constexpr const char* kToolKey = "Software\\Vorrel\\Brannic\\MultiFile";
inline constexpr char kFieldEnd = '\x02';
inline constexpr const char* kWhat = "What";
inline constexpr const char* kWhere = "Where";
inline constexpr const char* kReport = "Report";  // a "Where" scheme built from the report's files

// Find, Replace, Match Case per term; terms with an empty Find text are left out.
std::string BuildWhatRecord(const std::vector<TTerm>& terms);
// Target, Type, Subdirectories per target; every target is written.
std::string BuildWhereRecord(const std::vector<TTarget>& targets);
// One "File" target per listed file.
std::vector<TTarget> ReportTargets(const std::vector<std::string>& files);

// Reads a term record. A record of fewer than three fields is one term of
// Find and Replace without Match Case; otherwise whole groups of three are
// read and an incomplete last group is dropped. A Match Case other than
// "Yes" reads as off.
std::vector<TTerm> ParseWhatRecord(const std::string& record);
// Reads whole groups of three (Target, Type, Subdirectories); an incomplete
// last group is dropped.
std::vector<TTarget> ParseWhereRecord(const std::string& record);

// The schemes below the tool's key, opened by the caller (the main window
// keeps it open for its lifetime).
class TSchemeStore {
 public:
  explicit TSchemeStore(platform::TRegIniFile& toolKey) : key_(toolKey) {}

  // The scheme names of a kind ("What" or "Where"); creates the subkey.
  std::vector<std::string> GetSchemes(const std::string& kind);
  bool SchemeExists(const std::string& kind, const std::string& name) const;

  // Writes the record of a kind ("What", "Where" or "Report"). An existing
  // name is overwritten only when the user confirms; true when written.
  bool SaveScheme(const std::string& name, const std::string& kind, const std::string& record);
  bool SaveWhatScheme(const std::string& name, const std::vector<TTerm>& terms);
  bool SaveWhereScheme(const std::string& name, const std::vector<TTarget>& targets);
  bool SaveReportScheme(const std::string& name, const std::vector<std::string>& files);

  // Loads a scheme into the list, emptied first unless appending, and stores
  // the name as "Last Scheme" / "Last Where Scheme". An unknown or empty
  // scheme shows "Scheme contains no information !", leaves the list as it
  // was and gives false.
  bool DisplayWhatScheme(const std::string& name, std::vector<TTerm>& terms, bool append);
  bool DisplayWhereScheme(const std::string& name, std::vector<TTarget>& targets, bool append);

  void DeleteScheme(const std::string& kind, const std::string& name);

 private:
  std::string Read(const std::string& kind, const std::string& name) const;
  template <class T>
  bool Display(const std::string& kind, const std::string& name, std::vector<T>& list, bool append,
               std::vector<T> (*parse)(const std::string&), const char* lastName);
  platform::TRegIniFile& key_;
};

}  // namespace findreplace
