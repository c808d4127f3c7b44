// Pictures of a table decoded beside the window: they arrive in their
// controls, a picture that fails shows as missing, and a table freed or
// reloaded before its pictures arrive drops them safely.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/pictures/picture.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/grid.h"
#include "tableform/canvas/relayout.h"
#include "tableform/html/pictureloader.h"
#include "tableform/html/reader.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/table.h"
#include "tableform/ui/mainwindow.h"

namespace tableform {
namespace {

std::string Jpeg(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return platform::EncodeJpeg(image, 90);
}

std::string Png(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A PNG whose header is whole (its size can be read) but whose pixel data
// fails its check, so that decoding it fails.
std::string BrokenPng(int width, int height) {
  std::string bytes = Png(width, height, qRgb(10, 200, 30));
  const size_t data = bytes.find("IDAT");
  bytes[data + 6] = char(bytes[data + 6] ^ 0x5a);
  return bytes;
}

// A JPEG with 180 KB of application data before its size: the header read
// at once does not reach the size, the decoder does.
std::string JpegWithLongHeader(int width, int height, QRgb colour) {
  const std::string plain = Jpeg(width, height, colour);
  std::string padded = plain.substr(0, 2);  // SOI
  for (int i = 0; i < 3; ++i) {
    const int length = 60000;
    padded += "\xFF\xEF";
    padded += char(length >> 8);
    padded += char(length & 0xFF);
    padded += std::string(size_t(length - 2), 'x');
  }
  return padded + plain.substr(2);
}

std::vector<THTMLImage*> Pictures(const TTable& table) {
  std::vector<THTMLImage*> found;
  for (TCell* cell : AllCells(table))
    for (QWidget* object : cell->Objects())
      if (auto* image = qobject_cast<THTMLImage*>(object)) found.push_back(image);
  return found;
}

// Waits until every picture asked for came back and what followed it ran.
bool Settled(TPictureLoader& loader) {
  const bool back = QTest::qWaitFor([&] { return loader.Pending() == 0; }, 20000);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  return back;
}

class PictureLoaderTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir.path().toStdString() + "/" + name;
    platform::ReplaceFile(path, bytes);
    return path;
  }

  // Reads a table of one picture a cell through the loader.
  std::unique_ptr<TTable> Read(const std::vector<std::string>& sources) {
    std::string html = "<TABLE><TR>";
    for (const std::string& source : sources) html += "<TD><IMG SRC=\"" + source + "\"></TD>";
    html += "</TR></TABLE>";
    auto table = std::make_unique<TTable>(&canvas);
    TReaderEnvironment environment;
    environment.TableFile = dir.path().toStdString() + "/page.htm";
    environment.Pictures = &loader;
    ParseTable(html, &canvas, *table, environment);
    return table;
  }

  PictureLoaderTest() {
    loader.Shown = [this](bool resized) {
      ++shown;
      resizedShown = resizedShown || resized;
    };
  }

  QTemporaryDir dir;
  QWidget canvas;
  TPictureLoader loader{2};
  int shown = 0;
  bool resizedShown = false;
};

TEST_F(PictureLoaderTest, PicturesArriveAtTheSizeTheirFramesHad) {
  Write("red.jpg", Jpeg(40, 30, qRgb(220, 0, 0)));
  Write("wide.png", Png(2048, 1024, qRgb(0, 0, 220)));  // shown within 1024 a side
  Write("green.jpg", Jpeg(16, 64, qRgb(0, 200, 0)));
  std::unique_ptr<TTable> table = Read({"red.jpg", "wide.png", "green.jpg"});
  const std::vector<THTMLImage*> pictures = Pictures(*table);
  ASSERT_EQ(pictures.size(), 3u);
  // Read at once: each control waits at the size its picture will show at.
  const std::vector<QSize> sizes = {{40, 30}, {1024, 512}, {16, 64}};
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_TRUE(pictures[i]->Awaiting()) << i;
    EXPECT_EQ(pictures[i]->size(), sizes[i]) << i;
    EXPECT_TRUE(pictures[i]->Picture().isNull()) << i;
  }
  EXPECT_EQ(pictures[1]->GetLocalFile(), dir.path().toStdString() + "/wide.png");

