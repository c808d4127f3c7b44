#pragma once
// Tables for the table editor's benchmarks, built through the model as the
// reader leaves them: panels at their provisional size, objects in the
// cells, nothing laid out yet.
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/table.h"

namespace tablebench {

using namespace tableform;

inline TCell* AddCell(TTable& table, TRow& row, QWidget* canvas, int colSpan = 1, int rowSpan = 1) {
  auto cell = std::make_unique<TCell>(canvas);
  cell->SetColSpan(colSpan);
  cell->SetRowSpan(rowSpan);
  cell->BackPanel->setParent(table.Panel);
  cell->BackPanel->resize(20 * colSpan, 30);
  TCell* raw = cell.get();
  row.Cells.Add("Cell", std::move(cell));
  return raw;
}

inline THTMLImage* AddPicture(TCell* cell, int width, int height, Qt::GlobalColor colour) {
  auto* picture = new THTMLImage(cell->ForePanel);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  picture->SetPicture(image);
  return picture;
}

inline THTMLText* AddText(TCell* cell, const std::string& caption) {
  auto* text = new THTMLText(cell->ForePanel);
  text->SetCaption(caption);
  return text;
}

// A table of n x n cells as the reader leaves it: panels at their
// provisional size, objects in the cells, nothing laid out yet.
inline std::unique_ptr<TTable> Generate(int n, QWidget* canvas) {
  auto table = std::make_unique<TTable>(canvas);
  table->SetBgColor("FFFFF0");
  for (int r = 0; r < n; ++r) {
    table->Rows.Add("Row", std::make_unique<TRow>());
    TRow* row = table->Rows.Objects(r);
    if (r % 3 == 0) row->SetBgColor("E0F0FF");
    for (int c = 0; c < n; ++c) {
      TCell* cell = AddCell(*table, *row, canvas);
      AddText(cell, "R" + std::to_string(r) + "C" + std::to_string(c));
      if ((r * n + c) % 5 == 0) AddPicture(cell, 16 + (c % 4) * 4, 12, Qt::darkCyan);
      cell->Selected = r == n / 2 && c == n / 2;
    }
  }
  return table;
}

}  // namespace tablebench
