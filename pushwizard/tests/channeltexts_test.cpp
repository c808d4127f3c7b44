// The channel files, the button HTML and the Netcaster script as exact texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/paths.h"
#include "pushwizard/model/channeltexts.h"

using namespace push;

namespace {

// Fields the IE and PointCast checks accept as they stand. Both channel files sit in /site/push
// and the IE picture lies below it in pics, so the tests can show file URLs turning relative.
TPushFields Sample() {
  TPushFields f;
  f.ieFile = "file:///site/push/iechannel.cdf";
  f.ieIcon = "http://www.example.com/push/vorrel.ico";
  f.iePicture = "file:///site/push/pics/button.gif";
  f.pcFile = "file:///site/push/pcchannel.cdf";
  f.pcSelf = "http://www.example.com/push/pcchannel.cdf";
  f.pcSchedule = "12";
  f.commonTitle = "News";
  f.commonURL = "http://www.example.com/news.htm";
  f.description = "Daily news";
  // The empty Netscape picture gives an empty card URL in the script unless a case sets one.
  f.netscapePicture = "";
  return f;
}

// Builds the IE channel file with its four values in place. Lines end in CR LF, and nothing
// follows the closing tag.
std::string IEText(const std::string& href, const std::string& title, const std::string& icon,
                   const std::string& picture) {
  return "<CHANNEL\r\n"
         "\tHREF=\"" + href + "\" >\r\n"
         "\r\n"
         "\t<TITLE>" + title + "</TITLE>\r\n"
         "\t<LOGO HREF=\"" + icon + "\" STYLE=\"icon\" />\r\n"
         "\t<LOGO HREF=\"" + picture + "\" STYLE=\"image\" />\r\n"
         "</CHANNEL>";
}

// Ends every line, the last included, with CR LF, as the expected script does.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// The whole script, typed line by line from its table.
std::string Script(const std::string& url, const std::string& name, const std::string& desc,
                   const std::string& interval, const std::string& depth, const std::string& mode,
                   const std::string& card) {
  // Only the seven arguments vary. Every other line is fixed text, so any change to the
  // generator's wording has to be made here as well.
  return Join({
      "<SCRIPT LANGUAGE=\"JavaScript1.2\">",
      "<!--",
      "var chanURL = '" + url + "';",
      "var chanName = \"" + name + "\";",
      "var chanDesc = \"" + desc + "\";",
      "var chanIntervalTime = " + interval + ";",
      "var chanAbsoluteTime = 0;",
      "var chanDepth =" + depth + ";",
      "var chanActive = 1;",
      "var chanTopHint = screen.availTop;",
      "var chanLeftHint = screen.availLeft;",
      "var chanWidthHint = 600;",
      "var chanHeightHint = 391;",
      "var chanMode=\"" + mode + "\";",
      "var chanType=\"1\";",
      "var chanCardURL ='" + card + "';",
      "//-->",
      "</SCRIPT>",
      "<SCRIPT LANGUAGE=\"JavaScript\">",
      "<!--",
      "//if browser is not Netscape 4.0 or higher, then open Netscape download page",
      "if (!((navigator.appName == 'Netscape') && (navigator.appVersion.substring(0,3) >= '4'))) needNetcaster();",
      "var getChannelObject = null;",
      "var addChannel = null;",
      "var nc = null;     //Netcaster component",
      "var ncActive = 0;  //flag for checking if Netcaster is active",
      "function needNetcaster() {  //need Communicator and/or Netcaster",
      "window.open('http://www.example.net/finder/need_netcaster.html', 'need_netcaster','width=500,height=400,"
      "titlebar=yes,toolbar=no, location=no,directories=no,status=yes,menubar=no,scrollbars=yes');",
      "}",
      "",
      "//-->",
      "</SCRIPT>",
      "<SCRIPT>",
      "<!--",
      "function activateNetcaster() {",
      "\t//nc.activate();",
      "\tloadWin = window.open('', 'activating_netcaster','width=300,height=200');",
      "\tvar loadText =",
      "\t\t'<HTML><BODY><FORM><BR>'+",
      "\t\t'In order to add a channel to Netcaster, you first need to launch Netcaster. <P> '+",
      "\t\t'<CENTER><INPUT TYPE=\"button\" VALUE=\"Launch Netcaster!\"'+",
      "\t\t' onClick=\"window.opener.nc.activate(); window.opener.ncActive = 1;'+",
      "\t\t' document.open(); document.write(window.opener.waitText); document.close();\"></CENTER><P>'+",
      "\t\t'</FORM></BODY></HTML>';",
      "\tloadWin.document.open();",
      "\tloadWin.document.write(loadText);",
      "\tloadWin.document.close();",
      "}",
      "\tvar waitText =",
      "\t\t'<HTML><BODY><FORM><BR>'+",
      "\t\t'Please wait a few seconds until Netcaster finishes loading. '+",
      "\t\t'Then, try again to add the channel. '+",
      "\t\t'<'+'SCRIPT>setTimeout(\"self.close();\",15000);</'+'SCRIPT> '+",
      "\t\t'</FORM></BODY></HTML>';",
      "function netcasterSniffer() {  //netcaster sniffer",
      "\tif (!components[\"netcaster\"]) {  //if Netcaster not installed",
      "\t\talert(\"\\nThis page requires the Netcaster component.\");",
      "\t\tneedNetcaster();",
      "\t}\telse {",
      "\t\tnc = components[\"netcaster\"];",
      "\t\tif (nc.active == false) {  //if Netcaster not active",
      "\t\t\tactivateNetcaster();",
      "\t\t}",
      "\t\telse {",
      "\t\t\tncActive = 1;",
      "\t\t\taddChannelAPI();",
      "\t\t}",
      "\t}",
      "}",
      "//-->",
      "</SCRIPT>",
      "<SCRIPT LANGUAGE=\"JavaScript1.2\">",
      "<!--",
      "function addChannelAPI() {",
      "\tif (ncActive == 0) {  //if Netcaster not active",
      "\t\tnetcasterSniffer();",
      "\t}",
      "\telse {",
      "\t\tnc = components[\"netcaster\"];",
      "\t\timport nc.getChannelObject;",
      "\t\timport nc.addChannel;",
      "\t\tvar chan = getChannelObject();",
      "\t\tchan.url = chanURL;",
      "\t\tchan.name = chanName;",
      "\t\tchan.desc = chanDesc;",
      "\t\tchan.intervalTime = chanIntervalTime;",
      "\t\tchan.absoluteTime = chanAbsoluteTime;",
      "\t\tchan.depth = chanDepth;",
      "\t\tchan.active = chanActive;",
      "\t\tchan.topHint = chanTopHint;",
      "\t\tchan.leftHint = chanLeftHint;",
      "\t\tchan.widthHint =  chanWidthHint;",
      "\t\tchan.heightHint = chanHeightHint;",
      "\t\tchan.mode=chanMode;",
      "\t\tchan.type=chanType;          // 1 = HTTP channel; 2 = Castanet channel",
      "\t\tchan.cardURL = chanCardURL;",
      "\t\taddChannel(chan);",
      "\t}",
      "\tncActive = 0; //set flag back to 0, in case user exits Netcaster",
      "}",
      "//-->",
      "</SCRIPT>",
      "<SCRIPT LANGUAGE=\"JavaScript\">",
      "<!--",
      "function addMyChannel() {",
      "if ((navigator.appName == \"Netscape\") && (navigator.appVersion.substring(0,3) >= '4')) {",
      "\t\taddChannelAPI();",
      "\t}",
      "else {",
      "\tneedNetcaster();",
      "\t}",
      "}",
      "//-->",
      "</SCRIPT>",
  });
}

}  // namespace

