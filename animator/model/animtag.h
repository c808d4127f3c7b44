#pragma once
// The applet tag of the animation: the image list in its four forms, the
// tag the builder writes, reading a tag back, and the animation files
// (".jas"), which hold the tag alone.
#include <functional>
#include <string>
#include <vector>

#include "animator/model/animation.h"

namespace animator {

enum class TImageListMode {
  FileNames = 0,  // the file name alone
  Folder = 1,     // a folder joined with the file name
  Relative = 2,   // relative to a document ("/" separated); file URLs without one
  URLs = 3,       // the file URL of each full path
};

// The "imagelist" value: one item a frame, in order, joined by ",". The
// argument is the folder (Folder) or the document path (Relative).
std::string BuildImageList(const std::vector<TFrameInfo>& frames, TImageListMode mode, const std::string& argument);

// How the tag names the background picture and the soundtrack: by their file
// names, for the page, or by their file URLs, in an animation file.
enum class TMediaNames { FileNames, URLs };

// The tag text, lines ending in CR LF, no line end after "</applet>". Values
// are written with "&", "<", ">" and '"' as character references, or as the
// animation's ValuesAsRead spell them where they read as the same value; picture and
// media references relative to the page have "%", "#" and "?" encoded.
std::string BuildAnimationTag(const TAnimation& animation, const std::string& imageList,
                              TMediaNames media = TMediaNames::FileNames);

// What a tag gives back: the settings (the caption font as read below)
// and the frames to add, in order, each with the picture file that exists.
// The background colour is the entry text to show in hex form.
struct TParsedTag {
  TAnimSettings Settings = ResetSettings();
  std::string BGText;
  std::vector<TFrameInfo> Frames;  // FileName and Caption only
  // The pictures that could not be found, in order: the file looked for, or
  // the reference as written when nothing gives it a folder.
  std::vector<std::string> Missing;
  TValuesAsRead ValuesAsRead;
};

// Reads the tags of a text from the last to the first, values as a browser
// reads them (and as written, in ValuesAsRead). Relative references are taken from the document; without one
// (empty) a relative picture is skipped and a relative soundtrack or
// background stays as written; a file URL names its file. A picture becomes a
// frame only when fileExists says so; the others are listed as missing. A
// picture or medium whose name holds a control character is left out, and
// captions lose the characters the caption field refuses. The caption font
// is read from an animation that does not move (beside another part of it, a
// part it lacks stands for no item or an empty size); a tag that names no
// font, or an animation that moves, leaves it at its reset values.
using TFileCheck = std::function<bool(const std::string& path)>;
TParsedTag ParseAnimationTag(const std::string& text, const std::string& document, const TFileCheck& fileExists);

// The one message that names the pictures a tag's reading could not find.
std::string MissingPicturesMessage(const std::vector<std::string>& missing);

// The "bg" colour of a hex entry text: "RRGGBB" when the text is a colour, else empty.
std::string HexOfColourEntry(const std::string& text);

// The ".jas" content of an animation: its tag with file URLs.
std::string AnimationFileText(const TAnimation& animation);

}  // namespace animator
