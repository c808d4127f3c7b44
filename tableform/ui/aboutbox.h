#pragma once
// The About box: a gradient-caption dialog naming the program, one line on
// what it does, and an OK button. Help, About creates it, shows it modally
// and frees it.
#include <QWidget>

#include "common/ui/gradientform.h"
#include "tableform/ui/objecteditors.h"  // TModalRun

class QLabel;
class QPushButton;

namespace tableform {

class TfrmPre : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TfrmPre(QWidget* parent = nullptr);

  QLabel* lblPurpose = nullptr;
  QPushButton* btnOK = nullptr;
};

// Shows the About box through `run` (modally when empty) and frees it.
void ShowAboutBox(QWidget* parent, const TModalRun& run = {});

}  // namespace tableform
