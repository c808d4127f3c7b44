#pragma once
// The picture control of the table canvas (pictures and image inputs): shows
// its picture at its top left and sizes itself to a picture it loads.
#include <atomic>
#include <memory>
#include <string>

#include <QImage>
#include <QWidget>

#include "tableform/model/canvascontrol.h"

namespace tableform {

class TImageControl : public QWidget, public TControlEvents {
  Q_OBJECT

 public:
  explicit TImageControl(QWidget* parent = nullptr);

  const QImage& Picture() const { return picture_; }
  // Takes the picture and sizes the control to it. Pictures are read from
  // files by ShowPictureFile (tableform/html/picturefiles.h).
  void SetPicture(const QImage& picture);
  // The control's stand-in for a picture that cannot be found: the bitmap
  // resource "BROKENIMAGE" drawn at the top left, the control 25 by 28 pixels.
  void ShowBrokenImage();

  // A picture being decoded elsewhere (TPictureLoader): the control takes
  // the size the picture will show at and draws a frame of that size until
  // the picture comes. The ticket answered reads true for as long as the
  // control waits for that picture: any picture set (or the broken one, or
  // another wait) and the control's end make it false, so that a decode
  // nobody waits for any more is skipped and its result dropped.
  using Ticket = std::shared_ptr<std::atomic<bool>>;
  Ticket AwaitPicture(QSize size);
  bool Awaits(const Ticket& ticket) const { return ticket && ticket == awaiting_; }
  bool Awaiting() const { return bool(awaiting_); }
  ~TImageControl() override;

  static constexpr int BrokenWidth = 25;
  static constexpr int BrokenHeight = 28;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void StopWaiting();

  QImage picture_;
  Ticket awaiting_;
};

}  // namespace tableform