TEST(IEChannelFile, ExactTextWithRelativeAndHttpReferences) {
  // An http icon stays as it is; a file URL below the channel file's folder becomes relative.
  EXPECT_EQ(IEChannelText(Sample()),
            IEText("http://www.example.com/news.htm", "News", "http://www.example.com/push/vorrel.ico",
                   "pics/button.gif"));
}

TEST(IEChannelFile, EdgeCases) {
  TPushFields f = Sample();
  // Trimming comes before the fallback: three blanks count as an empty title, so the trimmed URL
  // fills both HREF and TITLE.
  f.commonTitle = "   ";                            // an empty title takes the channel URL
  f.commonURL = "  http://www.example.com/a.htm ";  // trimmed
  f.ieIcon = " file:///site/push/vorrel.ico ";      // a file URL in the channel file's folder: its bare name
  f.iePicture = "file:///other/b.gif";
  EXPECT_EQ(IEChannelText(f), IEText("http://www.example.com/a.htm", "http://www.example.com/a.htm", "vorrel.ico",
                                     "../../other/b.gif"));
}

TEST(IEChannelFile, TitleAndReferencesAreXmlEscaped) {
  TPushFields f = Sample();
  // The ampersand, the angle brackets and the double quote become entities in the title, the HREF
  // and the icon; the apostrophe is left as typed.
  f.commonTitle = "Tom & Jerry's <News> \"daily\"";
  f.commonURL = "http://www.example.com/a.cgi?x=1&y=\"2\"";
  f.ieIcon = "http://www.example.com/i.ico?a<b>";
  EXPECT_EQ(IEChannelText(f), IEText("http://www.example.com/a.cgi?x=1&amp;y=&quot;2&quot;",
                                     "Tom &amp; Jerry's &lt;News&gt; &quot;daily&quot;",
                                     "http://www.example.com/i.ico?a&lt;b&gt;", "pics/button.gif"));
  // Text with none of those characters comes back unchanged.
  EXPECT_EQ(XmlEscape("plain text: 1/2"), "plain text: 1/2");
}

