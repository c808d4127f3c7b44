#include "tableform/html/writer.h"

#include <algorithm>

#include <QWidget>

#include "common/paths.h"
#include "common/htmltag.h"
#include "common/text.h"
#include "tableform/html/picturefiles.h"
#include "tableform/html/reader_p.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/listbox.h"
#include "tableform/model/table.h"
#include "tableform/model/unknown.h"
#include "tableform/model/url.h"

namespace tableform {

namespace {

const std::string CRLF = "\r\n";
const std::string TAB = "\t";
// Form controls stand on lines of their own, indented by two tabs.
const std::string ControlStart = CRLF + TAB + TAB;

// A double-quoted value, through the shared escaping routine: a double
// quote inside would end it for every browser, so it is written "&quot;"
// (and "&", "<", ">" as references too), which the reader decodes again.
// Where the value was read from the page, Closed puts back its spelling.
std::string Quoted(const std::string& value) { return "\"" + vorrel::HtmlEscape(value) + "\""; }

// A value written without quotes where the format has none, unless it would
// not read back that way: an empty value, one that holds a blank, a tab, a
// line break, a form feed, ">", "&" (which may start a reference), "<" or a
// double quote, or one that starts with a single quote (which would open a
// quoted value), is quoted.
std::string Unquoted(const std::string& value) {
  const bool plain = !value.empty() && value.find_first_of(" \t\r\n\f<>&\"") == std::string::npos &&
                     value.front() != '\'';
  return plain ? value : Quoted(value);
}

// Pieces of the FONT tag and the style tags that texts and links share.
struct Style {
  std::string face, size, colour;  // colour as it is to be written
  bool bold, italic, sub, sup, underline, big, em, small, strong, blink;
};

Style StyleOf(const TFontAttributes& f, const std::string& colour, bool underline) {
  return {f.GetFace(), f.GetHTMLSize(), colour,    f.GetBold(), f.GetItalic(),
          f.GetSub(),  f.GetSup(),      underline, f.GetBig(),  f.GetEm(),
          f.GetSmall(), f.GetStrong(),  f.GetBlink()};
}

bool OpensFont(const Style& s) { return !s.face.empty() || !s.size.empty() || !s.colour.empty(); }

std::string Respelled(const std::string& tag, const std::vector<vorrel::HTMLAttribute>& spellings);

// The FONT tag and the style tags; the FONT values as `spellings` have them
// where they read the same.
std::string OpenStyle(const Style& s, const std::vector<vorrel::HTMLAttribute>& spellings) {
  std::string out;
  if (OpensFont(s)) {
    std::string font = "<FONT";
    if (!s.face.empty()) font += " FACE=" + Quoted(s.face);
    if (!s.size.empty()) font += " SIZE=" + Quoted(s.size);
    if (!s.colour.empty()) font += " COLOR=" + Quoted(s.colour);
    out += Respelled(font, spellings) + ">";
  }
  if (s.bold) out += "<B>";
  if (s.italic) out += "<I>";
  if (s.sub) out += "<SUB>";
  if (s.sup) out += "<SUP>";
  if (s.underline) out += "<U>";
  if (s.big) out += "<BIG>";
  if (s.em) out += "<EM>";
  if (s.small) out += "<SMALL>";
  if (s.strong) out += "<STRONG>";
  if (s.blink) out += "<BLINK>";
  return out;
}

std::string CloseStyle(const Style& s) {
  std::string out;
  if (s.blink) out += "</BLINK>";
  if (s.strong) out += "</STRONG>";
  if (s.small) out += "</SMALL>";
  if (s.em) out += "</EM>";
  if (s.big) out += "</BIG>";
  if (s.underline) out += "</U>";
  if (s.sup) out += "</SUP>";
  if (s.sub) out += "</SUB>";
  if (s.italic) out += "</I>";
  if (s.bold) out += "</B>";
  if (OpensFont(s)) out += "</FONT>";
  return out;
}

// " NAME=" Q value Q when the value is not empty.
std::string Attr(const char* name, const std::string& value) {
  return value.empty() ? std::string() : std::string(" ") + name + "=" + Quoted(value);
}

// WIDTH or HEIGHT of a table (unquoted) or a cell (quoted), "%" for percent.
void AppendSize(std::string& out, const char* name, int value, bool inPixels, bool quoted) {
  if (value < 0) return;
  out += ' ';
  out += name;
  out += quoted ? "=\"" : "=";
  out += std::to_string(value);
  if (!inPixels) out += '%';
  if (quoted) out += '"';
}

void AppendSizes(std::string& out, const TSizeAttributes& s, bool quoted) {
  AppendSize(out, "WIDTH", s.GetWidth(), s.GetWidthInPixels(), quoted);
  AppendSize(out, "HEIGHT", s.GetHeight(), s.GetHeightInPixels(), quoted);
}

// A colour of hexadecimal digits gets its "#"; a colour name (red) is
// written as it was read, since "#red" names no colour. A colour that holds a
// "#" of its own gets one in front too: the reader takes what follows the
// first "#", so only that way does it read back as it is.
std::string ColourText(const std::string& colour) {
  const bool hex = !colour.empty() && colour.find_first_not_of("0123456789abcdefABCDEF") ==
                                          std::string::npos;
  return hex || colour.find('#') != std::string::npos ? "#" + colour : colour;
}

void AppendColour(std::string& out, const char* name, const std::string& colour) {
  if (colour.empty()) return;
  out += ' ';
  out += name;
  out += '=';
  out += Unquoted(ColourText(colour));
}

// The four colours of a table or a cell, in the order both are written.
void AppendColours(std::string& out, const TBoxAttributes& b) {
  AppendColour(out, "BORDERCOLOR", b.GetBorderColor());
  AppendColour(out, "BGCOLOR", b.GetBgColor());
  AppendColour(out, "BORDERCOLORLIGHT", b.GetBorderColorLight());
  AppendColour(out, "BORDERCOLORDARK", b.GetBorderColorDark());
}


// An attribute as it was read: its name, and "=" with the value in the quotes
// it had. An empty value read without quotes gets two, so that the blank
// before the next attribute cannot make that attribute its value.
std::string AttributeText(const vorrel::HTMLAttribute& a) {
  if (!a.hasValue) return a.name;
  if (a.quote) return a.name + "=" + a.quote + a.value + a.quote;
  return a.name + "=" + (a.value.empty() ? std::string("\"\"") : a.value);
}

std::string UpperName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

// The names, in upper case, of the attributes the tag (without its ">")
// holds; `bare` tells whether the last of them has no value.
std::vector<std::string> WrittenNames(const std::string& tag, bool* bare = nullptr) {
  std::vector<std::string> names;
  const std::vector<vorrel::HTMLAttribute> attributes = vorrel::ReadHTMLTag(tag).attributes;
  for (const vorrel::HTMLAttribute& a : attributes) names.push_back(UpperName(a.name));
  if (bare) *bare = !attributes.empty() && !attributes.back().hasValue;
  return names;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), UpperName(name)) != names.end();
}

