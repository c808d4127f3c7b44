#pragma once
// The wizard's picture list: for each chosen page its file name, followed by
// the picture references first found in it (two leading spaces), each with
// a mark; the sizes of what the list names and the download time.
#include <cstdint>
#include <string>
#include <vector>

namespace imageweight {

enum class Mark { Checked, Missing, Page, None };

struct Entry {
  std::string text;  // a page's file name, or "  " + a picture reference
  Mark mark = Mark::None;
  bool IsPicture() const { return !text.empty() && text[0] == ' '; }
};

// A reference as the list keeps it: trimmed, with every "\" counting as "/".
std::string NormaliseReference(const std::string& reference);

// Where a whole attribute name starts in a text already lowered ASCII-wise,
// searching from `from` (0-based): the name preceded by neither a letter, a
// digit nor one of "-_:." and followed directly by "=". npos when none.
size_t FindAttribute(const std::string& lowered, const std::string& name, size_t from = 0);

class PictureList {
 public:
  std::vector<Entry>& Entries() { return entries_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  void AddPage(const std::string& fileName) { entries_.push_back({fileName, Mark::Page}); }
  // Adds the values of the attribute `name` found in the page text: each
  // reference not yet listed, in its own case; a value ending ">" is none,
  // and so is one whose tag has no end. Quoted values are read whole; a
  // quote left open stops at the next ">" (vorrel::UnclosedQuote).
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
