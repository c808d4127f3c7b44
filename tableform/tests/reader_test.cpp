// The HTML table reader: tables, rows and cells, then the contents of cells,
// each with small fixtures (tests/fixtures), the faults it must not repeat,
// round trips through the writer, and the tableconv driver.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/dialogs.h"
#include "testsupport/browserread.h"
#include "testsupport/scripteddialogs.h"
#include "tableform/canvas/grid.h"
#include "tableform/html/picturefiles.h"
#include "tableform/html/reader.h"
#include "tableform/html/reader_p.h"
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

// Runs the HTML table reader (ParseTable) over inline strings and fixture files, then checks the
// TTable it builds: its rows, its cells and the widgets in each cell. It also writes the table
// back with CompileToHTML and compares the bytes. ReaderTest owns a canvas widget, a
// ScriptedDialogs that records every message shown, and a table that is rebuilt on each Read. A
// typical test reads, inspects cells through Cell, Object and FirstOf, writes, reads its own
// output again and checks that the second write equals the first. Fixtures come from the folder
// fixed at build time by TABLEFORM_FIXTURES, and the last test starts the tableconv executable as
// a separate process.
const std::string FixtureDir = TABLEFORM_FIXTURES;
// The start of the information message shown when a table holds a second FORM definition. Tests
// append the ignored tag as the page wrote it and " has been ignored." to build the whole expected
// text.
const char* const SecondFormMessage =
    "The Vadaro Rerod Uvudez has detected multiple Form Definitions within this table. "
    "The Form Definition ";

// Reads the file in binary mode so that "\r\n" pairs reach the reader as written. A file that
// cannot be opened inserts nothing, so the result is an empty string rather than an exception.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// How often `what` stands in `text`.
long ReadCount(const std::string& text, const std::string& what) {
  long n = 0;
  // The next search starts one character after each match, so overlapping occurrences count: "aa"
  // in "aaa" gives 2. The callers count "<FORM" and "</FORM>", and "</FORM>" never contains
  // "<FORM" because of its slash.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// An empty fixture records a non-fatal failure that names it, but the empty text is still
// returned, so the test goes on and fails again on its own checks.
std::string Fixture(const std::string& name) {
  const std::string text = ReadFile(FixtureDir + "/" + name);
  EXPECT_FALSE(text.empty()) << "no fixture " << name;
  return text;
}

// Each test gets a fresh fixture: a new canvas, a new dialog recorder and no table until the first
// Read.
class ReaderTest : public ::testing::Test {
 protected:
  // The old table is destroyed before the new one is made, so two tables never stand on the canvas
  // at once. The returned reference stays valid only until the next Read, which replaces the
  // table.
  TTable& Read(const std::string& html, const TReaderEnvironment& env = {}) {
    table.reset();
    table = std::make_unique<TTable>(&canvas);
    ParseTable(html, &canvas, *table, env);
    return *table;
  }
  // Writes with an empty table file path. Only the picture test passes a real path, and that test
  // calls CompileToHTML itself.
  std::string Write() { return CompileToHTML(*table, ""); }

  // No bounds checks: the caller must know the row and cell counts, usually from an earlier ASSERT
  // on CellsPerRow. An index out of range is undefined behaviour, not a failure.
  TCell& Cell(int row, int col) { return *table->Rows.Objects(row)->Cells.Objects(col); }
  std::vector<QWidget*> Objects(int row, int col) { return Cell(row, col).Objects(); }
  template <class T>
  T* Object(int row, int col, size_t index) {
    // Returns null both when the index lies past the last object and when the object there is of
    // another kind, so one ASSERT_TRUE on the result covers both cases.
    const std::vector<QWidget*> objects = Objects(row, col);
    if (index >= objects.size()) return nullptr;
    return dynamic_cast<T*>(objects[index]);
  }
  // The first object of the kind in a cell, or null.
  template <class T>
  T* FirstOf(int row, int col) {
    // Scans in the cell's own object order. It is used where the order of controls in a cell is
    // not the point of the test, since drawn objects are placed before the others (see the
    // controls test).
    for (QWidget* object : Objects(row, col))
      if (auto* found = dynamic_cast<T*>(object)) return found;
    return nullptr;
  }
  // One entry per row in table order. A row kept without cells shows as 0, which several tests
  // compare against exactly.
  std::vector<int> CellsPerRow() {
    std::vector<int> out;
    for (TRow* row : table->Rows) out.push_back(row->Cells.Count());
    return out;
  }

  // Records each message the reader shows, with its type and buttons, instead of opening a dialog.
  // Tests that expect no report check that its list is empty.
  platform::ScriptedDialogs dialogs;
  // The parent each TTable is built on. The cells' back panels end up on the table's own Panel,
  // not directly on this widget.
  QWidget canvas;
  // Members are destroyed in reverse order, so the table, declared last, goes before the canvas it
  // was given.
  std::unique_ptr<TTable> table;
};

// ---- Tables, rows and cells ----

// The editor's window lets its events through from the hook called after
// each cell: the reading goes on as if nothing ran there, and the hook sees
// only whole rows in the table.
TEST_F(ReaderTest, TheHookAfterEachCellLeavesTheReadingAsItIs) {
  // Each fixture is read twice, once plainly and once with a hook on every cell, and the two
  // readings must give the same output and the same object name counters.
  for (const char* name : {"editor_output.htm", "spans.htm", "nested_table.htm", "omitted_end_tags.htm",
                           "controls.htm", "wrapped_rows.htm", "header_cells.htm", "named_anchors.htm"}) {
    SCOPED_TRACE(name);
    const std::string html = Fixture(name);
    // Separate zeroed counter arrays for the two readings. If they are equal at the end, the hook
    // made no object names of its own and took no numbers from the reading.
    std::array<int, ObjectKindCount> plainCounters{};
    TReaderEnvironment plain;
    plain.ObjectNameCounters = &plainCounters;
    Read(html, plain);
    // The plain reading's output is the reference that the hooked reading must reproduce byte for
    // byte.
    const std::string expected = Write();
    int cells = 0;
    // The number of cells in the finished table. The hook must be called exactly this often, once
    // per cell.
    for (TRow* row : table->Rows) cells += row->Cells.Count();

    std::array<int, ObjectKindCount> hookedCounters{};
    TReaderEnvironment hooked;
    hooked.ObjectNameCounters = &hookedCounters;
    int calls = 0;
    std::vector<int> wholeRows;
    // Captured by reference because the table does not exist yet when the lambda is made. It is
    // set just before ParseTable runs, so every call of the hook finds it.
    TTable* reading = nullptr;
    hooked.CellRead = [&](TCell& cell) {
      // When the hook runs, the cell's back panel already hangs on the table's panel.
      EXPECT_EQ(cell.BackPanel->parentWidget(), reading->Panel.data());
      ++calls;
      // As the window does: posted events and timers run in the middle of the reading.
      QCoreApplication::processEvents();
      // Counts the cells in the rows the table holds at this moment. The existing comment says
      // these are whole rows only, so a row in progress adds nothing yet.
      int seen = 0;
      for (TRow* row : reading->Rows) seen += row->Cells.Count();
      wholeRows.push_back(seen);
    };
    // Built by hand rather than through Read, so that `reading` can be set between making the
    // table and parsing into it.
    table.reset();
    table = std::make_unique<TTable>(&canvas);
    reading = table.get();
    ParseTable(html, &canvas, *table, hooked);
    EXPECT_EQ(Write(), expected);
    EXPECT_EQ(hookedCounters, plainCounters);
    EXPECT_EQ(calls, cells);
    // The counts never fall from one call to the next: rows are only added while reading, never
    // removed or rebuilt.
    EXPECT_TRUE(std::is_sorted(wholeRows.begin(), wholeRows.end()));
    ASSERT_FALSE(wholeRows.empty());
    // The first call sees fewer than all cells. This shows the hook runs during the reading and
    // not once after it. For example, with rows of 2 and 1 cells, the first call sees 0 or 2
    // cells, never 3.
    EXPECT_LT(wholeRows.front(), cells);
  }
}


TEST_F(ReaderTest, CellsGetNumberedPanelsOnTheTablePanel) {
  // The fixture holds one row of two cells with a border of 2 and no text around the table.
  TTable& t = Read(Fixture("two_cells.htm"));
  ASSERT_EQ(CellsPerRow(), std::vector<int>{2});
  EXPECT_EQ(t.Rows.Strings(0), "Row");
  EXPECT_EQ(t.GetBorder(), 2);
  EXPECT_EQ(t.GetTextBefore(), "");
  EXPECT_EQ(t.GetTextAfter(), "");
  for (int i = 0; i < 2; ++i) {
    TCell& c = Cell(0, i);
    // Panels are named by their index in the row ("createdbackcell0", "createdbackcell1"), and the
    // row's cell list stores the back panel's name as its string.
    EXPECT_EQ(c.BackPanel->objectName().toStdString(), "createdbackcell" + std::to_string(i));
    EXPECT_EQ(c.ForePanel->objectName().toStdString(), "createdforecell" + std::to_string(i));
    EXPECT_EQ(t.Rows.Objects(0)->Cells.Strings(i), "createdbackcell" + std::to_string(i));
    EXPECT_EQ(c.BackPanel->parentWidget(), t.Panel.data());
    // An empty cell is drawn 20 by 30 pixels. The fore panel starts one pixel in from the top left
    // and runs to the back panel's far edges, which gives 19 by 29.
    EXPECT_EQ(c.BackPanel->size(), QSize(20, 30));
    EXPECT_EQ(c.ForePanel->geometry(), QRect(1, 1, 19, 29));
    EXPECT_EQ(c.ForePanel->Bevel().StyleInner, TBevelCut::Lowered);
    EXPECT_TRUE(c.Objects().empty());
  }
}

TEST_F(ReaderTest, LeftOutEndTagsAreImpliedAsInABrowser) {
  // A row start ends the cell and the row before it, a cell start the cell
  // before it, "</TABLE>" and the end of the text whatever is open. A row
  // without cells is not added.
  Read("<TABLE><TR></TR><TR><TD>a</TD></TR><TR><TD>b<TH>c<TR><TD>d</TABLE><P>after</P>");
  // The empty first row is dropped, "b<TH>c" makes two cells in one row, and the final "<TD>d" is
  // closed by "</TABLE>": rows of 1, 2 and 1 cells.
  EXPECT_EQ(CellsPerRow(), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(Object<THTMLText>(1, 0, 0)->Caption(), "b");
  EXPECT_EQ(Object<THTMLText>(1, 1, 0)->Caption(), "c");
  EXPECT_TRUE(Cell(1, 1).GetIsHeader());
  EXPECT_EQ(Object<THTMLText>(2, 0, 0)->Caption(), "d");
  // Text after "</TABLE>" becomes the table's text after, unchanged.
  EXPECT_EQ(table->GetTextAfter(), "<P>after</P>");
  Read("<TABLE BORDER=1><TR><TD>x<TD>y");
  EXPECT_EQ(CellsPerRow(), std::vector<int>{2});
  EXPECT_EQ(Object<THTMLText>(0, 1, 0)->Caption(), "y");
  // The writer supplies every end tag the page left out, with "\r\n" after each table and row line
  // and a tab before each cell.
  EXPECT_EQ(Write(), "<TABLE BORDER=1>\r\n<TR>\r\n\t<TD>x</TD>\r\n\t<TD>y</TD>\r\n</TR>\r\n</TABLE>\r\n");
  // Written the short way HTML allows: the caption ends at the first row.
  Read(Fixture("omitted_end_tags.htm"));
  EXPECT_EQ(CellsPerRow(), (std::vector<int>{2, 2, 2}));
  // The caption text runs up to the first row's start tag, so the newline before that tag is part
  // of it.
  EXPECT_EQ(table->GetCaption(), "Opening hours\n");
  EXPECT_TRUE(Cell(0, 1).GetIsHeader());
  EXPECT_EQ(Object<THTMLText>(0, 1, 0)->Caption(), "Hours");
  EXPECT_EQ(Object<THTMLText>(2, 1, 0)->Caption(), "closed");
  EXPECT_EQ(table->GetTextAfter(), "");
}

TEST_F(ReaderTest, LooseTextGoesToItsRowOrTheTableAndNotAroundIt) {
  // Per the assertions, text inside a row but outside its cells becomes the row's loose text, and
  // text inside the table but outside its rows becomes the table's. Neither lands in the text
  // before or after.
  TTable& t = Read(Fixture("loose_text.htm"));
  EXPECT_EQ(t.GetTextBefore(), "<HTML><BODY>\n<P>Before</P>\n");
  EXPECT_EQ(t.GetTextAfter(), "<P>After</P>\n</BODY></HTML>\n");
  EXPECT_EQ(t.Rows.Objects(0)->GetLooseText(), "xy");
  EXPECT_EQ(t.GetLooseText(), "z");
}

TEST_F(ReaderTest, TableRowAndCellAttributes) {
  // Well-formed and unreadable values are mixed on purpose. Each attribute shows how the reader
  // takes a value it cannot use.
  TTable& t = Read(
      "<TABLE ALIGN=center VALIGN=top BGCOLOR=#FF0000 BORDERCOLOR=blue BORDERCOLORLIGHT=\"#ffffff\" "
      "BORDERCOLORDARK=x#808080 WIDTH=80% HEIGHT=200 BORDER=abc CELLPADDING=3 CELLSPACING=q>"
      "<TR ALIGN=left VALIGN=bottom BGCOLOR=#00FF00 BORDERCOLOR=#010101>"
      "<TD WIDTH=\"50%\" HEIGHT=12 ALIGN=right VALIGN=middle BGCOLOR=Navy NOWRAP></TD>"
      "<TD WIDTH=abc% COLSPAN=x NOWRAP=true BORDERCOLORDARK=#0000FF></TD>"
      "<TD NOWRAP=no COLSPAN=3 HEIGHT=7%></TD></TR></TABLE>");
  EXPECT_EQ(t.GetAlign(), "center");
  EXPECT_EQ(t.GetVAlign(), "top");
  // The leading "#" of a colour is not stored; "#FF0000" is kept as "FF0000".
  EXPECT_EQ(t.GetBgColor(), "FF0000");
  EXPECT_EQ(t.GetBorderColor(), "blue");
  EXPECT_EQ(t.GetBorderColorLight(), "ffffff");
  EXPECT_EQ(t.GetBorderColorDark(), "808080");  // the text after the first "#"
  // "80%" gives 80 with the percent flag (not in pixels), while a bare 200 counts as pixels.
  EXPECT_EQ(t.GetWidth(), 80);
  EXPECT_FALSE(t.GetWidthInPixels());
  EXPECT_EQ(t.GetHeight(), 200);
  EXPECT_TRUE(t.GetHeightInPixels());
  // An unreadable BORDER is stored as -1, and the table panel still gets its raised outer bevel.
  EXPECT_EQ(t.GetBorder(), -1);
  EXPECT_EQ(t.Panel->Bevel().StyleOuter, TBevelCut::Raised);
  EXPECT_EQ(t.GetCellPadding(), 3);
  // An unreadable CELLSPACING is stored as -1, like the border. The readable CELLPADDING above is
  // 3.
  EXPECT_EQ(t.GetCellSpacing(), -1);

  TRow& r = *t.Rows.Objects(0);
  EXPECT_EQ(r.GetAlign(), "left");
  EXPECT_EQ(r.GetVAlign(), "bottom");
  EXPECT_EQ(r.GetBgColor(), "00FF00");
  EXPECT_EQ(r.GetBorderColor(), "010101");

  TCell& a = Cell(0, 0);
  EXPECT_EQ(a.GetWidth(), 50);
  EXPECT_FALSE(a.GetWidthInPixels());
  EXPECT_EQ(a.GetHeight(), 12);
  EXPECT_EQ(a.GetAlign(), "right");
  EXPECT_EQ(a.GetVAlign(), "middle");
  EXPECT_EQ(a.GetBgColor(), "Navy");
  EXPECT_TRUE(a.GetNoWrap());
  TCell& b = Cell(0, 1);
  // "abc%" gives no number (-1), but the percent sign alone still marks the width as not in
  // pixels.
  EXPECT_EQ(b.GetWidth(), -1);
  EXPECT_FALSE(b.GetWidthInPixels());
  // An unreadable COLSPAN falls back to a span of 1.
  EXPECT_EQ(b.GetColSpan(), 1);
  EXPECT_TRUE(b.GetNoWrap());
  EXPECT_EQ(b.GetBorderColorDark(), "0000FF");
  TCell& c = Cell(0, 2);
  // NOWRAP with the value "no" counts as false, although the attribute is present. A bare NOWRAP
  // and NOWRAP=true both count as true.
  EXPECT_FALSE(c.GetNoWrap());
  EXPECT_EQ(c.GetColSpan(), 3);
  // A span of 3 draws the back panel three default cell widths wide: 3 × 20 = 60 pixels.
  EXPECT_EQ(c.BackPanel->width(), 60);
  EXPECT_EQ(c.GetHeight(), 7);
  // "7%" on HEIGHT gives 7 with the percent flag, as WIDTH does.
  EXPECT_FALSE(c.GetHeightInPixels());
}

TEST_F(ReaderTest, SpansAreHeldBetweenOneAndAThousand) {
  Read(Fixture("spans.htm"));
  struct Expect { int col, row; };
  // Only the third cell asks for more than the reader keeps, so it is held at 1000. The cells that
  // wrote 0, negative or unreadable spans read as 1.
  const Expect expected[] = {{1, 1}, {1, 1}, {1000, 1000}, {1, 1}, {1, 1}, {3, 1}};
  ASSERT_EQ(CellsPerRow(), std::vector<int>{6});
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Cell(0, i).GetColSpan(), expected[i].col) << "cell " << i;
    EXPECT_EQ(Cell(0, i).GetRowSpan(), expected[i].row) << "cell " << i;
  }
  // The panel grows 20 pixels per spanned column: 20 × 1000 = 20000 at the largest span.
  EXPECT_EQ(Cell(0, 2).BackPanel->width(), 20 * MaxCellSpan);
  // Spans held to 1000 are written so; a span the editor reads as 1 is kept as written.
  const std::string out = Write();
  // Each cell is searched for on its own, so the check does not depend on how the other cells are
  // written around it.
  for (const char* cell : {"<TD COLSPAN=\"1000\" ROWSPAN=\"1000\">huge</TD>", "<TD COLSPAN=0>zero</TD>",
                           "<TD COLSPAN=-4 ROWSPAN=-1>negative</TD>", "<TD COLSPAN=abc>text</TD>"})
    EXPECT_NE(out.find(cell), std::string::npos) << cell << "\n" << out;
}

