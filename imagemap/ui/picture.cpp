#include "imagemap/ui/picture.h"

#include "platform/errors.h"
#include "common/paths.h"

namespace imagemap {

QImage LoadPicture(const std::string& fileName) {
  const std::string bytes = vorrel::ReadFileToString(fileName);
  QImage image;
  if (bytes.empty() ||
      !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(std::min<size_t>(bytes.size(), INT32_MAX))))
    throw vorrel::Exception("The file " + fileName + " is not a picture that can be shown.");
  return image;
}

}  // namespace imagemap
