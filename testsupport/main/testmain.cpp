// Test entry point: a headless QApplication and private data, config and
// temporary folders so no test touches the user's own files or settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/qtdialogs/desktop.h"

namespace {

// What a test may change for the whole process is set back after it, so
// that no test sees what the one before it did, whatever their order.
class ProcessStateRestorer : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { platform::StopWatchingDialogPlacement(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir home;
  setenv("VORREL_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
  setenv("VORREL_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
  setenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8().constData(), 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateRestorer);
  return RUN_ALL_TESTS();
}
