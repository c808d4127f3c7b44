// The object editors and their dialogs, scripted: the dialog is shown
// without a modal loop, its controls are read and typed into, and OK or
// Cancel ends it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include <sys/stat.h>

#include "common/ui/vorredit.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/formcontrols.h"
#include "tableform/html/picturefiles.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/listbox.h"
#include "tableform/model/unknown.h"
#include "tableform/ui/contenteditors.h"
#include "tableform/ui/formdialogs.h"
#include "tableform/ui/objecteditors.h"
#include "testsupport/scripteddialogs.h"

namespace tableform {
namespace {

using platform::ModalResult;

// What a dialog showed, control by control in their order: "editName=n ...".
std::string Shown(vorrel::TGradientForm& dialog) {
  // Builds a one-line record of a dialog's editable state. For each TVorrEdit, memo and check box
  // among the dialog's descendants it writes name=value, with check boxes as on or off; all other
  // widgets are skipped.
  std::string out;
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    std::string value;
    if (auto* e = qobject_cast<vorrel::TVorrEdit*>(w)) value = e->text().toStdString();
    else if (auto* m = qobject_cast<TMemo*>(w)) value = m->Text();
    else if (auto* c = qobject_cast<QCheckBox*>(w)) value = c->isChecked() ? "on" : "off";
    else continue;
    out += (out.empty() ? "" : " ") + w->objectName().toStdString() + "=" + value;
  }
  return out;
}

// Types into every control: an edit gets "X" and its name, a memo two lines,
// a check box is toggled.
void TypeIntoAll(vorrel::TGradientForm& dialog) {
  // An edit named editName becomes "XeditName", which is what the expected after strings hold. A
  // check box is flipped, so one made checked ends up off.
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (auto* e = qobject_cast<vorrel::TVorrEdit*>(w)) e->setText("X" + e->objectName());
    else if (auto* m = qobject_cast<TMemo*>(w)) m->setPlainText("one\ntwo");
    else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(!c->isChecked());
  }
}

// Objects under test are made as children of cell, which deletes any that are still alive when the
// fixture ends.
class ObjectEditorsTest : public ::testing::Test {
 protected:
  // A run that shows the dialog, notes what it showed, types into it and
  // ends it with `answer`.
  TObjectEditing Scripted(ModalResult answer) {
    TObjectEditing editing;
    editing.Run = [this, answer](vorrel::TGradientForm& dialog) {
      // The dialog is shown without exec, so the script runs in place of a modal loop and reads
      // the controls as the editor filled them in.
      dialog.show();
      captions.push_back(dialog.Caption());
      shown = Shown(dialog);
      TypeIntoAll(dialog);
      // OK is reported only when clicking btnOk actually accepted the dialog, so an editor that
      // refuses the input is seen as Cancel.
      if (answer == ModalResult::OK) {
        dialog.findChild<QPushButton*>("btnOk")->click();
        return dialog.result() == QDialog::Accepted ? ModalResult::OK : ModalResult::Cancel;
      }
      dialog.findChild<QPushButton*>("btnCancel")->click();
      return ModalResult::Cancel;
    };
    return editing;
  }

  QWidget cell;
  std::vector<std::string> captions;
  std::string shown;
};

// One row per object kind: how to make the object, which editor to call, and its expected fields
// as made, as the dialog shows them, and after typing and OK.
struct KindCase {
  const char* kind;
  std::function<QWidget*(QWidget* parent)> make;  // the object with its starting fields
  std::function<bool(QWidget*, bool isNew, const TObjectEditing&)> edit;
  std::function<std::string(QWidget*)> fields;  // its fields and what it shows
  const char* before;                           // the fields as made
  const char* dialog;                           // what the dialog shows of them
  const char* after;                            // the fields after typing and OK
};

template <class T>
T& As(QWidget* w) {
  // An unchecked cast. Each KindCase pairs it with the type its make function built.
  return static_cast<T&>(*w);
}

