#pragma once
// A picture in a cell, optionally inside a link.
#include <string>

#include "tableform/model/cellobject.h"
#include "tableform/model/imagecontrol.h"

namespace tableform {

class THTMLImage : public TImageControl, public TCellObject {
  Q_OBJECT

 public:
  explicit THTMLImage(QWidget* parent = nullptr);
  ObjectKind Kind() const override { return ObjectKind::HTMLImage; }

  // The file the picture was loaded from.
  const std::string& GetLocalFile() const { return localFile_; }
  void SetLocalFile(const std::string& v) { localFile_ = v; }
  // SRC as it will be written; while it equals LocalFile (and is not the
  // SRC the page gave) the writer makes it a URL first.
  const std::string& GetSrc() const { return src_; }
  void SetSrc(const std::string& v) { src_ = v; }
  // SRC as the page gave it; empty for a picture the user added.
  const std::string& GetSrcAsRead() const { return srcAsRead_; }
  void SetSrcAsRead(const std::string& v) { srcAsRead_ = v; }
  // HREF of a link around the picture; empty means no link.
  const std::string& GetHref() const { return href_; }
  void SetHref(const std::string& v) { href_ = v; }
  // Text after the picture inside the link.
  const std::string& GetLinkText() const { return linkText_; }
  void SetLinkText(const std::string& v) { linkText_ = v; }
  // ALIGN as read; not written back.
  const std::string& GetParsedAlign() const { return parsedAlign_; }
  void SetParsedAlign(const std::string& v) { parsedAlign_ = v; }
  const std::string& GetAlt() const { return alt_; }
  void SetAlt(const std::string& v) { alt_ = v; }
  int GetBorder() const { return border_; }
  void SetBorder(int v) { border_ = v; }
  int GetImgHeight() const { return imgHeight_; }
  void SetImgHeight(int v) { imgHeight_ = v; }
  int GetImgWidth() const { return imgWidth_; }
  void SetImgWidth(int v) { imgWidth_ = v; }
  int GetHSpace() const { return hSpace_; }
  void SetHSpace(int v) { hSpace_ = v; }
  int GetVSpace() const { return vSpace_; }
  void SetVSpace(int v) { vSpace_ = v; }
  bool GetIsMap() const { return isMap_; }
  void SetIsMap(bool v) { isMap_ = v; }
  // USEMAP as read; not written back.
  const std::string& GetUseMap() const { return useMap_; }
  void SetUseMap(const std::string& v) { useMap_ = v; }
  // ALIGN as chosen in the image dialog; the ALIGN that is written.
  const std::string& GetImgAlign() const { return imgAlign_; }
  void SetImgAlign(const std::string& v) { imgAlign_ = v; }
  // Attributes of the A tag around the picture that the editor keeps as read.
  TKeptAttributes LinkAttributes;

 private:
  std::string localFile_, src_, srcAsRead_, href_, linkText_, parsedAlign_, alt_;
  int border_ = -1, imgHeight_ = -1, imgWidth_ = -1, hSpace_ = -1, vSpace_ = -1;
  bool isMap_ = false;
  std::string useMap_, imgAlign_;
};

}  // namespace tableform
