/*
 * Points VORREL_CONFIG_HOME and XDG_RUNTIME_DIR into a fresh temporary folder while the object
 * lives, and on destruction sets back the earlier values or unsets them.
 */
#pragma once
// A private settings and runtime folder for one test, so tests never see
// each other's store or sockets.
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

class PrivateFolders {
 public:
  PrivateFolders() {
    saveEnv("VORREL_CONFIG_HOME", config_);
    saveEnv("XDG_RUNTIME_DIR", runtime_);
    setenv("VORREL_CONFIG_HOME", configDir().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root() + "/run").c_str(), 1);
  }
  ~PrivateFolders() {
    restoreEnv("VORREL_CONFIG_HOME", config_);
    restoreEnv("XDG_RUNTIME_DIR", runtime_);
  }
  std::string root() const { return dir_.path().toStdString(); }
  std::string configDir() const { return root() + "/config"; }

 private:
  struct Saved {
    bool had = false;
    std::string value;
  };
  // s stays at had = false when the variable is unset, so restoreEnv unsets it again rather than
  // setting it to an empty value.
  static void saveEnv(const char* name, Saved& s) {
    if (const char* v = std::getenv(name)) s = {true, v};
  }
  static void restoreEnv(const char* name, const Saved& s) {
    if (s.had) setenv(name, s.value.c_str(), 1);
    else unsetenv(name);
  }
  QTemporaryDir dir_;
  Saved config_, runtime_;
};
