// The structure part of the HTML table reader: the table, its rows and
// cells, the caption and the text around the table. Each closed cell goes to
// the cell-contents part (readercells.cpp).
#include "tableform/html/reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/htmltag.h"
#include "tableform/html/reader_p.h"
#include "tableform/html/writer.h"
#include "tableform/routines.h"

namespace tableform {

using vorrel::StringList;

namespace reader {

std::string UpperCase(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

namespace {
bool StartsTagName(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/' || c == '!';
}
}  // namespace

bool StartsTag(const std::string& text, size_t lt) {
  return lt + 1 < text.size() && text[lt] == '<' && StartsTagName(text[lt + 1]);
}

size_t NextTag(const std::string& text, size_t from) {
  for (size_t at = text.find('<', from); at != std::string::npos; at = text.find('<', at + 1))
    if (StartsTag(text, at)) return at;
  return std::string::npos;
}

void AppendLoose(std::string& loose, const std::string& more) {
  if (!loose.empty() && loose.back() == '<' && !more.empty() && StartsTagName(more[0])) loose += ' ';
  loose += more;
}

size_t TagEnd(const std::string& text, size_t lt) {
  if (text.compare(lt, 4, "<!--") == 0) {
    // "<!-->" and "<!--->" are comments of their own, as in a browser; a
    // comment never closed runs to the end of the text.
    const size_t close = text.find("-->", lt + 2);
    return close == std::string::npos ? text.size() : close + 3;
  }
  const size_t end = vorrel::HTMLTagEnd(text, lt);
  return end == std::string::npos ? text.size() : end;
}

size_t TextAreaTextEnd(const std::string& text, size_t from) {
  for (size_t at = text.find("</", from); at != std::string::npos; at = text.find("</", at + 2)) {
    const size_t after = at + 10;
    if (after < text.size() && UpperCase(text.substr(at + 2, 8)) == "TEXTAREA" &&
        std::strchr(" \t\r\n\f/>", text[after]) && text[after] != '\0')
      return at;
  }
  return std::string::npos;
}

size_t TextAreaEnd(const std::string& text, size_t from) {
  const size_t close = TextAreaTextEnd(text, from);
  if (close == std::string::npos) return close;
  const size_t end = TagEnd(text, close);
  return TagCloses(text, close, end) ? end : std::string::npos;
}

bool TagCloses(const std::string& text, size_t lt, size_t end) {
  if (text.compare(lt, 4, "<!--") == 0) return end >= lt + 5 && text.compare(end - 3, 3, "-->") == 0;
  if (end < text.size()) return true;  // TagEnd stops short of the end only at a closing ">"
  // At the end of the text: a last ">" may still stand inside an open quote.
  return end > lt + 1 && vorrel::HTMLTagEnd(text, lt) == end;
}

TagName NameOfTag(const std::string& tag) {
  TagName out;
  size_t i = tag.find('<');
  i = i == std::string::npos ? 0 : i + 1;
  if (tag.compare(i, 3, "!--") == 0) {
    out.name = "!--";
    return out;
  }
  if (i < tag.size() && tag[i] == '/') {
    out.closing = true;
    ++i;
  }
  size_t j = i;
  while (j < tag.size() && tag[j] != '>' && tag[j] != '/' && static_cast<unsigned char>(tag[j]) > 32)
    ++j;
  out.name = UpperCase(tag.substr(i, j - i));
  return out;
}

std::vector<vorrel::HTMLAttribute> TagAttributes(const std::string& tag) {
  return vorrel::ReadHTMLTag(tag).attributes;
}

Attribute Taken(const vorrel::HTMLAttribute& read) {
  Attribute a;
  a.name = UpperCase(read.name);
  a.hasValue = read.hasValue;
  if (read.hasValue) a.value = vorrel::HtmlUnescape(read.value);
  return a;
}

bool ParseDecimal(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  if (first == last || *first == '+') return false;
  int v = 0;
  const auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last) return false;
  value = v;
  return true;
}

}  // namespace reader

namespace {

using reader::Attribute;
using reader::Taken;
using reader::TagName;

bool IsWrapperTag(const std::string& name) {
  return name == "TBODY" || name == "THEAD" || name == "TFOOT";
}

// Colours are kept as written without their "#": the text after the first
// "#", or the whole value (a colour name) when it has none.
std::string ColourValue(const std::string& value) {
  const size_t hash = value.find('#');
  return hash == std::string::npos ? value : value.substr(hash + 1);
}

// ALIGN, VALIGN and the four colours, which tables, rows and cells share.
bool BoxAttribute(TBoxAttributes& o, const Attribute& a) {
  if (a.name == "ALIGN") o.SetAlign(a.value);
  else if (a.name == "VALIGN") o.SetVAlign(a.value);
  else if (a.name == "BGCOLOR") o.SetBgColor(ColourValue(a.value));
  else if (a.name == "BORDERCOLOR") o.SetBorderColor(ColourValue(a.value));
  else if (a.name == "BORDERCOLORLIGHT") o.SetBorderColorLight(ColourValue(a.value));
  else if (a.name == "BORDERCOLORDARK") o.SetBorderColorDark(ColourValue(a.value));
  else return false;
  return true;
}

// WIDTH or HEIGHT of a table or a cell: "%" makes the size a percentage
// (the pixel flag goes false) and the number the text before it; a number
// that does not convert leaves the size as it was.
bool SizeAttribute(TSizeAttributes& o, const Attribute& a) {
  const bool width = a.name == "WIDTH";
  if (!width && a.name != "HEIGHT") return false;
  std::string number = a.value;
  if (const size_t pct = a.value.find('%'); pct != std::string::npos) {
    width ? o.SetWidthInPixels(false) : o.SetHeightInPixels(false);
    number = a.value.substr(0, pct);
  }
  int n = 0;
  if (reader::ParseDecimal(number, n)) width ? o.SetWidth(n) : o.SetHeight(n);
  return true;
}

int SpanValue(const std::string& value) {
  int n = 1;
  if (!reader::ParseDecimal(vorrel::Trim(value), n)) n = 1;
  return std::clamp(n, 1, MaxCellSpan);
}

// The line break the writer puts after "</TABLE>" is its own, so that a
// table read back from the writer's output writes the same text again.
void DropLineBreak(std::string& after) {
  if (after.compare(0, 2, "\r\n") == 0) after.erase(0, 2);
  else if (after.compare(0, 1, "\n") == 0) after.erase(0, 1);
}

bool StartsWithNoCase(const std::string& text, size_t at, const std::string& upperPattern) {
  return reader::UpperCase(text.substr(at, upperPattern.size())) == upperPattern;
}

// The back panel of a new cell: 20 pixels a column, 30 high, until the layout sizes it.
constexpr int CellColumnWidth = 20;
constexpr int CellHeight = 30;

}  // namespace

namespace reader {

TTableReader::TTableReader(QWidget* owner, TTable& table, const TReaderEnvironment& environment)
    : owner_(owner), table_(table), env_(environment) {}

void TTableReader::MatchTables(const std::string& html) {
  // Pairs each TABLE start tag with the "</TABLE>" that closes it, as
  // nesting goes; a start tag left without one is no table of its own.
  std::vector<size_t> open;
  for (size_t pos = NextTag(html, 0); pos != std::string::npos; pos = NextTag(html, pos)) {
    const size_t end = TagEnd(html, pos);
    if (!TagCloses(html, pos, end)) break;  // a last tag that never closes
    const TagName t = NameOfTag(html.substr(pos, std::min<size_t>(end - pos, 16)));
    if (t.name == "TABLE") {
      if (!t.closing) {
        open.push_back(pos);
      } else if (!open.empty()) {
        tableClose_[open.back()] = end;
        open.pop_back();
      }
    }
    pos = end;
    // A text area's text holds no tags; one that runs to the end ends the table.
    if (t.name == "TEXTAREA" && !t.closing) {
      pos = TextAreaEnd(html, end);
      if (pos == std::string::npos) break;
    }
  }
}

std::string TTableReader::Slice(const std::string& html, size_t from, size_t to) const {
  // A table inside that never closes gets its "</TABLE>" right after its
  // start tag: else the writer's own "</TABLE>" would close it when the
  // text is read again, and take in the rest of the table.
  std::string out;
  size_t at = from;
  for (auto it = std::upper_bound(repairs_.begin(), repairs_.end(), from);
       it != repairs_.end() && *it <= to; ++it) {
    out.append(html, at, *it - at);
    out += "</TABLE>";
    at = *it;
  }
  out.append(html, at, to - at);
  return out;
}

void TTableReader::ParseTable(const std::string& html) {
  MatchTables(html);
  const size_t n = html.size();
  size_t pos = 0;
  size_t textEnd = n;
  // The tag before the one at hand, for a FORM right before the TABLE tag.
  size_t prevStart = std::string::npos, prevEnd = 0;
  while (pos < n) {
    if (!StartsTag(html, pos)) {
      size_t next = NextTag(html, pos);
      if (next == std::string::npos) next = n;
      LooseCharacters(html, pos, next);
      pos = next;
      continue;
    }
    const size_t end = TagEnd(html, pos);
    if (!TagCloses(html, pos, end)) {
      // A tag or comment that never closes would take in whatever a writer
      // puts after it: it and the rest of the text are the text after the
      // table (a browser, too, reads the rest of a page into an open comment).
      textEnd = pos;
      break;
    }
    const std::string tag = html.substr(pos, end - pos);
    const TagName t = NameOfTag(tag);
    const size_t tagStart = pos;
    pos = end;
    if (t.name == "TEXTAREA" && !t.closing) {
      // A text area's text holds no tags. One that runs to the end of the
      // text takes in the rest, as an open comment does: it and the rest are
      // the text after the table. In a cell or the caption the element is
      // that text's; elsewhere in the table it is kept whole, as one tag.
      const size_t areaEnd = TextAreaEnd(html, end);
      if (areaEnd == std::string::npos) {
        textEnd = tagStart;
        break;
      }
      pos = areaEnd;
      if (!inCell_ && !inCaption_ && InTable()) ExtraTag(html.substr(tagStart, pos - tagStart), t);
      prevStart = tagStart;
      prevEnd = pos;
      continue;
    }
    const bool rowOrCellStart = (t.name == "TR" || t.name == "TD" || t.name == "TH") && !t.closing;

    if (t.name == "TABLE" && !t.closing) {
      if (!tableStarted_) {
        StartTable(html, tagStart, tag, prevStart, prevEnd);
      } else if (const auto close = tableClose_.find(tagStart); close != tableClose_.end()) {
        // A table inside the table is not the table's: in a cell or the
        // caption it stays in that text, elsewhere it is kept as one tag.
        pos = close->second;
        if (!inCell_ && !inCaption_) ExtraTag(html.substr(tagStart, pos - tagStart), t);
      } else {
        repairs_.push_back(end);
        if (!inCell_ && !inCaption_) ExtraTag(tag + "</TABLE>", t);
      }
    } else if (t.name == "TABLE") {
      // The first "</TABLE>" outside the tables inside ends the table and
      // whatever is open in it; what follows, a second table too, is text
      // after the table. Rows read without a TABLE tag end here as well.
      if (InTable() || inCell_) {
        CloseCaption(html, tagStart);
        CloseRow(html, tagStart);
        if (tableStarted_) {
          tableEnded_ = true;
          afterStart_ = end;
        }
        if (tableStarted_ || lastJoined_) break;
      }
    } else if (inCaption_ && !(t.name == "CAPTION" && t.closing) && !rowOrCellStart) {
      // the caption's own text
    } else if (t.name == "CAPTION") {
      if (inCell_ || !InTable()) {
        // the cell's content, or text around the table
      } else if (!t.closing) {
        inCaption_ = true;
        captionStart_ = tagStart;
      } else if (inCaption_) {
        const std::string inner = Slice(html, captionStart_, tagStart);
        EndCaption(inner + html.substr(tagStart, end - tagStart), inner.size(), end);
      }
    } else if (t.name == "TR") {
      // A row or cell start ends the caption, a row start ends the row and
      // the cell before it, as in a browser: their end tags may be left out.
      CloseCaption(html, tagStart);
      if (!t.closing) {
        CloseRow(html, tagStart);
        StartRow(tag, tagStart);
      } else if (inRow_ || inCell_) {
        CloseCell(html, tagStart);
        if (inRow_) EndRow(end);
      }
    } else if (t.name == "TD" || t.name == "TH") {
      CloseCaption(html, tagStart);
      if (!t.closing) {
        CloseCell(html, tagStart);
        cellStart_ = tagStart;
        StartCell(tag, t.name == "TH");
      } else if (inCell_) {
        const std::string inner = Slice(html, cellStart_, tagStart);
        EndCell(inner + html.substr(tagStart, end - tagStart), inner.size(), end);
      }
    } else if (IsWrapperTag(t.name) && tableStarted_ && !inCell_) {
      Group(html, tagStart, tag, t);
    } else if (!inCell_ && InTable()) {
      ExtraTag(tag, t);
    }
    prevStart = tagStart;
    prevEnd = end;
  }
  if (textEnd < n && InTable()) afterStart_ = textEnd;
  CloseCaption(html, textEnd);
  CloseRow(html, textEnd);
  FinishText(html);
}

void TTableReader::StartTable(const std::string& html, size_t at, const std::string& tag,
                              size_t formStart, size_t formEnd) {
  tableStarted_ = true;
  // Rows, cells and a caption read before the TABLE tag are text before the
  // table: read as the table too, they would be written twice.
  table_.Rows.Clear();
  openRow_.reset();
  readerRow_ = lastJoined_ = nullptr;
  readerCell_.reset();
  inRow_ = inCell_ = inCaption_ = rowSeen_ = false;
  rowLoose_.clear();
  tableLoose_.clear();
  pendingTags_.clear();
  pendingLoose_.clear();
  table_.SetCaption("");
  table_.SetCaptionAlign("");
  table_.Form = TCForm();
  formCount_ = 0;
  firstFormTag_.clear();
  cellCounter_ = 0;
  counters_ = {};
  table_.KeptAttributes.clear();
  table_.CaptionAttributes.clear();
  group_.reset();
  table_.SetTextBefore(html.substr(0, at));
  // A FORM start tag with only blanks between it and the TABLE tag may wrap the table.
  if (formStart != std::string::npos && html.find_first_not_of(" \t\r\n", formEnd) >= at) {
    const TagName form = NameOfTag(html.substr(formStart, formEnd - formStart));
    if (form.name == "FORM" && !form.closing) {
      outerFormStart_ = formStart;
      outerFormEnd_ = formEnd;
    }
  }
  const std::vector<vorrel::HTMLAttribute> attributes = TagAttributes(tag);
  ParseTableAttributes(attributes);
  table_.KeptAttributes = AttributesNotWritten(attributes, TableStartTag(table_));
}

void TTableReader::Group(const std::string& html, size_t at, const std::string& tag, const TagName& name) {
  CloseRow(html, at);
  group_.reset();
  if (name.closing) return;
  group_ = std::make_shared<TRowGroup>();
  group_->Name = name.name;
  group_->KeptAttributes = TagAttributes(tag);
}

void TTableReader::StartRow(const std::string& tag, size_t at) {
  rowStart_ = at;
  rowSeen_ = true;
  openRow_ = std::make_unique<TRow>();
  readerRow_ = openRow_.get();
  inRow_ = true;
  openRow_->Group = group_;
  const std::vector<vorrel::HTMLAttribute> attributes = TagAttributes(tag);
  ParseRowAttributes(attributes);
  openRow_->KeptAttributes = AttributesNotWritten(attributes, RowStartTag(*openRow_));
}

void TTableReader::EndRow(size_t end) {
  inRow_ = false;
  if (readerRow_ && !rowLoose_.empty()) {
    std::string loose = readerRow_->GetLooseText();
    AppendLoose(loose, rowLoose_);
    readerRow_->SetLooseText(loose);
  }
  rowLoose_.clear();
  // The row joins the table once, at its first end with at least one cell;
  // it stays the current row for the tags that follow it. A row without
  // cells after a row that joined joins as it is: a cell above may span it
  // (a merge across rows leaves such a row). Before the first row that joins
  // it is dropped, but not what was read in it: its loose text and tags are
  // the table's, as if they stood between rows.
  const bool joins = openRow_ && (openRow_->Cells.Count() > 0 || lastJoined_);
  if (openRow_ && !joins) {
    std::string kept = openRow_->GetLooseText();
    for (const std::string& tag : openRow_->ExtraTags) kept += tag;
    AppendLoose(pendingLoose_, kept);
    openRow_->SetLooseText("");
    openRow_->ExtraTags.clear();
  }
  if (joins) {
    CommitPending(true);
    lastJoined_ = openRow_.get();
    table_.Rows.Add("Row", std::move(openRow_));
    firstRowStart_ = std::min(firstRowStart_, rowStart_);
    lastRowEnd_ = end;
  }
}

void TTableReader::StartCell(const std::string& tag, bool header) {
  inCell_ = true;
  cellIsHeader_ = header;
  readerCell_ = std::make_unique<TCell>(owner_);
  TCell& cell = *readerCell_;
  const std::string number = std::to_string(cellCounter_++);
  cell.BackPanel->setObjectName(QString::fromStdString("createdbackcell" + number));
  cell.ForePanel->setObjectName(QString::fromStdString("createdforecell" + number));
  cell.SetIsHeader(header);
  const std::vector<vorrel::HTMLAttribute> attributes = TagAttributes(tag);
  ParseCellAttributes(attributes);
  cell.KeptAttributes = AttributesNotWritten(attributes, CellStartTag(cell));
  cell.BackPanel->resize(CellColumnWidth * cell.GetColSpan(), CellHeight);
  cell.FitForePanel();
  TBevel bevel = cell.ForePanel->Bevel();
  bevel.StyleInner = TBevelCut::Lowered;
  cell.ForePanel->SetBevel(bevel);
  cell.BackPanel->setParent(table_.Panel);
}

void TTableReader::EndCell(const std::string& cellText, size_t closeAt, size_t end) {
  inCell_ = false;
  if (!readerRow_) throw ETableReadError("A table cell stands outside every row.");
  TCell* cell = readerCell_.get();
  // A cell after its row's end goes to that row: what stood between them is
  // the table's, and the row reaches to this cell now.
  const bool afterRow = !inRow_;
  if (afterRow) CommitPending(false);
  readerRow_->Cells.Add(cell->BackPanel->objectName().toStdString(), std::move(readerCell_));
  if (afterRow) {
    if (openRow_.get() == readerRow_) EndRow(end);  // a row dropped at its end has a cell now
    lastRowEnd_ = end;
  }
  cell->BackPanel->SetCaption("");
  cell->ForePanel->SetCaption("");
  contentCell_ = cell;
  ParseCellContents(cellText, closeAt);
  contentCell_ = nullptr;
  if (env_.CellRead) env_.CellRead(*cell);
}

void TTableReader::CloseCell(const std::string& html, size_t at) {
  if (!inCell_) return;
  const std::string inner = Slice(html, cellStart_, at);
  EndCell(inner + (cellIsHeader_ ? "</TH>" : "</TD>"), inner.size(), at);
}

void TTableReader::CloseRow(const std::string& html, size_t at) {
  CloseCell(html, at);
  if (inRow_) EndRow(at);
}

void TTableReader::CloseCaption(const std::string& html, size_t at) {
  if (!inCaption_) return;
  const std::string inner = Slice(html, captionStart_, at);
  EndCaption(inner + "</CAPTION>", inner.size(), at);
}

void TTableReader::EndCaption(const std::string& captionHtml, size_t closeAt, size_t end) {
  inCaption_ = false;
  // A table has one caption: a second one is kept as written, as loose text
  // of the table at its place.
  if (!table_.GetCaption().empty()) {
    AppendLoose(LooseTarget(), captionHtml);
    return;
  }
  table_.SetCaption(ParseCaption(captionHtml, closeAt));
  // Read with rows without a TABLE tag, the caption belongs to the table:
  // the text before the table ends before it, the text after begins after it.
  if (!tableStarted_) {
    CommitPending(true);
    firstRowStart_ = std::min(firstRowStart_, captionStart_);
    lastRowEnd_ = std::max(lastRowEnd_, end);
  }
}

void TTableReader::LooseCharacters(const std::string& html, size_t from, size_t to) {
  // Only characters above the blank count, outside cells and the caption,
  // in the table (or in and between rows read without a TABLE tag).
  if (inCell_ || inCaption_ || !InTable()) return;
  std::string& loose = LooseTarget();
  for (size_t i = from; i < to; ++i) {
    const char c = html[i];
    if (static_cast<unsigned char>(c) <= 32) continue;
    if (!loose.empty() && loose.back() == '<' && StartsTagName(c)) loose += ' ';
    loose += c;
  }
}

void TTableReader::ExtraTag(const std::string& tag, const TagName& t) {
  // Rows read without a TABLE tag stand in no group: the group tags between
  // them are dropped (those around them stay in the text around the rows).
  if (IsWrapperTag(t.name)) return;
  // A FORM tag in the table is its FORM definition; the writer puts the FORM
  // tags around the table, so its closing tag is not kept here.
  // Between rows read without a TABLE tag it counts once another row joins.
  const bool form = t.name == "FORM";
  if (form && t.closing) return;
  if (form && (tableStarted_ || inRow_)) return FormDefinition(tag);
  // As written, case included. Before the first row there is no row to hold
  // the tag: it is text of the table, written before the rows.
  if (inRow_) readerRow_->ExtraTags.push_back(tag);
  else if (rowSeen_) pendingTags_.push_back({tag, form});
  else tableLoose_ += tag;
}

void TTableReader::CommitPending(bool betweenRows) {
  for (PendingTag& p : pendingTags_) {
    if (p.form) FormDefinition(p.tag);
    else if (lastJoined_) (betweenRows ? lastJoined_->TagsAfter : lastJoined_->ExtraTags).push_back(std::move(p.tag));
    else tableLoose_ += p.tag;
  }
  pendingTags_.clear();
  AppendLoose(tableLoose_, pendingLoose_);
  pendingLoose_.clear();
}

void TTableReader::FinishText(const std::string& html) {
  // With a TABLE tag what stood after the last row belongs to the table;
  // without one it is the text after the rows.
  if (tableStarted_) CommitPending(true);
  if (!tableLoose_.empty()) {
    std::string loose = table_.GetLooseText();
    AppendLoose(loose, tableLoose_);
    table_.SetLooseText(loose);
  }
  readerCell_.reset();
  openRow_.reset();
  readerRow_ = nullptr;
  if (tableStarted_) {
    if (afterStart_ == std::string::npos) return;  // TextAfter stays as it was
    std::string before = table_.GetTextBefore();
    std::string after = html.substr(afterStart_);
    if (tableEnded_) TakeOuterForm(before, after);
    DropLineBreak(after);
    table_.SetTextBefore(before);
    table_.SetTextAfter(after);
    return;
  }
  if (table_.Rows.Count() > 0) {
    // Rows without a TABLE tag: the table runs from the first row that was
    // read to the end of the last, and the text around them stays around it.
    std::string after = html.substr(lastRowEnd_);
    DropLineBreak(after);
    table_.SetTextBefore(html.substr(0, firstRowStart_));
    table_.SetTextAfter(after);
    return;
  }
  const bool body = vorrel::PosNoCase("</BODY>", html) > 0;
  const bool htmlEnd = vorrel::PosNoCase("</HTML>", html) > 0;
  if (body) table_.SetTextAfter(htmlEnd ? "</BODY>\r\n</HTML>" : "</BODY>");
  else if (htmlEnd) table_.SetTextAfter("</HTML>");  // the closing tag once, not the text and it again
  else table_.SetTextAfter(html);
}

void TTableReader::TakeOuterForm(std::string& before, std::string& after) {
  // A FORM that wraps exactly the table (its start tag right before the
  // TABLE tag, "</FORM>" right after "</TABLE>") is the table's FORM
  // definition, which the writer writes around the table again: taken when
  // it sets a definition, or when it is bare and the table needs a bare one
  // (form controls, no definition of its own). Otherwise it stays text.
  if (outerFormStart_ == std::string::npos) return;
  const size_t close = after.find_first_not_of(" \t\r\n");
  if (close == std::string::npos || !StartsWithNoCase(after, close, "</FORM>")) return;
  const std::string tag = before.substr(outerFormStart_, outerFormEnd_ - outerFormStart_);
  const TCForm inner = table_.Form;
  const int innerCount = formCount_;
  const std::string innerTag = firstFormTag_;
  formCount_ = 0;
  FormDefinition(tag);
  if (!table_.Form.IsSet() && (innerCount > 0 || !DetectFormElement(&table_))) {
    table_.Form = inner;
    formCount_ = innerCount;
    firstFormTag_ = innerTag;
    return;
  }
  before.erase(outerFormStart_);
  after.erase(0, close + 7);
  // The wrapping FORM comes first in the text: a definition read inside the
  // table is now the second one, and is reported as such.
  if (innerCount > 0) FormDefinition(innerTag);
  formCount_ = 1 + innerCount;
}

void TTableReader::ParseTableAttributes(const std::vector<vorrel::HTMLAttribute>& attributes) {
  TTable& t = table_;
  for (const vorrel::HTMLAttribute& read : attributes) {
    const Attribute a = Taken(read);
    if (!a.hasValue || BoxAttribute(t, a) || SizeAttribute(t, a)) continue;
    int n = 0;
    if (a.name == "BORDER") {
      if (ParseDecimal(a.value, n)) t.SetBorder(n);
      TBevel bevel = t.Panel->Bevel();
      bevel.StyleOuter = TBevelCut::Raised;
      bevel.Width = 1;
      t.Panel->SetBevel(bevel);
    } else if (a.name == "CELLPADDING") {
      if (ParseDecimal(a.value, n)) t.SetCellPadding(n);
    } else if (a.name == "CELLSPACING") {
      if (ParseDecimal(a.value, n)) t.SetCellSpacing(n);
    }
  }
}

void TTableReader::ParseRowAttributes(const std::vector<vorrel::HTMLAttribute>& attributes) {
  for (const vorrel::HTMLAttribute& read : attributes) {
    const Attribute a = Taken(read);
    if (a.hasValue) BoxAttribute(*readerRow_, a);
  }
}

void TTableReader::ParseCellAttributes(const std::vector<vorrel::HTMLAttribute>& attributes) {
  TCell& c = *readerCell_;
  for (const vorrel::HTMLAttribute& read : attributes) {
    const Attribute a = Taken(read);
    if (!a.hasValue) {
      if (a.name == "NOWRAP") c.SetNoWrap(true);
      continue;
    }
    if (BoxAttribute(c, a) || SizeAttribute(c, a)) continue;
    if (a.name == "COLSPAN") {
      c.SetColSpan(SpanValue(a.value));
    } else if (a.name == "ROWSPAN") {
      c.SetRowSpan(SpanValue(a.value));
    } else if (a.name == "NOWRAP") {
      c.SetNoWrap(UpperCase(a.value) == "TRUE");
    }
  }
}

std::string TTableReader::ParseCaption(const std::string& captionHtml, size_t closeAt) {
  // ALIGN comes from the CAPTION tag itself, never from words of the caption.
  const std::vector<vorrel::HTMLAttribute> attributes = TagAttributes(captionHtml.substr(0, TagEnd(captionHtml, 0)));
  for (const vorrel::HTMLAttribute& read : attributes) {
    const Attribute a = Taken(read);
    if (a.hasValue && a.name == "ALIGN" && !a.value.empty()) table_.SetCaptionAlign(a.value);
  }
  table_.CaptionAttributes = AttributesNotWritten(attributes, CaptionStartTag(table_));
  // The text runs to the closing tag, which may hold a "<" in a quoted value.
  const size_t start = TagEnd(captionHtml, 0);
  if (closeAt < start) return {};
  return captionHtml.substr(start, closeAt - start);
}

}  // namespace reader

bool HoldsTable(const std::string& html) {
  using namespace reader;
  bool row = false;
  for (size_t pos = NextTag(html, 0); pos != std::string::npos; pos = NextTag(html, pos)) {
    const size_t end = TagEnd(html, pos);
    if (!TagCloses(html, pos, end)) break;  // a last tag that never closes
    const TagName t = NameOfTag(html.substr(pos, std::min<size_t>(end - pos, 16)));
    if (!t.closing) {
      if (t.name == "TABLE") return true;
      if (t.name == "TR") row = true;
      else if (row && (t.name == "TD" || t.name == "TH")) return true;
    }
    pos = end;
    // A text area's text holds no tags; one that runs to the end holds the rest.
    if (t.name == "TEXTAREA" && !t.closing) {
      pos = TextAreaEnd(html, end);
      if (pos == std::string::npos) break;
    }
  }
  return false;
}

void ParseTable(const std::string& html, QWidget* owner, TTable& table,
                const TReaderEnvironment& environment) {
  reader::TTableReader(owner, table, environment).ParseTable(html);
}

}  // namespace tableform
