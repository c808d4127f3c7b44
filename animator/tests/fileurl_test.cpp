// Pictures whose folders or names hold "%", "#" or "?": the file URLs of the
// image list carry them encoded, and reading the tag back finds the same files.
#include <gtest/gtest.h>

#include <set>

#include "animator/model/animation.h"
#include "animator/model/animtag.h"

using namespace animator;

TEST(AnimationFileURLs, PercentHashAndQuestionMarkAreEncodedAndReadBack) {
  TAnimation a;
  a.Settings = ResetSettings();
  a.Frames = {{"/site/hash#1/p%41.gif", "one", 40, 30}, {"/site/why?/b.gif", "two", 40, 30}, {"/site/c.gif", "", 40, 30}};
  const std::string list = BuildImageList(a.Frames, TImageListMode::URLs, {});
  EXPECT_EQ(list, "file:///site/hash%231/p%2541.gif,file:///site/why%3F/b.gif,file:///site/c.gif");
  EXPECT_EQ(BuildImageList(a.Frames, TImageListMode::Relative, {}), list);  // no document: file URLs too

  const std::set<std::string> files = {"/site/hash#1/p%41.gif", "/site/why?/b.gif", "/site/c.gif"};
  const TParsedTag parsed =
      ParseAnimationTag(AnimationFileText(a), "", [&](const std::string& path) { return files.count(path) > 0; });
  ASSERT_EQ(parsed.Frames.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(parsed.Frames[i].FileName, a.Frames[i].FileName);
    EXPECT_EQ(parsed.Frames[i].Caption, a.Frames[i].Caption);
  }
}
