#pragma once
// Edits the host's browser list: a name and a program a row.
#include <QDialog>
#include <vector>

#include "host/core/hostdocument.h"

class QTableWidget;

namespace host {

class BrowsersDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BrowsersDialog(const std::vector<platform::HostBrowser>& browsers, QWidget* parent = nullptr);
  std::vector<platform::HostBrowser> browsers() const;

  void accept() override;  // refuses rows that cannot be listed, saying why

 private:
  void addRow(const platform::HostBrowser& b);
  void removeRow();
  void moveRow(int by);
  void browseProgram();

  QTableWidget* grid_;
};

}  // namespace host