template <class T>
std::function<QWidget*(QWidget*)> TextInput() {
  // The value contains double quotes, and the dialog must show it with them unchanged.
  return [](QWidget* parent) {
    auto* box = new T(parent);
    box->SetHTMLName("n");
    box->SetHTMLSize("5");
    box->SetHTMLMaxLength("9");
    box->SetHTMLValue("v \"q\"");
    box->SetText("v \"q\"");
    return box;
  };
}

template <class T>
std::string TextInputFields(QWidget* w) {
  T& b = As<T>(w);
  return b.GetHTMLName() + "|" + b.GetHTMLSize() + "|" + b.GetHTMLMaxLength() + "|" + b.GetHTMLValue() + "|" +
         b.Text();
}

template <class T>
std::function<QWidget*(QWidget*)> CheckInput() {
  return [](QWidget* parent) {
    auto* box = new T(parent);
    box->SetHTMLName("n");
    box->SetHTMLValue("v");
    box->SetHTMLChecked(true);
    box->setText("look");
    return box;
  };
}

template <class T>
std::string CheckFields(QWidget* w) {
  T& b = As<T>(w);
  return b.GetHTMLName() + "|" + b.GetHTMLValue() + "|" + (b.GetHTMLChecked() ? "on" : "off") + "|" +
         b.text().toStdString();
}

