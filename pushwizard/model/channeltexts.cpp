/*
 * Builds, from the wizard's field texts, the text of each artifact the wizard writes: an Internet
 * Explorer channel XML file, a PointCast file of key = "value" lines, three "Add Channel" button
 * snippets whose images come from kMakerSite, and a Netcaster JavaScript block. Local file
 * references are rewritten relative to the channel file or the document through ChannelReference.
 * Every line ends in CR LF, assembled by concatenating the kCRLF, kTab and q pieces.
 */
#include "pushwizard/model/channeltexts.h"

#include <initializer_list>

#include "common/paths.h"
#include "common/text.h"

namespace push {
namespace {

const std::string kCRLF = "\r\n";
const std::string kTab = "\t";
const std::string q = "\"";

bool IsFileURL(const std::string& text) { return text.rfind("file://", 0) == 0; }

// Backslashes become forward slashes so Windows-style paths read as URL paths; it is applied after
// ChannelReference.
std::string Slashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// A PointCast line: indent, key, " = " and the value in double quotes.
std::string PCLine(int tabs, const std::string& key, const std::string& value) {
  // The value is written unescaped; CheckPCFields refuses double quotes and line breaks in the
  // title, URL, description and upload location beforehand.
  return vorrel::RepeatStr(kTab, tabs) + key + " = " + q + value + q + kCRLF;
}

std::string ButtonHtml(const std::string& comment, const std::string& reference, const std::string& picture) {
  // Only the reference is HTML-escaped; the picture path is fixed text appended to kMakerSite, and
  // the comment stands on its own line before the link.
  return comment + kCRLF + "<A HREF=" + q + vorrel::HtmlEscape(reference) + q + ">" + "<IMG SRC=" + q + kMakerSite +
         picture + q + " alt=" + q + "Add Channel" + q + " border=0></A>" + kCRLF;
}

// Joins fixed lines, each followed by CR LF: {"a", "b"} gives "a\r\nb\r\n".
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* line : lines) out += std::string(line) + kCRLF;
  return out;
}

}  // namespace

std::string ChannelReference(const std::string& base, const std::string& target) {
  // A file URL and an absolute path name a file alike on this system.
  auto asPath = [](const std::string& text) -> std::string {
    // A text that is not absolute after conversion, such as an http address, becomes empty.
    const std::string path = IsFileURL(text) ? vorrel::URLToPath(text) : text;
    return !path.empty() && path[0] == '/' ? path : std::string();
  };
  const std::string b = asPath(base), t = asPath(target);
  // The result is relative only when both texts are local; otherwise target passes through
  // untouched.
  if (b.empty() || t.empty()) return target;
  // Written as a URL: "%", "#" and "?" of the names are encoded as in a file URL.
  return vorrel::EscapeURLPath(vorrel::MakeRelativePath(b, t));
}

std::string XmlEscape(const std::string& text) { return vorrel::HtmlEscape(text); }

std::string ScriptEscape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Each quote kind and the backslash itself gets one backslash: it's becomes it\'s and C:\x
    // becomes C:\\x.
    if (c == '\\' || c == '"' || c == '\'') out += '\\';
    out += c;
    // The backslash follows the '<', so "</script>" becomes "<\/script>".
    if (c == '<' && i + 1 < text.size() && text[i + 1] == '/') out += '\\';
  }
  return out;
}

std::string IEChannelText(const TPushFields& f) {
  const std::string url = vorrel::Trim(f.commonURL);
  std::string title = vorrel::Trim(f.commonTitle);
  // An empty title falls back to the channel URL.
  if (title.empty()) title = url;
  // The icon and picture are made relative to the IE channel file, then get forward slashes.
  const std::string icon = Slashes(ChannelReference(f.ieFile, vorrel::Trim(f.ieIcon)));
  const std::string picture = Slashes(ChannelReference(f.ieFile, vorrel::Trim(f.iePicture)));
  return "<CHANNEL" + kCRLF +                                                  //
         kTab + "HREF=" + q + XmlEscape(url) + q + " >" + kCRLF + kCRLF +     //
         kTab + "<TITLE>" + XmlEscape(title) + "</TITLE>" + kCRLF +            //
         kTab + "<LOGO " + "HREF=" + q + XmlEscape(icon) + q + " STYLE=" + q + "icon" + q + " />" + kCRLF +
         kTab + "<LOGO " + "HREF=" + q + XmlEscape(picture) + q + " STYLE=" + q + "image" + q + " />" + kCRLF +
         "</CHANNEL>";
}

