// colourdemo: a small window to try the colour picker.
//   colourdemo            a window whose button opens the colour picker
//   colourdemo picker     the colour picker alone (--spectrum: with its spectrum shown)
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

#include "common/colours.h"
#include "common/ui/colourpicker.h"
#include "platform/qtdialogs/qtdialogs.h"

using namespace vorrel;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::UseQtDialogs();
  bool pickerOnly = false, spectrum = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "picker")) pickerOnly = true;
    if (!std::strcmp(argv[i], "--spectrum")) spectrum = true;
  }
  if (pickerOnly) {
    TfrmColorPicker picker;
    if (spectrum && !picker.SpectrumShown()) picker.findChild<QPushButton*>("btnMoreColor")->click();
    picker.SetStartColour(RGB(51, 102, 204));
    if (spectrum) picker.LocateInSpectrum(false);
    return picker.ShowModal() == platform::ModalResult::OK ? 0 : 1;
  }
  QWidget w;
  w.setWindowTitle("Colour demo");
  auto* layout = new QVBoxLayout(&w);
  auto* label = new QLabel("No colour chosen yet.", &w);
  auto* open = new QPushButton("Color Picker...", &w);
  layout->addWidget(label);
  layout->addWidget(open);
  QObject::connect(open, &QPushButton::clicked, &w, [&] {
    TfrmColorPicker picker(&w);
    if (picker.ShowModal() == platform::ModalResult::OK)
      label->setText(QString::fromStdString("Chosen: #" + ColorToHex(picker.ChosenColour()) + " (" +
                                            ColorToRGBText(picker.ChosenColour()) + ")"));
  });
  w.show();
  return app.exec();
}
