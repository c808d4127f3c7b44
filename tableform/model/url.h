#pragma once
// A link in a cell with the FONT attributes and style flags around it. The
// label shows LinkText, always underlined.
#include <string>

#include "tableform/model/bevellabel.h"
#include "tableform/model/cellobject.h"

namespace tableform {

class TURL : public TBevelLabel, public TCellObject {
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
  // NAME, REL, REV and TITLE as read; not written back.
  const std::string& GetLinkName() const { return linkName_; }
  void SetLinkName(const std::string& v) { linkName_ = v; }
  const std::string& GetRel() const { return rel_; }
  void SetRel(const std::string& v) { rel_ = v; }
  const std::string& GetRev() const { return rev_; }
  void SetRev(const std::string& v) { rev_ = v; }
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& v) { title_ = v; }
  const std::string& GetFace() const { return face_; }
  void SetFace(const std::string& v) { face_ = v; }
  const std::string& GetHTMLSize() const { return htmlSize_; }
  void SetHTMLSize(const std::string& v) { htmlSize_ = v; }
  bool GetBold() const { return bold_; }
  void SetBold(bool v) { bold_ = v; }
  bool GetBlink() const { return blink_; }
  void SetBlink(bool v) { blink_ = v; }
  bool GetItalic() const { return italic_; }
  void SetItalic(bool v) { italic_ = v; }
  bool GetSub() const { return sub_; }
  void SetSub(bool v) { sub_ = v; }
  bool GetSup() const { return sup_; }
  void SetSup(bool v) { sup_ = v; }
  bool GetBig() const { return big_; }
  void SetBig(bool v) { big_ = v; }
  bool GetEm() const { return em_; }
  void SetEm(bool v) { em_ = v; }
  bool GetSmall() const { return small_; }
  void SetSmall(bool v) { small_ = v; }
  bool GetStrong() const { return strong_; }
  void SetStrong(bool v) { strong_ = v; }
  // COLOR exactly as read, its "#" included (or a colour name); written as it stands.
  const std::string& GetHTMLColor() const { return htmlColor_; }
  void SetHTMLColor(const std::string& v) { htmlColor_ = v; }

 private:
  std::string href_, target_, linkText_, linkName_, rel_, rev_, title_, face_, htmlSize_;
  bool bold_ = false, blink_ = false, italic_ = false, sub_ = false, sup_ = false, big_ = false,
       em_ = false, small_ = false, strong_ = false;
  std::string htmlColor_;
};

}  // namespace tableform
