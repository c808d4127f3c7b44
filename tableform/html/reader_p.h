#pragma once
// Internals of the HTML table reader, shared by its structure part (tables,
// rows and cells: reader.cpp) and its cell-contents part (readercells.cpp).
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPointer>

#include "common/htmltag.h"
#include "common/text.h"
#include "tableform/html/reader.h"
#include "tableform/model/table.h"

class QImage;

namespace tableform {

class TURL;
class THTMLText;
class THTMLImage;
class TImageControl;

namespace reader {

// Whether the "<" at lt starts a tag: a letter, "/" or "!" follows it, as in
// a browser. Any other "<" ("1 < 2", "<=", a "<" at the end) is text.
bool StartsTag(const std::string& text, size_t lt);
// The first "<" at or after `from` that starts a tag; npos when none does.
size_t NextTag(const std::string& text, size_t from);
// Appends loose text (kept without its blanks) so that a "<" at the end of
// `loose` does not start a tag with what follows: a blank stays between them.
void AppendLoose(std::string& loose, const std::string& more);

// Index just past the tag that starts with the "<" at lt: its first ">"
// outside a quoted value (vorrel::HTMLTagEnd), or for a comment its "-->";
// the end of the text when it has none.
size_t TagEnd(const std::string& text, size_t lt);
// Where the text of a TEXTAREA whose start tag ends at `from` ends: at its
// "</textarea" (any case) followed by a blank, "/" or ">", as in a browser,
// which reads no tag inside that text; npos when it has none.
size_t TextAreaTextEnd(const std::string& text, size_t from);
// Index just past the end tag of that TEXTAREA; npos when its text runs to
// the end of the text, as in a browser: it has no end tag, or one that never
// closes. Such a text area takes in whatever a writer puts after it.
size_t TextAreaEnd(const std::string& text, size_t from);

// Whether the tag from lt to end (TagEnd) closes, rather than running into
// the end of the text.
bool TagCloses(const std::string& text, size_t lt, size_t end);

// The name of a tag in upper case ("TD" for <td width=3>, "!--" for a
// comment) and whether it is a closing tag.
struct TagName {
  std::string name;
  bool closing = false;
};
TagName NameOfTag(const std::string& tag);

// The attributes of the tag as vorrel::ReadHTMLTag reads them: attributes
// written on several lines are told apart, and quoted values keep their
// tabs, line breaks and ">".
std::vector<vorrel::HTMLAttribute> TagAttributes(const std::string& tag);

// An attribute as the model takes it: the name in upper case and the value
// with its character references decoded (vorrel::HtmlUnescape), as a browser
// reads it and as the writer writes it back (vorrel::HtmlEscape); hasValue is
// false for a bare attribute (NOWRAP).
struct Attribute {
  std::string name;
  std::string value;
  bool hasValue = false;
};
Attribute Taken(const vorrel::HTMLAttribute& read);

// A decimal integer with an optional sign and nothing else; false when the
// text is none or does not fit.
bool ParseDecimal(const std::string& text, int& value);

std::string UpperCase(const std::string& s);

// The state of one parse. The structure part pairs the TABLE tags, then
// walks the text and hands every closed cell to ParseCellContents.
class TTableReader {
 public:
  TTableReader(QWidget* owner, TTable& table, const TReaderEnvironment& environment);
  void ParseTable(const std::string& html);

