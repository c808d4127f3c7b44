// The shared dialogs walked with Tab as a person does, with the keyboard set
// up as in the programs: the focus leaves each control and reaches every one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/ui/colourpicker.h"
#include "common/ui/magnifier.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testfolders.h"
#include "testsupport/ui/tabwalk.h"

namespace vorrel {
namespace {

TEST(SharedDialogsKeyboard, TabReachesEveryControlOfEveryWindow) {
  PrivateFolders folders;
  platform::ScriptedDialogs dialogs;
  platform::WatchDialogPlacement();
  testsupport::ExpectTabReachesEveryControlOfEach({
      {"colour picker", [] { return std::make_unique<TfrmColorPicker>(); }},
      {"magnifier", [] { return std::make_unique<TfrmZoom>(); }},
  });
}

}  // namespace
}  // namespace vorrel
