#pragma once
// The info channel between the regions and the main window: a word that a
// region writes runs the window's handler at once, before the write returns,
// also from inside that handler. Writing the word that is already there is
// no change and runs nothing. Two numbers travel beside the word: the answer
// to "MOVE" (the picture's origin) and the point of a "MISS".
#include <functional>
#include <string>

namespace imagemap {

class TInfoChannel {
 public:
  // The window's handler of a changed word.
  std::function<void()> OnChange;

  const std::string& Text() const { return text_; }
  void SetText(const std::string& word) {
    if (word == text_) return;
    text_ = word;
    if (OnChange) OnChange();
  }
  // Empties the word first, so that the next write is always seen.
  void Write(const std::string& word) {
    SetText("");
    SetText(word);
  }

  int XPos = 0;
  int YPos = 0;

 private:
  std::string text_;
};

}  // namespace imagemap
