#pragma once
// What the table editor's benchmarks share: the editor program's settings,
// pages with a table to read or save, and the list of table sizes they are
// given on the command line.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"

namespace tablebench {

// Before the application is made: the settings the editor's program makes
// (tableform/app/main.cpp), the offscreen platform unless QT_QPA_PLATFORM
// names another, and a write past the size limit failing instead of ending
// the process.
inline void UseTheEditorsSettings() {
  platform::IgnoreFileSizeSignal();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("QT_NO_SUBTRACTOPAQUESIBLINGS")) setenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1", 1);
}

// A page with one table of n by n cells. The cells hold what tables on real
// pages hold, in turn: plain text, styled text, a link, a coloured text with
// a text box; every row has a cell with attributes.
inline std::string GeneratedPage(int n) {
  std::string html = "<HTML><HEAD><TITLE>Generated</TITLE></HEAD><BODY>\r\n"
                     "<TABLE BORDER=1 CELLPADDING=2 WIDTH=\"100%\">\r\n";
  for (int r = 0; r < n; ++r) {
    html += "<TR>\r\n";
    for (int c = 0; c < n; ++c) {
      const std::string at = std::to_string(r) + "," + std::to_string(c);
      html += c == 0 ? "\t<TD WIDTH=\"40\" BGCOLOR=\"#EEEEEE\" NOWRAP>" : "\t<TD>";
      switch ((r * n + c) % 4) {
        case 0: html += "Cell " + at; break;
        case 1: html += "<B>Bold</B> cell " + at; break;
        case 2: html += "<A HREF=\"page" + std::to_string(r) + ".htm\">Link " + at + "</A>"; break;
        default:
          html += "<FONT COLOR=\"#336699\">Field " + at + "</FONT> <INPUT TYPE=\"text\" NAME=\"f" +
                  std::to_string(r) + "_" + std::to_string(c) + "\" SIZE=\"4\">";
      }
      html += "</TD>\r\n";
    }
    html += "</TR>\r\n";
  }
  html += "</TABLE>\r\n</BODY></HTML>\r\n";
  return html;
}

// "30,100,200": the sizes, each at least `least`.
inline std::vector<int> ParseSizes(const char* text, int least) {
  std::vector<int> sizes;
  for (const char* p = text; *p;) {
    sizes.push_back(std::max(least, std::atoi(p)));
    while (*p && *p != ',') ++p;
    if (*p == ',') ++p;
  }
  return sizes;
}

}  // namespace tablebench