std::string PCChannelText(const TPushFields& f) {
  const std::string url = vorrel::Trim(f.commonURL);
  const std::string title = vorrel::Trim(f.commonTitle);
  // noTitle puts the URL on both Title lines; the channel Title uses trimmed text, the item Title
  // below uses the raw fields.
  const bool noTitle = title.empty();
  std::string out = "<CHANNEL" + kCRLF;
  out += PCLine(1, "Title", noTitle ? url : title);
  // Abstract is left out when blank, but written untrimmed when present.
  if (!vorrel::Trim(f.description).empty()) out += PCLine(1, "Abstract", f.description);
  out += PCLine(1, "SELF", vorrel::Trim(f.pcSelf));
  out += PCLine(1, "ContentID", "0");
  out += PCLine(1, "Ratings", "(No Rating)");
  // A blank schedule defaults to Frequency "24"; otherwise the text goes in as typed.
  out += PCLine(1, "Frequency", vorrel::Trim(f.pcSchedule).empty() ? "24" : f.pcSchedule);
  out += PCLine(1, "Authenticate", "No");
  // A tab-indented '>' closes the channel's attributes before the nested ITEM.
  out += kTab + ">" + kCRLF;
  out += kTab + "<ITEM" + kCRLF;
  out += PCLine(2, "Title", noTitle ? f.commonURL : f.commonTitle);
  out += PCLine(2, "HREF", url);
  out += PCLine(2, "Type", "HTML");
  out += PCLine(2, "Show", "Channel");
  out += PCLine(2, "Precache", "Yes");
  out += PCLine(2, "Authenticate", "No");
  out += kTab + "</ITEM>" + kCRLF;
  out += "</CHANNEL>" + kCRLF;
  return out;
}

std::string IEButtonHtml(const std::string& reference) {
  return ButtonHtml("<!--This Image links to the channel information file for Internet Explorer.-->", reference,
                    "/push/addiech.gif");
}

std::string PCButtonHtml(const std::string& reference) {
  return ButtonHtml("<!--This Image links to the channel information file for pointcast.-->", reference,
                    "/push/addptch.gif");
}

std::string NetscapeButtonHtml() {
  // Unlike the other buttons it has an empty HREF and calls addMyChannel, which the NetscapeScript
  // text defines, so it works only alongside that script.
  return "<!--Clicking this image will send your channel information to Netscape NetCaster.-->" + kCRLF +
         "<A HREF=" + q + q + " onCLick=" + q + "addMyChannel();return false" + q + "><IMG SRC=" + q + kMakerSite +
         "/push/addnsch.gif" + q + " alt=" + q + "Add Channel" + q + " border=0></A>" + kCRLF;
}

// Maps the update choice to chanIntervalTime: "30 Minutes" 3, "Hour" 4, "Week" 6; any other text,
// "Day" included, gives 5.
int NetscapeInterval(const std::string& item) {
  if (item == "30 Minutes") return 3;
  if (item == "Hour") return 4;
  if (item == "Week") return 6;
  return 5;
}

