// The table and cell property dialogs run through the modal-run hook: filled
// from the model, typed into, ended with OK or Cancel; and the field help of
// the property and link dialogs against the fake host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include "common/ui/vorredit.h"
#include "common/ui/whatsthis.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/canvas/selection.h"
#include "tableform/html/reader.h"
#include "tableform/html/writer.h"
#include "tableform/model/editorstate.h"
#include "tableform/ui/cellproperties.h"
#include "tableform/ui/fieldhelp.h"
#include "tableform/ui/linkdialog.h"
#include "tableform/ui/tableproperties.h"
#include "testsupport/fakehost.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/ui/tabwalk.h"
#include "platform/qtdialogs/desktop.h"

namespace tableform {
namespace {

using platform::DialogRequest;
using platform::ModalResult;

class PropertyDialogsTest : public ::testing::Test {
 protected:
  void Load(const std::string& html) {
    // Resets the whole editor state first, so the table left by an earlier Load in the same test
    // is dropped before the next one is read.
    state = TEditorState{};
    state.HostObject = scope.host;
    // The table's panels are placed on the fixture's canvas, which outlives the state because
    // members are destroyed in reverse order.
    state.CurrentTable = std::make_unique<TTable>(&canvas);
    ParseTable(html, &canvas, *state.CurrentTable);
    LayOutLoadedTable(*state.CurrentTable, handlers);
    // The cached cell pointers belong to this table only and must be refetched after any later
    // Load.
    cells = AllCells(*state.CurrentTable);
  }
  TTable& table() { return *state.CurrentTable; }

  // A run that shows the dialog, lets the test read and type, then presses
  // OK (or Cancel) and answers as the dialog ended.
  template <class Dialog>
  TObjectEditing Scripted(std::function<void(Dialog&)> type, bool ok = true) {
    TObjectEditing editing;
    // Captures the typing callback and the OK flag by value, since the returned editing runs after
    // Scripted has returned; the run count lets a test prove whether a dialog was shown at all.
    editing.Run = [this, type, ok](vorrel::TGradientForm& form) {
      ++runs;
      // A reference dynamic_cast throws std::bad_cast if the menu handler opened a different
      // dialog type than the test expected.
      auto& dialog = dynamic_cast<Dialog&>(form);
      dialog.show();
      type(dialog);
      (ok ? dialog.btnOk : dialog.btnCancel)->click();
      // An OK click that a field check refuses leaves the dialog unaccepted, so such a run is
      // reported as Cancel; a Cancel click always reports Cancel.
      return dialog.result() == QDialog::Accepted ? ModalResult::OK : ModalResult::Cancel;
    };
    return editing;
  }

  std::vector<std::string> Messages() const { return dialogs.messages(); }
  // The pointers refer into dialogs.shown and go stale once that list is cleared or grows.
  std::vector<const DialogRequest*> Requests(DialogRequest::Kind kind) const {
    std::vector<const DialogRequest*> out;
    for (const auto& r : dialogs.shown)
      if (r.kind == kind) out.push_back(&r);
    return out;
  }