// In the after column, the text area's "one\ntwo" comes back with CR LF line ends. The radio and
// check box captions stay "look", while the reset and submit captions follow the typed value. The
// list's options stay as made, because TypeIntoAll does not type into the option grid.
std::vector<KindCase> Kinds() {
  return {
      {"text box", TextInput<TCTextBox>(),
       [](QWidget* w, bool n, const TObjectEditing& e) { return ShowFTextEditor(As<TCTextBox>(w), n, e); },
       TextInputFields<TCTextBox>, "n|5|9|v \"q\"|v \"q\"",
       "editName=n editSize=5 editlength=9 editValue=v \"q\"",
       "XeditName|XeditSize|Xeditlength|XeditValue|XeditValue"},
      {"password", TextInput<TCPassword>(),
       [](QWidget* w, bool n, const TObjectEditing& e) { return ShowFPasswordEditor(As<TCPassword>(w), n, e); },
       TextInputFields<TCPassword>, "n|5|9|v \"q\"|v \"q\"",
       "editName=n editSize=5 editlength=9 editValue=v \"q\"",
       "XeditName|XeditSize|Xeditlength|XeditValue|XeditValue"},
      {"text area",
       [](QWidget* parent) {
         auto* a = new TCTextArea(parent);
         a->SetHTMLName("n");
         a->SetHTMLRows("3");
         a->SetHTMLCols("7");
         a->SetInitialText("t\r\nu");
         a->SetText("t\r\nu");
         return a;
       },
       [](QWidget* w, bool n, const TObjectEditing& e) { return ShowFTextAreaEditor(As<TCTextArea>(w), n, e); },
       [](QWidget* w) {
         TCTextArea& a = As<TCTextArea>(w);
         return a.GetHTMLName() + "|" + a.GetHTMLRows() + "|" + a.GetHTMLCols() + "|" + a.GetInitialText() + "|" +
                a.Text();
       },
       "n|3|7|t\r\nu|t\r\nu", "editName=n editRows=3 editCols=7 memValue=t\r\nu",
       "XeditName|XeditRows|XeditCols|one\r\ntwo|one\r\ntwo"},
      {"radio button", CheckInput<TCRadioButton>(),
       [](QWidget* w, bool n, const TObjectEditing& e) { return ShowFRadioBevlo(As<TCRadioButton>(w), n, e); },
       CheckFields<TCRadioButton>, "n|v|on|look", "editName=n editValue=v chkSelected=on",
       "XeditName|XeditValue|off|look"},
      {"check box", CheckInput<TCCheckBox>(),
       [](QWidget* w, bool n, const TObjectEditing& e) { return ShowFCheckBoxEditor(As<TCCheckBox>(w), n, e); },
       CheckFields<TCCheckBox>, "n|v|on|look", "editName=n editValue=v chkChecked=on",
       "XeditName|XeditValue|off|look"},
      {"reset button",
       [](QWidget* parent) {
         auto* b = new TCResetButton(parent);
         b->SetHTMLValue("Reset");
         b->SetCaption("Reset");
         return b;
       },
       [](QWidget* w, bool n, const TObjectEditing& e) { return ShowFResetEditor(As<TCResetButton>(w), n, e); },
       [](QWidget* w) { return As<TCResetButton>(w).GetHTMLValue() + "|" + As<TCResetButton>(w).Caption(); },
       "Reset|Reset", "editValue=Reset", "XeditValue|XeditValue"},
      {"submit button",
       [](QWidget* parent) {
         auto* b = new TCSubmitButton(parent);
         b->SetHTMLName("n");
         b->SetHTMLValue("Go");
         b->SetCaption("Go");
         return b;
       },
       [](QWidget* w, bool n, const TObjectEditing& e) { return ShowFSubmitEditor(As<TCSubmitButton>(w), n, e); },
       [](QWidget* w) {
         TCSubmitButton& b = As<TCSubmitButton>(w);
         return b.GetHTMLName() + "|" + b.GetHTMLValue() + "|" + b.Caption();
       },
       "n|Go|Go", "editName=n editValue=Go", "XeditName|XeditValue|XeditValue"},
      {"hidden field",
       [](QWidget* parent) {
         auto* h = new TCHidden(parent);
         h->HTMLName = "n";
         h->HTMLValue = "v";
         h->SetText("v");
         return h;
       },
       [](QWidget* w, bool n, const TObjectEditing& e) { return ShowFHidden(As<TCHidden>(w), n, e); },
       [](QWidget* w) { return As<TCHidden>(w).HTMLName + "|" + As<TCHidden>(w).HTMLValue + "|" + As<TCHidden>(w).Text(); },
       "n|v|v", "editName=n editValue=v", "XeditName|XeditValue|XeditValue"},
      {"select list",
       [](QWidget* parent) {
         auto* l = new TCListBox(parent);
         l->SetHTMLName("n");
         l->SetHTMLSize("4");
         l->SetHTMLMultiple(true);
         // Options are given as value, text, selected: "One" with value 1 and selected, then "Two"
         // with no value.
         l->SetOptions({{"1", "One", true}, {"", "Two", false}});
         return l;
       },
       [](QWidget* w, bool n, const TObjectEditing& e) { return ShowFListBoxEditor(As<TCListBox>(w), n, e); },
       [](QWidget* w) {
         TCListBox& l = As<TCListBox>(w);
         std::string out = l.GetHTMLName() + "|" + l.GetHTMLSize() + "|" + (l.GetHTMLMultiple() ? "on" : "off");
         for (const TOptions& o : l.GetOptions()) out += "|" + o.Value + ":" + o.Text + ":" + (o.Selected ? "1" : "0");
         return out;
       },
       "n|4|on|1:One:1|:Two:0", "editName=n editSize=4 chkMultiple=on", "XeditName|XeditSize|off|1:One:1|:Two:0"},
  };
}

// Every kind is edited as new and as existing, each with OK and with Cancel: four runs per kind.
TEST_F(ObjectEditorsTest, EditorsCopyInAndBackAndRemoveACancelledNewObject) {
  for (const KindCase& k : Kinds()) {
    for (const bool isNew : {false, true}) {
      for (const ModalResult answer : {ModalResult::OK, ModalResult::Cancel}) {
        SCOPED_TRACE(std::string(k.kind) + (isNew ? " new" : " existing") +
                     (answer == ModalResult::OK ? " OK" : " Cancel"));
        // state is not passed to the editor; its SelectedObject becomes null only through the
        // object's deletion.
        TEditorState state;
        QPointer<QWidget> object = k.make(&cell);
        state.SelectedObject = object.data();
        // The editor returns whether it removed the object.
        const bool removed = k.edit(object, isNew, Scripted(answer));
        EXPECT_EQ(shown, k.dialog);
        // Only a new object whose dialog is cancelled is removed.
        const bool goes = isNew && answer == ModalResult::Cancel;
        EXPECT_EQ(removed, goes);
        EXPECT_EQ(object.isNull(), goes);
        EXPECT_EQ(state.SelectedObject.isNull(), goes);
        if (!goes) {
          // After Cancel the fields stay as made.
          EXPECT_EQ(k.fields(object), answer == ModalResult::OK ? k.after : k.before);
        }
        // For a removed object data() is null, and deleting a null pointer does nothing.
        delete object.data();
      }
    }
  }
}

