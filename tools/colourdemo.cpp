// colourdemo: a small window to try the colour entry panel, the colour
// picker and its magnifier.
//   colourdemo                     a colour entry panel; its button opens the picker
//   colourdemo picker [--spectrum] the colour picker alone (with its spectrum shown)
//   colourdemo zoom                the picker with the magnifier beside it,
//                                  magnifying the picker's palette
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

#include "common/colours.h"
#include "common/ui/colourpanel.h"
#include "common/ui/colourpicker.h"
#include "common/ui/colourwidgets.h"
#include "common/ui/magnifier.h"
#include "platform/programstart.h"
#include "platform/qtdialogs/desktop.h"

using namespace vorrel;

namespace {

int RunPicker(bool spectrum, bool zoom) {
  TfrmColorPicker picker;
  picker.SetStartColour(RGB(51, 102, 204));
  if (spectrum && !picker.SpectrumShown()) picker.findChild<QPushButton*>("btnMoreColor")->click();
  if (zoom) {
    picker.move(60, 40);
    // Once both are up, the magnifier sits to the right of the picker and
    // magnifies the top-left of the palette grid.
    QTimer::singleShot(500, &picker, [&picker] {
      TfrmZoom* z = picker.Magnifier();
      if (!z) return;
      z->show();
      z->move(picker.frameGeometry().right() + 20, picker.y());
      QTimer::singleShot(300, z, [&picker, z] {
        const QPoint target = picker.Grid()->mapToGlobal(QPoint(20, 20));
        const QPoint p = z->View()->mapFromGlobal(target);
        z->Magnify(p.x(), p.y(), true);
      });
    });
  }
  return picker.ShowModal() == platform::ModalResult::OK ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::StartDesktopProgram("colourdemo", "Colour demo", QIcon());
  bool picker = false, spectrum = false, zoom = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "picker")) picker = true;
    if (!std::strcmp(argv[i], "--spectrum")) spectrum = true;
    if (!std::strcmp(argv[i], "zoom")) zoom = true;
  }
  if (picker || zoom) return platform::EndStatus(RunPicker(spectrum, zoom));

  QWidget w;
  w.setWindowTitle("Colour demo");
  auto* layout = new QVBoxLayout(&w);
  layout->addWidget(new QLabel("Background colour (FF8000 or 255,128,0; Ctrl+Enter opens the picker):", &w));
  auto* panel = new TVorrColourPicker(&w);
  panel->setFixedSize(113, 27);
  panel->Warnings = true;
  layout->addWidget(panel);
  auto* label = new QLabel("No colour entered.", &w);
  layout->addWidget(label);
  panel->OnChange = [panel, label] {
    label->setText(panel->HasValidColour() ? QString::fromStdString("Colour: #" + panel->GetHexText())
                                           : QString("No colour entered."));
  };
  panel->SetText("3366CC");
  w.show();
  return platform::EndStatus(app.exec());
}
