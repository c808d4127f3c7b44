// The class files the program carries: their archive holds exactly the
// listed names, and each is a class file.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>

#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testfolders.h"
#include "textapplets/model/effectfiles.h"
#include "textapplets/model/effects.h"

using namespace textapplets;

namespace {

// Reads `bytes` bytes starting at `at` as an unsigned little-endian number, working from the
// highest byte down. For example, the bytes 0x34 0x12 with bytes=2 give 0x1234. s.at throws
// std::out_of_range past the end.
std::uint32_t Le(const std::string& s, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(s.at(at + size_t(i)));
  return v;
}

// The names in a zip archive's central directory, in order.
std::vector<std::string> ZipNames(const std::string& zip) {
  // Finds the end-of-central-directory record by the last occurrence of its signature. The entry
  // count sits 10 bytes in and the directory's offset sits 16 bytes in. Each central header keeps
  // the name, extra and comment lengths at 28, 30 and 32, and the name itself at 46. A missing
  // record, or a header whose signature does not match, yields an empty list.
  const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) return {};
  const std::uint32_t count = Le(zip, end + 10, 2);
  size_t at = Le(zip, end + 16, 4);
  std::vector<std::string> names;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (zip.compare(at, 4, std::string("PK\x01\x02", 4)) != 0) return {};
    const size_t nameLength = Le(zip, at + 28, 2), extra = Le(zip, at + 30, 2), comment = Le(zip, at + 32, 2);
    names.push_back(zip.substr(at + 46, nameLength));
    at += 46 + nameLength + extra + comment;
  }
  return names;
}

}  // namespace

TEST(ClassArchive, HoldsTheThirteenClassFilesByTheirExactNames) {
  const std::vector<std::string> expected = {
      "bounce.class", "ver.class",  "createColor.class", "jumpman.class", "mexicanwave.class",
      "spread.class", "myFont.class", "wavy.class",      "warp.class",    "t2.class",
      "traveller.class", "dreamsnake.class", "credits.class"};
  // The shared files are the three that every effect needs beside its own class.
  EXPECT_EQ(EffectClassFiles(), expected);
  EXPECT_EQ(SharedClassFiles(), (std::vector<std::string>{"ver.class", "createColor.class", "myFont.class"}));

  // An empty folder: the first missing file is the last listed.
  QTemporaryDir folder;
  platform::ScriptedDialogs script;
  const std::string classes = folder.path().toStdString() + "/classes/";
  EXPECT_EQ(CheckEffectClassFiles(classes), "credits.class");
  ASSERT_EQ(script.messages().size(), 1u);
  EXPECT_NE(script.messages()[0].find("credits.class"), std::string::npos);
  // Besides naming the missing file, the check writes the archive into the folder, holding the
  // class files in list order.
  EXPECT_EQ(ZipNames(ReadTestFile(classes + kArchiveName)), expected);

  // Each built class file must begin with the Java class-file magic number.
  for (const auto& name : expected)
    EXPECT_EQ(ReadTestFile(std::string(TEXTAPPLETS_CLASS_DIR) + "/" + name).substr(0, 4), "\xCA\xFE\xBA\xBE") << name;
}
