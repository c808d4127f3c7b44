#pragma once
// The HTML table reader: turns any HTML text that holds a table into the
// table model, with the cells' canvas panels and the objects and form
// controls inside the cells. It is forgiving: end tags a page may leave out
// (of cells, rows, the caption, the table) are implied where a browser
// implies them, and markup it does not understand is kept (as row tags,
// loose text, a raw cell element or text around the table), so that writing
// the table and reading it again gives the same table and loses nothing.
#include <array>
#include <functional>
#include <string>

#include "platform/errors.h"
#include "tableform/model/cellobject.h"

class QWidget;

namespace tableform {

class TCell;
class TPictureLoader;
class TTable;

// A text the reader cannot place in the model: a cell that closes outside
// every row. The load that called the reader is abandoned.
struct ETableReadError : vorrel::Exception {
  using vorrel::Exception::Exception;
};

// What the reader takes from the editor around it.
struct TReaderEnvironment {
  // The table file (the name after " - " in the main window's caption), or
  // empty. A picture reference that names no file by itself is looked up
  // relative to it.
  std::string TableFile;
  // The editor's ObjectNameCounters (indexed by ObjectKind). Text boxes,
  // reset and submit buttons and image inputs are numbered with these
  // counters, which a load does not reset. Null: the reader counts those
  // kinds from 0 like the others.
  std::array<int, ObjectKindCount>* ObjectNameCounters = nullptr;
  // Decodes the pictures on worker threads (the editor's window); null: each
  // picture is decoded as it is read.
  TPictureLoader* Pictures = nullptr;
  // Called with each cell read, once it stands in its row, with nothing
  // else of the reading under way in reach: the editor's window lets its
  // events through there, so that a long read does not stop it painting.
  // Null: nothing is called.
  std::function<void(TCell&)> CellRead;
};

// Fills the table from the text. Owner is the canvas: it owns every panel
// and object made; the back panels are placed on the table's panel and the
// objects on the cells' fore panels. A second FORM definition is reported in
// an information box (platform dialogs) and the load goes on. Raises
// ETableReadError as described above. The reader keeps no state between
// calls: everything it used is released when it returns.
void ParseTable(const std::string& html, QWidget* owner, TTable& table,
                const TReaderEnvironment& environment = {});

// Whether the text holds a table as ParseTable reads one: a TABLE start tag,
// or a row start tag with a cell start tag after it (rows written without a
// TABLE tag). A picture or a plain text file holds none.
bool HoldsTable(const std::string& html);

// Limits of a cell's spans: a value below 1 counts as 1, above this as this,
// so that a hostile page cannot make the grid huge.
inline constexpr int MaxCellSpan = 1000;

}  // namespace tableform
