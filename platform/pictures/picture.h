#pragma once
// The picture layer: reads BMP, GIF (first frame), JPEG, PNG and PCX from
// bytes, the right way up (a photo's EXIF orientation applied), probes a
// picture's size from its header before decoding it, and writes BMP, JPEG
// (quality 5 to 100, baseline, no orientation tag) and GIF (at most 256
// colours). Every reader refuses what it cannot read with EPictureError and
// never reads past its input. File access is the caller's (common/paths.h).
#include <QImage>
#include <QSize>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

struct EPictureError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A picture larger than the layer reads; the message names its size.
struct EPictureTooLarge : EPictureError {
  using EPictureError::EPictureError;
};

// The file name masks of every kind of picture the layer reads, for the
// open dialogs' list of all pictures: "*.bmp", "*.gif", "*.jpg", "*.jpeg",
// "*.jpe", "*.png", "*.pcx".
const std::vector<std::string>& PictureFileMasks();

// Largest picture the layer decodes, in pixels (and per side).
inline constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
inline constexpr int kMaxPictureSide = 32768;

// Whether a file name's extension (any case) names a kind of picture the
// layer reads: .bmp, .gif, .jpg, .jpeg, .jpe, .png or .pcx.
bool IsPictureFileName(const std::string& fileName);

// The width and height named by the header, as the picture shows upright (a
// photo stored on its side with an orientation tag comes back turned).
// Raises EPictureError for an unknown format or a header that names no usable
// size, EPictureTooLarge above the limits.
QSize ProbePictureSize(const std::string& bytes);
// Raises EPictureTooLarge, naming the size, for a picture above those limits.
void CheckPictureSize(long long width, long long height);

// The size DecodePicture gives a picture of `size` with `fitWithin`: the
// largest that fits it, in proportion (at least 1 x 1), or the picture's own
// when it fits or the bound is not valid.
QSize FittedPictureSize(QSize size, QSize fitWithin);

enum class Transparency { OnWhite, Keep };
// Decodes the picture (a GIF's first frame) upright, as opaque 32-bit RGB,
// its transparent pixels laid on white; with Transparency::Keep, as read. With
// a valid fitWithin, a picture larger than that is decoded at the largest
// size that fits it, in proportion (a JPEG straight at a fraction of its
// size, so that it is never held whole); a smaller one at its own size.
QImage DecodePicture(const std::string& bytes, Transparency transparency = Transparency::OnWhite,
                     QSize fitWithin = QSize());

std::string EncodeBmp(const QImage& image);

// JPEG writing goes through an encoder so that callers can be tested with a
// fake of known sizes.
class JpegEncoder {
 public:
  virtual ~JpegEncoder() = default;
  // quality is clamped to 5..100; the result is a baseline JPEG file's bytes.
  virtual std::string Encode(const QImage& image, int quality) = 0;
};
// Baseline, 4:2:0, no Huffman optimisation.
class StandardJpegEncoder : public JpegEncoder {
 public:
  std::string Encode(const QImage& image, int quality) override;
};
// The encoder in use (the standard one unless a test installed another).
JpegEncoder& CurrentJpegEncoder();
// Installs an encoder (not owned); nullptr restores the standard one.
void SetJpegEncoder(JpegEncoder* encoder);
inline std::string EncodeJpeg(const QImage& image, int quality) {
  return CurrentJpegEncoder().Encode(image, quality);
}

// A GIF89a of the picture: a picture of at most 256 colours keeps its own,
// any other is reduced to 256 by median cut.
std::string EncodeGif(const QImage& image);

// Fades the border into a colour: a pixel at distance d < width from the
// nearest edge becomes colour * (width - d) / width + pixel * d / width.
void BorderFade(QImage& image, QRgb colour, int width);

}  // namespace platform
