#pragma once
// The ten text effects: their pages, classes, start speeds and own fields,
// and the class files the applets need beside a page.
#include <string>
#include <vector>

namespace textapplets {

// A field of an effect page: its control, start text and the parameter it
// is written as.
struct EffectField {
  std::string control;
  std::string startValue;
  std::string param;
};

struct EffectPage {
  std::string caption;    // the tab's text
  std::string className;  // the applet class, the page's hint
  int startSpeed;
  std::vector<EffectField> fields;  // digits-only edits, in the order written
};

// In tab order; Bounce first.
const std::vector<EffectPage>& EffectPages();
const EffectPage* FindEffect(const std::string& className);

// The check boxes of two pages.
inline constexpr const char* kCreditsCenter = "chkCreditsCenter";
inline constexpr const char* kJumpmanRandom = "chkJumpmanRandom";

// The 13 class files, effect and shared, in the order they are listed; the
// same names are zipped into the carried archive.
const std::vector<std::string>& EffectClassFiles();
// The classes every effect needs besides its own (those of the list that
// belong to no effect), in the order listed.
const std::vector<std::string>& SharedClassFiles();
std::string ClassFileName(const std::string& className);

}  // namespace textapplets