TEST_F(ReaderTest, CaptionTakesItsAlignOnlyFromItsTag) {
  // The caption keeps its inner markup as text, and its align comes from the CAPTION tag's ALIGN
  // as written.
  TTable& t = Read("<TABLE><CAPTION ALIGN=bottom>My <B>table</B></CAPTION><TR><TD></TD></TR></TABLE>");
  EXPECT_EQ(t.GetCaption(), "My <B>table</B>");
  EXPECT_EQ(t.GetCaptionAlign(), "bottom");  // as written
  // "align=left" inside the caption text is only text and sets no align.
  Read("<TABLE><CAPTION>Set align=left here</CAPTION></TABLE>");
  EXPECT_EQ(table->GetCaption(), "Set align=left here");
  EXPECT_EQ(table->GetCaptionAlign(), "");
  // The quotes around a quoted ALIGN are not part of the stored value.
  Read("<TABLE><CAPTION ALIGN=\"top\">T</CAPTION></TABLE>");
  EXPECT_EQ(table->GetCaptionAlign(), "top");
}

TEST_F(ReaderTest, TextWithoutATableKeepsItsClosingTags) {
  const struct {
    const char* html;
    const char* after;
  } cases[] = {
      {"<P>x</P></BODY>\r\n</HTML>", "</BODY>\r\n</HTML>"},
      {"<p>x</p></body>", "</BODY>"},
      {"<P>x</P></HTML>", "</HTML>"},
      {"just text", "just text"},
  };
  // With no TABLE tag and no row, only the closing BODY and HTML tags land in the text after the
  // table. They are upper-cased where the page wrote them in lower case, and nothing ever lands
  // before the table.
  for (const auto& c : cases) {
    Read(c.html);
    EXPECT_EQ(table->GetTextAfter(), c.after) << c.html;
    EXPECT_EQ(table->GetTextBefore(), "") << c.html;
  }
}

TEST_F(ReaderTest, RowsAreReadOnceWhateverStandsAroundThem) {
  // Rows before the TABLE tag are text before the table, not rows as well.
  Read("<TR><TD>pre</TD></TR><TABLE><TR><TD>x</TD></TR></TABLE>");
  ASSERT_EQ(CellsPerRow(), std::vector<int>{1});
  EXPECT_EQ(table->GetTextBefore(), "<TR><TD>pre</TD></TR>");
  EXPECT_EQ(Object<THTMLText>(0, 0, 0)->Caption(), "x");
  // Numbering starts at 0 for the table's first cell, so the rows before the TABLE tag used up no
  // panel name.
  EXPECT_EQ(Cell(0, 0).BackPanel->objectName().toStdString(), "createdbackcell0");
  // Rows without a TABLE tag are read, and the text around them stays around them.
  Read("<P>a</P>\r\n<TR><TD>x</TD><TD>y</TD></TR>\r\n<P>b</P></BODY>");
  ASSERT_EQ(CellsPerRow(), std::vector<int>{2});
  EXPECT_EQ(table->GetTextBefore(), "<P>a</P>\r\n");
  EXPECT_EQ(table->GetTextAfter(), "<P>b</P></BODY>");
  const std::string out = Write();
  // find equal to rfind means "<TD>x" appears at most once: the row is not written both as a row
  // and inside the text around it.
  EXPECT_EQ(out.find("<TD>x"), out.rfind("<TD>x"));
}

TEST_F(ReaderTest, TagsBetweenRowsStayBetweenTheRowsAsWritten) {
  // A comment between rows, a comment inside a row but outside its cells, and a COL tag before
  // "</TABLE>" each show where such tags are stored.
  Read("<TABLE><TR><TD>a</TD></TR><!-- Next: b --><TR><TD>b</TD><!-- in b's row --></TR><col span=2></TABLE>");
  ASSERT_EQ(CellsPerRow(), (std::vector<int>{1, 1}));
  // A tag after a row's end and before the next row goes to the earlier row's TagsAfter, and that
  // row's ExtraTags stay empty.
  EXPECT_EQ(table->Rows.Objects(0)->TagsAfter, std::vector<std::string>{"<!-- Next: b -->"});
  EXPECT_TRUE(table->Rows.Objects(0)->ExtraTags.empty());
  EXPECT_EQ(table->Rows.Objects(1)->ExtraTags, std::vector<std::string>{"<!-- in b's row -->"});
  // The COL tag after the last row becomes that row's TagsAfter, so it is written just before
  // "</TABLE>".
  EXPECT_EQ(table->Rows.Objects(1)->TagsAfter, std::vector<std::string>{"<col span=2>"});
  const std::string once = Write();
  EXPECT_NE(once.find("\t<TD>a</TD>\r\n</TR>\r\n<!-- Next: b -->\r\n<TR>"), std::string::npos) << once;
  EXPECT_NE(once.find("</TR>\r\n<col span=2>\r\n</TABLE>"), std::string::npos) << once;
  // Reading the writer's own output again must give the same bytes. This round trip recurs through
  // the file.
  Read(once);
  EXPECT_EQ(Write(), once);
}

TEST_F(ReaderTest, HeaderCellsComeOnlyFromTH) {
  // A THEAD around the row does not make its TD a header cell.
  Read("<TABLE><THEAD><TR><TH>x</TH><TD>x</TD></TR></THEAD></TABLE>");
  ASSERT_EQ(CellsPerRow(), std::vector<int>{2});
  EXPECT_TRUE(Cell(0, 0).GetIsHeader());
  // A header cell's fore panel is drawn bold.
  EXPECT_TRUE(Cell(0, 0).ForePanel->font().bold());
  EXPECT_FALSE(Cell(0, 1).GetIsHeader());
  // The text in a header cell is read exactly as in any other.
  auto* th = Object<THTMLText>(0, 0, 0);
  auto* td = Object<THTMLText>(0, 1, 0);
  ASSERT_TRUE(th && td);
  // The text object in the TH matches the one in the TD in caption and bold flag. The header style
  // belongs to the panel, not to the text.
  EXPECT_EQ(th->Caption(), td->Caption());
  EXPECT_EQ(th->GetBold(), td->GetBold());
  EXPECT_EQ(th->font().bold(), td->font().bold());
}

TEST_F(ReaderTest, RowsInBodyHeadAndFootGroupsAllLoad) {
  TTable& t = Read(Fixture("wrapped_rows.htm"));
  // Rows of the head, the two body rows and the foot: 2, 2, 2 and 1 cells.
  EXPECT_EQ(CellsPerRow(), (std::vector<int>{2, 2, 2, 1}));
  // The comment before the first row is the table's text; the FORM tag
  // before it is the table's FORM definition.
  EXPECT_EQ(t.GetLooseText(), "<!-- The order table: head, body and foot groups -->");
  EXPECT_EQ(t.Form.GetAction(), "/cgi-bin/order");
  EXPECT_EQ(t.Form.GetMethod(), "post");
  EXPECT_TRUE(Cell(0, 0).GetIsHeader());
  EXPECT_EQ(t.Rows.Objects(1)->TagsAfter, std::vector<std::string>{"<!-- Pears are seasonal -->"});
  // The third row's second cell holds a text box named "Pears".
  EXPECT_EQ(Object<TCTextBox>(2, 1, 0)->GetHTMLName(), "Pears");
  // Each row stands in its group; the two body rows share theirs.
  std::vector<std::string> groups;
  // Group is a pointer that may be null. A row outside any group would show as an empty name.
  for (TRow* row : t.Rows) groups.push_back(row->Group ? row->Group->Name : "");
  EXPECT_EQ(groups, (std::vector<std::string>{"THEAD", "TBODY", "TBODY", "TFOOT"}));
  // Both body rows point at the same group object, so the group is written once around both.
  EXPECT_EQ(t.Rows.Objects(1)->Group, t.Rows.Objects(2)->Group);
  // The groups are written around their rows, with their attributes.
  const std::string out = Write();
  // The FORM starts right after the 13 characters of "<html><body>\n", so the text before the
  // table is kept as written and the FORM follows it directly. Note the two blanks after "<FORM".
  EXPECT_EQ(out.find("<FORM  ACTION=\"/cgi-bin/order\" METHOD=\"post\">\r\n<TABLE BORDER=1 WIDTH=80%>\r\n"
                     "<!-- The order table: head, body and foot groups -->\r\n<THEAD>\r\n<TR>\r\n\t<TH>Item</TH>"),
            std::string("<html><body>\n").size())
      << out;
  EXPECT_NE(out.find("</TR>\r\n</THEAD>\r\n<TBODY class=\"Items\">\r\n<TR>\r\n\t<TD>Apples</TD>"), std::string::npos);
  EXPECT_NE(out.find("</TR>\r\n<!-- Pears are seasonal -->\r\n<TR>\r\n\t<TD>Pears</TD>"), std::string::npos);
  EXPECT_NE(out.find("</TR>\r\n</TBODY>\r\n<TFOOT>\r\n<TR>\r\n\t<TD COLSPAN=\"2\">"), std::string::npos);
  EXPECT_NE(out.find("</TR>\r\n</TFOOT>\r\n</TABLE>\r\n</FORM>\r\n</body>"), std::string::npos);
  // No lower-case "</form>" remains: the FORM end is written by the writer, in upper case, right
  // after "</TABLE>".
  EXPECT_EQ(out.find("</form>"), std::string::npos);
}

TEST_F(ReaderTest, ACellOutsideEveryRowIsAReadingError) {
  // A cell with no row before it ends the reading with ETableReadError, and no message is shown.
  EXPECT_THROW(Read("<TABLE><TD>x</TD></TABLE>"), ETableReadError);
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ReaderTest, NestedTableStaysInItsCellAndASecondTableAfterTheTable) {
  const std::string html = Fixture("nested_table.htm");
  TTable& t = Read(html);
  // The fixture has two rows (2 and 1 cells) with a border of 1. The inner tables do not add rows
  // of their own.
  EXPECT_EQ(CellsPerRow(), (std::vector<int>{2, 1}));
  EXPECT_EQ(t.GetBorder(), 1);
  EXPECT_EQ(t.GetTextBefore(), "<P>Two tables on one page</P>\n");
  EXPECT_EQ(t.GetTextAfter(), "<TABLE BORDER=3><TR><TD>Another table</TD></TR></TABLE>\n");
  const std::vector<QWidget*> objects = Objects(0, 0);
  ASSERT_EQ(objects.size(), 1u);
  // The cell holding the nested tables becomes a single raw object, and its memo holds the cell's
  // whole text, inner tables included.
  auto* raw = dynamic_cast<TUnknown*>(objects[0]);
  ASSERT_TRUE(raw);
  const std::string inner =
      "Outer <TABLE BORDER=0><TR><TD>Inner A</TD><TD>Inner B</TD></TR><TR><TD COLSPAN=2>"
      "<TABLE><TR><TD>Deep</TD></TR></TABLE></TD></TR></TABLE>";
  EXPECT_EQ(raw->SourceMemo->Text(), inner);
  EXPECT_EQ(Object<THTMLText>(0, 1, 0)->Caption(), "Right");
  EXPECT_EQ(Object<THTMLText>(1, 0, 0)->Caption(), "Second row");
  // Written back once, unchanged; the second table once, after the first.
  const std::string out = Write();
  // The raw text is written back inside its own TD, and the inner table's text appears only once.
  EXPECT_NE(out.find("<TD>" + inner + "</TD>"), std::string::npos);
  EXPECT_EQ(out.find("Inner A"), out.rfind("Inner A"));
  EXPECT_EQ(out.find("Another table"), out.rfind("Another table"));
  // The second table is written after the first table's last row, as text after the table.
  EXPECT_GT(out.find("Another table"), out.find("Second row"));
}

