#pragma once
// Tables for the canvas tests. CanvasTest builds small ones through the model
// as the reader builds them: a back panel of 20 x ColSpan by 30 pixels on the
// table panel. ReadTableTest reads them from HTML and lays them out as a load
// does, as the editor's table.
//
// A layout is written as rows separated by "|", cells by blanks: "." is a
// plain cell, "c2" spans two columns, "r3" three rows, "c2r3" both. A row
// with no cell token is a row without cells: "r2 . | | ." is a row of two
// cells, an empty row and a row of one cell.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/canvas/selection.h"
#include "tableform/html/reader.h"
#include "tableform/html/writer.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/table.h"

namespace tableform::testing {

// Each cell's grid edges, "x0-1 y0-2", cells joined by ", " in the given order.
inline std::string GridOf(const std::vector<TCell*>& cells) {
  std::string out;
  for (const TCell* cell : cells) {
    if (!out.empty()) out += ", ";
    out += "x" + std::to_string(cell->XStartMargin.X) + "-" + std::to_string(cell->XEndMargin.X) + " y" +
           std::to_string(cell->YStartMargin.Y) + "-" + std::to_string(cell->YEndMargin.Y);
  }
  return out;
}

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : table(std::make_unique<TTable>(&canvas)) {}

  TRow* AddRow() {
    table->Rows.Add("Row", std::make_unique<TRow>());
    return table->Rows.Objects(table->Rows.Count() - 1);
  }

  TCell* AddCell(TRow* row, int colSpan = 1, int rowSpan = 1) {
    auto cell = std::make_unique<TCell>(&canvas);
    cell->SetColSpan(colSpan);
    cell->SetRowSpan(rowSpan);
    cell->BackPanel->setParent(table->Panel);
    cell->BackPanel->resize(ProvisionalColumnWidth * colSpan, ProvisionalRowHeight);
    const std::string name = "Cell" + std::to_string(++cellCount_);
    cell->BackPanel->setObjectName(QString::fromStdString(name));
    cell->ForePanel->setObjectName(QString::fromStdString(name + "Fore"));
    TCell* raw = cell.get();
    row->Cells.Add(name, std::move(cell));
    cells.push_back(raw);
    return raw;
  }

  // Builds the layout; `cells` holds the cells in document order.
  void Build(const std::string& layout) {
    std::stringstream rows(layout);
    std::string rowText;
    while (std::getline(rows, rowText, '|')) {
      TRow* row = AddRow();
      std::stringstream tokens(rowText);
      std::string token;
      while (tokens >> token) {
        int colSpan = 1, rowSpan = 1;
        for (size_t i = 0; i < token.size(); ++i) {
          if (token[i] != 'c' && token[i] != 'r') continue;
          const int n = std::stoi(token.substr(i + 1));
          (token[i] == 'c' ? colSpan : rowSpan) = n;
        }
        AddCell(row, colSpan, rowSpan);
      }
    }
  }

  // A picture object of a given size in a cell.
  THTMLImage* AddPicture(TCell* cell, int width, int height) {
    auto* picture = new THTMLImage(cell->ForePanel);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    picture->SetPicture(image);
    return picture;
  }

  // The cells' grid edges in document order.
  std::string Grid() const { return GridOf(cells); }

  QWidget canvas;
  std::unique_ptr<TTable> table;
  std::vector<TCell*> cells;

 private:
  int cellCount_ = 0;
};

class ReadTableTest : public ::testing::Test {
 protected:
  // Reads and lays out the table as the load step does.
  std::unique_ptr<TTable> Read(const std::string& html) {
    auto table = std::make_unique<TTable>(&canvas);
    ParseTable(html, &canvas, *table);
    LayOutLoadedTable(*table, handlers);
    return table;
  }

  // Starts the editor afresh with the HTML as its table and selects the cells
  // given by their indices in row and cell order.
  void Load(const std::string& html, const std::string& selected = "") {
    state = TEditorState{};
    state.CurrentTable = Read(html);
    cells = AllCells(*state.CurrentTable);
    std::stringstream in(selected);
    for (int i; in >> i;) SelectCell(*cells[size_t(i)]);
  }

  std::string Written() { return CompileToHTML(*state.CurrentTable, ""); }
  std::string WrittenFrom(const std::string& html) { return CompileToHTML(*Read(html), ""); }

  QWidget canvas;
  TCellEventHandlers handlers;
  TEditorState state;
  std::vector<TCell*> cells;
};

}  // namespace tableform::testing
