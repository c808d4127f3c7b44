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

// A picture in a folder named "p%41#1?x" beside the page: the relative
// reference encodes the three characters, so that a browser loads that file,
// and the reader decodes them to find it again.
TEST(PictureFileURLs, ARelativeReferenceEncodesThemToo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = dir.path().toStdString();
  ASSERT_TRUE(QDir(dir.path()).mkpath("p%41#1?x"));
  const std::string picture = root + "/p%41#1?x/p.gif";
  ASSERT_TRUE(QImage(6, 4, QImage::Format_RGB32).save(QString::fromStdString(picture), "PNG"));  // read by its contents
  const std::string page = root + "/page.htm";
  const std::string reference = "p%2541%231%3Fx/p.gif";

  EXPECT_EQ(PictureReference(picture, page), reference);
  THTMLImage image;
  image.SetLocalFile(picture);
  image.SetSrc(picture);
  EXPECT_EQ(GenerateImageTags(image, page), "<IMG SRC=\"" + reference + "\"> ");

  platform::ScriptedDialogs dialogs;
  QWidget canvas;
  TTable table(&canvas);
  TReaderEnvironment env;
  env.TableFile = page;
  // As written now, and as written before (which a browser reads as "p%41").
  ParseTable("<TABLE><TR><TD><IMG SRC=\"" + reference + "\"><IMG SRC=\"p%41#1?x/p.gif\"></TD></TR></TABLE>",
             &canvas, table, env);
  const std::vector<QWidget*> objects = table.Rows.Objects(0)->Cells.Objects(0)->Objects();
  ASSERT_EQ(objects.size(), 2u);
  auto* read = dynamic_cast<THTMLImage*>(objects[0]);
  auto* old = dynamic_cast<THTMLImage*>(objects[1]);
  ASSERT_TRUE(read && old);
  EXPECT_EQ(read->GetLocalFile(), picture);
  EXPECT_EQ(read->size(), QSize(6, 4));
  EXPECT_EQ(old->GetLocalFile(), "");
  // Both are written as they were read.
  EXPECT_NE(CompileToHTML(table, page).find("<IMG SRC=\"" + reference + "\"><IMG SRC=\"p%41#1?x/p.gif\">"),
            std::string::npos);
}

TEST(PictureFileURLs, TheFileAReferenceNames) {
  struct Case {
    const char* reference;
    const char* document;
    const char* file;
  };
  const Case cases[] = {
      {"p.gif", "/s/a.htm", "/s/p.gif"},
      {"img/p.gif?v=2#top", "/s/a.htm", "/s/img/p.gif"},  // a query and a fragment name no part of the file
      {"../p%2541%23.gif", "/s/a.htm", "/p%41#.gif"},
      {" \"p.gif\" ", "/s/a.htm", "/s/p.gif"},
      {" %20%20two  blanks  /p.gif%20 ", "/s/a.htm", "/s/  two  blanks  /p.gif "},  // blanks a browser keeps
      {"/abs/p.gif", "/s/a.htm", "/abs/p.gif"},
      {"file:///x/p%23.gif", "", "/x/p#.gif"},
      {"p.gif", "", ""},  // no document to be relative to
      {"http://example.com/p.gif", "/s/a.htm", ""},
      {"data:image/gif;base64,R0lG", "/s/a.htm", ""},
      {"#top", "/s/a.htm", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureFile(c.reference, c.document), c.file) << c.reference;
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

// Blanks at a relative reference's ends, which a browser drops, are written
// %20: the picture in the folder "  two  blanks  " is found again, and not
// the one in "two  blanks".
TEST(PictureFileURLs, BlanksAtTheEndsOfARelativeSrcAreEncodedAndFoundAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string root = dir.path().toStdString();
  ASSERT_TRUE(QDir(dir.path()).mkpath("  two  blanks  "));
  ASSERT_TRUE(QDir(dir.path()).mkpath("two  blanks"));
  const std::string picture = root + "/  two  blanks  /map#1%.gif ";
  ASSERT_TRUE(QImage(6, 4, QImage::Format_RGB32).save(QString::fromStdString(picture), "PNG"));
  ASSERT_TRUE(QImage(3, 3, QImage::Format_RGB32).save(QString::fromStdString(root + "/two  blanks/map#1%.gif"), "PNG"));
  const std::string page = root + "/page.htm";
  const std::string reference = "%20%20two  blanks  /map%231%25.gif%20";
  EXPECT_EQ(PictureReference(picture, page), reference);
  EXPECT_EQ(PictureFile(" " + reference + " ", page), picture);

  platform::ScriptedDialogs dialogs;
  QWidget canvas;
  TTable table(&canvas);
  TReaderEnvironment env;
  env.TableFile = page;
  ParseTable("<TABLE><TR><TD><IMG SRC=\"" + reference + "\"></TD></TR></TABLE>", &canvas, table, env);
  auto* read = dynamic_cast<THTMLImage*>(table.Rows.Objects(0)->Cells.Objects(0)->Objects().at(0));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetLocalFile(), picture);
  EXPECT_EQ(read->size(), QSize(6, 4));
}

}  // namespace
}  // namespace tableform
