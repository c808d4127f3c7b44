#include "tableform/html/picturefiles.h"

#include <QImage>

#include "common/paths.h"
#include "tableform/html/reader_p.h"
#include "tableform/model/imagecontrol.h"

namespace tableform {

std::string PictureReference(const std::string& chosenFile, const std::string& documentFile) {
  // Made from the paths, as the writer makes its references: the relative
  // form of two file URLs is not worked out by MakeRelativePath.
  if (!documentFile.empty()) return vorrel::MakeRelativePath(documentFile, chosenFile);
  return vorrel::PathToURL(chosenFile);
}

std::string PictureFile(const std::string& reference, const std::string& documentFile) {
  std::string local = vorrel::URLToPath(reference);
  if (!reader::IsRegularFile(local) && !documentFile.empty())
    local = vorrel::URLToPath(vorrel::MakeAbsolutePath(documentFile, reference));
  return local;
}

bool ShowPictureFile(TImageControl& control, const std::string& file) {
  QImage picture;
  try {
    if (!file.empty() && reader::ReadPictureFile(file, picture)) {
      control.SetPicture(picture);
      return true;
    }
  } catch (const std::exception&) {
    // shown as a broken picture
  }
  control.ShowBrokenImage();
  return false;
}

}  // namespace tableform
