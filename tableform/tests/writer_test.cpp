// The HTML table writer: exact texts, one table of cases per object kind,
// and one whole table built through the model.
#include <gtest/gtest.h>

#include <functional>

#include <QWidget>

#include "common/htmltag.h"
#include "common/paths.h"
#include "tableform/html/writer.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/listbox.h"
#include "tableform/model/table.h"
#include "tableform/model/unknown.h"
#include "tableform/model/url.h"

namespace tableform {
namespace {

// A labelled case for one object kind: how to set up a fresh object, and the exact text it must
// write.
template <class T>
struct Case {
  const char* what;
  std::function<void(T&)> set;
  std::string expected;
};

// Each case gets its own default-constructed object, so no setting carries over to the next. The
// label is streamed into the failure message.
template <class T>
void RunCases(const std::vector<Case<T>>& cases, std::function<std::string(T&)> write) {
  for (const Case<T>& c : cases) {
    T object;
    c.set(object);
    EXPECT_EQ(write(object), c.expected) << c.what;
  }
}

// The fixture adds rows and cells to a table as the editor holds them. Each cell is built on the
// shared canvas, and its back panel is then reparented onto the table's panel.
class WriterTest : public ::testing::Test {
 protected:
  TRow& AddRow(TTable& table) {
    // Add takes ownership of the row and returns its index; Objects gives it back. The reference
    // stays good as long as the table owns the row.
    return *table.Rows.Objects(table.Rows.Add("Row", std::make_unique<TRow>()));
  }
  // Cells are added the same way. The returned reference belongs to the row's list.
  TCell& AddCell(TTable& table, TRow& row) {
    auto cell = std::make_unique<TCell>(&canvas);
    cell->BackPanel->setParent(table.Panel);
    return *row.Cells.Objects(row.Cells.Add("cell", std::move(cell)));
  }
  QWidget canvas;
};

// Table, rows and cells ------------------------------------------------------

TEST_F(WriterTest, TableStart) {
  // Percent flags without a width write nothing, while a border or height of 0 is written. Padding
  // and spacing are written for any value but -1. CAPTION is written with a blank before its
  // closing ">" or before ALIGN, and loose text goes on its own line after it.
  const std::vector<Case<TTable>> cases = {
      {"nothing set", [](TTable&) {}, "<TABLE>\r\n"},
      {"percent width", [](TTable& t) { t.SetWidth(80); t.SetWidthInPixels(false); },
       "<TABLE WIDTH=80%>\r\n"},
      {"width not set writes no percent",
       [](TTable& t) { t.SetWidthInPixels(false); t.SetHeightInPixels(false); }, "<TABLE>\r\n"},
      {"border 0 and pixel height", [](TTable& t) { t.SetBorder(0); t.SetHeight(0); },
       "<TABLE BORDER=0 HEIGHT=0>\r\n"},
      {"every attribute",
       [](TTable& t) {
         t.SetBorder(2); t.SetWidth(400); t.SetHeight(50); t.SetHeightInPixels(false);
         t.SetAlign("center"); t.SetVAlign("top"); t.SetCellPadding(3); t.SetCellSpacing(0);
         t.SetBorderColor("000000"); t.SetBgColor("FFFF00"); t.SetBorderColorLight("FFFFFF");
         t.SetBorderColorDark("808080");
       },
       "<TABLE BORDER=2 WIDTH=400 HEIGHT=50% ALIGN=center CELLPADDING=3 CELLSPACING=0"
       " BORDERCOLOR=#000000 BGCOLOR=#FFFF00 BORDERCOLORLIGHT=#FFFFFF BORDERCOLORDARK=#808080>\r\n"},
      {"padding and spacing are written unless -1",
       [](TTable& t) { t.SetCellPadding(-2); t.SetCellSpacing(5); },
       "<TABLE CELLPADDING=-2 CELLSPACING=5>\r\n"},
      {"caption", [](TTable& t) { t.SetCaption("My table"); },
       "<TABLE>\r\n<CAPTION >My table</CAPTION>\r\n"},
      {"caption with alignment",
       [](TTable& t) { t.SetCaption("My table"); t.SetCaptionAlign("BOTTOM"); },
       "<TABLE>\r\n<CAPTION  ALIGN=BOTTOM>My table</CAPTION>\r\n"},
      {"alignment without caption", [](TTable& t) { t.SetCaptionAlign("BOTTOM"); },
       "<TABLE>\r\n"},
      {"loose text after the caption",
       [](TTable& t) { t.SetCaption("C"); t.SetLooseText("z"); },
       "<TABLE>\r\n<CAPTION >C</CAPTION>\r\nz\r\n"},
  };
  // A new table for each case keeps the settings of one case out of the next.
  for (const auto& c : cases) {
    TTable table(&canvas);
    c.set(table);
    EXPECT_EQ(GenerateTableTags(table), c.expected) << c.what;
  }
}

// The text before and after is written exactly as given, with no separator added. The table itself
// ends in CR LF, which is why two line breaks appear before "<P>after".
TEST_F(WriterTest, EmptyTableAndTheTextAroundIt) {
  TTable table(&canvas);
  EXPECT_EQ(CompileToHTML(table, ""), "<TABLE>\r\n</TABLE>\r\n");
  table.SetTextBefore("<P>before\r\n");
  table.SetTextAfter("\r\n<P>after");
  EXPECT_EQ(CompileToHTML(table, ""), "<P>before\r\n<TABLE>\r\n</TABLE>\r\n\r\n<P>after");
}

// A row's loose text and extra tags follow "<TR" directly, in that order, before its CR LF. The
// row's colour and alignment are left out, and a row with no cells still writes its TR pair.
TEST_F(WriterTest, RowsWithLooseTextExtraTagsAndNoCells) {
  TTable table(&canvas);
  TRow& first = AddRow(table);
  first.SetLooseText("xy");
  first.ExtraTags = {"<!-- ONE -->", "<TBODY>"};
  first.SetBgColor("FF0000");  // a row's own attributes are not written
  first.SetAlign("left");
  AddCell(table, first);
  AddRow(table);  // a row left without cells by a merge
  EXPECT_EQ(CompileToHTML(table, ""),
            "<TABLE>\r\n"
            "<TR>xy<!-- ONE --><TBODY>\r\n\t<TD></TD>\r\n</TR>\r\n"
            "<TR>\r\n</TR>\r\n"
            "</TABLE>\r\n");
}

// The attributes of a tag as read (for the kept ones of an element).
TKeptAttributes AttributesOf(const std::string& tag) { return vorrel::ReadHTMLTag(tag).attributes; }

// Kept attributes follow the written ones, and a kept one is dropped when a written attribute has
// its name in any case: Border beside BORDER, colspan beside COLSPAN, Name beside NAME. The rest
// are written as read, quotes and bare names included, except that the empty data-x= comes out as
// data-x="". A row writes its kept attributes though it writes none of its own.
TEST_F(WriterTest, KeptAttributesFollowTheWrittenOnesUnlessOneOfTheirNameIsWritten) {
  TTable table(&canvas);
  table.SetBorder(1);
  table.KeptAttributes = AttributesOf("<x Border=3 class='a b' title=\"6&quot;\" hidden /=v=1 data-x=>");
  TRow& head = AddRow(table);
  head.KeptAttributes = AttributesOf("<x BGCOLOR=#eee>");  // the row writes none of its own
  TCell& h = AddCell(table, head);
  h.SetIsHeader(true);
  h.SetColSpan(2);
  h.KeptAttributes = AttributesOf("<x colspan=abc scope=col>");
  auto* box = new TCTextBox(h.ForePanel);
  box->SetHTMLName("n");
  box->KeptAttributes = AttributesOf("<x id=n Name=other>");
  const std::string out = CompileToHTML(table, "");
  EXPECT_NE(out.find("<TABLE BORDER=1 class='a b' title=\"6&quot;\" hidden /=v=1 data-x=\"\">\r\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("<TR BGCOLOR=#eee>\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\t<TH COLSPAN=\"2\" scope=col>\r\n\t\t<INPUT TYPE=\"text\" NAME=\"n\" id=n></TH>\r\n"),
            std::string::npos)
      << out;
}

// Neighbouring rows that share one group object are wrapped once. A second group object with the
// same tag opens a new wrapper, and a row with no group stands bare. GenerateRows writes no TABLE
// tags.
TEST_F(WriterTest, RowGroupsStandAroundTheirRows) {
  TTable table(&canvas);
  auto head = std::make_shared<TRowGroup>(TRowGroup{"THEAD", {}});
  auto body = std::make_shared<TRowGroup>(TRowGroup{"TBODY", AttributesOf("<x class=b>")});
  auto second = std::make_shared<TRowGroup>(TRowGroup{"TBODY", {}});
  const std::shared_ptr<TRowGroup> groups[] = {head, body, body, second, nullptr};
  for (const auto& group : groups) AddRow(table).Group = group;
  EXPECT_EQ(GenerateRows(table, ""),
            "<THEAD>\r\n<TR>\r\n</TR>\r\n</THEAD>\r\n"
            "<TBODY class=b>\r\n<TR>\r\n</TR>\r\n<TR>\r\n</TR>\r\n</TBODY>\r\n"
            "<TBODY>\r\n<TR>\r\n</TR>\r\n</TBODY>\r\n"
            "<TR>\r\n</TR>\r\n");
}

// Unlike the table's, a cell's sizes and spans are quoted; spans of 1 are left out, and NOWRAP
// stands bare.
TEST_F(WriterTest, CellStart) {
  const std::vector<std::pair<std::function<void(TCell&)>, std::string>> cases = {
      {[](TCell&) {}, "\t<TD></TD>\r\n"},
      {[](TCell& c) { c.SetWidth(80); c.SetWidthInPixels(false); },
       "\t<TD WIDTH=\"80%\"></TD>\r\n"},
      {[](TCell& c) { c.SetWidthInPixels(false); }, "\t<TD></TD>\r\n"},
      {[](TCell& c) { c.SetColSpan(1); c.SetRowSpan(1); }, "\t<TD></TD>\r\n"},
      {[](TCell& c) { c.SetColSpan(2); }, "\t<TD COLSPAN=\"2\"></TD>\r\n"},
      {[](TCell& c) { c.SetIsHeader(true); }, "\t<TH></TH>\r\n"},
      {[](TCell& c) {
         c.SetWidth(20); c.SetHeight(50); c.SetHeightInPixels(false); c.SetColSpan(3);
         c.SetRowSpan(2); c.SetAlign("right"); c.SetVAlign("top"); c.SetNoWrap(true);
         c.SetBorderColor("000001"); c.SetBgColor("000002"); c.SetBorderColorLight("000003");
         c.SetBorderColorDark("000004");
       },
       "\t<TD WIDTH=\"20\" HEIGHT=\"50%\" COLSPAN=\"3\" ROWSPAN=\"2\" ALIGN=right VALIGN=top NOWRAP"
       " BORDERCOLOR=#000001 BGCOLOR=#000002 BORDERCOLORLIGHT=#000003 BORDERCOLORDARK=#000004>"
       "</TD>\r\n"},
  };
  // The cases carry no label, so a failure names the case by its index.
  for (size_t i = 0; i < cases.size(); ++i) {
    TTable table(&canvas);
    TCell& cell = AddCell(table, AddRow(table));
    cases[i].first(cell);
    EXPECT_EQ(GenerateCellTags(cell, ""), cases[i].second) << "case " << i;
  }
}

// FORM -----------------------------------------------------------------------

TEST_F(WriterTest, FormTagFromTheDefinitionOrFromAFormControl) {
  struct FormCase {
    const char* what;
    std::function<void(TTable&, TCell&)> set;
    std::string start, end;
  };
  // A FORM tag is opened when the table has form settings or holds a form control. Text, links,
  // pictures and raw elements need none, while text boxes, image inputs and hidden fields do.
  // Attributes come as ACTION, METHOD, ENCTYPE, TARGET after two blanks, and a target alone is
  // enough.
  const std::vector<FormCase> cases = {
      {"text, link, picture and raw element need no form",
       [](TTable&, TCell& c) {
         new THTMLText(c.ForePanel); new TURL(c.ForePanel); new THTMLImage(c.ForePanel);
         new TUnknown(c.ForePanel);
       },
       "", ""},
      {"a text box", [](TTable&, TCell& c) { new TCTextBox(c.ForePanel); }, "<FORM>\r\n",
       "</FORM>\r\n"},
      {"an image input", [](TTable&, TCell& c) { new TCImage(c.ForePanel); }, "<FORM>\r\n",
       "</FORM>\r\n"},
      {"a hidden field", [](TTable&, TCell& c) { new TCHidden(c.ForePanel); }, "<FORM>\r\n",
       "</FORM>\r\n"},
      {"action and method",
       [](TTable& t, TCell&) { t.Form.SetMethod("POST"); t.Form.SetAction("/cgi/a"); },
       "<FORM  ACTION=\"/cgi/a\" METHOD=\"POST\">\r\n", "</FORM>\r\n"},
      {"every attribute, with a control",
       [](TTable& t, TCell& c) {
         t.Form.SetMethod("GET"); t.Form.SetAction("a"); t.Form.SetEncType("text/plain");
         t.Form.SetTarget("_blank"); new TCCheckBox(c.ForePanel);
       },
       "<FORM  ACTION=\"a\" METHOD=\"GET\" ENCTYPE=\"text/plain\" TARGET=\"_blank\">\r\n",
       "</FORM>\r\n"},
      {"target only", [](TTable& t, TCell&) { t.Form.SetTarget("f"); },
       "<FORM  TARGET=\"f\">\r\n", "</FORM>\r\n"},
  };
  // The opening and closing tags are checked on the same case, so they always come as a pair or
  // not at all.
  for (const FormCase& c : cases) {
    TTable table(&canvas);
    TCell& cell = AddCell(table, AddRow(table));
    c.set(table, cell);
    EXPECT_EQ(GenerateFormDef(table), c.start) << c.what;
    EXPECT_EQ(CloseFormDef(table), c.end) << c.what;
  }
}

// FORM wraps the TABLE but stands inside the text before and after it. A control in a cell starts
// on its own line, indented two tabs.
TEST_F(WriterTest, FormWrapsTheTableOutsideTheTextAround) {
  TTable table(&canvas);
  table.SetTextBefore("A");
  table.SetTextAfter("B");
  new TCTextBox(AddCell(table, AddRow(table)).ForePanel);
  EXPECT_EQ(CompileToHTML(table, ""),
            "A<FORM>\r\n<TABLE>\r\n<TR>\r\n"
            "\t<TD>\r\n\t\t<INPUT TYPE=\"text\" NAME=\"\" ></TD>\r\n</TR>\r\n"
            "</TABLE>\r\n</FORM>\r\nB");
}

// ForePanel is a guarded pointer, so deleting the panel leaves the cell with no panel to search. A
// radio button in a new cell of the same row is found again, and deleting the table's panel hides
// every cell from the search.
TEST_F(WriterTest, DetectFormElementWithoutTableOrPanel) {
  EXPECT_FALSE(DetectFormElement(nullptr));
  TTable table(&canvas);
  TCell& cell = AddCell(table, AddRow(table));
  new TCRadioButton(cell.ForePanel);
  EXPECT_TRUE(DetectFormElement(&table));
  delete cell.ForePanel.data();  // a cell without its panel is passed over
  EXPECT_FALSE(DetectFormElement(&table));
  new TCRadioButton(AddCell(table, table.Rows.Objects(0)[0]).ForePanel);
  EXPECT_TRUE(DetectFormElement(&table));
  delete table.Panel.data();
  EXPECT_FALSE(DetectFormElement(&table));
}

// Texts and links --------------------------------------------------------------

TEST(WriterObjects, TextRun) {
  // Every run ends in one blank. FONT is outermost, with FACE, SIZE and COLOR in that order, and
  // the flags nest in a fixed order (B, I, SUB, SUP, U, BIG, EM, SMALL, STRONG, BLINK) whatever
  // order they were set in. A bare hex colour gets its #, and the caption is written unchanged.
  RunCases<THTMLText>(
      {
          {"plain", [](THTMLText& t) { t.SetCaption("Hello"); }, "Hello "},
          {"empty", [](THTMLText&) {}, " "},
          {"bold and italic",
           [](THTMLText& t) { t.SetCaption("x"); t.SetBold(true); t.SetItalic(true); },
           "<B><I>x</I></B> "},
          {"colour gets its #",
           [](THTMLText& t) { t.SetCaption("x"); t.SetHTMLColor("FF0000"); },
           "<FONT COLOR=\"#FF0000\">x</FONT> "},
          {"face and size",
           [](THTMLText& t) { t.SetCaption("x"); t.SetFace("Arial"); t.SetHTMLSize("+1"); },
           "<FONT FACE=\"Arial\" SIZE=\"+1\">x</FONT> "},
          {"every flag in order",
           [](THTMLText& t) {
             t.SetCaption("x"); t.SetBold(true); t.SetBlink(true); t.SetItalic(true);
             t.SetSub(true); t.SetSup(true); t.SetUnderline(true); t.SetBig(true);
             t.SetEm(true); t.SetSmall(true); t.SetStrong(true); t.SetSmallCaps(true);
             t.SetFace("F"); t.SetHTMLSize("2"); t.SetHTMLColor("00FF00");
           },
           "<FONT FACE=\"F\" SIZE=\"2\" COLOR=\"#00FF00\"><B><I><SUB><SUP><U><BIG><EM><SMALL>"
           "<STRONG><BLINK>x</BLINK></STRONG></SMALL></EM></BIG></U></SUP></SUB></I></B>"
           "</FONT> "},
          {"small capitals are not HTML",
           [](THTMLText& t) { t.SetCaption("x"); t.SetSmallCaps(true); }, "x "},
          {"text with a line break stays as it is",
           [](THTMLText& t) { t.SetCaption("a\r\nb"); }, "a\r\nb "},
      },
      [](THTMLText& t) { return GenerateTextTags(t); });
}

// HREF is always written, even when empty, and Target is written in mixed case. The colour is
// written exactly as read, with no # added. The flags wrap the A innermost, underline is not among
// them, and the name, rel, rev and title are never written.
TEST(WriterObjects, Link) {
  RunCases<TURL>(
      {
          {"plain", [](TURL& u) { u.SetHref("a.htm"); u.SetLinkText("Go"); },
           "<A HREF=\"a.htm\">Go</A> "},
          {"empty", [](TURL&) {}, "<A HREF=\"\"></A> "},
          {"target",
           [](TURL& u) { u.SetHref("a.htm"); u.SetTarget("_top"); u.SetLinkText("Go"); },
           "<A HREF=\"a.htm\" Target=\"_top\">Go</A> "},
          {"colour as read, # included",
           [](TURL& u) { u.SetHref("a"); u.SetLinkText("t"); u.SetHTMLColor("#FF0000"); },
           "<FONT COLOR=\"#FF0000\"><A HREF=\"a\">t</A></FONT> "},
          {"colour name as read",
           [](TURL& u) { u.SetHref("a"); u.SetLinkText("t"); u.SetHTMLColor("red"); },
           "<FONT COLOR=\"red\"><A HREF=\"a\">t</A></FONT> "},
          {"inside STRONG", [](TURL& u) { u.SetHref("a"); u.SetLinkText("t"); u.SetStrong(true); },
           "<STRONG><A HREF=\"a\">t</A></STRONG> "},
          {"every flag, no underline",
           [](TURL& u) {
             u.SetHref("h"); u.SetLinkText("t"); u.SetFace("F"); u.SetHTMLSize("-1");
             u.SetBold(true); u.SetBlink(true); u.SetItalic(true); u.SetSub(true);
             u.SetSup(true); u.SetBig(true); u.SetEm(true); u.SetSmall(true); u.SetStrong(true);
           },
           "<FONT FACE=\"F\" SIZE=\"-1\"><B><I><SUB><SUP><BIG><EM><SMALL><STRONG><BLINK>"
           "<A HREF=\"h\">t</A></BLINK></STRONG></SMALL></EM></BIG></SUP></SUB></I></B></FONT> "},
          {"read-only attributes are not written",
           [](TURL& u) {
             u.SetHref("a"); u.SetLinkName("n"); u.SetRel("r"); u.SetRev("v"); u.SetTitle("t");
           },
           "<A HREF=\"a\"></A> "},
      },
      [](TURL& u) { return GenerateURLTags(u); });
}

// Pictures ---------------------------------------------------------------------

TEST(WriterObjects, Picture) {
  // The numbers are written unquoted as WIDTH, HEIGHT, BORDER, VSPACE, HSPACE, whatever order they
  // were set in. Only the chosen alignment is written, ISMAP stands bare, and USEMAP is left out.
  // A link wraps the IMG with an unquoted HREF, and its text follows the IMG; without an HREF the
  // link text is dropped.
  RunCases<THTMLImage>(
      {
          {"new picture writes nothing but the tag", [](THTMLImage&) {}, "<IMG> "},
          {"source and description",
           [](THTMLImage& i) { i.SetSrc("pics/a.gif"); i.SetAlt("A"); },
           "<IMG SRC=\"pics/a.gif\" ALT=\"A\"> "},
          {"numbers in their order, unquoted",
           [](THTMLImage& i) {
             i.SetSrc("a.gif"); i.SetHSpace(5); i.SetVSpace(4); i.SetBorder(0);
             i.SetImgHeight(30); i.SetImgWidth(40);
           },
           "<IMG SRC=\"a.gif\" WIDTH=40 HEIGHT=30 BORDER=0 VSPACE=4 HSPACE=5> "},
          {"chosen alignment and map; read ones are not written",
           [](THTMLImage& i) {
             i.SetSrc("a.gif"); i.SetImgAlign("Left"); i.SetParsedAlign("right");
             i.SetUseMap("#m"); i.SetIsMap(true);
           },
           "<IMG SRC=\"a.gif\" ALIGN=Left ISMAP> "},
          {"inside a link, address unquoted",
           [](THTMLImage& i) { i.SetSrc("a.gif"); i.SetHref("b.htm"); i.SetLinkText("Go"); },
           "<A HREF=b.htm><IMG SRC=\"a.gif\">Go</A> "},
          {"link without text", [](THTMLImage& i) { i.SetSrc("a.gif"); i.SetHref("b.htm"); },
           "<A HREF=b.htm><IMG SRC=\"a.gif\"></A> "},
          {"link text without link is not written",
           [](THTMLImage& i) { i.SetSrc("a.gif"); i.SetLinkText("Go"); },
           "<IMG SRC=\"a.gif\"> "},
          {"reference differing from the local file is written as it stands",
           [](THTMLImage& i) { i.SetLocalFile("/site/a.gif"); i.SetSrc("a.gif"); },
           "<IMG SRC=\"a.gif\"> "},
      },
      [](THTMLImage& i) { return GenerateImageTags(i, "/site/page.htm"); });
}

// A value stays unquoted unless it holds a blank, tab, CR, LF, form feed, double quote, <, > or &,
// or begins with an apostrophe. A quoted value escapes & as &amp; (so "&amp;" becomes
// "&amp;amp;"), " as &quot;, < as &lt; and > as &gt;. "#", "x=y" and "it's" go out as they stand.
TEST_F(WriterTest, ValuesWrittenWithoutQuotesAreQuotedOnlyWhereTheyWouldNotReadBack) {
  // The unquoted values: table, cell and caption alignment, the colours, a
  // picture's link address and alignment.
  const std::pair<std::string, std::string> values[] = {
      {"center", "center"}, {"a\"b", "\"a&quot;b\""}, {"#", "#"}, {"x=y", "x=y"}, {"my page.htm", "\"my page.htm\""},
      {"a\tb", "\"a\tb\""}, {"a\r\nb", "\"a\r\nb\""}, {"a>b", "\"a&gt;b\""}, {"<p", "\"&lt;p\""},
      {"a&b", "\"a&amp;b\""}, {"&amp;", "\"&amp;amp;\""},
      {"it's", "it's"}, {"'top'", "\"'top'\""}, {"a\fb", "\"a\fb\""},
  };
  for (const auto& [value, written] : values) {
    TTable table(&canvas);
    table.SetAlign(value);
    table.SetCaption("C");
    table.SetCaptionAlign(value);
    EXPECT_EQ(GenerateTableTags(table),
              "<TABLE ALIGN=" + written + ">\r\n<CAPTION  ALIGN=" + written + ">C</CAPTION>\r\n")
        << value;
    TRow& row = AddRow(table);
    TCell& cell = AddCell(table, row);
    cell.SetAlign(value);
    cell.SetVAlign(value);
    EXPECT_EQ(GenerateCellTags(cell, ""), "\t<TD ALIGN=" + written + " VALIGN=" + written + "></TD>\r\n")
        << value;
    THTMLImage picture;
    picture.SetHref(value);
    picture.SetImgAlign(value);
    EXPECT_EQ(GenerateImageTags(picture, ""), "<A HREF=" + written + "><IMG ALIGN=" + written + "></A> ")
        << value;
  }
  // A colour with a blank is written quoted, with no # put before it.
  TTable table(&canvas);
  table.SetBgColor("light blue");
  EXPECT_EQ(GenerateTableTags(table), "<TABLE BGCOLOR=\"light blue\">\r\n");
}

// With a table file, a picture whose source is its local file is written relative to the table
// file, e.g. pages/t.htm to img/logo.gif gives ../img/logo.gif. That relative source is stored
// back, so it no longer matches the local file, and later compiles write it unchanged even against
// a different table file. Without a table file the stored source becomes the file URL.
TEST(WriterObjects, PictureStillAddressedByItsLocalFile) {
  const std::string file = "/home/ann/site/img/logo.gif";
  const std::string url = vorrel::PathToURL(file);
  EXPECT_EQ(url, "file:///home/ann/site/img/logo.gif");

  // With a table file: relative to it, on the first compile and on every later one.
  THTMLImage picture;
  picture.SetLocalFile(file);
  picture.SetSrc(file);
  const std::string tableFile = "/home/ann/site/pages/t.htm";
  EXPECT_EQ(GenerateImageTags(picture, tableFile), "<IMG SRC=\"../img/logo.gif\"> ");
  EXPECT_EQ(picture.GetSrc(), "../img/logo.gif");
  EXPECT_EQ(GenerateImageTags(picture, tableFile), "<IMG SRC=\"../img/logo.gif\"> ");
  EXPECT_EQ(GenerateImageTags(picture, "/elsewhere/x.htm"), "<IMG SRC=\"../img/logo.gif\"> ");

  // Without a table file: the picture's file URL.
  THTMLImage loose;
  loose.SetLocalFile(file);
  loose.SetSrc(file);
  EXPECT_EQ(GenerateImageTags(loose, ""), "<IMG SRC=\"file:///home/ann/site/img/logo.gif\"> ");
  EXPECT_EQ(loose.GetSrc(), url);
}

// A raw element writes its memo text exactly as it is: nothing when the memo is empty, and no
// blank after it.
TEST(WriterObjects, RawElementAsItStands) {
  TUnknown unknown;
  EXPECT_EQ(GenerateUnknownTags(unknown), "");
  unknown.SourceMemo->SetText("<CENTER>x</CENTER>\r\n<HR>");
  EXPECT_EQ(GenerateUnknownTags(unknown), "<CENTER>x</CENTER>\r\n<HR>");
}

// Form controls ----------------------------------------------------------------

const std::string S = "\r\n\t\t";  // every control stands on its own line

// The order is NAME, SIZE, MAXLENGTH, VALUE. When no VALUE is written the tag keeps a blank before
// ">". Values are not checked, so SIZE="x" is written as typed.
TEST(WriterControls, TextBox) {
  RunCases<TCTextBox>(
      {
          {"new box writes NAME", [](TCTextBox&) {}, S + "<INPUT TYPE=\"text\" NAME=\"\" >"},
          {"name and value",
           [](TCTextBox& b) { b.SetHTMLName("who"); b.SetHTMLValue("me"); },
           S + "<INPUT TYPE=\"text\" NAME=\"who\" VALUE=\"me\">"},
          {"every attribute",
           [](TCTextBox& b) {
             b.SetHTMLName("n"); b.SetHTMLSize("20"); b.SetHTMLMaxLength("30");
             b.SetHTMLValue("v");
           },
           S + "<INPUT TYPE=\"text\" NAME=\"n\" SIZE=\"20\" MAXLENGTH=\"30\" VALUE=\"v\">"},
          {"value with blanks as typed",
           [](TCTextBox& b) { b.SetHTMLName("n"); b.SetHTMLSize("x"); b.SetHTMLValue("a b"); },
           S + "<INPUT TYPE=\"text\" NAME=\"n\" SIZE=\"x\" VALUE=\"a b\">"},
      },
      [](TCTextBox& b) { return GenerateTextBoxTags(b); });
}

// An option is left out only when its value and text are both empty and it is unselected. VALUE
// appears only when the value is non-empty, and MULTIPLE follows NAME after two blanks.
TEST(WriterControls, Select) {
  RunCases<TCListBox>(
      {
          {"new list has no option", [](TCListBox&) {}, S + "<SELECT NAME=\"\" ></SELECT>"},
          {"name, multiple and size",
           [](TCListBox& l) { l.SetHTMLName("a"); l.SetHTMLMultiple(true); l.SetHTMLSize("3"); },
           S + "<SELECT NAME=\"a\"  MULTIPLE SIZE=\"3\"></SELECT>"},
          {"options; an empty unselected one is left out",
           [](TCListBox& l) {
             l.SetHTMLName("a");
             l.AddOption({"x", "One", true});
             l.AddOption({"", "", false});
             l.AddOption({"", "Two", false});
             l.AddOption({"y", "", false});
             l.AddOption({"", "", true});
           },
           S + "<SELECT NAME=\"a\" >" + S + "<OPTION VALUE=\"x\" SELECTED>One" + S +
               "<OPTION>Two" + S + "<OPTION VALUE=\"y\">" + S + "<OPTION SELECTED></SELECT>"},
      },
      [](TCListBox& l) { return GenerateListBoxTags(l); });
}

// Both kinds write two blanks after TYPE and before VALUE. CHECKED follows directly, and without a
// value a blank before ">" remains only in the unchecked case.
TEST(WriterControls, RadioButtonAndCheckBox) {
  RunCases<TCRadioButton>(
      {
          {"new", [](TCRadioButton&) {}, S + "<INPUT TYPE=\"radio\"  NAME=\"\" >"},
          {"value and checked",
           [](TCRadioButton& r) {
             r.SetHTMLName("pay"); r.SetHTMLValue("card"); r.SetHTMLChecked(true);
           },
           S + "<INPUT TYPE=\"radio\"  NAME=\"pay\"  VALUE=\"card\" CHECKED>"},
          {"checked without value",
           [](TCRadioButton& r) { r.SetHTMLName("p"); r.SetHTMLChecked(true); },
           S + "<INPUT TYPE=\"radio\"  NAME=\"p\" CHECKED>"},
      },
      [](TCRadioButton& r) { return GenerateRadioButtonTags(r); });
  RunCases<TCCheckBox>(
      {
          {"new", [](TCCheckBox&) {}, S + "<INPUT TYPE=\"checkbox\"  NAME=\"\" >"},
          {"value and checked",
           [](TCCheckBox& c) { c.SetHTMLName("g"); c.SetHTMLValue("1"); c.SetHTMLChecked(true); },
           S + "<INPUT TYPE=\"checkbox\"  NAME=\"g\"  VALUE=\"1\" CHECKED>"},
      },
      [](TCCheckBox& c) { return GenerateCheckBoxTags(c); });
}

// The written content is the initial text; what the memo itself shows is not written.
TEST(WriterControls, TextArea) {
  RunCases<TCTextArea>(
      {
          {"new", [](TCTextArea&) {}, S + "<TEXTAREA  NAME=\"\" ></TEXTAREA>"},
          {"rows, columns and text",
           [](TCTextArea& a) {
             a.SetHTMLName("note"); a.SetHTMLRows("3"); a.SetHTMLCols("20");
             a.SetInitialText("Hi\r\nthere");
           },
           S + "<TEXTAREA  NAME=\"note\"  ROWS=\"3\"  COLS=\"20\" >Hi\r\nthere</TEXTAREA>"},
          {"the memo's own text is not written",
           [](TCTextArea& a) { a.SetHTMLName("n"); a.SetText("shown"); },
           S + "<TEXTAREA  NAME=\"n\" ></TEXTAREA>"},
      },
      [](TCTextArea& a) { return GenerateTextAreaTags(a); });
}

// A reset button never writes NAME, and a submit button writes NAME and VALUE each only when set.
TEST(WriterControls, Buttons) {
  RunCases<TCResetButton>(
      {
          {"new", [](TCResetButton&) {}, S + "<INPUT TYPE=\"reset\">"},
          {"value", [](TCResetButton& r) { r.SetHTMLValue("Clear"); },
           S + "<INPUT TYPE=\"reset\" VALUE=\"Clear\">"},
      },
      [](TCResetButton& r) { return GenerateResetTags(r); });
  RunCases<TCSubmitButton>(
      {
          {"new writes neither NAME nor VALUE", [](TCSubmitButton&) {},
           S + "<INPUT TYPE=\"submit\">"},
          {"name and value",
           [](TCSubmitButton& s) { s.SetHTMLName("go"); s.SetHTMLValue("Send"); },
           S + "<INPUT TYPE=\"submit\" NAME=\"go\" VALUE=\"Send\">"},
          {"value only", [](TCSubmitButton& s) { s.SetHTMLValue("Send"); },
           S + "<INPUT TYPE=\"submit\" VALUE=\"Send\">"},
      },
      [](TCSubmitButton& s) { return GenerateSubmitTags(s); });
}

// The attributes come out as NAME, SIZE, MAXLENGTH, VALUE whatever order they were set in. The
// hidden field's name and value are plain fields set directly.
TEST(WriterControls, PasswordAndHidden) {
  RunCases<TCPassword>(
      {
          {"new", [](TCPassword&) {}, S + "<INPUT TYPE=\"password\">"},
          {"every attribute in order",
           [](TCPassword& p) {
             p.SetHTMLValue("v"); p.SetHTMLMaxLength("8"); p.SetHTMLSize("10");
             p.SetHTMLName("pw");
           },
           S + "<INPUT TYPE=\"password\" NAME=\"pw\" SIZE=\"10\" MAXLENGTH=\"8\" VALUE=\"v\">"},
      },
      [](TCPassword& p) { return GeneratePasswordTags(p); });
  RunCases<TCHidden>(
      {
          {"new", [](TCHidden&) {}, S + "<INPUT TYPE=\"hidden\">"},
          {"name and value",
           [](TCHidden& h) { h.HTMLName = "id"; h.HTMLValue = "42"; },
           S + "<INPUT TYPE=\"hidden\" NAME=\"id\" VALUE=\"42\">"},
      },
      [](TCHidden& h) { return GenerateHiddenTags(h); });
}

// SRC is always written, even when empty; NAME appears only when set.
TEST(WriterControls, ImageInput) {
  RunCases<TCImage>(
      {
          {"no source still writes SRC", [](TCImage&) {},
           S + "<INPUT TYPE=\"image\" SRC=\"\">"},
          {"name and source",
           [](TCImage& i) { i.SetHTMLName("map"); i.SetHTMLSrc("btn.gif"); },
           S + "<INPUT TYPE=\"image\" NAME=\"map\" SRC=\"btn.gif\">"},
      },
      [](TCImage& i) { return GenerateFImageTags(i); });
}

// A child widget that is none of the model's objects adds nothing to the cell.
TEST(WriterObjects, OtherChildControlsAddNothing) {
  QWidget stray;
  EXPECT_EQ(GenerateObjectTags(&stray, ""), "");
}

// The table file is everything after the first " - ", so later dashes belong to the file name. A
// dash with no blank after it does not count.
TEST(WriterCaption, TableFileIsTheTextAfterTheFirstSpacedDash) {
  EXPECT_EQ(TableFileFromCaption("Vadaro Rerod Uvudez - /home/ann/a - b.htm"), "/home/ann/a - b.htm");
  EXPECT_EQ(TableFileFromCaption("Vadaro Rerod Uvudez"), "");
  EXPECT_EQ(TableFileFromCaption("Vadaro Rerod Uvudez -/x.htm"), "");
}

// A whole table ----------------------------------------------------------------

TEST_F(WriterTest, WholeTableByteForByte) {
  TTable table(&canvas);
  table.SetTextBefore("<BODY>\r\n");
  table.SetTextAfter("</BODY>\r\n");
  table.SetBorder(1);
  table.SetWidth(80);
  table.SetWidthInPixels(false);
  table.SetCellPadding(2);
  table.SetCellSpacing(0);
  table.SetBgColor("FFFFCC");
  table.SetCaption("Order form");
  table.SetCaptionAlign("BOTTOM");
  table.Form.SetAction("/cgi-bin/order");
  table.Form.SetMethod("POST");

  // The first row holds a 50% cell spanning two columns and a header cell spanning two rows.
  TRow& first = AddRow(table);
  TCell& a = AddCell(table, first);
  a.SetColSpan(2);
  a.SetWidth(50);
  a.SetWidthInPixels(false);
  a.SetBgColor("FF0000");
  auto* box = new TCTextBox(a.ForePanel);  // joins first, written after the drawn objects
  box->SetHTMLName("who");
  box->SetHTMLSize("20");
  auto* text = new THTMLText(a.ForePanel);
  text->SetCaption("Name:");
  text->SetBold(true);
  text->SetFace("Arial");
  auto* link = new TURL(a.ForePanel);
  link->SetHref("a.htm");
  link->SetTarget("_top");
  link->SetLinkText("Go");
  link->SetHTMLColor("#00FF00");

  TCell& b = AddCell(table, first);
  b.SetRowSpan(2);
  b.SetVAlign("TOP");
  b.SetNoWrap(true);
  b.SetIsHeader(true);
  auto* picture = new THTMLImage(b.ForePanel);
  // The source equals the local file, so it is written relative to pages/order.htm, as
  // ../img/logo.gif.
  picture->SetLocalFile("/home/ann/site/img/logo.gif");
  picture->SetSrc("/home/ann/site/img/logo.gif");
  picture->SetAlt("Logo");
  picture->SetImgWidth(40);
  picture->SetImgHeight(30);
  picture->SetBorder(0);
  picture->SetHref("b.htm");
  picture->SetLinkText("Home");

  TRow& second = AddRow(table);
  second.ExtraTags.push_back("<!-- X -->");
  TCell& c = AddCell(table, second);
  auto* unknown = new TUnknown(c.ForePanel);
  unknown->SourceMemo->SetText("<CENTER>x</CENTER>");
  auto* list = new TCListBox(c.ForePanel);
  list->SetHTMLName("size");
  list->SetHTMLMultiple(true);
  list->SetHTMLSize("2");
  // The empty, unselected middle option is left out of the expected SELECT.
  list->SetOptions({{"S", "Small", true}, {"", "", false}, {"M", "Medium", false}});

  TCell& d = AddCell(table, second);
  auto* radio = new TCRadioButton(d.ForePanel);
  radio->SetHTMLName("pay");
  radio->SetHTMLValue("card");
  radio->SetHTMLChecked(true);
  auto* check = new TCCheckBox(d.ForePanel);
  check->SetHTMLName("gift");
  auto* area = new TCTextArea(d.ForePanel);
  area->SetHTMLName("note");
  area->SetHTMLRows("3");
  area->SetHTMLCols("20");
  area->SetInitialText("Hi");
  auto* reset = new TCResetButton(d.ForePanel);
  reset->SetHTMLValue("Clear");
  auto* submit = new TCSubmitButton(d.ForePanel);
  submit->SetHTMLName("go");
  submit->SetHTMLValue("Send");
  // Without a size the tag writes NAME and then MAXLENGTH.
  auto* password = new TCPassword(d.ForePanel);
  password->SetHTMLName("pw");
  password->SetHTMLMaxLength("8");
  auto* hidden = new TCHidden(d.ForePanel);
  hidden->HTMLName = "id";
  hidden->HTMLValue = "42";
  auto* input = new TCImage(d.ForePanel);  // drawn: written first in its cell
  input->SetHTMLName("map");
  input->SetHTMLSrc("btn.gif");

  const std::string expected =
      "<BODY>\r\n"
      "<FORM  ACTION=\"/cgi-bin/order\" METHOD=\"POST\">\r\n"
      "<TABLE BORDER=1 WIDTH=80% CELLPADDING=2 CELLSPACING=0 BGCOLOR=#FFFFCC>\r\n"
      "<CAPTION  ALIGN=BOTTOM>Order form</CAPTION>\r\n"
      "<TR>\r\n"
      "\t<TD WIDTH=\"50%\" COLSPAN=\"2\" BGCOLOR=#FF0000>"
      "<FONT FACE=\"Arial\"><B>Name:</B></FONT> "
      "<FONT COLOR=\"#00FF00\"><A HREF=\"a.htm\" Target=\"_top\">Go</A></FONT> "
      "\r\n\t\t<INPUT TYPE=\"text\" NAME=\"who\" SIZE=\"20\" >"
      "</TD>\r\n"
      "\t<TH ROWSPAN=\"2\" VALIGN=TOP NOWRAP>"
      "<A HREF=b.htm><IMG SRC=\"../img/logo.gif\" ALT=\"Logo\" WIDTH=40 HEIGHT=30 BORDER=0>"
      "Home</A> "
      "</TH>\r\n"
      "</TR>\r\n"
      "<TR><!-- X -->\r\n"
      "\t<TD><CENTER>x</CENTER>"
      "\r\n\t\t<SELECT NAME=\"size\"  MULTIPLE SIZE=\"2\">"
      "\r\n\t\t<OPTION VALUE=\"S\" SELECTED>Small"
      "\r\n\t\t<OPTION VALUE=\"M\">Medium</SELECT>"
      "</TD>\r\n"
      "\t<TD>"
      "\r\n\t\t<INPUT TYPE=\"image\" NAME=\"map\" SRC=\"btn.gif\">"
      "\r\n\t\t<INPUT TYPE=\"radio\"  NAME=\"pay\"  VALUE=\"card\" CHECKED>"
      "\r\n\t\t<INPUT TYPE=\"checkbox\"  NAME=\"gift\" >"
      "\r\n\t\t<TEXTAREA  NAME=\"note\"  ROWS=\"3\"  COLS=\"20\" >Hi</TEXTAREA>"
      "\r\n\t\t<INPUT TYPE=\"reset\" VALUE=\"Clear\">"
      "\r\n\t\t<INPUT TYPE=\"submit\" NAME=\"go\" VALUE=\"Send\">"
      "\r\n\t\t<INPUT TYPE=\"password\" NAME=\"pw\" MAXLENGTH=\"8\">"
      "\r\n\t\t<INPUT TYPE=\"hidden\" NAME=\"id\" VALUE=\"42\">"
      "</TD>\r\n"
      "</TR>\r\n"
      "</TABLE>\r\n"
      "</FORM>\r\n"
      "</BODY>\r\n";
  // The table file comes from the caption as the editor window shows it.
  const std::string tableFile =
      TableFileFromCaption("Vadaro Rerod Uvudez - /home/ann/site/pages/order.htm");
  // The first compile stores the rewritten relative picture source.
  EXPECT_EQ(CompileToHTML(table, tableFile), expected);
  // The picture keeps the URL it was given: a second pass writes the same.
  EXPECT_EQ(CompileToHTML(table, tableFile), expected);
}

}  // namespace
}  // namespace tableform
