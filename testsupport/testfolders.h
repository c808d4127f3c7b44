#pragma once
// A private settings and runtime folder for one test, so tests never see
// each other's store or sockets; and plain file access for the tests.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The bytes of a file; empty when it cannot be read.
inline std::string ReadTestFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// Writes the bytes to a file, making its folder when missing.
inline void WriteTestFile(const std::string& path, const std::string& bytes) {
  QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
  ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size())) << path;
}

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

// The uid of a user other than this process's (nobody), or -1 when this
// process cannot give a file to another user (it is not root).
inline int OtherUserId() {
  if (::geteuid() != 0) return -1;
  return 65534;
}

// Runs body in a child process acting as the user "nobody" (uid and gid
// 65534); the child's exit status is body's result, 90 when this process
// cannot act as that user (it is not root).
inline int AsNobody(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}