 private:
  // Tables, rows and cells.
  void MatchTables(const std::string& html);
  void StartTable(const std::string& html, size_t at, const std::string& tag, size_t formStart,
                  size_t formEnd);
  // A THEAD, TBODY or TFOOT tag: the open row ends, and the rows that follow
  // stand in the group it starts, or, after its end tag, in none.
  void Group(const std::string& html, size_t at, const std::string& tag, const TagName& name);
  void StartRow(const std::string& tag, size_t at);
  // The row ends at `end`: it joins the table when it holds a cell or
  // follows a row that joined.
  void EndRow(size_t end);
  void StartCell(const std::string& tag, bool header);
  // The cell's text runs from its start tag through its closing tag, which
  // starts at closeAt.
  void EndCell(const std::string& cellText, size_t closeAt, size_t end);
  // Ends what is open at `at` as if its closing tag stood there: the cell
  // (CloseCell), the cell and the row (CloseRow), the caption (CloseCaption).
  void CloseCell(const std::string& html, size_t at);
  void CloseRow(const std::string& html, size_t at);
  void CloseCaption(const std::string& html, size_t at);
  void EndCaption(const std::string& captionHtml, size_t closeAt, size_t end);
  // In the table: a TABLE tag was met, or rows without one are being read.
  bool InTable() const { return tableStarted_ || inRow_ || lastJoined_; }
  // The text from `from` to `to`, each table inside it closed.
  std::string Slice(const std::string& html, size_t from, size_t to) const;
  void ExtraTag(const std::string& tag, const TagName& name);
  void LooseCharacters(const std::string& html, size_t from, size_t to);
  // The tags met since the latest row's end join the table: after that row
  // when they stand between rows (or before the table's end), in it when the
  // row goes on with a cell after its end.
  void CommitPending(bool betweenRows);
  void FinishText(const std::string& html);
  void TakeOuterForm(std::string& before, std::string& after);
  void ParseTableAttributes(const std::vector<vorrel::HTMLAttribute>& attributes);
  void ParseRowAttributes(const std::vector<vorrel::HTMLAttribute>& attributes);
  void ParseCellAttributes(const std::vector<vorrel::HTMLAttribute>& attributes);
  std::string ParseCaption(const std::string& captionHtml, size_t closeAt);
  // Where loose text and tags read at this point of the table go.
  std::string& LooseTarget() { return inRow_ ? rowLoose_ : rowSeen_ ? pendingLoose_ : tableLoose_; }

  // Cell contents (one cell at a time).
  // The style elements open at a point of a cell: how many of each style
  // name are open (B, I, U, SUP, SUB, BIG, EM, SMALL, STRONG, BLINK, in this
  // order), and the open FONT elements with, for each FONT attribute, the
  // values of those that set it, the latest last. A run reads its style in
  // constant time however deep the elements are nested.
  struct OpenStyles {
    struct Font {
      bool face, size, colour;  // the attributes this FONT set
    };
    std::array<int, 10> count{};
    std::vector<Font> fonts;
    std::vector<std::string> faces, sizes, colours;
  };
  struct CellState {
    OpenStyles styles;                // style elements open at this point of the cell
    QPointer<TURL> link;              // the link being read
    std::vector<vorrel::HTMLAttribute> linkAttributes;  // its tag's attributes
    std::vector<vorrel::HTMLAttribute> fontAttributes;  // of every FONT met, as read
    bool inLink = false;
    // The latest object made: the blanks read after it are its own. Before
    // the first one they are the cell's lead, which the first object takes.
    QPointer<QWidget> latest;
    std::string lead;
    // Named anchor tags (and the blanks after them) met since the latest
    // object, for the next object to take.
    std::string anchors;
    QPointer<THTMLImage> lastPicture;
    bool pictureTookLink = false;     // the latest picture stands in the open link
    // Style tags met since the latest run or object, as written, for the
    // next text's StyleAsRead: whether no style was open before them, and
    // whether a closing tag or a named anchor stands among them.
    std::string styleTags;
    bool styleTagsClean = true, styleTagsMixed = false;
    // The latest text while the closing tags right after it are gathered.
    QPointer<THTMLText> closing;
    size_t selectStart = std::string::npos;
    size_t textAreaStart = std::string::npos;
    std::vector<QPointer<QWidget>> made;  // every object made in this cell
  };
  void ParseCellContents(const std::string& cellText, size_t closeAt);
  // Answers false when the tag made the cell a raw element (the scan ends).
  bool CellTag(CellState& st, const std::string& cellText, size_t at, size_t end,
               const std::string& tag);
  void ParseText(CellState& st, const std::string& run);
  // A style or FONT tag (read already into st.styles; `clean`: no style was
  // open before it) for the StyleAsRead of the texts around it.
  void StyleTag(CellState& st, const std::string& tag, bool closing, bool clean);
  // The style tags met so far belong to no text.
  static void DropStyleTags(CellState& st);
  // Blanks between objects: after the latest object, or the cell's lead.
  void Blanks(CellState& st, const std::string& blanks);
  // A named anchor's tag (or an end tag outside a link), kept as written
  // where it stood.
  void AnchorTag(CellState& st, const std::string& tag, bool closing);
  // Ends the cell's contents: what is left over goes to the last object.
  void EndContents(CellState& st);
  // Takes a read object out of the order of the cell's objects, its
  // neighbours joining up, before it is freed.
  void Unthread(CellState& st, QWidget* object);
  void LinkStart(CellState& st, const std::vector<vorrel::HTMLAttribute>& attributes);
  void LinkEnd(CellState& st);
  void Picture(CellState& st, const std::vector<vorrel::HTMLAttribute>& attributes);
  void FormControl(CellState& st, const std::string& tag);
  void ParseSelect(CellState& st, const std::string& element);
  void ParseTextArea(CellState& st, const std::string& element);
  void FormDefinition(const std::string& tag);
  // The attributes of a control's tag that its element as written does not hold.
  void KeepUnwritten(QWidget* control, const std::vector<vorrel::HTMLAttribute>& attributes);
  void RawElement(CellState& st, const std::string& cellText, size_t closeAt);
  // Places a new object in the current cell and keeps track of it.
  template <class T>
  T* Place(CellState& st, const std::string& name);
  // Loads a picture reference into a picture object (the broken-picture
  // sign when it cannot be decoded); answers the file the reference names,
  // or empty when it names none.
  std::string LoadPicture(TImageControl& image, const std::string& value) const;
  int NextCounter(ObjectKind kind);

