#include "tableform/routines.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "platform/errors.h"
#include "common/paths.h"

namespace tableform {

void SaveTextFile(const std::string& fileName, const std::string& text) {
  // Lines end at CR, LF or CR LF, as a string list reads them; each is written with CR LF.
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find_first_of("\r\n", i);
    if (j == std::string::npos) j = text.size();
    out.append(text, i, j - i);
    out += "\r\n";
    if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
  vorrel::WriteStringToFile(fileName, out);
}

std::string StripQuotes(const std::string& s) {
  std::string out = vorrel::Trim(s);
  if (!out.empty() && out.front() == '"') out.erase(0, 1);
  if (!out.empty() && out.back() == '"') out.pop_back();
  return out;
}

std::string ReplaceAllNoCase(const std::string& s, const std::string& pattern,
                             const std::string& replacement) {
  return vorrel::ReplaceAll(s, pattern, replacement, false);
}

char DigitKeyFilter(char key) {
  return ((key >= '0' && key <= '9') || key == 8) ? key : char(0);
}

vorrel::TColor ParseHexColor(const std::string& s) {
  try {
    return vorrel::HexToColor(s);
  } catch (const vorrel::EConvertError&) {
    return 0;
  }
}

void DrawBitmapResource(QPainter& canvas, const std::string& name, int left, int top) {
  QImage bitmap;
  vorrel::LoadBitmapResource(bitmap, name);
  canvas.drawImage(left, top, bitmap);
}

vorrel::TColor CanvasColour(const std::string& text) {
  // The reader keeps colour names as written (BGCOLOR=red): a text of
  // letters that Qt knows as an HTML or SVG colour name shows as that
  // colour. Every other text keeps ParseHexColor's reading.
  const bool letters = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  const QColor named =
      letters ? QColor::fromString(QString::fromLatin1(text.data(), qsizetype(text.size()))) : QColor();
  if (named.isValid()) return vorrel::RGB(named.red(), named.green(), named.blue());
  return ParseHexColor(text);
}

}  // namespace tableform
