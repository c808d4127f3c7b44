/*
 * Turns term and target lists into records of delimited fields, stored as named values under
 * "Schemes\<kind>" of the tool's registry key, and reads them back. Saving builds a record, checks
 * the name by reading it with a sentinel default, and asks before overwriting; Report schemes are
 * stored among Where schemes. Display reads the record, rejects a missing or empty one with a
 * message, parses it into the caller's list and records the name as the last scheme shown.
 */
#include "findreplace/schemes.h"

#include "common/paths.h"
#include "common/text.h"
#include "platform/dialogs.h"
#include "platform/registry.h"

namespace findreplace {

namespace {

// A read with this default tells a missing name from an empty record.
constexpr const char* kMissing = "BN4ITAINTHEREBN4+";
constexpr const char* kNoInformation = "Scheme contains no information !";
constexpr const char* kOverwrite = "A scheme with this name already exists.  Would you like to overwrite it ?";

// For example, "What" gives "Schemes\What".
std::string Section(const std::string& kind) { return "Schemes\\" + kind; }

// The delimiter follows every field, including the last, so a record of n fields holds n
// delimiters.
void AddField(std::string& record, const std::string& field) {
  record += field;
  record += kFieldEnd;
}

// If the split yields an empty field after the final delimiter, the parsers drop it as an
// incomplete group of three.
vorrel::StringList Fields(const std::string& record) {
  vorrel::StringList fields;
  vorrel::SplitByDelimiter(record, std::string(1, kFieldEnd), fields);
  return fields;
}

}  // namespace

std::string BuildWhatRecord(const std::vector<TTerm>& terms) {
  std::string record;
  for (const TTerm& t : terms) {
    // Only terms are filtered; BuildWhereRecord writes every target.
    if (t.find.empty()) continue;
    AddField(record, t.find);
    AddField(record, t.replace);
    AddField(record, YesOrEmpty(t.matchCase));
  }
  return record;
}

std::string BuildWhereRecord(const std::vector<TTarget>& targets) {
  std::string record;
  for (const TTarget& t : targets) {
    AddField(record, t.target);
    AddField(record, t.type);
    AddField(record, YesOrEmpty(t.subdirs));
  }
  return record;
}

// Subdirectories off and type File, so ParseWhereRecord reads these back as plain file targets.
std::vector<TTarget> ReportTargets(const std::vector<std::string>& files) {
  std::vector<TTarget> targets;
  for (const auto& f : files) targets.push_back(TTarget{f, kTypeFile, false});
  return targets;
}

std::vector<TTerm> ParseWhatRecord(const std::string& record) {
  const vorrel::StringList f = Fields(record);
  std::vector<TTerm> terms;
  if (f.empty()) return terms;
  // Example: the record "abc" plus one delimiter splits to one field and gives a single term with
  // Find "abc", an empty Replace and Match Case off.
  if (f.size() < 3) {
    terms.push_back(TTerm{f[0], f.size() > 1 ? f[1] : std::string(), false});
    return terms;
  }
  // Example: seven fields give terms from fields 0 to 2 and 3 to 5; field 6 is dropped.
  for (size_t i = 0; i + 2 < f.size(); i += 3)
    terms.push_back(TTerm{f[i], f[i + 1], f[i + 2] == "Yes"});
  return terms;
}

std::vector<TTarget> ParseWhereRecord(const std::string& record) {
  const vorrel::StringList f = Fields(record);
  std::vector<TTarget> targets;
  for (size_t i = 0; i + 2 < f.size(); i += 3)
    targets.push_back(TTarget{f[i], f[i + 1], vorrel::SameTextAscii(f[i + 2], "Yes")});
  return targets;
}

std::vector<std::string> TSchemeStore::GetSchemes(const std::string& kind) {
  // Creates the subkey before listing it, so it exists even when no scheme of this kind was ever
  // saved.
  platform::registry::createKey(platform::RootKey::CurrentUser, key_.fileName() + "\\" + Section(kind));
  return key_.ReadSection(Section(kind));
}

std::string TSchemeStore::Read(const std::string& kind, const std::string& name) const {
  return key_.ReadString(Section(kind), name, kMissing);
}

bool TSchemeStore::SchemeExists(const std::string& kind, const std::string& name) const {
  return Read(kind, name) != kMissing;
}

bool TSchemeStore::SaveScheme(const std::string& name, const std::string& kind, const std::string& record) {
  // The existence check and the write both use the mapped kind, so a Report name clashes with a
  // Where scheme of the same name.
  const std::string storedAs = kind == kReport ? std::string(kWhere) : kind;
  if (SchemeExists(storedAs, name) && !vorrel::ConfirmYesNo(kOverwrite)) return false;
  key_.WriteString(Section(storedAs), name, record);
  return true;
}

bool TSchemeStore::SaveWhatScheme(const std::string& name, const std::vector<TTerm>& terms) {
  return SaveScheme(name, kWhat, BuildWhatRecord(terms));
}

bool TSchemeStore::SaveWhereScheme(const std::string& name, const std::vector<TTarget>& targets) {
  return SaveScheme(name, kWhere, BuildWhereRecord(targets));
}

bool TSchemeStore::SaveReportScheme(const std::string& name, const std::vector<std::string>& files) {
  return SaveScheme(name, kReport, BuildWhereRecord(ReportTargets(files)));
}

template <class T>
bool TSchemeStore::Display(const std::string& kind, const std::string& name, std::vector<T>& list, bool append,
                           std::vector<T> (*parse)(const std::string&), const char* lastName) {
  const std::string record = Read(kind, name);
  if (record.empty() || record == kMissing) {
    platform::ShowMessage(kNoInformation);
    return false;
  }
  // Cleared only after the record passed the checks, so a failed load leaves the list as it was.
  if (!append) list.clear();
  for (T& item : parse(record)) list.push_back(std::move(item));
  // Written with an empty section, so it goes outside the Schemes subkeys.
  key_.WriteString("", lastName, name);
  return true;
}

bool TSchemeStore::DisplayWhatScheme(const std::string& name, std::vector<TTerm>& terms, bool append) {
  return Display(kWhat, name, terms, append, ParseWhatRecord, "Last Scheme");
}

bool TSchemeStore::DisplayWhereScheme(const std::string& name, std::vector<TTarget>& targets, bool append) {
  return Display(kWhere, name, targets, append, ParseWhereRecord, "Last Where Scheme");
}

void TSchemeStore::DeleteScheme(const std::string& kind, const std::string& name) {
  key_.DeleteKey(Section(kind), name);
}

}  // namespace findreplace
