#pragma once
// A link in a cell with the FONT attributes and style flags around it (its
// COLOR exactly as read, "#" included, or a colour name). The label shows
// LinkText, always underlined.
#include <string>

#include "tableform/model/attributes.h"
#include "tableform/model/bevellabel.h"
#include "tableform/model/cellobject.h"

namespace tableform {

class TURL : public TBevelLabel, public TCellObject, public TFontAttributes {
  Q_OBJECT

 public:
  explicit TURL(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::URL; }

  const std::string& GetHref() const { return href_; }
  void SetHref(const std::string& v) { href_ = v; }
  const std::string& GetTarget() const { return target_; }
  void SetTarget(const std::string& v) { target_ = v; }
  const std::string& GetLinkText() const { return linkText_; }
  void SetLinkText(const std::string& v) { linkText_ = v; }
  // NAME, REL, REV and TITLE as read; written back as read with the other
  // attributes the editor keeps (KeptAttributes).
  const std::string& GetLinkName() const { return linkName_; }
  void SetLinkName(const std::string& v) { linkName_ = v; }
  const std::string& GetRel() const { return rel_; }
  void SetRel(const std::string& v) { rel_ = v; }
  const std::string& GetRev() const { return rev_; }
  void SetRev(const std::string& v) { rev_ = v; }
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& v) { title_ = v; }
  // The style tags (FONT, B, I, ...) stand inside the A, around the link
  // text, as the page had them; else around the A.
  bool GetStyleInside() const { return styleInside_; }
  void SetStyleInside(bool v) { styleInside_ = v; }

 private:
  std::string href_, target_, linkText_, linkName_, rel_, rev_, title_;
  bool styleInside_ = false;
};

}  // namespace tableform
