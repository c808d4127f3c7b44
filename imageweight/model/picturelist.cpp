#include "imageweight/model/picturelist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "common/htmltag.h"
#include "common/text.h"

namespace imageweight {

std::string NormaliseReference(const std::string& reference) {
  std::string r = vorrel::Trim(reference);
  std::replace(r.begin(), r.end(), '\\', '/');
  return r;
}

size_t FindAttribute(const std::string& lowered, const std::string& name, size_t from) {
  if (name.empty()) return std::string::npos;
  for (size_t p = lowered.find(name, from); p != std::string::npos; p = lowered.find(name, p + 1)) {
    const size_t after = p + name.size();
    if (after >= lowered.size() || lowered[after] != '=') continue;
    if (p > 0) {
      const unsigned char before = static_cast<unsigned char>(lowered[p - 1]);
      if (std::isalnum(before) || before == '-' || before == '_' || before == ':' || before == '.') continue;
    }
    return p;
  }
  return std::string::npos;
}

void PictureList::ParseFile(const std::string& text, const std::string& name) {
  const std::string lowered = vorrel::AnsiLowerCase(text);
  const std::string key = vorrel::AnsiLowerCase(name);
  size_t from = 0;
  for (;;) {
    const size_t p = FindAttribute(lowered, key, from);
    if (p == std::string::npos) return;
    size_t end;
    // The value comes from the original text, so it keeps its case.
    const vorrel::HTMLAttribute attribute =
        vorrel::ReadHTMLAttribute(text, p, &end, vorrel::UnclosedQuote::StopsAtGreaterThan);
    if (end == std::string::npos) return;
    const std::string reference = NormaliseReference(attribute.value);
    if (!reference.empty() && reference.back() != '>') {
      const std::string entry = "  " + reference;
      if (std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text == entry; }))
        entries_.push_back({entry, Mark::Checked});
    }
    from = end;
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