// The typed values are followed by fixed attributes: ContentID 0, no rating, no authentication.
// Unlike the IE file, every line here, the last included, ends in CR LF.
TEST(PCChannelFile, ExactText) {
  EXPECT_EQ(PCChannelText(Sample()),
            "<CHANNEL\r\n"
            "\tTitle = \"News\"\r\n"
            "\tAbstract = \"Daily news\"\r\n"
            "\tSELF = \"http://www.example.com/push/pcchannel.cdf\"\r\n"
            "\tContentID = \"0\"\r\n"
            "\tRatings = \"(No Rating)\"\r\n"
            "\tFrequency = \"12\"\r\n"
            "\tAuthenticate = \"No\"\r\n"
            "\t>\r\n"
            "\t<ITEM\r\n"
            "\t\tTitle = \"News\"\r\n"
            "\t\tHREF = \"http://www.example.com/news.htm\"\r\n"
            "\t\tType = \"HTML\"\r\n"
            "\t\tShow = \"Channel\"\r\n"
            "\t\tPrecache = \"Yes\"\r\n"
            "\t\tAuthenticate = \"No\"\r\n"
            "\t</ITEM>\r\n"
            "</CHANNEL>\r\n");
}

// A blank description drops the Abstract line altogether. A blank interval writes Frequency 24,
// and a blank title falls back to the trimmed URL in the channel header.
TEST(PCChannelFile, EmptyTitleDescriptionAndInterval) {
  TPushFields f = Sample();
  f.commonTitle = " ";
  f.commonURL = " http://www.example.com/a.htm";
  f.description = "  ";
  f.pcSchedule = " ";
  EXPECT_EQ(PCChannelText(f),
            "<CHANNEL\r\n"
            "\tTitle = \"http://www.example.com/a.htm\"\r\n"
            "\tSELF = \"http://www.example.com/push/pcchannel.cdf\"\r\n"
            "\tContentID = \"0\"\r\n"
            "\tRatings = \"(No Rating)\"\r\n"
            "\tFrequency = \"24\"\r\n"
            "\tAuthenticate = \"No\"\r\n"
            "\t>\r\n"
            "\t<ITEM\r\n"
            "\t\tTitle = \" http://www.example.com/a.htm\"\r\n"  // the item title is not trimmed
            "\t\tHREF = \"http://www.example.com/a.htm\"\r\n"
            "\t\tType = \"HTML\"\r\n"
            "\t\tShow = \"Channel\"\r\n"
            "\t\tPrecache = \"Yes\"\r\n"
            "\t\tAuthenticate = \"No\"\r\n"
            "\t</ITEM>\r\n"
            "</CHANNEL>\r\n");
  // An untrimmed description and interval are written as typed.
  f.description = " two  words ";
  f.pcSchedule = "6 ";
  const std::string text = PCChannelText(f);
  // The search runs from the Abstract line into SELF, showing that the description keeps its outer
  // blanks and its doubled inner blank.
  EXPECT_NE(text.find("\tAbstract = \" two  words \"\r\n\tSELF"), std::string::npos);
  EXPECT_NE(text.find("\tFrequency = \"6 \"\r\n"), std::string::npos);
}

