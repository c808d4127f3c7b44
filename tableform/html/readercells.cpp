// The cell-contents part of the HTML table reader: the texts, links,
// pictures and form controls of one cell, its raw element, and the table's
// FORM definition.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>

#include "common/paths.h"
#include "platform/dialogs.h"
#include "tableform/html/reader_p.h"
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

namespace reader {

bool ReadPictureFile(const std::string& path, QImage& image) {
  // Checked before opening, so that a device is never opened, and again on
  // the open file, so that a file swapped in between is not read either. A
  // pipe would block the load, a device might never end.
  if (!IsRegularFile(path)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  QByteArray data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data.append(buffer, n);
  }
  ::close(fd);
  image = QImage::fromData(data);
  return !image.isNull();
}

}  // namespace reader

namespace {

using reader::Attribute;
using reader::SplitToken;
using reader::TagName;
using reader::UpperCase;

// Text, links and the raw element's frame on the canvas.
constexpr int ObjectWidth = 200;
constexpr int DefaultPoints = 11;

// The style elements whose start and end tags a cell may hold around texts
// and links; any other element makes the cell a raw element.
const char* const StyleNames[] = {"B",   "I",  "U",     "SUP",    "SUB",  "BIG",
                                  "EM",  "SMALL", "STRONG", "BLINK"};

bool IsStyleName(const std::string& name) {
  for (const char* s : StyleNames)
    if (name == s) return true;
  return false;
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

// What the canvas shows for a colour text: six hexadecimal digits, or a
// colour name as a browser knows it.
TColor DisplayColour(const std::string& value) {
  std::string v = value;
  if (!v.empty() && v[0] == '#') v.erase(0, 1);
  const QColor named = QColor::fromString(QString::fromStdString(v));
  if (v.size() != 6 && named.isValid()) return vorrel::RGB(named.red(), named.green(), named.blue());
  return ParseHexColor(v);
}

std::string WithoutHash(const std::string& v) {
  return !v.empty() && v[0] == '#' ? v.substr(1) : v;
}

// The text after the first start marker up to the following end marker, both
// found ignoring case; empty when either is missing.
std::string ReaderTextBetween(const std::string& text, const std::string& start,
                              const std::string& end) {
  const int s = vorrel::PosNoCase(start, text);
  if (s == 0) return {};
  const std::string rest = text.substr(size_t(s - 1) + start.size());
  const int e = vorrel::PosNoCase(end, rest);
  if (e == 0) return {};
  return rest.substr(0, size_t(e - 1));
}

// The start tag at the head of an element's text, and its tokens.
StringList StartTagTokens(const std::string& element) {
  StringList tokens;
  reader::TagTokens(element.substr(0, reader::TagEnd(element, 0)), tokens);
  return tokens;
}

void SetFont(QWidget& w, const RunStyle& s, bool underline) {
  QFont f = w.font();
  f.setPointSize(s.hasSize ? HTMLSizeToPoints(s.size) : DefaultPoints);
  if (s.hasFace) f.setFamily(QString::fromStdString(s.face));
  f.setBold(s.b);
  f.setItalic(s.i);
  f.setUnderline(underline);
  w.setFont(f);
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
  return object;
}

void TTableReader::ParseCellContents(const std::string& cellText) {
  CellState st;
  // A cell that turns out to be a raw element keeps its FORM tags in its
  // HTML: what they gave the table's FORM definition is taken back.
  const TCForm formBefore = table_.Form;
  const int formCountBefore = formCount_;
  const std::string firstFormBefore = firstFormTag_;
  const size_t n = cellText.size();
  size_t pos = cellText.find('<');
  while (pos < n) {
    const size_t end = TagEnd(cellText, pos);
    if (!CellTag(st, cellText, pos, end, cellText.substr(pos, end - pos))) {
      table_.Form = formBefore;
      formCount_ = formCountBefore;
      firstFormTag_ = firstFormBefore;
      RawElement(st, cellText);
      return;
    }
    size_t next = cellText.find('<', end);
    if (next == std::string::npos) next = n;
    if (st.selectStart == std::string::npos && st.textAreaStart == std::string::npos && next > end)
      ParseText(st, vorrel::Trim(cellText.substr(end, next - end)));
    pos = next;
  }
  LinkEnd(st);  // a link the cell leaves open ends with the cell
}

bool TTableReader::CellTag(CellState& st, const std::string& cellText, size_t at, size_t end,
                           const std::string& tag) {
  const TagName t = NameOfTag(tag);
  // The text of a TEXTAREA is its initial text, tags and all.
  if (st.textAreaStart != std::string::npos && !(t.name == "TEXTAREA" && t.closing)) return true;
  const std::string upper = UpperCase(vorrel::Trim(tag));
  StringList tokens;
  if (t.name == "A") {
    if (t.closing) {
      LinkEnd(st);
    } else {
      TagTokens(tag, tokens);
      LinkStart(st, tokens);
    }
  } else if (t.name == "IMG") {
    if (!t.closing) {
      TagTokens(tag, tokens);
      Picture(st, tokens);
    }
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
    TagTokens(tag, tokens);
    st.styles.push_back({"FONT", tokens});
  } else if ((t.name == "FONT" || IsStyleName(t.name)) && t.closing) {
    // Ends the latest element of its name, and with it that element's attributes.
    for (size_t i = st.styles.size(); i-- > 0;) {
      if (st.styles[i].name == t.name) {
        st.styles.erase(st.styles.begin() + std::ptrdiff_t(i));
        break;
      }
    }
  } else if (IsStyleName(t.name) && upper == "<" + t.name + ">") {
    st.styles.push_back({t.name, {}});
  } else {
    return false;
  }
  return true;
}

void TTableReader::ParseText(CellState& st, const std::string& run) {
  if (run.empty()) return;
  RunStyle s;
  for (const StyleEntry& e : st.styles) {
    if (e.name == "FONT") {
      for (const std::string& token : e.tokens) {
        const Attribute a = SplitToken(token);
        if (!a.hasValue) continue;
        if (a.name == "FACE") s.hasFace = true, s.face = a.value;
        else if (a.name == "SIZE") s.hasSize = true, s.size = a.value;
        else if (a.name == "COLOR") s.hasColour = true, s.colour = a.value;
      }
    } else if (e.name == "B") s.b = true;
    else if (e.name == "I") s.i = true;
    else if (e.name == "U") s.u = true;
    else if (e.name == "SUP") s.sup = true;
    else if (e.name == "SUB") s.sub = true;
    else if (e.name == "BIG") s.big = true;
    else if (e.name == "EM") s.em = true;
    else if (e.name == "SMALL") s.small = true;
    else if (e.name == "STRONG") s.strong = true;
    else if (e.name == "BLINK") s.blink = true;
  }

  if (st.inLink && st.link) {
    // Every run of the link is its text, joined by one blank.
    TURL& link = *st.link;
    link.SetLinkText(link.GetLinkText().empty() ? run : link.GetLinkText() + " " + run);
    link.SetCaption(link.GetLinkText());
    if (s.hasFace) link.SetFace(s.face);
    if (s.hasSize) link.SetHTMLSize(s.size);
    if (s.hasColour) {
      link.SetHTMLColor(s.colour);  // as written, "#" included
      link.SetFontColor(DisplayColour(s.colour));
    }
    // A link's flags only ever go on: each run may add its own.
    if (s.b) link.SetBold(true);
    if (s.i) link.SetItalic(true);
    if (s.sup) link.SetSup(true);
    if (s.sub) link.SetSub(true);
    if (s.big) link.SetBig(true);
    if (s.em) link.SetEm(true);
    if (s.small) link.SetSmall(true);
    if (s.strong) link.SetStrong(true);
    if (s.blink) link.SetBlink(true);
    RunStyle shown = s;
    shown.b = link.GetBold();
    shown.i = link.GetItalic();
    if (!s.hasFace && !link.GetFace().empty()) shown.hasFace = true, shown.face = link.GetFace();
    if (!s.hasSize && !link.GetHTMLSize().empty())
      shown.hasSize = true, shown.size = link.GetHTMLSize();
    SetFont(link, shown, true);
    return;
  }

  THTMLText* text = Place<THTMLText>(st, "HTMLLabel" + std::to_string(NextCounter(ObjectKind::Text)));
  text->resize(ObjectWidth, text->height());
  text->SetMultiLine(true);
  text->SetBevel(ObjectBevel());
  if (s.hasFace) text->SetFace(s.face);
  if (s.hasSize) text->SetHTMLSize(s.size);
  if (s.hasColour) {
    text->SetHTMLColor(WithoutHash(s.colour));
    text->SetFontColor(DisplayColour(s.colour));
  }
  text->SetBold(s.b);
  text->SetItalic(s.i);
  text->SetUnderline(s.u);
  text->SetSup(s.sup);
  text->SetSub(s.sub);
  text->SetBig(s.big);
  text->SetEm(s.em);
  text->SetSmall(s.small);
  text->SetStrong(s.strong);
  text->SetBlink(s.blink);
  SetFont(*text, s, s.u);
  text->SetCaption(run);
}

void TTableReader::LinkStart(CellState& st, const StringList& tokens) {
  LinkEnd(st);  // a link still open ends where the next one begins
  TURL* link = Place<TURL>(st, "READURL" + std::to_string(NextCounter(ObjectKind::URL)));
  link->resize(ObjectWidth, link->height());
  link->SetMultiLine(true);
  link->SetBevel(ObjectBevel());
  link->SetCaption("");
  SetFont(*link, RunStyle{}, true);
  for (const std::string& token : tokens) {
    const Attribute a = SplitToken(token);
    if (!a.hasValue) continue;
    if (a.name == "HREF") link->SetHref(a.value);
    else if (a.name == "NAME") link->SetLinkName(a.value);
    else if (a.name == "TARGET") link->SetTarget(a.value);
    else if (a.name == "REL") link->SetRel(a.value);
    else if (a.name == "REV") link->SetRev(a.value);
    else if (a.name == "TITLE") link->SetTitle(a.value);
  }
  st.link = link;
  st.inLink = true;
  st.pictureTookLink = false;
}

void TTableReader::LinkEnd(CellState& st) {
  if (!st.inLink) return;  // a stray "</A>" touches nothing
  st.inLink = false;
  // A picture read inside the link carries it: the link object goes.
  if (st.pictureTookLink && st.lastPicture && st.link) {
    st.lastPicture->SetLinkText(st.link->GetLinkText());
    delete st.link.data();
  }
  st.pictureTookLink = false;
  st.link = nullptr;
}

void TTableReader::Picture(CellState& st, const StringList& tokens) {
  THTMLImage* image =
      Place<THTMLImage>(st, "READHTMLImage" + std::to_string(NextCounter(ObjectKind::HTMLImage)));
  if (st.inLink && st.link) {
    image->SetHref(st.link->GetHref());
    st.pictureTookLink = true;
  }
  int n = 0;
  for (const std::string& token : tokens) {
    const Attribute a = SplitToken(token);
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
  image->SetLocalFile(LoadPicture(*image, image->GetSrc()));
  st.lastPicture = image;
}

std::string TTableReader::LoadPicture(TImageControl& image, const std::string& value) const {
  try {
    std::string file = vorrel::URLToPath(value);
    if (!IsRegularFile(file) && !env_.TableFile.empty())
      file = vorrel::URLToPath(vorrel::MakeAbsolutePath(env_.TableFile, vorrel::Trim(value)));
    QImage picture;
    if (ReadPictureFile(file, picture)) {
      image.SetPicture(picture);
      return file;
    }
  } catch (const std::exception&) {
    // shown as a broken picture below
  }
  image.ShowBrokenImage();
  return {};
}

void TTableReader::FormControl(CellState& st, const std::string& tag) {
  StringList tokens;
  TagTokens(tag, tokens);
  std::string type;
  for (const std::string& token : tokens) {
    const Attribute a = SplitToken(token);
    if (a.hasValue && a.name == "TYPE") type = UpperCase(vorrel::Trim(a.value));
  }
  // Each control reads only its own tag's attributes.
  auto each = [&](auto&& take) {
    for (const std::string& token : tokens) {
      const Attribute a = SplitToken(token);
      take(a.name, vorrel::Trim(a.value), a);
    }
  };
  auto number = [this](ObjectKind kind) { return std::to_string(NextCounter(kind)); };

  if (type == "CHECKBOX") {
    auto* box = Place<TCCheckBox>(st, "READCheckBox" + number(ObjectKind::CheckBox));
    box->resize(10, box->height());
    box->setText(QString());
    each([&](const std::string& name, const std::string& v, const Attribute&) {
      if (name == "NAME") box->SetHTMLName(v);
      else if (name == "VALUE") box->SetHTMLValue(v);
      else if (name == "CHECKED") box->SetHTMLChecked(true);
    });
    box->setChecked(box->GetHTMLChecked());
  } else if (type == "TEXT") {
    auto* box = Place<TCTextBox>(st, "ReadTextBox" + number(ObjectKind::TextBox));
    box->setReadOnly(true);
    box->SetText("");
    each([&](const std::string& name, const std::string& v, const Attribute& a) {
      if (name == "NAME") box->SetHTMLName(v);
      else if (name == "VALUE") box->SetHTMLValue(v), box->SetText(a.value);
      else if (name == "SIZE") box->SetHTMLSize(v);
      else if (name == "MAXLENGTH") box->SetHTMLMaxLength(v);
    });
  } else if (type == "RADIO") {
    auto* radio = Place<TCRadioButton>(st, "ReadRadio" + number(ObjectKind::Radio));
    radio->resize(10, radio->height());
    radio->setText(QString());
    each([&](const std::string& name, const std::string& v, const Attribute&) {
      if (name == "NAME") radio->SetHTMLName(v);
      else if (name == "VALUE") radio->SetHTMLValue(v);
      else if (name == "CHECKED") radio->SetHTMLChecked(true);
    });
    radio->setChecked(radio->GetHTMLChecked());
  } else if (type == "RESET") {
    auto* reset = Place<TCResetButton>(st, "ReadReset" + number(ObjectKind::ResetButton));
    reset->SetCaption("Reset");
    reset->SetBevel(TBevel{});
    reset->resize(75, 25);
    each([&](const std::string& name, const std::string& v, const Attribute&) {
      if (name == "VALUE") reset->SetHTMLValue(v);
    });
  } else if (type == "SUBMIT") {
    auto* submit = Place<TCSubmitButton>(st, "ReadSubmit" + number(ObjectKind::SubmitButton));
    submit->SetCaption("Submit");
    submit->SetBevel(TBevel{});
    submit->resize(75, 25);
    each([&](const std::string& name, const std::string& v, const Attribute&) {
      if (name == "NAME") submit->SetHTMLName(v);
      else if (name == "VALUE") submit->SetHTMLValue(v), submit->SetCaption(v);
    });
  } else if (type == "PASSWORD") {
    auto* box = Place<TCPassword>(st, "ReadPassword" + number(ObjectKind::Password));
    box->SetText("");
    box->setReadOnly(true);
    box->SetPasswordChar('*');
    each([&](const std::string& name, const std::string& v, const Attribute& a) {
      if (name == "NAME") box->SetHTMLName(v);
      else if (name == "SIZE") box->SetHTMLSize(v);
      else if (name == "MAXLENGTH") box->SetHTMLMaxLength(v);
      else if (name == "VALUE") box->SetHTMLValue(v), box->SetText(a.value);
    });
  } else if (type == "HIDDEN") {
    NextCounter(ObjectKind::Hidden);
    auto* hidden = Place<TCHidden>(st, "");
    hidden->SetText("");
    hidden->setReadOnly(true);
    each([&](const std::string& name, const std::string& v, const Attribute&) {
      if (name == "NAME") hidden->HTMLName = v;
      else if (name == "VALUE") hidden->HTMLValue = v, hidden->SetText(v);
    });
  } else if (type == "IMAGE") {
    auto* image = Place<TCImage>(st, "ReadImage" + number(ObjectKind::Image));
    each([&](const std::string& name, const std::string& v, const Attribute&) {
      if (name == "NAME") image->SetHTMLName(v);
      else if (name == "SRC") image->SetHTMLSrc(v);
    });
    LoadPicture(*image, image->GetHTMLSrc());
  }
  // any other TYPE, or none, makes nothing
}

void TTableReader::ParseSelect(CellState& st, const std::string& element) {
  auto* list = Place<TCListBox>(st, "ReadList" + std::to_string(NextCounter(ObjectKind::ListBox)));
  // NAME, SIZE and MULTIPLE come from the SELECT tag, never from an option's text.
  for (const std::string& token : StartTagTokens(element)) {
    const Attribute a = SplitToken(token);
    if (a.name == "NAME" && a.hasValue) list->SetHTMLName(vorrel::Trim(a.value));
    else if (a.name == "SIZE" && a.hasValue) list->SetHTMLSize(vorrel::Trim(a.value));
    else if (a.name == "MULTIPLE") list->SetHTMLMultiple(true);
  }
  std::vector<std::string> texts;
  int selected = -1;
  const std::string upper = UpperCase(element);
  size_t p = upper.find("<OPTION", 1);
  while (p != std::string::npos) {
    size_t next = element.find('<', p + 1);
    if (next == std::string::npos) next = element.size();
    const std::string tag = element.substr(p, reader::TagEnd(element, p) - p);
    if (NameOfTag(tag).name == "OPTION") {
      TOptions option;
      StringList tokens;
      TagTokens(tag, tokens);
      for (const std::string& token : tokens) {
        const Attribute a = SplitToken(token);
        if (a.name == "VALUE" && a.hasValue) option.Value = vorrel::Trim(a.value);  // case as written
        else if (a.name == "SELECTED") option.Selected = true;
      }
      const size_t textStart = p + tag.size();
      if (textStart <= next) option.Text = vorrel::Trim(element.substr(textStart, next - textStart));
      const std::string afterName = element.substr(p + 7, next - (p + 7));
      if (!option.Value.empty() || !afterName.empty() || option.Selected) {
        if (option.Selected) selected = int(texts.size());
        texts.push_back(option.Text);
        list->AddOption(option);
      }
    }
    p = upper.find("<OPTION", next);
  }
  list->SetItems(texts);
  if (selected >= 0) list->setCurrentIndex(selected);
}

void TTableReader::ParseTextArea(CellState& st, const std::string& element) {
  auto* area =
      Place<TCTextArea>(st, "ReadTextArea" + std::to_string(NextCounter(ObjectKind::TextArea)));
  area->SetText("");
  area->resize(100, 100);
  area->setReadOnly(true);
  for (const std::string& token : StartTagTokens(element)) {
    const Attribute a = SplitToken(token);
    if (!a.hasValue) continue;
    if (a.name == "NAME") area->SetHTMLName(vorrel::Trim(a.value));
    else if (a.name == "ROWS") area->SetHTMLRows(vorrel::Trim(a.value));
    else if (a.name == "COLS") area->SetHTMLCols(vorrel::Trim(a.value));
  }
  area->SetInitialText(ReaderTextBetween(element, ">", "</textarea>"));
  area->SetText(area->GetInitialText());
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
  StringList tokens;
  TagTokens(tag, tokens);
  for (const std::string& token : tokens) {
    const Attribute a = SplitToken(token);
    if (!a.hasValue) continue;
    const std::string v = vorrel::Trim(a.value);
    if (a.name == "ACTION") form.SetAction(v);
    else if (a.name == "METHOD") form.SetMethod(v);
    else if (a.name == "ENCTYPE") form.SetEncType(v);
    else if (a.name == "TARGET") form.SetTarget(v);
  }
  table_.Form = form;
}

void TTableReader::RawElement(CellState& st, const std::string& cellText) {
  // The raw element holds the cell's whole HTML: the objects read from its
  // first tags would repeat part of it, so they go.
  for (QPointer<QWidget>& object : st.made) delete object.data();
  st.made.clear();
  st.link = nullptr;
  st.inLink = false;
  st.lastPicture = nullptr;
  const std::string number = std::to_string(NextCounter(ObjectKind::Unknown));
  auto* raw = Place<TUnknown>(st, "rUNKNOWNBACK" + number);
  raw->CaptionLabel->setObjectName(QString::fromStdString("rUNKNOWNLabel" + number));
  raw->SourceMemo->setObjectName(QString::fromStdString("rUNKNOWNMEMO" + number));
  // Between the cell's opening tag and its closing tag, as written.
  const size_t start = TagEnd(cellText, 0);
  const size_t close = cellText.rfind('<');
  raw->SourceMemo->SetText(close != std::string::npos && close > start
                               ? cellText.substr(start, close - start)
                               : std::string());
}

}  // namespace reader
}  // namespace tableform