TEST_F(ObjectEditorsTest, PropertiesPicksTheEditorByKindAndDeleteObjectEmptiesTheSelection) {
  TEditorState state;
  TObjectEditing editing = Scripted(ModalResult::Cancel);
  std::vector<std::string> content;
  // The content editor is the hook for objects that have no dialog of their own; here it records
  // the object's name.
  editing.ContentEditor = [&](QWidget* object) { content.push_back(object->objectName().toStdString()); };

  // Nothing pressed: nothing happens.
  EditSelectedObject(state, editing);
  DeleteSelectedObject(state);
  EXPECT_TRUE(captions.empty());

  auto* text = new THTMLText(&cell);
  text->setObjectName("text");
  const std::vector<std::pair<QWidget*, const char*>> objects = {
      {new TCTextBox(&cell), "Text Form Element"},
      {new TCPassword(&cell), "Password Form Element"},
      {new TCTextArea(&cell), "Text Area Form Element"},
      {new TCRadioButton(&cell), "Radio Button Form Element"},
      {new TCCheckBox(&cell), "CheckBox Form Element"},
      {new TCResetButton(&cell), "Reset Button Form Element"},
      {new TCSubmitButton(&cell), "Submit Button Form Element"},
      {new TCHidden(&cell), "Hidden Box Form Element"},
      {new TUnknown(&cell), "Edit Unknown Tag"},
      {new TCListBox(&cell), "Select(List) Form Element"},
      {new TCImage(&cell), "Image Form Element"},
  };
  // Given a source, the image input is kept on Cancel, like the other existing objects.
  static_cast<TCImage*>(objects.back().first)->SetHTMLSrc("x.gif");
  for (const auto& [object, caption] : objects) {
    state.SelectedObject = object;
    EditSelectedObject(state, editing);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), caption);
    EXPECT_EQ(state.SelectedObject.data(), object);  // an existing object stays on Cancel
  }
  // A text object goes to the content editor instead of to a dialog.
  state.SelectedObject = text;
  EditSelectedObject(state, editing);
  EXPECT_EQ(content, std::vector<std::string>{"text"});

  QPointer<QWidget> gone = text;
  // Deleting the selected object destroys it and clears the selection; after that, editing and
  // deleting again do nothing.
  DeleteSelectedObject(state);
  EXPECT_TRUE(gone.isNull());
  EXPECT_EQ(state.SelectedObject.data(), nullptr);
  const size_t before = captions.size();
  EditSelectedObject(state, editing);
  DeleteSelectedObject(state);
  EXPECT_EQ(captions.size(), before);
}

TEST_F(ObjectEditorsTest, RawElementEditorKeepsTheBytesAndNeverRemovesTheElement) {
  auto* raw = new TUnknown(&cell);
  // The source holds CR LF, a tab, a multi-byte UTF-8 sequence and a lone 0xFF byte. Closing with
  // OK and no edits must give back the same bytes.
  const std::string html = "<P CLASS=x>\r\n\tcaf\xc3\xa9 \xff</P>";
  raw->SourceMemo->SetText(html);

  TObjectEditing untouched;
  untouched.Run = [](vorrel::TGradientForm& dialog) {
    dialog.findChild<QPushButton*>("btnOk")->click();
    return ModalResult::OK;
  };
  ShowUnknownEditor(*raw, untouched);
  EXPECT_EQ(raw->SourceMemo->Text(), html);

  TObjectEditing cleared;
  // Empties the memo and reports OK without clicking any button. The element keeps an empty source
  // instead of being removed.
  cleared.Run = [](vorrel::TGradientForm& dialog) {
    dialog.findChild<TMemo*>("memEditTag")->setPlainText("");
    return ModalResult::OK;
  };
  QPointer<TUnknown> alive = raw;
  ShowUnknownEditor(*raw, cleared);
  ASSERT_FALSE(alive.isNull());
  EXPECT_EQ(raw->SourceMemo->Text(), "");

  // A cancelled run afterwards still shows the dialog but changes nothing.
  ShowUnknownEditor(*raw, Scripted(ModalResult::Cancel));
  EXPECT_EQ(captions.back(), "Edit Unknown Tag");
  EXPECT_EQ(raw->SourceMemo->Text(), "");
}

