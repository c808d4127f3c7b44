#pragma once
// The table editor's own pictures: toolbar glyphs, object palette pictures
// and the open-hand cursor, carried as program resources (assets/tabrune.qrc).
#include <string>
#include <vector>

#include <QCursor>
#include <QPixmap>

namespace tableform {

// Makes the table editor's resources known (once); the routines here call it.
void RegisterTableEditorResources();

// A bitmap resource ("NEWBUTTON", "IMGTEXT") as a picture that is transparent
// wherever it shows the colour of its bottom-left pixel. Raises
// vorrel::EResNotFound when there is no such bitmap.
QPixmap LoadGlyph(const std::string& name);

// Starts reading and keying the named glyphs on a thread of their own, so that
// a window being built meanwhile finds them ready: LoadGlyph then waits for
// that reading and takes each of them once (a later call reads the resource
// again). Reading the first picture also loads the image plugins. Call it
// once the application object exists.
void PreloadGlyphs(std::vector<std::string> names);

// The cursor "Hand_Open" shown over the object palette (crHandOpen); the
// ordinary pointing hand when the resource cannot be read.
QCursor HandOpenCursor();

}  // namespace tableform
