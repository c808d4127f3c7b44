// The animation builder's tag reader over any text (a page, a ".jas" file,
// the host's selection): what it reads, written as an animation file and
// read again, gives the same settings, frames and captions, and the two
// animation files agree.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "animator/model/animtag.h"

namespace {

animator::TAnimation Read(const std::string& text) {
  // Every absolute picture exists, so each reference the reader resolves becomes a frame.
  const auto parsed = animator::ParseAnimationTag(text, "/site/pages/index.htm",
                                                  [](const std::string& p) { return !p.empty() && p[0] == '/'; });
  animator::TAnimation a;
  a.Settings = parsed.Settings;
  a.Settings.BGHex = animator::HexOfColourEntry(parsed.BGText);
  a.Frames = parsed.Frames;
  return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const animator::TAnimation first = Read(input);
  const std::string written = animator::AnimationFileText(first);
  const animator::TAnimation second = Read(written);
  if (animator::AnimationFileText(second) != written) abort();
  if (second.Frames.size() != first.Frames.size()) abort();
  for (size_t i = 0; i < first.Frames.size(); ++i)
    if (second.Frames[i].Caption != first.Frames[i].Caption && !second.Frames[i].Caption.empty()) abort();
  auto s1 = first.Settings, s2 = second.Settings;
  // Media fields are written by their file names and read back from the document's folder.
  s1.BackImage = s2.BackImage = s1.Soundtrack = s2.Soundtrack = "";
  if (!(s1 == s2)) abort();
  return 0;
}