// The tag the writer made (without its ">") with each value that reads as
// the value of a spelling of its attribute's name written in that spelling:
// in double quotes, or in single ones when it holds a double quote.
std::string Respelled(const std::string& tag, const std::vector<vorrel::HTMLAttribute>& spellings) {
  if (spellings.empty()) return tag;
  std::string out;
  size_t i = 0;
  const auto space = [&](size_t k) { return k < tag.size() && static_cast<unsigned char>(tag[k]) <= 32; };
  while (i < tag.size()) {
    // The writer's own tags: names, "=", values in double quotes or none.
    const size_t nameStart = i;
    while (i < tag.size() && !space(i) && tag[i] != '=') ++i;
    const std::string name = tag.substr(nameStart, i - nameStart);
    out += name;
    if (i >= tag.size() || tag[i] != '=') {
      while (space(i)) out += tag[i++];
      continue;
    }
    out += tag[i++];
    const bool quoted = i < tag.size() && tag[i] == '"';
    const size_t valueStart = quoted ? i + 1 : i;
    size_t valueEnd = valueStart;
    while (valueEnd < tag.size() && (quoted ? tag[valueEnd] != '"' : !space(valueEnd))) ++valueEnd;
    const std::string written = tag.substr(valueStart, valueEnd - valueStart);
    i = quoted && valueEnd < tag.size() ? valueEnd + 1 : valueEnd;
    std::string text = tag.substr(valueStart - (quoted ? 1 : 0), i - valueStart + (quoted ? 1 : 0));
    const std::string value = vorrel::HtmlUnescape(written);
    for (const vorrel::HTMLAttribute& s : spellings) {
      if (!s.hasValue || s.value == written || !vorrel::SameTextAscii(s.name, name) ||
          vorrel::HtmlUnescape(s.value) != value)
        continue;
      const char quote = s.value.find('"') == std::string::npos ? '"' : '\'';
      if (s.value.find(quote) != std::string::npos) continue;
      text = quote + s.value + quote;
      break;
    }
    out += text;
    while (space(i)) out += tag[i++];
  }
  return out;
}

