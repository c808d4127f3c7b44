#include "common/ui/editkeys.h"

#include "platform/errors.h"
#include "common/paths.h"

namespace vorrel {
namespace {

constexpr char kBackspace = 8;

bool isDigit(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

// True when the text plus the key is a number above max. A text that is no
// whole number passes; a run of digits too long for an integer is above any max.
bool aboveMax(const std::string& candidate, int max) {
  try {
    return StrToInt(candidate) > max;
  } catch (const EConvertError&) {
    std::size_t i = (!candidate.empty() && (candidate[0] == '+' || candidate[0] == '-')) ? 1 : 0;
    if (i == candidate.size() || candidate[0] == '-') return false;
    for (; i < candidate.size(); ++i)
      if (candidate[i] < '0' || candidate[i] > '9') return false;
    return true;
  }
}

}  // namespace

TEditKeyOutcome FilterEditKey(const TEditKeyRules& rules, const TEditState& state, const std::string& key) {
  TEditKeyOutcome out;
  out.typeInto = state;
  if (key.empty()) return out;
  const bool backspace = key.size() == 1 && key[0] == kBackspace;

  if (rules.numericOnly) {
    const TKeyFilter filter = rules.numericFilter ? rules.numericFilter : NumericKeyFilter;
    if (key.size() != 1 || filter(key[0]) == 0) return out;
    if (key == "." && (!rules.allowDecimal || state.text.find('.') != std::string::npos)) return out;
    if (!backspace) {
      std::string base = state.text;
      if (rules.edition == TVorrEditEdition::Edition13) {
        if (state.selLength > 0 && isDigit(key)) out.typeInto = TEditState{};
        base = out.typeInto.text;
      } else {
        const std::size_t point = state.text.find('.');
        if (point != std::string::npos && int(state.text.size() - point - 1) >= rules.decimalPlaces) return out;
        // A digit over a selection takes the selected characters' place, so
        // the limit is checked on the text without them.
        if (rules.max > 0 && state.selLength > 0 && isDigit(key))
          base = state.text.substr(0, std::size_t(state.selStart)) +
                 state.text.substr(std::size_t(state.selStart + state.selLength));
      }
      if (rules.max > 0 && aboveMax(base + key, rules.max)) {
        out.typeInto = state;  // a refused key leaves the text as it was
        return out;
      }
    }
  }

  out.reachedLists = true;
  if (!backspace) {
    if (rules.blockChars.find(key) != std::string::npos ||
        (!rules.allowChars.empty() && rules.allowChars.find(key) == std::string::npos)) {
      out.typeInto = state;
      return out;
    }
  }
  out.accepted = true;
  return out;
}

std::string ApplyEditMin(const std::string& text, int min) {
  if (min <= 0 || text.empty()) return text;
  return StrToInt(text) < min ? std::to_string(min) : text;
}

int EditAsInteger(const std::string& text) { return StrToIntDefault(text, 0); }

}  // namespace vorrel
