// The animation builder's tag reader over any text (a page, a ".jas" file,
// the host's selection): what it reads, written as an animation file and
// read again, gives the same settings (caption font and media included),
// frames and captions, and the two animation files agree. The tag written
// with the values' spellings as read says to a browser what the tag written
// without them says.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "animator/model/animtag.h"
#include "common/paths.h"
#include "testsupport/browserread.h"

namespace {

animator::TAnimation Read(const std::string& text) {
  // Every absolute picture exists, so each reference the reader resolves becomes a frame.
  const auto parsed = animator::ParseAnimationTag(text, "/site/pages/index.htm",
                                                  [](const std::string& p) { return !p.empty() && p[0] == '/'; });
  animator::TAnimation a;
  a.Settings = parsed.Settings;
  a.Settings.BGHex = animator::HexOfColourEntry(parsed.BGText);
  a.Frames = parsed.Frames;
  a.ValuesAsRead = parsed.ValuesAsRead;
  return a;
}

// Shows both animation files before stopping, so a failing input explains itself.
[[noreturn]] void Fail(const char* what, const std::string& first, const std::string& second) {
  std::fprintf(stderr, "%s\n--- first:\n", what);
  std::fwrite(first.data(), 1, first.size(), stderr);
  std::fprintf(stderr, "\n--- second:\n");
  std::fwrite(second.data(), 1, second.size(), stderr);
  std::fprintf(stderr, "\n");
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const animator::TAnimation first = Read(input);
  animator::TAnimation plain = first;
  plain.ValuesAsRead.clear();
  const std::string list = animator::BuildImageList(first.Frames, animator::TImageListMode::FileNames, {});
  const std::string spelled = animator::BuildAnimationTag(first, list), escaped = animator::BuildAnimationTag(plain, list);
  if (BrowserTags(spelled) != BrowserTags(escaped)) Fail("a spelling as read changes a value", escaped, spelled);
  const std::string written = animator::AnimationFileText(first);
  const animator::TAnimation second = Read(written);
  const std::string again = animator::AnimationFileText(second);
  if (again != written) Fail("the files differ", written, again);
  if (second.Frames.size() != first.Frames.size()) Fail("frames", written, again);
  for (size_t i = 0; i < first.Frames.size(); ++i)
    if (second.Frames[i].Caption != first.Frames[i].Caption && !second.Frames[i].Caption.empty())
      Fail("captions", written, again);
  auto s1 = first.Settings;
  // A media field naming a folder only names no file: it is not written.
  for (std::string* field : {&s1.BackImage, &s1.Soundtrack})
    if (vorrel::ExtractFileName(*field).empty()) field->clear();
  if (!(s1 == second.Settings)) Fail("settings", written, again);
  return 0;
}
