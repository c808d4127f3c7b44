#include "platform/qtdialogs/qtdialogs.h"

#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"

#include <algorithm>
#include <memory>
#include <vector>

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
#include <QSignalBlocker>
#include <QScreen>
#include <QSpacerItem>
#include <QUrl>
#include <QWidget>

namespace platform {
namespace {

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
    if (EndRequested()) return std::nullopt;
    QFileDialog dialog(DialogOwner(), q(r.text), q(r.initial), q(r.caption));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.defaultExt.empty()) dialog.setDefaultSuffix(q(r.defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return u(dialog.selectedFiles().first());
  }

 public:
  // A program that is ending (a termination signal) asks nothing more:
  // every box and dialog answers as cancelled without being shown.
  ModalResult messageBox(const DialogRequest& r) override {
    if (EndRequested()) return ModalResult::Cancel;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title = q(r.caption.empty() ? ApplicationTitle() : r.caption);
    switch (r.type) {
      case MsgDlgType::Warning: icon = QMessageBox::Warning; if (r.caption.empty()) title = "Warning"; break;
      case MsgDlgType::Error: icon = QMessageBox::Critical; if (r.caption.empty()) title = "Error"; break;
      case MsgDlgType::Information: icon = QMessageBox::Information; if (r.caption.empty()) title = "Information"; break;
      case MsgDlgType::Confirmation: icon = QMessageBox::Question; if (r.caption.empty()) title = "Confirm"; break;
      case MsgDlgType::Custom: break;
    }
    QMessageBox box(icon, title, q(r.text), QMessageBox::NoButton, DialogOwner());
    for (const auto& b : kButtons)
      if (r.buttons & b.ours) box.addButton(b.qt);
    if (r.buttons == 0) box.addButton(QMessageBox::Ok);
    // The box sizes itself to its text; a spacer across its grid keeps it as wide as its title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
      grid->addItem(new QSpacerItem(TitleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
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
    if (EndRequested()) return std::nullopt;
    QString f = QFileDialog::getExistingDirectory(DialogOwner(), q(r.text), q(r.initial));
    if (f.isEmpty()) return std::nullopt;
    return u(f);
  }
  void help(const DialogRequest& r) override {
    // The desktop's viewer shows a help file that exists; the window and
    // topic of the request have no meaning to it.
    if (r.help != HelpCommand::SetFile) OpenHelpFile(r.text);
  }
  std::optional<std::vector<std::string>> openFiles(const DialogRequest& r) override {
    if (EndRequested()) return std::nullopt;
    const QStringList files =
        QFileDialog::getOpenFileNames(DialogOwner(), q(r.text), q(r.initial), q(r.caption));
    if (files.isEmpty()) return std::nullopt;
    std::vector<std::string> out;
    for (const QString& f : files) out.push_back(f.toUtf8().toStdString());
    return out;
  }
  int popupMenu(const DialogRequest& r) override {
    if (EndRequested()) return -1;
    if (r.menu) {
      // The menu only answers which item was chosen; the caller runs it. Its
      // items stay silent meanwhile, or the chosen one would run twice.
      std::vector<std::unique_ptr<QSignalBlocker>> silent;
      for (QAction* command : r.commands)
        if (command) silent.push_back(std::make_unique<QSignalBlocker>(command));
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
    if (EndRequested()) return std::nullopt;
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(q(r.text));
    dialog.setLabelText(q(r.caption));
    dialog.setTextValue(q(r.initial));
    // The window manager cuts a title longer than the window ("Please..."): the
    // box is made as wide as its title needs, within the screen.
    dialog.resize(dialog.sizeHint());
    FitTitle(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return u(dialog.textValue());
  }
  std::optional<unsigned> chooseColour(const DialogRequest& r) override {
    if (EndRequested()) return std::nullopt;
    const QColor c = QColorDialog::getColor(QColor::fromRgb(QRgb(r.context) & 0xFFFFFFu), DialogOwner(),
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

int TitleBarWidth(const QWidget& window) {
  // Room in a title bar besides its text: the window's icon, three buttons, margins.
  constexpr int kTitleBarRoom = 120;
  // Qt adds " — " and the application's display name to a title that does not end with it.
  QString title = window.windowTitle();
  const QString name = QGuiApplication::applicationDisplayName();
  if (!name.isEmpty() && !title.endsWith(name)) title += QString::fromUtf8(" \u2014 ") + name;
  QFont bold = window.font();
  bold.setBold(true);
  const int wanted = QFontMetrics(bold).horizontalAdvance(title) + kTitleBarRoom;
  const QScreen* screen = window.screen();
  return screen ? std::min(wanted, screen->availableGeometry().width()) : wanted;
}

void FitTitle(QWidget& window) {
  const int wanted = TitleBarWidth(window);
  if (window.width() < wanted) window.resize(wanted, window.height());
}

void UseQtDialogs() {
  static QtDialogs dialogs;
  SetDialogProvider(&dialogs);
}

}  // namespace platform