  ASSERT_TRUE(Settled(loader));
  const std::vector<QRgb> colours = {qRgb(220, 0, 0), qRgb(0, 0, 220), qRgb(0, 200, 0)};
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_FALSE(pictures[i]->Awaiting()) << i;
    EXPECT_EQ(pictures[i]->Picture().size(), sizes[i]) << i;
    EXPECT_EQ(pictures[i]->size(), sizes[i]) << i;
    const QColor centre = pictures[i]->Picture().pixelColor(sizes[i].width() / 2, sizes[i].height() / 2);
    EXPECT_NEAR(centre.red(), qRed(colours[i]), 8) << i;
    EXPECT_NEAR(centre.green(), qGreen(colours[i]), 8) << i;
    EXPECT_NEAR(centre.blue(), qBlue(colours[i]), 8) << i;
  }
  EXPECT_GE(shown, 1);
  EXPECT_FALSE(resizedShown);  // the frames had the pictures' sizes: no new layout
}

TEST_F(PictureLoaderTest, PicturesThatCannotBeShownShowAsMissing) {
  Write("broken.png", BrokenPng(50, 40));
  Write("text.jpg", "this is no picture at all");
  // Missing, no picture, a folder, and one that fails only when decoded.
  std::unique_ptr<TTable> table = Read({"missing.jpg", "text.jpg", ".", "broken.png"});
  const std::vector<THTMLImage*> pictures = Pictures(*table);
  ASSERT_EQ(pictures.size(), 4u);
  const QSize broken(TImageControl::BrokenWidth, TImageControl::BrokenHeight);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(pictures[i]->Awaiting()) << i;  // known at once
    EXPECT_EQ(pictures[i]->size(), broken) << i;
  }
  EXPECT_TRUE(pictures[3]->Awaiting());
  EXPECT_EQ(pictures[3]->size(), QSize(50, 40));

  ASSERT_TRUE(Settled(loader));
  EXPECT_FALSE(pictures[3]->Awaiting());
  EXPECT_EQ(pictures[3]->size(), broken);
  EXPECT_FALSE(pictures[3]->Picture().isNull());  // the broken picture's bitmap
  EXPECT_TRUE(resizedShown);
}

TEST_F(PictureLoaderTest, APictureWhoseHeaderIsLongArrivesAtItsOwnSize) {
  Write("long.jpg", JpegWithLongHeader(120, 90, qRgb(200, 200, 0)));
  std::unique_ptr<TTable> table = Read({"long.jpg"});
  THTMLImage* picture = Pictures(*table).at(0);
  EXPECT_TRUE(picture->Awaiting());
  ASSERT_TRUE(Settled(loader));
  EXPECT_EQ(picture->size(), QSize(120, 90));
  EXPECT_TRUE(resizedShown);
}

TEST_F(PictureLoaderTest, ATableFreedOrReloadedBeforeItsPicturesArriveDropsThem) {
  std::vector<std::string> sources;
  for (int i = 0; i < 12; ++i) sources.push_back(Write("p" + std::to_string(i) + ".jpg", Jpeg(300, 200, qRgb(i * 20, 0, 0))));
  {
    // Freed before the event loop ran: no result can have reached it.
    TEditorState state;
    state.CurrentTable = Read(sources);
    EXPECT_EQ(loader.Pending(), 12);
    FreeAll(state);
  }
  // Reloaded: the first table's pictures go, the second's arrive.
  std::unique_ptr<TTable> first = Read(sources);
  first.reset();
  Write("last.jpg", Jpeg(70, 50, qRgb(0, 0, 250)));
  std::unique_ptr<TTable> second = Read({"last.jpg"});
  ASSERT_TRUE(Settled(loader));
  EXPECT_EQ(loader.Pending(), 0);
  THTMLImage* picture = Pictures(*second).at(0);
  EXPECT_FALSE(picture->Awaiting());
  EXPECT_EQ(picture->Picture().size(), QSize(70, 50));
}

