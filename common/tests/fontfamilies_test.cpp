// The font families a font list offers.
#include <gtest/gtest.h>

#include "common/fontfamilies.h"

namespace vorrel {
namespace {

TEST(FontFamilies, AreListedByTheirNamesOnce) {
  EXPECT_EQ(FontFamilyNames({"Nimbus Sans", "C059 [UKWN]", "C059 [URW]", "DejaVu Sans", "Noto Sans [GOOG]",
                             "[Bracketed]", "Odd [name"}),
            (std::vector<std::string>{"C059", "DejaVu Sans", "Nimbus Sans", "Noto Sans", "Odd [name", "[Bracketed]"}));
  EXPECT_TRUE(FontFamilyNames({}).empty());
}

}  // namespace
}  // namespace vorrel
