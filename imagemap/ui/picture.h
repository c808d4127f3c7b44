#pragma once
// Reading a picture file for the editor. Every picture the editor shows is
// read here, so the reader behind it can change in one place.
#include <QImage>
#include <string>

namespace imagemap {

// Raises vorrel::Exception with a message naming the file when it cannot be
// read, is no picture the reader knows, or is larger than the reader reads
// (the message names its size).
QImage LoadPicture(const std::string& fileName);

}  // namespace imagemap
