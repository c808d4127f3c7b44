// Test entry point for code that needs no Qt application: private data,
// config and runtime folders so no test touches the user's own files or settings.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char** argv) {
  QTemporaryDir home;
  setenv("VORREL_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
  setenv("VORREL_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
  setenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8().constData(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
