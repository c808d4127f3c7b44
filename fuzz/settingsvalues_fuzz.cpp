// The settings values the tools read back from the store, all from the
// input: the recent-files list, a window's position, the colour picker's
// schemes, swatches and arrow step, the find and replace tool's options and
// the scramble key. What each reads must make sense and, where it is saved
// again, read back the same:
// - the recent files are the section's first five names, in order, and
//   saving them and reading again gives the same list;
// - a window placed from stored values, saved and placed again, stands the
//   same; a stored bound that is no number is raised as a conversion error;
// - the picker's swatches hold 24-bit colours, its schemes list each name
//   once with "[Default]" among them and one chosen, and Ctrl+arrows at any
//   step keep the spectrum point on the picture;
// - the find and replace window's filename case, "successful only" box and
//   folder follow what is stored where it makes sense;
// - a text scrambled with the stored key unscrambles to itself.
//
// Input: fields separated by zero bytes: the scramble key, a text, the arrow
// step, the picker's last scheme, Top, Left, Width, Height and Window State,
// the find and replace tool's Filename Case, Show Successful Only and Last
// Dir (a folder below a private home, without ".."); then entries, each a
// field whose first byte says what it is: "r" a recent file, "s" a scheme,
// "v" NAME "=" VALUE a swatch value of the last scheme (of "[Default]"
// before any).
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fuzz/privatefolder.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/scramble.h"
#include "common/ui/colourpicker.h"
#include "common/ui/colourwidgets.h"
#include "common/ui/regstate.h"
#include "findreplace/schemes.h"
#include "findreplace/ui/mainwindow.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/registrystore.h"

namespace {

constexpr const char* kOwnKey = "Software\\Vorrel\\Settings Fuzz";
constexpr const char* kPickerKey = "Software\\Vorrel\\Color Picker";
constexpr std::size_t kMaxEntries = 24;
constexpr std::size_t kMaxField = 200;

std::string gTop;
QApplication* gApp = nullptr;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// The store is written whole, once an input, as a user's editor would leave it.
struct Store {
  platform::regstore::Key root;
  void put(const std::string& key, const std::string& name, const std::string& value) {
    platform::regstore::Key* k = platform::regstore::EnsureKey(root, key);
    for (auto& [n, v] : k->values)
      if (vorrel::SameTextAscii(n, name)) return;  // the first of one name
    k->values.emplace_back(name, value);
  }
  void write() {
    platform::ReplaceOptions options;
    options.flush = false;
    platform::ReplaceFile(platform::registry::storeFile(platform::RootKey::CurrentUser),
                          platform::regstore::FormatStore(root, "HKEY_CURRENT_USER"), options);
  }
};

struct Placed {
  QRect geometry;
  Qt::WindowStates state;
  bool operator==(const Placed&) const = default;
};

Placed PlaceFrom(platform::TRegIniFile& reg, const std::string& name) {
  QWidget window;
  vorrel::LoadFormPosition(reg, &window, name);
  return {window.geometry(), window.windowState()};
}

void CheckRecentFiles(platform::TRegIniFile& reg) {
  QMenu menu;
  menu.addSeparator();
  menu.addSeparator();
  menu.addAction("Exit");
  vorrel::InitializeRecentFiles(&menu, nullptr);
  vorrel::LoadRecentFiles(reg);
  std::vector<std::string> expected = reg.ReadSection("Recent Files");
  if (expected.size() > 5) expected.resize(5);
  const vorrel::StringList read = vorrel::RecentFiles();
  Check(read == expected, "the recent files are not the stored list's first five");
  Check(menu.actions().size() == qsizetype(read.size()) + 3, "the menu holds other entries than the list");
  vorrel::SaveRecentFiles(reg);
  vorrel::LoadRecentFiles(reg);
  Check(vorrel::RecentFiles() == read, "the recent files read back differ");
  vorrel::InitializeRecentFiles(nullptr, nullptr);
}

// A stored bound that is no number is raised to the caller; otherwise the
// window is placed.
void CheckWindowPosition(platform::TRegIniFile& reg, const std::vector<std::string>& bounds) {
  const bool numbers = std::all_of(bounds.begin(), bounds.end(), [](const std::string& b) {
    try {
      vorrel::StrToInt(b);
      return true;
    } catch (const vorrel::EConvertError&) {
      return false;
    }
  });
  QWidget window;
  try {
    vorrel::LoadFormPosition(reg, &window, "Window");
  } catch (const vorrel::EConvertError&) {
    Check(!numbers, "stored numbers were refused");
    return;
  }
  Check(numbers, "a stored bound that is no number was taken");
  Check(vorrel::SaveFormPosition(reg, &window, "Again"), "a window position not saved");
  const Placed first{window.geometry(), window.windowState()};
  Check(PlaceFrom(reg, "Again") == first, "a window position read back differs");
}

void CheckColourPicker() {
  vorrel::TfrmColorPicker picker;
  for (const vorrel::TColourSwatch* s : picker.Swatches())
    Check(s->Colour() <= 0xFFFFFF, "a swatch colour beyond 24 bits");
  auto* schemes = picker.findChild<QComboBox*>("cmbSchemes");
  Check(schemes != nullptr && schemes->currentIndex() >= 0, "no scheme chosen");
  std::set<std::string> seen;
  int defaults = 0;
  for (int i = 0; i < schemes->count(); ++i) {
    const std::string name = vorrel::AnsiLowerCase(schemes->itemText(i).toStdString());
    Check(seen.insert(name).second, "a scheme listed twice");
    defaults += name == "[default]";
  }
  Check(defaults == 1, "[Default] not listed once");

  if (!picker.SpectrumShown()) picker.findChild<QPushButton*>("btnMoreColor")->click();
  Check(picker.SpectrumShown(), "the spectrum does not show");
  const QImage& spectrum = picker.SpectrumImage()->Picture;
  picker.SelectSpectrumPoint(spectrum.width() / 2, spectrum.height() / 2);
  for (const int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Left, Qt::Key_Up}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(picker.Grid(), &press);
    const QPoint p = picker.SpectrumPoint();
    Check(p.x() >= 0 && p.y() >= 0 && p.x() < spectrum.width() && p.y() < spectrum.height(),
          "the spectrum point left the picture");
  }
}

