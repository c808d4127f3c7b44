// Test entry point: a headless QApplication, private data, config and
// temporary folders and no session bus, so no test touches the user's own
// files, settings or desktop session.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/qtdialogs/desktop.h"

namespace {

// The window watcher (which the programs turn on as they start, and tests
// that show windows as the programs do turn on themselves) ends with the
// test that turned it on: no test runs under one that an earlier test left.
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
  // No session bus: the programs the tests start find none at once, rather
  // than having one launched for them (dbus-launch, from a child process
  // that can hang before it starts when the program is sanitized).
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home.path() + "/run/no-bus").toUtf8().constData(), 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateRestorer);
  return RUN_ALL_TESTS();
}
