// The table wizard: the tables its generators write from a settings record,
// byte for byte, and its window offscreen: the page flow, the colours and
// what Finish and Cancel hand back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <initializer_list>
#include <string>

#include "common/ui/vorredit.h"
#include "platform/dialogs.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/modal.h"
#include "tableform/model/canvascontrol.h"
#include "tableform/model/wizardtables.h"
#include "tableform/ui/tablewizard.h"

namespace tableform {
namespace {

// Lines joined with CR LF, each line ended by one.
std::string Lines(std::initializer_list<const char*> lines) {
  // Each line, the last included, gets its own CR LF, so pieces built this way can be joined with
  // + and stay on line boundaries; an empty list gives an empty string.
  std::string out;
  for (const char* line : lines) out += std::string(line) + "\r\n";
  return out;
}

// One row of the byte-for-byte table: a label for the failure trace, the settings handed to the
// generator, and the exact text it must return.
struct GeneratedCase {
  const char* what;
  TWizardSettings settings;
  std::string expected;
};

// Starts from default-constructed settings and applies one change, so each case states only how it
// differs from the defaults. The lambdas capture nothing, which lets them convert to this plain
// function pointer.
TWizardSettings With(void (*change)(TWizardSettings&)) {
  TWizardSettings s;
  change(s);
  return s;
}

// Each expected string is the whole output, down to the blank before each closing ">" and the CR
// LF line ends. A change in attribute order or spacing therefore fails here.
TEST(WizardTables, GenerateTheLayoutsByteForByte) {
  // The defaults case expects two of these rows after a BORDER=1 start tag: two rows of two empty
  // cells.
  const std::string emptyRow = Lines({"<TR>", "\t<TD></TD>", "\t<TD></TD>", "</TR>"});
  const GeneratedCase cases[] = {
      {"defaults, Classic", TWizardSettings{}, "<TABLE BORDER=1 >\r\n" + emptyRow + emptyRow + "</TABLE>"},
      {"both markers", With([](TWizardSettings& s) {
         // With both flags set, each cell holds its marker comment followed by the same R:C text.
         s.ClassicRows = 1;
         s.CommentedText = s.PlainText = true;
       }),
       "<TABLE BORDER=1 >\r\n" +
           Lines({"<TR>", "\t<TD><!-- R:1 C:1 -->R:1 C:1</TD>", "\t<TD><!-- R:1 C:2 -->R:1 C:2</TD>", "</TR>"}) +
           "</TABLE>"},
      {"plain text and a row asked with no columns", With([](TWizardSettings& s) {
         // A column count of 0 still gives one cell per row: the expected text has one TD in each
         // of the two rows.
         s.ClassicCols = 0;
         s.PlainText = true;
       }),
       "<TABLE BORDER=1 >\r\n" + Lines({"<TR>", "\t<TD>R:1 C:1</TD>", "</TR>", "<TR>", "\t<TD>R:2 C:1</TD>", "</TR>"}) +
           "</TABLE>"},
      {"no rows, no border", With([](TWizardSettings& s) {
         // With no rows only the start and end tags remain, and a thickness of 0 drops BORDER
         // altogether rather than writing BORDER=0.
         s.ClassicRows = 0;
         s.BorderThickness = 0;
       }),
       "<TABLE >\r\n</TABLE>"},
      {"WIDTH=100% with Center", With([](TWizardSettings& s) {
         s.Width = 100;
         s.WidthInPercent = true;
         s.Alignment = "Center";
         s.ClassicRows = 0;
       }),
       "<TABLE WIDTH=100% BORDER=1 ALIGN=Center >\r\n</TABLE>"},
      {"every attribute", With([](TWizardSettings& s) {
         // The expected order is WIDTH, HEIGHT, BORDER, ALIGN, CELLSPACING, CELLPADDING, then the
         // three colours. Each colour is six upper-case hex digits after #, e.g. RGB(0x12, 0x34,
         // 0x56) gives #123456. Only HEIGHT carries %, so each unit flag acts alone.
         s.Width = 300;
         s.Height = 50;
         s.HeightInPercent = true;
         s.BorderThickness = 4;
         s.Alignment = "Right";
         s.CellSpacing = 2;
         s.CellPadding = 3;
         s.CellColor = vorrel::RGB(0x12, 0x34, 0x56);
         s.BorderLightColor = vorrel::RGB(255, 255, 255);
         s.BorderDarkColor = vorrel::RGB(0, 0, 0);
         s.ClassicRows = 0;
       }),
       "<TABLE WIDTH=300 HEIGHT=50% BORDER=4 ALIGN=Right CELLSPACING=2 CELLPADDING=3 BGCOLOR=#123456 "
       "BORDERCOLORLIGHT=#FFFFFF BORDERCOLORDARK=#000000 >\r\n</TABLE>"},
      {"ToolBar of 3 buttons, commented", With([](TWizardSettings& s) {
         // Three buttons give a heading row of 20% and 80% cells, then one row per button. The
         // first button row carries a ROWSPAN=3 blank cell that fills the second column beside all
         // three. With commented text only, the cells hold markers and no text.
         s.Layout = TWizardLayout::ToolBar;
         s.ToolBarButtons = 3;
         s.CommentedText = true;
       }),
       "<TABLE BORDER=1 >\r\n" +
           Lines({"<TR>", "\t<TD WIDTH=20%> </TD>", "\t<TD WIDTH=80% ALIGN=CENTER>Toolbar Table</TD>", "</TR>",
                  "<TR>", "\t<TD><!-- R:1 C:1 --></TD>", "\t<TD ROWSPAN=3> </TD>", "</TR>",
                  "<TR>", "\t<TD><!-- R:2 C:1 --></TD>", "</TR>",
                  "<TR>", "\t<TD><!-- R:3 C:1 --></TD>", "</TR>"}) +
           "</TABLE>"},
      {"Calendar of one row", With([](TWizardSettings& s) {
         // The year heading spans 12 columns and each of the four quarter cells spans 3 (4 × 3 =
         // 12). A row of 12 months follows, then the one content row, whose cells are labelled R:3
         // C:1 to R:3 C:12.
         s.Layout = TWizardLayout::Calendar;
         s.CalendarYear = 2024;
         s.CalendarRows = 1;
         s.PlainText = true;
       }),
       "<TABLE BORDER=1 >\r\n" +
           Lines({"<TR>", "\t<TD COLSPAN=12 ALIGN=CENTER> 2024 </TD>", "</TR>",
                  "<TR>", "\t<TD COLSPAN=3 ALIGN=CENTER> Q1 </TD>", "\t<TD COLSPAN=3 ALIGN=CENTER> Q2 </TD>",
                  "\t<TD COLSPAN=3 ALIGN=CENTER> Q3 </TD>", "\t<TD COLSPAN=3 ALIGN=CENTER> Q4 </TD>", "</TR>",
                  "<TR>", "\t<TD ALIGN=CENTER> JAN </TD>", "\t<TD ALIGN=CENTER> FEB </TD>",
                  "\t<TD ALIGN=CENTER> MAR </TD>", "\t<TD ALIGN=CENTER> APR </TD>", "\t<TD ALIGN=CENTER> MAY </TD>",
                  "\t<TD ALIGN=CENTER> JUN </TD>", "\t<TD ALIGN=CENTER> JUL </TD>", "\t<TD ALIGN=CENTER> AUG </TD>",
                  "\t<TD ALIGN=CENTER> SEP </TD>", "\t<TD ALIGN=CENTER> OCT </TD>", "\t<TD ALIGN=CENTER> NOV </TD>",
                  "\t<TD ALIGN=CENTER> DEC </TD>", "</TR>",
                  "<TR>", "\t<TD>R:3 C:1</TD>", "\t<TD>R:3 C:2</TD>", "\t<TD>R:3 C:3</TD>", "\t<TD>R:3 C:4</TD>",
                  "\t<TD>R:3 C:5</TD>", "\t<TD>R:3 C:6</TD>", "\t<TD>R:3 C:7</TD>", "\t<TD>R:3 C:8</TD>",
                  "\t<TD>R:3 C:9</TD>", "\t<TD>R:3 C:10</TD>", "\t<TD>R:3 C:11</TD>", "\t<TD>R:3 C:12</TD>",
                  "</TR>"}) +
           "</TABLE>"},
      {"Margin never carries markers", With([](TWizardSettings& s) {
         // Both flags are set, yet the expected cells hold only the fixed texts and an empty third
         // cell, with no R:C markers.
         s.Layout = TWizardLayout::Margin;
         s.CommentedText = s.PlainText = true;
       }),
       "<TABLE BORDER=1 >\r\n" +
           Lines({"<TR>", "\t<TD WIDTH=120 ALIGN=LEFT VALIGN=TOP>Margin</TD>",
                  "\t<TD ALIGN=LEFT VALIGN=TOP WIDTH=520>Main Text</TD>", "\t<TD></TD>", "</TR>"}) +
           "</TABLE>"},
      {"Presentation", With([](TWizardSettings& s) { s.Layout = TWizardLayout::Presentation; }),
       "<TABLE BORDER=1 >\r\n" +
           Lines({"<TR>", "\t<TD WIDTH=0></TD>", "\t<TD ALIGN=CENTER WIDTH=30%> Title </TD>",
                  "\t<TD ALIGN=CENTER ROWSPAN=5 WIDTH=70%> Insert image here </TD>", "</TR>",
                  "<TR>", "\t<TD></TD>", "\t<TD ROWSPAN=4 ALIGN=LEFT VALIGN=TOP>Insert caption here...</TD>", "</TR>",
                  "<TR>", "\t<TD></TD>", "</TR>", "<TR>", "\t<TD></TD>", "</TR>", "<TR>", "\t<TD></TD>", "</TR>"}) +
           "</TABLE>"},
      {"Header/Footer", With([](TWizardSettings& s) { s.Layout = TWizardLayout::HeaderFooter; }),
       "<TABLE BORDER=1 >\r\n" +
           Lines({"<TR>", "\t<TD WIDTH=0></TD>", "\t<TD ALIGN=CENTER WIDTH=100%> Header </TD>", "</TR>",
                  "<TR>", "\t<TD></TD>", "\t<TD ROWSPAN=6 ALIGN=LEFT VALIGN=TOP>Enter your text here...</TD>", "</TR>",
                  "<TR>", "\t<TD></TD>", "</TR>", "<TR>", "\t<TD></TD>", "</TR>", "<TR>", "\t<TD></TD>", "</TR>",
                  "<TR>", "\t<TD></TD>", "</TR>", "<TR>", "\t<TD></TD>", "</TR>",
                  "<TR>", "\t<TD></TD>", "\t<TD ALIGN=CENTER> Footer </TD>", "</TR>"}) +
           "</TABLE>"},
  };
  // The trace adds the case label to any failure, since every case fails on the same line.
  for (const GeneratedCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GenerateWizardTable(c.settings), c.expected);
  }
}

// The default calendar has 9 rows: 3 heading rows and 6 content rows. With no marker flags its
// content rows start with an empty cell. The default toolbar has 6 rows: the heading and 5
// buttons, beside a ROWSPAN=5 cell.
TEST(WizardTables, ACalendarHasThreeHeadingRowsAndAToolBarOneRowPerButton) {
  TWizardSettings s;
  s.Layout = TWizardLayout::Calendar;
  const std::string calendar = GenerateCalendar(s);
  size_t rows = 0;
  // Counts hits by restarting the search one past each one. "<TR>" cannot overlap itself, so no
  // hit is missed or counted twice.
  for (size_t at = calendar.find("<TR>"); at != std::string::npos; at = calendar.find("<TR>", at + 1)) ++rows;
  EXPECT_EQ(rows, 3u + 6u);
  EXPECT_NE(calendar.find("<TR>\r\n\t<TD></TD>"), std::string::npos);

  s.Layout = TWizardLayout::ToolBar;
  const std::string toolbar = GenerateToolBar(s);
  rows = 0;
  for (size_t at = toolbar.find("<TR>"); at != std::string::npos; at = toolbar.find("<TR>", at + 1)) ++rows;
  EXPECT_EQ(rows, 6u);
  EXPECT_NE(toolbar.find("<TD ROWSPAN=5> </TD>"), std::string::npos);
}

// The wizard is built but never shown. isVisibleTo(&wizard) tells whether a button would show
// along with the wizard, which isVisible cannot tell for an unshown window. script is declared
// first, so it is built before the wizard and outlives it.
class TableWizardTest : public ::testing::Test {
 protected:
  platform::ScriptedDialogs script;
  TfrmTableWizard wizard;