// Text typed into a field must stay when the dialog loses activation to another window and then
// gets it back.
TEST_F(ObjectEditorsTest, WhatWasTypedSurvivesGoingToAnotherWindowAndBack) {
  auto* box = new TCTextBox(&cell);
  box->SetHTMLName("old");
  TObjectEditing editing;
  editing.Run = [](vorrel::TGradientForm& dialog) {
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* name = dialog.findChild<vorrel::TVorrEdit*>("editName");
    name->setFocus();
    name->selectAll();
    // After selectAll, the typed text replaces "old".
    QTest::keyClicks(name, "typed");
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QApplication::processEvents();
    dialog.findChild<QPushButton*>("btnOk")->click();
    return ModalResult::OK;
  };
  ShowFTextEditor(*box, false, editing);
  EXPECT_EQ(box->GetHTMLName(), "typed");
}

TEST(OptionGrid, RowsBecomeOptionsAndTheSelectedColumnTakesOnlyY) {
  // A row whose value and text are only blanks is dropped, whatever its mark. Text such as " t "
  // is kept with its spaces. Only "Selected" in the third column makes an option selected.
  EXPECT_EQ(OptionsFromRows({{"v", "", ""}, {"", " t ", "Selected"}, {" ", "\t", "Selected"}, {"a", "b", ""}}),
            (std::vector<TOptions>{{"v", "", false}, {"", " t ", true}, {"a", "b", false}}));
  const std::vector<TOptions> options = {{"1", "One", true}, {"2", "", false}};
  // OptionRows and OptionsFromRows undo each other for these options.
  EXPECT_EQ(OptionsFromRows(OptionRows(options)), options);
  const std::pair<const char*, const char*> marks[] = {
      {"y", "Selected"}, {"Y", "Selected"}, {"Selected", "Selected"}, {"yes", ""}, {"n", ""}, {"", ""}};
  // "y", "Y" and "Selected" become "Selected"; "yes", "n" and an empty entry become empty.
  for (const auto& [typed, mark] : marks) EXPECT_EQ(SelectedMark(typed), mark) << typed;
}