// The kept attributes after what the tag holds, each unless the tag holds
// one of its name; then the ">" that ends the tag. Values read from the page
// keep their spelling (Respelled).
std::string Closed(std::string tag, const TKeptAttributes& kept) {
  tag = Respelled(tag, kept.Spellings);
  if (!kept.empty()) {
    bool bare = false;
    const std::vector<std::string> written = WrittenNames(tag, &bare);
    for (const vorrel::HTMLAttribute& a : kept) {
      if (Holds(written, a.name)) continue;
      if (tag.back() != ' ') tag += ' ';
      // A name that begins with "=" would be read as the value of a bare
      // attribute before it: a "/", which a reader passes over, parts them.
      if (bare && a.name[0] == '=') tag += '/';
      tag += AttributeText(a);
      bare = !a.hasValue;
    }
  }
  return tag + ">";
}

// A text's style: its colour gets its "#" here.
Style TextStyle(const THTMLText& t) {
  return StyleOf(t, t.GetHTMLColor().empty() ? std::string() : ColourText(t.GetHTMLColor()), t.GetUnderline());
}

}  // namespace

std::string TextStyleTags(const THTMLText& text) {
  const Style s = TextStyle(text);
  return OpenStyle(s, {}) + CloseStyle(s);
}

std::string TableFileFromCaption(const std::string& caption) {
  const size_t at = caption.find(" - ");
  return at == std::string::npos ? std::string() : caption.substr(at + 3);
}

TKeptAttributes AttributesNotWritten(const std::vector<vorrel::HTMLAttribute>& read,
                                     const std::string& startTag) {
  TKeptAttributes kept;
  if (read.empty()) return kept;
  const std::vector<std::string> written = WrittenNames(startTag);
  for (const vorrel::HTMLAttribute& a : read) (Holds(written, a.name) ? kept.Spellings : kept).push_back(a);
  return kept;
}

bool DetectFormElement(const TTable* table) {
  if (!table || !table->Panel) return false;
  for (TRow* row : table->Rows) {
    if (!row) continue;
    for (TCell* cell : row->Cells) {
      if (!cell || !cell->ForePanel) continue;  // a cell without its panel is passed over
      for (QWidget* child : cell->Objects()) {
        const TCellObject* object = AsCellObject(child);
        if (!object || object->IsFormControl()) return true;
      }
    }
  }
  return false;
}

std::string FormStartTag(const TCForm& form) {
  return Closed("<FORM " + Attr("ACTION", form.GetAction()) + Attr("METHOD", form.GetMethod()) +
                    Attr("ENCTYPE", form.GetEncType()) + Attr("TARGET", form.GetTarget()),
                form.KeptAttributes);
}

std::string GenerateFormDef(const TTable& table) {
  if (table.Form.IsSet()) return FormStartTag(table.Form) + CRLF;
  if (DetectFormElement(&table)) return "<FORM>" + CRLF;
  return {};
}

std::string CloseFormDef(const TTable& table) {
  if (table.Form.IsSet() || DetectFormElement(&table)) return "</FORM>" + CRLF;
  return {};
}

