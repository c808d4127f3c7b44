#include "platform/qtdialogs/qtdialogs.h"

#include <algorithm>

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QInputDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSpacerItem>
#include <QUrl>
#include <QWidget>

namespace platform {
namespace {

// A window manager shortens a title wider than its window, so a box is made
// wide enough for its whole title as the title bar shows it (Qt adds the
// program's name) beside the title bar's icon and buttons.
constexpr int kTitleBarRoom = 120;

int WholeTitleWidth(const QWidget& box) {
  QString title = box.windowTitle();
  const QString program = QGuiApplication::applicationDisplayName();
  if (!program.isEmpty() && program != title) title += QString::fromUtf8(" \u2014 ") + program;
  QFont bold = box.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarRoom;
}

struct ButtonMap { MsgDlgBtn ours; QMessageBox::StandardButton qt; ModalResult result; };
constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, ModalResult::Yes},
    {mbNo, QMessageBox::No, ModalResult::No},
    {mbOK, QMessageBox::Ok, ModalResult::OK},
    {mbCancel, QMessageBox::Cancel, ModalResult::Cancel},
    {mbAbort, QMessageBox::Abort, ModalResult::Abort},
    {mbRetry, QMessageBox::Retry, ModalResult::Retry},
    {mbIgnore, QMessageBox::Ignore, ModalResult::Ignore},
    {mbAll, QMessageBox::YesToAll, ModalResult::All},
    {mbYesToAll, QMessageBox::YesToAll, ModalResult::YesToAll},
    {mbNoToAll, QMessageBox::NoToAll, ModalResult::NoToAll},
    {mbHelp, QMessageBox::Help, ModalResult::None},
};

QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string u(const QString& s) { return s.toUtf8().toStdString(); }

class QtDialogs : public DialogProvider {
  // Qt's own dialog, since its masks match names in any case (the desktop's
  // dialogs may compare them exactly).
  static std::optional<std::string> fileDialog(const DialogRequest& r, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow(), q(r.text), q(r.initial), q(r.caption));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.defaultExt.empty()) dialog.setDefaultSuffix(q(r.defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return u(dialog.selectedFiles().first());
  }

 public:
  ModalResult messageBox(const DialogRequest& r) override {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title = q(r.caption.empty() ? ApplicationTitle() : r.caption);
    switch (r.type) {
      case MsgDlgType::Warning: icon = QMessageBox::Warning; if (r.caption.empty()) title = "Warning"; break;
      case MsgDlgType::Error: icon = QMessageBox::Critical; if (r.caption.empty()) title = "Error"; break;
      case MsgDlgType::Information: icon = QMessageBox::Information; if (r.caption.empty()) title = "Information"; break;
      case MsgDlgType::Confirmation: icon = QMessageBox::Question; if (r.caption.empty()) title = "Confirm"; break;
      case MsgDlgType::Custom: break;
    }
    QMessageBox box(icon, title, q(r.text), QMessageBox::NoButton, QApplication::activeWindow());
    for (const auto& b : kButtons)
      if (r.buttons & b.ours) box.addButton(b.qt);
    if (r.buttons == 0) box.addButton(QMessageBox::Ok);
    // The box sizes itself to its text; a spacer across its grid keeps it as wide as its title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
      grid->addItem(new QSpacerItem(WholeTitleWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    grid->rowCount(), 0, 1, grid->columnCount());
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const auto& b : kButtons)
      if ((r.buttons & b.ours) && b.qt == pressed) return b.result;
    return pressed == QMessageBox::Ok ? ModalResult::OK : ModalResult::Cancel;
  }
  std::optional<std::string> openFile(const DialogRequest& r) override {
    return fileDialog(r, QFileDialog::AcceptOpen);
  }
  std::optional<std::string> saveFile(const DialogRequest& r) override {
    return fileDialog(r, QFileDialog::AcceptSave);
  }
  std::optional<std::string> browseFolder(const DialogRequest& r) override {
    QString f = QFileDialog::getExistingDirectory(QApplication::activeWindow(), q(r.text), q(r.initial));
    if (f.isEmpty()) return std::nullopt;
    return u(f);
  }
  void help(const DialogRequest& r) override {
    // The desktop's viewer shows a help file that exists; the window and
    // topic of the request have no meaning to it.
    if (r.help != HelpCommand::SetFile) OpenHelpFile(r.text);
  }
  std::optional<std::vector<std::string>> openFiles(const DialogRequest& r) override {
    const QStringList files =
        QFileDialog::getOpenFileNames(QApplication::activeWindow(), q(r.text), q(r.initial), q(r.caption));
    if (files.isEmpty()) return std::nullopt;
    std::vector<std::string> out;
    for (const QString& f : files) out.push_back(f.toUtf8().toStdString());
    return out;
  }
  int popupMenu(const DialogRequest& r) override {
    if (r.menu) {
      QAction* chosen = r.menu->exec(r.hasPoint ? QPoint(r.x, r.y) : QCursor::pos());
      const auto at = std::find(r.commands.begin(), r.commands.end(), chosen);
      return chosen && at != r.commands.end() ? int(at - r.commands.begin()) : -1;
    }
    QMenu menu;
    // An item "-" is a separator line, as menu captions have always had it.
    for (const auto& item : r.items) {
      if (item == "-") menu.addSeparator();
      else menu.addAction(q(item));
    }
    QAction* chosen = menu.exec(r.hasPoint ? QPoint(r.x, r.y) : QCursor::pos());
    return chosen ? int(menu.actions().indexOf(chosen)) : -1;
  }
  void clipCursor(QWidget* area) override {
    // Wayland and many X window managers do not allow confinement; grabbing
    // the mouse is the nearest portable form.
    if (area) area->grabMouse(); else if (QWidget* g = QWidget::mouseGrabber()) g->releaseMouse();
  }
  std::optional<std::string> inputBox(const DialogRequest& r) override {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(q(r.text));
    box.setLabelText(q(r.caption));
    box.setTextValue(q(r.initial));
    box.resize(std::max(box.sizeHint().width(), WholeTitleWidth(box)), box.sizeHint().height());
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return u(box.textValue());
  }
  std::optional<unsigned> chooseColour(const DialogRequest& r) override {
    const QColor c = QColorDialog::getColor(QColor::fromRgb(QRgb(r.context) & 0xFFFFFFu), QApplication::activeWindow(),
                                            q(r.text));
    if (!c.isValid()) return std::nullopt;
    return unsigned(c.rgb() & 0xFFFFFFu);
  }
};

}  // namespace

void OpenHelpFile(const std::string& file) {
  if (file.empty()) {
    ShowMessage("No help file has been set.");
    return;
  }
  std::string problem = "cannot be found";
  if (QFileInfo(q(file)).isFile()) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(q(file)))) return;
    problem = "cannot be opened";
  }
  ShowMessage("The help file " + file + " " + problem + ".");
}

void UseQtDialogs() {
  static QtDialogs dialogs;
  SetDialogProvider(&dialogs);
}

}  // namespace platform