  // Records every dialog, message, colour, menu and help request, and answers them from the queued
  // answers tests push.
  platform::ScriptedDialogs dialogs;
  platform::FakeHostScope scope;
  QWidget canvas;
  TCellEventHandlers handlers;
  TEditorState state;
  std::vector<TCell*> cells;
  int runs = 0;
};

// ---- the table dialog -----------------------------------------------------------------

// As shown in the program: the focus starts on the caption, Tab visits every
// control in the order they stand and never sticks; OK and Cancel come last.
TEST_F(PropertyDialogsTest, TableDialogStartsOnItsFirstFieldAndTabFollowsTheScreen) {
  // Installed before the dialog is shown so that its placement is watched from the first show.
  platform::WatchDialogPlacement();
  Load("<TABLE><TR><TD>a</TD></TR></TABLE>");
  // Ended with Cancel so that the walk through the controls writes nothing back.
  mnuTablePropertiesClick(state, Scripted<TTableForm>([](TTableForm& d) {
    EXPECT_EQ(d.focusWidget(), d.editCaption);
    const std::vector<QWidget*> walk = testsupport::WalkTab(&d);
    testsupport::ExpectRowsInReadingOrder(&d, walk);
    ASSERT_GE(walk.size(), 3u);
    // OK is second to last and Cancel last in the Tab walk.
    EXPECT_EQ(walk[walk.size() - 2], d.btnOk);
    EXPECT_EQ(walk.back(), d.btnCancel);
  }, false));
}

TEST_F(PropertyDialogsTest, TableFillsTheFields) {
  Load("<TABLE BORDER=0 WIDTH=50% ALIGN=center><CAPTION ALIGN=bottom>Cap</CAPTION><TR><TD>a</TD></TR></TABLE>");
  // Colours are set on the model after reading, so the dialog must pick them up from the table
  // rather than from the HTML.
  table().SetBgColor("FF8000");
  table().SetBorderColor("red");
  mnuTablePropertiesClick(state, Scripted<TTableForm>([](TTableForm& d) {
    EXPECT_EQ(d.editCaption->text(), "Cap");
    EXPECT_EQ(d.cmbCaptionAlign->currentText(), "bottom");
    EXPECT_EQ(d.editWidth->text(), "50");
    EXPECT_EQ(d.cmbWidth->currentText(), "%");
    EXPECT_EQ(d.editHeight->text(), "");
    EXPECT_EQ(d.cmbHeight->currentText(), "Pixels");
    EXPECT_EQ(d.editBorderWidth->text(), "0");
    EXPECT_EQ(d.editPadding->text(), "");
    EXPECT_EQ(d.cmbAlignment->currentText(), "center");
    EXPECT_TRUE(d.editBackgroundColor->IsSet());
    // The stored hex text FF8000 becomes the swatch colour with red FF, green 80 and blue 00.
    EXPECT_EQ(d.editBackgroundColor->Colour(), vorrel::RGB(0xFF, 0x80, 0x00));
    EXPECT_TRUE(d.editBorderColor->IsSet());
    // A border colour that was never given leaves its swatch unset rather than black.
    EXPECT_FALSE(d.editBorderColorLight->IsSet());
    EXPECT_EQ(d.editWidth->Version(), "1.4");
    EXPECT_TRUE(d.editWidth->NumericOnly);
  }, false));
  EXPECT_EQ(runs, 1);
}

// Each case loads a fresh one-cell table, runs before on it, types in the dialog through type,
// presses OK, then runs check on the table.
struct TableCase {
  const char* what;
  std::function<void(TTable&)> before;
  std::function<void(TTableForm&)> type;
  std::function<void(const TTable&)> check;
};

TEST_F(PropertyDialogsTest, TableOkWritesTheFields) {
  const TableCase cases[] = {
      {"no width stays -1 in pixels", [](TTable&) {}, [](TTableForm&) {},
       [](const TTable& t) {
         // An untouched empty width is written back as -1 with the pixel unit.
         EXPECT_EQ(t.GetWidth(), -1);
         EXPECT_TRUE(t.GetWidthInPixels());
       }},
      {"percent with an empty width", [](TTable&) {}, [](TTableForm& d) { d.cmbHeight->setCurrentIndex(1); },
       [](const TTable& t) {
         // With index 1 of the unit list chosen and the field empty, the size stays -1 but the
         // unit is stored as not pixels.
         EXPECT_EQ(t.GetHeight(), -1);
         EXPECT_FALSE(t.GetHeightInPixels());
       }},
      {"cleared border, typed width", [](TTable& t) { t.SetBorder(3); },
       [](TTableForm& d) {
         d.editBorderWidth->clear();
         d.editWidth->setText("640");
         d.editPadding->setText("2");
         d.editSpacing->setText("0");
       },
       [](const TTable& t) {
         // A cleared border field removes the border as -1 rather than writing 0.
         EXPECT_EQ(t.GetBorder(), -1);
         EXPECT_EQ(t.GetWidth(), 640);
         EXPECT_EQ(t.GetCellPadding(), 2);
         EXPECT_EQ(t.GetCellSpacing(), 0);
       }},
      {"cleared caption alignment kept, cleared alignment removed",
       [](TTable& t) {
         t.SetCaptionAlign("Bottom");
         t.SetAlign("Right");
         t.SetCaption("Old");
       },
       [](TTableForm& d) {
         d.cmbCaptionAlign->setEditText("");
         d.cmbAlignment->setEditText("");
         d.editCaption->clear();
       },
       [](const TTable& t) {
         // Emptying the caption alignment keeps the old value, while emptying the table alignment
         // writes an empty one.
         EXPECT_EQ(t.GetCaptionAlign(), "Bottom");
         EXPECT_EQ(t.GetAlign(), "");
         EXPECT_EQ(t.GetCaption(), "");
       }},
      {"typed alignments", [](TTable&) {},
       [](TTableForm& d) {
         d.cmbCaptionAlign->setEditText("Top");
         d.cmbAlignment->setEditText("middle");
       },
       [](const TTable& t) {
         EXPECT_EQ(t.GetCaptionAlign(), "Top");
         EXPECT_EQ(t.GetAlign(), "middle");
       }},
      {"colours removed, picked, picked then removed, untouched",
       [](TTable& t) {
         t.SetBorderColor("00FF00");
         t.SetBorderColorDark("navy");
         // An unreadable colour name is set so that the test can show the light colour is removed
         // in the end.
         t.SetBorderColorLight("zz");
       },
       [](TTableForm& d) {
         d.btnRemoveBorder->click();
         d.editBackgroundColor->Pick(vorrel::RGB(0x12, 0x34, 0x56));
         d.editBorderColorLight->Pick(vorrel::RGB(1, 2, 3));
         d.btnRemoveBorderLight->click();
       },
       [](const TTable& t) {
         EXPECT_EQ(t.GetBorderColor(), "");
         // The picked colour 0x12, 0x34, 0x56 is stored as the six hex digits 123456.
         EXPECT_EQ(t.GetBgColor(), "123456");
         EXPECT_EQ(t.GetBorderColorLight(), "");
         // A colour whose swatch was not touched is written back exactly as it was, name included.
         EXPECT_EQ(t.GetBorderColorDark(), "navy");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load("<TABLE><TR><TD>a</TD></TR></TABLE>");
    c.before(table());
    mnuTablePropertiesClick(state, Scripted<TTableForm>(c.type));
    c.check(table());
  }
  // None of the cases may raise a message box.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PropertyDialogsTest, TableOkRecoloursTheCanvasButKeepsItsLayout) {
  Load("<TABLE><TR><TD>a</TD><TD>b</TD></TR></TABLE>");
  const QRect before = cells[1]->BackPanel->geometry();
  // Queued answer for the one colour dialog the background button opens.
  dialogs.colourAnswers.push_back(0x102030u);
  mnuTablePropertiesClick(state, Scripted<TTableForm>([](TTableForm& d) {
    d.btnBackgroundColor->click();
    d.editWidth->setText("900");
  }));
  EXPECT_EQ(table().GetBgColor(), "102030");
  // The new table background is painted onto the cells' front panels and the table panel at once.
  EXPECT_EQ(cells[1]->ForePanel->Color(), vorrel::RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(table().Panel->Color(), vorrel::RGB(0x10, 0x20, 0x30));
  // A new table width does not move the cell panels: the canvas is recoloured but not laid out
  // again.
  EXPECT_EQ(cells[1]->BackPanel->geometry(), before);
}

TEST_F(PropertyDialogsTest, TableColourDialogStartsOnTheSwatch) {
  Load("<TABLE><TR><TD>a</TD></TR></TABLE>");
  table().SetBorderColor("A0B0C0");
  // The first colour dialog is cancelled, the second answers 0x010203.
  dialogs.colourAnswers = {std::nullopt, 0x010203u};
  mnuTablePropertiesClick(state, Scripted<TTableForm>([](TTableForm& d) {
    d.btnBorderColor->click();  // cancelled: the swatch stays
    EXPECT_EQ(d.editBorderColor->Colour(), vorrel::RGB(0xA0, 0xB0, 0xC0));
    d.btnBorderColor->click();
  }, false));
  const auto asked = Requests(DialogRequest::Kind::Colour);
  ASSERT_EQ(asked.size(), 2u);
  // Both colour dialogs open on the swatch's current colour; the cancelled one changed nothing, so
  // the second starts on the same value.
  EXPECT_EQ(asked[0]->context, 0xA0B0C0);
  EXPECT_EQ(asked[1]->context, 0xA0B0C0);
  // The whole dialog ends with Cancel, so even the colour picked on the second try is not written.
  EXPECT_EQ(table().GetBorderColor(), "A0B0C0");  // Cancel changed nothing
}

TEST_F(PropertyDialogsTest, CancelChangesNothing) {
  Load("<TABLE BORDER=2 BGCOLOR=\"#FFFFFF\"><TR><TD>a</TD><TD>b</TD></TR></TABLE>");
  SelectCell(*cells[0]);
  // The compiled HTML serves as a full snapshot of the model to compare after both cancelled
  // dialogs.
  const std::string html = CompileToHTML(table(), "");
  const vorrel::TColor panel = cells[1]->ForePanel->Color();
  dialogs.colourAnswers = {0x000000u, 0x000000u};
  mnuTablePropertiesClick(state, Scripted<TTableForm>([](TTableForm& d) {
    d.btnBackgroundColor->click();
    d.btnRemoveBorder->click();
    d.editBorderWidth->setText("9");
  }, false));
  mnuCellPropertiesClick(state, Scripted<TfrmCells>([](TfrmCells& d) {
    d.btnBackgroundColor->click();
    d.editColspan->setText("2");
  }, false));
  // Both dialogs really ran; Cancel, not a skipped dialog, is what left the table alone.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(CompileToHTML(table(), ""), html);
  EXPECT_EQ(cells[1]->ForePanel->Color(), panel);
}

// Names a field by its object name, the text typed into it and the one message the refused OK must
// raise.
struct BadField {
  const char* field;
  const char* text;
  const char* message;
};

TEST_F(PropertyDialogsTest, BadNumberFieldsWriteNothingAndTakeTheFocus) {
  const BadField cases[] = {
      {"editWidth", "12a", "'12a' is not a valid integer value"},
      {"editHeight", "99999999999", "'99999999999' is not a valid integer value"},
      {"editSpacing", "-1", "'-1' is not a valid integer value"},
      {"editRowspan", "0", "Rowspan and Colspan must be from 1 to 1000."},
      {"editColspan", "1001", "Rowspan and Colspan must be from 1 to 1000."},
      {"editRowspan", "", "'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    // Each case reloads the table and clears the recorded requests, so messages do not carry over
    // between cases.
    SCOPED_TRACE(std::string(c.field) + "=" + c.text);
    Load("<TABLE BORDER=1><TR><TD>a</TD><TD>b</TD></TR></TABLE>");
    SelectCell(*cells[0]);
    const std::string html = CompileToHTML(table(), "");
    dialogs.shown.clear();
    // A generic lambda serves both dialog types; the template keyword is needed because findChild
    // is called on a dependent type.
    auto type = [&](auto& d) {
      // A colour is picked first so that a change is pending that a refused OK must not write.
      d.editBorderColor->Pick(0);
      // Only a dialog that has a border width field gets one, set to a valid value beside the bad
      // one.
      if (auto* b = d.template findChild<QLineEdit*>("editBorderWidth")) b->setText("5");
      auto* field = d.template findChild<QLineEdit*>(c.field);
      field->setText(c.text);
      d.btnOk->click();
      // A result of 0 means the dialog was neither accepted nor rejected, so it is still open.
      EXPECT_EQ(d.result(), 0) << "the dialog stays open";
      EXPECT_EQ(d.focusWidget(), field);
    };
    // Span fields and the width go to the cell dialog; every other field goes to the table dialog.
    const bool cellField = std::string(c.field).find("span") != std::string::npos ||
                           std::string(c.field) == "editWidth";
    if (cellField)
      mnuCellPropertiesClick(state, Scripted<TfrmCells>([&](TfrmCells& d) { type(d); }, false));
    else
      mnuTablePropertiesClick(state, Scripted<TTableForm>([&](TTableForm& d) { type(d); }, false));
    // Exactly one message is raised, with the expected text, and nothing is written to the table.
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(CompileToHTML(table(), ""), html);
  }
}

TEST_F(PropertyDialogsTest, ApplyWritesNothingWhenAFieldIsBad) {
  // A run that ends with OK without the button's check still writes nothing.
  Load("<TABLE><TR><TD>a</TD></TR></TABLE>");
  table().SetCaption("Old");
  TObjectEditing editing;
  // Returns OK straight away without clicking the button, so the button's own field check never
  // runs.
  editing.Run = [](vorrel::TGradientForm& form) {
    auto& d = dynamic_cast<TTableForm&>(form);
    d.editCaption->setText("New");
    d.editSpacing->setText("x");
    return ModalResult::OK;
  };
  // Applying the fields converts the bad spacing text and throws; the caption typed before it must
  // not have been written either.
  EXPECT_THROW(mnuTablePropertiesClick(state, editing), vorrel::EConvertError);
  EXPECT_EQ(table().GetCaption(), "Old");
}

// ---- the cell dialog ------------------------------------------------------------------

TEST_F(PropertyDialogsTest, CellDialogEditsTheFirstSelectedCellOnly) {
  Load("<TABLE><TR><TD>a</TD><TD WIDTH=40% ALIGN=LEFT VALIGN=bottom NOWRAP ROWSPAN=1>b</TD></TR>"
       "<TR><TD>c</TD><TD>d</TD></TR></TABLE>");
  // Two cells are selected, but the dialog is expected to edit only cells[1].
  SelectCell(*cells[3]);
  SelectCell(*cells[1]);
  mnuCellPropertiesClick(state, Scripted<TfrmCells>([](TfrmCells& d) {
    EXPECT_EQ(d.editWidth->text(), "40");
    EXPECT_EQ(d.cmbWidth->currentText(), "%");
    EXPECT_EQ(d.editHeight->text(), "");
    EXPECT_EQ(d.editRowspan->text(), "1");
    EXPECT_EQ(d.editColspan->text(), "1");
    // The upper-case attribute LEFT is shown as the list item Left.
    EXPECT_EQ(d.cmbHAlign->currentText(), "Left");
    EXPECT_EQ(d.cmbVAlign->currentText(), "Bottom");
    EXPECT_TRUE(d.chkWrap->isChecked());
    EXPECT_FALSE(d.cmbHAlign->isEditable());
    d.editWidth->clear();
    d.editHeight->setText("25");
    d.cmbHeight->setCurrentIndex(1);
    d.chkWrap->setChecked(false);
  }));
  EXPECT_EQ(cells[1]->GetWidth(), -1);
  // Clearing the width writes -1, yet the percent unit chosen in the list is still stored as not
  // pixels.
  EXPECT_FALSE(cells[1]->GetWidthInPixels());  // the unit still from the list
  EXPECT_EQ(cells[1]->GetHeight(), 25);
  EXPECT_FALSE(cells[1]->GetHeightInPixels());
  EXPECT_FALSE(cells[1]->GetNoWrap());
  EXPECT_EQ(cells[1]->GetAlign(), "Left");  // shown as the item Left
  // The other selected cell keeps its empty height.
  EXPECT_EQ(cells[3]->GetHeight(), -1);
}

TEST_F(PropertyDialogsTest, CellDialogWithoutSelectionShowsNothing) {
  Load("<TABLE><TR><TD>a</TD></TR></TABLE>");
  const std::string html = CompileToHTML(table(), "");
  mnuCellPropertiesClick(state, Scripted<TfrmCells>([](TfrmCells&) {}));
  // With no cell selected the cell dialog is never run and the HTML stays the same.
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(CompileToHTML(table(), ""), html);
  // Without a table, neither the cell dialog nor the table dialog runs.
  state.CurrentTable.reset();
  mnuCellPropertiesClick(state, Scripted<TfrmCells>([](TfrmCells&) {}));
  mnuTablePropertiesClick(state, Scripted<TTableForm>([](TTableForm&) {}));
  EXPECT_EQ(runs, 0);
}

TEST_F(PropertyDialogsTest, CellAlignmentsTheListsLackAreKeptUnlessPicked) {
  Load("<TABLE><TR><TD ALIGN=justify VALIGN=baseline>a</TD><TD ALIGN=justify>b</TD></TR></TABLE>");
  SelectCell(*cells[0]);
  mnuCellPropertiesClick(state, Scripted<TfrmCells>([](TfrmCells& d) {
    // Alignments missing from the lists leave both lists with no item chosen.
    EXPECT_EQ(d.cmbHAlign->currentIndex(), -1);
    EXPECT_EQ(d.cmbVAlign->currentIndex(), -1);
  }));
  EXPECT_EQ(cells[0]->GetAlign(), "justify");
  EXPECT_EQ(cells[0]->GetVAlign(), "baseline");
  mnuCellPropertiesClick(state, Scripted<TfrmCells>([](TfrmCells& d) {
    d.cmbHAlign->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand as a pick would.
    emit d.cmbHAlign->activated(2);
  }));
  EXPECT_EQ(cells[0]->GetAlign(), "Right");
  // Only the picked horizontal alignment changes; the unlisted vertical one is kept.
  EXPECT_EQ(cells[0]->GetVAlign(), "baseline");
}

TEST_F(PropertyDialogsTest, CellColourDialogStartsOnTheLastColourChosen) {
  Load("<TABLE><TR><TD BGCOLOR=\"#A0B0C0\">a</TD></TR></TABLE>");
  SelectCell(*cells[0]);
  // The border colour dialog answers 0x112233, the background one is cancelled.
  dialogs.colourAnswers = {0x112233u, std::nullopt};
  mnuCellPropertiesClick(state, Scripted<TfrmCells>([](TfrmCells& d) {
    d.btnBorderColor->click();
    d.btnBackgroundColor->click();
  }));
  const auto asked = Requests(DialogRequest::Kind::Colour);
  ASSERT_EQ(asked.size(), 2u);
  // The cell's first colour dialog opens on black, not on the cell's swatch colour.
  EXPECT_EQ(asked[0]->context, 0);  // black at first, not the swatch
  // The next colour dialog opens on the last colour chosen in this dialog.
  EXPECT_EQ(asked[1]->context, 0x112233);
  EXPECT_EQ(cells[0]->GetBorderColor(), "112233");
  // The cancelled background colour leaves both the stored value and the panel colour unchanged.
  EXPECT_EQ(cells[0]->GetBgColor(), "A0B0C0");
  EXPECT_EQ(cells[0]->ForePanel->Color(), vorrel::RGB(0xA0, 0xB0, 0xC0));
}

// Every panel's place and size, for comparing layouts.
std::vector<QRect> Panels(const TTable& table) {
  // Back panel then front panel of each cell in AllCells order, so two lists match only if every
  // panel has the same geometry.
  std::vector<QRect> out;
  for (TCell* cell : AllCells(table)) {
    out.push_back(cell->BackPanel->geometry());
    out.push_back(cell->ForePanel->geometry());
  }
  return out;
}

TEST_F(PropertyDialogsTest, ASpanChangeLaysTheGridOutAgain) {
  Load("<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR></TABLE>");
  SelectCell(*cells[2]);
  mnuCellPropertiesClick(state, Scripted<TfrmCells>([](TfrmCells& d) { d.editColspan->setText("2"); }));
  EXPECT_EQ(cells[2]->GetColSpan(), 2);
  // The changed span also reaches the cell's end margin, which equals 2 here.
  EXPECT_EQ(cells[2]->XEndMargin.X, 2);
  // As a table read with that span is laid out.
  TTable fresh(&canvas);
  ParseTable("<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD COLSPAN=2>c</TD></TR></TABLE>", &canvas, fresh);
  LayOutLoadedTable(fresh, handlers);
  EXPECT_EQ(Panels(table()), Panels(fresh));
}

TEST_F(PropertyDialogsTest, NoSpanChangeKeepsEveryPanel) {
  Load("<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR></TABLE>");
  // Panels moved by hand show whether a re-layout ran.
  cells[1]->BackPanel->move(300, 300);
  const std::vector<QRect> before = Panels(table());
  SelectCell(*cells[2]);
  mnuCellPropertiesClick(state, Scripted<TfrmCells>([](TfrmCells& d) {
    d.editWidth->setText("77");
    d.cmbVAlign->setCurrentIndex(1);
    emit d.cmbVAlign->activated(1);
    // Typing the span the cell already has counts as no span change.
    d.editColspan->setText("1");
  }));
  EXPECT_EQ(cells[2]->GetWidth(), 77);
  EXPECT_EQ(cells[2]->GetVAlign(), "Middle");
  // Width and alignment edits alone leave every panel, the moved one included, where it was.
  EXPECT_EQ(Panels(table()), before);
}

// ---- field help -----------------------------------------------------------------------

struct TopicCase {
  const char* field;
  const char* file;
  int topic;
};

class FieldHelpTest : public PropertyDialogsTest {
 protected:
  // Enters each field and checks the help file set and the topic stored.
  void CheckTopics(QWidget& dialog, TFieldHelp& help, const std::vector<TopicCase>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.field);
      dialogs.shown.clear();
      // Fields are found by object name, so a renamed control fails the assertion instead of
      // crashing.
      auto* field = dialog.findChild<QWidget*>(c.field);
      ASSERT_NE(field, nullptr);
      // A FocusIn event sent straight to the field triggers the help without the dialog being
      // shown or really focused.
      QFocusEvent in(QEvent::FocusIn);
      QApplication::sendEvent(field, &in);
      EXPECT_EQ(help.Topic(), c.topic);
      // The topic is also kept as the help label's tag.
      EXPECT_EQ(vorrel::Tag(help.lblHelp), c.topic);
      // The help file is the host's application folder joined with the field's help file.
      EXPECT_EQ(platform::HelpFile(), scope.host->appFolder + "/" + c.file);
    }
  }
};

TEST_F(FieldHelpTest, TopicTables) {
  TTableForm table(nullptr, scope.host);
  CheckTopics(table, *table.Help(),
              {{"editCaption", "help/rozazur.hlp", 51}, {"cmbCaptionAlign", "help/rozazur.hlp", 51},
               {"editWidth", "help/rozazur.hlp", 33}, {"cmbWidth", "help/rozazur.hlp", 33},
               {"editHeight", "help/rozazur.hlp", 34}, {"cmbHeight", "help/rozazur.hlp", 34},
               {"editBorderWidth", "help/rozazur.hlp", 35}, {"cmbAlignment", "help/rozazur.hlp", 32},
               {"editPadding", "help/rozazur.hlp", 36}, {"editSpacing", "help/rozazur.hlp", 37}});
  TfrmCells cell(nullptr, scope.host);
  CheckTopics(cell, *cell.Help(),
              {{"editWidth", "help/brannic.hlp>concep", 189}, {"cmbWidth", "help/brannic.hlp>concep", 189},
               {"editHeight", "help/brannic.hlp>concep", 189}, {"cmbHeight", "help/brannic.hlp>concep", 189},
               {"editRowspan", "help/rozazur.hlp", 43}, {"editColspan", "help/rozazur.hlp", 42},
               {"chkWrap", "help/rozazur.hlp", 44}, {"cmbHAlign", "help/rozazur.hlp", 45},
               {"cmbVAlign", "help/rozazur.hlp", 46}});
  // The link dialog shares the same field-help mechanism and is checked the same way.
  TfrmLink link(nullptr, scope.host);
  CheckTopics(link, *link.Help(),
              {{"txtURL", "help/rozazur.hlp", 21}, {"txtDesc", "help/brannic.hlp>concep", 218},
               {"txtFrame", "help/rozazur.hlp", 21}, {"cmbFont", "help/rozazur.hlp", 28},
               {"cmbSize", "help/rozazur.hlp", 27}});
}

TEST_F(FieldHelpTest, WhatsThisShowsTheTopicThenResets) {
  TTableForm form(nullptr, scope.host);
  QFocusEvent in(QEvent::FocusIn);
  // Entering the padding field first gives the What's This popup a topic to show, 36.
  QApplication::sendEvent(form.editPadding, &in);
  dialogs.shown.clear();
  // The field's own right-click menu, answered with its one item.
  dialogs.menuAnswers.push_back(0);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), form.editPadding->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(form.editPadding, &menu);
  ASSERT_GE(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[0].kind, DialogRequest::Kind::PopupMenu);
  EXPECT_EQ(dialogs.shown[0].items, std::vector<std::string>{"What's This?"});
  // The popup help shows topic 36 from the field's own help file.
  EXPECT_EQ(dialogs.shown[1].help, platform::HelpCommand::Popup);
  EXPECT_EQ(dialogs.shown[1].context, 36);
  EXPECT_EQ(dialogs.shown[1].text, scope.host->appFolder + "/help/rozazur.hlp");
  // After the popup the help file goes back to the general one and the stored topic to 0.
  EXPECT_EQ(platform::HelpFile(), scope.host->appFolder + "/help/brannic.hlp>concep");
  EXPECT_EQ(form.Help()->Topic(), 0);
  // A second one without entering a field: topic 0 of the general file.
  dialogs.shown.clear();
  form.Help()->WhatsThisClick();
  EXPECT_EQ(dialogs.shown[0].help, platform::HelpCommand::Popup);
  EXPECT_EQ(dialogs.shown[0].context, 0);
  EXPECT_EQ(dialogs.shown[0].text, scope.host->appFolder + "/help/brannic.hlp");
  // The general file's part after the > is passed as the request's caption, separate from the file
  // path.
  EXPECT_EQ(dialogs.shown[0].caption, "concep");
}

TEST_F(FieldHelpTest, AFailingHostShowsNoErrorAndKeepsTheHelpFile) {
  TfrmCells form(nullptr, scope.host);
  platform::SetHelpFile("/before/tool.hlp");
  // From here the host's GetAppPath call fails with this error.
  scope.host->fail("GetAppPath", "the host is gone");
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(form.editColspan, &in);
  QApplication::sendEvent(form.chkWrap, &in);
  EXPECT_TRUE(Messages().empty());
  // The topic is still stored, the last field entered being the wrap box with 44, although the
  // help file could not be built.
  EXPECT_EQ(form.Help()->Topic(), 44);
  // With the host failing, the help file set before is kept unchanged.
  EXPECT_EQ(platform::HelpFile(), "/before/tool.hlp");
  form.Help()->WhatsThisClick();
  // What's This still asks for help on topic 44 and then resets the topic, raising no message.
  EXPECT_EQ(Requests(DialogRequest::Kind::Help).back()->context, 44);
  EXPECT_EQ(form.Help()->Topic(), 0);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace tableform