std::string TableStartTag(const TTable& t) {
  std::string out = "<TABLE";
  if (t.GetBorder() >= 0) out += " BORDER=" + std::to_string(t.GetBorder());
  AppendSizes(out, t, false);
  if (!t.GetAlign().empty()) out += " ALIGN=" + Unquoted(t.GetAlign());
  if (t.GetCellPadding() != -1) out += " CELLPADDING=" + std::to_string(t.GetCellPadding());
  if (t.GetCellSpacing() != -1) out += " CELLSPACING=" + std::to_string(t.GetCellSpacing());
  AppendColours(out, t);
  return Closed(out, t.KeptAttributes);
}

std::string CaptionStartTag(const TTable& t) {
  std::string out = "<CAPTION ";
  if (!t.GetCaptionAlign().empty()) out += " ALIGN=" + Unquoted(t.GetCaptionAlign());
  return Closed(out, t.CaptionAttributes);
}

std::string GenerateTableTags(const TTable& t) {
  std::string out = TableStartTag(t) + CRLF;
  if (!t.GetCaption().empty()) out += CaptionStartTag(t) + t.GetCaption() + "</CAPTION>" + CRLF;
  if (!t.GetLooseText().empty()) out += t.GetLooseText() + CRLF;
  return out;
}

std::string CompileToHTML(TTable& table, const std::string& tableFile) {
  std::string out = table.GetTextBefore();
  out += GenerateFormDef(table);
  out += GenerateTableTags(table);
  out += GenerateRows(table, tableFile);
  out += "</TABLE>" + CRLF;
  out += CloseFormDef(table);
  out += table.GetTextAfter();
  return out;
}

std::string GenerateRows(TTable& table, const std::string& tableFile) {
  std::string out;
  const TRowGroup* group = nullptr;
  for (TRow* row : table.Rows) {
    if (row->Group.get() != group) {
      if (group) out += "</" + group->Name + ">" + CRLF;
      group = row->Group.get();
      if (group) out += Closed("<" + group->Name, group->KeptAttributes) + CRLF;
    }
    out += GenerateRowTags(*row, tableFile);
    if (!row->TagsAfter.empty()) {
      for (const std::string& tag : row->TagsAfter) out += tag;
      out += CRLF;
    }
  }
  if (group) out += "</" + group->Name + ">" + CRLF;
  return out;
}

std::string RowStartTag(const TRow& row) { return Closed("<TR", row.KeptAttributes); }

std::string GenerateRowTags(TRow& row, const std::string& tableFile) {
  std::string out = RowStartTag(row) + row.GetLooseText();
  for (const std::string& tag : row.ExtraTags) out += tag;
  out += CRLF;
  for (TCell* cell : row.Cells) out += GenerateCellTags(*cell, tableFile);
  out += "</TR>" + CRLF;
  return out;
}

std::string CellStartTag(const TCell& c) {
  std::string out = c.GetIsHeader() ? "<TH" : "<TD";
  AppendSizes(out, c, true);
  if (c.GetColSpan() > 1) out += " COLSPAN=" + Quoted(std::to_string(c.GetColSpan()));
  if (c.GetRowSpan() > 1) out += " ROWSPAN=" + Quoted(std::to_string(c.GetRowSpan()));
  if (!c.GetAlign().empty()) out += " ALIGN=" + Unquoted(c.GetAlign());
  if (!c.GetVAlign().empty()) out += " VALIGN=" + Unquoted(c.GetVAlign());
  if (c.GetNoWrap()) out += " NOWRAP";
  AppendColours(out, c);
  return Closed(out, c.KeptAttributes);
}

