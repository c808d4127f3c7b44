#include "imageweight/model/picturelist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "common/paths.h"
#include "common/text.h"
#include "platform/pictures/picture.h"

namespace imageweight {

std::string NormaliseReference(const std::string& reference) {
  std::string r = vorrel::Trim(reference);
  std::replace(r.begin(), r.end(), '\\', '/');
  return r;
}

std::string ResolveReference(const std::string& value) {
  std::string r = vorrel::Trim(vorrel::HtmlUnescape(value));
  r = r.substr(0, r.find('#'));
  r = r.substr(0, r.find('?'));
  std::replace(r.begin(), r.end(), '\\', '/');
  r = vorrel::PercentDecode(r);
  if (r.find('\0') != std::string::npos) return {};
  return NormaliseReference(r);
}

std::string PictureReference(const vorrel::HTMLTag& tag, const std::string& name) {
  if (tag.closing) return {};
  const vorrel::HTMLAttribute* a = vorrel::FindHTMLAttribute(tag, name);
  if (!a || !a->hasValue) return {};
  const std::string reference = ResolveReference(a->value);
  return platform::IsPictureFileName(reference) ? reference : std::string();
}

vorrel::HTMLTag ReadPageTag(const std::string& text, const vorrel::HTMLPiece& tag) {
  return vorrel::ReadHTMLTag(text.substr(tag.start, tag.end - tag.start), vorrel::UnclosedQuote::StopsAtGreaterThan);
}

void PictureList::ParseFile(const std::string& text, const std::string& name) {
  vorrel::HTMLPageReader page = PageReader(text);
  for (vorrel::HTMLPiece piece; page.Next(piece);) {
    if (piece.kind != vorrel::HTMLPiece::Kind::Tag) continue;
    const std::string reference = PictureReference(ReadPageTag(text, piece), name);
    if (reference.empty()) continue;
    const std::string entry = "  " + reference;
    if (std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text == entry; }))
      entries_.push_back({entry, Mark::Checked});
  }
}

std::int64_t FileSizeOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return std::int64_t(st.st_size);
}

std::string PictureList::FileOf(const std::string& folder, const Entry& entry) {
  return folder + "/" + NormaliseReference(entry.text);
}

std::int64_t PictureList::GetSizes(const std::string& folder, bool withMarks) {
  std::int64_t total = 0;
  for (Entry& e : entries_) {
    const std::int64_t size = FileSizeOf(FileOf(folder, e));
    if (size < 0) {
      if (withMarks) e.mark = Mark::Missing;
      continue;
    }
    if (withMarks) {
      e.mark = e.IsPicture() ? Mark::Checked : Mark::Page;
      total += size;
    } else if (e.mark == Mark::Checked || e.mark == Mark::Page) {
      total += size;
    }
  }
  return total;
}

std::string TotalSizeText(std::int64_t bytes) { return std::to_string(bytes / 1024) + "Kb"; }

std::string DownloadTimeText(std::int64_t bytes) {
  const std::int64_t seconds = bytes / 3277;
  return std::to_string(bytes / 196620) + "m " + std::to_string(seconds % 60) + "s";
}

}  // namespace imageweight