std::string NetscapeScript(const TPushFields& f, const std::string& documentName) {
  const std::string url = vorrel::Trim(f.commonURL);
  std::string name = vorrel::Trim(f.commonTitle);
  if (name.empty()) name = url;
  const std::string description = vorrel::Trim(f.description);
  // The depth stands in the script as a number: an empty field gives its least value.
  const std::string depth = vorrel::Trim(f.netscapeDownload).empty() ? "1" : f.netscapeDownload;
  // cardURL stays empty without a picture; otherwise the picture is made relative to the
  // document's file URL.
  std::string cardURL;
  if (!vorrel::Trim(f.netscapePicture).empty())
    cardURL = ChannelReference(vorrel::PathToURL(documentName), f.netscapePicture);

  std::string s;
  s += "<SCRIPT LANGUAGE=\"JavaScript1.2\">" + kCRLF;
  s += "<!--" + kCRLF;
  // chanURL sits in single quotes and the others in double quotes; ScriptEscape covers both kinds.
  s += "var chanURL = '" + ScriptEscape(url) + "';" + kCRLF;
  s += "var chanName = \"" + ScriptEscape(name) + "\";" + kCRLF;
  s += "var chanDesc = \"" + ScriptEscape(description) + "\";" + kCRLF;
  s += "var chanIntervalTime = " + std::to_string(NetscapeInterval(f.netscapeUpdate)) + ";" + kCRLF;
  s += "var chanAbsoluteTime = 0;" + kCRLF;
  s += "var chanDepth =" + depth + ";" + kCRLF;
  s += Lines({"var chanActive = 1;", "var chanTopHint = screen.availTop;", "var chanLeftHint = screen.availLeft;",
              "var chanWidthHint = 600;", "var chanHeightHint = 391;"});
  // The display mode is escaped but not trimmed.
  s += "var chanMode=\"" + ScriptEscape(f.netscapeDisplay) + "\";" + kCRLF;
  s += "var chanType=\"1\";" + kCRLF;
  s += "var chanCardURL ='" + ScriptEscape(cardURL) + "';" + kCRLF;
  s += Lines({"//-->", "</SCRIPT>", "<SCRIPT LANGUAGE=\"JavaScript\">", "<!--",
              "//if browser is not Netscape 4.0 or higher, then open Netscape download page",
              "if (!((navigator.appName == 'Netscape') && (navigator.appVersion.substring(0,3) >= '4'))) "
              "needNetcaster();",
              "var getChannelObject = null;", "var addChannel = null;", "var nc = null;     //Netcaster component",
              "var ncActive = 0;  //flag for checking if Netcaster is active",
              "function needNetcaster() {  //need Communicator and/or Netcaster"});
  // Opens the download page on kBrowserMakerSite in a fixed-size popup named need_netcaster.
  s += "window.open('" + std::string(kBrowserMakerSite) + "/finder/need_netcaster.html" +
       "', 'need_netcaster','width=500,height=400,titlebar=yes,toolbar=no, location=no,directories=no,"
       "status=yes,menubar=no,scrollbars=yes');" +
       kCRLF;
  s += "}" + kCRLF + kCRLF;
  // Fixed script: netcasterSniffer checks for the netcaster component and either activates it
  // through activateNetcaster's prompt window or calls addChannelAPI, which fills a channel object
  // from the chan variables above, calls addChannel and resets ncActive.
  s += Lines({"//-->", "</SCRIPT>", "<SCRIPT>", "<!--", "function activateNetcaster() {", "\t//nc.activate();",
              "\tloadWin = window.open('', 'activating_netcaster','width=300,height=200');", "\tvar loadText =",
              "\t\t'<HTML><BODY><FORM><BR>'+",
              "\t\t'In order to add a channel to Netcaster, you first need to launch Netcaster. <P> '+",
              "\t\t'<CENTER><INPUT TYPE=\"button\" VALUE=\"Launch Netcaster!\"'+",
              "\t\t' onClick=\"window.opener.nc.activate(); window.opener.ncActive = 1;'+",
              "\t\t' document.open(); document.write(window.opener.waitText); document.close();\"></CENTER><P>'+",
              "\t\t'</FORM></BODY></HTML>';", "\tloadWin.document.open();", "\tloadWin.document.write(loadText);",
              "\tloadWin.document.close();", "}", "\tvar waitText =", "\t\t'<HTML><BODY><FORM><BR>'+",
              "\t\t'Please wait a few seconds until Netcaster finishes loading. '+",
              "\t\t'Then, try again to add the channel. '+",
              "\t\t'<'+'SCRIPT>setTimeout(\"self.close();\",15000);</'+'SCRIPT> '+", "\t\t'</FORM></BODY></HTML>';",
              "function netcasterSniffer() {  //netcaster sniffer",
              "\tif (!components[\"netcaster\"]) {  //if Netcaster not installed",
              "\t\talert(\"\\nThis page requires the Netcaster component.\");", "\t\tneedNetcaster();",
              "\t}\telse {", "\t\tnc = components[\"netcaster\"];",
              "\t\tif (nc.active == false) {  //if Netcaster not active", "\t\t\tactivateNetcaster();", "\t\t}",
              "\t\telse {", "\t\t\tncActive = 1;", "\t\t\taddChannelAPI();", "\t\t}", "\t}", "}", "//-->",
              "</SCRIPT>", "<SCRIPT LANGUAGE=\"JavaScript1.2\">", "<!--", "function addChannelAPI() {",
              "\tif (ncActive == 0) {  //if Netcaster not active", "\t\tnetcasterSniffer();", "\t}", "\telse {",
              "\t\tnc = components[\"netcaster\"];", "\t\timport nc.getChannelObject;", "\t\timport nc.addChannel;",
              "\t\tvar chan = getChannelObject();", "\t\tchan.url = chanURL;", "\t\tchan.name = chanName;",
              "\t\tchan.desc = chanDesc;", "\t\tchan.intervalTime = chanIntervalTime;",
              "\t\tchan.absoluteTime = chanAbsoluteTime;", "\t\tchan.depth = chanDepth;",
              "\t\tchan.active = chanActive;", "\t\tchan.topHint = chanTopHint;", "\t\tchan.leftHint = chanLeftHint;",
              "\t\tchan.widthHint =  chanWidthHint;", "\t\tchan.heightHint = chanHeightHint;",
              "\t\tchan.mode=chanMode;", "\t\tchan.type=chanType;          // 1 = HTTP channel; 2 = Castanet channel",
              "\t\tchan.cardURL = chanCardURL;", "\t\taddChannel(chan);", "\t}",
              "\tncActive = 0; //set flag back to 0, in case user exits Netcaster", "}", "//-->", "</SCRIPT>",
              "<SCRIPT LANGUAGE=\"JavaScript\">", "<!--", "function addMyChannel() {",
              "if ((navigator.appName == \"Netscape\") && (navigator.appVersion.substring(0,3) >= '4')) {",
              "\t\taddChannelAPI();", "\t}", "else {", "\tneedNetcaster();", "\t}", "}", "//-->", "</SCRIPT>"});
  return s;
}

}  // namespace push
