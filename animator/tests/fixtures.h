#pragma once
// A private data folder (standing for the program's folder) and settings
// store for one test, and small pictures to animate.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "testsupport/testfolders.h"

class PrivateData {
 public:
  PrivateData() {
    if (const char* v = std::getenv("VORREL_DATA_HOME")) saved_ = v;
    setenv("VORREL_DATA_HOME", (root() + "/data").c_str(), 1);
  }
  ~PrivateData() { setenv("VORREL_DATA_HOME", saved_.c_str(), 1); }
  std::string root() const { return folders_.root(); }

 private:
  PrivateFolders folders_;
  std::string saved_;
};

// Writes a w x h picture in one colour (the format follows the extension).
inline std::string MakePicture(const std::string& path, int w, int h, QColor colour = Qt::red) {
  QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  image.save(QString::fromStdString(path));
  return path;
}
