/*
 * Runs Finish against a host editor reached through automation calls. GenerateChannels first makes
 * sure the host has a saved document. Then, for each chosen client, it runs that client's
 * generator, which checks the fields and, for IE and PointCast, writes the channel file, and it
 * gathers that client's button HTML. Only after every generator succeeds does it insert the HTML
 * at the host's cursor and, for Netscape, the script into the head. Any failure is shown in a
 * message box and ends the run with false.
 */
#include "pushwizard/model/generate.h"

#include "common/paths.h"
#include "common/text.h"
#include "platform/dialogs.h"
#include "platform/programstart.h"
#include "pushwizard/model/channeltexts.h"

namespace push {
namespace {

void ShowError(const std::string& text) { platform::MessageDlg(text, platform::MsgDlgType::Error, platform::mbOK); }

// Answers true when the check passed. Otherwise it shows the message, hands the failure's page and
// field to the view, and answers false.
bool Checked(const std::optional<TCheckFailure>& failure, TFinishView& view) {
  if (!failure) return true;
  ShowError(failure->message);
  view.GoToField(failure->page, failure->field);
  return false;
}

bool WriteChannelFile(const std::string& fileField, const std::string& text) {
  // Once a termination signal has come, Finish stops before its next file.
  if (platform::TerminationSignal()) return false;
  // The path written to, and the one named in any message, is vorrel::URLToPath of the field as
  // typed.
  const std::string path = vorrel::URLToPath(fileField);
  try {
    vorrel::WriteStringToFile(path, text);
  } catch (const std::exception& e) {
    ShowError(WriteFailureMessage(path, e.what()));
    return false;
  }
  return true;
}

// Restores the default cursor however Finish ends.
struct Hourglass {
  Hourglass() { vorrel::HourglassCursor(); }
  ~Hourglass() { vorrel::NormalCursor(); }
};

}  // namespace

std::string WriteFailureMessage(const std::string& path, const std::string& reason) {
  return "The channel file " + path + " could not be written: " + reason;
}

bool GenerateIECode(const TPushFields& f, TFinishView& view) {
  if (!Checked(CheckIEFields(f), view)) return false;
  return WriteChannelFile(f.ieFile, IEChannelText(f));
}

bool GeneratePCCode(const TPushFields& f, TFinishView& view) {
  if (!Checked(CheckPCFields(f), view)) return false;
  return WriteChannelFile(f.pcFile, PCChannelText(f));
}

std::string GenerateNetscapeCode(const TPushFields& f, const std::string& documentName, TFinishView& view) {
  if (!Checked(CheckNetscapeFields(f), view)) return "error";
  return NetscapeScript(f, documentName);
}

bool GenerateChannels(platform::AutomationObject* host, const TPushFields& f, const TClients& clients,
                      TFinishView& view) {
  // Constructed first, so its destructor restores the cursor on every return and throw below.
  Hourglass busy;
  // A failing host call is shown and ends Finish: the window stays open with
  // the user's entries rather than closing as if all went in.
  std::string documentName;
  try {
    if (!host) throw platform::EOleError("No link with the host editor.");
    // With no document open, the host is asked for a new one, so that CurrentDocName has a
    // document to name.
    if (host->call("IsOpenDoc", {}).toString() == "false") host->call("OpenNewFile", {});
    documentName = host->call("CurrentDocName", {}).toString();
    const std::string trimmed = vorrel::Trim(documentName);
    // A blank name, or "error", ends the run before any file is written: the user is told to save,
    // the host's save is forced, and false leaves the window open so Finish can be pressed again.
    if (trimmed == "error" || trimmed.empty()) {
      platform::MessageDlg(kSaveFirstMessage, platform::MsgDlgType::Information, platform::mbOK);
      view.MinimiseApplication();
      // The application is restored even when ForceSave throws; the exception is then rethrown to
      // the outer handler, which shows it.
      try {
        host->call("ForceSave", {});
      } catch (...) {
        view.RestoreApplication();
        throw;
      }
      view.RestoreApplication();
      return false;
    }
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }

  std::string html, script;
  // Each client's button links to its channel file by a reference made from this document's
  // location.
  const std::string documentURL = vorrel::PathToURL(documentName);
  if (clients.ie) {
    // Generators run in the order IE, PointCast, Netscape, and each runs only if its client is
    // chosen. A failure returns at once, so a file written by an earlier client stays on disk
    // while nothing reaches the host.
    if (!GenerateIECode(f, view)) return false;
    html += IEButtonHtml(ChannelReference(documentURL, f.ieFile));
  }
  if (clients.pointCast) {
    if (!GeneratePCCode(f, view)) return false;
    html += PCButtonHtml(ChannelReference(documentURL, f.pcFile));
  }
  if (clients.netscape) {
    script = GenerateNetscapeCode(f, documentName, view);
    if (script == "error") return false;
    html += NetscapeButtonHtml();
  }

  // The host's text is changed only here, after every chosen generator has passed.
  try {
    host->call("puttextatCursor", {platform::Variant(html)});
    // The script is sent only when Netscape is chosen; otherwise it stays empty.
    if (clients.netscape) host->call("puttextHead", {platform::Variant(script)});
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }
  return true;
}

}  // namespace push