TEST_F(PictureLoaderTest, APictureSetMeanwhileIsNotReplacedByTheOneOnItsWay) {
  Write("late.jpg", Jpeg(80, 60, qRgb(0, 250, 0)));
  std::unique_ptr<TTable> table = Read({"late.jpg"});
  THTMLImage* picture = Pictures(*table).at(0);
  QImage chosen(10, 10, QImage::Format_RGB32);
  chosen.fill(Qt::black);
  picture->SetPicture(chosen);  // as the picture dialog does
  ASSERT_TRUE(Settled(loader));
  EXPECT_EQ(picture->Picture().size(), QSize(10, 10));
  EXPECT_EQ(shown, 0);
}

TEST_F(PictureLoaderTest, ALoaderEndingWithPicturesOnTheirWayDropsThem) {
  Write("a.jpg", Jpeg(500, 400, qRgb(1, 2, 3)));
  std::unique_ptr<TTable> table;
  {
    TPictureLoader shortLived(1);
    auto t = std::make_unique<TTable>(&canvas);
    TReaderEnvironment environment;
    environment.TableFile = dir.path().toStdString() + "/page.htm";
    environment.Pictures = &shortLived;
    ParseTable("<TABLE><TR><TD><IMG SRC=a.jpg><IMG SRC=a.jpg></TD></TR></TABLE>", &canvas, *t, environment);
    table = std::move(t);
  }
  QCoreApplication::processEvents();
  for (THTMLImage* picture : Pictures(*table)) EXPECT_TRUE(picture->Picture().isNull());
}

// Through the editor's window: the table opens with its frames, the pictures
// arrive, and a picture that came back at another size is laid out again.
TEST(PictureLoaderWindowTest, TheWindowShowsThePicturesAndLaysOutAgainWhenASizeChanged) {
  QTemporaryDir dir;
  platform::ReplaceFile(dir.path().toStdString() + "/plain.jpg", Jpeg(30, 20, qRgb(9, 9, 9)));
  platform::ReplaceFile(dir.path().toStdString() + "/long.jpg", JpegWithLongHeader(150, 110, qRgb(9, 9, 9)));
  TfrmMain window;
  window.show();
  const std::string folder = dir.path().toStdString();
  window.OpenFile("<TABLE><TR><TD><IMG SRC=\"" + folder + "/plain.jpg\"></TD><TD><IMG SRC=\"" + folder +
                  "/long.jpg\"></TD></TR></TABLE>");
  ASSERT_TRUE(window.State.CurrentTable);
  ASSERT_TRUE(Settled(window.Pictures()));
  const std::vector<TCell*> cells = AllCells(*window.State.CurrentTable);
  ASSERT_EQ(cells.size(), 2u);
  const std::vector<THTMLImage*> pictures = Pictures(*window.State.CurrentTable);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0]->Picture().size(), QSize(30, 20));
  EXPECT_EQ(pictures[1]->Picture().size(), QSize(150, 110));
  // The second cell fits the picture that came back, and stands after the first.
  EXPECT_EQ(cells[1]->ForePanel->width(), 150 + ObjectMargin);
  EXPECT_EQ(cells[1]->BackPanel->x(), cells[0]->BackPanel->width());
  // Opening another table drops whatever the first still had on its way.
  window.OpenFile("<TABLE><TR><TD><IMG SRC=\"" + folder + "/long.jpg\"></TD></TR></TABLE>");
  window.OpenFile("<TABLE><TR><TD>x</TD></TR></TABLE>");
  ASSERT_TRUE(Settled(window.Pictures()));
  EXPECT_EQ(AllCells(*window.State.CurrentTable).size(), 1u);
}

}  // namespace
}  // namespace tableform
