/*
 * Builds a dialog that turns an animation into an HTML tag, choosing how image paths are written
 * from where the images will be stored remotely, and copies the animation's files into a chosen
 * local folder. Each radio button rebuilds the tag through ShowTag, which keeps the image list in
 * imageList_ and refreshes the read-only text box. The folder box drives the tag only while the
 * "different directory" choice shows it. The host document name sets the starting copy folder and
 * feeds relative mode; without a document, the copy folder comes from the registry, and it is
 * always written back there when the dialog is destroyed.
 */
#include "animator/ui/compile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "animator/model/animfiles.h"
#include "animator/ui/glyphs.h"
#include "animator/ui/mainwindow.h"
#include "common/brannic.h"
#include "common/paths.h"
#include "platform/dialogs.h"
#include "platform/eventguard.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace animator {
namespace {

// Passes the byte length explicitly, so the text is read as UTF-8 without relying on a terminating
// null.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace

// Throws when there is no link with the host. The host's "error" reply becomes an empty string, so
// callers treat empty as "no open document".
std::string HostDocumentName() {
  if (!vorrel::HostObject) throw platform::EOleError("No link with Brannic exists.");
  const std::string name = vorrel::HostObject->call("currentdocname", {}).toString();
  return name == "error" ? std::string() : name;
}

TfrmCompile::TfrmCompile(const TAnimation& animation, QWidget* parent) : QDialog(parent), animation_(animation) {
  setObjectName("frmCompile");
  setWindowTitle("Compile Java Animation");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  grpPlace = new QGroupBox("In Which Remote Directory Will Your Animation Images Be Stored ?", this);
  rbSameDir = new QRadioButton("Same directory as my HTML page.", grpPlace);
  rbSameDir->setObjectName("rbSameDir");
  rbOtherDir = new QRadioButton("A different directory (please specify)", grpPlace);
  rbOtherDir->setObjectName("rbOtherDir");
  rbRelative = new QRadioButton("A relative directory that matches the structure on my computer.", grpPlace);
  rbRelative->setObjectName("rbRelative");
  txtDir = new QLineEdit(grpPlace);
  txtDir->setObjectName("txtDir");
  auto* place = new QVBoxLayout(grpPlace);
  place->addWidget(rbSameDir);
  place->addWidget(rbOtherDir);
  place->addWidget(txtDir);
  place->addWidget(rbRelative);

  txtHTML = new QPlainTextEdit(this);
  txtHTML->setObjectName("txtHTML");
  txtHTML->setReadOnly(true);
  txtHTML->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  btnOut = new QToolButton(this);
  btnOut->setObjectName("btnOut");
  btnOut->setToolTip("Send the HTML to Brannic");
  lblCopyHeading = new QLabel("Copy Class Files To", this);
  lblCopyHeading->setObjectName("lblCopyHeading");
  txtCopyDir = new QLineEdit(this);
  txtCopyDir->setObjectName("txtCopyDir");
  btnBrowseDir = new QToolButton(this);
  btnBrowseDir->setObjectName("btnBrowseDir");
  btnBrowseDir->setText("...");
  chkCopyAllFiles = new QCheckBox("Copy all files for this animation", this);
  chkCopyAllFiles->setObjectName("chkCopyAllFiles");
  chkCopyAllFiles->setToolTip(
      "Copy all your images, soundtracks and Java Classes.  If unselected then only the class files are copied.");
  btnCopyFiles = new QToolButton(this);
  btnCopyFiles->setObjectName("btnCopyFiles");
  btnCopyFiles->setToolTip("Copy image,sound and class files to a single directory");

  auto* html = new QHBoxLayout;
  html->addWidget(txtHTML, 1);
  html->addWidget(btnOut, 0, Qt::AlignTop);
  auto* copyRow = new QHBoxLayout;
  copyRow->addWidget(txtCopyDir, 1);
  copyRow->addWidget(btnBrowseDir);
  copyRow->addWidget(btnCopyFiles);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grpPlace);
  layout->addLayout(html, 1);
  layout->addWidget(lblCopyHeading);
  layout->addLayout(copyRow);
  layout->addWidget(chkCopyAllFiles);
  resize(364, 334);

  // Wraps a member handler so every signal runs it inside platform::RunGuarded. The member pointer
  // is captured by value, so each connection keeps its own handler.
  auto guarded = [this](void (TfrmCompile::*handler)()) {
    return [this, handler] { platform::RunGuarded([this, handler] { (this->*handler)(); }); };
  };
  connect(rbSameDir, &QRadioButton::clicked, this, guarded(&TfrmCompile::rbSameDirClick));
  connect(rbOtherDir, &QRadioButton::clicked, this, guarded(&TfrmCompile::rbOtherDirClick));
  connect(rbRelative, &QRadioButton::clicked, this, guarded(&TfrmCompile::rbRelativeClick));
  connect(txtDir, &QLineEdit::textChanged, this, guarded(&TfrmCompile::txtDirChange));
  connect(btnOut, &QToolButton::clicked, this, guarded(&TfrmCompile::btnOutClick));
  connect(btnCopyFiles, &QToolButton::clicked, this, guarded(&TfrmCompile::btnCopyFilesClick));
  connect(btnBrowseDir, &QToolButton::clicked, this, guarded(&TfrmCompile::btnBrowseDirClick));
  connect(chkCopyAllFiles, &QCheckBox::clicked, this, guarded(&TfrmCompile::chkCopyAllFilesClick));

