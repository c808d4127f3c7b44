/*
 * Reads, sizes and writes pictures. PCX bytes go to the local reader, and other formats go to
 * QImageReader over the bytes in memory. Sizes are checked against kMaxPictureSide and
 * kMaxPicturePixels before any pixels are decoded. DecodePicture can shrink a picture to a bound
 * and flatten transparency onto white. BMP is written through Qt, JPEG through libjpeg behind a
 * replaceable encoder (SetJpegEncoder, CurrentJpegEncoder), and GIF through giflib, with an exact
 * table for at most 256 colours and median cut beyond that.
 */
#include "platform/pictures/picture.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/pictures/pcx.h"

namespace platform {
namespace {

// fromRawData does not copy: the array points at the string's bytes, so the string must outlive
// the array and every buffer that reads it.
QByteArray Bytes(const std::string& s) { return QByteArray::fromRawData(s.data(), qsizetype(s.size())); }

// The size as the picture shows once its orientation is applied.
QSize Upright(const QImageReader& reader, QSize stored) {
  // The Rotate90 flag, alone or combined with flips, swaps width and height. Transposing twice
  // gives the size back, and DecodePicture uses that to go from the upright size to the stored
  // one.
  return reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
}

void CheckSize(QSize size) {
  // A header size that is invalid or empty is treated as unreadable, never as a picture without
  // pixels.
  if (!size.isValid() || size.isEmpty()) throw EPictureError("The picture's size cannot be read");
  CheckPictureSize(size.width(), size.height());
}

// Qt refuses by default to decode more than 128 MB (32 million 32-bit
// pixels); the layer's own limit is checked before, so Qt may take what a
// picture of kMaxPicturePixels needs at 8 bytes a pixel (16-bit PNG).
constexpr int kDecodeLimitMB = int(kMaxPicturePixels * 8 / (1024 * 1024));

// A picture that finds no memory for its pixels is null: that is an error,
// never an empty picture.
QImage Made(QImage image) {
  if (image.isNull()) throw EPictureError("The picture cannot be read: Not enough memory");
  return image;
}

QImage OnWhite(const QImage& image) {
  // A picture without alpha is only converted. One with alpha is drawn over a white fill, so
  // transparent pixels come out white and partly transparent ones are blended with white.
  if (!image.hasAlphaChannel()) return Made(image.convertToFormat(QImage::Format_RGB32));
  QImage out = Made(QImage(image.size(), QImage::Format_RGB32));
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(0, 0, image);
  return out;
}

// Null selects the standard encoder. Set by SetJpegEncoder and not owned here.
JpegEncoder* g_encoder = nullptr;

}  // namespace

const std::vector<std::string>& PictureFileMasks() {
  // The same list serves IsPictureFileName, which compares each mask from its third character
  // onwards.
  static const std::vector<std::string> masks = {"*.bmp", "*.gif", "*.jpg", "*.jpeg", "*.jpe", "*.png", "*.pcx"};
  return masks;
}

void CheckPictureSize(long long width, long long height) {
  // long long keeps width * height from overflowing. A side over kMaxPictureSide, or a product
  // over kMaxPicturePixels, raises EPictureTooLarge.
  if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
    throw EPictureTooLarge("The picture is too large: " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels, where at most " + std::to_string(kMaxPicturePixels) + " pixels and " +
                        std::to_string(kMaxPictureSide) + " a side can be read");
}

bool IsPictureFileName(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  // The dot must lie in the last path component, so "a.b/c" is not a picture name. Only ASCII
  // capitals are folded: "photo.JPG" gives "jpg", which matches "*.jpg".
  if (dot == std::string::npos || fileName.find('/', dot) != std::string::npos) return false;
  std::string ext = fileName.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  for (const std::string& mask : PictureFileMasks())
    if (mask.compare(2, std::string::npos, ext) == 0) return true;
  return false;
}

QSize ProbePictureSize(const std::string& bytes) {
  // PCX is recognised by its header and read by the local reader before Qt is asked.
  if (LooksLikePcx(bytes)) {
    const QSize size = ProbePcx(bytes);
    CheckSize(size);
    return size;
  }
  QByteArray data = Bytes(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // An empty format means no image plugin recognised the bytes.
  if (reader.format().isEmpty()) throw EPictureError("Unknown picture format");
  const QSize size = reader.size();
  CheckSize(size);
  // The stored size is checked, and the upright size is returned.
  return Upright(reader, size);
}

QSize FittedPictureSize(QSize size, QSize bound) {
  // An invalid bound means no fitting, and a picture already inside the bound is never enlarged.
  // Otherwise it is scaled with its aspect ratio kept and at least 1 x 1: 4000 x 1000 within 800 x
  // 600 gives 800 x 200.
  if (!bound.isValid() || (size.width() <= bound.width() && size.height() <= bound.height())) return size;
  return size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage DecodePicture(const std::string& bytes, Transparency transparency, QSize fitWithin) {
  if (LooksLikePcx(bytes)) {
    const QImage pcx = DecodePcx(bytes);
    const QSize fitted = FittedPictureSize(pcx.size(), fitWithin);
    return fitted == pcx.size() ? pcx : Made(pcx.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  QByteArray data = Bytes(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The limit is given in megabytes.
  reader.setAllocationLimit(kDecodeLimitMB);
  // A camera stores a photo as its sensor saw it and says in a tag which way
  // is up; browsers turn it, so every window shows it turned too.
  reader.setAutoTransform(true);
  const QByteArray format = reader.format();
  if (format.isEmpty()) throw EPictureError("Unknown picture format");
  const QSize header = reader.size();
  CheckSize(header);
  // The bound applies to the picture as it shows; the reader scales the
  // stored pixels before it turns them.
  const QSize fitted = FittedPictureSize(Upright(reader, header), fitWithin);
  // With Rotate90, a stored 4000 x 3000 shows as 3000 x 4000. A 600 x 600 bound fits it to 450 x
  // 600, so the reader scales the stored pixels to 600 x 450 before turning them.
  const QSize stored = Upright(reader, fitted);
  if (stored != header) reader.setScaledSize(stored);
  QImage image;
  if (!reader.read(&image) || image.isNull())
    throw EPictureError("The picture cannot be read: " + reader.errorString().toStdString());
  // Callers check the size from the header before decoding; a picture that
  // turns out otherwise is broken.
  if (image.size() != fitted) throw EPictureError("The picture's size does not match its header");
  // Keep returns the picture as read; any other choice flattens it onto white.
  return transparency == Transparency::Keep ? image : OnWhite(image);
}

std::string EncodeBmp(const QImage& image) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // The conversion to RGB32 drops alpha before the bitmap is written.
  if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
    throw EPictureError("The picture cannot be written as a bitmap");
  return out.toStdString();
}

namespace {

struct JpegErrors {
  // pub must come first, so that the cinfo->err pointer libjpeg holds can be cast back to
  // JpegErrors.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr cinfo) {
  // Replaces libjpeg's default error_exit, which would end the process. It jumps back to the
  // setjmp in Encode.
  std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

}  // namespace

std::string StandardJpegEncoder::Encode(const QImage& image, int quality) {
  // libjpeg reads the 32-bit pixels as they lie in memory, without a copy.
  const QImage pixels = (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
                            ? image
                            : image.convertToFormat(QImage::Format_RGB32);
  if (pixels.isNull()) throw EPictureError("The picture cannot be written as JPEG: it is empty");
  jpeg_compress_struct cinfo;
  JpegErrors errors;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = JpegFail;
  // setjmp answers nonzero when JpegFail jumps here. The message is formatted, the compressor
  // destroyed and the output buffer freed before the error is raised.
  if (setjmp(errors.jump)) {
    char message[JMSG_LENGTH_MAX];
    (*cinfo.err->format_message)(reinterpret_cast<j_common_ptr>(&cinfo), message);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    throw EPictureError(std::string("The picture cannot be written as JPEG: ") + message);
  }
  jpeg_create_compress(&cinfo);
  // libjpeg allocates the output buffer and sets size as it writes. The buffer is released with
  // std::free once the bytes are copied.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(pixels.width());
  cinfo.image_height = JDIMENSION(pixels.height());
  cinfo.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  cinfo.in_color_space = JCS_EXT_BGRX;
#else
  cinfo.in_color_space = JCS_EXT_XRGB;
#endif
  jpeg_set_defaults(&cinfo);  // 4:2:0, baseline, no Huffman optimisation
  // Quality is clamped to the range 5 to 100. TRUE keeps the quantisation tables within baseline
  // limits.
  jpeg_set_quality(&cinfo, std::clamp(quality, 5, 100), TRUE);
  cinfo.optimize_coding = FALSE;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg's row type is not const, but the rows are only read.
    JSAMPROW row = const_cast<JSAMPROW>(pixels.constScanLine(int(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // The bytes are copied out before the buffer is freed.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

JpegEncoder& CurrentJpegEncoder() {
  static StandardJpegEncoder standard;
  // The standard encoder is built on the first call and used whenever none is installed.
  return g_encoder ? *g_encoder : standard;
}
void SetJpegEncoder(JpegEncoder* encoder) { g_encoder = encoder; }

namespace {

int WriteToString(GifFileType* gif, const GifByteType* data, int length) {
  // giflib's output callback appends to the std::string given to EGifOpen as UserData, and
  // returning length reports every byte as written.
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(length));
  return length;
}

// Median cut over the picture's colours. giflib marks it deprecated; it is
// kept to this one function.
void QuantizeMedianCut(const QImage& rgb, std::vector<GifByteType>& indices, std::vector<GifColorType>& colours) {
  // GifQuantizeBuffer takes each channel as its own array.
  const size_t n = size_t(rgb.width()) * size_t(rgb.height());
  std::vector<GifByteType> r(n), g(n), b(n);
  for (int y = 0, i = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x, ++i) {
      r[size_t(i)] = GifByteType(qRed(line[x]));
      g[size_t(i)] = GifByteType(qGreen(line[x]));
      b[size_t(i)] = GifByteType(qBlue(line[x]));
    }
  }
  // size goes in as the largest table allowed and comes back as the number of colours produced.
  int size = 256;
  colours.assign(256, GifColorType{0, 0, 0});
  indices.assign(n, 0);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (GifQuantizeBuffer(unsigned(rgb.width()), unsigned(rgb.height()), &size, r.data(), g.data(), b.data(),
                        indices.data(), colours.data()) == GIF_ERROR)
    throw EPictureError("The picture's colours cannot be reduced");
#pragma GCC diagnostic pop
  // At least one entry is kept.
  colours.resize(size_t(std::max(size, 1)));
}

}  // namespace

std::string EncodeGif(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width(), h = rgb.height();
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535) throw EPictureError("The picture cannot be written as GIF");
  std::vector<GifByteType> indices(size_t(w) * size_t(h));
  std::vector<GifColorType> colours;
  // seen maps each colour, with alpha masked off, to its table index. The 257th distinct colour
  // stops the scan, and median cut then redoes the whole picture.
  std::unordered_map<QRgb, int> seen;
  bool few = true;
  for (int y = 0, i = 0; y < h && few; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < w; ++x, ++i) {
      const QRgb c = line[x] & 0xFFFFFFu;
      auto it = seen.find(c);
      if (it == seen.end()) {
        if (seen.size() == 256) { few = false; break; }
        it = seen.emplace(c, int(colours.size())).first;
        colours.push_back(GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
      }
      indices[size_t(i)] = GifByteType(it->second);
    }
  }
  if (!few) QuantizeMedianCut(rgb, indices, colours);

  // bits is the smallest value, at least 1, with 2^bits entries for every colour: 3 colours give 2
  // bits (4 entries), 256 give 8. Entries beyond the colours are not filled here.
  int bits = 1;
  while ((1 << bits) < int(colours.size())) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (!map) throw EPictureError("Not enough memory for the GIF colour table");
  std::copy(colours.begin(), colours.end(), map->Colors);

  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToString, &error);
  if (!gif) {
    GifFreeMapObject(map);
    throw EPictureError(std::string("GIF writer: ") + GifErrorString(error));
  }
  // true selects the GIF89 version.
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, w, h, bits, 0, map) != GIF_ERROR &&
            EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < h; ++y)
    ok = EGifPutLine(gif, indices.data() + size_t(y) * size_t(w), w) != GIF_ERROR;
  // The error of the header and line writes is saved before EGifCloseFile frees gif.
  const int lineError = gif->Error;
  // The file is closed even after a failed write, so gif is always freed; ok fails if either step
  // failed.
  ok = EGifCloseFile(gif, &error) != GIF_ERROR && ok;
  GifFreeMapObject(map);
  if (!ok) throw EPictureError(std::string("GIF writer: ") + GifErrorString(lineError ? lineError : error));
  return out;
}

// A pixel at distance d from the nearest edge, with d below width, takes the colour with weight
// (width - d) / width. With width 4, an edge pixel (d 0) becomes the colour itself and one at d 2
// an even blend.
void BorderFade(QImage& image, QRgb colour, int width) {
  if (width <= 0 || image.isNull()) return;
  if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
  const int w = image.width(), h = image.height();
  const int cr = qRed(colour), cg = qGreen(colour), cb = qBlue(colour);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const int dy = std::min(y, h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const int d = std::min({x, w - 1 - x, dy});
      if (d >= width) continue;
      const QRgb p = line[x];
      line[x] = qRgb((cr * (width - d) + qRed(p) * d) / width, (cg * (width - d) + qGreen(p) * d) / width,
                     (cb * (width - d) + qBlue(p) * d) / width);
    }
  }
}

}  // namespace platform
