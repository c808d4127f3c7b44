#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "platform/pictures/pcx.h"
#include "platform/pictures/picture.h"
#include "testsupport/pictures.h"
#include "testsupport/testfolders.h"

using namespace platform;

namespace {

// A picture of exactly `colours` distinct colours in stripes and blocks, so
// every plane and nibble is exercised.
QImage Palette(int width, int height, int colours) {
  QImage img(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int i = (x / 3 + y * 5) % colours;
      img.setPixel(x, y, qRgb((i * 53) % 256, (i * 97 + 40) % 256, (i * 31 + 7) % 256));
    }
  return img;
}

QImage Photo(int width, int height, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> noise(-20, 20);
  QImage img(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      img.setPixel(x, y, qRgb(std::clamp(x * 255 / width + noise(rng), 0, 255),
                              std::clamp(y * 255 / height + noise(rng), 0, 255),
                              std::clamp(128 + int(60 * std::sin(x * 0.1 + y * 0.05)) + noise(rng), 0, 255)));
  return img;
}

std::string Ppm(const QImage& img) {
  std::string out = "P6\n" + std::to_string(img.width()) + " " + std::to_string(img.height()) + "\n255\n";
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      out += char(qRed(p));
      out += char(qGreen(p));
      out += char(qBlue(p));
    }
  return out;
}

// Runs netpbm's ppmtopcx over the picture with the given options.
std::string PpmToPcx(const QImage& img, const QStringList& options) {
  QTemporaryDir dir;
  const std::string ppm = dir.path().toStdString() + "/in.ppm";
  WriteTestFile(ppm, Ppm(img));
  QProcess p;
  p.start("ppmtopcx", options + QStringList{QString::fromStdString(ppm)});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return p.readAllStandardOutput().toStdString();
}

bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return false;
  return true;
}

double Psnr(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) sum += d * d;
    }
  const double mse = sum / (3.0 * a.width() * a.height());
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The picture as Qt's own writer for the format writes it.
std::string SavedByQt(const QImage& image, const char* format) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return out.toStdString();
}

