#pragma once
// The wizard's picture list: for each chosen page its file name, followed by
// the picture references first found in it (two leading spaces), each with
// a mark; the sizes of what the list names and the download time.
#include <cstdint>
#include <string>
#include <vector>

#include "common/htmltag.h"

namespace imageweight {

enum class Mark { Checked, Missing, Page, None };

struct Entry {
  std::string text;  // a page's file name, or "  " + a picture reference
  Mark mark = Mark::None;
  bool IsPicture() const { return !text.empty() && text[0] == ' '; }
};

// A reference as the list keeps it: trimmed, with every "\" counting as "/".
std::string NormaliseReference(const std::string& reference);

// The file an attribute value names, as a browser resolves it: character
// references read ("a&amp;b.jpg" is "a&b.jpg"), a query or fragment cut off,
// "%" escapes decoded ("my%20pic.jpg" is "my pic.jpg"), then normalised as
// above. "" for a value that names no file (a NUL byte in it).
std::string ResolveReference(const std::string& value);

// The picture that the tag's attribute `name` (any case) names, resolved;
// "" when the tag is an end tag, has no such attribute, or the attribute
// names no kind of picture the picture layer reads (a script, a style sheet).
std::string PictureReference(const vorrel::HTMLTag& tag, const std::string& name);

// The tags of a page as a browser reads them: nothing inside a comment, a
// script or a style sheet, and no text that merely shows "src=", is a tag. A
// quote left open stops at the next ">" (vorrel::UnclosedQuote), so a slip
// costs its own tag only.
inline vorrel::HTMLPageReader PageReader(const std::string& text) {
  return vorrel::HTMLPageReader(text, vorrel::UnclosedQuote::StopsAtGreaterThan);
}
vorrel::HTMLTag ReadPageTag(const std::string& text, const vorrel::HTMLPiece& tag);

class PictureList {
 public:
  std::vector<Entry>& Entries() { return entries_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  void AddPage(const std::string& fileName) { entries_.push_back({fileName, Mark::Page}); }
  // Adds the pictures that the attribute `name` of the page's tags names
  // (PictureReference), each not yet listed, in its own case.
  void ParseFile(const std::string& text, const std::string& name);

  // The file an entry names below a folder (without a trailing "/").
  static std::string FileOf(const std::string& folder, const Entry& entry);
  // Total bytes of the entries' files below the folder. With marks, every
  // entry is marked afresh (checked picture, page, or missing when its file
  // cannot be opened) and every found file counts; without, only files of
  // entries marked checked picture or page count, and marks stay.
  std::int64_t GetSizes(const std::string& folder, bool withMarks);

 private:
  std::vector<Entry> entries_;
};

// Size of a regular file, or -1 when it cannot be opened.
std::int64_t FileSizeOf(const std::string& path);

// "192Kb" for 196620 bytes.
std::string TotalSizeText(std::int64_t bytes);
// The download time over a 28.8K modem: "1m 0s" for 196620 bytes.
std::string DownloadTimeText(std::int64_t bytes);

}  // namespace imageweight
