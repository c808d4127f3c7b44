// The image-weight wizard's page reading: the page's pieces follow each other
// and cover the text; the picture references listed from any page text are
// distinct, non-empty, name a kind of picture the picture layer reads, and
// their copy paths stay in the output folder. The page rewriting leaves the
// text unchanged where its mode changes nothing; removing only shortens it,
// leaves nothing more to remove and reveals no picture that was not listed;
// LOWSRC changes only the tags that gain the attribute, each by that
// attribute alone, whose value names the picture's smaller version.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "fuzz/privatefolder.h"
#include "common/htmltag.h"
#include "imageweight/model/bustrun.h"
#include "imageweight/model/outputpaths.h"
#include "imageweight/model/picturelist.h"
#include "platform/pictures/picture.h"

namespace {

class NoEncoder : public platform::JpegEncoder {
 public:
  std::string Encode(const QImage&, int) override { std::abort(); }
};

using Piece = vorrel::HTMLPiece;

std::vector<Piece> Pieces(const std::string& text) {
  std::vector<Piece> out;
  vorrel::HTMLPageReader page = imageweight::PageReader(text);
  for (Piece p; page.Next(p);) out.push_back(p);
  return out;
}

std::set<std::string> Listed(const std::string& text) {
  imageweight::PictureList list;
  list.AddPage("page.htm", imageweight::ParseFile(text));
  std::set<std::string> out;
  for (const auto& e : list.Entries()) out.insert(e.text);
  return out;
}

// An output folder of this process, emptied for each input.
const std::string& OutputFolder() { return fuzzsupport::PrivateFolder("weightpages"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  size_t at = 0;
  for (const Piece& p : Pieces(text)) {
    if (p.start != at || p.end <= p.start || p.end > text.size()) std::abort();
    if (p.kind == Piece::Kind::Tag && (text[p.start] != '<' || text[p.end - 1] != '>')) std::abort();
    if (p.kind == Piece::Kind::Comment && text.compare(p.start, 4, "<!--") != 0) std::abort();
    at = p.end;
  }
  if (at != text.size()) std::abort();

  imageweight::PictureList list;
  list.AddPage("page.htm", imageweight::ParseFile(text));
  std::set<std::string> seen;
  const std::string out = OutputFolder();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(out, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  for (const auto& e : list.Entries()) {
    if (!e.IsPicture()) continue;
    const std::string ref = imageweight::NormaliseReference(e.text);
    if (ref.empty() || !platform::IsPictureFileName(ref) || !seen.insert(e.text).second) std::abort();
    const auto copy = imageweight::CopyPath(out, ref);
    if (copy && copy->rfind(out + "/", 0) != 0) std::abort();
    // Every picture has its smaller version in the output, where it can be made.
    if (const auto low = imageweight::CopyPath(out, *imageweight::BustedName(ref, true))) {
      std::filesystem::create_directories(std::filesystem::path(*low).parent_path(), ignored);
      std::FILE* f = std::fopen(low->c_str(), "w");
      if (f) std::fclose(f);
    }
  }

  NoEncoder encoder;
  auto rewrite = [&](imageweight::BustMode mode) {
    return imageweight::BustRun({"/nonexistent-vorrel-site", out, 1024, mode}, list, {}, encoder).FindImages(text);
  };
  if (rewrite(imageweight::BustMode::Replace) != text) std::abort();

  const std::string removed = rewrite(imageweight::BustMode::Remove);
  if (removed.size() > text.size()) std::abort();
  if (imageweight::BustRun({"/nonexistent-vorrel-site", out, 1024, imageweight::BustMode::Remove}, list, {}, encoder)
          .FindImages(removed) != removed)
    std::abort();
  const std::set<std::string> before = Listed(text);
  for (const std::string& e : Listed(removed))
    if (!before.count(e)) std::abort();

  const std::string lowSrc = rewrite(imageweight::BustMode::LowSrc);
  const std::vector<Piece> a = Pieces(text), b = Pieces(lowSrc);
  if (a.size() != b.size()) std::abort();
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind) std::abort();
    const std::string was = text.substr(a[i].start, a[i].end - a[i].start);
    const std::string now = lowSrc.substr(b[i].start, b[i].end - b[i].start);
    if (was == now) continue;
    if (a[i].kind != Piece::Kind::Tag) std::abort();
    const vorrel::HTMLTag tagWas = imageweight::ReadPageTag(text, a[i]);
    const vorrel::HTMLTag tagNow = imageweight::ReadPageTag(lowSrc, b[i]);
    const std::string ref = imageweight::PictureReference(tagWas, "src");
    const vorrel::HTMLAttribute* added = vorrel::FindHTMLAttribute(tagNow, "lowsrc");
    if (ref.empty() || vorrel::FindHTMLAttribute(tagWas, "lowsrc") || !added || tagNow.name != tagWas.name ||
        tagNow.attributes.size() != tagWas.attributes.size() + 1)
      std::abort();
    if (imageweight::ResolveReference(added->value) != *imageweight::BustedName(ref, true)) std::abort();
    size_t k = 0;
    for (const vorrel::HTMLAttribute& x : tagNow.attributes) {
      if (&x == added) continue;
      const vorrel::HTMLAttribute& y = tagWas.attributes[k++];
      if (x.name != y.name || x.value != y.value || x.hasValue != y.hasValue) std::abort();
    }
  }
  return 0;
}
