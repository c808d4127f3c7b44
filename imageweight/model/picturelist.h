#pragma once
// The wizard's picture list: for each chosen page its file name, followed by
// the picture references first found in it (two leading spaces), each with
// a mark; the sizes of what the list names and the download time.
#include <cstdint>
#include <string>
#include <unordered_set>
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
// "%" escapes decoded ("my%20pic.jpg" is "my pic.jpg"), normalised as above,
// then its "." and ".." folders taken out ("./x.jpg" and "a/../x.jpg" are
// "x.jpg"; a ".." above the start stays). So each file has one spelling, the
// key the list finds it by. "" for a value that names no file (a NUL byte in it).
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

// The pictures a page's tags name (PictureReference), each once, in the
// order the list takes them: those named by BACKGROUND, then by SRC, then by
// LOWSRC, each in the page's order. The page is read once for all three.
std::vector<std::string> ParseFile(const std::string& text);

// ParseFile for each page file, several at once; a page that cannot be read
// names no picture. The answers stand in the order of the paths.
std::vector<std::vector<std::string>> ParseFiles(const std::vector<std::string>& paths);

class PictureList {
 public:
  // The entries: only their marks may be changed through this.
  std::vector<Entry>& Entries() { return entries_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear();
  // Adds a page's entry, then the pictures it names (ParseFile) that no page
  // before it names, each checked.
  void AddPage(const std::string& fileName, std::vector<std::string> pictures = {});
  // Takes out the page whose entry stands at `entry` (a page entry): the list
  // becomes what adding the other pages again gives, without reading them,
  // so a picture listed under that page moves under the next page that
  // names it, and every mark is set as AddPage sets it. Answers which page
  // it was, counting the pages from 0.
  size_t RemovePage(size_t entry);
  // Whether a picture, resolved (ResolveReference), is listed.
  bool Lists(const std::string& reference) const { return listed_.count(reference) > 0; }

  // The file an entry names below a folder (without a trailing "/").
  static std::string FileOf(const std::string& folder, const Entry& entry);
  // Total bytes of the entries' files below the folder. With marks, every
  // entry is marked afresh (checked picture, page, or missing when its file
  // cannot be opened) and every found file counts; without, only files of
  // entries marked checked picture or page count, and marks stay.
  std::int64_t GetSizes(const std::string& folder, bool withMarks);

 private:
  struct Page {
    std::string fileName;
    std::vector<std::string> pictures;
  };
  void List(const Page& page);

  std::vector<Entry> entries_;
  std::vector<Page> pages_;
  std::unordered_set<std::string> listed_;  // the pictures' references
};

// Size of a regular file, or -1 when it cannot be opened.
std::int64_t FileSizeOf(const std::string& path);

// "192Kb" for 196620 bytes.
std::string TotalSizeText(std::int64_t bytes);
// The download time over a 28.8K modem: "1m 0s" for 196620 bytes.
std::string DownloadTimeText(std::int64_t bytes);

}  // namespace imageweight
