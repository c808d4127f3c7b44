#include "common/ui/regstate.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/errors.h"
#include "common/paths.h"
#include "platform/dialogs.h"
#include "platform/registry.h"

namespace vorrel {
namespace {

constexpr int kMaxRecentFiles = 5;
constexpr const char* kRecentFilesSection = "Recent Files";
constexpr const char* kNotInitialised = "Internal Error : Programmer has not called InitializeRecentFiles routine !";

struct RecentEntry {
  std::string fileName;
  QPointer<QAction> item;
};

struct RecentFilesState {
  QPointer<QMenu> menu;
  bool bound = false;
  RecentFileHandler onClick;
  std::vector<RecentEntry> entries;  // newest first
};

RecentFilesState& recent() {
  static RecentFilesState state;
  return state;
}

bool checkBound() {
  if (recent().bound && recent().menu) return true;
  platform::ShowMessage(kNotInitialised);
  return false;
}

QString menuCaption(int number, const std::string& fileName) {
  // "&" in a file name would make a shortcut letter; doubled it shows as itself.
  return "&" + QString::number(number) + " " + QString::fromUtf8(fileName.c_str()).replace("&", "&&");
}

void refreshMenu() {
  auto& r = recent();
  QList<QAction*> items = r.menu->actions();
  const int count = int(items.size());
  const int first = count - int(r.entries.size()) - 2;
  const int last = count - 3;
  if (first - 1 >= 0) items[first - 1]->setVisible(true);
  if (last + 1 >= 0 && last + 1 < count) items[last + 1]->setVisible(true);
  for (int i = first; i <= last; ++i) {
    if (i < 0) continue;
    const RecentEntry& e = r.entries[size_t(i - first)];
    items[i]->setText(menuCaption(i - first + 1, e.fileName));
    // The name's own bytes: a name that is not UTF-8 still opens its file.
    items[i]->setData(QByteArray(e.fileName.data(), qsizetype(e.fileName.size())));
    items[i]->setVisible(true);
  }
}

}  // namespace

void InitializeRecentFiles(QMenu* menu, RecentFileHandler onClick) {
  auto& r = recent();
  r.menu = menu;
  r.bound = menu != nullptr;
  r.onClick = std::move(onClick);
  r.entries.clear();
}

void AddRecentFile(const std::string& fileName) {
  if (!checkBound()) return;
  auto& r = recent();
  // File names are case-sensitive here: only the same name is the same file.
  auto it = std::find_if(r.entries.begin(), r.entries.end(), [&](const RecentEntry& e) { return e.fileName == fileName; });
  if (it == r.entries.end()) {
    if (int(r.entries.size()) > kMaxRecentFiles - 1) {
      delete r.entries[kMaxRecentFiles - 1].item.data();
      r.entries.erase(r.entries.begin() + (kMaxRecentFiles - 1));
    }
    // Directly before the first entry (or the closing separator when the
    // list is empty): menu count - entry count - 2, before this addition.
    const QList<QAction*> items = r.menu->actions();
    const int at = int(items.size()) - int(r.entries.size()) - 2;
    QAction* before = (at >= 0 && at < items.size()) ? items[at] : nullptr;
    auto* item = new QAction(r.menu);
    if (r.onClick) {
      RecentFileHandler handler = r.onClick;
      QObject::connect(item, &QAction::triggered, item, [handler, item] { handler(item); });
    }
    r.menu->insertAction(before, item);
    r.entries.insert(r.entries.begin(), RecentEntry{fileName, item});
  } else if (it != r.entries.begin()) {
    RecentEntry moved = *it;
    r.entries.erase(it);
    r.entries.insert(r.entries.begin(), moved);
  } else {
    return;
  }
  refreshMenu();
}

void LoadRecentFiles(platform::TRegIniFile& reg) {
  if (!checkBound()) return;
  auto& r = recent();
  // A new list: the items of an earlier one leave the menu with it.
  for (auto& e : r.entries) delete e.item.data();
  r.entries.clear();
  StringList names = reg.ReadSection(kRecentFilesSection);
  for (auto it = names.rbegin(); it != names.rend(); ++it) AddRecentFile(*it);
}

void SaveRecentFiles(platform::TRegIniFile& reg) {
  if (!checkBound()) return;
  reg.EraseSection(kRecentFilesSection);
  // In menu order, top first; each entry's file name is its item's data.
  for (const std::string& name : RecentFiles()) reg.WriteString(kRecentFilesSection, name, "");
}

std::string RecentFileName(const QAction* item) {
  if (!item) return {};
  const QVariant data = item->data();
  if (data.typeId() == QMetaType::QByteArray) return data.toByteArray().toStdString();
  if (data.isValid()) return data.toString().toStdString();
  // An item made elsewhere: its caption after the first blank.
  const std::string caption = item->text().toStdString();
  size_t blank = caption.find(' ');
  return blank == std::string::npos ? std::string() : caption.substr(blank + 1);
}

StringList RecentFiles() {
  auto& r = recent();
  StringList out;
  if (!r.menu) return out;
  QList<QAction*> items = r.menu->actions();
  const int count = int(items.size());
  const int first = count - int(r.entries.size()) - 2;
  for (int i = std::max(first, 0); i <= count - 3; ++i) out.push_back(RecentFileName(items[i]));
  return out;
}

bool LoadFormPosition(platform::TRegIniFile& reg, QWidget* window, const std::string& name) {
  const std::string section = "Form Positions\\" + name;
  const int top = StrToInt(reg.ReadString(section, "Top", "-999"));
  const int left = StrToInt(reg.ReadString(section, "Left", "-999"));
  const int width = StrToInt(reg.ReadString(section, "Width", "-999"));
  const int height = StrToInt(reg.ReadString(section, "Height", "-999"));
  const std::string state = reg.ReadString(section, "Window State", "");
  bool result = false;
  if (SameTextAscii(state, "Max")) {
    window->setWindowState(Qt::WindowMaximized);
    result = true;
  } else if (SameTextAscii(state, "Min")) {
    window->setWindowState(Qt::WindowMinimized);
    result = true;
  } else if (SameTextAscii(state, "Normal")) {
    window->setWindowState(Qt::WindowNoState);
    result = true;
  }
  if ((window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) == 0) {
    if (top == -999) result = false;
    // The size first: a window shown at another size is kept on its screen
    // as it moves, and would be held off a place it fits at its stored size.
    const QSize size(width != -999 ? width : window->width(), height != -999 ? height : window->height());
    if (width != -999 || height != -999) window->resize(size);
    const QPoint place(left != -999 ? left : window->x(), top != -999 ? top : window->y());
    if (left != -999 || top != -999) window->move(place);
  }
  return result;
}

bool SaveFormPosition(platform::TRegIniFile& reg, QWidget* window, const std::string& name) {
  const std::string section = "Form Positions\\" + name;
  const Qt::WindowStates s = window->windowState();
  const char* state = (s & Qt::WindowMinimized) ? "Min" : (s & Qt::WindowMaximized) ? "Max" : "Normal";
  try {
    reg.WriteString(section, "Top", std::to_string(window->y()));
    reg.WriteString(section, "Left", std::to_string(window->x()));
    reg.WriteString(section, "Width", std::to_string(window->width()));
    reg.WriteString(section, "Height", std::to_string(window->height()));
    reg.WriteString(section, "Window State", state);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace vorrel
