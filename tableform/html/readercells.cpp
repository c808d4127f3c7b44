// The cell-contents part of the HTML table reader: the texts, links,
// pictures and form controls of one cell, its raw element, and the table's
// FORM definition.
#include <sys/stat.h>

#include <algorithm>

#include <QByteArray>
#include <QFont>
#include <QImage>

#include "common/paths.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"
#include "platform/dialogs.h"
#include "tableform/html/picturefiles.h"
#include "tableform/html/pictureloader.h"
#include "tableform/html/reader_p.h"
#include "tableform/html/writer.h"
#include "tableform/model/fontsizes.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/listbox.h"
#include "tableform/model/unknown.h"
#include "tableform/model/url.h"
#include "tableform/routines.h"

namespace tableform {

using vorrel::StringList;

namespace {

using reader::Attribute;
using reader::TagAttributes;
using reader::Taken;
using reader::TagName;
using Attributes = std::vector<vorrel::HTMLAttribute>;
using reader::UpperCase;

constexpr int DefaultPoints = 11;

// The style elements whose start and end tags a cell may hold around texts
// and links; any other element makes the cell a raw element.
const char* const StyleNames[] = {"B",   "I",  "U",     "SUP",    "SUB",  "BIG",
                                  "EM",  "SMALL", "STRONG", "BLINK"};

// The index of a style name in StyleNames, or -1.
int StyleIndex(const std::string& name) {
  for (int i = 0; i < int(std::size(StyleNames)); ++i)
    if (name == StyleNames[i]) return i;
  return -1;
}

template <class Styles>
bool NoStyleOpen(const Styles& open) {
  return open.fonts.empty() && std::all_of(open.count.begin(), open.count.end(), [](int n) { return n == 0; });
}

// The styles of a run: those of the style elements open around it, the
// latest FONT attribute winning.
struct RunStyle {
  bool hasFace = false, hasSize = false, hasColour = false;
  std::string face, size, colour;
  bool b = false, i = false, u = false, sup = false, sub = false, big = false, em = false,
       small = false, strong = false, blink = false;
};

TBevel ObjectBevel() {
  TBevel bevel;
  bevel.StyleInner = TBevelCut::Lowered;
  bevel.StyleOuter = TBevelCut::Raised;
  return bevel;
}

// What the canvas shows for a COLOR value, with or without its "#".
TColor DisplayColour(const std::string& value) {
  return CanvasColour(!value.empty() && value[0] == '#' ? value.substr(1) : value);
}

std::string WithoutHash(const std::string& v) {
  return !v.empty() && v[0] == '#' ? v.substr(1) : v;
}

// The attributes of the start tag at the head of an element's text.
Attributes StartTagAttributes(const std::string& element) {
  return TagAttributes(element.substr(0, reader::TagEnd(element, 0)));
}

// Whitespace as the reader counts it: the characters up to the blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

void SetFont(QWidget& w, const RunStyle& s, bool underline) {
  QFont f = w.font();
  f.setPointSize(s.hasSize ? HTMLSizeToPoints(s.size) : DefaultPoints);
  if (s.hasFace) f.setFamily(QString::fromStdString(s.face));
  f.setBold(s.b);
  f.setItalic(s.i);
  f.setUnderline(underline);
  w.setFont(f);
}

// FACE, SIZE and the style flags of a run onto a text (every flag as the run
// has it) or a link (flags only set, as each run of a link adds its own).
void ApplyStyle(TFontAttributes& f, const RunStyle& s, bool every) {
  if (s.hasFace) f.SetFace(s.face);
  if (s.hasSize) f.SetHTMLSize(s.size);
  const std::pair<bool, void (TFontAttributes::*)(bool)> flags[] = {
      {s.b, &TFontAttributes::SetBold},     {s.i, &TFontAttributes::SetItalic},
      {s.sup, &TFontAttributes::SetSup},    {s.sub, &TFontAttributes::SetSub},
      {s.big, &TFontAttributes::SetBig},    {s.em, &TFontAttributes::SetEm},
      {s.small, &TFontAttributes::SetSmall}, {s.strong, &TFontAttributes::SetStrong},
      {s.blink, &TFontAttributes::SetBlink}};
  for (const auto& [on, set] : flags)
    if (on || every) (f.*set)(on);
}

}  // namespace

namespace reader {

int TTableReader::NextCounter(ObjectKind kind) {
  // Text boxes, reset and submit buttons and image inputs share the
  // editor's counters with the objects dropped from the palette.
  const bool shared = kind == ObjectKind::TextBox || kind == ObjectKind::ResetButton ||
                      kind == ObjectKind::SubmitButton || kind == ObjectKind::Image;
  int& counter = shared && env_.ObjectNameCounters ? (*env_.ObjectNameCounters)[size_t(kind)]
                                                   : counters_[size_t(kind)];
  return counter++;
}

template <class T>
T* TTableReader::Place(CellState& st, const std::string& name) {
  T* object = new T(contentCell_->ForePanel);
  if (!name.empty()) object->setObjectName(QString::fromStdString(name));
  st.made.emplace_back(object);
  DropStyleTags(st);
  // The object takes the named anchors met since the latest object, and
  // follows that object in the page (or begins the cell, taking its lead).
  object->AnchorBefore = std::move(st.anchors);
  st.anchors.clear();
  TReadBlanks& blanks = object->Blanks;
  blanks.Read = true;
  if (TCellObject* latest = AsCellObject(st.latest.data())) {
    blanks.Previous = st.latest;
    latest->Blanks.Next = object;
  } else {
    blanks.First = true;
    blanks.Before = std::move(st.lead);
    st.lead.clear();
  }
  st.latest = object;
  return object;
}

void TTableReader::Blanks(CellState& st, const std::string& blanks) {
  if (blanks.empty()) return;
  if (!st.anchors.empty()) st.anchors += blanks;
  else if (TCellObject* latest = AsCellObject(st.latest.data())) latest->Blanks.After += blanks;
  else st.lead += blanks;
}

void TTableReader::DropStyleTags(CellState& st) {
  st.styleTags.clear();
  st.styleTagsClean = true;
  st.styleTagsMixed = false;
  st.closing = nullptr;
}

void TTableReader::StyleTag(CellState& st, const std::string& tag, bool closing, bool clean) {
  if (st.inLink) return;  // the link's own
  if (closing && st.closing && st.styleTags.empty()) {
    TStyleAsRead& read = st.closing->StyleAsRead;
    read.Close += tag;
    if (NoStyleOpen(st.styles)) {
      read.Kept = true;  // its tags open and close its own style and nothing more
      st.closing = nullptr;
    }
    return;
  }
  st.closing = nullptr;
  if (st.styleTags.empty()) st.styleTagsClean = clean;
  st.styleTags += tag;
  if (closing) st.styleTagsMixed = true;
}

void TTableReader::AnchorTag(CellState& st, const std::string& tag, bool closing) {
  // Style tags on either side of an anchor are not the next text's alone.
  st.closing = nullptr;
  if (!st.styleTags.empty()) st.styleTagsMixed = true;
  // An anchor's start tag waits for the object after it; its end tag
  // follows the object inside it, or waits with its start tag when the
  // anchor holds none.
  TCellObject* latest = AsCellObject(st.latest.data());
  if (closing && st.anchors.empty() && latest) latest->AnchorAfter += tag;
  else st.anchors += tag;
}

void TTableReader::Unthread(CellState& st, QWidget* object) {
  TCellObject* gone = AsCellObject(object);
  if (!gone) return;
  const TReadBlanks b = gone->Blanks;
  TCellObject* next = AsCellObject(b.Next.data());
  if (next) {
    next->Blanks.Previous = b.Previous;
    next->Blanks.First = b.First;
    next->Blanks.Before = b.Before + next->Blanks.Before;
    next->AnchorBefore = gone->AnchorBefore + next->AnchorBefore;
  }
  if (TCellObject* previous = AsCellObject(b.Previous.data())) {
    previous->Blanks.Next = b.Next;
    if (!next) previous->Blanks.Last = b.Last;
  }
  if (st.latest.data() == object) st.latest = b.Previous;
}

void TTableReader::EndContents(CellState& st) {
  TCellObject* latest = AsCellObject(st.latest.data());
  if (!st.anchors.empty()) {
    if (latest) {
      latest->AnchorAfter += st.anchors;
    } else {
      // A cell that holds only named anchors keeps them as one raw element.
      const std::string number = std::to_string(NextCounter(ObjectKind::Unknown));
      auto* raw = Place<TUnknown>(st, "rUNKNOWNBACK" + number);
      raw->CaptionLabel->setObjectName(QString::fromStdString("rUNKNOWNLabel" + number));
      raw->SourceMemo->setObjectName(QString::fromStdString("rUNKNOWNMEMO" + number));
      raw->SourceMemo->SetText(raw->AnchorBefore);
      raw->AnchorBefore.clear();
      latest = raw;
    }
    st.anchors.clear();
  }
  if (latest) latest->Blanks.Last = true;
}

void TTableReader::ParseCellContents(const std::string& cellText, size_t closeAt) {
  CellState st;
  // A cell that turns out to be a raw element keeps its FORM tags in its
  // HTML: what they gave the table's FORM definition is taken back.
  const TCForm formBefore = table_.Form;
  const int formCountBefore = formCount_;
  const std::string firstFormBefore = firstFormTag_;
  auto raw = [&] {
    table_.Form = formBefore;
    formCount_ = formCountBefore;
    firstFormTag_ = firstFormBefore;
    RawElement(st, cellText, closeAt);
  };
  const size_t n = cellText.size();
  size_t pos = NextTag(cellText, 0);
  while (pos < n) {
    const size_t end = TagEnd(cellText, pos);
    if (!CellTag(st, cellText, pos, end, cellText.substr(pos, end - pos))) return raw();
    // A text area's text holds no tags: the next one is its end tag.
    size_t next = st.textAreaStart == pos ? TextAreaTextEnd(cellText, end) : NextTag(cellText, end);
    if (next == std::string::npos) next = n;
    if (st.selectStart == std::string::npos && st.textAreaStart == std::string::npos && next > end) {
      // The run's blanks at either end are the blanks between objects.
      size_t from = end, to = next;
      while (from < to && IsBlank(cellText[from])) ++from;
      while (to > from && IsBlank(cellText[to - 1])) --to;
      Blanks(st, cellText.substr(end, from - end));
      ParseText(st, cellText.substr(from, to - from));
      Blanks(st, cellText.substr(to, next - to));
    }
    pos = next;
  }
  // A SELECT or TEXTAREA the cell leaves open makes no control: the cell is
  // kept as written instead of losing the element.
  if (st.selectStart != std::string::npos || st.textAreaStart != std::string::npos) return raw();
  LinkEnd(st);  // a link the cell leaves open ends with the cell
  EndContents(st);
}

bool TTableReader::CellTag(CellState& st, const std::string& cellText, size_t at, size_t end,
                           const std::string& tag) {
  const TagName t = NameOfTag(tag);
  // The text of a TEXTAREA is its initial text, tags and all.
  if (st.textAreaStart != std::string::npos && !(t.name == "TEXTAREA" && t.closing)) return true;
  const std::string upper = UpperCase(vorrel::Trim(tag));
  const int style = StyleIndex(t.name);
  const bool styleTag = t.name == "FONT" || (style >= 0 && (t.closing || upper == "<" + t.name + ">"));
  const bool clean = NoStyleOpen(st.styles);
  if (t.name == "A") {
    if (t.closing) {
      // Outside a link, an end tag (a named anchor's, or a stray one) is
      // kept as written, where it stands.
      if (st.inLink) LinkEnd(st);
      else AnchorTag(st, tag, true);
    } else {
      const Attributes attributes = TagAttributes(tag);
      const bool href = std::any_of(attributes.begin(), attributes.end(),
                                    [](const vorrel::HTMLAttribute& a) { return Taken(a).name == "HREF"; });
      if (href) {
        LinkStart(st, attributes);
      } else {
        // A named anchor is no link: it is kept as written, where it stands.
        LinkEnd(st);
        AnchorTag(st, tag, false);
      }
    }
  } else if (t.name == "IMG") {
    if (!t.closing) Picture(st, TagAttributes(tag));
  } else if (t.name == "FORM") {
    if (!t.closing) FormDefinition(tag);
  } else if (t.name == "INPUT" && !t.closing) {
    FormControl(st, tag);
  } else if (t.name == "SELECT") {
    if (!t.closing) {
      st.selectStart = at;
    } else if (st.selectStart != std::string::npos) {
      ParseSelect(st, cellText.substr(st.selectStart, end - st.selectStart));
      st.selectStart = std::string::npos;
    }
  } else if (t.name == "OPTION" && !t.closing && st.selectStart != std::string::npos) {
    // read with its list
  } else if (t.name == "TEXTAREA") {
    if (!t.closing) {
      st.textAreaStart = at;
    } else if (st.textAreaStart != std::string::npos) {
      ParseTextArea(st, cellText.substr(st.textAreaStart, end - st.textAreaStart));
      st.textAreaStart = std::string::npos;
    }
  } else if (t.name == "TD" || t.name == "TH") {
    // the cell's own tags
  } else if (t.name == "FONT" && !t.closing) {
    OpenStyles::Font font{false, false, false};
    std::string face, size, colour;
    for (const vorrel::HTMLAttribute& read : TagAttributes(tag)) {
      const Attribute a = Taken(read);
      if (!a.hasValue) continue;
      st.fontAttributes.push_back(read);
      if (a.name == "FACE") font.face = true, face = a.value;
      else if (a.name == "SIZE") font.size = true, size = a.value;
      else if (a.name == "COLOR") font.colour = true, colour = a.value;
    }
    if (font.face) st.styles.faces.push_back(face);
    if (font.size) st.styles.sizes.push_back(size);
    if (font.colour) st.styles.colours.push_back(colour);
    st.styles.fonts.push_back(font);
  } else if (t.name == "FONT") {
    // Ends the latest FONT, and with it that FONT's attributes, which are
    // the latest of their kind.
    if (!st.styles.fonts.empty()) {
      const OpenStyles::Font font = st.styles.fonts.back();
      st.styles.fonts.pop_back();
      if (font.face) st.styles.faces.pop_back();
      if (font.size) st.styles.sizes.pop_back();
      if (font.colour) st.styles.colours.pop_back();
    }
  } else if (style >= 0 && t.closing) {
    if (st.styles.count[size_t(style)] > 0) --st.styles.count[size_t(style)];
  } else if (style >= 0 && upper == "<" + t.name + ">") {
    ++st.styles.count[size_t(style)];
  } else {
    return false;
  }
  if (styleTag) StyleTag(st, tag, t.closing, clean);
  return true;
}

void TTableReader::ParseText(CellState& st, const std::string& run) {
  if (run.empty()) return;
  const OpenStyles& open = st.styles;
  RunStyle s;
  if ((s.hasFace = !open.faces.empty())) s.face = open.faces.back();
  if ((s.hasSize = !open.sizes.empty())) s.size = open.sizes.back();
  if ((s.hasColour = !open.colours.empty())) s.colour = open.colours.back();
  bool* const flags[] = {&s.b, &s.i, &s.u, &s.sup, &s.sub, &s.big, &s.em, &s.small, &s.strong, &s.blink};
  for (size_t k = 0; k < std::size(flags); ++k) *flags[k] = open.count[k] > 0;

  if (st.inLink && st.link) {
    DropStyleTags(st);
    // Every run of the link is its text, joined by one blank.
    TURL& link = *st.link;
    std::vector<vorrel::HTMLAttribute>& spellings = link.KeptAttributes.Spellings;
    spellings.insert(spellings.end(), st.fontAttributes.begin(), st.fontAttributes.end());
    link.SetLinkText(link.GetLinkText().empty() ? run : link.GetLinkText() + " " + run);
    link.SetCaption(link.GetLinkText());
    // A link's attributes and flags only ever go on: each run may add its own.
    ApplyStyle(link, s, false);
    if (s.hasColour) {
      link.SetHTMLColor(s.colour);  // as written, "#" included
      link.SetFontColor(DisplayColour(s.colour));
    }
    RunStyle shown = s;
    shown.b = link.GetBold();
    shown.i = link.GetItalic();
    if (!s.hasFace && !link.GetFace().empty()) shown.hasFace = true, shown.face = link.GetFace();
    if (!s.hasSize && !link.GetHTMLSize().empty())
      shown.hasSize = true, shown.size = link.GetHTMLSize();
    SetFont(link, shown, true);
    return;
  }

  // The style tags right before the run are its own when no style was open
  // before them and they only open.
  const std::string styleTags = st.styleTagsClean && !st.styleTagsMixed ? st.styleTags : std::string();
  THTMLText* text = Place<THTMLText>(st, "HTMLLabel" + std::to_string(NextCounter(ObjectKind::Text)));
  text->resize(LabelObjectWidth, text->height());
  text->SetMultiLine(true);
  text->SetBevel(ObjectBevel());
  ApplyStyle(*text, s, true);
  if (s.hasColour) {
    text->SetHTMLColor(WithoutHash(s.colour));
    text->SetFontColor(DisplayColour(s.colour));
  }
  text->SetUnderline(s.u);
  text->KeptAttributes.Spellings = st.fontAttributes;
  SetFont(*text, s, s.u);
  text->SetCaption(run);
  if (!styleTags.empty()) {
    text->StyleAsRead.Open = styleTags;
    text->StyleAsRead.Style = TextStyleTags(*text);
    st.closing = text;  // kept once the tags after it close what these opened
  }
}

void TTableReader::LinkStart(CellState& st, const Attributes& attributes) {
  LinkEnd(st);  // a link still open ends where the next one begins
  TURL* link = Place<TURL>(st, "READURL" + std::to_string(NextCounter(ObjectKind::URL)));
  link->resize(LabelObjectWidth, link->height());
  link->SetMultiLine(true);
  link->SetBevel(ObjectBevel());
  link->SetCaption("");
  SetFont(*link, RunStyle{}, true);
  for (const vorrel::HTMLAttribute& read : attributes) {
    const Attribute a = Taken(read);
    if (!a.hasValue) continue;
    if (a.name == "HREF") link->SetHref(a.value);
    else if (a.name == "NAME") link->SetLinkName(a.value);
    else if (a.name == "TARGET") link->SetTarget(a.value);
    else if (a.name == "REL") link->SetRel(a.value);
    else if (a.name == "REV") link->SetRev(a.value);
    else if (a.name == "TITLE") link->SetTitle(a.value);
  }
  link->KeptAttributes = AttributesNotWritten(attributes, LinkStartTag(*link));
  // Styles opened only inside the A are written there again.
  link->SetStyleInside(NoStyleOpen(st.styles));
  st.linkAttributes = attributes;
  st.link = link;
  st.inLink = true;
  st.pictureTookLink = false;
}

void TTableReader::LinkEnd(CellState& st) {
  if (!st.inLink) return;  // a stray "</A>" touches nothing
  st.inLink = false;
  // A picture read inside a link with an address carries it: the link
  // object goes. A link without one (a named anchor) keeps its text itself.
  if (st.pictureTookLink && st.lastPicture && st.link) {
    st.lastPicture->SetLinkText(st.link->GetLinkText());
    Unthread(st, st.link.data());
    delete st.link.data();
  }
  st.pictureTookLink = false;
  st.link = nullptr;
}

void TTableReader::Picture(CellState& st, const Attributes& attributes) {
  THTMLImage* image =
      Place<THTMLImage>(st, "READHTMLImage" + std::to_string(NextCounter(ObjectKind::HTMLImage)));
  if (st.inLink && st.link && !st.link->GetHref().empty()) {
    image->SetHref(st.link->GetHref());
    st.pictureTookLink = true;
  }
  int n = 0;
  for (const vorrel::HTMLAttribute& read : attributes) {
    const Attribute a = Taken(read);
    const std::string number = vorrel::Trim(a.value);
    if (a.name == "SRC") image->SetSrc(a.value);
    else if (a.name == "ALIGN") image->SetParsedAlign(a.value);
    else if (a.name == "ALT") image->SetAlt(a.value);
    else if (a.name == "BORDER") { if (ParseDecimal(number, n)) image->SetBorder(n); }
    else if (a.name == "HEIGHT") { if (ParseDecimal(number, n)) image->SetImgHeight(n); }
    else if (a.name == "WIDTH") { if (ParseDecimal(number, n)) image->SetImgWidth(n); }
    else if (a.name == "HSPACE") { if (ParseDecimal(number, n)) image->SetHSpace(n); }
    else if (a.name == "VSPACE") { if (ParseDecimal(number, n)) image->SetVSpace(n); }
    else if (a.name == "ISMAP") image->SetIsMap(true);
    else if (a.name == "USEMAP") image->SetUseMap(a.value);
  }
  image->SetSrcAsRead(image->GetSrc());
  image->KeptAttributes = AttributesNotWritten(attributes, PictureTag(*image, image->GetSrc()));
  if (!image->GetHref().empty())
    image->LinkAttributes = AttributesNotWritten(st.linkAttributes, PictureLinkStartTag(*image));
  image->SetLocalFile(LoadPicture(*image, image->GetSrc()));
  st.lastPicture = image;
}

std::string TTableReader::LoadPicture(TImageControl& image, const std::string& value) const {
  std::string file = PictureFile(value, env_.TableFile);
  if (!platform::FileExists(file)) file.clear();
  if (env_.Pictures)
    env_.Pictures->Load(image, file);
  else
    ShowPictureFile(image, file);
  return file;
}

namespace {

// Each attribute of the tag as name (upper case), trimmed value and the attribute as taken.
template <class Take>
void EachAttribute(const Attributes& attributes, Take take) {
  for (const vorrel::HTMLAttribute& read : attributes) {
    const Attribute a = Taken(read);
    take(a.name, vorrel::Trim(a.value), a);
  }
}

// A check box or radio button: NAME, VALUE, CHECKED; ticked as CHECKED says.
template <class Box>
void ReadCheck(Box& box, const Attributes& attributes) {
  box.resize(10, box.height());
  box.setText(QString());
  EachAttribute(attributes, [&](const std::string& name, const std::string& v, const Attribute&) {
    if (name == "NAME") box.SetHTMLName(v);
    else if (name == "VALUE") box.SetHTMLValue(v);
    else if (name == "CHECKED") box.SetHTMLChecked(true);
  });
  box.setChecked(box.GetHTMLChecked());
}

// A text or password box, read-only: NAME, SIZE, MAXLENGTH, VALUE (also its
// text, untrimmed).
template <class Box>
void ReadTextInput(Box& box, const Attributes& attributes) {
  box.SetText("");
  box.setReadOnly(true);
  EachAttribute(attributes, [&](const std::string& name, const std::string& v, const Attribute& a) {
    if (name == "NAME") box.SetHTMLName(v);
    else if (name == "VALUE") box.SetHTMLValue(v), box.SetText(a.value);
    else if (name == "SIZE") box.SetHTMLSize(v);
    else if (name == "MAXLENGTH") box.SetHTMLMaxLength(v);
  });
}

// A reset or submit button: a bevelled panel of 75 by 25 with its caption.
void SetUpButton(TBevelPanel& button, const char* caption) {
  button.SetCaption(caption);
  button.SetBevel(TBevel{});
  button.resize(75, 25);
}

}  // namespace

void TTableReader::FormControl(CellState& st, const std::string& tag) {
  const Attributes attributes = TagAttributes(tag);
  std::string type;
  for (const vorrel::HTMLAttribute& read : attributes) {
    const Attribute a = Taken(read);
    if (a.hasValue && a.name == "TYPE") type = UpperCase(vorrel::Trim(a.value));
  }
  // Each control reads only its own tag's attributes.
  const size_t madeBefore = st.made.size();
  auto number = [this](ObjectKind kind) { return std::to_string(NextCounter(kind)); };
  if (type == "CHECKBOX") {
    ReadCheck(*Place<TCCheckBox>(st, "READCheckBox" + number(ObjectKind::CheckBox)), attributes);
  } else if (type == "TEXT") {
    ReadTextInput(*Place<TCTextBox>(st, "ReadTextBox" + number(ObjectKind::TextBox)), attributes);
  } else if (type == "RADIO") {
    ReadCheck(*Place<TCRadioButton>(st, "ReadRadio" + number(ObjectKind::Radio)), attributes);
  } else if (type == "RESET") {
    auto* reset = Place<TCResetButton>(st, "ReadReset" + number(ObjectKind::ResetButton));
    SetUpButton(*reset, "Reset");
    EachAttribute(attributes, [&](const std::string& name, const std::string& v, const Attribute&) {
      if (name == "VALUE") reset->SetHTMLValue(v);
    });
  } else if (type == "SUBMIT") {
    auto* submit = Place<TCSubmitButton>(st, "ReadSubmit" + number(ObjectKind::SubmitButton));
    SetUpButton(*submit, "Submit");
    EachAttribute(attributes, [&](const std::string& name, const std::string& v, const Attribute&) {
      if (name == "NAME") submit->SetHTMLName(v);
      else if (name == "VALUE") submit->SetHTMLValue(v), submit->SetCaption(v);
    });
  } else if (type == "PASSWORD") {
    auto* box = Place<TCPassword>(st, "ReadPassword" + number(ObjectKind::Password));
    box->SetPasswordChar('*');
    ReadTextInput(*box, attributes);
  } else if (type == "HIDDEN") {
    NextCounter(ObjectKind::Hidden);
    auto* hidden = Place<TCHidden>(st, "");
    hidden->SetText("");
    hidden->setReadOnly(true);
    EachAttribute(attributes, [&](const std::string& name, const std::string& v, const Attribute&) {
      if (name == "NAME") hidden->HTMLName = v;
      else if (name == "VALUE") hidden->HTMLValue = v, hidden->SetText(v);
    });
  } else if (type == "IMAGE") {
    auto* image = Place<TCImage>(st, "ReadImage" + number(ObjectKind::Image));
    EachAttribute(attributes, [&](const std::string& name, const std::string& v, const Attribute&) {
      if (name == "NAME") image->SetHTMLName(v);
      else if (name == "SRC") image->SetHTMLSrc(v);
    });
    LoadPicture(*image, image->GetHTMLSrc());
  }
  // any other TYPE, or none, makes nothing
  if (st.made.size() > madeBefore) KeepUnwritten(st.made.back(), attributes);
}

void TTableReader::KeepUnwritten(QWidget* control, const std::vector<vorrel::HTMLAttribute>& attributes) {
  if (TCellObject* object = AsCellObject(control))
    object->KeptAttributes = AttributesNotWritten(attributes, ControlElement(control));
}

void TTableReader::ParseSelect(CellState& st, const std::string& element) {
  auto* list = Place<TCListBox>(st, "ReadList" + std::to_string(NextCounter(ObjectKind::ListBox)));
  // NAME, SIZE and MULTIPLE come from the SELECT tag, never from an option's text.
  const Attributes selectAttributes = StartTagAttributes(element);
  for (const vorrel::HTMLAttribute& read : selectAttributes) {
    const Attribute a = Taken(read);
    if (a.name == "NAME" && a.hasValue) list->SetHTMLName(vorrel::Trim(a.value));
    else if (a.name == "SIZE" && a.hasValue) list->SetHTMLSize(vorrel::Trim(a.value));
    else if (a.name == "MULTIPLE") list->SetHTMLMultiple(true);
  }
  std::vector<vorrel::HTMLAttribute> optionValues;  // as read
  const std::string upper = UpperCase(element);
  size_t p = upper.find("<OPTION", reader::TagEnd(element, 0));
  while (p != std::string::npos) {
    const size_t tagEnd = reader::TagEnd(element, p);
    size_t next = NextTag(element, tagEnd);
    if (next == std::string::npos) next = element.size();
    const std::string tag = element.substr(p, tagEnd - p);
    if (NameOfTag(tag).name == "OPTION") {
      TOptions option;
      const Attributes attributes = TagAttributes(tag);
      for (const vorrel::HTMLAttribute& read : attributes) {
        const Attribute a = Taken(read);
        if (a.name == "VALUE" && a.hasValue) {
          option.Value = vorrel::Trim(a.value);  // case as written
          optionValues.push_back(read);
        }
        else if (a.name == "SELECTED") option.Selected = true;
      }
      const size_t textStart = p + tag.size();
      if (textStart <= next) option.Text = vorrel::Trim(element.substr(textStart, next - textStart));
      const std::string afterName = element.substr(p + 7, next - (p + 7));
      if (!option.Value.empty() || !afterName.empty() || option.Selected) list->AddOption(option);
    }
    p = upper.find("<OPTION", next);
  }
  KeepUnwritten(list, selectAttributes);
  std::vector<vorrel::HTMLAttribute>& spellings = list->KeptAttributes.Spellings;
  spellings.insert(spellings.end(), optionValues.begin(), optionValues.end());
  list->ShowOptions();
}

void TTableReader::ParseTextArea(CellState& st, const std::string& element) {
  auto* area =
      Place<TCTextArea>(st, "ReadTextArea" + std::to_string(NextCounter(ObjectKind::TextArea)));
  area->SetText("");
  area->resize(100, 100);
  area->setReadOnly(true);
  const Attributes attributes = StartTagAttributes(element);
  for (const vorrel::HTMLAttribute& read : attributes) {
    const Attribute a = Taken(read);
    if (!a.hasValue) continue;
    if (a.name == "NAME") area->SetHTMLName(vorrel::Trim(a.value));
    else if (a.name == "ROWS") area->SetHTMLRows(vorrel::Trim(a.value));
    else if (a.name == "COLS") area->SetHTMLCols(vorrel::Trim(a.value));
  }
  // The text runs from the end of the start tag, whose quoted values may hold ">".
  const size_t start = reader::TagEnd(element, 0);
  const size_t close = reader::TextAreaTextEnd(element, start);
  area->SetInitialText(close == std::string::npos ? std::string() : element.substr(start, close - start));
  area->SetText(area->GetInitialText());
  KeepUnwritten(area, attributes);
}

void TTableReader::FormDefinition(const std::string& tag) {
  if (++formCount_ > 1) {
    platform::MessageDlg(
        "The Vadaro Rerod Uvudez has detected multiple Form Definitions within this table. "
        "The Form Definition " + tag + " has been ignored.",
        platform::MsgDlgType::Information, platform::mbOK);
    return;
  }
  firstFormTag_ = tag;
  TCForm form;
  const Attributes attributes = TagAttributes(tag);
  for (const vorrel::HTMLAttribute& read : attributes) {
    const Attribute a = Taken(read);
    if (!a.hasValue) continue;
    const std::string v = vorrel::Trim(a.value);
    if (a.name == "ACTION") form.SetAction(v);
    else if (a.name == "METHOD") form.SetMethod(v);
    else if (a.name == "ENCTYPE") form.SetEncType(v);
    else if (a.name == "TARGET") form.SetTarget(v);
  }
  form.KeptAttributes = AttributesNotWritten(attributes, FormStartTag(form));
  table_.Form = form;
}

void TTableReader::RawElement(CellState& st, const std::string& cellText, size_t closeAt) {
  // The raw element holds the cell's whole HTML: the objects read from its
  // first tags would repeat part of it, so they go.
  for (QPointer<QWidget>& object : st.made) delete object.data();
  st.made.clear();
  st.link = nullptr;
  st.inLink = false;
  st.lastPicture = nullptr;
  st.latest = nullptr;
  st.lead.clear();
  st.anchors.clear();
  const std::string number = std::to_string(NextCounter(ObjectKind::Unknown));
  auto* raw = Place<TUnknown>(st, "rUNKNOWNBACK" + number);
  raw->Blanks.Last = true;  // alone in its cell, its blanks in its HTML
  raw->CaptionLabel->setObjectName(QString::fromStdString("rUNKNOWNLabel" + number));
  raw->SourceMemo->setObjectName(QString::fromStdString("rUNKNOWNMEMO" + number));
  // Between the cell's opening tag and its closing tag (which may hold a
  // "<" in a quoted value), as written.
  const size_t start = TagEnd(cellText, 0);
  raw->SourceMemo->SetText(closeAt > start ? cellText.substr(start, closeAt - start) : std::string());
}

}  // namespace reader
}  // namespace tableform