TEST_F(ReaderTest, ATableBetweenRowsIsKeptAsOneTag) {
  // A table between two rows is read to its own "</TABLE>" and kept whole as one TagsAfter entry,
  // so its end tag does not close the outer table.
  Read("<TABLE><TR><TD>a</TD></TR><TABLE><TR><TD>in</TD></TR></TABLE><TR><TD>b</TD></TR></TABLE>");
  EXPECT_EQ(CellsPerRow(), (std::vector<int>{1, 1}));
  EXPECT_EQ(table->Rows.Objects(0)->TagsAfter,
            std::vector<std::string>{"<TABLE><TR><TD>in</TD></TR></TABLE>"});
}

TEST_F(ReaderTest, AFormAroundTheTableIsItsFormDefinition) {
  TTable& t = Read(Fixture("form_around_table.htm"));
  EXPECT_EQ(t.Form.GetAction(), "/cgi-bin/mail");
  EXPECT_EQ(t.Form.GetMethod(), "POST");
  // The FORM tag around the table is taken out of the text before: only "<HTML><BODY>\n" remains.
  EXPECT_EQ(t.GetTextBefore(), "<HTML><BODY>\n");
  EXPECT_EQ(t.GetTextAfter(), "</BODY></HTML>\n");
  // The FORM inside a cell comes second and is reported.
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0],
            std::string(SecondFormMessage) + "<FORM ACTION=\"/ignored\"> has been ignored.");
  // The report is an information message with an OK button only.
  EXPECT_EQ(dialogs.shown[0].type, platform::MsgDlgType::Information);
  EXPECT_EQ(dialogs.shown[0].buttons, unsigned(platform::mbOK));
  // One FORM around the table after writing, not one inside another.
  const std::string out = Write();
  // Exactly one FORM start and one end are written: the one around the table, and no second from
  // the cell.
  EXPECT_EQ(out.find("<FORM"), out.rfind("<FORM"));
  EXPECT_EQ(out.find("</FORM>"), out.rfind("</FORM>"));

  // A FORM that does not close right after the table stays text.
  Read("<FORM ACTION=a><TABLE><TR><TD>x</TD></TR></TABLE><INPUT TYPE=submit></FORM>");
  // Here an INPUT stands between "</TABLE>" and "</FORM>", so the FORM is not taken as the table's
  // and stays in the text before.
  EXPECT_FALSE(table->Form.IsSet());
  EXPECT_EQ(table->GetTextBefore(), "<FORM ACTION=a>");
}

// ---- Cell contents ----

TEST_F(ReaderTest, TextRunsAndTheirStyles) {
  Read(Fixture("styles.htm"));
  // The fixture also sets a caption aligned to the bottom.
  EXPECT_EQ(table->GetCaption(), "My table");
  EXPECT_EQ(table->GetCaptionAlign(), "bottom");
  const std::vector<QWidget*> hello = Objects(0, 0);
  // "Hello", "World" and "!" each become their own text object, split where the style changes.
  ASSERT_EQ(hello.size(), 3u);
  const char* captions[] = {"Hello", "World", "!"};
  for (int i = 0; i < 3; ++i) {
    auto* text = dynamic_cast<THTMLText*>(hello[size_t(i)]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Caption(), captions[i]);
    // Only the second run is bold, both in the model flag and in the widget font.
    EXPECT_EQ(text->GetBold(), i == 1);
    EXPECT_EQ(text->font().bold(), i == 1);
    // 11 points is the size a text gets when its FONT gives no usable size (see FontSizes).
    EXPECT_EQ(text->font().pointSize(), 11);
    // Text objects are named "HTMLLabel" plus their index in reading order, and each is 200 pixels
    // wide.
    EXPECT_EQ(text->objectName().toStdString(), "HTMLLabel" + std::to_string(i));
    EXPECT_EQ(text->width(), 200);
  }
  EXPECT_TRUE(Object<THTMLText>(0, 1, 0)->GetSup());

  auto* all = Object<THTMLText>(0, 2, 0);
  ASSERT_TRUE(all);
  ASSERT_EQ(Objects(0, 2).size(), 1u);
  EXPECT_EQ(all->GetFace(), "Arial");
  EXPECT_EQ(all->GetHTMLSize(), "+1");
  // SIZE "+1" is kept as written and drawn at 14 points.
  EXPECT_EQ(all->font().pointSize(), 14);
  EXPECT_EQ(all->GetHTMLColor(), "FF0000");
  // The colour written as FF0000 gives the font colour red, RGB(255, 0, 0).
  EXPECT_EQ(all->FontColor(), vorrel::RGB(255, 0, 0));
  EXPECT_TRUE(all->GetBold() && all->GetItalic() && all->GetSub() && all->GetSup() &&
              all->GetUnderline() && all->GetBig() && all->GetEm() && all->GetSmall() &&
              all->GetStrong() && all->GetBlink());
  EXPECT_TRUE(all->font().italic() && all->font().underline());

  auto* strong = Object<TURL>(1, 0, 0);
  ASSERT_TRUE(strong);
  EXPECT_TRUE(strong->GetStrong());
  EXPECT_EQ(strong->GetHref(), "s.htm");
  EXPECT_EQ(strong->GetTarget(), "_top");

  // An option list with closing OPTION tags, and an unknown element, make raw elements.
  for (int col : {1, 2}) {
    ASSERT_EQ(Objects(1, col).size(), 1u);
    EXPECT_TRUE(Object<TUnknown>(1, col, 0));
  }
  EXPECT_EQ(Object<TUnknown>(1, 2, 0)->SourceMemo->Text(), "<CENTER>x</CENTER>");
  // This is the second raw object read in the table, so its widgets carry index 1. The first, in
  // column 1, has index 0.
  EXPECT_EQ(Object<TUnknown>(1, 2, 0)->objectName().toStdString(), "rUNKNOWNBACK1");
  EXPECT_EQ(Object<TUnknown>(1, 2, 0)->SourceMemo->objectName().toStdString(), "rUNKNOWNMEMO1");
}

TEST_F(ReaderTest, FontSizes) {
  const struct {
    const char* size;
    int points;
  } cases[] = {{"+1", 14}, {"9", 30}, {"-2", 7}, {"x", 11}, {"1", 7}};
  for (const auto& c : cases) {
    Read(std::string("<TABLE><TR><TD><FONT SIZE=") + c.size + ">t</FONT></TD></TR></TABLE>");
    auto* text = Object<THTMLText>(0, 0, 0);
    ASSERT_TRUE(text) << c.size;
    EXPECT_EQ(text->GetHTMLSize(), c.size);
    EXPECT_EQ(text->font().pointSize(), c.points) << c.size;
  }
}

TEST_F(ReaderTest, LinksAndPicturesInLinks) {
  Read("<TABLE><TR><TD><A HREF=a.htm TARGET=_top NAME=n TITLE=t>Go</A></TD>"
       "<TD><A HREF=a.htm><IMG SRC=b.gif>Go</A></TD></TR></TABLE>");
  // The link with its text makes one TURL, not a link plus a separate text.
  ASSERT_EQ(Objects(0, 0).size(), 1u);
  auto* link = Object<TURL>(0, 0, 0);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->GetHref(), "a.htm");
  EXPECT_EQ(link->GetTarget(), "_top");
  EXPECT_EQ(link->GetLinkName(), "n");
  EXPECT_EQ(link->GetTitle(), "t");
  EXPECT_EQ(link->GetLinkText(), "Go");
  EXPECT_EQ(link->Caption(), "Go");
  // A link is drawn underlined.
  EXPECT_TRUE(link->font().underline());
  // Links are named "READURL" and pictures "READHTMLImage", each numbered from 0.
  EXPECT_EQ(link->objectName().toStdString(), "READURL0");

  ASSERT_EQ(Objects(0, 1).size(), 1u);
  // A picture inside a link carries the link's address and text itself, so the cell holds one
  // object.
  auto* picture = Object<THTMLImage>(0, 1, 0);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetHref(), "a.htm");
  EXPECT_EQ(picture->GetLinkText(), "Go");
  EXPECT_EQ(picture->GetSrc(), "b.gif");
  EXPECT_EQ(picture->objectName().toStdString(), "READHTMLImage0");
}

TEST_F(ReaderTest, StrayLinkEndsCloseNoLinkAndALaterLinkIsKept) {
  Read(Fixture("stray_link_end.htm"));
  const std::vector<QWidget*> objects = Objects(0, 0);
  ASSERT_EQ(objects.size(), 2u);
  // A stray "</A>" before the first link closes nothing. The picture keeps its own link, and the
  // later link still reads with its text.
  auto* picture = dynamic_cast<THTMLImage*>(objects[0]);
  auto* link = dynamic_cast<TURL*>(objects[1]);
  ASSERT_TRUE(picture && link);
  EXPECT_EQ(picture->GetHref(), "a.htm");
  // The picture's link has no text of its own.
  EXPECT_EQ(picture->GetLinkText(), "");
  EXPECT_EQ(link->GetHref(), "c.htm");
  EXPECT_EQ(link->GetLinkText(), "Next page");
  // They are written back where they stood.
  EXPECT_NE(Write().find("<TD></A><A HREF=a.htm><IMG SRC=\"missing.gif\"></A></A><A HREF=\"c.htm\">Next page</A></TD>"),
            std::string::npos)
      << Write();
}

TEST_F(ReaderTest, EveryRunInsideALinkIsKept) {
  // A B inside a link does not split it.
  Read("<TABLE><TR><TD><A HREF=x.htm>Read <B>the</B> guide</A> after</TD></TR></TABLE>");
  const std::vector<QWidget*> objects = Objects(0, 0);
  ASSERT_EQ(objects.size(), 2u);
  auto* link = dynamic_cast<TURL*>(objects[0]);
  ASSERT_TRUE(link);
  // The link text joins the runs with their blanks, while the text after the link is a separate
  // object without its leading blank.
  EXPECT_EQ(link->GetLinkText(), "Read the guide");
  EXPECT_EQ(dynamic_cast<THTMLText*>(objects[1])->Caption(), "after");
}

TEST_F(ReaderTest, ARawElementHoldsTheWholeCellAndNothingRepeatsIt) {
  Read(Fixture("raw_after_objects.htm"));
  const std::vector<QWidget*> first = Objects(0, 0);
  // Once a cell holds something the reader keeps only as raw text (here an HR), the whole cell
  // becomes one raw object, and the link and picture before it are not made as objects as well.
  ASSERT_EQ(first.size(), 1u);
  auto* raw = dynamic_cast<TUnknown*>(first[0]);
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->SourceMemo->Text(),
            "Hello <A HREF=\"a.htm\">link</A><IMG SRC=\"p.gif\" ALT=\"P\"><HR>After the rule");
  // The raw object's label is named "rUNKNOWNLabel" plus its index.
  EXPECT_EQ(raw->CaptionLabel->objectName().toStdString(), "rUNKNOWNLabel0");
  // The FORM tag stays in the raw cell and is not also the table's definition.
  ASSERT_EQ(Objects(0, 1).size(), 1u);
  // The FORM in the second cell stays inside that cell's raw text.
  EXPECT_FALSE(table->Form.IsSet());
  const std::string out = Write();
  EXPECT_EQ(out.find("Hello"), out.rfind("Hello"));
  EXPECT_EQ(out.find("inner.cgi"), out.rfind("inner.cgi"));
  // The first "<FORM" in the output is the one inside the raw cell, so the writer put no FORM
  // around the table.
  EXPECT_EQ(out.find("<FORM"), out.find("<FORM ACTION=\"inner.cgi\">"));
}

TEST_F(ReaderTest, AttributesOfAClosedTagDoNotReachLaterObjects) {
  Read(Fixture("case_and_colours.htm"));
  const std::vector<QWidget*> first = Objects(0, 0);
  // The first cell holds two texts and two check boxes, in that order.
  ASSERT_EQ(first.size(), 4u);
  auto* warm = dynamic_cast<THTMLText*>(first[0]);
  auto* plain = dynamic_cast<THTMLText*>(first[1]);
  auto* one = dynamic_cast<TCCheckBox*>(first[2]);
  auto* two = dynamic_cast<TCCheckBox*>(first[3]);
  ASSERT_TRUE(warm && plain && one && two);
  EXPECT_EQ(warm->GetHTMLColor(), "red");
  EXPECT_EQ(warm->GetFace(), "Comic Sans");
  // The second text, after the FONT has closed, takes none of its colour, face or size.
  EXPECT_EQ(plain->GetHTMLColor(), "");
  EXPECT_EQ(plain->GetFace(), "");
  EXPECT_EQ(plain->GetHTMLSize(), "");
  EXPECT_TRUE(one->GetHTMLChecked());
  // The second check box is not checked, so CHECKED on the first did not carry over.
  EXPECT_FALSE(two->GetHTMLChecked());
  EXPECT_EQ(two->GetHTMLValue(), "Two");
  // Neither the FONT around a text box nor the cell's WIDTH reach the box or a picture.
  auto* picture = Object<THTMLImage>(0, 3, 1);
  auto* box = Object<TCTextBox>(0, 3, 2);
  ASSERT_TRUE(picture && box);
  EXPECT_EQ(box->GetHTMLSize(), "");
  // -1 means the picture has no width of its own, so the cell's WIDTH did not become the
  // picture's.
  EXPECT_EQ(picture->GetImgWidth(), -1);
}