  QWidget* owner_;
  TTable& table_;
  TReaderEnvironment env_;

  TRow* readerRow_ = nullptr;           // ReaderRow: the latest row
  std::unique_ptr<TRow> openRow_;       // that row while it is not in the table
  TRow* lastJoined_ = nullptr;          // the latest row that joined the table
  std::shared_ptr<TRowGroup> group_;    // the group new rows stand in, or none
  std::unique_ptr<TCell> readerCell_;   // ReaderCell while it is open
  TCell* contentCell_ = nullptr;        // the cell whose contents are being read
  std::string rowLoose_, tableLoose_;   // loose text gathered for the row and the table
  // Tags and loose text met outside every row once a row was seen. They join
  // the table (the tags after the latest row) when another row or cell joins it,
  // or when the TABLE tag's table ends; after the last row of a text without
  // a TABLE tag they are the text after the table instead.
  struct PendingTag {
    std::string tag;
    bool form;  // a FORM start tag: the FORM definition once it joins the table
  };
  std::vector<PendingTag> pendingTags_;
  std::string pendingLoose_;
  bool tableStarted_ = false, tableEnded_ = false, inRow_ = false, inCell_ = false,
       inCaption_ = false, rowSeen_ = false, cellIsHeader_ = false;
  size_t cellStart_ = 0, captionStart_ = 0;
  // Where the text after the table starts: after "</TABLE>", or at a last
  // tag that never closes; npos while neither was met.
  size_t afterStart_ = std::string::npos;
  // Without a TABLE tag: where the row being read starts, and where the
  // table runs: from the first row (or caption) that joined it to the end of
  // the last.
  size_t rowStart_ = 0, firstRowStart_ = std::string::npos, lastRowEnd_ = 0;
  int cellCounter_ = 0;
  // A FORM start tag right before the TABLE tag (blanks between): its place.
  size_t outerFormStart_ = std::string::npos, outerFormEnd_ = 0;
  // Every TABLE start tag that has its own "</TABLE>", with the end of that
  // closing tag: such a table inside the table is kept as text.
  std::unordered_map<size_t, size_t> tableClose_;
  // Ends of the TABLE start tags inside the table that never close.
  std::vector<size_t> repairs_;

  // FORM definitions met in the table, and the first one taken from a cell.
  int formCount_ = 0;
  std::string firstFormTag_;
  std::array<int, ObjectKindCount> counters_{};
};

}  // namespace reader
}  // namespace tableform
