#include "tableform/html/pictureloader.h"

#include <QImage>
#include <QPointer>
#include <QThread>
#include <algorithm>

#include "platform/files.h"
#include "platform/pictures/picture.h"
#include "tableform/html/picturefiles.h"
#include "tableform/html/reader_p.h"
#include "tableform/model/imagecontrol.h"

namespace tableform {

namespace {

// What the header is read from: a JPEG's size may follow a thumbnail in its
// EXIF block (at most 64 KB).
constexpr std::size_t kHeaderBytes = 128 * 1024;

// The size the picture in `file` shows at within `fit`; false when the file
// holds no picture that can be read. `known` is false when the part read did
// not give the size but the file goes on.
bool ShownSize(const std::string& file, QSize fit, QSize& shown, bool& known) {
  try {
    if (!platform::FileExists(file)) return false;
    platform::FileReader in(file);
    std::string head(std::min(in.size(), kHeaderBytes), '\0');
    head.resize(in.ReadStart(head.data(), head.size()));
    try {
      shown = platform::FittedPictureSize(platform::ProbePictureSize(head), fit);
      known = true;
    } catch (const platform::EPictureTooLarge&) {
      return false;
    } catch (const platform::EPictureError&) {
      if (head.size() >= in.size()) return false;
      known = false;  // the decoder reads on
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

TPictureLoader::TPictureLoader(int threads) {
  if (threads <= 0) threads = std::clamp(QThread::idealThreadCount() - 1, 1, 6);
  pool_.setMaxThreadCount(threads);
}

TPictureLoader::~TPictureLoader() {
  pool_.clear();
  pool_.waitForDone();
  // The results handed over and not yet taken go with receiver_.
}

void TPictureLoader::Load(TImageControl& control, const std::string& file) {
  const QSize fit = ShownPictureBound(control);
  QSize shown;
  bool known = false;
  if (file.empty() || !ShownSize(file, fit, shown, known)) {
    control.ShowBrokenImage();
    return;
  }
  const TImageControl::Ticket ticket =
      control.AwaitPicture(known ? shown : QSize(TImageControl::BrokenWidth, TImageControl::BrokenHeight));
  ++pending_;
  QPointer<TImageControl> target(&control);
  pool_.start([this, target, ticket, file, fit] {
    QImage image;
    bool read = false;
    try {
      if (ticket->load()) read = ReadPictureFile(file, image, fit);
    } catch (...) {
      read = false;  // shown as the broken picture
    }
    QMetaObject::invokeMethod(
        &receiver_,
        [this, target, ticket, image = std::move(image), read] {
          std::function<void()> take = [this, target, ticket, image, read] {
            if (!target || !target->Awaits(ticket)) return;
            const QSize before = target->size();
            if (read)
              target->SetPicture(image);
            else
              target->ShowBrokenImage();
            resized_ = resized_ || target->size() != before;
            Tell();
          };
          --pending_;
          if (holding_)
            held_.push_back(std::move(take));
          else
            take();
        },
        Qt::QueuedConnection);
  });
}

void TPictureLoader::Tell() {
  if (telling_) return;
  // Once for all the pictures that came back together.
  telling_ = true;
  QMetaObject::invokeMethod(
      &receiver_,
      [this] {
        telling_ = false;
        const bool resized = resized_;
        resized_ = false;
        if (Shown) Shown(resized);
      },
      Qt::QueuedConnection);
}

void TPictureLoader::Hold(bool hold) {
  holding_ = hold;
  if (hold) return;
  std::vector<std::function<void()>> held;
  held.swap(held_);
  for (const std::function<void()>& take : held) take();
}

}  // namespace tableform