TEST_F(ReaderTest, ColourNamesAndValuesKeepTheirCase) {
  Read(Fixture("case_and_colours.htm"));
  // Colour names keep their case, and a hexadecimal value keeps its mixed case, without the "#".
  EXPECT_EQ(table->GetBgColor(), "white");
  EXPECT_EQ(table->GetBorderColor(), "00Aa00");
  EXPECT_EQ(table->Rows.Objects(0)->GetBgColor(), "Silver");
  EXPECT_EQ(Cell(0, 0).GetBgColor(), "red");
  // The name "red" still gives the font colour RGB(255, 0, 0).
  EXPECT_EQ(Object<THTMLText>(0, 0, 0)->FontColor(), vorrel::RGB(255, 0, 0));
  auto* list = Object<TCListBox>(0, 2, 0);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetHTMLName(), "Size");
  // Options are compared as value, text and selected: the value "LARGE" keeps its upper case
  // beside the text "Large".
  EXPECT_EQ(list->GetOptions(), (std::vector<TOptions>{{"Small", "Small", false}, {"LARGE", "Large", true}}));
  EXPECT_EQ(Object<THTMLImage>(0, 3, 1)->GetSrc(), "Missing.GIF");
  const std::string out = Write();
  for (const char* kept : {"BGCOLOR=white", "BORDERCOLOR=#00Aa00", "<TD WIDTH=\"40\" BGCOLOR=red>",
                           "<FONT COLOR=red FACE=\"Comic Sans\" SIZE=2>Warm</FONT>", "VALUE=\"LARGE\" SELECTED",
                           "NAME=\"Pick\"  VALUE=\"One\"", "SRC=\"Missing.GIF\""})
    EXPECT_NE(out.find(kept), std::string::npos) << kept;
  // A name such as "red" is never written with a "#" in front of it.
  EXPECT_EQ(out.find("#red"), std::string::npos);
  // Written with the writer's own tags once its style changes.
  Object<THTMLText>(0, 0, 0)->SetBold(true);
  EXPECT_NE(Write().find("COLOR=\"red\"><B>Warm</B></FONT>"), std::string::npos) << Write();
  EXPECT_EQ(Write().find("#red"), std::string::npos);
  // A name of six letters is no hexadecimal colour either.
  Read("<TABLE><TR><TD><FONT COLOR=orange>x</FONT> <A HREF=a><FONT COLOR=\"#00ff00\">y</FONT></A>"
       "</TD></TR></TABLE>");
  // "orange" is taken as a colour name, RGB(255, 165, 0), and not as a hexadecimal value.
  EXPECT_EQ(Object<THTMLText>(0, 0, 0)->FontColor(), vorrel::RGB(255, 0xA5, 0));
  EXPECT_EQ(Object<TURL>(0, 0, 1)->FontColor(), vorrel::RGB(0, 255, 0));
  // A colour written with its "#" inside a link is stored with the "#".
  EXPECT_EQ(Object<TURL>(0, 0, 1)->GetHTMLColor(), "#00ff00");
}

TEST_F(ReaderTest, FormControlsFromTheirOwnTags) {
  // The counters start at 5 text boxes and 2 submit buttons, as if the editor had already made
  // that many.
  std::array<int, ObjectKindCount> counters{};
  counters[size_t(ObjectKind::TextBox)] = 5;
  counters[size_t(ObjectKind::SubmitButton)] = 2;
  TReaderEnvironment env;
  env.ObjectNameCounters = &counters;
  TTable& t = Read(Fixture("controls.htm"), env);
  // The FORM tag's action, method, encoding and target become the table's FORM definition.
  EXPECT_EQ(t.Form.GetAction(), "go.cgi");
  EXPECT_EQ(t.Form.GetMethod(), "post");
  EXPECT_EQ(t.Form.GetEncType(), "text/plain");
  EXPECT_EQ(t.Form.GetTarget(), "_blank");

  // Drawn objects (the image input) come first in a cell; the INPUT of TYPE file makes nothing.
  const std::vector<QWidget*> objects = Objects(0, 0);
  // Eight objects in one cell: the image input comes first, and the file input adds nothing.
  ASSERT_EQ(objects.size(), 8u);
  auto* image = dynamic_cast<TCImage*>(objects[0]);
  auto* check = dynamic_cast<TCCheckBox*>(objects[1]);
  auto* text = dynamic_cast<TCTextBox*>(objects[2]);
  auto* radio = dynamic_cast<TCRadioButton*>(objects[3]);
  auto* reset = dynamic_cast<TCResetButton*>(objects[4]);
  auto* submit = dynamic_cast<TCSubmitButton*>(objects[5]);
  auto* password = dynamic_cast<TCPassword*>(objects[6]);
  auto* hidden = dynamic_cast<TCHidden*>(objects[7]);
  ASSERT_TRUE(image && check && text && radio && reset && submit && password && hidden);

  // Each control kind is named by its own prefix and counter, such as "ReadImage0" and
  // "READCheckBox0".
  EXPECT_EQ(image->objectName().toStdString(), "ReadImage0");
  EXPECT_EQ(image->GetHTMLName(), "i");
  EXPECT_EQ(image->GetHTMLSrc(), "nothing.gif");
  // A picture that cannot be found is drawn at the missing-picture size of 25 by 28.
  EXPECT_EQ(image->size(), QSize(25, 28));  // the broken picture
  EXPECT_EQ(check->objectName().toStdString(), "READCheckBox0");
  EXPECT_EQ(check->GetHTMLName(), "c");
  EXPECT_EQ(check->GetHTMLValue(), "v");
  EXPECT_TRUE(check->GetHTMLChecked());
  EXPECT_EQ(check->width(), 10);
  // The text box counter stood at 5, so the first text box read is named with 5.
  EXPECT_EQ(text->objectName().toStdString(), "ReadTextBox5");
  EXPECT_EQ(text->GetHTMLValue(), "spaced");
  // The stored value and the box's shown text differ: the value is "spaced" and the text " spaced
  // ".
  EXPECT_EQ(text->Text(), " spaced ");
  EXPECT_EQ(text->GetHTMLSize(), "10");
  EXPECT_EQ(text->GetHTMLMaxLength(), "20");
  EXPECT_EQ(radio->objectName().toStdString(), "ReadRadio0");
  EXPECT_EQ(radio->GetHTMLName(), "r");
  EXPECT_TRUE(radio->GetHTMLChecked());
  EXPECT_EQ(reset->objectName().toStdString(), "ReadReset0");
  EXPECT_EQ(reset->GetHTMLValue(), "Clear");
  // A reset button's caption stays "Reset" whatever its VALUE.
  EXPECT_EQ(reset->Caption(), "Reset");
  EXPECT_EQ(reset->size(), QSize(75, 25));
  // The submit counter stood at 2, so the first submit button read is named with 2.
  EXPECT_EQ(submit->objectName().toStdString(), "ReadSubmit2");
  EXPECT_EQ(submit->GetHTMLName(), "s");
  EXPECT_EQ(submit->Caption(), "Send");
  EXPECT_EQ(password->objectName().toStdString(), "ReadPassword0");
  EXPECT_EQ(password->GetHTMLValue(), "secret");
  EXPECT_EQ(password->PasswordChar(), '*');
  EXPECT_EQ(password->GetHTMLSize(), "8");
  EXPECT_EQ(password->GetHTMLMaxLength(), "12");
  // A hidden field gets no object name, and its name and value are plain fields, not accessors.
  EXPECT_TRUE(hidden->objectName().isEmpty());
  EXPECT_EQ(hidden->HTMLName, "h");
  EXPECT_EQ(hidden->HTMLValue, "Kept");
  // The editor's counters went on from where they stood.
  EXPECT_EQ(counters[size_t(ObjectKind::TextBox)], 6);
  EXPECT_EQ(counters[size_t(ObjectKind::SubmitButton)], 3);
  EXPECT_EQ(counters[size_t(ObjectKind::ResetButton)], 1);
  EXPECT_EQ(counters[size_t(ObjectKind::Image)], 1);
  // The radio counter stays 0 though a radio was read and named "ReadRadio0".
  EXPECT_EQ(counters[size_t(ObjectKind::Radio)], 0);
}

TEST_F(ReaderTest, TextAreasAndOptionLists) {
  Read(Fixture("controls.htm"));
  auto* area = Object<TCTextArea>(1, 0, 0);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->objectName().toStdString(), "ReadTextArea0");
  EXPECT_EQ(area->GetHTMLName(), "notes");
  EXPECT_EQ(area->GetHTMLRows(), "4");
  EXPECT_EQ(area->GetHTMLCols(), "30");
  // A text area's initial text keeps its newline and takes its tags as plain text.
  EXPECT_EQ(area->GetInitialText(), "First line\n<b>not bold</b>");
  EXPECT_EQ(area->Text(), area->GetInitialText());
  // Text areas are drawn 100 by 100 pixels.
  EXPECT_EQ(area->size(), QSize(100, 100));

  // Two lists in one cell, each with its own options only.
  ASSERT_EQ(Objects(1, 1).size(), 2u);
  auto* a = Object<TCListBox>(1, 1, 0);
  auto* b = Object<TCListBox>(1, 1, 1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->objectName().toStdString(), "ReadList0");
  EXPECT_EQ(a->GetHTMLName(), "a");
  EXPECT_EQ(a->GetHTMLSize(), "2");
  EXPECT_TRUE(a->GetHTMLMultiple());
  // The first option has the value "X" and is selected. The second has no VALUE, so its value is
  // empty.
  EXPECT_EQ(a->GetOptions(), (std::vector<TOptions>{{"X", "One", true}, {"", "Two", false}}));
  // The list shows its selected option's text.
  EXPECT_EQ(a->currentText().toStdString(), "One");
  EXPECT_EQ(b->GetHTMLName(), "b");
  EXPECT_FALSE(b->GetHTMLMultiple());
  // The second list holds only its own option, and the first list's options do not leak into it.
  EXPECT_EQ(b->GetOptions(), (std::vector<TOptions>{{"", "Three", false}}));

  // Stray closing TEXTAREA and SELECT tags make nothing.
  ASSERT_EQ(Objects(1, 2).size(), 1u);
  // The stray end tags add no objects, and only the text "x" remains.
  EXPECT_EQ(Object<THTMLText>(1, 2, 0)->Caption(), "x");
}

TEST_F(ReaderTest, ATextAreasTextHoldsNoTags) {
  // As in a browser the text runs to "</textarea": a quote opened in it
  // neither takes in the cells after it nor comes back otherwise.
  Read("<TABLE><TR><TD><TEXTAREA NAME=t>Say <q title=\"x></TEXTAREA ></TD><TD>y</TD></TR>"
       "<TR><TD title=\"z\">w<TEXTAREA>a</textarea></TD></TR></TABLE>");
  // The open quote inside the text area does not join the cells after it: the rows still hold 2
  // and 1 cells.
  EXPECT_EQ(CellsPerRow(), (std::vector<int>{2, 1}));
  auto* area = Object<TCTextArea>(0, 0, 0);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->GetInitialText(), "Say <q title=\"x>");
  // The second text area, after the text "w", is the cell's second object and reads "a" up to the
  // lower-case end tag.
  EXPECT_EQ(Object<TCTextArea>(1, 0, 1)->GetInitialText(), "a");
  const std::string once = Write();
  Read(once);
  EXPECT_EQ(CellsPerRow(), (std::vector<int>{2, 1}));
  EXPECT_EQ(Write(), once);
}

TEST_F(ReaderTest, ASecondFormDefinitionIsReportedAndIgnored) {
  TTable& t = Read("<TABLE><TR><TD><FORM ACTION=one.cgi></TD><TD><form action=two.cgi method=get>"
                   "</TD></TR></TABLE>");
  // The first FORM definition is kept as written, with its empty method. The second, with its
  // method, is dropped whole.
  EXPECT_EQ(t.Form.GetAction(), "one.cgi");
  EXPECT_EQ(t.Form.GetMethod(), "");
  // The message quotes the ignored tag exactly as the page wrote it, lower case included.
  EXPECT_EQ(dialogs.messages(),
            std::vector<std::string>{std::string(SecondFormMessage) +
                                     "<form action=two.cgi method=get> has been ignored."});
}

TEST_F(ReaderTest, PicturesOpenOnlyRegularFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  QImage picture(7, 5, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder + "/pic.png")));
  // Opening a FIFO for reading waits until a writer opens it, and "/dev/zero" never ends. A reader
  // that opened either of them would hang here.
  ASSERT_EQ(::mkfifo((folder + "/pipe.gif").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (folder + "/device.gif").c_str()), 0);
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder + "/folder.gif")));

  TReaderEnvironment env;
  // Relative SRC values are looked up next to this file, which need not exist.
  env.TableFile = folder + "/table.htm";
  const std::string absolute = "file://" + folder + "/pic.png";
  Read("<TABLE><TR><TD><IMG SRC=\"pic.png\" WIDTH=7></TD><TD><IMG SRC=\"" + absolute +
           "\"></TD><TD><IMG SRC=pipe.gif></TD><TD><IMG SRC=device.gif></TD>"
           "<TD><IMG SRC=\"folder.gif\"></TD><TD><INPUT TYPE=image SRC=pic.png></TD></TR></TABLE>",
       env);
  for (int col : {0, 1}) {
    auto* image = Object<THTMLImage>(0, col, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetLocalFile(), folder + "/pic.png");
    EXPECT_EQ(image->size(), QSize(7, 5));
  }
  EXPECT_EQ(Object<THTMLImage>(0, 0, 0)->GetSrc(), "pic.png");
  EXPECT_EQ(Object<THTMLImage>(0, 1, 0)->GetSrc(), absolute);
  // The FIFO, the device and the folder are not opened: each has no local file and is drawn at the
  // missing-picture size.
  for (int col : {2, 3, 4}) {
    auto* image = Object<THTMLImage>(0, col, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetLocalFile(), "") << col;
    EXPECT_EQ(image->size(), QSize(25, 28)) << col;
  }
  EXPECT_EQ(Object<THTMLImage>(0, 2, 0)->GetSrc(), "pipe.gif");
  // An image input finds its picture the same way and is drawn at 7 by 5.
  EXPECT_EQ(Object<TCImage>(0, 5, 0)->size(), QSize(7, 5));
  // Src keeps what was written, so the HTML goes back unchanged.
  EXPECT_NE(Write().find("<IMG SRC=\"pipe.gif\">"), std::string::npos);
}