  // FormCreate.
  const std::pair<QToolButton*, const char*> glyphs[] = {{btnOut, "compile"}, {btnCopyFiles, "copyimage"}};
  // A glyph that fails to load only shows a message and leaves that button without an icon; the
  // remaining buttons are still tried.
  for (const auto& [button, name] : glyphs) {
    try {
      button->setIcon(QIcon(LoadGlyph(name)));
      button->setIconSize(QSize(20, 20));
    } catch (const std::exception& e) {
      platform::ShowMessage(e.what());
    }
  }
  // Checking a button runs no click: the step runs here.
  rbSameDir->setChecked(true);
  rbSameDirClick();
  // HostDocumentName throws when there is no host link, so this step is guarded. With no document,
  // the last saved folder is used, defaulting to empty.
  platform::RunGuarded([this] {
    const std::string document = HostDocumentName();
    if (!document.empty()) {
      txtCopyDir->setText(Q(vorrel::ExtractFilePath(document)));
    } else {
      platform::TRegIniFile reg(kRegKey);
      txtCopyDir->setText(Q(reg.ReadString("", "Copy Files To", "")));
    }
  });
}

// Saves whatever folder the box holds on close, so the next dialog without a host document starts
// from it.
TfrmCompile::~TfrmCompile() {
  platform::RunGuarded([this] {
    platform::TRegIniFile reg(kRegKey);
    reg.WriteString("", "Copy Files To", S(txtCopyDir->text()));
  });
}

// The argument depends on the mode: empty for FileNames, the typed folder for Folder, and the
// document name for Relative. imageList_ always matches the tag last shown.
void TfrmCompile::ShowTag(TImageListMode mode, const std::string& argument) {
  imageList_ = BuildImageList(animation_.Frames, mode, argument);
  txtHTML->setPlainText(Q(BuildAnimationTag(animation_, imageList_)));
}

void TfrmCompile::rbSameDirClick() {
  txtDir->hide();
  ShowTag(TImageListMode::FileNames, {});
}

void TfrmCompile::rbOtherDirClick() {
  txtDir->show();
  // With an empty box the previous tag stays until text is typed; from then on txtDirChange
  // rebuilds it on every edit.
  if (!txtDir->text().isEmpty()) ShowTag(TImageListMode::Folder, S(txtDir->text()));
  txtDir->setFocus();
}

void TfrmCompile::txtDirChange() {
  // An emptied folder keeps the tag shown before.
  if (txtDir->text().isEmpty()) return;
  ShowTag(TImageListMode::Folder, S(txtDir->text()));
}

void TfrmCompile::rbRelativeClick() {
  txtDir->hide();
  // Without a document the user is warned, but the tag is still built in Relative mode with an
  // empty name.
  const std::string document = HostDocumentName();
  if (document.empty()) platform::ShowMessage(kRelativeNeedsDocument);
  ShowTag(TImageListMode::Relative, document);
}

void TfrmCompile::btnOutClick() {
  // Sends the text exactly as shown, so it reflects whichever mode last rebuilt it.
  const std::string tag = S(txtHTML->toPlainText());
  if (vorrel::SendToHost(tag, vorrel::kScopeSelection, true))
    platform::ShowMessage(kSentMessage);
  else
    platform::ShowMessage(kNoDocumentMessage);
}

void TfrmCompile::chkCopyAllFilesClick() {
  lblCopyHeading->setText(chkCopyAllFiles->isChecked() ? "Copy All Files To" : "Copy Class Files To");
}

void TfrmCompile::btnBrowseDirClick() {
  platform::DialogRequest r;
  r.kind = platform::DialogRequest::Kind::BrowseFolder;
  r.text = "Browse for Folder";
  // Browsing starts from the path part of the typed folder, or from the application folder when
  // that path does not exist.
  const std::string start = vorrel::ExtractFilePath(S(txtCopyDir->text()));
  r.initial = platform::DirectoryExists(start) ? start : vorrel::AppDir();
  if (auto folder = platform::Dialogs().browseFolder(r)) txtCopyDir->setText(Q(*folder));
}

void TfrmCompile::btnCopyFilesClick() {
  std::string folder = S(txtCopyDir->text());
  try {
    // If the folder is missing, "yes" creates it; "no" switches to AnimFilesFolder and creates
    // that instead. In that case the text box still shows the first folder.
    if (!platform::DirectoryExists(folder)) {
      if (vorrel::ConfirmYesNo("The directory " + folder + " does not exist.  Create it now ?")) {
        platform::MakeFolders(folder);
      } else {
        folder = AnimFilesFolder();
        platform::MakeFolders(folder);
      }
    }
    // Declining here copies nothing, but any folder created just above is left in place.
    if (!vorrel::ConfirmYesNo("This procedure will copy the files you are using into " + folder +
                              ".  Would you like to proceed with this operation ?"))
      return;
    // The checkbox flag selects between copying every animation file and copying only the class
    // files.
    const TCopyResult result = CopyAnimationFiles(animation_, folder, chkCopyAllFiles->isChecked());
    platform::ShowMessage(CopyReport(result, folder));
  } catch (const std::exception& e) {
    platform::ShowMessage(std::string(kCopyErrorMessage) + "\r\n\r\n" + e.what());
  }
}

}  // namespace animator