// Each button is a comment line plus a link, both ending in CR LF, so buttons can be joined one
// after another. The IE and PointCast links take the reference as given; the Netscape link calls
// addMyChannel and cancels its empty HREF with return false.
TEST(ButtonHtml, ExactPairs) {
  EXPECT_EQ(IEButtonHtml("push/iechannel.cdf"),
            "<!--This Image links to the channel information file for Internet Explorer.-->\r\n"
            "<A HREF=\"push/iechannel.cdf\"><IMG SRC=\"http://www.example.com/push/addiech.gif\" alt=\"Add Channel\" "
            "border=0></A>\r\n");
  EXPECT_EQ(PCButtonHtml("../pc.cdf"),
            "<!--This Image links to the channel information file for pointcast.-->\r\n"
            "<A HREF=\"../pc.cdf\"><IMG SRC=\"http://www.example.com/push/addptch.gif\" alt=\"Add Channel\" "
            "border=0></A>\r\n");
  EXPECT_EQ(NetscapeButtonHtml(),
            "<!--Clicking this image will send your channel information to Netscape NetCaster.-->\r\n"
            "<A HREF=\"\" onCLick=\"addMyChannel();return false\"><IMG SRC=\"http://www.example.com/push/addnsch.gif\" "
            "alt=\"Add Channel\" border=0></A>\r\n");
}

// Week gives interval 6. The cases below give 3 for 30 Minutes, 4 for Hour and 5 for the default
// Day.
TEST(NetcasterScript, WholeText) {
  TPushFields f = Sample();
  f.netscapeUpdate = "Week";
  f.netscapeDownload = "3";
  f.netscapeDisplay = "window";
  EXPECT_EQ(NetscapeScript(f, "/site/page.htm"),
            Script("http://www.example.com/news.htm", "News", "Daily news", "6", "3", "window", ""));
}