namespace {

// The neighbours an object has where it is written; unknown when it is
// written alone.
struct Neighbours {
  const QWidget* previous = nullptr;
  const QWidget* next = nullptr;
  bool known = false;
};

bool SameNeighbour(const QPointer<QWidget>& read, bool end, const QWidget* now) {
  return end ? now == nullptr : read && read.data() == now;
}

// The object's HTML between the blanks before and after it: the blanks it
// was read with while its neighbours are the ones it had, else the writer's
// own; named anchors that stood around it as written.
std::string Placed(const TCellObject& o, const Neighbours& at, const std::string& before,
                   const std::string& html, const std::string& after) {
  const TReadBlanks& b = o.Blanks;
  const bool asRead = at.known && b.Read;
  return (asRead && SameNeighbour(b.Previous, b.First, at.previous) ? b.Before : before) + o.AnchorBefore +
         html + o.AnchorAfter + (asRead && SameNeighbour(b.Next, b.Last, at.next) ? b.After : after);
}

std::string TextHTML(const THTMLText& t) {
  const TStyleAsRead& read = t.StyleAsRead;
  if (read.Kept && read.Style == TextStyleTags(t)) return read.Open + t.Caption() + read.Close;
  const Style s = TextStyle(t);
  return OpenStyle(s, t.KeptAttributes.Spellings) + t.Caption() + CloseStyle(s);
}

std::string URLHTML(const TURL& u) {
  // The link's colour keeps the "#" it was read with; a link has no underline flag.
  const Style s = StyleOf(u, u.GetHTMLColor(), false);
  const std::string open = OpenStyle(s, u.KeptAttributes.Spellings), close = CloseStyle(s);
  if (u.GetStyleInside()) return LinkStartTag(u) + open + u.GetLinkText() + close + "</A>";
  return open + LinkStartTag(u) + u.GetLinkText() + "</A>" + close;
}

// A picture still addressed by its local path gets its URL, relative to the
// table file when there is one, and keeps it. A picture with no file at all
// has nothing to address, and the SRC a page gave is written as it was read.
void AddressPicture(THTMLImage& img, const std::string& tableFile) {
  const std::string& local = img.GetLocalFile();
  if (!local.empty() && img.GetSrc() == local && img.GetSrc() != img.GetSrcAsRead())
    img.SetSrc(PictureReference(local, tableFile));
}

std::string ImageHTML(const THTMLImage& img) {
  std::string out = PictureLinkStartTag(img) + PictureTag(img, img.GetSrc());
  if (!img.GetHref().empty()) out += img.GetLinkText() + "</A>";
  return out;
}

std::string TextBoxHTML(const TCTextBox& b) {
  std::string out = "<INPUT TYPE=" + Quoted("text") + " NAME=" + Quoted(b.GetHTMLName()) + " ";
  if (!b.GetHTMLSize().empty()) out += "SIZE=" + Quoted(b.GetHTMLSize()) + " ";
  if (!b.GetHTMLMaxLength().empty()) out += "MAXLENGTH=" + Quoted(b.GetHTMLMaxLength()) + " ";
  if (!b.GetHTMLValue().empty()) out += "VALUE=" + Quoted(b.GetHTMLValue());
  return Closed(out, b.KeptAttributes);
}

std::string ListBoxHTML(const TCListBox& l) {
  std::string tag = "<SELECT NAME=" + Quoted(l.GetHTMLName()) + " ";
  if (l.GetHTMLMultiple()) tag += " MULTIPLE ";
  if (!l.GetHTMLSize().empty()) tag += "SIZE=" + Quoted(l.GetHTMLSize());
  std::string out = Closed(tag, l.KeptAttributes);
  for (const TOptions& o : l.GetOptions()) {
    if (o.Text.empty() && o.Value.empty() && !o.Selected) continue;
    out += ControlStart + Respelled("<OPTION" + Attr("VALUE", o.Value), l.KeptAttributes.Spellings);
    if (o.Selected) out += " SELECTED";
    out += ">" + o.Text;
  }
  return out + "</SELECT>";
}

template <class Check>
std::string CheckHTML(const char* type, const Check& f) {
  std::string out = "<INPUT TYPE=" + Quoted(type) + "  NAME=" + Quoted(f.GetHTMLName()) + " ";
  if (!f.GetHTMLValue().empty()) out += " VALUE=" + Quoted(f.GetHTMLValue()) + " ";
  if (f.GetHTMLChecked()) out += "CHECKED";
  return Closed(out, f.KeptAttributes);
}

std::string TextAreaHTML(const TCTextArea& a) {
  std::string tag = "<TEXTAREA " + std::string(" NAME=") + Quoted(a.GetHTMLName()) + " ";
  if (!a.GetHTMLRows().empty()) tag += " ROWS=" + Quoted(a.GetHTMLRows()) + " ";
  if (!a.GetHTMLCols().empty()) tag += " COLS=" + Quoted(a.GetHTMLCols()) + " ";
  return Closed(tag, a.KeptAttributes) + a.GetInitialText() + "</TEXTAREA>";
}

std::string ResetHTML(const TCResetButton& r) {
  return Closed("<INPUT TYPE=" + Quoted("reset") + Attr("VALUE", r.GetHTMLValue()), r.KeptAttributes);
}

std::string SubmitHTML(const TCSubmitButton& s) {
  return Closed("<INPUT TYPE=" + Quoted("submit") + Attr("NAME", s.GetHTMLName()) + Attr("VALUE", s.GetHTMLValue()),
                s.KeptAttributes);
}

std::string PasswordHTML(const TCPassword& p) {
  return Closed("<INPUT TYPE=" + Quoted("password") + Attr("NAME", p.GetHTMLName()) + Attr("SIZE", p.GetHTMLSize()) +
                    Attr("MAXLENGTH", p.GetHTMLMaxLength()) + Attr("VALUE", p.GetHTMLValue()),
                p.KeptAttributes);
}

std::string HiddenHTML(const TCHidden& h) {
  return Closed("<INPUT TYPE=" + Quoted("hidden") + Attr("NAME", h.HTMLName) + Attr("VALUE", h.HTMLValue),
                h.KeptAttributes);
}

std::string FImageHTML(const TCImage& i) {
  // SRC is written even when empty.
  return Closed("<INPUT TYPE=" + Quoted("image") + Attr("NAME", i.GetHTMLName()) + " SRC=" + Quoted(i.GetHTMLSrc()),
                i.KeptAttributes);
}

// The object's HTML by its kind, and the blanks the writer puts before and
// after it: a blank after a text, a link or a picture, and after a raw
// element that a text or another raw element follows (else the two would
// run into one word); a line break and two tabs before a form control.
struct ObjectPieces {
  std::string before, html, after;
};

ObjectPieces PiecesOf(const QWidget* object, const TCellObject& o, const Neighbours& at) {
  const std::string none, blank = " ";
  const TCellObject* next = AsCellObject(at.next);
  switch (o.Kind()) {
    case ObjectKind::Unknown:
      return {none, static_cast<const TUnknown*>(object)->SourceMemo->Text(),
              next && !next->IsFormControl() ? blank : none};
    case ObjectKind::Text: return {none, TextHTML(*static_cast<const THTMLText*>(object)), blank};
    case ObjectKind::URL: return {none, URLHTML(*static_cast<const TURL*>(object)), blank};
    case ObjectKind::HTMLImage: return {none, ImageHTML(*static_cast<const THTMLImage*>(object)), blank};
    default: return {ControlStart, ControlElement(object), none};
  }
}

std::string ObjectTags(QWidget* object, const std::string& tableFile, const Neighbours& at) {
  TCellObject* o = AsCellObject(object);
  if (!o) return {};
  if (o->Kind() == ObjectKind::HTMLImage) AddressPicture(*static_cast<THTMLImage*>(object), tableFile);
  const ObjectPieces p = PiecesOf(object, *o, at);
  return Placed(*o, at, p.before, p.html, p.after);
}

}  // namespace

