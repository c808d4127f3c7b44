#pragma once
// The stand-in host without its window: the one document with its file, the
// settings, and the services its automation methods need.
#include <functional>
#include <string>

#include "host/core/hostdocument.h"

namespace host {

class HostSession : public platform::HostServices {
 public:
  // appFolder: the host's own data folder (GetAppPath); its "htmlfiles"
  // folder is made when missing.
  explicit HostSession(std::string appFolder);

  platform::HostDocument doc;

  // The largest page Open takes: twice the longest request line, so a tool
  // can still read any page the host opens, and small enough that the
  // window (which holds the text twice more) stays usable.
  static constexpr size_t kMaxPageBytes = 32 * 1024 * 1024;

  // Raises vorrel::EFOpenError when the file cannot be read or is larger
  // than maxPageBytes (the message names both sizes); the open document
  // stays as it was.
  void openFile(const std::string& fileName);
  size_t maxPageBytes = kMaxPageBytes;
  // Writes through a temporary file and a rename; raises vorrel::EInOutError
  // and keeps the document modified when it fails.
  void save();  // the document must have a name
  void saveAs(const std::string& fileName);

  // Runs one automation method.
  platform::Variant call(const std::string& method, const std::vector<platform::Variant>& args);

  // ForceSave asks the window to run Save; without a window a named
  // document is saved at once.
  std::function<void()> forceSaveHandler;

  std::string appPath() override { return appFolder_; }
  std::string documentDir() override;
  std::vector<platform::HostBrowser> browsers() override;
  void startBrowser(const std::string& program, const std::string& file) override;
  void forceSave() override;

 private:
  std::string appFolder_;
};

}  // namespace host
