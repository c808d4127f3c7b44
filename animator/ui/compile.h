#pragma once
// The compile dialog: the applet tag for the place the pictures will have
// on the server, sent to the host document, and the copy of the animation's
// files (or the class files alone) into one folder.
#include <string>

#include <QDialog>

#include "animator/model/animation.h"
#include "animator/model/animtag.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace animator {

inline constexpr const char* kRelativeNeedsDocument =
    "For a proper set of relative directories to be worked out you must have a saved document open in Brannic4.  In "
    "the meantime the Java Devovuru will display absolute references to your graphics.";
inline constexpr const char* kSentMessage = "Java animation code copied to Brannic.";
inline constexpr const char* kNoDocumentMessage =
    "There is no open document in Brannic for the Devovuru to write to.  Please create or open a document before "
    "compiling again.";
inline constexpr const char* kCopyErrorMessage = "An error occurred while copying your files.";

// The host's current document; "error" and an empty answer give "". Without
// a host object it raises EOleError, as the call would.
std::string HostDocumentName();

class TfrmCompile : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmCompile(const TAnimation& animation, QWidget* parent = nullptr);
  ~TfrmCompile() override;

  // The image list the memo's tag was made from.
  const std::string& ImageList() const { return imageList_; }

  void rbSameDirClick();
  void rbOtherDirClick();
  void txtDirChange();
  void rbRelativeClick();
  void btnOutClick();
  void btnCopyFilesClick();
  void btnBrowseDirClick();
  void chkCopyAllFilesClick();

  QGroupBox* grpPlace;
  QRadioButton* rbSameDir;
  QRadioButton* rbOtherDir;
  QRadioButton* rbRelative;
  QLineEdit* txtDir;
  QPlainTextEdit* txtHTML;
  QToolButton* btnOut;
  QLabel* lblCopyHeading;
  QLineEdit* txtCopyDir;
  QToolButton* btnBrowseDir;
  QCheckBox* chkCopyAllFiles;
  QToolButton* btnCopyFiles;

 private:
  void ShowTag(TImageListMode mode, const std::string& argument);

  TAnimation animation_;
  std::string imageList_;
};

}  // namespace animator
