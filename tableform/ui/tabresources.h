#pragma once
// The table editor's own pictures: toolbar glyphs, object palette pictures
// and the open-hand cursor, carried as program resources (assets/tabrune.qrc).
#include <string>

#include <QCursor>
#include <QPixmap>

namespace tableform {

// Makes the table editor's resources known (once); the routines here call it.
void RegisterTableEditorResources();

// A bitmap resource ("NEWBUTTON", "IMGTEXT") as a picture that is transparent
// wherever it shows the colour of its bottom-left pixel. Raises
// vorrel::EResNotFound when there is no such bitmap.
QPixmap LoadGlyph(const std::string& name);

// The cursor "Hand_Open" shown over the object palette (crHandOpen); the
// ordinary pointing hand when the resource cannot be read.
QCursor HandOpenCursor();

}  // namespace tableform
