#pragma once
// The image-weight wizard's window: choose pages, see the weight of their
// pictures and the download time, then write smaller pictures and rewritten
// pages into an output folder.
#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/gradientform.h"
#include "imageweight/model/bustrun.h"
#include "imageweight/model/picturelist.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace vorrel { class TMouseTrackBar; }

namespace imageweight {

inline constexpr const char* kWizardCaption = "Skellet - v1.02";
inline constexpr const char* kPagesFilter = "HTML Files|*.html;*.htm|All Files|*.*";

class TSkellet : public vorrel::TGradientForm, public BustSink {
  Q_OBJECT
 public:
  explicit TSkellet(QWidget* parent = nullptr);
  ~TSkellet() override;

  void NextButtClick();
  void BackButtClick();
  void btnHelpClick();
  void btnLoadFilesClick();
  void btnClearClick();
  void btnDeleteClick();
  void lstFilestoBustClick(int row);
  void btnSaveBustedFilesClick();
  void compress();

  int PageIndex() const;  // 0-based
  const PictureList& List() const { return list_; }
  const std::vector<std::string>& Pages() const { return pages_; }
  std::string BaseFolder() const { return base_; }

 private:
  void BuildWindow();
  QWidget* NewPage(const char* name, bool picture);
  void ShowPage(int index);
  void AfterNext();
  void LoadPages(std::vector<std::string> pages);
  void SetBaseFolder();
  void ShowList(std::int64_t total);
  // Runs the work on a thread of its own while the window keeps painting,
  // its buttons waiting (ButtonsWait); answers when the work is done.
  void AwayFromWindow(const std::function<void()>& work);
  void RefreshList();
  void ShowTotals(std::int64_t total);
  BustSettings Settings() const;
  void StartRun();
  void ShowResults();
  void FinishManual();
  void ShowCurrentPicture();
  void Processing(const std::string& reference) override;
  void Rewriting(const std::string& page) override;
  // The buttons and the page list, which wait while a run or a listing works.
  std::vector<QWidget*> Buttons() const;

  // While a run or a listing works: the buttons disabled and the hourglass
  // shown, then both as they were, and the focus back where it was.
  class ButtonsWait {
   public:
    explicit ButtonsWait(TSkellet& wizard);
    ~ButtonsWait();

   private:
    TSkellet& wizard_;
    std::vector<bool> enabled_;
    QPointer<QWidget> focus_;
  };

  PictureList list_;
  std::vector<std::string> pages_;
  std::string base_;
  std::unique_ptr<BustRun> run_;
  QElapsedTimer rewriteClock_;

  QStackedWidget* pages_control_ = nullptr;
  QPushButton* btnHelp_ = nullptr;
  QPushButton* CancelButt_ = nullptr;
  QPushButton* BackButt_ = nullptr;
  QPushButton* NextButt_ = nullptr;
  QPushButton* FinishButt_ = nullptr;
  QPushButton* btnLoadFiles_ = nullptr;
  QPushButton* btnClear_ = nullptr;
  QPushButton* btnDelete_ = nullptr;
  QLabel* lblBaseDir_ = nullptr;
  QListWidget* lstFilestoBust_ = nullptr;
  QSpinBox* txtMinSize_ = nullptr;
  QLineEdit* txtBustedFileDirectory_ = nullptr;
  QLabel* lblTotalSize_ = nullptr;
  QLabel* lblDownTime_ = nullptr;
  QRadioButton* optLowSrc_ = nullptr;
  QRadioButton* optReplace_ = nullptr;
  QRadioButton* optRemove_ = nullptr;
  QRadioButton* optAuto_ = nullptr;
  QRadioButton* optManual_ = nullptr;
  QLabel* pmImg_ = nullptr;
  vorrel::TMouseTrackBar* TrackBar1_ = nullptr;
  QLabel* lblOrigSize_ = nullptr;
  QLabel* lblCurrSize_ = nullptr;
  QLabel* lblOrig_ = nullptr;
  QLabel* lblBustedSize_ = nullptr;
  QLabel* lblCurrImg_ = nullptr;
};

}  // namespace imageweight