void CheckFindReplace(const std::string& filenameCase, const std::string& successfulOnly, const std::string& lastDir) {
  findreplace::TfrmMultiFile window;
  window.show();
  QApplication::processEvents();
  const int stored = vorrel::StrToIntDefault(filenameCase, 0);
  const int buttons = int(window.filenameCaseButtons->buttons().size());
  Check(window.filenameCaseButtons->checkedId() == (stored >= 0 && stored < buttons ? stored : 0),
        "the filename case is not the stored one");
  Check(window.chkNonZero->isChecked() == vorrel::IsTrueText(successfulOnly), "\"successful only\" not as stored");
  const bool exists = !lastDir.empty() && platform::DirectoryExists(lastDir);
  const std::string shown = QDir(QString::fromStdString(window.Directory())).canonicalPath().toStdString();
  const std::string want =
      QDir(exists ? QString::fromStdString(lastDir) : QDir::homePath()).canonicalPath().toStdString();
  Check(shown == want, "the folder shown is neither the stored one nor home");
  window.close();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // A store and a home of its own.
  gTop = fuzzsupport::PrivateFolder("settingsvalues-fuzz");
  ::setenv("VORREL_CONFIG_HOME", gTop.c_str(), 1);
  const std::string home = gTop + "/home";
  ::mkdir(home.c_str(), 0755);
  ::setenv("HOME", home.c_str(), 1);
  ::mkdir((home + "/site").c_str(), 0755);
  ::mkdir((home + "/site/sub").c_str(), 0755);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  gApp = new QApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) fields.emplace_back();
    else if (fields.back().size() < kMaxField) fields.back() += char(data[i]);
  }
  fields.resize(std::max<size_t>(fields.size(), 12));
  if (fields.size() > 12 + kMaxEntries) return 0;

  Store store;
  const std::string& key = fields[0];
  store.put(vorrel::kScrambleKeyPath, vorrel::kScrambleKeyValue, key);
  store.put(kPickerKey, " Arrow Key Movement", fields[2]);
  store.put(kPickerKey, "Last Scheme", fields[3]);
  store.put(kPickerKey, "Show ", "false");
  const char* position[] = {"Top", "Left", "Width", "Height", "Window State"};
  for (int i = 0; i < 5; ++i) store.put(std::string(kOwnKey) + "\\Form Positions\\Window", position[i], fields[4 + i]);
  store.put(findreplace::kToolKey, "Filename Case", fields[9]);
  store.put(std::string(findreplace::kToolKey) + "\\Options", "Show Successful Only", fields[10]);
  // Kept below the private home, so that no input lists the rest of the system.
  const bool below = !fields[11].empty() && fields[11].find("..") == std::string::npos;
  const std::string lastDir = below ? gTop + "/home/" + fields[11] : std::string();
  store.put(findreplace::kToolKey, "Last Dir", lastDir);
  std::string scheme = "Custom Colours";  // where "[Default]" keeps its swatches
  for (size_t i = 12; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    if (f.empty()) continue;
    const std::string rest = f.substr(1);
    if (f[0] == 'r') {
      store.put(std::string(kOwnKey) + "\\Recent Files", rest, "");
    } else if (f[0] == 's' && !rest.empty() && rest.find('\\') == std::string::npos) {
      scheme = "Custom Colours\\" + rest;
      platform::regstore::EnsureKey(store.root, std::string(kPickerKey) + "\\" + scheme);
    } else if (f[0] == 'v') {
      const std::size_t eq = rest.find('=');
      store.put(std::string(kPickerKey) + "\\" + scheme, rest.substr(0, eq),
                eq == std::string::npos ? std::string() : rest.substr(eq + 1));
    }
  }
  store.write();

  const std::string expectedKey = key.empty() ? std::string("Vorrel scramble key") : key;
  Check(vorrel::ScrambleKey() == expectedKey, "the scramble key is not the stored one");
  Check(vorrel::ScrambleText(vorrel::ScrambleText(fields[1], "ENC"), "DEC") == fields[1],
        "a scrambled text does not read back");

  platform::TRegIniFile own(kOwnKey);
  CheckRecentFiles(own);
  CheckWindowPosition(own, {fields.begin() + 4, fields.begin() + 8});
  CheckColourPicker();
  CheckFindReplace(fields[9], fields[10], lastDir);
  return 0;
}
