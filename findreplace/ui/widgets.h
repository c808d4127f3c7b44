#pragma once
// Small helpers the window's source files share.
#include <QString>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QToolButton;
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
