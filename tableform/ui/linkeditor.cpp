// The link editor: a link's values through the link dialog and back.
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "tableform/model/url.h"
#include "tableform/ui/contenteditors.h"
#include "tableform/ui/linkdialog.h"

namespace tableform {

// Shows the link dialog filled from the link's values and applies the edited values on OK. It
// returns true when the link has been deleted, which happens when ApplyLinkValues answers false or
// when a new link's dialog ends without OK. After a true result the caller must not use the link.
bool ShowURLEditor(TURL& link, bool isNew, const TObjectEditing& editing) {
  auto q = [](const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
  auto s = [](const QString& t) { return t.toUtf8().toStdString(); };
  bool ok = false, kept = true;
  {
    TfrmLink dialog(editing.Parent, editing.Host);
    dialog.RunDialog = editing.Run;
    const TLinkValues in = LinkValuesOf(link);
    dialog.txtURL->setText(q(in.URL));
    dialog.txtDesc->setText(q(in.Description));
    dialog.txtFrame->setText(q(in.Target));
    SetComboText(*dialog.cmbFont, in.Font);
    SetComboText(*dialog.cmbSize, in.Size);
    dialog.btnBold->setChecked(in.Bold);
    dialog.btnItalic->setChecked(in.Italic);
    dialog.btnSubscript->setChecked(in.Sub);
    dialog.btnSuperScript->setChecked(in.Sup);
    ok = editing.Show(dialog) == platform::ModalResult::OK;
    if (ok) {
      TLinkValues out;
      out.URL = dialog.LinkURL;
      out.Description = dialog.LinkDescription;
      out.Target = dialog.LinkTarget;
      // Font and size come from the combo texts, so an entry that is typed in and not in the list
      // is kept as typed.
      out.Font = s(dialog.cmbFont->currentText());
      out.Size = s(dialog.cmbSize->currentText());
      out.Bold = dialog.btnBold->isChecked();
      out.Italic = dialog.btnItalic->isChecked();
      out.Sup = dialog.btnSuperScript->isChecked();
      out.Sub = dialog.btnSubscript->isChecked();
      kept = ApplyLinkValues(link, out);
    }
  }
  if (!kept || (!ok && isNew)) {
    delete &link;
    return true;
  }
  return false;
}

}  // namespace tableform
