#pragma once
// Small helpers the window's source files share.
#include <QString>
#include <string>
#include <vector>

#include "findreplace/terms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace findreplace {

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// A speed button with its name, hint and (optional) caption.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const char* hint, const char* caption = nullptr);
// Puts the glyph of a bitmap resource of the program on a button.
void SetGlyph(QToolButton* button, const std::string& name);
// A Yes/No question with its own box title; true on Yes.
bool AskYesNo(const std::string& text, const std::string& title);

// The lines of the terms or the targets list, as texts.
std::vector<TListLine> ListLines(const QTreeWidget* list);
// Adds a line at the end of the list.
QTreeWidgetItem* AddListLine(QTreeWidget* list, const TListLine& line);
// Puts these lines in place of the list's.
void SetListLines(QTreeWidget* list, const std::vector<TListLine>& lines);

// The terms or the targets a list shows.
template <class T> std::vector<T> ListItems(const QTreeWidget* list) {
  std::vector<T> items;
  for (const TListLine& line : ListLines(list)) items.push_back(FromListLine<T>(line));
  return items;
}
// Shows these terms or targets in the list, in place of its lines.
template <class T> void SetListItems(QTreeWidget* list, const std::vector<T>& items) {
  std::vector<TListLine> lines;
  for (const T& item : items) lines.push_back(ListLine(item));
  SetListLines(list, lines);
}

// The "Schemes" side panel of a list page (kind "What" or "Where"): its drop-down,
// its four buttons and its "Append" box, named after the kind.
struct TSchemePanel {
  QGroupBox* panel;
  QComboBox* box;
  QToolButton *save, *saveAs, *del, *use;
  QCheckBox* append;
};
TSchemePanel MakeSchemePanel(QWidget* page, const std::string& kind, const char* appendName);

}  // namespace findreplace
