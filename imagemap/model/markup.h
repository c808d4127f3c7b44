#pragma once
// The HTML of a picture and its client-side map: an IMG element, a MAP
// element with one AREA a region and an optional default area.
#include <string>
#include <vector>

namespace imagemap {

// The six map options, kept by the window from one insertion to the next.
struct TMapOptions {
  std::string mapName, align, altDesc, border, vspace, hspace;
  bool operator==(const TMapOptions&) const = default;
};

enum class TAreaShape { Rect, Circle, Poly };

struct TArea {
  TAreaShape shape = TAreaShape::Rect;
  std::string coords, url, target, status;
};

// The picture's SRC: relative to a document in the working folder, or the
// full path when there is no working folder; "\" becomes "/", and "%", "#"
// and "?" are encoded as in a file URL (EscapeURLPath).
std::string PictureReference(const std::string& picturePath, const std::string& workDir);

// The markup, each line ended by CR LF. Areas are given in their order:
// rectangles, circles, polygons. Quoted values are written with "&", "<", ">"
// and '"' as character references, so a browser reads each as typed.
std::string BuildMapMarkup(const std::string& picturePath, const std::string& workDir,
                           const std::vector<TArea>& areas, const std::string& defaultURL,
                           const std::string& defaultTarget, const TMapOptions& options);

}  // namespace imagemap