TEST_F(ObjectEditorsTest, SelectListDialogKeepsOneRowPerOption) {
  auto* list = new TCListBox(&cell);
  std::vector<size_t> rowsShown;
  TObjectEditing editing;
  std::function<void(TfrmList&)> act;
  // The cast holds because ShowFListBoxEditor shows a TfrmList. act runs after the rows are
  // counted and before OK.
  editing.Run = [&](vorrel::TGradientForm& dialog) {
    dialog.show();
    auto& d = static_cast<TfrmList&>(dialog);
    rowsShown.push_back(d.Rows().size());
    act(d);
    d.btnOk->click();
    return ModalResult::OK;
  };

  // A new list: two empty rows; OK gives no options.
  act = [](TfrmList& d) { EXPECT_EQ(d.Rows(), std::vector<TOptionRow>(2)); };
  ShowFListBoxEditor(*list, true, editing);
  EXPECT_TRUE(list->GetOptions().empty());

  // After one added row the grid has three rows; row 1 stays blank and is dropped. "y" turns into
  // "Selected" as soon as it is set, and "yes" turns into empty.
  act = [](TfrmList& d) {
    d.spdAddRowClick();
    d.strOptions->setItem(0, 0, new QTableWidgetItem("1"));
    d.strOptions->setItem(0, 2, new QTableWidgetItem("y"));
    d.strOptions->setItem(2, 1, new QTableWidgetItem("Two"));
    d.strOptions->setItem(2, 2, new QTableWidgetItem("yes"));
    EXPECT_EQ(d.strOptions->item(0, 2)->text(), "Selected");
    EXPECT_EQ(d.strOptions->item(2, 2)->text(), "");
    d.editName->setText("pick");
    d.chkMultiple->setChecked(true);
  };
  ShowFListBoxEditor(*list, false, editing);
  EXPECT_EQ(list->GetOptions(), (std::vector<TOptions>{{"1", "", true}, {"", "Two", false}}));
  EXPECT_EQ(list->GetHTMLName(), "pick");
  EXPECT_TRUE(list->GetHTMLMultiple());

  // Reopened: one row per option; removing rows stops at the last one.
  act = [](TfrmList& d) {
    EXPECT_EQ(d.Rows(), (std::vector<TOptionRow>{{"1", "", "Selected"}, {"", "Two", ""}}));
    // Three removals from two rows leave one row, because the last row is never removed.
    for (int i = 0; i < 3; ++i) d.spdRemoveRowClick();
    EXPECT_EQ(d.strOptions->rowCount(), 1);
  };
  ShowFListBoxEditor(*list, false, editing);
  EXPECT_EQ(list->GetOptions(), (std::vector<TOptions>{{"1", "", true}}));
  // Two rows every time: the new list's two empty rows, then one row for each of the two options
  // on both later runs.
  EXPECT_EQ(rowsShown, (std::vector<size_t>{2, 2, 2}));
}

// The option grid's headings and the text dialog's size box show their texts
// whole, at the default font and at a font twice its size.
TEST(DialogTexts, ListHeadingsAndTheSizeBoxShowWhole) {
  const QFont normal = QApplication::font();
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    QFont font = normal;
    font.setPointSizeF(normal.pointSizeF() * scale);
    QApplication::setFont(font);
    {
      TfrmList list;
      list.show();
      QApplication::processEvents();
      QHeaderView* header = list.strOptions->horizontalHeader();
      // A heading is drawn bold while its column holds the current cell.
      QFont bold = header->font();
      // The bold form is measured, since a heading is at its widest when drawn bold.
      bold.setBold(true);
      // The header margin applies on both sides of the text.
      const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
      int total = 0;
      for (int c = 0; c < 3; ++c) {
        const QString heading = list.strOptions->horizontalHeaderItem(c)->text();
        EXPECT_GE(header->sectionSize(c), QFontMetrics(bold).horizontalAdvance(heading) + margins)
            << heading.toStdString();
        total += header->sectionSize(c);
      }
      // The three columns together fit the grid's visible width.
      EXPECT_LE(total, list.strOptions->viewport()->width());

      TTextform text;
      text.show();
      QApplication::processEvents();
      QLineEdit* size = text.cmbSize->lineEdit();
      // Each size entry must fit the edit with at least 8 pixels to spare.
      for (int i = 0; i < text.cmbSize->count(); ++i)
        EXPECT_GE(size->width(), size->fontMetrics().horizontalAdvance(text.cmbSize->itemText(i)) + 8)
            << text.cmbSize->itemText(i).toStdString();
    }
  }
  // Restores the application font so that later tests start from the normal size.
  QApplication::setFont(normal);
}

// The fixture holds a temporary directory with img/Pic.GIF, a 40x30 PNG saved under a GIF name. It
// also names page.htm there as the table file, which is never created; relative sources are
// resolved against it.
class ImageInputTest : public ObjectEditorsTest {
 protected:
  ImageInputTest() {
    QDir(dir.path()).mkdir("img");
    picture = Path("img/Pic.GIF");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(QString::fromStdString(picture), "PNG");  // read by its contents
    tableFile = Path("page.htm");
  }
  std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }

  // A run that sets the file name field and ends with `answer`.
  TObjectEditing Source(const std::string& src, ModalResult answer) {
    TObjectEditing editing;
    editing.TableFile = tableFile;
    // Sets the dialog's file name field. For OK it clicks btnOk; for Cancel it only returns
    // Cancel, without clicking anything.
    editing.Run = [src, answer](vorrel::TGradientForm& dialog) {
      dialog.show();
      dialog.findChild<vorrel::TVorrEdit*>("editImageName")->setText(QString::fromStdString(src));
      if (answer == ModalResult::OK) dialog.findChild<QPushButton*>("btnOk")->click();
      return answer;
    };
    return editing;
  }

  QTemporaryDir dir;
  std::string picture, tableFile;
};

