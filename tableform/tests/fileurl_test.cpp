// A picture whose folder holds "%", "#" and "?": its file URL carries them
// encoded, wherever the editor makes one (a chosen picture, the writer) and
// reads one (the reader, the picture dialog's file), and finds the file again.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "tableform/html/picturefiles.h"
#include "tableform/html/reader.h"
#include "tableform/html/writer.h"
#include "tableform/model/linkaddress.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/table.h"
#include "testsupport/scripteddialogs.h"

namespace tableform {
namespace {

TEST(PictureFileURLs, PercentHashAndQuestionMarkAreEncodedAndReadBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = dir.path().toStdString();
  ASSERT_TRUE(QDir(dir.path()).mkpath("hash#1 what?"));
  const std::string picture = root + "/hash#1 what?/p%41.png";
  QImage(6, 4, QImage::Format_RGB32).save(QString::fromStdString(picture), "PNG");
  const std::string url = "file://" + root + "/hash%231 what%3F/p%2541.png";

  EXPECT_EQ(PictureReference(picture, ""), url);
  EXPECT_EQ(PictureFile(url, ""), picture);

  THTMLImage image;
  image.SetLocalFile(picture);
  image.SetSrc(picture);
  EXPECT_EQ(GenerateImageTags(image, ""), "<IMG SRC=\"" + url + "\"> ");

  platform::ScriptedDialogs dialogs;
  QWidget canvas;
  TTable table(&canvas);
  ParseTable("<TABLE><TR><TD><IMG SRC=\"" + url + "\"></TD></TR></TABLE>", &canvas, table, {});
  const std::vector<QWidget*> objects = table.Rows.Objects(0)->Cells.Objects(0)->Objects();
  ASSERT_EQ(objects.size(), 1u);
  auto* read = dynamic_cast<THTMLImage*>(objects[0]);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetLocalFile(), picture);
  EXPECT_EQ(read->GetSrc(), url);
}

// The link wizard's file kind reads the path from such a URL and builds the
// same URL from it.
TEST(PictureFileURLs, TheLinkWizardReadsAndBuildsThemAlike) {
  const std::string url = "file:///site/hash%231/p%2541%3F.htm#part";
  const TLinkFields fields = ReadLink(TLinkKind::File, url);
  EXPECT_EQ(fields.A, "/site/hash#1/p%41?.htm");
  EXPECT_EQ(fields.Target, "part");
  EXPECT_EQ(BuildLink(TLinkKind::File, fields), url);
}

}  // namespace
}  // namespace tableform
