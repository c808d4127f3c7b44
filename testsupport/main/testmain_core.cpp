// Test entry point for code that needs no Qt application: private data,
// config and runtime folders and no session bus, so no test touches the
// user's own files, settings or desktop session.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char** argv) {
  QTemporaryDir home;
  setenv("VORREL_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
  setenv("VORREL_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
  setenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8().constData(), 1);
  // No session bus: the programs the tests start find none at once, rather
  // than having one launched for them (dbus-launch, from a child process
  // that can hang before it starts when the program is sanitized).
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home.path() + "/run/no-bus").toUtf8().constData(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