QImage ReadWithQt(const std::string& bytes) {
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(Pcx, ReadsEveryLayoutThatNetpbmWrites) {
  struct Case { const char* what; int colours; QStringList options; int bitsPerPixel, planes; };
  const Case cases[] = {
      {"1 bit", 2, {}, 1, 1},
      {"16 colours as 4 planes", 16, {}, 1, 4},
      {"16 colours packed", 16, {"-packed"}, 4, 1},
      {"256 colours", 200, {"-8bit"}, 8, 1},
      {"24 bits", 0, {"-24bit"}, 8, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Odd widths leave padding at the ends of the lines.
    const QImage source = c.colours ? Palette(37, 11, c.colours) : Photo(37, 11, 5);
    const std::string pcx = PpmToPcx(source, c.options);
    ASSERT_GT(pcx.size(), 128u) << "ppmtopcx failed";
    ASSERT_EQ(unsigned(static_cast<unsigned char>(pcx[3])), unsigned(c.bitsPerPixel));
    ASSERT_EQ(unsigned(static_cast<unsigned char>(pcx[65])), unsigned(c.planes));
    EXPECT_EQ(ProbePictureSize(pcx), QSize(37, 11));
    EXPECT_TRUE(SamePixels(DecodePicture(pcx), source));
  }
}

TEST(Pcx, RefusesTruncatedOversizedAndUnknownLayouts) {
  const std::string good = PpmToPcx(Palette(40, 30, 200), {"-8bit"});
  ASSERT_GT(good.size(), 900u);
  // Cutting into the data loses the palette marker; cutting the palette off
  // too leaves data that ends early.
  EXPECT_THROW(DecodePcx(good.substr(0, good.size() - 10)), EPictureError);
  const std::string planes = PpmToPcx(Photo(40, 30, 1), {"-24bit"});
  EXPECT_THROW(DecodePcx(planes.substr(0, planes.size() / 2)), EPictureError);
  EXPECT_THROW(DecodePcx(planes.substr(0, 100)), EPictureError);

  std::string huge = planes;
  huge[8] = huge[9] = huge[10] = huge[11] = char(0xFF);  // 65536 x 65536
  EXPECT_THROW(ProbePictureSize(huge), EPictureError);
  EXPECT_THROW(DecodePcx(huge), EPictureError);

  std::string twoBit = planes;
  twoBit[3] = 2;
  twoBit[65] = 1;
  EXPECT_THROW(DecodePcx(twoBit), EPictureError);
  std::string longLines = planes;
  longLines[66] = char(0xFF);
  longLines[67] = char(0x7F);
  EXPECT_THROW(DecodePcx(longLines), EPictureError);
}

TEST(Pictures, ProbesBeforeDecodingAndLaysTransparencyOnWhite) {
  QImage clear(9, 4, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  clear.setPixel(1, 1, qRgba(255, 0, 0, 255));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  clear.save(&buffer, "PNG");
  const std::string bytes = png.toStdString();
  EXPECT_EQ(ProbePictureSize(bytes), QSize(9, 4));
  const QImage decoded = DecodePicture(bytes);
  EXPECT_EQ(decoded.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(decoded.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
  EXPECT_THROW(ProbePictureSize("not a picture"), EPictureError);
  EXPECT_THROW(DecodePicture(bytes.substr(0, 20)), EPictureError);
}

// A picture whose pixels find no memory as they are read (a JPEG) or
// converted (a 1-bit PNG, held at one bit a pixel and turned into 32) fails
// with the layer's message; it never comes back as an empty picture. With
// the memory it needs, the same picture decodes.
TEST(Pictures, APictureWithoutMemoryForItsPixelsFailsWithAMessage) {
  QTemporaryDir dir;
  const QString mono = dir.filePath("mono.png"), photo = dir.filePath("photo.jpg");
  {
    QImage bits(6000, 6000, QImage::Format_Mono);
    bits.fill(0);
    ASSERT_TRUE(bits.save(mono, "PNG"));
    QImage red(6000, 6000, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(photo, "JPG", 50));
  }
  for (const QString& file : {mono, photo}) {
    for (const int megabytes : {60, 600}) {
      SCOPED_TRACE(file.toStdString() + " with " + std::to_string(megabytes) + " MB");
      QProcess helper;
      helper.start(PLATFORM_HELPER, {"decode-limited", file, QString::number(megabytes)});
      ASSERT_TRUE(helper.waitForFinished(60000));
      if (helper.exitCode() == 77) GTEST_SKIP() << "no memory limit can be tried under AddressSanitizer";
      const std::string said = helper.readAllStandardOutput().trimmed().toStdString();
      if (megabytes == 600) {
        EXPECT_EQ(helper.exitCode(), 0);
        EXPECT_EQ(said, "6000x6000");
      } else {
        EXPECT_EQ(helper.exitCode(), 3) << said;
        EXPECT_EQ(said.rfind("The picture cannot be read: ", 0), 0u) << said;
      }
    }
  }
}

// Every mask the layer offers to open dialogs names a kind it reads (a small
// picture of that kind decodes), and every kind it reads has its masks.
TEST(Pictures, EveryFileMaskNamesAKindTheLayerReads) {
  const QImage source = Palette(7, 5, 4);
  const std::map<std::string, std::string> pictures = {
      {"*.bmp", SavedByQt(source, "BMP")}, {"*.gif", EncodeGif(source)},
      {"*.jpg", EncodeJpeg(source, 90)},   {"*.jpeg", EncodeJpeg(source, 90)},
      {"*.jpe", EncodeJpeg(source, 90)},   {"*.png", SavedByQt(source, "PNG")},
      {"*.pcx", PpmToPcx(source, {"-24bit"})}};
  std::set<std::string> offered;
  for (const std::string& mask : PictureFileMasks()) {
    SCOPED_TRACE(mask);
    offered.insert(mask);
    const auto picture = pictures.find(mask);
    ASSERT_NE(picture, pictures.end()) << "a mask without a picture of its kind";
    QImage decoded;
    EXPECT_NO_THROW(decoded = DecodePicture(picture->second));
    EXPECT_EQ(decoded.size(), source.size());
  }
  // Each kind the layer reads is offered.
  for (const auto& [mask, bytes] : pictures) EXPECT_TRUE(offered.count(mask)) << mask;
}

// Above Qt's own default limit (32 million pixels) and within the layer's.
TEST(Pictures, DecodesEveryFormatUpToTheLayersOwnLimit) {
  QImage big(6000, 6000, QImage::Format_RGB32);
  big.fill(qRgb(0, 0, 255));
  for (int y = 5984; y < 6000; ++y)  // a red corner, a whole JPEG block
    for (int x = 5984; x < 6000; ++x) big.setPixel(x, y, qRgb(255, 0, 0));
  const std::pair<const char*, std::string> cases[] = {{"BMP", SavedByQt(big, "BMP")},
                                                       {"PNG", SavedByQt(big, "PNG")},
                                                       {"JPEG", EncodeJpeg(big, 90)},
                                                       {"GIF", EncodeGif(big)}};
  for (const auto& [format, bytes] : cases) {
    SCOPED_TRACE(format);
    EXPECT_EQ(ProbePictureSize(bytes), QSize(6000, 6000));
    QImage decoded;
    try {
      decoded = DecodePicture(bytes);
    } catch (const EPictureError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    ASSERT_EQ(decoded.size(), QSize(6000, 6000));
    EXPECT_GT(qBlue(decoded.pixel(10, 10)), 240);
    EXPECT_GT(qRed(decoded.pixel(5999, 5999)), 240);
  }
}

// A header that names a picture above the limit is refused with its size.
TEST(Pictures, ATooLargePictureIsRefusedWithItsSize) {
  const std::tuple<const char*, int, int, const char*> cases[] = {{"BMP", 9000, 9000, "9000 x 9000 pixels"},
                                                                   {"BMP", 40000, 10, "40000 x 10 pixels"},
                                                                   {"PNG", 9000, 9000, "9000 x 9000 pixels"},
                                                                   {"JPEG", 9000, 9000, "9000 x 9000 pixels"}};
  for (const auto& [format, width, height, size] : cases) {
    const std::string bytes = testsupport::PictureNamingSize(format, width, height);
    for (int decode = 0; decode < 2; ++decode) {
      SCOPED_TRACE(std::string(format) + " " + size + (decode ? ", decoded" : ", probed"));
      try {
        if (decode) DecodePicture(bytes);
        else ProbePictureSize(bytes);
        ADD_FAILURE() << "not refused";
      } catch (const EPictureTooLarge& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("too large"), std::string::npos) << message;
        EXPECT_NE(message.find(size), std::string::npos) << message;
      } catch (const EPictureError& e) {
        ADD_FAILURE() << "refused for another reason: " << e.what();
      }
    }
  }
}

// A photo stored on its side with an orientation tag is read the right way
// up: its size, its pixels, and what a JPEG written from them holds.
TEST(Pictures, APhotoIsReadTheRightWayUp) {
  const std::string side = testsupport::PhotoOnItsSide();
  ASSERT_FALSE(side.empty());
  EXPECT_EQ(ProbePictureSize(side), QSize(48, 64));
  for (Transparency t : {Transparency::OnWhite, Transparency::Keep}) {
    const QImage upright = DecodePicture(side, t);
    ASSERT_EQ(upright.size(), QSize(48, 64));
    EXPECT_EQ(testsupport::Corners(upright), "blue red white green");
    // Written without a tag, the pixels stay upright for every reader.
    const QImage again = ReadWithQt(EncodeJpeg(upright, 90));
    EXPECT_EQ(again.size(), QSize(48, 64));
    EXPECT_EQ(testsupport::Corners(again), "blue red white green");
  }
}

// Decoded to fit a bound, a photo stored on its side fits it the way it
// shows: the bound is the upright picture's, not the stored pixels'.
TEST(Pictures, APhotoFitsItsBoundTheRightWayUp) {
  const std::string side = testsupport::PhotoOnItsSide();
  ASSERT_FALSE(side.empty());
  const std::pair<QSize, QSize> cases[] = {
      {QSize(24, 100), QSize(24, 32)},   // narrow: the width bounds it
      {QSize(100, 32), QSize(24, 32)},   // low: the height bounds it
      {QSize(100, 100), QSize(48, 64)},  // larger than the photo: its own size
      {QSize(), QSize(48, 64)},          // no bound
  };
  for (const auto& [bound, expected] : cases) {
    SCOPED_TRACE(std::to_string(bound.width()) + " x " + std::to_string(bound.height()));
    const QImage fitted = DecodePicture(side, Transparency::OnWhite, bound);
    ASSERT_EQ(fitted.size(), expected);
    EXPECT_EQ(testsupport::Corners(fitted), "blue red white green");
  }
}

// The kinds of picture the layer reads, by file name.
TEST(Pictures, PictureFileNames) {
  for (const char* name : {"a.gif", "b.JPG", "dir.x/c.jpeg", "d.Jpe", "e.png", "f.bmp", "g.PCX", "my pic.jpg"})
    EXPECT_TRUE(IsPictureFileName(name)) << name;
  for (const char* name : {"book.js", "style.css", "a.gif/", "gif", "a.gif.txt", "pics.png/readme", "a.tif", ""})
    EXPECT_FALSE(IsPictureFileName(name)) << name;
}

TEST(Pictures, GifKeepsFewColoursExactlyAndReducesPhotos) {
  const QImage few = Palette(50, 20, 256);
  const std::string gif = EncodeGif(few);
  ASSERT_EQ(gif.substr(0, 6), "GIF89a");
  EXPECT_TRUE(SamePixels(ReadWithQt(gif), few));
  EXPECT_TRUE(SamePixels(DecodePicture(gif), few));

  const QImage photo = Photo(120, 90, 3);
  const QImage back = ReadWithQt(EncodeGif(photo));
  ASSERT_EQ(back.size(), photo.size());
  std::set<QRgb> colours;
  for (int y = 0; y < back.height(); ++y)
    for (int x = 0; x < back.width(); ++x) colours.insert(back.pixel(x, y));
  EXPECT_LE(colours.size(), 256u);
  EXPECT_GT(colours.size(), 16u);
  EXPECT_GT(Psnr(back, photo), 25.0);
}

TEST(Pictures, JpegShrinksAsTheQualityFalls) {
  const QImage photo = Photo(160, 120, 9);
  size_t previous = SIZE_MAX;
  for (int quality : {100, 90, 75, 50, 25, 5}) {
    const std::string jpeg = EncodeJpeg(photo, quality);
    ASSERT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    EXPECT_LT(jpeg.size(), previous) << "quality " << quality;
    previous = jpeg.size();
  }
  // Outside 5..100 the quality is clamped.
  EXPECT_EQ(EncodeJpeg(photo, 0), EncodeJpeg(photo, 5));
  EXPECT_EQ(ProbePictureSize(EncodeBmp(photo)), photo.size());
}

TEST(Pictures, BorderFadeBlendsOnlyTheBorder) {
  QImage img(30, 20, QImage::Format_RGB32);
  img.fill(qRgb(200, 100, 40));
  BorderFade(img, qRgb(0, 0, 255), 8);
  EXPECT_EQ(img.pixel(0, 10) & 0xFFFFFF, 0x0000FFu);                 // on the edge: the colour
  EXPECT_EQ(img.pixel(29, 19) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(img.pixel(2, 10), qRgb(200 * 2 / 8, 100 * 2 / 8, (255 * 6 + 40 * 2) / 8));  // d = 2
  EXPECT_EQ(img.pixel(15, 3), qRgb(200 * 3 / 8, 100 * 3 / 8, (255 * 5 + 40 * 3) / 8));  // d = 3 from the top
  EXPECT_EQ(img.pixel(8, 8), qRgb(200, 100, 40));                     // d = width: unchanged
  EXPECT_EQ(img.pixel(15, 10), qRgb(200, 100, 40));
}
