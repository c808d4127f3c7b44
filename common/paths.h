#pragma once
// Paths, file URLs, whole files, folders and small interface routines.
// Paths are POSIX: "/" separates, a path starting with "/" is absolute.
#include <string>
#include <vector>

#include "common/text.h"

namespace platform { class TRegIniFile; struct Variant; }

namespace vorrel {

std::string ExtractFilePath(const std::string& fileName);  // up to and including the last "/"
std::string ExtractFileName(const std::string& fileName);  // after the last "/"
std::string ExtractFileExt(const std::string& fileName);   // from the last "." of the name part

std::string JoinPath(const std::string& folder, const std::string& name);
std::string MakeRelativePath(const std::string& document, const std::string& target);
std::string MakeAbsolutePath(const std::string& document, const std::string& reference);
std::string URLToPath(const std::string& url);
std::string PathToURL(const std::string& path);
bool IsLocalPath(const std::string& text);

std::string ReadFileToString(const std::string& fileName);
// Writes through a temporary file in the same folder and a rename; raises
// std::runtime_error (old file untouched) on failure.
void WriteStringToFile(const std::string& fileName, const std::string& text);

std::string GetTempDir();  // private per-process folder, with trailing "/"
std::string AppDir();      // per-user data folder standing for the program's folder

void ListSubfolders(const std::string& folder, StringList& list, bool recursive);
void DeleteFiles(const std::string& maskWithFolder, bool withSubfolders);
bool ExtractResourceToFile(const std::string& fileName, const std::string& resourceName,
                           const std::string& resourceType);

void HourglassCursor();
void NormalCursor();
char NumericKeyFilter(char key);
bool ConfirmYesNo(const std::string& message);
std::string BoolToText(bool flag);
bool IsTrueText(const std::string& text);
bool ReadRegBool(platform::TRegIniFile& reg, const std::string& section, const std::string& name,
                 const std::string& defaultText);
int StrToIntDefault(const std::string& text, int defaultValue);
// Delphi integer rule: optional sign and digits, or "$" and hex digits. Throws
// vorrel::EConvertError when the text is no integer.
int StrToInt(const std::string& text);
bool IsIntegerVariant(const platform::Variant& value);

// Wildcard match of a file name against a mask ("*.*" matches every name), ignoring case.
bool MatchesMask(const std::string& name, const std::string& mask);

}  // namespace vorrel
