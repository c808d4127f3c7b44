#pragma once
// Finish: makes sure the host has a saved document, writes the chosen
// clients' channel files, and inserts the button HTML at the host's caret
// and the Netcaster script into the document's head. Messages go through
// the dialogs seam; what Finish does to the window goes through TFinishView.
#include <string>

#include "platform/automation.h"
#include "pushwizard/model/fields.h"

namespace push {

inline constexpr const char* kSaveFirstMessage =
    "Before compiling, you need to save your current HTML document within Brannic, so that relative "
    "references can be created.";

// What Finish asks of the window.
class TFinishView {
 public:
  virtual ~TFinishView() = default;
  // A check failed: Next reads "Next &>>" again, the page shows and the field has the focus.
  virtual void GoToField(TPage page, TField field) = 0;
  // Around the host's save prompt, so the host's window is in front.
  virtual void MinimiseApplication() {}
  virtual void RestoreApplication() {}
};

// The message shown when a channel file cannot be written.
std::string WriteFailureMessage(const std::string& path, const std::string& reason);

// Each generator checks its fields (a failed check shows its message, sends
// the user to the field and answers false) and writes its file to the path
// of the file field (a failed write shows WriteFailureMessage and answers false).
bool GenerateIECode(const TPushFields& f, TFinishView& view);
bool GeneratePCCode(const TPushFields& f, TFinishView& view);
// The Netcaster script, or "error" after a failed check.
std::string GenerateNetscapeCode(const TPushFields& f, const std::string& documentName, TFinishView& view);

// The whole of Finish; true when everything reached the host, so the window
// may close. Any failure is shown and answers false; files written by an
// earlier generator of the same run stay.
bool GenerateChannels(platform::AutomationObject* host, const TPushFields& f, const TClients& clients,
                      TFinishView& view);

}  // namespace push
