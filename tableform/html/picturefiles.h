#pragma once
// Picture references of the table editor: the reference written for a
// picture file, the picture file a reference names, and loading a picture
// into a canvas picture control.
#include <string>

class QImage;
class QSize;

namespace tableform {

class TImageControl;

// A picture in a cell is shown at most this many pixels wide and high,
// scaled in proportion, and is decoded at that size.
constexpr int MaxShownPictureSide = 1024;

// The reference for a picture file: relative to the document file when there
// is one, with "%", "#" and "?" encoded as in a file URL, so that a browser
// loads that very file; else the file's URL. The file name keeps its case.
std::string PictureReference(const std::string& file, const std::string& documentFile);

// The picture file a reference names, as a browser resolves it from the
// document: a file URL, or a path (absolute, or relative to the document
// file) up to a query or fragment, with "%25", "%23" and "%3F" decoded.
// Empty when the reference names no local file (another scheme, a relative
// reference without a document file).
std::string PictureFile(const std::string& reference, const std::string& documentFile);

// Reads a picture only from a regular file, decoded to fit within `fit`
// when that is valid; false when the path names anything else or the
// contents are no picture that can be decoded.
bool ReadPictureFile(const std::string& path, QImage& image, const QSize& fit);

// The bound a picture shown in the control is decoded to: a control in a
// cell MaxShownPictureSide a side; any other none (not valid).
QSize ShownPictureBound(const TImageControl& control);

// Loads the picture into the control, which sizes itself to it; a control
// in a cell shows it at most MaxShownPictureSide pixels a side. Only a
// regular file is read (a device or a pipe never is). Otherwise the control
// shows the broken picture, 25 by 28 pixels. True when the file loaded.
bool ShowPictureFile(TImageControl& control, const std::string& file);

}  // namespace tableform
