/*
 * Reads a picture file and decodes it, turning the decoder's errors into a vorrel::Exception whose
 * message names the file.
 */
#include "imagemap/ui/picture.h"

#include "common/paths.h"
#include "platform/errors.h"
#include "platform/pictures/picture.h"

namespace imagemap {

QImage LoadPicture(const std::string& fileName) {
  // The read sits outside the try, so a read failure reaches the caller as ReadFileToString raised
  // it.
  const std::string bytes = vorrel::ReadFileToString(fileName);
  try {
    return platform::DecodePicture(bytes);
  } catch (const platform::EPictureTooLarge& e) {
    throw vorrel::Exception("The file " + fileName + " cannot be shown: " + e.what() + ".");
  } catch (const platform::EPictureError&) {
    throw vorrel::Exception("The file " + fileName + " is not a picture that can be shown.");
  }
}

}  // namespace imagemap