  QWidget* Page() const { return wizard.PageControl1->currentWidget(); }
  bool NextShown() const { return wizard.NextButt->isVisibleTo(&wizard); }
  bool FinishShown() const { return wizard.FinishButt->isVisibleTo(&wizard); }
};

// TableHTML stays empty until Finish writes it, and the untouched controls read back as the
// default settings.
TEST_F(TableWizardTest, StartsOnTheIntroductionWithItsDefaults) {
  EXPECT_EQ(Page(), wizard.tabIntro);
  EXPECT_FALSE(wizard.BackButt->isEnabled());
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(FinishShown());
  EXPECT_EQ(wizard.Caption(), "Table Wizard");
  EXPECT_FALSE(wizard.imgWizardIntro->pixmap().isNull());
  EXPECT_EQ(GenerateWizardTable(wizard.Settings()), GenerateWizardTable(TWizardSettings{}));
  EXPECT_TRUE(wizard.TableHTML.empty());
}

// Margin has no marker page. Four Next clicks reach the spacing page with Finish in place of Next,
// and Label4 switches to the finish prompt. One Back brings back Next and the units note, and
// three more return to the first page.
TEST_F(TableWizardTest, MarginFinishesOnTheSpacingPageAndBackRestoresNext) {
  wizard.optMarginT->setChecked(true);
  for (int i = 0; i < 4; ++i) wizard.NextButt->click();
  EXPECT_EQ(Page(), wizard.tabCellPosition);
  EXPECT_EQ(wizard.Layout, "Margin");
  EXPECT_EQ(wizard.pnlLayouts->currentWidget(), wizard.pnlMargin);
  EXPECT_FALSE(NextShown());
  EXPECT_TRUE(FinishShown());
  EXPECT_EQ(wizard.Label4->text(), QStringLiteral("Click FINISH to insert the table into Brannic"));

  wizard.BackButt->click();
  EXPECT_EQ(Page(), wizard.tabColors);
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(FinishShown());
  EXPECT_EQ(wizard.Label4->text(), QStringLiteral("All units are in Pixels."));
  for (int i = 0; i < 3; ++i) wizard.BackButt->click();
  EXPECT_EQ(Page(), wizard.tabIntro);
  EXPECT_FALSE(wizard.BackButt->isEnabled());
}

// Classic takes the same three steps to the spacing page, but Next is still offered there and a
// fourth Next reaches tabFinish. Classic therefore has one page more than Margin.
TEST_F(TableWizardTest, ClassicGoesOnToTheMarkerPage) {
  wizard.optCalendarT->setChecked(true);
  wizard.NextButt->click();
  wizard.NextButt->click();
  EXPECT_EQ(wizard.Layout, "Calendar");
  EXPECT_EQ(wizard.pnlLayouts->currentWidget(), wizard.pnlCalendar);
  wizard.BackButt->click();
  wizard.optClassicT->setChecked(true);
  for (int i = 0; i < 3; ++i) wizard.NextButt->click();
  EXPECT_EQ(wizard.Layout, "Classic");
  EXPECT_EQ(Page(), wizard.tabCellPosition);
  EXPECT_TRUE(NextShown());
  EXPECT_EQ(wizard.Label4->text(), QStringLiteral("All units are in Pixels."));
  wizard.NextButt->click();
  EXPECT_EQ(Page(), wizard.tabFinish);
  EXPECT_FALSE(NextShown());
  EXPECT_TRUE(FinishShown());
  wizard.BackButt->click();
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(FinishShown());
}

// FinishButtClick is called directly, with no modal loop. The empty width and the zero border both
// vanish from the tag, and height-units index 1 turns out HEIGHT=40%.
TEST_F(TableWizardTest, ControlsReachTheGeneratedTable) {
  wizard.txtTableWidth->SetText("");  // an empty field reads as 0
  wizard.txtTableHeight->SetText("40");
  wizard.cboHeightUnits->setCurrentIndex(1);
  wizard.cboTableAlignment->setCurrentText(QStringLiteral("Left"));
  wizard.spnBorderThickness->setValue(0);
  wizard.spnCellPadding->setValue(5);
  wizard.spnClassicRows->setValue(1);
  wizard.spnClassicCols->setValue(1);
  wizard.cbxPlainText->setChecked(true);
  wizard.FinishButtClick();
  EXPECT_EQ(wizard.TableHTML,
            "<TABLE HEIGHT=40% ALIGN=Left CELLPADDING=5 >\r\n<TR>\r\n\t<TD>R:1 C:1</TD>\r\n</TR>\r\n</TABLE>");
}

// The scripted answers go to the dialogs in order: cell colour, light border, dark border (nullopt
// cancels), then the later second dark click. Masking with 0xFFFFFF drops the alpha byte of the
// QRgb.
TEST_F(TableWizardTest, ColoursArePickedAndRestoreReturnsThemToNone) {
  const QPalette palette = QApplication::palette();
  const QColor face = palette.color(QPalette::Button);
  // A picked grey equal to the button face is a colour like any other.
  script.colourAnswers = {unsigned(face.rgb() & 0xFFFFFF), 0x102030u, std::nullopt, 0x405060u};
  wizard.btnCellColor->click();
  wizard.btnBCLight->click();
  wizard.btnBCDark->click();  // cancelled: stays none
  ASSERT_EQ(script.shown.size(), 3u);
  // Each dialog starts at its sample: the button highlight for the light border.
  const QColor light = palette.color(QPalette::Light);
  // shown[1] is the light-border dialog, and its context is the colour it opens at.
  EXPECT_EQ(script.shown[1].context, int(light.rgb() & 0xFFFFFF));
  EXPECT_FALSE(wizard.BorderDarkColor.has_value());
  wizard.spnClassicRows->setValue(0);
  wizard.FinishButtClick();
  // QColor::name() is "#rrggbb" in lower case. Dropping the # and upper-casing gives the form the
  // generator writes.
  EXPECT_EQ(wizard.TableHTML, "<TABLE BORDER=1 BGCOLOR=#" + face.name().mid(1).toUpper().toStdString() +
                                  " BORDERCOLORLIGHT=#102030 >\r\n</TABLE>");

  // This second dark click takes the fourth answer. Because no dark colour has been chosen, the
  // dialog opens at the palette's Dark colour.
  wizard.btnBCDark->click();
  EXPECT_EQ(script.shown.back().context, int(palette.color(QPalette::Dark).rgb() & 0xFFFFFF));
  // Restore clears all three colours, including the dark one just picked, and the light sample is
  // painted in the palette's Light colour again.
  wizard.btnRestoreClick();
  EXPECT_FALSE(wizard.CellColor || wizard.BorderLightColor || wizard.BorderDarkColor);
  EXPECT_TRUE(wizard.pnlBCLight->styleSheet().contains(light.name()));
  wizard.FinishButtClick();
  EXPECT_EQ(wizard.TableHTML, "<TABLE BORDER=1 >\r\n</TABLE>");
}

// RunTableWizard shows the wizard modally, and WhenModal runs its script once the window is up.
// Finish hands back the same text as Margin over the defaults. Cancel hands back an empty string
// even after FinishButtClick has filled TableHTML.
TEST(TableWizardRun, FinishAnswersTheTableAndCancelNothing) {
  testsupport::WhenModal<TfrmTableWizard>([](TfrmTableWizard& w) {
    w.optMarginT->setChecked(true);
    for (int i = 0; i < 4; ++i) w.NextButt->click();
    w.FinishButt->click();
  });
  EXPECT_EQ(RunTableWizard(nullptr), GenerateWizardTable(With([](TWizardSettings& s) {
              s.Layout = TWizardLayout::Margin;
            })));

  testsupport::WhenModal<TfrmTableWizard>([](TfrmTableWizard& w) {
    w.FinishButtClick();  // a table was made, but the window is cancelled
    w.CancelButt->click();
  });
  EXPECT_EQ(RunTableWizard(nullptr), "");
}

}  // namespace
}  // namespace tableform
