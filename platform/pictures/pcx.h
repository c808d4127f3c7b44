#pragma once
// Our own reader of ZSoft Paintbrush (PCX) pictures: the 128-byte header and
// run-length data, in the layouts 1 bit, 16 colours as 4 planes of 1 bit or
// 1 plane of 4 bits, 256 colours with the table after the marker 12, and 24
// bits as three planes of 8 bits. Anything else is refused with EPictureError.
#include <QImage>
#include <QSize>
#include <string>

namespace platform {

// True when the bytes start like a PCX header (used to tell it from other formats).
bool LooksLikePcx(const std::string& bytes);
// The size named by the header; raises EPictureError for a header it cannot read.
QSize ProbePcx(const std::string& bytes);
// The picture as 32-bit RGB; raises EPictureError for another layout, an
// oversized picture or data that ends early.
QImage DecodePcx(const std::string& bytes);

}  // namespace platform
