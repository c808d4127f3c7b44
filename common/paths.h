#pragma once
// Paths, file URLs, whole files, folders and small interface routines.
// Paths are POSIX: "/" separates, a path starting with "/" is absolute.
#include <string>
#include <vector>

#include "common/text.h"

class QIcon;
class QImage;
namespace platform { class TRegIniFile; struct Variant; }

namespace vorrel {

std::string ExtractFilePath(const std::string& fileName);  // up to and including the last "/"
std::string ExtractFileName(const std::string& fileName);  // after the last "/"
std::string ExtractFileExt(const std::string& fileName);   // from the last "." of the name part

std::string JoinPath(const std::string& folder, const std::string& name);
// Both work on absolute paths with "." and ".." resolved by name; ".." never
// climbs above "/". A folder given as the document ends with "/".
std::string MakeRelativePath(const std::string& document, const std::string& target);
std::string MakeAbsolutePath(const std::string& document, const std::string& reference);
// A file URL is "file://" and the absolute path with "%", "#" and "?"
// percent-encoded (%25, %23, %3F), which a browser would read as an escape,
// a fragment and a query, and blanks at its end as %20 (EscapeURLPath);
// every other character stays as it is. URLToPath
// takes the path after the first "///" and decodes those three; a text
// without "///" comes back as it is.
std::string URLToPath(const std::string& url);
std::string PathToURL(const std::string& path);  // texts that are no local path stay as they are
// The encoding of file URLs, for references to local files written without
// "file://" (a path relative to the page, or a full path); a blank at either
// end is written %20 too, since browsers drop blanks there. UnescapeURLPath
// decodes what it encodes and leaves every other escape as written.
std::string EscapeURLPath(const std::string& path);
std::string UnescapeURLPath(const std::string& text);
// Every "%" and two hexadecimal digits read as the byte they stand for, as a
// browser reads the path of a URL ("my%20pic.jpg" is "my pic.jpg"); a "%"
// before anything else stays.
std::string PercentDecode(const std::string& text);
bool IsLocalPath(const std::string& text);

// Raises EFOpenError when the file cannot be opened; a failure while reading
// (a folder, a device or a pipe included) is shown in a message box and gives "".
std::string ReadFileToString(const std::string& fileName);
// Writes through a temporary file in the same folder, flushed to the disk and
// renamed over the old file, whose permissions it keeps. Raises EInOutError,
// leaving the old file untouched, when the write fails and when the old file
// is read-only or no regular file.
void WriteStringToFile(const std::string& fileName, const std::string& text);

std::string GetTempDir();  // private per-process folder, with trailing "/"
std::string AppDir();      // per-user data folder standing for the program's folder

// Hidden entries (names starting with ".") are left out. A recursive listing
// neither lists nor enters symbolic links to folders and visits each folder once.
void ListSubfolders(const std::string& folder, StringList& list, bool recursive);
void DeleteFiles(const std::string& maskWithFolder, bool withSubfolders);

// Program resources live in the Qt resource file assets/assets.qrc under
//   ":/res/<TYPE>/<NAME>"
// with TYPE and NAME in ASCII upper case (names are matched ignoring case, as
// resource names always were): the bitmap "wizardGrey" is ":/res/BITMAP/WIZARDGREY",
// the resource "brananim" of type "java" is ":/res/JAVA/BRANANIM". Bitmaps have
// the type "BITMAP" and may be any format QImage reads (BMP, PNG).
std::string ResourcePath(const std::string& resourceName, const std::string& resourceType);
// Makes the resources known to Qt (once). The routines here call it themselves;
// call it before opening a ":/res/..." path directly (QFile, QIcon, QCursor).
void RegisterResources();
// The program's own icon, ":/res/ICON/<PROGRAM>" (assets/make_program_icons.py).
QIcon ProgramIcon(const std::string& program);
bool ExtractResourceToFile(const std::string& fileName, const std::string& resourceName,
                           const std::string& resourceType);
// Raises vorrel::EResNotFound when there is no such bitmap.
void LoadBitmapResource(QImage& bitmap, const std::string& resourceName);
// A picture of the program's resources (a bitmap or PNG file at path, as
// ResourcePath gives it); a null image when it cannot be read.
QImage ReadResourceImage(const std::string& path);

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

// A file dialog filter written as "Name|*.a;*.b|Name|..." as the Qt file
// dialogs take it; each pattern also matches its upper- and lower-case
// spelling, since file names here are case-sensitive.
std::string QtFileFilter(const std::string& filter);

// Wildcard match of a file name against a mask ("*.*" matches every name), ignoring case.
bool MatchesMask(const std::string& name, const std::string& mask);

}  // namespace vorrel