TEST_F(ReaderTest, PicturesAreDecodedAtTheSizeTheCellShowsThemAndWrittenAsRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  QImage wide(3000, 1500, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  ASSERT_TRUE(wide.save(QString::fromStdString(folder + "/wide.png")));
  std::ofstream(folder + "/junk.gif") << "no picture";
  QImage small(7, 5, QImage::Format_RGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(small.save(QString::fromStdString(folder + "/pic.png")));

  TReaderEnvironment env;
  env.TableFile = folder + "/table.htm";
  const std::string html = "<TABLE><TR><TD><IMG SRC=\"wide.png\"></TD><TD><IMG SRC=\"junk.gif\"></TD>"
                           "<TD><IMG SRC=\"" + folder + "/pic.png\"></TD></TR></TABLE>";
  Read(html, env);
  struct Expect {
    QSize shown;
    std::string file;
  };
  // The 3000 by 1500 picture is shown with its longer side held to MaxShownPictureSide and its 2:1
  // ratio kept.
  const Expect expected[] = {{{MaxShownPictureSide, MaxShownPictureSide / 2}, folder + "/wide.png"},
                             {{25, 28}, folder + "/junk.gif"},  // cannot be decoded: shown as missing
                             {{7, 5}, folder + "/pic.png"}};
  for (int col = 0; col < 3; ++col) {
    auto* image = Object<THTMLImage>(0, col, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), expected[col].shown) << col;
    EXPECT_EQ(image->GetLocalFile(), expected[col].file) << col;
  }
  // Every SRC is written as the page gave it, a full path included.
  const std::string out = CompileToHTML(*table, env.TableFile);
  EXPECT_NE(out.find("<IMG SRC=\"wide.png\"></TD>\r\n\t<TD><IMG SRC=\"junk.gif\"></TD>\r\n\t<TD><IMG SRC=\"" +
                     folder + "/pic.png\">"),
            std::string::npos)
      << out;
}

TEST_F(ReaderTest, ACaptionEndsWhereARowBeginsAndHoldsNoRow) {
  Read("<TABLE><CAPTION>Prices<TR><TD>x</TD></TR></TABLE>");
  // The caption is ended by the row start tag, and the row is still read as a row.
  EXPECT_EQ(table->GetCaption(), "Prices");
  EXPECT_EQ(CellsPerRow(), std::vector<int>{1});
  // Rows inside a caption are rows, not caption text as well.
  Read("<TABLE><CAPTION><TR><TD>x</TD></TR></CAPTION></TABLE>");
  // Rows inside the CAPTION are read as rows, leaving the caption empty.
  EXPECT_EQ(table->GetCaption(), "");
  EXPECT_EQ(CellsPerRow(), std::vector<int>{1});
  const std::string out = Write();
  // The row's cell is written at most once, not also as caption text.
  EXPECT_EQ(out.find("<TD>x"), out.rfind("<TD>x"));
}

TEST_F(ReaderTest, TextBetweenRowsWithoutATableTagIsKeptOnce) {
  Read("<P>a</P><TR><TD>x</TD></TR>\r\n<!-- c -->\r\n<TR><TD>y</TD></TR>\r\n<!-- d --><P>b</P>");
  ASSERT_EQ(CellsPerRow(), (std::vector<int>{1, 1}));
  EXPECT_EQ(table->GetTextBefore(), "<P>a</P>");
  // Between two rows without a TABLE tag, the comment goes to the first row's TagsAfter.
  EXPECT_EQ(table->Rows.Objects(0)->TagsAfter, std::vector<std::string>{"<!-- c -->"});
  EXPECT_TRUE(table->Rows.Objects(1)->TagsAfter.empty());
  // After the last row, the comment goes to the text after the table, not to that row's TagsAfter.
  EXPECT_EQ(table->GetTextAfter(), "<!-- d --><P>b</P>");
  const std::string out = Write();
  // Each piece appears at most once in the output.
  for (const char* once : {"<!-- c -->", "<!-- d -->", "<TD>y"})
    EXPECT_EQ(out.find(once), out.rfind(once)) << once;
}

TEST_F(ReaderTest, ATableInsideThatNeverClosesIsClosedInPlace) {
  // Its own "</TABLE>" right after its tag: else the writer's "</TABLE>"
  // would close it on the next reading and take in the rest of the table.
  Read("<TABLE><TR><TD>a<TABLE BORDER=2>b</TD><TD>c</TD></TR><TABLE>");
  ASSERT_EQ(CellsPerRow(), std::vector<int>{2});
  auto* raw = Object<TUnknown>(0, 0, 0);
  ASSERT_TRUE(raw);
  // The inner TABLE in the raw cell gets its end tag right after its start tag.
  EXPECT_EQ(raw->SourceMemo->Text(), "a<TABLE BORDER=2></TABLE>b");
  EXPECT_EQ(Object<THTMLText>(0, 1, 0)->Caption(), "c");
  // The unclosed TABLE after the row is kept as one tag and closed in place in the same way.
  EXPECT_EQ(table->Rows.Objects(0)->TagsAfter, std::vector<std::string>{"<TABLE></TABLE>"});
}

TEST_F(ReaderTest, AnOpenSelectKeepsTheCellAsWrittenAndAnOpenTextAreaTakesTheRest) {
  // A text area never closed holds the rest of the page, in a browser too:
  // it and the rest stand after the table, where no "</TEXTAREA>" the writer
  // puts later can close it.
  Read("<TABLE><TR><TD>Pick <SELECT NAME=a><OPTION>x</TD><TD><TEXTAREA>t</TD></TR></TABLE>");
  ASSERT_EQ(CellsPerRow(), std::vector<int>{2});
  // The open SELECT turns the first cell into one raw object holding the cell's text as written.
  ASSERT_EQ(Objects(0, 0).size(), 1u);
  EXPECT_EQ(Object<TUnknown>(0, 0, 0)->SourceMemo->Text(), "Pick <SELECT NAME=a><OPTION>x");
  // The second cell keeps no objects: its text area and everything after it move to the text after
  // the table.
  EXPECT_TRUE(Objects(0, 1).empty());
  EXPECT_EQ(table->GetTextAfter(), "<TEXTAREA>t</TD></TR></TABLE>");
  const std::string once = Write();
  Read(once);
  EXPECT_EQ(Write(), once);
}

TEST_F(ReaderTest, ATextAreaHoldsNoTagsWhereverItStands) {
  // As in a browser a text area's text runs to "</textarea": the tables in it
  // are its text. One whose end tag never closes takes in the rest of the
  // text, as an open comment does, and stands after the table. Save, Open,
  // Save gives the same bytes.
  struct Case {
    const char* page;
    std::vector<int> cellsPerRow;
    const char* written;  // a piece of the first save
    const char* after;    // TextAfter as read
  };
  const Case cases[] = {
      {"<table><TEXTAREA><TABLE></textarea ", {}, "<TABLE>\r\n</TABLE>\r\n<TEXTAREA><TABLE></textarea ",
       "<TEXTAREA><TABLE></textarea "},
      // Found by fuzzing: a text area between cells that never closes took in
      // the next text area's end tag, and the cell before it, on the next read.
      {"<TABLE><TR><TD><TEXTAREA NAME=t>y</TEXTAREA></TD><TD>a</TD><TEXTAREA NAME=b>x</TR></TABLE>",
       {2},
       "\t<TD>a</TD>\r\n</TR>\r\n</TABLE>\r\n</FORM>\r\n<TEXTAREA NAME=b>x</TR></TABLE>",
       "<TEXTAREA NAME=b>x</TR></TABLE>"},
      // Closed, it stays in the row as one tag.
      {"<TABLE><TR><TD>a</TD><TEXTAREA NAME=b>x<TD><TEXTAREA NAME=t>y</TEXTAREA></TD></TR></TABLE>",
       {1},
       "<TR><TEXTAREA NAME=b>x<TD><TEXTAREA NAME=t>y</TEXTAREA>\r\n\t<TD>a</TD>",
       ""},
      {"<TEXTAREA><TABLE><TABLE </TEXTAREA>", {}, "<TABLE>\r\n</TABLE>\r\n<TEXTAREA><TABLE><TABLE </TEXTAREA>",
       "<TEXTAREA><TABLE><TABLE </TEXTAREA>"},
      {"<TABLE><TR><TD>a</TD></TR><TEXTAREA><TR><TD>x</TD></TR></textarea><TR><TD>b</TD></TR></TABLE>",
       {1, 1},
       "</TR>\r\n<TEXTAREA><TR><TD>x</TD></TR></textarea>\r\n<TR>",
       ""},
      {"<TABLE><CAPTION>c<TEXTAREA><TR><TD>x</TEXTAREA></CAPTION><TR><TD>a<TEXTAREA></TD></textarea></TD></TR>"
       "</TABLE>",
       {1},
       "<CAPTION >c<TEXTAREA><TR><TD>x</TEXTAREA></CAPTION>",
       ""},
      {"<TABLE><TR><TD>a</TD><TD><TEXTAREA>open</textarea x=\"</TD></TR></TABLE>",
       {2},
       "\t<TD>a</TD>\r\n\t<TD></TD>\r\n</TR>\r\n</TABLE>\r\n<TEXTAREA>open</textarea x=\"</TD></TR></TABLE>",
       "<TEXTAREA>open</textarea x=\"</TD></TR></TABLE>"},
  };
  // For each case: the rows read, the text after, a piece of the first save, and the bytes of the
  // second save.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Read(c.page);
    // An empty expected vector means no row was read at all.
    EXPECT_EQ(CellsPerRow(), c.cellsPerRow);
    EXPECT_EQ(table->GetTextAfter(), c.after);
    const std::string once = Write();
    EXPECT_NE(once.find(c.written), std::string::npos) << once;
    Read(once);
    EXPECT_EQ(Write(), once);
  }
  // A text area inside a cell, after the text "a", reads a "</TD>" inside it as its text.
  Read("<TABLE><TR><TD>a<TEXTAREA></TD></textarea></TD></TR></TABLE>");
  auto* area = Object<TCTextArea>(0, 0, 1);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->GetInitialText(), "</TD>");
  // Open finds no table in a page whose only table stands in a text area.
  EXPECT_FALSE(HoldsTable("<P><TEXTAREA><TABLE><TR><TD>x</TD></TR></TABLE></TEXTAREA>"));
  // The second TABLE stands after the text area's end, so it counts.
  EXPECT_TRUE(HoldsTable("<TEXTAREA><TABLE></TEXTAREA><TABLE>"));
}

TEST_F(ReaderTest, StyleTagsAroundATextOrALinkWriteBackAsRead) {
  // Tags that open and close a text's own style are written as the page had
  // them, order and case included, while the text keeps that style; a link
  // keeps its style tags inside or outside the A. Save, Open, Save gives the
  // same bytes, and a browser meets the tags in the page's order.
  const std::pair<const char*, const char*> cases[] = {
      {"<a class=\"summary-letter\" href=\"#A\"><b>A</b></a>",
       "<A HREF=\"#A\" class=\"summary-letter\"><B>A</B></A>"},
      {"<b><a href=\"#A\">A</a></b>", "<B><A HREF=\"#A\">A</A></B>"},
      {"<i><b>fett</b></i> und <font color=red size=2>rot</font>",
       "<i><b>fett</b></i> und <font color=red size=2>rot</font>"},
      {"x <b>y <i>z</i></b>", "x <B>y</B> <B><I>z</I></B>"},
  };
  // Each cell is put into a one-cell table and must be written as expected, right after "<TD>".
  for (const auto& [cell, written] : cases) {
    SCOPED_TRACE(cell);
    const std::string page = std::string("<TABLE><TR><TD>") + cell + "</TD></TR></TABLE>";
    Read(page);
    const std::string once = Write();
    EXPECT_NE(once.find(std::string("<TD>") + written), std::string::npos) << once;
    Read(once);
    EXPECT_EQ(Write(), once);
  }
  // The A and the B of the link in the page's order.
  Read(std::string("<TABLE><TR><TD>") + cases[0].first + "</TD></TR></TABLE>");
  std::vector<std::string> names;
  // BrowserTags splits the output as a browser would. Names are upper-cased so that case does not
  // matter in the comparison.
  for (const BrowserTag& tag : BrowserTags(Write())) names.push_back(reader::UpperCase(tag.name));
  EXPECT_EQ(names, (std::vector<std::string>{"TABLE", "TR", "TD", "A", "B", "/B", "/A", "/TD", "/TR", "/TABLE"}));
  // A text whose style is changed gets the writer's tags.
  Read("<TABLE><TR><TD><i><b>fett</b></i></TD></TR></TABLE>");
  // With italic turned off, the page's own tags are dropped and the writer writes a plain B.
  Object<THTMLText>(0, 0, 0)->SetItalic(false);
  EXPECT_NE(Write().find("<TD><B>fett</B></TD>"), std::string::npos) << Write();
}

TEST_F(ReaderTest, MarkupTypedIntoATextWritesTheSameBytesAfterASaveAndOpen) {
  const char* const typed[] = {"<b>fett</b>", "<I><b>fett</b></I>", "a <b>fett</b> b", "<font color=red>rot</font>",
                               "<b>x</b><i>y</i>", "1 < 2", "<code>c</code>"};
  for (const char* text : typed) {
    SCOPED_TRACE(text);
    // A fresh table for each string, whose only text is then replaced by the typed markup.
    Read("<TABLE><TR><TD>x</TD></TR></TABLE>");
    Object<THTMLText>(0, 0, 0)->SetCaption(text);
    const std::string once = Write();
    // The typed markup is written as it was typed, right after "<TD>".
    EXPECT_NE(once.find(std::string("<TD>") + text), std::string::npos) << once;
    Read(once);
    // Two further rounds of reading and writing must both keep the same bytes.
    const std::string twice = Write();
    EXPECT_EQ(twice, once);
    Read(twice);
    EXPECT_EQ(Write(), twice);
  }
}

TEST_F(ReaderTest, CommentsEndAtTheirCloseOrRunToTheEnd) {
  // "<!-->" is a comment of its own; one never closed takes the rest of the
  // text, which then stands after the table.
  Read("<TABLE><TR><TD>a</TD></TR><!--><TR><TD>b</TD></TR><!-- open <TR><TD>c</TD></TR>");
  ASSERT_EQ(CellsPerRow(), (std::vector<int>{1, 1}));
  // "<!-->" closes itself and is kept as the first row's TagsAfter.
  EXPECT_EQ(table->Rows.Objects(0)->TagsAfter, std::vector<std::string>{"<!-->"});
  // The open comment takes the last row with it, so only two rows are read.
  EXPECT_EQ(table->GetTextAfter(), "<!-- open <TR><TD>c</TD></TR>");
}

TEST_F(ReaderTest, ABareFormAroundTheTableIsTakenOnlyWhereItIsWrittenBack) {
  const struct {
    const char* html;
    const char* action;  // the table's FORM definition
    const char* before;  // TextBefore
    // The number of FORM start tags and end tags the output must hold, each.
    long forms;          // FORM start and end tags written
  } cases[] = {
      // Form controls and no definition inside: the bare FORM is the table's.
      {"<FORM><TABLE><TR><TD><INPUT TYPE=text NAME=q></TD></TR></TABLE></FORM>", "", "", 1},
      // A definition inside counts; the bare FORM stays text around the table.
      {"<FORM><TABLE><TR><TD><FORM ACTION=go.cgi><INPUT TYPE=text NAME=q></TD></TR></TABLE></FORM>",
       "go.cgi", "<FORM>", 2},
      // Nothing in the table needs a FORM: it stays text.
      {"<FORM><TABLE><TR><TD>x</TD></TR></TABLE></FORM>", "", "<FORM>", 1},
  };
  for (const auto& c : cases) {
    Read(c.html);
    EXPECT_EQ(table->Form.GetAction(), c.action) << c.html;
    EXPECT_EQ(table->GetTextBefore(), c.before) << c.html;
    // No message in any case: at most one definition lies inside the table.
    EXPECT_TRUE(dialogs.messages().empty()) << c.html;
    const std::string out = Write();
    EXPECT_EQ(ReadCount(out, "<FORM"), c.forms) << out;
    EXPECT_EQ(ReadCount(out, "</FORM>"), c.forms) << out;
    // Reading the output again must give the same bytes, so a FORM taken as the definition is not
    // found a second time.
    Read(out);
    EXPECT_EQ(Write(), out) << c.html;
  }
}

