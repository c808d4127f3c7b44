#include "imageweight/model/picturelist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>

#include "common/paths.h"
#include "common/text.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"
#include "platform/programstart.h"

namespace imageweight {

std::string NormaliseReference(const std::string& reference) {
  std::string r = vorrel::Trim(reference);
  std::replace(r.begin(), r.end(), '\\', '/');
  return r;
}

namespace {

// Whether the path holds a "." or ".." folder: one starts it or follows a
// "/", and ends it or stands before a "/".
bool HasDotFolder(const std::string& path) {
  for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
    if (dot > 0 && path[dot - 1] != '/') continue;
    const size_t after = dot + 1 < path.size() && path[dot + 1] == '.' ? dot + 2 : dot + 1;
    if (after == path.size() || path[after] == '/') return true;
  }
  return false;
}

// The path without its "." folders, and each ".." taken out with the folder
// before it, as a browser resolves a URL's path; a ".." with no folder
// before it stays, since the reference is relative to the page's folder.
std::string WithoutDotFolders(std::string path) {
  if (!HasDotFolder(path)) return path;
  std::vector<std::string_view> kept;
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    const bool last = slash == std::string::npos;
    const std::string_view part(path.data() + start, (last ? path.size() : slash) - start);
    if (part == "..") {
      if (!kept.empty() && !kept.back().empty() && kept.back() != "..") kept.pop_back();
      else kept.push_back(part);
      if (last) kept.emplace_back();  // "a/.." names a folder: "a/"
    } else if (part == ".") {
      if (last) kept.emplace_back();
    } else {
      kept.push_back(part);
    }
    if (last) break;
    start = slash + 1;
  }
  std::string out;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i) out += '/';
    out += kept[i];
  }
  return out;
}

}  // namespace

std::string ResolveReference(const std::string& value) {
  // Most values hold no reference and no escape: those steps are left out there.
  std::string r = vorrel::Trim(value.find('&') == std::string::npos ? value : vorrel::HtmlUnescape(value));
  const size_t query = std::min(r.find('#'), r.find('?'));
  if (query != std::string::npos) r.resize(query);
  std::replace(r.begin(), r.end(), '\\', '/');
  const bool escaped = r.find('%') != std::string::npos;
  if (escaped) r = vorrel::PercentDecode(r);
  if (r.find('\0') != std::string::npos) return {};
  // Blanks before a query, and what the escapes made (blanks at the ends, "\").
  if (escaped) r = NormaliseReference(r);
  else if (!r.empty() && (static_cast<unsigned char>(r.front()) <= ' ' || static_cast<unsigned char>(r.back()) <= ' '))
    r = vorrel::Trim(r);
  return WithoutDotFolders(std::move(r));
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

namespace {

// Whether text[from, to) holds the word (lower-case letters) in any case.
bool Holds(const std::string& text, size_t from, size_t to, std::string_view word) {
  for (size_t i = from; i + word.size() <= to; ++i) {
    size_t k = 0;
    while (k < word.size() && (text[i + k] | 0x20) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> ParseFile(const std::string& text) {
  static const std::string kNames[] = {"background", "src", "lowsrc"};
  std::vector<std::string> named[std::size(kNames)];
  vorrel::HTMLPageReader page = PageReader(text);
  for (vorrel::HTMLPiece piece; page.Next(piece);) {
    // An end tag names nothing, and a tag without "src" or "background" in
    // it has no such attribute: neither is read further.
    if (piece.kind != vorrel::HTMLPiece::Kind::Tag || text[piece.start + 1] == '/') continue;
    if (!Holds(text, piece.start, piece.end, "src") && !Holds(text, piece.start, piece.end, "background")) continue;
    const vorrel::HTMLTag tag = ReadPageTag(text, piece);
    for (size_t n = 0; n < std::size(kNames); ++n) {
      std::string reference = PictureReference(tag, kNames[n]);
      if (!reference.empty()) named[n].push_back(std::move(reference));
    }
  }
  // A page names a few pictures, mostly: those are compared one by one, and
  // a set keeps them once there are more.
  constexpr size_t kFew = 16;
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (auto& references : named)
    for (std::string& r : references) {
      const bool listed =
          out.size() <= kFew ? std::find(out.begin(), out.end(), r) != out.end() : !seen.insert(r).second;
      if (listed) continue;
      out.push_back(std::move(r));
      if (out.size() == kFew + 1) seen.insert(out.begin(), out.end());
    }
  return out;
}

namespace {

// Calls work(i) for each i below n, on up to 8 threads at once when n is
// large (each thread taking `least` at least). An exception stops them all
// and is thrown again once every thread has stopped.
template <class Work>
void InParallel(size_t n, size_t least, const Work& work) {
  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto run = [&] {
    try {
      for (size_t i; (i = next++) < n;) work(i);
    } catch (...) {
      const std::lock_guard<std::mutex> guard(failureLock);
      if (!failure) failure = std::current_exception();
      next = n;
    }
  };
  const size_t threads = std::clamp<size_t>(std::min<size_t>(std::thread::hardware_concurrency(), n / least), 1, 8);
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
  run();
  for (std::thread& t : helpers) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

std::vector<std::vector<std::string>> ParseFiles(const std::vector<std::string>& paths) {
  std::vector<std::vector<std::string>> out(paths.size());
  InParallel(paths.size(), 32, [&](size_t i) {
    // At a log-out the rest is left unread.
    if (platform::TerminationSignal()) return;
    std::string text;
    try {
      text = platform::ReadFileBytes(paths[i]);
    } catch (const platform::EFileError&) {
      return;  // unreadable: it names nothing (and is marked missing when it is gone)
    }
    out[i] = ParseFile(text);
  });
  return out;
}

void PictureList::Clear() {
  entries_.clear();
  pages_.clear();
  listed_.clear();
}

void PictureList::List(const Page& page) {
  entries_.push_back({page.fileName, Mark::Page});
  for (const std::string& reference : page.pictures)
    if (listed_.insert(reference).second) entries_.push_back({"  " + reference, Mark::Checked});
}

void PictureList::AddPage(const std::string& fileName, std::vector<std::string> pictures) {
  pages_.push_back({fileName, std::move(pictures)});
  List(pages_.back());
}

size_t PictureList::RemovePage(size_t entry) {
  size_t page = 0;
  for (size_t i = 0; i < entry; ++i)
    if (!entries_[i].IsPicture()) ++page;
  pages_.erase(pages_.begin() + std::ptrdiff_t(page));
  entries_.clear();
  listed_.clear();
  for (const Page& p : pages_) List(p);
  return page;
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
  // Thousands of files are asked several at once.
  std::vector<std::int64_t> sizes(entries_.size());
  InParallel(entries_.size(), 256, [&](size_t i) { sizes[i] = FileSizeOf(FileOf(folder, entries_[i])); });
  std::int64_t total = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    const std::int64_t size = sizes[i];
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
