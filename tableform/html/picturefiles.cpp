#include "tableform/html/picturefiles.h"

#include <QImage>
#include <QSize>

#include "common/paths.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"
#include "tableform/html/reader_p.h"
#include "tableform/model/cellobject.h"
#include "tableform/model/imagecontrol.h"

namespace tableform {

namespace {

// Whether the reference begins with a scheme ("http:", "mailto:"): letters,
// digits, "+", "-" and "." up to a ":" before any "/".
bool HasScheme(const std::string& reference) {
  const size_t colon = reference.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = reference[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
  }
  return true;
}

}  // namespace

std::string PictureReference(const std::string& file, const std::string& documentFile) {
  // Made from the paths: the relative form of two file URLs is not worked
  // out by MakeRelativePath.
  if (!documentFile.empty()) {
    const std::string relative = vorrel::MakeRelativePath(documentFile, file);
    if (relative != file) return vorrel::EscapeURLPath(relative);
  }
  return vorrel::PathToURL(file);
}

std::string PictureFile(const std::string& reference, const std::string& documentFile) {
  const std::string r = vorrel::TrimQuotes(vorrel::Trim(reference));
  if (r.find("///") != std::string::npos) return vorrel::URLToPath(r);
  if (HasScheme(r)) return {};
  const std::string path = vorrel::UnescapeURLPath(r.substr(0, r.find_first_of("?#")));
  if (path.empty()) return {};
  if (path[0] == '/') return path;
  if (documentFile.empty()) return {};
  // Joined as it stands: blanks the reference spells at its ends (%20) are the file's.
  return platform::NormalisePath(vorrel::JoinPath(vorrel::ExtractFilePath(documentFile), path));
}

bool ReadPictureFile(const std::string& path, QImage& image, const QSize& fit) {
  // Checked before opening, so that a device is never opened; the file layer
  // checks the open file again, so that a file swapped in between is not read
  // either. A pipe would block the load, a device might never end.
  if (!platform::FileExists(path)) return false;
  std::string bytes;
  try {
    bytes = platform::ReadFileBytes(path);
  } catch (const platform::EFileError&) {
    return false;
  }
  try {
    image = platform::DecodePicture(bytes, platform::Transparency::Keep, fit);
  } catch (const platform::EPictureError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;  // no room for this picture: it shows as missing
  }
  return !image.isNull();
}

QSize ShownPictureBound(const TImageControl& control) {
  return AsCellObject(&control) ? QSize(MaxShownPictureSide, MaxShownPictureSide) : QSize();
}

bool ShowPictureFile(TImageControl& control, const std::string& file) {
  const QSize fit = ShownPictureBound(control);
  QImage picture;
  try {
    if (!file.empty() && ReadPictureFile(file, picture, fit)) {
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