TEST_F(ReaderTest, ALessThanSignThatStartsNoTagIsText) {
  Read("<TABLE><TR><TD><TEXTAREA NAME=a>1 < 2</TEXTAREA> and <TEXTAREA NAME=b>keep me</TEXTAREA>"
       "</TD></TR></TABLE>");
  // The "<" in "1 < 2" starts no tag, so the text area ends at its own end tag and the text and
  // second area after it are read.
  ASSERT_EQ(Objects(0, 0).size(), 3u);
  EXPECT_EQ(Object<THTMLText>(0, 0, 0)->Caption(), "and");
  EXPECT_EQ(Object<TCTextArea>(0, 0, 1)->GetInitialText(), "1 < 2");
  EXPECT_EQ(Object<TCTextArea>(0, 0, 2)->GetHTMLName(), "b");
  EXPECT_EQ(Object<TCTextArea>(0, 0, 2)->GetInitialText(), "keep me");
  // In a cell's text, its caption and loose text alike; "<" followed by a
  // letter, "/" or "!" still starts a tag.
  Read("<TABLE><CAPTION>a < b</CAPTION><TR>1 <= 2<TD>if a < b then</TD><TD>x<</TD><TD>c <b>d</b></TD>"
       "</TR></TABLE>");
  EXPECT_EQ(CellsPerRow(), std::vector<int>{3});
  EXPECT_EQ(table->GetCaption(), "a < b");
  // The row's loose text keeps "1 <= 2" without its blanks, as "1<=2".
  EXPECT_EQ(table->Rows.Objects(0)->GetLooseText(), "1<=2");
  EXPECT_EQ(Object<THTMLText>(0, 0, 0)->Caption(), "if a < b then");
  // A "<" at the end of a cell's text is text, and the "</TD>" after it still ends the cell.
  EXPECT_EQ(Object<THTMLText>(0, 1, 0)->Caption(), "x<");
  // "<b>" after "c " still starts a tag, so the second object is bold.
  EXPECT_TRUE(Object<THTMLText>(0, 2, 1)->GetBold());
  const std::string once = Write();
  // Exactly three cell end tags, so no "<" swallowed one.
  EXPECT_EQ(ReadCount(once, "</TD>"), 3) << once;
  Read(once);
  EXPECT_EQ(Write(), once);
  // Loose text is kept without its blanks, except one that keeps a "<" from
  // starting a tag with what follows it.
  Read("<TABLE><TR>< b<!-- c -->< /d<TD>x</TD></TR></TABLE>");
  // The blank after each "<" is kept, since "<b" and "</d" would start tags. The blanks that
  // protect nothing are dropped.
  EXPECT_EQ(table->Rows.Objects(0)->GetLooseText(), "< b< /d");
  const std::string loose = Write();
  Read(loose);
  EXPECT_EQ(Write(), loose);
}

TEST_F(ReaderTest, ColoursWithAHashOfTheirOwnWriteBackAsRead) {
  // Values with extra "#" signs, with and without a leading "#", a name, and a name with a blank.
  for (const char* value : {"##", "#0#", "##R", "#a#b#", "FF0000", "#FF0000", "red", "#light blue"}) {
    const std::string v = value;
    Read("<TABLE BGCOLOR=\"" + v + "\"><TR><TD BORDERCOLORDARK=\"" + v + "\"><FONT COLOR=\"" + v +
         "\">x</FONT></TD></TR></TABLE>");
    // Each value leaves something stored. The values are then checked to keep that stored form
    // through a save and a read.
    const std::string stored = table->GetBgColor();
    const std::string text = Object<THTMLText>(0, 0, 0)->GetHTMLColor();
    EXPECT_FALSE(stored.empty()) << v;
    const std::string once = Write();
    Read(once);
    EXPECT_EQ(table->GetBgColor(), stored) << v;
    // The cell's dark border colour was given the same text as the table's background, so it is
    // stored in the same way.
    EXPECT_EQ(Cell(0, 0).GetBorderColorDark(), stored) << v;
    EXPECT_EQ(Object<THTMLText>(0, 0, 0)->GetHTMLColor(), text) << v;
    EXPECT_EQ(Write(), once) << v;
  }
}

TEST_F(ReaderTest, ALinkWithAnEmptyAddressKeepsItsTextBesideItsPicture) {
  Read("<TABLE><TR><TD><A HREF=\"\"><IMG SRC=\"p.gif\">Top of page</A></TD></TR></TABLE>");
  // With an empty HREF, the link text is its own TURL, standing before the picture.
  ASSERT_EQ(Objects(0, 0).size(), 2u);
  EXPECT_EQ(Object<TURL>(0, 0, 0)->GetLinkText(), "Top of page");
  // The picture keeps the empty address.
  EXPECT_EQ(Object<THTMLImage>(0, 0, 1)->GetHref(), "");
  const std::string once = Write();
  EXPECT_NE(once.find("Top of page"), std::string::npos) << once;
  Read(once);
  EXPECT_EQ(Write(), once);
  // With an address the picture carries the link and its text too.
  Read("<TABLE><TR><TD><A HREF=a.htm><IMG SRC=b.gif>Go</A></TD></TR></TABLE>");
  // With a real address the cell holds only the picture, which carries both the link and its text.
  ASSERT_EQ(Objects(0, 0).size(), 1u);
  EXPECT_EQ(Object<THTMLImage>(0, 0, 0)->GetLinkText(), "Go");
}

TEST_F(ReaderTest, WhatARowWithoutCellsAndASecondCaptionHoldIsKeptAsLooseText) {
  // The row without cells before the first row is dropped, what it held
  // kept; the one after it is a row of the table and keeps its own.
  Read("<TABLE><CAPTION>Title</CAPTION><CAPTION ALIGN=bottom>Second</CAPTION><TR>hello<!-- c --></TR>"
       "<TR><TD>x</TD></TR><TR>bye</TR></TABLE>");
  // The cell-less row before the first real row is dropped. The last row, after a real one, is
  // kept with 0 cells.
  EXPECT_EQ(CellsPerRow(), (std::vector<int>{1, 0}));
  EXPECT_EQ(table->GetCaption(), "Title");
  // Only the first CAPTION is the caption. It had no ALIGN, so the second caption's ALIGN does not
  // apply.
  EXPECT_EQ(table->GetCaptionAlign(), "");
  // The second caption and the dropped row's contents are kept together as the table's loose text.
  EXPECT_EQ(table->GetLooseText(), "<CAPTION ALIGN=bottom>Second</CAPTION>hello<!-- c -->");
  EXPECT_EQ(table->Rows.Objects(1)->GetLooseText(), "bye");
  const std::string once = Write();
  Read(once);
  EXPECT_EQ(table->GetCaption(), "Title");
  EXPECT_EQ(Write(), once);
}

TEST_F(ReaderTest, ValuesInSingleQuotesAndQuotedValuesHoldingAGreaterThanSign) {
  TTable& t = Read(Fixture("quoted_values.htm"));
  EXPECT_EQ(t.GetBorder(), 1);
  EXPECT_EQ(t.GetAlign(), "center");
  ASSERT_EQ(CellsPerRow(), (std::vector<int>{2, 2, 2}));
  // Each cell holds its one object and no text made of a tag's remains.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col) EXPECT_EQ(Objects(row, col).size(), 1u) << row << "," << col;

  auto* spaced = Object<THTMLImage>(0, 0, 0);
  ASSERT_TRUE(spaced);
  // Single-quoted values may hold blanks.
  EXPECT_EQ(spaced->GetSrc(), "a b.gif");
  EXPECT_EQ(spaced->GetAlt(), "x y");
  auto* box = Object<TCTextBox>(0, 1, 0);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetHTMLName(), "q");
  EXPECT_EQ(box->GetHTMLValue(), "it's");  // character references read as a browser reads them
  auto* ruler = Object<THTMLImage>(1, 0, 0);
  ASSERT_TRUE(ruler);
  // A double quote inside a single-quoted value is part of the value.
  EXPECT_EQ(ruler->GetAlt(), "6\" ruler");
  EXPECT_EQ(ruler->GetImgWidth(), 10);
  auto* greater = Object<THTMLImage>(1, 1, 0);
  ASSERT_TRUE(greater);
  // A ">" inside a quoted value does not end the tag.
  EXPECT_EQ(greater->GetAlt(), "a > b");
  EXPECT_EQ(greater->GetImgWidth(), 10);
  // "&quot;" in a quoted value is a double quote, "&amp;" an ampersand.
  auto* link = Object<TURL>(2, 0, 0);
  ASSERT_TRUE(link);
  // The stored address holds the decoded quotes and ampersand, as a browser would see them.
  EXPECT_EQ(link->GetHref(), "search.cgi?q=\"red shoes\"&lang=fr");
  auto* submit = Object<TCSubmitButton>(2, 1, 0);
  ASSERT_TRUE(submit);
  EXPECT_EQ(submit->GetHTMLValue(), "Say \"Hi\"");

  // Values left as they were keep the page's spelling, in single quotes where
  // they hold a double quote.
  const std::string once = Write();
  // Each value is written with its original quoting and references, since none of them was edited.
  for (const char* written : {"<IMG SRC=\"a b.gif\" ALT=\"x y\">",
                              "<INPUT TYPE=\"text\" NAME=\"q\" VALUE=\"it&#39;s\">",
                              "<IMG SRC=\"a.gif\" ALT='6\" ruler' WIDTH=10>",
                              "<IMG SRC=\"a.gif\" ALT=\"a > b\" WIDTH=10>",
                              "<A HREF=\"search.cgi?q=&quot;red shoes&quot;&amp;lang=fr\">Find</A>",
                              "<INPUT TYPE=\"submit\" VALUE=\"Say &quot;Hi&quot;\">"})
    EXPECT_NE(once.find(written), std::string::npos) << written << "\nin\n" << once;
  Read(once);
  EXPECT_EQ(Write(), once);
}

TEST_F(ReaderTest, QuotesAndGreaterThanSignsInEveryKindOfValue) {
  // Where a value is read: the table, row, cell and caption tags, a FONT, a
  // link, a form control, a list and its options, a text area, a FORM.
  Read("<TABLE ALIGN='left' BGCOLOR='#a0b0c0'><CAPTION ALIGN='bottom' TITLE=\"x>y\">Cap</CAPTION>"
       "<TR ALIGN='right'><TD VALIGN='top' TITLE=\"1>2\" COLSPAN = '2'><FONT FACE='Times New Roman'>t</FONT>"
       "<A HREF='b c.htm' TARGET='_top'>go</A></TD></TR>"
       "<TR><TD><FORM ACTION='run.cgi?a>b'><SELECT NAME='s>t'><OPTION VALUE='o>p' SELECTED>one</SELECT>"
       "<TEXTAREA NAME='n>m'>init</TEXTAREA></TD></TR></TABLE>");
  EXPECT_EQ(table->GetAlign(), "left");
  // A single-quoted colour loses its quotes and its "#".
  EXPECT_EQ(table->GetBgColor(), "a0b0c0");
  EXPECT_EQ(table->GetCaption(), "Cap");
  EXPECT_EQ(table->GetCaptionAlign(), "bottom");
  EXPECT_EQ(table->Rows.Objects(0)->GetAlign(), "right");
  EXPECT_EQ(Cell(0, 0).GetVAlign(), "top");
  // A blank before and after the "=" of COLSPAN does not stop the value being read.
  EXPECT_EQ(Cell(0, 0).GetColSpan(), 2);
  auto* text = Object<THTMLText>(0, 0, 0);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Caption(), "t");
  EXPECT_EQ(text->GetFace(), "Times New Roman");
  auto* link = Object<TURL>(0, 0, 1);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->GetHref(), "b c.htm");
  EXPECT_EQ(link->GetTarget(), "_top");
  // The FORM in a cell becomes the table's definition, with its ">" kept in the action.
  EXPECT_EQ(table->Form.GetAction(), "run.cgi?a>b");
  auto* list = Object<TCListBox>(1, 0, 0);
  auto* area = Object<TCTextArea>(1, 0, 1);
  ASSERT_TRUE(list && area);
  EXPECT_EQ(list->GetHTMLName(), "s>t");
  ASSERT_EQ(list->GetOptions().size(), 1u);
  // The option's value keeps its ">", apart from its shown text.
  EXPECT_EQ(list->GetOptions()[0].Value, "o>p");
  EXPECT_EQ(list->GetOptions()[0].Text, "one");
  EXPECT_EQ(area->GetHTMLName(), "n>m");
  EXPECT_EQ(area->GetInitialText(), "init");
  const std::string once = Write();
  Read(once);
  EXPECT_EQ(Write(), once);
}

TEST_F(ReaderTest, UnquotedAndDoubleQuotedValuesWriteBackAsBefore) {
  // Pages that read right before single quotes were known: the same text.
  const std::string html =
      "<TABLE BORDER=2 WIDTH=\"80%\" ALIGN=center BGCOLOR=#FFFFFF><TR BGCOLOR=red>"
      "<TD WIDTH=\"50%\" NOWRAP ALIGN=\"left\"><A HREF=\"it's.htm\">it's</A>"
      "<IMG SRC=\"a.gif\" ALT=\"Ann's &quot;best&quot;\" WIDTH=10><A HREF=x.htm><IMG SRC=b.gif></A>"
      "<INPUT TYPE=text NAME=q VALUE=\"a b\"></TD></TR></TABLE>";
  // The page is written in the writer's canonical form: a FORM is added around the table because
  // of the INPUT, values are written bare, and NOWRAP is placed after ALIGN.
  Read(html);
  EXPECT_EQ(Write(),
            "<FORM>\r\n<TABLE BORDER=2 WIDTH=80% ALIGN=center BGCOLOR=#FFFFFF>\r\n<TR BGCOLOR=red>\r\n"
            "\t<TD WIDTH=\"50%\" ALIGN=left NOWRAP><A HREF=\"it's.htm\">it's</A>"
            "<IMG SRC=\"a.gif\" ALT=\"Ann's &quot;best&quot;\" WIDTH=10><A HREF=x.htm><IMG SRC=\"b.gif\"></A>"
            "<INPUT TYPE=\"text\" NAME=\"q\" VALUE=\"a b\"></TD>\r\n"
            "</TR>\r\n</TABLE>\r\n</FORM>\r\n");
}

