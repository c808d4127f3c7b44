#pragma once
// Small helpers the window's source files share.
#include <QString>
#include <string>

class QToolButton;
class QWidget;

namespace findreplace {

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// A speed button with its name, hint and (optional) caption.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const char* hint, const char* caption = nullptr);
// Puts the glyph of a bitmap resource of the program on a button.
void SetGlyph(QToolButton* button, const std::string& name);

}  // namespace findreplace
