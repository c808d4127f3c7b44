#pragma once
// Attribute sets that several model classes carry alike, each held once here:
// the table, its rows and its cells share ALIGN, VALIGN and four colours; the
// table and its cells share WIDTH and HEIGHT; texts and links share their
// FONT attributes and style flags; text and password boxes, and check boxes
// and radio buttons, share their fields. Integers hold -1 for not set, texts
// are empty when not set; colours are six hexadecimal digits without "#" (or
// a colour name as read).
#include <string>
#include <vector>

#include "common/htmltag.h"

namespace tableform {

// The attributes of an element that the editor does not edit (CLASS, ID,
// STYLE, TITLE, event handlers...) and those whose value it cannot hold
// (WIDTH="100px"), as they were read: names, values, quotes and character
// references as written. They are written after the attributes the editor
// writes, each only when the editor writes no attribute of its name.
// Spellings holds, as read, the attributes the editor writes itself (and a
// text's or a link's FONT, a list's options): a value it writes that reads
// as one of them is written in that spelling, so that a value left as it was
// keeps the page's bytes ("&copy;" stays "&copy;").
struct TKeptAttributes : std::vector<vorrel::HTMLAttribute> {
  using std::vector<vorrel::HTMLAttribute>::vector;
  TKeptAttributes(std::vector<vorrel::HTMLAttribute> kept) : vector(std::move(kept)) {}
  std::vector<vorrel::HTMLAttribute> Spellings;
};

// ALIGN, VALIGN, BGCOLOR, BORDERCOLOR, BORDERCOLORLIGHT, BORDERCOLORDARK.
class TBoxAttributes {
 public:
  const std::string& GetAlign() const { return align_; }
  void SetAlign(const std::string& v) { align_ = v; }
  const std::string& GetVAlign() const { return vAlign_; }
  void SetVAlign(const std::string& v) { vAlign_ = v; }
  const std::string& GetBgColor() const { return bgColor_; }
  void SetBgColor(const std::string& v) { bgColor_ = v; }
  const std::string& GetBorderColor() const { return borderColor_; }
  void SetBorderColor(const std::string& v) { borderColor_ = v; }
  const std::string& GetBorderColorLight() const { return borderColorLight_; }
  void SetBorderColorLight(const std::string& v) { borderColorLight_ = v; }
  const std::string& GetBorderColorDark() const { return borderColorDark_; }
  void SetBorderColorDark(const std::string& v) { borderColorDark_ = v; }

 private:
  std::string align_, vAlign_, bgColor_, borderColor_, borderColorLight_, borderColorDark_;
};

// WIDTH and HEIGHT, each with its pixel flag: true for pixels, false for percent.
class TSizeAttributes {
 public:
  int GetWidth() const { return width_; }
  void SetWidth(int v) { width_ = v; }
  bool GetWidthInPixels() const { return widthInPixels_; }
  void SetWidthInPixels(bool v) { widthInPixels_ = v; }
  int GetHeight() const { return height_; }
  void SetHeight(int v) { height_ = v; }
  bool GetHeightInPixels() const { return heightInPixels_; }
  void SetHeightInPixels(bool v) { heightInPixels_ = v; }

 private:
  int width_ = -1;
  bool widthInPixels_ = true;
  int height_ = -1;
  bool heightInPixels_ = true;
};

// The FONT tag (FACE, SIZE, COLOR) and the style elements around a text or a
// link. A text adds its underline flag; a link is always underlined.
class TFontAttributes {
 public:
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
  bool GetBig() const { return big_; }
  void SetBig(bool v) { big_ = v; }
  bool GetEm() const { return em_; }
  void SetEm(bool v) { em_ = v; }
  bool GetSmall() const { return small_; }
  void SetSmall(bool v) { small_ = v; }
  bool GetStrong() const { return strong_; }
  void SetStrong(bool v) { strong_ = v; }
  // COLOR: a text keeps six hexadecimal digits without "#"; a link keeps the
  // value exactly as read, its "#" included.
  const std::string& GetHTMLColor() const { return htmlColor_; }
  void SetHTMLColor(const std::string& v) { htmlColor_ = v; }

 private:
  std::string face_, htmlSize_;
  bool bold_ = false, blink_ = false, italic_ = false, sub_ = false, sup_ = false, big_ = false,
       em_ = false, small_ = false, strong_ = false;
  std::string htmlColor_;
};

// NAME, VALUE, SIZE and MAXLENGTH of a text or password box.
class TTextInputFields {
 public:
  const std::string& GetHTMLName() const { return htmlName_; }
  void SetHTMLName(const std::string& v) { htmlName_ = v; }
  const std::string& GetHTMLValue() const { return htmlValue_; }
  void SetHTMLValue(const std::string& v) { htmlValue_ = v; }
  const std::string& GetHTMLSize() const { return htmlSize_; }
  void SetHTMLSize(const std::string& v) { htmlSize_ = v; }
  const std::string& GetHTMLMaxLength() const { return htmlMaxLength_; }
  void SetHTMLMaxLength(const std::string& v) { htmlMaxLength_ = v; }

 private:
  std::string htmlName_, htmlValue_, htmlSize_, htmlMaxLength_;
};

// NAME, VALUE and CHECKED of a check box or radio button.
class TCheckFields {
 public:
  const std::string& GetHTMLName() const { return htmlName_; }
  void SetHTMLName(const std::string& v) { htmlName_ = v; }
  const std::string& GetHTMLValue() const { return htmlValue_; }
  void SetHTMLValue(const std::string& v) { htmlValue_ = v; }
  bool GetHTMLChecked() const { return htmlChecked_; }
  void SetHTMLChecked(bool v) { htmlChecked_ = v; }

 private:
  std::string htmlName_, htmlValue_;
  bool htmlChecked_ = false;
};

}  // namespace tableform
