#pragma once
// The FORM definition that wraps the table.
#include <string>

#include "tableform/model/attributes.h"

namespace tableform {

class TCForm {
 public:
  const std::string& GetMethod() const { return method_; }
  void SetMethod(const std::string& v) { method_ = v; }
  const std::string& GetAction() const { return action_; }
  void SetAction(const std::string& v) { action_ = v; }
  const std::string& GetEncType() const { return encType_; }
  void SetEncType(const std::string& v) { encType_ = v; }
  const std::string& GetTarget() const { return target_; }
  void SetTarget(const std::string& v) { target_ = v; }

  // Attributes of the FORM tag that the editor keeps as read (NAME, ID...).
  TKeptAttributes KeptAttributes;

  // At least one attribute is set: the writer then writes the FORM tag.
  bool IsSet() const {
    return !method_.empty() || !action_.empty() || !encType_.empty() || !target_.empty() ||
           !KeptAttributes.empty();
  }

 private:
  std::string method_, action_, encType_, target_;
};

}  // namespace tableform
