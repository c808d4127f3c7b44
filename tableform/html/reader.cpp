// The structure part of the HTML table reader: the table, its rows and
// cells, the caption and the text around the table. Each closed cell goes to
// the cell-contents part (readercells.cpp).
#include "tableform/html/reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>

#include "tableform/html/reader_p.h"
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

size_t TagEnd(const std::string& text, size_t lt) {
  if (text.compare(lt, 4, "<!--") == 0) {
    const size_t close = text.find("-->", lt + 4);
    if (close != std::string::npos) return close + 3;
    // A comment never closed ends like any tag, rather than taking the rest of the page.
  }
  const size_t gt = text.find('>', lt + 1);
  return gt == std::string::npos ? text.size() : gt + 1;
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

void TagTokens(const std::string& tag, StringList& tokens) {
  std::string text = tag;
  bool quoted = false;
  for (char& c : text) {
    if (c == '"') quoted = !quoted;
    else if (!quoted && (c == '\t' || c == '\r' || c == '\n')) c = ' ';
  }
  SplitTagTokens(text, tokens);
}

Attribute SplitToken(const std::string& token) {
  Attribute a;
  const size_t eq = token.find('=');
  if (eq == std::string::npos) {
    a.name = UpperCase(token);
    return a;
  }
  a.name = UpperCase(token.substr(0, eq));
  a.value = token.substr(eq + 1);
  a.hasValue = true;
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

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace reader

namespace {

using reader::Attribute;
using reader::SplitToken;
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
template <class T>
bool SharedAttribute(T& o, const Attribute& a) {
  if (a.name == "ALIGN") o.SetAlign(a.value);
  else if (a.name == "VALIGN") o.SetVAlign(a.value);
  else if (a.name == "BGCOLOR") o.SetBgColor(ColourValue(a.value));
  else if (a.name == "BORDERCOLOR") o.SetBorderColor(ColourValue(a.value));
  else if (a.name == "BORDERCOLORLIGHT") o.SetBorderColorLight(ColourValue(a.value));
  else if (a.name == "BORDERCOLORDARK") o.SetBorderColorDark(ColourValue(a.value));
  else return false;
  return true;
}

// WIDTH or HEIGHT: "%" makes the size a percentage (the pixel flag goes
// false) and the number the text before it; a number that does not convert
// leaves the size as it was.
template <class SetSize, class SetPixels>
void SizeAttribute(const std::string& value, SetSize setSize, SetPixels setPixels) {
  std::string number = value;
  if (const size_t pct = value.find('%'); pct != std::string::npos) {
    setPixels(false);
    number = value.substr(0, pct);
  }
  int n = 0;
  if (reader::ParseDecimal(number, n)) setSize(n);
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

void TTableReader::ParseTable(const std::string& html) {
  const size_t n = html.size();
  size_t pos = 0;
  // A table inside the table: its tags are not the table's. In a cell (or
  // the caption) it stays in that text; elsewhere it is kept as one tag.
  int nested = 0;
  size_t nestedStart = 0;
  bool nestedInText = false;
  while (pos < n) {
    if (html[pos] != '<') {
      size_t next = html.find('<', pos);
      if (next == std::string::npos) next = n;
      if (tableStarted_ && nested == 0 && !inCell_ && !inCaption_) {
        std::string& loose = inRow_ ? rowLoose_ : tableLoose_;
        for (size_t i = pos; i < next; ++i)
          if (static_cast<unsigned char>(html[i]) > 32) loose += html[i];
      }
      pos = next;
      continue;
    }
    const size_t end = TagEnd(html, pos);
    const std::string tag = html.substr(pos, end - pos);
    const TagName t = NameOfTag(tag);
    if (nested > 0) {
      if (t.name == "TABLE" && !t.closing) {
        ++nested;
      } else if (t.name == "TABLE" && --nested == 0 && !nestedInText) {
        ExtraTag(html.substr(nestedStart, end - nestedStart), t);
      }
    } else if (t.name == "TABLE" && !t.closing) {
      if (!tableStarted_) {
        StartTable(html, pos, tag);
      } else {
        nested = 1;
        nestedStart = pos;
        nestedInText = inCell_ || inCaption_;
      }
    } else if (t.name == "TR") {
      if (!t.closing) StartRow(tag, pos);
      else if (inRow_) EndRow(end);
    } else if (t.name == "TD" || t.name == "TH") {
      if (!t.closing) {
        cellStart_ = pos;
        StartCell(tag, t.name == "TH");
      } else if (inCell_) {
        EndCell(html.substr(cellStart_, end - cellStart_));
      }
    } else if (t.name == "CAPTION") {
      if (!t.closing) {
        inCaption_ = true;
        captionStart_ = pos;
      } else if (inCaption_) {
        table_.SetCaption(ParseCaption(html.substr(captionStart_, end - captionStart_)));
        inCaption_ = false;
      }
    } else if (t.name == "TABLE") {  // the closing tag
      if (tableStarted_) {
        tableEnded_ = true;
        tableEnd_ = end;
        break;  // what follows, a second table too, is text after the table
      }
    } else if (tableStarted_ && !inCaption_ && !inCell_) {
      ExtraTag(tag, t);
    }
    pos = end;
  }
  FinishText(html);
}

void TTableReader::StartTable(const std::string& html, size_t at, const std::string& tag) {
  tableStarted_ = true;
  // Rows, cells and a caption read before the TABLE tag are text before the
  // table: read as the table too, they would be written twice.
  table_.Rows.Clear();
  openRow_.reset();
  readerRow_ = nullptr;
  readerCell_.reset();
  inRow_ = inCell_ = inCaption_ = false;
  rowLoose_.clear();
  table_.SetCaption("");
  table_.SetCaptionAlign("");
  table_.Form = TCForm();
  formCount_ = 0;
  firstFormTag_.clear();
  cellCounter_ = 0;
  counters_ = {};
  table_.SetTextBefore(html.substr(0, at));
  StringList tokens;
  TagTokens(tag, tokens);
  ParseTableAttributes(tokens);
}

void TTableReader::StartRow(const std::string& tag, size_t at) {
  FlushLooseText();
  rowStart_ = at;
  // A row still open, or one that never got a cell, is dropped with its cells.
  openRow_ = std::make_unique<TRow>();
  readerRow_ = openRow_.get();
  inRow_ = true;
  StringList tokens;
  TagTokens(tag, tokens);
  ParseRowAttributes(tokens);
}

void TTableReader::EndRow(size_t end) {
  inRow_ = false;
  // The row joins the table once, at its first end with at least one cell;
  // it stays the current row for the tags that follow it.
  if (openRow_ && openRow_->Cells.Count() > 0) {
    FlushLooseText();
    table_.Rows.Add("Row", std::move(openRow_));
    if (firstRowStart_ == std::string::npos) firstRowStart_ = rowStart_;
    lastRowEnd_ = end;
  }
}

void TTableReader::StartCell(const std::string& tag, bool header) {
  inCell_ = true;
  readerCell_ = std::make_unique<TCell>(owner_);  // a cell still open is dropped
  TCell& cell = *readerCell_;
  const std::string number = std::to_string(cellCounter_++);
  cell.BackPanel->setObjectName(QString::fromStdString("createdbackcell" + number));
  cell.ForePanel->setObjectName(QString::fromStdString("createdforecell" + number));
  cell.SetIsHeader(header);
  StringList tokens;
  TagTokens(tag, tokens);
  ParseCellAttributes(tokens);
  cell.BackPanel->resize(CellColumnWidth * cell.GetColSpan(), CellHeight);
  cell.FitForePanel();
  TBevel bevel = cell.ForePanel->Bevel();
  bevel.StyleInner = TBevelCut::Lowered;
  cell.ForePanel->SetBevel(bevel);
  cell.BackPanel->setParent(table_.Panel);
}

void TTableReader::EndCell(const std::string& cellText) {
  inCell_ = false;
  if (!readerRow_) throw ETableReadError("A table cell stands outside every row.");
  TCell* cell = readerCell_.get();
  readerRow_->Cells.Add(cell->BackPanel->objectName().toStdString(), std::move(readerCell_));
  cell->BackPanel->SetCaption("");
  cell->ForePanel->SetCaption("");
  contentCell_ = cell;
  ParseCellContents(cellText);
  contentCell_ = nullptr;
}

void TTableReader::ExtraTag(const std::string& tag, const TagName& t) {
  // Body and head groups have no place in the model: their rows are read,
  // the wrapper tags themselves are dropped.
  if (IsWrapperTag(t.name)) return;
  // A FORM tag in the table is its FORM definition; the writer puts the FORM
  // tags around the table, so its closing tag is not kept here.
  if (t.name == "FORM") {
    if (!t.closing) FormDefinition(tag);
    return;
  }
  // As written, case included. Before the first row there is no row to hold
  // the tag: it is text of the table, written before the rows.
  if (readerRow_) readerRow_->ExtraTags.push_back(tag);
  else tableLoose_ += tag;
}

void TTableReader::FlushLooseText() {
  if (readerRow_ && !rowLoose_.empty()) readerRow_->SetLooseText(readerRow_->GetLooseText() + rowLoose_);
  rowLoose_.clear();
}

void TTableReader::FinishText(const std::string& html) {
  FlushLooseText();
  if (!tableLoose_.empty()) table_.SetLooseText(table_.GetLooseText() + tableLoose_);
  readerCell_.reset();
  openRow_.reset();
  readerRow_ = nullptr;
  if (tableStarted_) {
    if (!tableEnded_) return;  // TextAfter stays as it was
    std::string before = table_.GetTextBefore();
    std::string after = html.substr(tableEnd_);
    TakeOuterForm(before, after);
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
  // definition, which the writer writes around the table again.
  const size_t last = before.find_last_not_of(" \t\r\n");
  if (last == std::string::npos || before[last] != '>') return;
  const size_t lt = before.rfind('<', last);
  if (lt == std::string::npos) return;
  const std::string tag = before.substr(lt, last + 1 - lt);
  const TagName t = NameOfTag(tag);
  if (t.name != "FORM" || t.closing || tag.find('>') != tag.size() - 1) return;
  const size_t close = after.find_first_not_of(" \t\r\n");
  if (close == std::string::npos || !StartsWithNoCase(after, close, "</FORM>")) return;
  before.erase(lt);
  after.erase(0, close + 7);
  const int innerCount = formCount_;
  const std::string innerTag = firstFormTag_;
  formCount_ = 0;
  FormDefinition(tag);
  // The wrapping FORM comes first in the text: a definition read inside the
  // table is now the second one, and is reported as such.
  if (innerCount > 0) FormDefinition(innerTag);
  formCount_ = 1 + innerCount;
}

void TTableReader::ParseTableAttributes(const StringList& tokens) {
  TTable& t = table_;
  for (const std::string& token : tokens) {
    const Attribute a = SplitToken(token);
    if (!a.hasValue || SharedAttribute(t, a)) continue;
    int n = 0;
    if (a.name == "BORDER") {
      if (ParseDecimal(a.value, n)) t.SetBorder(n);
      TBevel bevel = t.Panel->Bevel();
      bevel.StyleOuter = TBevelCut::Raised;
      bevel.Width = 1;
      t.Panel->SetBevel(bevel);
    } else if (a.name == "WIDTH") {
      SizeAttribute(a.value, [&](int v) { t.SetWidth(v); }, [&](bool p) { t.SetWidthInPixels(p); });
    } else if (a.name == "HEIGHT") {
      SizeAttribute(a.value, [&](int v) { t.SetHeight(v); }, [&](bool p) { t.SetHeightInPixels(p); });
    } else if (a.name == "CELLPADDING") {
      if (ParseDecimal(a.value, n)) t.SetCellPadding(n);
    } else if (a.name == "CELLSPACING") {
      if (ParseDecimal(a.value, n)) t.SetCellSpacing(n);
    }
  }
}

void TTableReader::ParseRowAttributes(const StringList& tokens) {
  for (const std::string& token : tokens) {
    const Attribute a = SplitToken(token);
    if (a.hasValue) SharedAttribute(*readerRow_, a);
  }
}

void TTableReader::ParseCellAttributes(const StringList& tokens) {
  TCell& c = *readerCell_;
  for (const std::string& token : tokens) {
    const Attribute a = SplitToken(token);
    if (!a.hasValue) {
      if (a.name == "NOWRAP") c.SetNoWrap(true);
      continue;
    }
    if (SharedAttribute(c, a)) continue;
    if (a.name == "WIDTH") {
      SizeAttribute(a.value, [&](int v) { c.SetWidth(v); }, [&](bool p) { c.SetWidthInPixels(p); });
    } else if (a.name == "HEIGHT") {
      SizeAttribute(a.value, [&](int v) { c.SetHeight(v); }, [&](bool p) { c.SetHeightInPixels(p); });
    } else if (a.name == "COLSPAN") {
      c.SetColSpan(SpanValue(a.value));
    } else if (a.name == "ROWSPAN") {
      c.SetRowSpan(SpanValue(a.value));
    } else if (a.name == "NOWRAP") {
      c.SetNoWrap(UpperCase(a.value) == "TRUE");
    }
  }
}

std::string TTableReader::ParseCaption(const std::string& captionHtml) {
  // ALIGN comes from the CAPTION tag itself, never from words of the caption.
  StringList tokens;
  TagTokens(captionHtml.substr(0, TagEnd(captionHtml, 0)), tokens);
  for (const std::string& token : tokens) {
    const Attribute a = SplitToken(token);
    if (a.hasValue && a.name == "ALIGN" && !a.value.empty()) table_.SetCaptionAlign(a.value);
  }
  const size_t gt = captionHtml.find('>');
  const size_t lt = captionHtml.rfind('<');
  if (gt == std::string::npos || lt == std::string::npos || lt <= gt) return {};
  return captionHtml.substr(gt + 1, lt - gt - 1);
}

}  // namespace reader

void ParseTable(const std::string& html, QWidget* owner, TTable& table,
                const TReaderEnvironment& environment) {
  reader::TTableReader(owner, table, environment).ParseTable(html);
}

}  // namespace tableform