TEST_F(ReaderTest, ARowWithoutCellsAfterTheFirstRowIsKept) {
  // A merge across rows keeps the row its cell spans; a browser keeps it too.
  struct Case {
    const char* html;
    std::vector<int> cells;
  };
  // Each case gives the page and the expected cells per row, which must hold before and after one
  // save.
  const Case cases[] = {
      {"<TABLE><TR><TD ROWSPAN=\"2\">A B </TD></TR><TR></TR></TABLE>", {1, 0}},
      {"<TABLE><TR><TD>a</TD></TR><TR></TR><TR><TD>c</TD></TR></TABLE>", {1, 0, 1}},
      {"<TABLE><TR><TD>a</TD></TR><TR><TR><TD>c</TD></TR></TABLE>", {1, 0, 1}},  // end tag left out
      {"<TABLE><TR></TR><TR><TD>a</TD></TR><TR></TR></TABLE>", {1, 0}},  // before the first row: dropped
      {"<TR><TD>a</TD></TR><TR></TR>", {1, 0}},  // rows without a TABLE tag
  };
  for (const Case& c : cases) {
    // Each case is checked twice: once as written, and once after a save and a second read.
    Read(c.html);
    EXPECT_EQ(CellsPerRow(), c.cells) << c.html;
    const std::string once = Write();
    Read(once);
    EXPECT_EQ(CellsPerRow(), c.cells) << once;
    EXPECT_EQ(Write(), once);
  }
  // What an empty row holds stays in it.
  Read("<TABLE><TR><TD>a</TD></TR><TR BGCOLOR=red>x<!-- c --></TR></TABLE>");
  ASSERT_EQ(CellsPerRow(), (std::vector<int>{1, 0}));
  // The text in the empty row becomes its loose text, and its comment goes to its ExtraTags.
  EXPECT_EQ(table->Rows.Objects(1)->GetLooseText(), "x");
  EXPECT_EQ(table->Rows.Objects(1)->ExtraTags, std::vector<std::string>{"<!-- c -->"});
  // Nothing from the empty row falls into the table's loose text.
  EXPECT_EQ(table->GetLooseText(), "");
}

TEST_F(ReaderTest, ADoubleQuoteTypedIntoAValueIsWrittenAsAReferenceAndReadBackAsTyped) {
  Read("<TABLE><TR><TD><FONT FACE=Arial>t</FONT><A HREF=a.htm>link</A><IMG SRC=p.gif>"
       "<INPUT TYPE=submit><INPUT TYPE=text NAME=t><INPUT TYPE=reset><INPUT TYPE=hidden NAME=h>"
       "<INPUT TYPE=password NAME=p><FORM ACTION=go.cgi></TD></TR></TABLE>");
  auto* text = Object<THTMLText>(0, 0, 0);
  auto* link = Object<TURL>(0, 0, 1);
  auto* picture = Object<THTMLImage>(0, 0, 2);
  ASSERT_TRUE(text && link && picture);
  // FirstOf, because the controls are not read in the order they stand in the page: drawn objects
  // come first.
  auto* submit = FirstOf<TCSubmitButton>(0, 0);
  auto* box = FirstOf<TCTextBox>(0, 0);
  auto* reset = FirstOf<TCResetButton>(0, 0);
  auto* hidden = FirstOf<TCHidden>(0, 0);
  auto* password = FirstOf<TCPassword>(0, 0);
  ASSERT_TRUE(submit && box && reset && hidden && password);
  // As the dialogs store what was typed.
  text->SetFace("Say \"Hi\"");
  link->SetHref("search.cgi?q=\"red shoes\"&lang=fr");
  picture->SetAlt("6\" ruler");
  submit->SetHTMLValue("Say \"Hi\"");
  box->SetHTMLValue("\"quoted\"");
  reset->SetHTMLValue("\"");
  hidden->HTMLValue = "a\"b";
  password->SetHTMLValue("p\"w");
  table->Form.SetAction("go.cgi?x=\"y\"");

  // Typed double quotes are written as "&quot;" and an ampersand as "&amp;", so the quoted
  // attribute still ends where it should.
  const std::string once = Write();
  for (const char* written :
       {"<FONT FACE=\"Say &quot;Hi&quot;\">", "HREF=\"search.cgi?q=&quot;red shoes&quot;&amp;lang=fr\"",
        "ALT=\"6&quot; ruler\"", "TYPE=\"submit\" VALUE=\"Say &quot;Hi&quot;\"", "VALUE=\"&quot;quoted&quot;\"",
        "TYPE=\"reset\" VALUE=\"&quot;\"", "VALUE=\"a&quot;b\"", "VALUE=\"p&quot;w\"",
        "ACTION=\"go.cgi?x=&quot;y&quot;\""})
    EXPECT_NE(once.find(written), std::string::npos) << written << "\nin\n" << once;

  // Read back, each value is exactly what was typed, and a second write gives the same bytes.
  Read(once);
  EXPECT_EQ(table->Form.GetAction(), "go.cgi?x=\"y\"");
  ASSERT_TRUE(FirstOf<THTMLText>(0, 0) && FirstOf<TURL>(0, 0) && FirstOf<THTMLImage>(0, 0) &&
              FirstOf<TCSubmitButton>(0, 0) && FirstOf<TCTextBox>(0, 0) && FirstOf<TCResetButton>(0, 0) &&
              FirstOf<TCHidden>(0, 0) && FirstOf<TCPassword>(0, 0));
  EXPECT_EQ(FirstOf<THTMLText>(0, 0)->GetFace(), "Say \"Hi\"");
  EXPECT_EQ(FirstOf<TURL>(0, 0)->GetHref(), "search.cgi?q=\"red shoes\"&lang=fr");
  EXPECT_EQ(FirstOf<THTMLImage>(0, 0)->GetAlt(), "6\" ruler");
  EXPECT_EQ(FirstOf<TCSubmitButton>(0, 0)->GetHTMLValue(), "Say \"Hi\"");
  EXPECT_EQ(FirstOf<TCTextBox>(0, 0)->GetHTMLValue(), "\"quoted\"");
  EXPECT_EQ(FirstOf<TCResetButton>(0, 0)->GetHTMLValue(), "\"");
  EXPECT_EQ(FirstOf<TCHidden>(0, 0)->HTMLValue, "a\"b");
  EXPECT_EQ(FirstOf<TCPassword>(0, 0)->GetHTMLValue(), "p\"w");
  EXPECT_EQ(Write(), once);
}

// Every value the editor edits is read as a browser reads it (every
// character reference decoded), so its field shows what a browser shows.
// Written back unedited it keeps the page's bytes; edited, it is written so
// that a browser reads what was typed, a reference's letters as letters.
TEST_F(ReaderTest, ValuesReadAsABrowserDoesAndWrittenBackAsReadOrAsTyped) {
  // A place pairs a page snippet with the tag and attribute a browser would read, plus accessors
  // that get and set the value through the model.
  struct Place {
    const char* page;  // "@" stands for the value as written
    const char* tag;   // where a browser finds it again
    const char* attribute;
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
  };
  const Place places[] = {
      {"<IMG SRC=p.gif ALT=\"@\">", "IMG", "ALT", [this] { return Object<THTMLImage>(0, 0, 0)->GetAlt(); },
       [this](const std::string& v) { Object<THTMLImage>(0, 0, 0)->SetAlt(v); }},
      {"<A HREF=\"@\">go</A>", "A", "HREF", [this] { return Object<TURL>(0, 0, 0)->GetHref(); },
       [this](const std::string& v) { Object<TURL>(0, 0, 0)->SetHref(v); }},
      {"<A HREF=\"@\"><IMG SRC=p.gif></A>", "A", "HREF",
       [this] { return Object<THTMLImage>(0, 0, 0)->GetHref(); },
       [this](const std::string& v) { Object<THTMLImage>(0, 0, 0)->SetHref(v); }},
      {"<INPUT TYPE=text NAME=q VALUE=\"@\">", "INPUT", "VALUE",
       [this] { return Object<TCTextBox>(0, 0, 0)->GetHTMLValue(); },
       [this](const std::string& v) { Object<TCTextBox>(0, 0, 0)->SetHTMLValue(v); }},
      {"<FONT FACE=\"@\">t</FONT>", "FONT", "FACE", [this] { return Object<THTMLText>(0, 0, 0)->GetFace(); },
       [this](const std::string& v) { Object<THTMLText>(0, 0, 0)->SetFace(v); }},
      {"<SELECT NAME=s><OPTION VALUE=\"@\">one</SELECT>", "OPTION", "VALUE",
       [this] { return Object<TCListBox>(0, 0, 0)->GetOptions()[0].Value; },
       [this](const std::string& v) {
         // Options are edited by copying, changing the first value and setting the whole list
         // again.
         std::vector<TOptions> options = Object<TCListBox>(0, 0, 0)->GetOptions();
         options[0].Value = v;
         Object<TCListBox>(0, 0, 0)->SetOptions(options);
       }},
      {"<FORM ACTION=\"@\"><INPUT TYPE=submit>", "FORM", "ACTION", [this] { return table->Form.GetAction(); },
       [this](const std::string& v) { table->Form.SetAction(v); }},
  };
  struct Value {
    const char* written;
    const char* shown;
  };
  // The written form of each value against what a browser shows for it. The cases include named
  // and numeric references, references without a semicolon, ampersands that start no reference,
  // and the usual escapes.
  const Value values[] = {
      {"&copy; 2024&nbsp;x", "\xC2\xA9 2024\xC2\xA0x"},
      {"doc.cgi?e=&amp;copy;", "doc.cgi?e=&copy;"},
      {"&amp;nbsp;", "&nbsp;"},
      {"&copy2024 &copy=1 &copy 1", "&copy2024 &copy=1 \xC2\xA9 1"},
      {"&#169;&#xA9;&COPY;&eacute;", "\xC2\xA9\xC2\xA9\xC2\xA9\xC3\xA9"},
      {"a&b=1&c;x &; &bogus;", "a&b=1&c;x &; &bogus;"},
      {"AT&amp;T &lt;b&gt; &quot;q&quot; x > y", "AT&T <b> \"q\" x > y"},
  };
  for (const Place& p : places) {
    for (const Value& v : values) {
      // The written value replaces the "@" in the snippet.
      const std::string page = vorrel::ReplaceAll(p.page, "@", v.written, true);
      SCOPED_TRACE(page);
      Read("<TABLE><TR><TD>" + page + "</TD></TR></TABLE>");
      EXPECT_EQ(p.get(), v.shown);
      const std::string once = Write();
      // Unedited, the value is written exactly as the page wrote it, in double quotes.
      EXPECT_NE(once.find(std::string("=\"") + v.written + "\""), std::string::npos) << once;
      Read(once);
      EXPECT_EQ(p.get(), v.shown);
      EXPECT_EQ(Write(), once);
      // Edited: a browser reads what was typed.
      const std::string typed = std::string(v.shown) + " & &copy; more";
      p.set(typed);
      const std::string edited = Write();
      std::optional<std::string> read;
      // The first tag whose name matches, ignoring case, and that has the attribute supplies the
      // value a browser would read.
      for (const BrowserTag& tag : BrowserTags(edited))
        if (!read && vorrel::SameTextAscii(tag.name, p.tag) && tag.attributes.count(p.attribute))
          read = tag.attributes.at(p.attribute);
      EXPECT_EQ(read, typed) << edited;
    }
  }
}

// ---- Round trips and the command-line driver ----

// ---- Attributes ----

