#pragma once
// Markup read back as a browser reads it, for the tests of the writers: each
// tag with its attributes, quoted values whole and character references
// decoded, so a test compares them with the values that were typed.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/htmltag.h"
#include "common/text.h"

struct BrowserTag {
  std::string name;  // "/MAP" for a closing tag
  std::map<std::string, std::string> attributes;  // as written, the first of two of a name
  bool operator==(const BrowserTag&) const = default;
};

inline std::vector<BrowserTag> BrowserTags(const std::string& text) {
  std::vector<BrowserTag> tags;
  // Only what a browser takes for a tag: nothing in a comment, a script or
  // a text area, and no "<" of plain text.
  vorrel::HTMLPageReader page(text);
  for (vorrel::HTMLPiece piece; page.Next(piece);) {
    if (piece.kind != vorrel::HTMLPiece::Kind::Tag) continue;
    const vorrel::HTMLTag tag = vorrel::ReadHTMLTag(text.substr(piece.start, piece.end - piece.start));
    BrowserTag read{(tag.closing ? "/" : "") + tag.name, {}};
    for (const vorrel::HTMLAttribute& a : tag.attributes)
      read.attributes.emplace(a.name, vorrel::HtmlUnescape(a.value));
    tags.push_back(read);
  }
  return tags;
}

// The text a browser shows for markup: the text between tags with its
// references decoded and each run of blanks shown as one, without blanks at
// the ends. Only plain text counts, not what a comment holds.
inline std::string BrowserText(const std::string& markup) {
  std::string shown;
  vorrel::HTMLPageReader page(markup);
  for (vorrel::HTMLPiece piece; page.Next(piece);)
    if (piece.kind == vorrel::HTMLPiece::Kind::Text) shown += markup.substr(piece.start, piece.end - piece.start);
  shown = vorrel::HtmlUnescape(shown);
  std::string out;
  for (const char c : shown) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
    if (!blank) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A cell of a table as a browser lays it out: the grid rows and columns it
// covers and the text it shows.
struct BrowserCell {
  int row = 0, col = 0, rows = 1, cols = 1;
  std::string text;
};

// The cells of the first table of the markup, in document order, placed as
// the HTML table model places them: each cell in the first free column of its
// row, a row span ending at the end of its row group (THEAD, TBODY, TFOOT, or
// the rows outside every group), ROWSPAN=0 reaching to that end. Tables
// inside cells are their cells' text.
inline std::vector<BrowserCell> BrowserTableCells(const std::string& markup) {
  std::vector<BrowserCell> cells;
  std::vector<std::vector<bool>> taken;  // [row][col]
  int depth = 0, row = -1, groupStart = 0;
  size_t groupCells = 0;
  int open = -1;  // the cell whose text is being read
  std::string text;
  auto span = [](const BrowserTag& tag, const char* name) {
    for (const auto& [key, value] : tag.attributes)
      if (vorrel::SameTextAscii(key, name)) {
        try {
          return std::max(0, std::min(1000, std::stoi(vorrel::Trim(value))));
        } catch (...) {
          return 1;
        }
      }
    return 1;
  };
  auto closeCell = [&] {
    if (open >= 0) cells[size_t(open)].text = BrowserText(text);
    open = -1;
    text.clear();
  };
  // The group ends: its cells' row spans end with its last row.
  auto endGroup = [&] {
    closeCell();
    const int end = row + 1;
    for (size_t i = groupCells; i < cells.size(); ++i) {
      BrowserCell& c = cells[i];
      if (c.rows == 0 || c.row + c.rows > end) c.rows = std::max(1, end - c.row);
    }
    groupCells = cells.size();
    groupStart = end;
    taken.resize(size_t(end));
  };
  auto occupied = [&](int r, int c) {
    return r < int(taken.size()) && c < int(taken[size_t(r)].size()) && taken[size_t(r)][size_t(c)];
  };
  auto take = [&](int r, int c) {
    if (int(taken.size()) <= r) taken.resize(size_t(r) + 1);
    if (int(taken[size_t(r)].size()) <= c) taken[size_t(r)].resize(size_t(c) + 1);
    taken[size_t(r)][size_t(c)] = true;
  };
  vorrel::HTMLPageReader page(markup);
  for (vorrel::HTMLPiece piece; page.Next(piece);) {
    const std::string raw = markup.substr(piece.start, piece.end - piece.start);
    if (piece.kind != vorrel::HTMLPiece::Kind::Tag) {
      if (open >= 0) text += raw;
      continue;
    }
    const std::vector<BrowserTag> read = BrowserTags(raw);
    if (read.empty()) continue;
    const BrowserTag& tag = read.front();
    std::string name = tag.name;
    for (char& ch : name)
      if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    if (name == "TABLE") {
      if (depth++ > 0 && open >= 0) text += raw;
      continue;
    }
    if (name == "/TABLE") {
      if (--depth == 0) break;
      if (depth > 0 && open >= 0) text += raw;
      continue;
    }
    if (depth != 1) {
      if (open >= 0) text += raw;
      continue;
    }
    if (name == "THEAD" || name == "TBODY" || name == "TFOOT" || name == "/THEAD" || name == "/TBODY" ||
        name == "/TFOOT") {
      if (row + 1 > groupStart) endGroup();
    } else if (name == "TR") {
      closeCell();
      ++row;
    } else if (name == "TD" || name == "TH") {
      closeCell();
      if (row < groupStart) row = groupStart;  // a cell outside every row starts one
      BrowserCell c;
      c.row = row;
      c.cols = std::max(1, span(tag, "colspan"));
      c.rows = span(tag, "rowspan");
      while (occupied(row, c.col)) ++c.col;
      for (int r = row; r < row + std::max(1, c.rows); ++r)
        for (int k = c.col; k < c.col + c.cols; ++k) take(r, k);
      cells.push_back(c);
      open = int(cells.size()) - 1;
    } else if (name == "/TD" || name == "/TH" || name == "/TR") {
      closeCell();
    } else if (open >= 0) {
      text += raw;
    }
  }
  endGroup();
  return cells;
}

// The cells' places as "xCOL-END yROW-END", joined by ", ", in document order.
inline std::string BrowserGrid(const std::string& markup) {
  std::string out;
  for (const BrowserCell& c : BrowserTableCells(markup)) {
    if (!out.empty()) out += ", ";
    out += "x" + std::to_string(c.col) + "-" + std::to_string(c.col + c.cols) + " y" + std::to_string(c.row) + "-" +
           std::to_string(c.row + c.rows);
  }
  return out;
}

// A reference as a browser's URL reading takes it (Java's too): without the
// blanks and control characters at its ends.
inline std::string BrowserReference(const std::string& value) { return vorrel::Trim(value); }

// The value of an applet's parameter ("<param name=... value=...>").
inline std::optional<std::string> BrowserParam(const std::string& text, const std::string& name) {
  for (const BrowserTag& tag : BrowserTags(text)) {
    if (!vorrel::SameTextAscii(tag.name, "param")) continue;
    const auto n = tag.attributes.find("name"), v = tag.attributes.find("value");
    if (n != tag.attributes.end() && n->second == name) return v == tag.attributes.end() ? "" : v->second;
  }
  return std::nullopt;
}
