#pragma once
// The fixture of the run's tests: a temporary folder, a sink that records
// what the run reports, and the options of the next run.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>
#include <vector>

#include "findreplace/run.h"
#include "testsupport/frtest.h"
#include "testsupport/testfolders.h"

namespace frtest {
// Runs f under a file size limit of `bytes`: writes past it fail for root
// too (and must not end the program with its signal).
template <class F>
void WithFileSizeLimit(rlim_t bytes, F f) {
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  f();
  ::setrlimit(RLIMIT_FSIZE, &old);
}
}  // namespace frtest

class Run : public ::testing::Test {
 protected:
  std::string p(const std::string& rel) const { return dir.path(rel); }
  std::string write(const std::string& rel, const std::string& text) const { return dir.write(rel, text); }
  std::vector<findreplace::TTarget> folder(const std::string& rel, const std::string& mask = "*.htm") const {
    return {{p(rel) + "/" + mask, "Dir", true}};
  }
  void Find(const std::vector<findreplace::TTerm>& terms, const std::vector<findreplace::TTarget>& targets) {
    findreplace::RunFind(terms, targets, options, sink);
  }
  bool Replace(const std::vector<findreplace::TTerm>& terms, const std::vector<findreplace::TTarget>& targets) {
    return findreplace::RunReplace(terms, targets, options, sink);
  }
  frtest::TempFolder dir;
  frtest::Recorder sink;
  findreplace::TRunOptions options;
};