TEST(TagAttributes, ReadAsTheSharedTagReaderReadsThem) {
  struct Case {
    std::string tag;
    // Names come back upper-cased. A value given as "" still counts as having a value, while a
    // bare name has none.
    std::vector<std::string> taken;  // NAME=value as the model takes them, or a bare NAME
  };
  const Case cases[] = {
      {"<TD WIDTH=20 NOWRAP>", {"WIDTH=20", "NOWRAP"}},
      {"<INPUT NAME=\"my field\" VALUE=\"\">", {"NAME=my field", "VALUE="}},
      {"<TR>", {}},
      {"text<TD  ALIGN=left >", {"ALIGN=left"}},  // repeated blanks add nothing
      {"<IMG ALT=\"a \"SRC=x.gif>", {"ALT=a ", "SRC=x.gif"}},
      {"<A HREF=\"x.htm", {"HREF=x.htm"}},  // an unclosed quote
      {"<TD X=1>>", {"X=1"}},               // the tag ends at its first ">"
      {"<IMG SRC='a b.gif' ALT='6\" ruler'>", {"SRC=a b.gif", "ALT=6\" ruler"}},
      {"<IMG ALT=\"a > b\" WIDTH=10>", {"ALT=a > b", "WIDTH=10"}},
      {"<INPUT VALUE=\"Say &quot;Hi&quot;\">", {"VALUE=Say \"Hi\""}},
      {"<INPUT VALUE=a&quot;b>", {"VALUE=a\"b"}},  // unquoted too, as a browser reads it
      {"<TD\tALIGN\r\n= left>", {"ALIGN=left"}},
      {"<img src=x.gif />", {"SRC=x.gif"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> taken;
    // TagAttributes splits the tag, and Taken turns each piece into the model's form: a name, a
    // value, and a flag telling whether a value was given.
    for (const vorrel::HTMLAttribute& read : reader::TagAttributes(c.tag)) {
      const reader::Attribute a = reader::Taken(read);
      taken.push_back(a.hasValue ? a.name + "=" + a.value : a.name);
    }
    EXPECT_EQ(taken, c.taken) << c.tag;
  }
}

TEST_F(ReaderTest, AnUnquotedValueHoldingAQuoteReadsTheSameBeforeAndAfterASave) {
  // An unquoted "&quot;" reads as a double quote.
  Read("<TABLE><TR><TD><INPUT TYPE=text NAME=q VALUE=a&quot;b></TD></TR></TABLE>");
  EXPECT_EQ(Object<TCTextBox>(0, 0, 0)->GetHTMLValue(), "a\"b");
  // Written and read again, it still gives the same value.
  Read(Write());
  EXPECT_EQ(Object<TCTextBox>(0, 0, 0)->GetHTMLValue(), "a\"b");
}

TEST_F(ReaderTest, AnEditedAttributeIsWrittenOnceWithItsValueOrNotAtAll) {
  Read("<TABLE><TR><TD class=n width=\"100px\" bgcolor=red nowrap=no>x</TD></TR></TABLE>");
  // Before any edit, the attributes the editor knows are written first and the page's others after
  // them, as written.
  EXPECT_NE(Write().find("<TD BGCOLOR=red class=n width=\"100px\" nowrap=no>"), std::string::npos) << Write();
  TCell& c = Cell(0, 0);
  c.SetWidth(50);
  c.SetNoWrap(true);
  c.SetBgColor("");
  // Edited, width and nowrap are written once, in the writer's form, and the page's own spellings
  // are dropped. The empty colour removes BGCOLOR, while class is kept.
  EXPECT_NE(Write().find("<TD WIDTH=\"50\" NOWRAP class=n>"), std::string::npos) << Write();
  // A link's address and target, a picture's source and size likewise.
  Read("<TABLE><TR><TD><A href=a.htm TARGET=_top id=l>x</A><IMG src=p.gif width=\"50%\" class=i>"
       "</TD></TR></TABLE>");
  auto* link = Object<TURL>(0, 0, 0);
  auto* image = Object<THTMLImage>(0, 0, 1);
  ASSERT_TRUE(link && image);
  link->SetHref("b.htm");
  link->SetTarget("");
  image->SetSrc("q.gif");
  image->SetImgWidth(20);
  // The emptied target is dropped, the new address and source are written quoted, the width is
  // written bare, and the id and class are kept.
  EXPECT_NE(Write().find("<A HREF=\"b.htm\" id=l>x</A><IMG SRC=\"q.gif\" WIDTH=20 class=i>"), std::string::npos)
      << Write();
}

// ---- What a page's table keeps ----

TEST_F(ReaderTest, ThePagesTableIsWrittenWithWhatTheEditorDoesNotEdit) {
  // The example of a real page: attributes, a header cell, the row groups,
  // a named anchor and the blanks as the page wrote them.
  Read("<table class=\"data\" id=\"t1\" summary=\"prices\"><thead><tr class=\"head\"><th scope=\"col\">Name</th>"
       "</tr></thead><tbody><tr><td class=\"n\"><a name=\"top\"></a>Back to <a href=\"#x\">top</a>.</td></tr>"
       "</tbody></table>");
  // Attributes the editor does not edit, the row groups and the named anchor stay as written. Only
  // the real link is rewritten, in the writer's upper case.
  EXPECT_EQ(Write(),
            "<TABLE class=\"data\" id=\"t1\" summary=\"prices\">\r\n"
            "<THEAD>\r\n<TR class=\"head\">\r\n\t<TH scope=\"col\">Name</TH>\r\n</TR>\r\n</THEAD>\r\n"
            "<TBODY>\r\n<TR>\r\n\t<TD class=\"n\"><a name=\"top\"></a>Back to <A HREF=\"#x\">top</A>.</TD>\r\n"
            "</TR>\r\n</TBODY>\r\n</TABLE>\r\n");
}

TEST_F(ReaderTest, EachLossOfARealPageIsKept) {
  struct Case {
    const char* fixture;
    std::vector<std::string> written;  // pieces of the page written as they stood
    std::vector<std::string> absent;   // what the editor used to make of them
  };
  // For each fixture: the pieces the output must keep as they stood, and the pieces it must not
  // contain.
  const Case cases[] = {
      {"kept_attributes.htm",
       {"<TABLE class=\"data\" id=\"t1\" summary=\"prices\" style=\"border-collapse: collapse\" data-sort='name' "
        "width=\"100px\" valign=top onclick=\"sort(this, &quot;asc&quot;)\">",
        "<CAPTION  ALIGN=bottom class=\"cap\">Prices</CAPTION>",
        "<TR class=\"head\" align=\"center\" bgcolor=#eeeeee>",
        "<TD BGCOLOR=#ffcc00 class=\"n\" id=c1 width=\"12em\" title='Unit &amp; price'>Apples</TD>",
        "<A HREF=\"a.htm\" Target=\"_top\" class=ext rel=\"nofollow\" title=\"More\">more</A>",
        "<IMG SRC=\"p.gif\" ALT=\"P\" class=thumb width=\"100%\" align=left usemap=\"#m\">",
        "<FORM  ACTION=\"/cgi\" name=\"order\" onsubmit=\"return check()\">",
        "<INPUT TYPE=\"text\" NAME=\"q\" id=q placeholder=\"Search &hellip;\" disabled>",
        "<SELECT NAME=\"s\" class=pick>", "<TEXTAREA  NAME=\"t\" class=big wrap=soft>hi</TEXTAREA>",
        "<INPUT TYPE=\"submit\" VALUE=\"Go\" accesskey=g>"},
       {}},
      {"header_cells.htm",
       {"<TH scope=col>Name</TH>", "<TH abbr=\"Qty\" class=\"num\">Count</TH>", "<TH scope=row>Apples</TH>"},
       {"<TD scope", "<TD abbr"}},
      {"wrapped_rows.htm",
       {"<THEAD>\r\n<TR>\r\n\t<TH>Item</TH>", "</TR>\r\n</THEAD>\r\n<TBODY class=\"Items\">\r\n<TR>",
        "</TR>\r\n</TBODY>\r\n<TFOOT>\r\n<TR>", "</TR>\r\n</TFOOT>\r\n</TABLE>"},
       {}},
      {"named_anchors.htm",
       {"<TD class=\"n\"><a name=\"top\"></a>Back to <A HREF=\"#x\">top</A>.</TD>",
        "<TD><a name=\"s2\"><b>Section 2</b></a> follows</TD>", "<TD><a id=\"only\"></a></TD>"},
       {"HREF=\"\""}},
      {"blanks.htm",
       {"<TD>See <A HREF=\"bugs.htm\">reporting bugs</A>: <b>now</b>(<A HREF=\"map.htm\">Source Map</A>)</TD>",
        "<TD>\n  Name: <INPUT TYPE=\"text\" NAME=\"n\" >\n</TD>"},
       {"</A> :", "( <A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    Read(Fixture(c.fixture));
    const std::string once = Write();
    // Every listed piece must be written as it stood.
    for (const std::string& piece : c.written) EXPECT_NE(once.find(piece), std::string::npos) << piece << "\n" << once;
    // None of the absent pieces may appear in the output.
    for (const std::string& piece : c.absent) EXPECT_EQ(once.find(piece), std::string::npos) << piece << "\n" << once;
    // Save, Open, Save: the same bytes.
    Read(once);
    EXPECT_EQ(Write(), once);
  }
  // A named anchor is no link: only the real link of the first cell is one.
  Read(Fixture("named_anchors.htm"));
  std::vector<std::string> links;
  // AllCells visits every cell of the table. Only a TURL counts as a link here.
  for (TCell* cell : AllCells(*table))
    for (QWidget* object : cell->Objects())
      if (auto* link = dynamic_cast<TURL*>(object)) links.push_back(link->GetHref());
  // The named anchors are kept as text, so the only address found is "#x".
  EXPECT_EQ(links, std::vector<std::string>{"#x"});
}

TEST_F(ReaderTest, TheEditorsOwnPageIsWrittenByteForByteAsRead) {
  const std::string page = Fixture("editor_output.htm");
  Read(page);
  // A page the editor wrote itself is written back unchanged, byte for byte.
  EXPECT_EQ(Write(), page);
}

TEST_F(ReaderTest, ObjectsBesideOtherObjectsThanInThePageGetTheWritersBlanks) {
  // Read with their blanks, "a" and "b" keep them while they stand as they
  // stood; a text added between them, or an object moved, gets the blank the
  // writer puts after every text, and so do its new neighbours.
  Read("<TABLE><TR><TD> a<B>b</B></TD><TD>c</TD></TR></TABLE>");
  // Read as written, the leading blank and the B keep their places.
  EXPECT_NE(Write().find("\t<TD> a<B>b</B></TD>\r\n\t<TD>c</TD>"), std::string::npos) << Write();
  // A text created on the cell's fore panel becomes part of the cell. It is written with a blank
  // on both sides, the one the writer puts after every text.
  auto* added = new THTMLText(Cell(0, 0).ForePanel);
  added->SetCaption("new");
  EXPECT_NE(Write().find("\t<TD> a<B>b</B> new </TD>"), std::string::npos) << Write();
  // Deleting the widget takes it out of the cell again.
  delete added;
  // Moving "c" into the first cell gives it the writer's blank, and leaves the second cell empty.
  Object<THTMLText>(0, 1, 0)->setParent(Cell(0, 0).ForePanel);
  EXPECT_NE(Write().find("\t<TD> a<B>b</B> c</TD>\r\n\t<TD></TD>"), std::string::npos) << Write();
}

TEST_F(ReaderTest, WritingWhatWasReadIsStableForEveryFixture) {
  const QStringList files = QDir(QString::fromStdString(FixtureDir)).entryList({"*.htm"}, QDir::Files);
  // At least ten fixtures must be found, so a wrong folder or a failed listing cannot pass with
  // nothing read.
  ASSERT_GE(files.size(), 10);
  for (const QString& name : files) {
    Read(Fixture(name.toStdString()));
    const std::string once = Write();
    Read(once);
    const std::string twice = Write();
    // A second round gives the same bytes as the first, for every fixture.
    EXPECT_EQ(twice, once) << name.toStdString();
  }
}

TEST_F(ReaderTest, HostileTextLoadsAndWritesBackStably) {
  auto repeat = [](const std::string& chunk, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += chunk;
    return out;
  };
  // Truncated tags, NUL bytes, a value a million digits long, deep nesting, thousands of open
  // style tags, and tags inside quoted values.
  const std::string cases[] = {
      "<TABLE><TR><TD>abc",
      "<TABLE><TR><TD>abc</TD></TR></TABLE",
      "<TABLE><TR><TD>a</TD></TR><P",
      "<",
      "</>",
      std::string("<TABLE><TR><TD>a\0b</TD><TD\0>c\0</TD></TR></TABLE>", 41),
      "<TABLE><TR><TD WIDTH=\"" + std::string(1 << 20, '9') + "\" ALT=" + std::string(1 << 16, 'x') +
          ">x</TD></TR></TABLE>",
      "<TABLE><TR><TD>" + repeat("<TABLE><TR><TD>", 2000) + "x" + repeat("</TD></TR></TABLE>", 2000) +
          "</TD></TR></TABLE>",
      "<TABLE><TR><TD>" + repeat("<TABLE><TR><TD>", 300),
      "<TABLE><TR><TD>" + repeat("<B><FONT SIZE=2>", 5000) + "x</TD></TR></TABLE>",
      "<TABLE><TR><TD>" + repeat("<A HREF=x><IMG SRC=y></A></A>", 200) + "</TD></TR></TABLE>",
      "<TABLE><TR><TD COLSPAN=\"1000\" ROWSPAN=99999>x<TD WIDTH=\"5>y</TD></TR></TABLE>",
      "<TABLE><TR><!-- <TD>x</TD></TR></TABLE>",
      "<TABLE><CAPTION><TABLE>cap<TR><TD>x</TD></TR></CAPTION></TABLE>",
      "<TR><TD>x</TD></TR></TABLE><TR><TD>y</TD></TR>",
      "<TR><TD></TABLE></TD></TR>",
      "<TR><TD>x</TD></TR><FORM ACTION=a><TD>y</TD>",
      "<TABLE><FORM ACTION=<><TR><TD><INPUT TYPE=submit></TD></TR></TABLE>",
      "<FORM><FORM><TABLE><TR><TD><FORM ACTION=x></TD></TR></TABLE></FORM></FORM>",
      "<TABLE BGCOLOR=#><TR BGCOLOR=##><TD BGCOLOR=\"\" BORDERCOLORDARK=#12><FONT COLOR=#>x</FONT></TD></TR></TABLE>",
      "<TABLE><TR><TD><SELECT NAME=\"<OPTION\"><OPTION>x</SELECT></TD></TR></TABLE>",
      "<TR><TD>--></TD><!--A>",
      "<TABLE><CAPTION>c</CAPTION title=\"<b>\"><TR><TD><CENTER>x</CENTER></TD title=\"<p>\">y</TR></TABLE>",
      "<TABLE><TR><TD> <</TEXTAREA></SELECT>x</TD><TD>a<<B>b</B></TD></TR></TABLE>",
      "<TABLE><TR><TD> <A NAME=x><INPUT TYPE=text NAME=t><IMG SRC=p.gif></A> x</TD></TR></TABLE>",
  };
  for (const std::string& html : cases) {
    // Only the first 60 characters go into the failure message, since some cases run to megabytes.
    const std::string shown = html.substr(0, 60);
    try {
      Read(html);
    } catch (const ETableReadError&) {
      continue;  // a cell outside every row: the load is abandoned
    }
    const std::string once = Write();
    Read(once);
    EXPECT_EQ(Write(), once) << shown;
  }
}

// The exit status and both output streams of one run of the tool.
struct ToolRun {
  int status;
  std::string out, err;
};

ToolRun RunTableconv(const QStringList& args) {
  QProcess process;
  process.start(TABLECONV_EXE, args);
  // A run that does not finish within 60 seconds gives status -1 and no output.
  if (!process.waitForFinished(60000)) return {-1, {}, {}};
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

TEST_F(ReaderTest, TableconvPrintsTheWritersOutputAndCounts) {
  const std::string file = FixtureDir + "/wrapped_rows.htm";
  const ToolRun html = RunTableconv({QString::fromStdString(file)});
  ASSERT_EQ(html.status, 0) << html.err;
  Read(Fixture("wrapped_rows.htm"));
  // Given only a file, the tool prints what CompileToHTML writes for that file, with the file's
  // path as the table file.
  EXPECT_EQ(html.out, CompileToHTML(*table, file));

  const ToolRun stats = RunTableconv({QString::fromStdString(file), "--stats"});
  ASSERT_EQ(stats.status, 0) << stats.err;
  // rfind with position 0 tests only the start. The counts are 4 rows and 7 cells (2 + 2 + 2 + 1)
  // holding 7 objects, while load_ms varies between runs.
  EXPECT_EQ(stats.out.rfind("rows 4\ncells 7\nobjects 7\nload_ms ", 0), 0u) << stats.out;

  QTemporaryDir dir;
  const std::string bad = dir.path().toStdString() + "/bad.htm";
  std::ofstream(bad) << "<TABLE><TD>x</TD></TABLE>";
  const ToolRun error = RunTableconv({QString::fromStdString(bad)});
  // A reading error gives status 1 and the reader's message on standard error.
  EXPECT_EQ(error.status, 1);
  EXPECT_NE(error.err.find("A table cell stands outside every row."), std::string::npos) << error.err;
  // A missing file also gives status 1.
  EXPECT_EQ(RunTableconv({QString::fromStdString(dir.path().toStdString() + "/none.htm")}).status, 1);
  // No arguments at all gives status 2.
  EXPECT_EQ(RunTableconv({}).status, 2);
}

}  // namespace
}  // namespace tableform
