/*
 * Drives one table row. TypeKeys maps kHome, kLeft, kBack and kCtrlV to their keys and sends every
 * other character as itself. ExpectTypedText builds a fresh edit, applies the row's setup, text
 * and caret or selection, types the keys and checks the resulting text.
 */
#include "testsupport/ui/editkeys.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <memory>

namespace testsupport {

void TypeKeys(QWidget* w, const std::string& keys) {
  for (char c : keys) {
    switch (c) {
      case kHome: QTest::keyClick(w, Qt::Key_Home); break;
      case kLeft: QTest::keyClick(w, Qt::Key_Left); break;
      case kBack: QTest::keyClick(w, Qt::Key_Backspace); break;
      case kCtrlV: QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier); break;
      default: QTest::keyClick(w, c); break;
    }
  }
}

void ExpectTypedText(const EditKeyCase& c) {
  // Set before each row so that a kCtrlV in keys pastes 77.
  QApplication::clipboard()->setText("77");
  auto edit = std::make_unique<vorrel::TVorrEdit>(nullptr, c.kind.edition, c.kind.numericFilter);
  c.setup(*edit);
  edit->SetText(c.text);
  if (c.selLength < 0) edit->setCursorPosition(c.selStart);
  else edit->setSelection(c.selStart, c.selLength);
  TypeKeys(edit.get(), c.keys);
  EXPECT_EQ(edit->Text(), c.expected);
  if (c.keepsSelection) {
    EXPECT_EQ(edit->selectionStart(), c.selStart);
    EXPECT_EQ(edit->selectedText().size(), c.selLength);
  }
}

}  // namespace testsupport
