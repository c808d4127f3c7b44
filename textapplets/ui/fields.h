#pragma once
// The builder's number fields and button glyphs.
#include <QLineEdit>
#include <QPixmap>
#include <string>

namespace textapplets {

// A digits-only field that keeps no value in the registry; max above 0
// limits the number while typing.
QLineEdit* MakeDigitsEdit(QWidget* parent, const char* name, int max = 0);

// One of the builder's button glyphs ("bold", "preview", ...), transparent
// where it shows the colour of its bottom-left pixel. Raises
// vorrel::EResNotFound when there is none.
QPixmap LoadGlyph(const std::string& name);

}  // namespace textapplets
