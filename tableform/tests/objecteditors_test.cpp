// The object editors and their dialogs, scripted: the dialog is shown
// without a modal loop, its controls are read and typed into, and OK or
// Cancel ends it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "common/ui/vorredit.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/unknown.h"
#include "tableform/ui/formdialogs.h"
#include "tableform/ui/objecteditors.h"

namespace tableform {
namespace {

using platform::ModalResult;

// What a dialog showed, control by control in their order: "editName=n ...".
std::string Shown(vorrel::TGradientForm& dialog) {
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
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (auto* e = qobject_cast<vorrel::TVorrEdit*>(w)) e->setText("X" + e->objectName());
    else if (auto* m = qobject_cast<TMemo*>(w)) m->setPlainText("one\ntwo");
    else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(!c->isChecked());
  }
}

class ObjectEditorsTest : public ::testing::Test {
 protected:
  // A run that shows the dialog, notes what it showed, types into it and
  // ends it with `answer`.
  TObjectEditing Scripted(ModalResult answer) {
    TObjectEditing editing;
    editing.Run = [this, answer](vorrel::TGradientForm& dialog) {
      dialog.show();
      captions.push_back(dialog.Caption());
      shown = Shown(dialog);
      TypeIntoAll(dialog);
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
  return static_cast<T&>(*w);
}

template <class T>
std::function<QWidget*(QWidget*)> TextInput() {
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
  };
}

TEST_F(ObjectEditorsTest, EditorsCopyInAndBackAndRemoveACancelledNewObject) {
  for (const KindCase& k : Kinds()) {
    for (const bool isNew : {false, true}) {
      for (const ModalResult answer : {ModalResult::OK, ModalResult::Cancel}) {
        SCOPED_TRACE(std::string(k.kind) + (isNew ? " new" : " existing") +
                     (answer == ModalResult::OK ? " OK" : " Cancel"));
        TEditorState state;
        QPointer<QWidget> object = k.make(&cell);
        state.SelectedObject = object.data();
        const bool removed = k.edit(object, isNew, Scripted(answer));
        EXPECT_EQ(shown, k.dialog);
        const bool goes = isNew && answer == ModalResult::Cancel;
        EXPECT_EQ(removed, goes);
        EXPECT_EQ(object.isNull(), goes);
        EXPECT_EQ(state.SelectedObject.isNull(), goes);
        if (!goes) EXPECT_EQ(k.fields(object), answer == ModalResult::OK ? k.after : k.before);
        delete object.data();
      }
    }
  }
}

TEST_F(ObjectEditorsTest, PropertiesPicksTheEditorByKindAndDeleteObjectEmptiesTheSelection) {
  TEditorState state;
  TObjectEditing editing = Scripted(ModalResult::Cancel);
  std::vector<std::string> content;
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
  };
  for (const auto& [object, caption] : objects) {
    state.SelectedObject = object;
    EditSelectedObject(state, editing);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), caption);
    EXPECT_EQ(state.SelectedObject.data(), object);  // an existing object stays on Cancel
  }
  state.SelectedObject = text;
  EditSelectedObject(state, editing);
  EXPECT_EQ(content, std::vector<std::string>{"text"});

  QPointer<QWidget> gone = text;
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
  cleared.Run = [](vorrel::TGradientForm& dialog) {
    dialog.findChild<TMemo*>("memEditTag")->setPlainText("");
    return ModalResult::OK;
  };
  QPointer<TUnknown> alive = raw;
  ShowUnknownEditor(*raw, cleared);
  ASSERT_FALSE(alive.isNull());
  EXPECT_EQ(raw->SourceMemo->Text(), "");

  ShowUnknownEditor(*raw, Scripted(ModalResult::Cancel));
  EXPECT_EQ(captions.back(), "Edit Unknown Tag");
  EXPECT_EQ(raw->SourceMemo->Text(), "");
}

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

}  // namespace
}  // namespace tableform