// Each case edits a fresh Sample and lists the seven script values it expects, in the order Script
// takes them.
TEST(NetcasterScript, ValuesAndEdgeCases) {
  struct Case {
    const char* what;
    void (*edit)(TPushFields&);
    std::vector<std::string> expected;  // url, name, desc, interval, depth, mode, card
  };
  const std::string url = "http://www.example.com/news.htm";
  const Case cases[] = {
      {"empty title and description", [](TPushFields& f) { f.commonTitle = " "; f.description = ""; },
       {url, url, "", "5", "1", "webtop", ""}},
      {"30 minutes", [](TPushFields& f) { f.netscapeUpdate = "30 Minutes"; },
       {url, "News", "Daily news", "3", "1", "webtop", ""}},
      {"an hour", [](TPushFields& f) { f.netscapeUpdate = "Hour"; },
       {url, "News", "Daily news", "4", "1", "webtop", ""}},
      {"empty depth", [](TPushFields& f) { f.netscapeDownload = ""; },
       {url, "News", "Daily news", "5", "1", "webtop", ""}},
      {"untrimmed depth", [](TPushFields& f) { f.netscapeDownload = " 7"; },
       {url, "News", "Daily news", "5", " 7", "webtop", ""}},
      {"http card", [](TPushFields& f) { f.netscapePicture = "http://www.example.com/push/vorrel.ico"; },
       {url, "News", "Daily news", "5", "1", "webtop", "http://www.example.com/push/vorrel.ico"}},
      {"file card", [](TPushFields& f) { f.netscapePicture = "file:///site/img/card.gif"; },
       {url, "News", "Daily news", "5", "1", "webtop", "img/card.gif"}},
      {"blank card", [](TPushFields& f) { f.netscapePicture = "   "; },
       {url, "News", "Daily news", "5", "1", "webtop", ""}},
      {"escaped values",
       [](TPushFields& f) {
         // These values go into JavaScript string literals. A backslash is doubled, both kinds of
         // quote gain a backslash even in the single-quoted URL, and a closing-tag opener becomes
         // <\/ so the text cannot end the SCRIPT element early.
         f.commonTitle = "Say \"hi\" it's C:\\x </script>";
         f.commonURL = "http://www.example.com/?a='1'";
         f.description = "</b>";
       },
       {"http://www.example.com/?a=\\'1\\'", "Say \\\"hi\\\" it\\'s C:\\\\x <\\/script>", "<\\/b>", "5", "1",
        "webtop", ""}},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh Sample, so no edit carries into the next case.
    TPushFields f = Sample();
    // Sets depth 1 explicitly, so the expected 1 does not rest on the struct's default.
    f.netscapeDownload = "1";
    c.edit(f);
    const auto& e = c.expected;
    EXPECT_EQ(NetscapeScript(f, "/site/page.htm"), Script(e[0], e[1], e[2], e[3], e[4], e[5], e[6])) << c.what;
  }
}

// Relative references are made from a base given either as a file URL or as a plain path. An http
// target, a target with a leading blank, and a base of "error" all leave the target unchanged.
TEST(References, FileURLsAndPathsRelativeOthersUnchanged) {
  // From the folder /site/a, the target climbs once to /site and then enters img, which gives
  // ../img/x.gif.
  EXPECT_EQ(ChannelReference("file:///site/a/page.htm", "file:///site/img/x.gif"), "../img/x.gif");
  EXPECT_EQ(ChannelReference("/site/a/page.htm", "file:///site/a/x.cdf"), "x.cdf");
  EXPECT_EQ(ChannelReference("file:///site/a/page.htm", "http://www.example.com/x.gif"),
            "http://www.example.com/x.gif");
  // The leading blank keeps the target from being read as a file URL, so it comes back exactly as
  // typed.
  EXPECT_EQ(ChannelReference("file:///site/a/page.htm", " file:///site/x.gif"), " file:///site/x.gif");
  EXPECT_EQ(ChannelReference("error", "file:///site/x.gif"), "file:///site/x.gif");
}

// Names holding "%", "#" or "?" are written encoded, as in the file URLs the
// Browse buttons give, so a browser reads no escape, fragment or query.
TEST(References, PercentHashAndQuestionMarkAreEncoded) {
  struct Case {
    std::string base, target, reference;
  };
  const Case cases[] = {
      {"file:///site/a/page.htm", vorrel::PathToURL("/site/hash#1/p%41.cdf"), "../hash%231/p%2541.cdf"},
      {"/site/a#b/page.htm", "/site/a#b/what?.gif", "what%3F.gif"},
      {"file:///site/a%23b/page.htm", "file:///site/c%25d/x.gif", "../c%25d/x.gif"},
      {"error", vorrel::PathToURL("/site/hash#1/x.cdf"), "file:///site/hash%231/x.cdf"},
      // Blanks at the reference's ends would be dropped by a browser.
      {"/site/page.htm", "/site/  two  blanks  /x.cdf", "%20%20two  blanks  /x.cdf"},
      {"/site/page.htm", "/site/pc.cdf ", "pc.cdf%20"},
      {"error", vorrel::PathToURL("/site/pc.cdf "), "file:///site/pc.cdf%20"},
  };
  // In each case, # becomes %23, % becomes %25 and ? becomes %3F. Blanks are encoded only at the
  // reference's ends. A base and target that are already encoded are not encoded again, so c%25d
  // stays c%25d.
  for (const Case& c : cases) EXPECT_EQ(ChannelReference(c.base, c.target), c.reference) << c.target;
}

