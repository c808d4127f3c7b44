/*
 * Checks the wizard's field texts before each channel kind is generated. Each Check function
 * returns the first failure it finds, as a message, the page to show and the field to point at, or
 * nullopt when everything passes. The messages share a per-channel prefix. FieldName gives a
 * widget name for a field, and AddToHistoryFront keeps a history list free of case-insensitive
 * duplicates.
 */
#include "pushwizard/model/fields.h"

#include "common/text.h"

namespace push {
namespace {

const std::string kIE = "To generate the Internet Explorer Channel Information, the ";
const std::string kPC = "To generate the PointCast Channel Information, the ";
const std::string kNetscape = "To generate the Netscape Netcaster Channel Information, the ";

}  // namespace

std::string FieldName(TField field) {
  switch (field) {
    case TField::IEFile: return "editIEFile";
    case TField::IEIcon: return "cmbIEIcon";
    case TField::IEPicture: return "cmbIEPicture";
    case TField::PCFile: return "editPCFile";
    case TField::PCSelf: return "cmbPCSelf";
    case TField::CommonURL: return "cmbCommonURL";
    case TField::CommonTitle: return "editCommonTitle";
    case TField::Description: return "editDescription";
  }
  // Reached only for a value outside the enum, and gives an empty name.
  return {};
}

bool IsMissing(const std::string& text) { return vorrel::Trim(text).empty(); }

bool IsMissingURL(const std::string& text) {
  const std::string t = vorrel::Trim(text);
  return t.empty() || t == "http://";
}

std::optional<TCheckFailure> CheckIEFields(const TPushFields& f) {
  // The checks run in order, so a missing file is reported before a missing URL.
  if (IsMissing(f.ieFile)) return TCheckFailure{kIE + "Channel File must be entered.", TPage::IE, TField::IEFile};
  if (IsMissingURL(f.commonURL))
    return TCheckFailure{kIE + "Channel URL must be entered.", TPage::Common, TField::CommonURL};
  if (IsMissingURL(f.ieIcon)) return TCheckFailure{kIE + "icon to use must be entered.", TPage::IE, TField::IEIcon};
  if (IsMissingURL(f.iePicture))
    return TCheckFailure{kIE + "picture to use must be entered.", TPage::IE, TField::IEPicture};
  return std::nullopt;
}

std::optional<TCheckFailure> CheckPCFields(const TPushFields& f) {
  if (IsMissing(f.pcFile))
    return TCheckFailure{kPC + "Channel File must be entered.", TPage::PointCast, TField::PCFile};
  if (IsMissingURL(f.commonURL))
    return TCheckFailure{kPC + "Channel URL must be entered.", TPage::Common, TField::CommonURL};
  if (IsMissingURL(f.pcSelf))
    return TCheckFailure{kPC +
                             "location where you will upload the PointCast Channel File on your server must be "
                             "entered.",
                         TPage::PointCast, TField::PCSelf};
  // The entries hold references into f, so the array lives no longer than this call.
  struct Written {
    const std::string& text;
    const char* name;
    TPage page;
    TField field;
  };
  const Written written[] = {
      {f.commonTitle, "Title", TPage::Common, TField::CommonTitle},
      {f.commonURL, "Channel URL", TPage::Common, TField::CommonURL},
      {f.description, "Description", TPage::Common, TField::Description},
      {f.pcSelf, "upload location", TPage::PointCast, TField::PCSelf},
  };
  // Any double quote, CR or LF fails, and the array order decides which is reported: a quoted
  // title comes before a multiline description.
  for (const Written& w : written)
    if (w.text.find_first_of("\"\r\n") != std::string::npos)
      return TCheckFailure{kPC + w.name +
                               " cannot hold a double quote (\") or a line break: the PointCast Channel File "
                               "writes its values between double quotes and has no way to write these.",
                           w.page, w.field};
  return std::nullopt;
}

std::optional<TCheckFailure> CheckNetscapeFields(const TPushFields& f) {
  if (IsMissingURL(f.commonURL))
    return TCheckFailure{kNetscape + "Channel URL must be entered.", TPage::Common, TField::CommonURL};
  return std::nullopt;
}

// Compares each item case-insensitively, so "Foo" is not added beside "foo"; a blank text is
// refused, and true means the text went in at the front.
bool AddToHistoryFront(vorrel::StringList& items, const std::string& text) {
  if (vorrel::Trim(text).empty()) return false;
  for (const std::string& item : items)
    if (vorrel::SameTextAscii(item, text)) return false;
  items.insert(items.begin(), text);
  return true;
}

}  // namespace push
