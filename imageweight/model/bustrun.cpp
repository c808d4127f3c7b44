#include "imageweight/model/bustrun.h"

#include <unistd.h>

#include <cctype>
#include <string_view>

#include "common/htmltag.h"
#include "common/paths.h"
#include "common/text.h"
#include "platform/pictures/picture.h"
#include "platform/programstart.h"

namespace imageweight {
namespace {

std::vector<std::string> Originals(const BustSettings& s, const PictureList& list, const std::vector<std::string>& pages) {
  std::vector<std::string> out = pages;
  for (const Entry& e : list.Entries())
    if (e.IsPicture()) out.push_back(PictureList::FileOf(s.baseFolder, e));
  return out;
}

const char kOutside[] = "outside the output folder";
const char kUnreadable[] = "unreadable";
const char kUnwritable[] = "cannot be written";

}  // namespace

platform::ReplaceOptions OutputReplaceOptions() {
  platform::ReplaceOptions options;
  options.refuseReadOnly = true;
  // A run writes many files into the output folder, each of them a copy:
  // the rename keeps every file whole, so none waits for the disk.
  options.flush = false;
  return options;
}

BustAttempts BustPixels(const QImage& pixels, std::int64_t thresholdBytes, platform::JpegEncoder& encoder) {
  BustAttempts out;
  for (int quality = kFirstQuality;; quality -= kQualityStep) {
    out.bytes = encoder.Encode(pixels, quality);
    out.qualities.push_back(quality);
    if (std::int64_t(out.bytes.size()) < thresholdBytes || quality <= kLastQuality) return out;
  }
}

BustRun::BustRun(BustSettings settings, PictureList& list, std::vector<std::string> pages,
                 platform::JpegEncoder& encoder, BustSink* sink)
    : settings_(std::move(settings)),
      list_(list),
      pages_(std::move(pages)),
      encoder_(encoder),
      sink_(sink),
      guard_(settings_.outputFolder, Originals(settings_, list, pages_)) {}

void BustRun::Skip(const std::string& file, const std::string& reason) {
  for (const SkippedFile& s : skipped_)
    if (s.file == file) return;
  skipped_.push_back({file, reason});
}

bool BustRun::Write(const std::string& path, const std::string& bytes, const std::string& shownName) {
  switch (guard_.Write(path, bytes, OutputReplaceOptions())) {
    case OutputGuard::Outcome::Written:
      return true;
    case OutputGuard::Outcome::Outside:
      Skip(shownName, kOutside);
      return false;
    case OutputGuard::Outcome::Unwritable:
      break;
  }
  Skip(shownName, kUnwritable);
  return false;
}

bool BustRun::Decode(const std::string& reference, const std::string& bytes, QImage& image) {
  try {
    image = platform::DecodePicture(bytes);
    return true;
  } catch (const platform::EPictureTooLarge& e) {
    Skip(reference, e.what());  // names the picture's size and the limit
  } catch (const std::exception&) {
    Skip(reference, kUnreadable);
  }
  return false;
}

bool BustRun::CopyPicture(size_t i, std::string& bytes, std::string& copy) {
  const std::string reference = NormaliseReference(list_.Entries()[i].text);
  const auto path = CopyPath(settings_.outputFolder, reference);
  if (!path) {
    Skip(reference, kOutside);
    return false;
  }
  copy = *path;
  const std::string source = PictureList::FileOf(settings_.baseFolder, list_.Entries()[i]);
  try {
    bytes = vorrel::ReadFileToString(source);
  } catch (const std::exception&) {
    Skip(reference, kUnreadable);
    return false;
  }
  // A read that failed half-way gives no bytes; an empty copy would pass for the picture.
  if (bytes.empty() && FileSizeOf(source) != 0) {
    Skip(reference, kUnreadable);
    return false;
  }
  return Write(copy, bytes, reference);
}

void BustRun::AutoProcess() {
  for (size_t i = 0; i < list_.Entries().size(); ++i) {
    if (platform::TerminationSignal()) return;
    if (list_.Entries()[i].mark != Mark::Checked) continue;
    std::string bytes, copy;
    if (!CopyPicture(i, bytes, copy)) continue;
    if (std::int64_t(bytes.size()) <= settings_.thresholdBytes) continue;
    const std::string reference = NormaliseReference(list_.Entries()[i].text);
    const auto busted = BustedName(copy, settings_.mode == BustMode::LowSrc);
    if (!busted) {
      Skip(reference, kNoJpegName);
      continue;
    }
    if (sink_) sink_->Processing(reference);
    QImage image;
    if (!Decode(reference, bytes, image)) continue;
    // Every attempt starts from the original's pixels; only the last is written.
    std::string result;
    try {
      result = BustPixels(image, settings_.thresholdBytes, encoder_).bytes;
    } catch (const std::exception&) {
      result.clear();
    }
    if (result.empty()) {
      Skip(reference, kUnwritable);
      continue;
    }
    if (result.size() < bytes.size()) Write(*busted, result, reference);
  }
}

bool BustRun::NextHeavy() {
  current_ = -1;
  auto& entries = list_.Entries();
  while (position_ < entries.size() && !platform::TerminationSignal()) {
    const size_t i = position_++;
    if (entries[i].mark != Mark::Checked) continue;
    std::string bytes, copy;
    if (!CopyPicture(i, bytes, copy)) continue;
    if (std::int64_t(bytes.size()) <= settings_.thresholdBytes) continue;
    if (!BustedName(copy, settings_.mode == BustMode::LowSrc)) {
      Skip(NormaliseReference(entries[i].text), kNoJpegName);
      continue;
    }
    if (!Decode(NormaliseReference(entries[i].text), bytes, currentImage_)) continue;
    current_ = int(i);
    currentBytes_ = std::move(bytes);
    currentCopy_ = copy;
    preview_ = currentImage_;
    originalSize_ = currentSize_ = std::int64_t(currentBytes_.size());
    if (sink_) sink_->Processing(CurrentReference());
    return true;
  }
  return false;
}

void BustRun::ClearBusted() {
  // A current picture always has a busted name (NextHeavy passes over the others).
  const std::string busted = *BustedName(currentCopy_, settings_.mode == BustMode::LowSrc);
  if (busted == currentCopy_) {
    Write(currentCopy_, currentBytes_, CurrentReference());
  } else {
    guard_.Remove(busted);
  }
}

std::int64_t BustRun::Compress(int quality) {
  if (current_ < 0) return 0;
  std::string result;
  try {
    result = encoder_.Encode(currentImage_, quality);
    preview_ = platform::DecodePicture(result);
  } catch (const std::exception&) {
    // A result the layer cannot read back still says how large it is.
  }
  if (!result.empty() && std::int64_t(result.size()) < originalSize_ &&
      Write(*BustedName(currentCopy_, settings_.mode == BustMode::LowSrc), result, CurrentReference())) {
    currentSize_ = std::int64_t(result.size());
  } else {
    ClearBusted();
    currentSize_ = originalSize_;
  }
  return currentSize_;
}

void BustRun::FinishCurrent() {
  if (current_ < 0) return;
  if (currentSize_ == originalSize_) ClearBusted();
  current_ = -1;
}

std::string BustRun::ListedPicture(const vorrel::HTMLTag& tag) const {
  const std::string reference = PictureReference(tag, "src");
  return list_.Lists(reference) ? reference : std::string();
}

std::string BustRun::GetFileName(const std::string& tag) const {
  return ListedPicture(vorrel::ReadHTMLTag(tag, vorrel::UnclosedQuote::StopsAtGreaterThan));
}

namespace {

// How the smaller version is written in the page: in the page's own spelling
// of the reference (its escapes, its "\" and its character references), its
// extension replaced, where that spelling names the file; else the name
// itself with what a browser would misread escaped.
std::string LowSrcValue(const std::string& src, const std::string& lowName) {
  const size_t dot = src.rfind('.');
  if (dot != std::string::npos) {
    const std::string spelled = src.substr(0, dot) + "_sm.jpg";
    if (spelled.find('"') == std::string::npos && ResolveReference(spelled) == lowName) return spelled;
  }
  return vorrel::HtmlEscape(vorrel::EscapeURLPath(lowName));
}

// Where LOWSRC goes in a tag that ends at its last byte (">"): before the
// "/" of a tag written "<img ... />", else before the ">".
size_t InsertionPoint(const std::string& tag, const vorrel::HTMLTag& read) {
  size_t at = tag.size() - 1;
  if (at == 0 || tag[at - 1] != '/') return at;
  // "<img src=a/>": the "/" belongs to the unquoted value before it.
  const vorrel::HTMLAttribute* last = read.attributes.empty() ? nullptr : &read.attributes.back();
  if (last && last->hasValue && !last->quote && !last->value.empty() && last->value.back() == '/') return at;
  while (at > 0 && tag[at - 1] == '/') --at;
  return at;
}

}  // namespace

std::string BustRun::FindImages(const std::string& text) const {
  std::string out;
  out.reserve(text.size());
  vorrel::HTMLPageReader page = PageReader(text);
  bool quoteLeftOpen = false;
  for (vorrel::HTMLPiece piece; page.Next(piece);) {
    const std::string_view whole(text.data() + piece.start, piece.end - piece.start);
    const bool tag = piece.kind == vorrel::HTMLPiece::Kind::Tag;
    // A quote never closed takes the rest of the page into a browser's value:
    // a quote added after it would close it, and change what the page shows.
    if (tag && !quoteLeftOpen && vorrel::HTMLTagEnd(text, piece.start) == std::string::npos) quoteLeftOpen = true;
    // A start tag whose content a browser reads as text (an IFRAME) stays with
    // its content: without it, that content would turn into markup.
    if (!tag || piece.rawText || settings_.mode == BustMode::Replace) {
      out += whole;
      continue;
    }
    const vorrel::HTMLTag read = ReadPageTag(text, piece);
    const std::string reference = ListedPicture(read);
    if (reference.empty()) {
      out += whole;
      continue;
    }
    if (settings_.mode == BustMode::Remove) {
      // The tag goes. A "<" left before it must not start a tag with what follows.
      if (!out.empty() && out.back() == '<' && piece.end < text.size()) {
        const char next = text[piece.end];
        if (std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!' || next == '?') out += ' ';
      }
      continue;
    }
    const std::string lowName = *BustedName(reference, true);
    const auto lowPath = CopyPath(settings_.outputFolder, lowName);
    if (quoteLeftOpen || vorrel::FindHTMLAttribute(read, "lowsrc") || !lowPath || FileSizeOf(*lowPath) < 0) {
      out += whole;
      continue;
    }
    // In "<img src=a.gif alt=>" what is added would be read as ALT's value.
    const vorrel::HTMLAttribute& last = read.attributes.back();
    if (last.hasValue && !last.quote && last.value.empty()) {
      out += whole;
      continue;
    }
    const std::string written(whole);
    const size_t at = InsertionPoint(written, read);
    const bool blankBefore = at > 0 && std::string_view(" \t\n\r\f").find(written[at - 1]) != std::string_view::npos;
    const std::string attribute =
        "LOWSRC=\"" + LowSrcValue(vorrel::FindHTMLAttribute(read, "src")->value, lowName) + "\"";
    out.append(written, 0, at);
    if (at == written.size() - 1) out += " " + attribute;  // before ">"
    else out += (blankBefore ? "" : " ") + attribute + " ";  // before "/>"
    out.append(written, at, std::string::npos);
  }
  return out;
}

void BustRun::RewritePages() {
  for (const std::string& page : pages_) {
    if (platform::TerminationSignal()) return;
    const std::string name = vorrel::ExtractFileName(page);
    if (sink_) sink_->Rewriting(name);
    std::string text;
    try {
      text = vorrel::ReadFileToString(page);
    } catch (const std::exception&) {
      Skip(name, kUnreadable);
      continue;
    }
    Write(settings_.outputFolder + "/" + name, FindImages(text), name);
  }
}

std::int64_t BustRun::BustedSize() const {
  std::int64_t total = 0;
  const bool lowSrc = settings_.mode == BustMode::LowSrc;
  for (const Entry& e : list_.Entries()) {
    if (e.mark != Mark::Checked && e.mark != Mark::Page) continue;
    if (settings_.mode == BustMode::Remove && e.IsPicture()) continue;
    std::int64_t size = -1;
    if (e.IsPicture()) {
      if (const auto copy = CopyPath(settings_.outputFolder, NormaliseReference(e.text))) {
        const auto busted = BustedName(*copy, lowSrc);
        if (busted) size = FileSizeOf(*busted);
        if (size < 0) size = FileSizeOf(*copy);
      }
    } else {
      size = FileSizeOf(settings_.outputFolder + "/" + NormaliseReference(e.text));
    }
    if (size > 0) total += size;
  }
  return total;
}

std::string BustRun::SkippedReport() const {
  if (skipped_.empty()) return {};
  std::string out = "These files were not processed:";
  for (const SkippedFile& s : skipped_) out += "\n" + s.file + " (" + s.reason + ")";
  return out;
}

}  // namespace imageweight
