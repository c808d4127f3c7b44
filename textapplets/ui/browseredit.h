#pragma once
// The browser list editor: adds and removes browsers and sets each one's
// program and DDE name. Every change goes to the registry at once; there is
// no OK or Cancel.
#include <QDialog>
#include <string>

#include "platform/registry.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace textapplets {

class TVorrBrowser;

class TfrmEdit : public QDialog {
  Q_OBJECT
 public:
  // reg: the browser list's settings object, open on the list's key.
  explicit TfrmEdit(platform::TRegIniFile& reg, QWidget* parent = nullptr);

  QListWidget* lstBrowsers;
  QPushButton* btnAdd;
  QPushButton* btnDelete;
  QLineEdit* txtExe;
  QPushButton* btnBrowseEXE;
  QLineEdit* txtDDE;
  QPushButton* btnAutoFind;
  QPushButton* btnClose;

  void FormShow();
  void lstBrowsersClick();
  void txtExeExit();
  void txtDDEExit();
  void btnBrowseEXEClick();
  void btnAddClick();
  void btnDeleteClick();
  void btnAutoFindClick();
  void btnCloseClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidgetItem* ChosenItem() const;
  void ClearFields();
  void EnableFields(bool enabled);
  void FillList();
  void WriteField(QLineEdit* edit);

  platform::TRegIniFile& reg_;
  // The browser whose values the fields show: leaving a field writes to it.
  std::string shown_;
};

// Shows the list editor for a browser list, modally.
void EditBrowsers(TVorrBrowser& browsers);

}  // namespace textapplets