std::string ControlElement(const QWidget* object) {
  const TCellObject* o = AsCellObject(object);
  if (!o) return {};
  switch (o->Kind()) {
    case ObjectKind::TextBox: return TextBoxHTML(*static_cast<const TCTextBox*>(object));
    case ObjectKind::ListBox: return ListBoxHTML(*static_cast<const TCListBox*>(object));
    case ObjectKind::Radio: return CheckHTML("radio", *static_cast<const TCRadioButton*>(object));
    case ObjectKind::CheckBox: return CheckHTML("checkbox", *static_cast<const TCCheckBox*>(object));
    case ObjectKind::TextArea: return TextAreaHTML(*static_cast<const TCTextArea*>(object));
    case ObjectKind::ResetButton: return ResetHTML(*static_cast<const TCResetButton*>(object));
    case ObjectKind::SubmitButton: return SubmitHTML(*static_cast<const TCSubmitButton*>(object));
    case ObjectKind::Password: return PasswordHTML(*static_cast<const TCPassword*>(object));
    case ObjectKind::Hidden: return HiddenHTML(*static_cast<const TCHidden*>(object));
    case ObjectKind::Image: return FImageHTML(*static_cast<const TCImage*>(object));
    default: return {};
  }
}

std::string GenerateCellTags(TCell& c, const std::string& tableFile) {
  std::string out = TAB + CellStartTag(c);
  const std::vector<QWidget*> objects = c.Objects();
  for (size_t i = 0; i < objects.size(); ++i) {
    const Neighbours at{i > 0 ? objects[i - 1] : nullptr, i + 1 < objects.size() ? objects[i + 1] : nullptr, true};
    // A text ending in "<" is not let start a tag with what follows it.
    reader::AppendLoose(out, ObjectTags(objects[i], tableFile, at));
  }
  out += (c.GetIsHeader() ? "</TH>" : "</TD>") + CRLF;
  return out;
}

