#pragma once
// Pictures of a table being read, decoded on worker threads so that the
// window keeps painting and answering while large pictures load. Each
// picture's size is read from its file's header at once, so that its
// control takes the size the picture will show at and the table is laid out
// once; the control draws a frame of that size until its picture comes.
#include <QObject>
#include <QThreadPool>
#include <functional>
#include <string>
#include <vector>

namespace tableform {

class TImageControl;

class TPictureLoader {
 public:
  // `threads` decode at once; 0 takes one less than the processors, 1 to 6.
  explicit TPictureLoader(int threads = 0);
  // Drops every picture not yet shown and waits for the decodes under way.
  ~TPictureLoader();
  TPictureLoader(const TPictureLoader&) = delete;
  TPictureLoader& operator=(const TPictureLoader&) = delete;

  // Loads the picture file into the control as ShowPictureFile does, the
  // decoding on a worker: a file that is no regular file, or whose header
  // names no picture that can be read, shows the broken picture at once;
  // otherwise the control waits (TImageControl::AwaitPicture) and shows the
  // picture, or the broken one when the decoding fails, once it comes back
  // to this thread's event loop. A control freed, or given another picture,
  // before then never sees it, and a decode it no longer waits for is
  // skipped.
  void Load(TImageControl& control, const std::string& file);

  // Told once after each batch of pictures shown; `resized` when one of them
  // changed its control's size (a picture that failed, or one whose header
  // did not give its size), so that the table is laid out again.
  std::function<void(bool resized)> Shown;

  // Pictures asked for that have not come back yet (shown, held or dropped).
  int Pending() const { return pending_; }

  // While held, pictures that come back wait; Hold(false) shows them. The
  // window holds them while it loads a table, whose loading window lets
  // events through between the steps that lay the table out.
  void Hold(bool hold);

 private:
  void Tell();

  QObject receiver_;  // on this thread: the workers hand their results to it
  QThreadPool pool_;
  int pending_ = 0;
  bool resized_ = false;
  bool telling_ = false;
  bool holding_ = false;
  std::vector<std::function<void()>> held_;
};

}  // namespace tableform
