#pragma once
// A run of text in a cell with its FONT attributes and style flags. The
// label's caption is the text that is written.
#include <string>

#include "tableform/model/bevellabel.h"
#include "tableform/model/cellobject.h"

namespace tableform {

class THTMLText : public TBevelLabel, public TCellObject {
  Q_OBJECT

 public:
  explicit THTMLText(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::Text; }

  const std::string& GetFace() const { return face_; }
  void SetFace(const std::string& v) { face_ = v; }
  // SIZE as written: "1" to "7", or "+n"/"-n" relative to 3.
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
  bool GetUnderline() const { return underline_; }
  void SetUnderline(bool v) { underline_ = v; }
  bool GetBig() const { return big_; }
  void SetBig(bool v) { big_ = v; }
  bool GetEm() const { return em_; }
  void SetEm(bool v) { em_ = v; }
  bool GetSmall() const { return small_; }
  void SetSmall(bool v) { small_ = v; }
  bool GetStrong() const { return strong_; }
  void SetStrong(bool v) { strong_ = v; }
  // State of the text dialog's small-capitals button; never written as HTML.
  bool GetSmallCaps() const { return smallCaps_; }
  void SetSmallCaps(bool v) { smallCaps_ = v; }
  // COLOR: six hexadecimal digits without "#"; empty when not set.
  const std::string& GetHTMLColor() const { return htmlColor_; }
  void SetHTMLColor(const std::string& v) { htmlColor_ = v; }

 private:
  std::string face_, htmlSize_;
  bool bold_ = false, blink_ = false, italic_ = false, sub_ = false, sup_ = false,
       underline_ = false, big_ = false, em_ = false, small_ = false, strong_ = false,
       smallCaps_ = false;
  std::string htmlColor_;
};

}  // namespace tableform