std::string GenerateObjectTags(QWidget* object, const std::string& tableFile) {
  return ObjectTags(object, tableFile, {});
}

std::string LinkStartTag(const TURL& u) {
  std::string out = "<A HREF=" + Quoted(u.GetHref());
  if (!u.GetTarget().empty()) out += " Target=" + Quoted(u.GetTarget());
  return Closed(out, u.KeptAttributes);
}

std::string PictureLinkStartTag(const THTMLImage& img) {
  if (img.GetHref().empty()) return {};
  return Closed("<A HREF=" + Unquoted(img.GetHref()), img.LinkAttributes);
}

std::string PictureTag(const THTMLImage& img, const std::string& src) {
  std::string out = "<IMG" + Attr("SRC", src) + Attr("ALT", img.GetAlt());
  if (img.GetImgWidth() != -1) out += " WIDTH=" + std::to_string(img.GetImgWidth());
  if (img.GetImgHeight() != -1) out += " HEIGHT=" + std::to_string(img.GetImgHeight());
  if (img.GetBorder() != -1) out += " BORDER=" + std::to_string(img.GetBorder());
  if (img.GetVSpace() != -1) out += " VSPACE=" + std::to_string(img.GetVSpace());
  if (img.GetHSpace() != -1) out += " HSPACE=" + std::to_string(img.GetHSpace());
  if (!img.GetImgAlign().empty()) out += " ALIGN=" + Unquoted(img.GetImgAlign());
  if (img.GetIsMap()) out += " ISMAP";
  return Closed(out, img.KeptAttributes);
}

std::string GenerateTextTags(const THTMLText& t) { return Placed(t, {}, "", TextHTML(t), " "); }
std::string GenerateURLTags(const TURL& u) { return Placed(u, {}, "", URLHTML(u), " "); }

std::string GenerateImageTags(THTMLImage& img, const std::string& tableFile) {
  AddressPicture(img, tableFile);
  return Placed(img, {}, "", ImageHTML(img), " ");
}

std::string GenerateUnknownTags(const TUnknown& element) {
  return Placed(element, {}, "", element.SourceMemo->Text(), "");
}

namespace {
std::string Control(const QWidget& control) {
  return Placed(*AsCellObject(&control), {}, ControlStart, ControlElement(&control), "");
}
}  // namespace

std::string GenerateTextBoxTags(const TCTextBox& b) { return Control(b); }
std::string GenerateListBoxTags(const TCListBox& l) { return Control(l); }
std::string GenerateRadioButtonTags(const TCRadioButton& r) { return Control(r); }
std::string GenerateCheckBoxTags(const TCCheckBox& c) { return Control(c); }
std::string GenerateTextAreaTags(const TCTextArea& a) { return Control(a); }
std::string GenerateResetTags(const TCResetButton& r) { return Control(r); }
std::string GenerateSubmitTags(const TCSubmitButton& s) { return Control(s); }
std::string GeneratePasswordTags(const TCPassword& p) { return Control(p); }
std::string GenerateHiddenTags(const TCHidden& h) { return Control(h); }
std::string GenerateFImageTags(const TCImage& i) { return Control(i); }

}  // namespace tableform
