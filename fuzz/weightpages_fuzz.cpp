// The image-weight wizard's page reading: the picture references listed from
// any page text are distinct, non-empty, never end in ">" and stand in the
// text, their copy paths stay in the output folder, every tag that ends does
// so just past a ">", and the page rewriting leaves the text
// unchanged where its mode changes nothing, only shortens it when removing,
// and leaves nothing more to remove.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  imageweight::PictureList list;
  list.AddPage("page.htm");
  for (const char* name : {"background", "src", "lowsrc"}) list.ParseFile(text, name);
  std::set<std::string> seen;
  const std::string out = "/nonexistent-vorrel-output/site";
  for (const auto& e : list.Entries()) {
    if (!e.IsPicture()) continue;
    const std::string ref = imageweight::NormaliseReference(e.text);
    if (ref.empty() || ref.back() == '>' || !seen.insert(e.text).second) std::abort();
    std::string slashed = text;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (slashed.find(ref) == std::string::npos) std::abort();
    if (const auto copy = imageweight::CopyPath(out, ref); copy && copy->rfind(out + "/", 0) != 0) std::abort();
  }
  NoEncoder encoder;
  for (auto mode : {imageweight::BustMode::Replace, imageweight::BustMode::LowSrc, imageweight::BustMode::Remove}) {
    imageweight::BustRun run({"/nonexistent-vorrel-site", out, 1024, mode}, list, {}, encoder);
    const std::string rewritten = run.FindImages(text);
    // No output files exist, so LOWSRC finds no smaller version to add.
    if (mode != imageweight::BustMode::Remove && rewritten != text) std::abort();
    if (mode == imageweight::BustMode::Remove &&
        (rewritten.size() > text.size() || run.FindImages(rewritten) != rewritten))
      std::abort();
  }
  for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', lt + 1)) {
    const size_t end = vorrel::HTMLTagEnd(text, lt, vorrel::UnclosedQuote::StopsAtGreaterThan);
    if (end != std::string::npos && (end <= lt + 1 || text[end - 1] != '>')) std::abort();
  }
  return 0;
}