TEST_F(ImageInputTest, PicturesLoadFromTheReferenceOrShowBroken) {
  QPointer<TCImage> image = new TCImage(&cell);
  image->SetHTMLSrc("img/Pic.GIF");
  // "img/Pic.GIF" is resolved against the table file, and the loaded picture gives the input its
  // 40x30 size.
  ShowFImageEditor(*image, false, Source("img/Pic.GIF", ModalResult::OK));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image->size(), QSize(40, 30));

  ShowFImageEditor(*image, false, Source("img/missing.gif", ModalResult::OK));
  EXPECT_EQ(image->GetHTMLSrc(), "img/missing.gif");
  // A missing file keeps the source as typed but takes the broken-picture size.
  EXPECT_EQ(image->size(), QSize(TImageControl::BrokenWidth, TImageControl::BrokenHeight));

  // A pipe is never opened as a picture: the broken picture shows at once.
  const std::string pipe = Path("img/pipe.gif");
  // mkfifo returns 0 on success. Opening a FIFO for reading waits for a writer, which would stall
  // a loader that opened it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A good picture is loaded first, so the broken size that follows is caused by the pipe.
  ShowFImageEditor(*image, false, Source("img/Pic.GIF", ModalResult::OK));
  ShowFImageEditor(*image, false, Source("img/pipe.gif", ModalResult::OK));
  EXPECT_EQ(image->size(), QSize(TImageControl::BrokenWidth, TImageControl::BrokenHeight));
  // An absolute path to a device that yields endless zeros also gives the broken picture.
  ShowFImageEditor(*image, false, Source("/dev/zero", ModalResult::OK));
  EXPECT_EQ(image->size(), QSize(TImageControl::BrokenWidth, TImageControl::BrokenHeight));

  // Cancel keeps an image input with a source; a blank source removes it.
  ShowFImageEditor(*image, false, Source(" ", ModalResult::Cancel));
  ASSERT_FALSE(image.isNull());
  ShowFImageEditor(*image, false, Source(" ", ModalResult::OK));
  EXPECT_TRUE(image.isNull());
  // A new image input cancelled with an empty source is removed.
  QPointer<TCImage> dropped = new TCImage(&cell);
  ShowFImageEditor(*dropped, true, Source("", ModalResult::Cancel));
  EXPECT_TRUE(dropped.isNull());
}

TEST_F(ImageInputTest, BrowsingGivesAReferenceRelativeToTheTableFile) {
  platform::ScriptedDialogs script;
  script.fileAnswers = {picture};
  TfrmFImage dialog;
  dialog.DocumentFile = tableFile;
  dialog.show();
  dialog.spdImgFile->click();
  // The picked file becomes a reference relative to the table file's directory, while Values keeps
  // the full path. The preview shows the picture at its 40x30 size.
  EXPECT_EQ(dialog.editImageName->text().toStdString(), "img/Pic.GIF");
  EXPECT_EQ(dialog.Values.ImagePath, picture);
  EXPECT_EQ(dialog.pmiPreview->size(), QSize(40, 30));
  ASSERT_EQ(script.shown.size(), 1u);
  // The recorded file dialog's caption holds a GIF pattern that matches the extension in any
  // letter case.
  EXPECT_NE(script.shown[0].caption.find("*.[gG][iI][fF]"), std::string::npos);

  EXPECT_EQ(PictureFile("img/Pic.GIF", tableFile), picture);
  EXPECT_EQ(PictureFile("file://" + picture, ""), picture);
  EXPECT_EQ(PictureReference(picture, ""), "file://" + picture);
}

}  // namespace
}  // namespace tableform
