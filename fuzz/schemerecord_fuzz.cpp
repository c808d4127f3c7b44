// The find and replace tool's scheme records as read from the settings
// store, any bytes: a record read, written and read again gives the same
// terms (those with a Find text; the writer leaves the others out) or the
// same targets, and the written record is written again unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "findreplace/schemes.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& record, const std::string& written) {
  std::fprintf(stderr, "%s\n--- record:\n", what);
  std::fwrite(record.data(), 1, record.size(), stderr);
  std::fprintf(stderr, "\n--- written:\n");
  std::fwrite(written.data(), 1, written.size(), stderr);
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string record(reinterpret_cast<const char*>(data), size);

  std::vector<findreplace::TTerm> terms = findreplace::ParseWhatRecord(record);
  std::erase_if(terms, [](const findreplace::TTerm& t) { return t.find.empty(); });
  const std::string what = findreplace::BuildWhatRecord(terms);
  if (findreplace::ParseWhatRecord(what) != terms) Fail("the terms differ", record, what);
  if (findreplace::BuildWhatRecord(findreplace::ParseWhatRecord(what)) != what) Fail("the term record differs", record, what);

  const std::vector<findreplace::TTarget> targets = findreplace::ParseWhereRecord(record);
  const std::string where = findreplace::BuildWhereRecord(targets);
  if (findreplace::ParseWhereRecord(where) != targets) Fail("the targets differ", record, where);
  if (findreplace::BuildWhereRecord(findreplace::ParseWhereRecord(where)) != where)
    Fail("the target record differs", record, where);
  return 0;
}
