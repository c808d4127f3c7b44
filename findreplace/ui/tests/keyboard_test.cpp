// The window walked with Tab as a person does, with the keyboard set up as in
// the program: on every page the focus leaves each control and reaches every
// one.
#include <QStackedWidget>

#include "findreplace/ui/tests/window_fixture.h"
#include "platform/qtdialogs/desktop.h"
#include "testsupport/ui/tabwalk.h"

namespace findreplace {
namespace {

class KeyboardTest : public WindowTest {};

TEST_F(KeyboardTest, TabReachesEveryControlOfEveryPage) {
  platform::WatchDialogPlacement();
  TfrmMultiFile& window = Open();
  auto* pages = window.pgMFAR->findChild<QStackedWidget*>();
  ASSERT_NE(pages, nullptr);
  testsupport::ExpectTabReachesEveryControlOnEachPage(&window, pages, nullptr, window.pgMFAR);
}

}  // namespace
}  // namespace findreplace
