#pragma once
// Picture references of the table editor's dialogs: the reference written
// for a picture file the user browsed to, the picture file a reference names,
// and loading a picture into a canvas picture control.
#include <string>

namespace tableform {

class TImageControl;

// The reference for a chosen picture file: relative to the document file
// when there is one, else the file's URL. The file name keeps its case.
std::string PictureReference(const std::string& chosenFile, const std::string& documentFile);

// The picture file a reference names: the reference read as a path or file
// URL, or, when no such file exists and there is a document file, the
// reference resolved against the document.
std::string PictureFile(const std::string& reference, const std::string& documentFile);

// Loads the picture into the control, which sizes itself to it; only a
// regular file is read (a device or a pipe never is). Otherwise the control
// shows the broken picture, 25 by 28 pixels. True when the file loaded.
bool ShowPictureFile(TImageControl& control, const std::string& file);

}  // namespace tableform