TEST(Checks, MissingFieldsInOrder) {
  // Sample passes both checks, so each failure below comes from the one edit made before it.
  EXPECT_FALSE(CheckIEFields(Sample()));
  EXPECT_FALSE(CheckPCFields(Sample()));
  TPushFields f = Sample();
  f.commonURL = " http:// ";
  f.ieIcon = "http://";
  EXPECT_EQ(CheckIEFields(f),
            (TCheckFailure{"To generate the Internet Explorer Channel Information, the Channel URL must be entered.",
                           TPage::Common, TField::CommonURL}));
  f.ieFile = "  ";
  // Once the IE file is blank, it is reported ahead of the missing Channel URL.
  EXPECT_EQ(CheckIEFields(f)->field, TField::IEFile);
  f = Sample();
  // A missing picture sends the user to the IE page, not the common page.
  f.iePicture = "";
  EXPECT_EQ(CheckIEFields(f),
            (TCheckFailure{"To generate the Internet Explorer Channel Information, the picture to use must be entered.",
                           TPage::IE, TField::IEPicture}));
  f = Sample();
  f.pcSelf = "http://";
  EXPECT_EQ(CheckPCFields(f),
            (TCheckFailure{"To generate the PointCast Channel Information, the location where you will upload the "
                           "PointCast Channel File on your server must be entered.",
                           TPage::PointCast, TField::PCSelf}));
  f.commonURL = "";
  EXPECT_EQ(CheckNetscapeFields(f)->message,
            "To generate the Netscape Netcaster Channel Information, the Channel URL must be entered.");
}

// The PointCast file writes its values between double quotes and escapes
// nothing: a field whose text it writes may not hold a double quote or a
// line break. The other clients' files can carry them and take them.
TEST(Checks, ThePointCastFileRefusesWhatItCannotCarryByField) {
  struct Case {
    // A member pointer, so one table can set any of the text fields on a fresh Sample.
    std::string TPushFields::*field;
    const char* value;
    const char* name;
    TPage page;
    TField refused;
  };
  const Case cases[] = {
      {&TPushFields::commonTitle, "Say \"Hi\" 6\" ruler", "Title", TPage::Common, TField::CommonTitle},
      {&TPushFields::description, "two\nlines", "Description", TPage::Common, TField::Description},
      {&TPushFields::commonURL, "http://x/\"q\"", "Channel URL", TPage::Common, TField::CommonURL},
      {&TPushFields::pcSelf, "http://x/a\r.cdf", "upload location", TPage::PointCast, TField::PCSelf},
  };
  for (const Case& c : cases) {
    TPushFields f = Sample();
    f.*c.field = c.value;
    // Each refused field is named in the message and sent back to its own page, while the IE and
    // Netscape checks accept the same text.
    EXPECT_EQ(CheckPCFields(f),
              (TCheckFailure{std::string("To generate the PointCast Channel Information, the ") + c.name +
                                 " cannot hold a double quote (\") or a line break: the PointCast Channel File "
                                 "writes its values between double quotes and has no way to write these.",
                             c.page, c.refused}))
        << c.value;
    EXPECT_FALSE(CheckIEFields(f)) << c.value;
    EXPECT_FALSE(CheckNetscapeFields(f)) << c.value;
  }
  // A missing field is told first; quotes in fields it does not write pass.
  TPushFields f = Sample();
  f.commonTitle = "\"x\"";
  f.pcSelf = "http://";
  // The title holds quotes and pcSelf is missing: the missing field is reported, because missing
  // fields are checked first.
  EXPECT_EQ(CheckPCFields(f)->field, TField::PCSelf);
  f = Sample();
  // The PointCast file does not write the IE icon, so quotes in it do not fail the PointCast
  // check.
  f.ieIcon = "http://x/\"i\".ico";
  EXPECT_FALSE(CheckPCFields(f));
}
