#include "tableform/html/writer.h"

#include <QWidget>

#include "common/paths.h"
#include "common/text.h"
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
std::string Quoted(const std::string& value) { return "\"" + vorrel::HtmlEscape(value) + "\""; }

// A value written without quotes where the format has none, unless it would
// not read back that way: an empty value, one that holds a blank, a tab, a
// line break, a form feed, ">" or a double quote, or one that starts with a
// single quote (which would open a quoted value), is quoted.
std::string Unquoted(const std::string& value) {
  const bool plain = !value.empty() && value.find_first_of(" \t\r\n\f>\"") == std::string::npos &&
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

std::string OpenStyle(const Style& s) {
  std::string out;
  if (OpensFont(s)) {
    out += "<FONT";
    if (!s.face.empty()) out += " FACE=" + Quoted(s.face);
    if (!s.size.empty()) out += " SIZE=" + Quoted(s.size);
    if (!s.colour.empty()) out += " COLOR=" + Quoted(s.colour);
    out += ">";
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

}  // namespace

std::string TableFileFromCaption(const std::string& caption) {
  const size_t at = caption.find(" - ");
  return at == std::string::npos ? std::string() : caption.substr(at + 3);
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

std::string GenerateFormDef(const TTable& table) {
  const TCForm& form = table.Form;
  if (form.IsSet()) {
    return "<FORM " + Attr("ACTION", form.GetAction()) + Attr("METHOD", form.GetMethod()) +
           Attr("ENCTYPE", form.GetEncType()) + Attr("TARGET", form.GetTarget()) + ">" + CRLF;
  }
  if (DetectFormElement(&table)) return "<FORM>" + CRLF;
  return {};
}

std::string CloseFormDef(const TTable& table) {
  if (table.Form.IsSet() || DetectFormElement(&table)) return "</FORM>" + CRLF;
  return {};
}

std::string GenerateTableTags(const TTable& t) {
  std::string out = "<TABLE";
  if (t.GetBorder() >= 0) out += " BORDER=" + std::to_string(t.GetBorder());
  AppendSizes(out, t, false);
  if (!t.GetAlign().empty()) out += " ALIGN=" + Unquoted(t.GetAlign());
  if (t.GetCellPadding() != -1) out += " CELLPADDING=" + std::to_string(t.GetCellPadding());
  if (t.GetCellSpacing() != -1) out += " CELLSPACING=" + std::to_string(t.GetCellSpacing());
  AppendColours(out, t);
  out += ">" + CRLF;
  if (!t.GetCaption().empty()) {
    out += "<CAPTION ";
    if (!t.GetCaptionAlign().empty()) out += " ALIGN=" + Unquoted(t.GetCaptionAlign());
    out += ">" + t.GetCaption() + "</CAPTION>" + CRLF;
  }
  if (!t.GetLooseText().empty()) out += t.GetLooseText() + CRLF;
  return out;
}

std::string CompileToHTML(TTable& table, const std::string& tableFile) {
  std::string out = table.GetTextBefore();
  out += GenerateFormDef(table);
  out += GenerateTableTags(table);
  for (TRow* row : table.Rows) out += GenerateRowTags(*row, tableFile);
  out += "</TABLE>" + CRLF;
  out += CloseFormDef(table);
  out += table.GetTextAfter();
  return out;
}

std::string GenerateRowTags(TRow& row, const std::string& tableFile) {
  std::string out = "<TR>" + row.GetLooseText();
  for (const std::string& tag : row.ExtraTags) out += tag;
  out += CRLF;
  for (TCell* cell : row.Cells) out += GenerateCellTags(*cell, tableFile);
  out += "</TR>" + CRLF;
  return out;
}

std::string GenerateCellTags(TCell& c, const std::string& tableFile) {
  // Header cells are written as TD like every other cell.
  std::string out = TAB + "<TD";
  AppendSizes(out, c, true);
  if (c.GetColSpan() > 1) out += " COLSPAN=" + Quoted(std::to_string(c.GetColSpan()));
  if (c.GetRowSpan() > 1) out += " ROWSPAN=" + Quoted(std::to_string(c.GetRowSpan()));
  if (!c.GetAlign().empty()) out += " ALIGN=" + Unquoted(c.GetAlign());
  if (!c.GetVAlign().empty()) out += " VALIGN=" + Unquoted(c.GetVAlign());
  if (c.GetNoWrap()) out += " NOWRAP";
  AppendColours(out, c);
  out += ">";
  for (QWidget* object : c.Objects()) out += GenerateObjectTags(object, tableFile);
  out += "</TD>" + CRLF;
  return out;
}

std::string GenerateObjectTags(QWidget* object, const std::string& tableFile) {
  TCellObject* o = AsCellObject(object);
  if (!o) return {};
  switch (o->Kind()) {
    case ObjectKind::Unknown: return GenerateUnknownTags(static_cast<TUnknown&>(*object));
    case ObjectKind::Text: return GenerateTextTags(static_cast<THTMLText&>(*object));
    case ObjectKind::URL: return GenerateURLTags(static_cast<TURL&>(*object));
    case ObjectKind::HTMLImage:
      return GenerateImageTags(static_cast<THTMLImage&>(*object), tableFile);
    case ObjectKind::TextBox: return GenerateTextBoxTags(static_cast<TCTextBox&>(*object));
    case ObjectKind::ListBox: return GenerateListBoxTags(static_cast<TCListBox&>(*object));
    case ObjectKind::Radio: return GenerateRadioButtonTags(static_cast<TCRadioButton&>(*object));
    case ObjectKind::CheckBox: return GenerateCheckBoxTags(static_cast<TCCheckBox&>(*object));
    case ObjectKind::TextArea: return GenerateTextAreaTags(static_cast<TCTextArea&>(*object));
    case ObjectKind::ResetButton: return GenerateResetTags(static_cast<TCResetButton&>(*object));
    case ObjectKind::SubmitButton:
      return GenerateSubmitTags(static_cast<TCSubmitButton&>(*object));
    case ObjectKind::Password: return GeneratePasswordTags(static_cast<TCPassword&>(*object));
    case ObjectKind::Hidden: return GenerateHiddenTags(static_cast<TCHidden&>(*object));
    case ObjectKind::Image: return GenerateFImageTags(static_cast<TCImage&>(*object));
  }
  return {};
}

std::string GenerateTextTags(const THTMLText& t) {
  const Style s = StyleOf(t, t.GetHTMLColor().empty() ? std::string() : ColourText(t.GetHTMLColor()),
                          t.GetUnderline());
  return OpenStyle(s) + t.Caption() + CloseStyle(s) + " ";
}

std::string GenerateURLTags(const TURL& u) {
  // The link's colour keeps the "#" it was read with; a link has no underline flag.
  const Style s = StyleOf(u, u.GetHTMLColor(), false);
  std::string out = OpenStyle(s) + "<A HREF=" + Quoted(u.GetHref());
  if (!u.GetTarget().empty()) out += " Target=" + Quoted(u.GetTarget());
  out += ">" + u.GetLinkText() + "</A>";
  return out + CloseStyle(s) + " ";
}

std::string GenerateImageTags(THTMLImage& img, const std::string& tableFile) {
  std::string out;
  if (!img.GetHref().empty()) out += "<A HREF=" + Unquoted(img.GetHref()) + ">";
  out += "<IMG";
  // A picture still addressed by its local path gets its URL, relative to the
  // table file when there is one, and keeps it. A picture with no file at all
  // has nothing to address. With one root, the reference relative to the
  // table file's folder is the same whether made from the two paths or from
  // their file URLs; a path that cannot be made relative keeps its file URL.
  const std::string& local = img.GetLocalFile();
  if (!local.empty() && img.GetSrc() == local) {
    std::string url = vorrel::PathToURL(local);
    if (!tableFile.empty()) {
      const std::string relative = vorrel::MakeRelativePath(tableFile, local);
      if (relative != local) url = relative;
    }
    img.SetSrc(url);
  }
  out += Attr("SRC", img.GetSrc());
  out += Attr("ALT", img.GetAlt());
  if (img.GetImgWidth() != -1) out += " WIDTH=" + std::to_string(img.GetImgWidth());
  if (img.GetImgHeight() != -1) out += " HEIGHT=" + std::to_string(img.GetImgHeight());
  if (img.GetBorder() != -1) out += " BORDER=" + std::to_string(img.GetBorder());
  if (img.GetVSpace() != -1) out += " VSPACE=" + std::to_string(img.GetVSpace());
  if (img.GetHSpace() != -1) out += " HSPACE=" + std::to_string(img.GetHSpace());
  if (!img.GetImgAlign().empty()) out += " ALIGN=" + Unquoted(img.GetImgAlign());
  if (img.GetIsMap()) out += " ISMAP";
  out += ">";
  if (!img.GetHref().empty()) out += img.GetLinkText() + "</A>";
  return out + " ";
}

std::string GenerateUnknownTags(const TUnknown& element) { return element.SourceMemo->Text(); }

std::string GenerateTextBoxTags(const TCTextBox& b) {
  std::string out = ControlStart + "<INPUT TYPE=" + Quoted("text") + " NAME=" +
                    Quoted(b.GetHTMLName()) + " ";
  if (!b.GetHTMLSize().empty()) out += "SIZE=" + Quoted(b.GetHTMLSize()) + " ";
  if (!b.GetHTMLMaxLength().empty()) out += "MAXLENGTH=" + Quoted(b.GetHTMLMaxLength()) + " ";
  if (!b.GetHTMLValue().empty()) out += "VALUE=" + Quoted(b.GetHTMLValue());
  return out + ">";
}

std::string GenerateListBoxTags(const TCListBox& l) {
  std::string out = ControlStart + "<SELECT NAME=" + Quoted(l.GetHTMLName()) + " ";
  if (l.GetHTMLMultiple()) out += " MULTIPLE ";
  if (!l.GetHTMLSize().empty()) out += "SIZE=" + Quoted(l.GetHTMLSize());
  out += ">";
  for (const TOptions& o : l.GetOptions()) {
    if (o.Text.empty() && o.Value.empty() && !o.Selected) continue;
    out += ControlStart + "<OPTION" + Attr("VALUE", o.Value);
    if (o.Selected) out += " SELECTED";
    out += ">" + o.Text;
  }
  return out + "</SELECT>";
}

namespace {

std::string CheckInput(const char* type, const TCheckFields& f) {
  std::string out =
      ControlStart + "<INPUT TYPE=" + Quoted(type) + "  NAME=" + Quoted(f.GetHTMLName()) + " ";
  if (!f.GetHTMLValue().empty()) out += " VALUE=" + Quoted(f.GetHTMLValue()) + " ";
  if (f.GetHTMLChecked()) out += "CHECKED";
  return out + ">";
}

}  // namespace

std::string GenerateRadioButtonTags(const TCRadioButton& r) {
  return CheckInput("radio", r);
}

std::string GenerateCheckBoxTags(const TCCheckBox& c) {
  return CheckInput("checkbox", c);
}

std::string GenerateTextAreaTags(const TCTextArea& a) {
  std::string out = ControlStart + "<TEXTAREA " + " NAME=" + Quoted(a.GetHTMLName()) + " ";
  if (!a.GetHTMLRows().empty()) out += " ROWS=" + Quoted(a.GetHTMLRows()) + " ";
  if (!a.GetHTMLCols().empty()) out += " COLS=" + Quoted(a.GetHTMLCols()) + " ";
  return out + ">" + a.GetInitialText() + "</TEXTAREA>";
}

std::string GenerateResetTags(const TCResetButton& r) {
  return ControlStart + "<INPUT TYPE=" + Quoted("reset") + Attr("VALUE", r.GetHTMLValue()) + ">";
}

std::string GenerateSubmitTags(const TCSubmitButton& s) {
  return ControlStart + "<INPUT TYPE=" + Quoted("submit") + Attr("NAME", s.GetHTMLName()) +
         Attr("VALUE", s.GetHTMLValue()) + ">";
}

std::string GeneratePasswordTags(const TCPassword& p) {
  return ControlStart + "<INPUT TYPE=" + Quoted("password") + Attr("NAME", p.GetHTMLName()) +
         Attr("SIZE", p.GetHTMLSize()) + Attr("MAXLENGTH", p.GetHTMLMaxLength()) +
         Attr("VALUE", p.GetHTMLValue()) + ">";
}

std::string GenerateHiddenTags(const TCHidden& h) {
  return ControlStart + "<INPUT TYPE=" + Quoted("hidden") + Attr("NAME", h.HTMLName) +
         Attr("VALUE", h.HTMLValue) + ">";
}

std::string GenerateFImageTags(const TCImage& i) {
  // SRC is written even when empty.
  return ControlStart + "<INPUT TYPE=" + Quoted("image") + Attr("NAME", i.GetHTMLName()) +
         " SRC=" + Quoted(i.GetHTMLSrc()) + ">";
}

}  // namespace tableform
