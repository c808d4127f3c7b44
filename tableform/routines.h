#pragma once
// The table editor's own editions of a few text and file routines, and
// the bitmap-resource drawing that its canvas, dialogs and
// wizards use. Bitmaps are program resources named as
// in common/paths.h (":/res/BITMAP/<NAME>").
#include <string>

#include "common/colours.h"
#include "common/ui/wizardbitmap.h"
#include "common/text.h"
#include "common/ui/wizardbitmap.h"

class QImage;
class QLabel;
class QPainter;
class QWidget;

namespace tableform {

// Writes the text as lines ending with CR LF (a last line without a break gets
// one), through a temporary file in the same folder and a rename; raises
// vorrel::EInOutError and leaves an existing file untouched on failure.
void SaveTextFile(const std::string& fileName, const std::string& text);

// Trims blanks and control characters, then drops one leading and one
// trailing double quote.
std::string StripQuotes(const std::string& s);

// Replaces every occurrence, found ignoring ASCII case, left to right; an
// inserted replacement is never searched again; an empty pattern changes nothing.
std::string ReplaceAllNoCase(const std::string& s, const std::string& pattern,
                             const std::string& replacement);

// Digits and backspace pass; every other key becomes character 0.
char DigitKeyFilter(char key);

// "RRGGBB" to a colour value (blue from the last two characters); 0 (black)
// when a piece is not hexadecimal.
vorrel::TColor ParseHexColor(const std::string& s);

// The colour the canvas shows for a colour text: a colour name that a
// browser knows (red, Navy, orange: letters only, in any case) as that
// colour; any other text as ParseHexColor reads it (hexadecimal digits as
// red, green and blue; anything else black).
vorrel::TColor CanvasColour(const std::string& text);

// Draws the bitmap resource with its top-left corner at (left, top). Raises
// vorrel::EResNotFound when there is no such bitmap.
void DrawBitmapResource(QPainter& canvas, const std::string& name, int left, int top);

// The wizard picture routines live in common/ui/wizardbitmap.h.
using vorrel::DrawWizardBitmap;
using vorrel::ScreenDepth;
using vorrel::WizardBitmap;

}  // namespace tableform
