// The tools' reading of the host's BrowserList answer: any answer reads as
// a plain transcription of the rule reads it (entries at character 30, each a
// caption and a hint at "=", an entry without a second piece ending the
// list), and every list of browsers the host accepts reads back from the
// host's answer as the same names and programs.
//
// Input: the answer as it stands; the same bytes, cut at NUL bytes into
// name, program, name, program..., are the host's list.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/brannic.h"
#include "host/core/hostdocument.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

// The text cut at each c; nothing after a last c (nor from an empty text).
std::vector<std::string> Pieces(const std::string& text, char c) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from < text.size()) {
    const size_t at = text.find(c, from);
    if (at == std::string::npos) {
      out.push_back(text.substr(from));
      break;
    }
    out.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return out;
}

std::vector<vorrel::TBrowserItem> PlainItems(const std::string& answer) {
  std::vector<vorrel::TBrowserItem> items;
  for (const std::string& entry : Pieces(answer, char(30))) {
    const std::vector<std::string> parts = Pieces(entry, '=');
    if (parts.empty()) {
      items.push_back({});  // an empty entry: an item with no caption
      continue;
    }
    if (parts.size() < 2) break;
    items.push_back({parts[0], parts[1]});
  }
  return items;
}

std::string Shown(const std::vector<vorrel::TBrowserItem>& items) {
  std::string out;
  for (const auto& item : items) out += "[" + item.caption + "|" + item.hint + "]";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string answer(reinterpret_cast<const char*>(data), size);
  const std::vector<vorrel::TBrowserItem> items = vorrel::BrowserItems(answer);
  if (items != PlainItems(answer)) Fail("the answer reads otherwise", Shown(items) + " against " + Shown(PlainItems(answer)));

  // The host's list: what it accepts, it answers so that it reads back whole.
  std::vector<platform::HostBrowser> browsers;
  const std::vector<std::string> fields = Pieces(answer, '\0');
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    const platform::HostBrowser b{fields[i], fields[i + 1]};
    if (platform::CheckBrowser(b).empty()) browsers.push_back(b);
  }
  const std::vector<vorrel::TBrowserItem> listed = vorrel::BrowserItems(platform::FormatBrowserList(browsers));
  if (listed.size() != browsers.size()) Fail("browsers lost", Shown(listed));
  for (size_t i = 0; i < browsers.size(); ++i)
    if (listed[i].caption != browsers[i].name || listed[i].hint != browsers[i].program)
      Fail("a browser reads back otherwise", browsers[i].name + "=" + browsers[i].program);
  return 0;
}
