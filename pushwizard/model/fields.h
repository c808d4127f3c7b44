#pragma once
// The texts of the wizard's fields as the generators read them, the checks
// that a client's fields are filled in, and the fixed addresses.
#include <optional>
#include <string>

#include "common/text.h"
#include "pushwizard/model/flow.h"

namespace push {

// The maker's web site (defaults, button pictures) and the browser maker's
// site (the Netcaster download page).
inline constexpr const char* kMakerSite = "http://www.example.com";
inline constexpr const char* kBrowserMakerSite = "http://www.example.net";

// Every field as typed, untrimmed; the generators trim where they must.
struct TPushFields {
  std::string ieFile;       // editIEFile: a file URL or a path
  std::string ieIcon;       // cmbIEIcon
  std::string iePicture;    // cmbIEPicture
  std::string pcFile;       // editPCFile
  std::string pcSelf;       // cmbPCSelf
  std::string pcSchedule;   // editPCSchedule, hours
  std::string netscapeDisplay = "webtop";  // cmbNetscapeDisplay
  std::string netscapeDownload = "1";      // editNetscapeDownload, levels
  std::string netscapeUpdate = "Day";      // cmbNetscapeUpdate's chosen item
  std::string netscapePicture;             // cmbNetscapePicture
  std::string commonTitle;  // editCommonTitle
  std::string commonURL;    // cmbCommonURL
  std::string description;  // editDescription
};

// The fields a check can send the user back to.
enum class TField { IEFile, IEIcon, IEPicture, PCFile, PCSelf, CommonURL, CommonTitle, Description };
// The objectName of a field's control ("editIEFile", ...).
std::string FieldName(TField field);

// A field is missing when it is blank; a URL field also when it is just "http://".
bool IsMissing(const std::string& text);
bool IsMissingURL(const std::string& text);

// A failed check: the message and where the user goes to mend it.
struct TCheckFailure {
  std::string message;
  TPage page;
  TField field;
  bool operator==(const TCheckFailure&) const = default;
};

// The checks of each generator, in their order; nothing when all pass. The
// PointCast file writes its values between double quotes, escaping nothing:
// after its missing fields, a field whose text it writes is refused when it
// holds a double quote or a line break, which that file cannot carry.
std::optional<TCheckFailure> CheckIEFields(const TPushFields& f);
std::optional<TCheckFailure> CheckPCFields(const TPushFields& f);
std::optional<TCheckFailure> CheckNetscapeFields(const TPushFields& f);

// Leaving a history field adds its text, untrimmed, as the first entry,
// unless it is blank or already listed (ASCII case ignored). Answers whether
// the list changed.
bool AddToHistoryFront(vorrel::StringList& items, const std::string& text);

}  // namespace push
