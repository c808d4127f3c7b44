/*
 * A six-page wizard that collects the settings for a new table and turns them into HTML text. The
 * constructor builds each page into one stack in order: intro, layout, dimensions, colours, cell
 * position and finish. Back and Next move through the stack by index, swapping Next for Finish on
 * the last page or, for three short layouts, on the cell position page. Finish gathers every
 * control into a TWizardSettings through Settings and passes it to GenerateWizardTable, and
 * RunTableWizard returns that text on OK and an empty string otherwise. The three optional colours
 * stay unset until picked, and everything that shows them falls back to system colours.
 */
#include "tableform/ui/tablewizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <vector>

#include "common/ui/vorredit.h"
#include "common/ui/wizardbitmap.h"
#include "platform/dialogs.h"
#include "tableform/model/canvascontrol.h"
#include "tableform/routines.h"

namespace tableform {

namespace {

// Names the widget and returns the same pointer, so a widget can be created, named and stored in
// one expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Captions here are Latin-1 literals; wrapping is on unless a short one-line label asks otherwise.
QLabel* Text(QWidget* parent, const char* text, bool wrap = true) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setWordWrap(wrap);
  return label;
}

QColor ToQColor(vorrel::TColor c) {
  // Every colour goes through ColorToRGB before its red, green and blue bytes are read.
  const vorrel::TColor rgb = vorrel::ColorToRGB(c);
  return QColor(vorrel::GetRValue(rgb), vorrel::GetGValue(rgb), vorrel::GetBValue(rgb));
}

void PaintSample(QFrame* sample, vorrel::TColor colour) {
  // The sample shows the colour as its style-sheet background inside a one-pixel black border.
  sample->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(ToQColor(colour).name()));
}

// A spin box whose number is changed with its arrows only.
class TArrowsOnlySpin : public QSpinBox {
 public:
  // The number can't be typed: the edit is read-only, so only the arrow buttons and keys change
  // it.
  explicit TArrowsOnlySpin(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
};

QSpinBox* Spin(QWidget* parent, const char* name, int min, int max, int value) {
  // The range is set before the value: a QSpinBox starts at 0 to 99, so setting 1997 first would
  // clamp it to 99.
  auto* spin = Named(new QSpinBox(parent), name);
  spin->setRange(min, max);
  spin->setValue(value);
  return spin;
}

// A small drawing of a layout: rectangles on a grid of 4 by 4 units.
class TLayoutSketch : public QWidget {
 public:
  TLayoutSketch(QWidget* parent, std::vector<QRect> cells) : QWidget(parent), cells_(std::move(cells)) {
    setFixedSize(44, 36);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // One unit is a quarter of the size less a pixel, so the last edge stays inside: at 44 by 36 a
    // unit is 10.75 by 8.75, and the rectangle {2, 0, 2, 2} is drawn from x 21.5 with a width of
    // 21.5.
    const double w = (width() - 1) / 4.0, h = (height() - 1) / 4.0;
    p.setPen(Qt::darkGray);
    for (const QRect& c : cells_)
      p.drawRect(QRectF(c.x() * w, c.y() * h, c.width() * w, c.height() * h));
  }

 private:
  std::vector<QRect> cells_;
};

// The spacing page's diagram: a frame of cells, the spacing between them and
// the padding inside one.
class TPositionDiagram : public QWidget {
 public:
  explicit TPositionDiagram(QWidget* parent) : QWidget(parent) { setFixedSize(150, 150); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 192));
    p.setPen(Qt::black);
    QFont small = p.font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    p.setFont(small);
    // Two cells per row with 10-pixel gaps fill the 150 pixels: (150 - 3 * 10) / 2 = 60, so the
    // cells start at 10 and 80.
    const int gap = 10, size = (width() - 3 * gap) / 2;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) {
        const QRect cell(gap + c * (size + gap), gap + r * (size + gap), size, size);
        p.fillRect(cell, Qt::white);
        p.drawRect(cell);
        // Only the top-left cell shows the padding, as a dashed rectangle 8 pixels inside its
        // edges.
        if (r == 0 && c == 0) {
          p.setPen(Qt::DashLine);
          p.drawRect(cell.adjusted(8, 8, -8, -8));
          p.setPen(Qt::SolidLine);
          p.drawText(cell.adjusted(8, 8, -8, -8), Qt::AlignCenter, QStringLiteral("Padding"));
        }
      }
    // The band from y 65 to 85 is centred on the 10-pixel gap between the rows of cells (70 to
    // 80), where the label names the spacing.
    p.drawText(QRect(0, height() / 2 - gap, width(), 2 * gap), Qt::AlignCenter, QStringLiteral("Spacing"));
  }
};

// The colours page's preview: a small table in the chosen colours. A click
// on a cell picks the cell colour.
class TWizardPreview : public QWidget {
 public:
  TWizardPreview(QWidget* parent, const TfrmTableWizard& wizard, std::function<void()> cellClick)
      : QWidget(parent), wizard_(wizard), cellClick_(std::move(cellClick)) {
    setFixedSize(120, 90);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The colours are read from the wizard at each paint, so an update() after a change is enough;
    // an unset one is drawn in the same fallback that the samples use.
    const QColor cell = ToQColor(SampleColour(wizard_.CellColor, vorrel::clBtnFace));
    const QColor light = ToQColor(SampleColour(wizard_.BorderLightColor, clBtnHighlight));
    const QColor dark = ToQColor(SampleColour(wizard_.BorderDarkColor, clBtnShadow));
    auto bevel = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
      p.setPen(topLeft);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(bottomRight);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
    };
    p.fillRect(rect(), ToQColor(vorrel::clBtnFace));
    // The outer edge is raised, light at the top and left, and each cell is sunken, dark at the
    // top and left.
    bevel(rect().adjusted(0, 0, -1, -1), light, dark);
    for (const QRect& r : Cells()) {
      p.fillRect(r, cell);
      bevel(r, dark, light);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    // A press on any of the four cells calls the handler once; a press between cells does nothing.
    for (const QRect& r : Cells())
      if (r.contains(event->position().toPoint())) {
        cellClick_();
        return;
      }
  }

 private:
  std::vector<QRect> Cells() const {
    std::vector<QRect> out;
    // At 120 by 90 with 6-pixel gaps each cell is (120 - 18) / 2 = 51 by (90 - 18) / 2 = 36, at x
    // 6 or 63 and y 6 or 48; painting and hit testing share this list, so a click lands on what is
    // drawn.
    const int gap = 6, w = (width() - 3 * gap) / 2, h = (height() - 3 * gap) / 2;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) out.emplace_back(gap + c * (w + gap), gap + r * (h + gap), w, h);
    return out;
  }

  const TfrmTableWizard& wizard_;
  std::function<void()> cellClick_;
};

QLabel* WizardPicture(QWidget* parent, const char* name) {
  auto* box = Named(new QLabel(parent), name);
  vorrel::DrawWizardBitmap("wizardGrey", "wizardColor", box);
  return box;
}

// The colour dialog started at `start`; the colour chosen, or nothing.
std::optional<vorrel::TColor> AskColour(vorrel::TColor start) {
  const vorrel::TColor rgb = vorrel::ColorToRGB(start);
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::Colour;
  // The dialog takes the start as 0xRRGGBB: red 0x12, green 0x34 and blue 0x56 give 0x123456, and
  // the answer is split back the same way.
  request.context = (vorrel::GetRValue(rgb) << 16) | (vorrel::GetGValue(rgb) << 8) | vorrel::GetBValue(rgb);
  const std::optional<unsigned> chosen = platform::Dialogs().chooseColour(request);
  // A cancelled dialog returns nothing, and the caller keeps its colour.
  if (!chosen) return std::nullopt;
  return vorrel::RGB(int(*chosen >> 16) & 0xFF, int(*chosen >> 8) & 0xFF, int(*chosen) & 0xFF);
}

}  // namespace

vorrel::TColor SampleColour(const std::optional<vorrel::TColor>& colour, vorrel::TColor none) {
  // Settings passes the optional itself, not this fallback, so the fallback is only for showing.
  return colour ? *colour : none;
}

TfrmTableWizard::TfrmTableWizard(QWidget* parent) : TGradientForm(parent) {
  setObjectName(QStringLiteral("frmTableWizard"));
  SetCaption("Table Wizard");
  SetBorderStyle(vorrel::TFormBorderStyle::bsDialog);
  SetBorderIcons(vorrel::biSystemMenu);

  QWidget* client = ClientArea();
  PageControl1 = Named(new QStackedWidget(client), "PageControl1");
  // The stack's pages follow the order of these calls, and Next and Back step through them by
  // index.
  BuildIntro();
  BuildLayoutPage();
  BuildDimensions();
  BuildColors();
  BuildCellPosition();
  BuildFinish();
  PageControl1->setCurrentWidget(tabIntro);

  BackButt = Named(new QPushButton(QStringLiteral("&<< Back"), client), "BackButt");
  NextButt = Named(new QPushButton(QStringLiteral("Next >&>"), client), "NextButt");
  FinishButt = Named(new QPushButton(QStringLiteral("&Finish"), client), "FinishButt");
  CancelButt = Named(new QPushButton(QStringLiteral("&Cancel"), client), "CancelButt");
  BackButt->setEnabled(false);
  // Finish stays hidden until ShowFinish swaps it in for Next.
  FinishButt->hide();
  NextButt->setDefault(true);
  connect(BackButt, &QPushButton::clicked, this, &TfrmTableWizard::BackButtClick);
  connect(NextButt, &QPushButton::clicked, this, &TfrmTableWizard::NextButtClick);
  // FinishButtClick runs before accept, so TableHTML holds the text by the time the modal run
  // returns.
  connect(FinishButt, &QPushButton::clicked, this, [this] {
    FinishButtClick();
    accept();
  });
  connect(CancelButt, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {BackButt, NextButt, FinishButt, CancelButt}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);

  // These paint the colour samples and the preview, which exist only after BuildColors.
  ColorCells();
  ColorBorderLight();
  ColorBorderDark();
  txtTableWidth->Loaded();
  txtTableHeight->Loaded();
  SetClientSize(417, 288);
  CentreOnScreen();
}

void TfrmTableWizard::BuildIntro() {
  tabIntro = Named(new QWidget, "tabIntro");
  PageControl1->addWidget(tabIntro);
  imgWizardIntro = WizardPicture(tabIntro, "imgWizardIntro");
  auto* group = Named(new QFrame(tabIntro), "GroupBox1");
  group->setFrameShape(QFrame::StyledPanel);
  auto* text = Text(group,
                    "A table arranges text, pictures and form controls in rows and columns of cells.\n\n"
                    "This wizard builds a new table in one of six layouts. Choose the layout, its size, "
                    "its borders and colours and the spacing of its cells, then click Finish to edit it.");
  (new QVBoxLayout(group))->addWidget(text);
  auto* row = new QHBoxLayout(tabIntro);
  row->addWidget(imgWizardIntro, 0, Qt::AlignTop);
  row->addWidget(group, 1);
}

void TfrmTableWizard::BuildLayoutPage() {
  tabLayout = Named(new QWidget, "tabLayout");
  PageControl1->addWidget(tabLayout);
  auto* grid = new QGridLayout(tabLayout);
  grid->addWidget(Text(tabLayout, "Select a table layout:", false), 0, 0, 1, 4);
  struct Option {
    // The reference lets the loop below store each new radio button in its member.
    QRadioButton*& button;
    const char* name;
    const char* caption;
    std::vector<QRect> sketch;
  };
  // Sketch rectangles are x, y, width and height on the 4 by 4 grid that TLayoutSketch draws.
  const Option options[] = {
      {optClassicT, "optClassicT", "Classic", {{0, 0, 2, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 2, 2}}},
      {optToolBarT, "optToolBarT", "Toolbar", {{0, 0, 1, 1}, {1, 0, 3, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 1},
                                               {1, 1, 3, 3}}},
      {optCalendarT, "optCalendarT", "Calendar", {{0, 0, 4, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {2, 1, 1, 1},
                                                  {3, 1, 1, 1}, {0, 2, 4, 2}}},
      {optPresentT, "optPresentT", "Presentation", {{0, 0, 2, 1}, {2, 0, 2, 4}, {0, 1, 2, 3}}},
      {optHeadFootT, "optHeadFootT", "Header and Footer", {{0, 0, 4, 1}, {0, 1, 4, 2}, {0, 3, 4, 1}}},
      {optMarginT, "optMarginT", "Margin", {{0, 0, 1, 4}, {1, 0, 2, 4}, {3, 0, 1, 4}}},
  };
  auto* group = new QButtonGroup(tabLayout);
  int i = 0;
  for (const Option& o : options) {
    o.button = Named(new QRadioButton(QString::fromLatin1(o.caption), tabLayout), o.name);
    group->addButton(o.button);
    // Two options to a row, each a sketch and its button: option 0 lands on row 1 at columns 0 and
    // 1, option 5 on row 3 at columns 2 and 3.
    const int row = 1 + i / 2, column = (i % 2) * 2;
    grid->addWidget(new TLayoutSketch(tabLayout, o.sketch), row, column);
    grid->addWidget(o.button, row, column + 1);
    ++i;
  }
  // The group is exclusive, so checking Classic leaves the others clear.
  optClassicT->setChecked(true);
  grid->setRowStretch(4, 1);
}

void TfrmTableWizard::BuildDimensions() {
  tabDimensions = Named(new QWidget, "tabDimensions");
  PageControl1->addWidget(tabDimensions);
  imgWizard = WizardPicture(tabDimensions, "imgWizard");

  // One panel per layout; NextButtClick shows the one for the checked layout when the dimensions
  // page opens.
  pnlLayouts = Named(new QStackedWidget(tabDimensions), "pnlLayouts");
  auto panel = [&](QWidget*& p, const char* name) {
    p = Named(new QWidget, name);
    pnlLayouts->addWidget(p);
    return new QGridLayout(p);
  };
  QGridLayout* g = panel(pnlClassic, "pnlClassic");
  spnClassicRows = Spin(pnlClassic, "spnClassicRows", 0, 100, 2);
  spnClassicCols = Spin(pnlClassic, "spnClassicCols", 0, 100, 2);
  g->addWidget(Text(pnlClassic, "Rows in table:", false), 0, 0);
  g->addWidget(spnClassicRows, 0, 1);
  g->addWidget(Text(pnlClassic, "Columns:", false), 0, 2);
  g->addWidget(spnClassicCols, 0, 3);
  g = panel(pnlToolBar, "pnlToolBar");
  spnToolBarButtons = Spin(pnlToolBar, "spnToolBarButtons", 0, 30, 5);
  g->addWidget(Text(pnlToolBar, "Enter the number of buttons do you want running down the left margin of your table:"),
               0, 0);
  g->addWidget(spnToolBarButtons, 0, 1);
  g = panel(pnlCalendar, "pnlCalendar");
  spnCalenderYear = Spin(pnlCalendar, "spnCalenderYear", 1, 3000, 1997);
  spnCalendarRows = Spin(pnlCalendar, "spnCalendarRows", 1, 100, 6);
  g->addWidget(Text(pnlCalendar, "Select a calendar year:", false), 0, 0);
  g->addWidget(spnCalenderYear, 0, 1);
  g->addWidget(Text(pnlCalendar, "Number of rows:", false), 0, 2);
  g->addWidget(spnCalendarRows, 0, 3);
  panel(pnlPresent, "pnlPresent")
      ->addWidget(Text(pnlPresent, "A presentation table is used to display pictures, with a heading and some "
                                   "related text. "),
                  0, 0);
  panel(pnlHeadFoot, "pnlHeadFoot")
      ->addWidget(Text(pnlHeadFoot, "Header and Footer tables are commonly used to display 'pages' of information. "
                                    "Until content is placed in the table it will appear flat."),
                  0, 0);
  panel(pnlMargin, "pnlMargin")
      ->addWidget(Text(pnlMargin, "The margined table sets up a web page that is optimised for all screen "
                                  "resolutions. The width of the table is normally set at 100%"),
                  0, 0);

  auto sizeEdit = [&](const char* name) {
    auto* e = Named(new vorrel::TVorrEdit(tabDimensions, vorrel::TVorrEditEdition::Edition14, DigitKeyFilter), name);
    e->NumericOnly = true;
    // Each size field takes digits up to 3000 and starts at 0, which the note below explains as
    // the smallest size.
    e->Max = 3000;
    e->RegStore = false;
    e->SetText("0");
    e->setFixedWidth(60);
    return e;
  };
  auto units = [&](const char* name) {
    auto* c = Named(new QComboBox(tabDimensions), name);
    c->addItems({QStringLiteral("Pixels"), QStringLiteral("%")});
    // Index 0 is Pixels; Settings tests for percent by the text "%", not by index.
    c->setCurrentIndex(0);
    return c;
  };
  txtTableWidth = sizeEdit("txtTableWidth");
  txtTableHeight = sizeEdit("txtTableHeight");
  cboWidthUnits = units("cboWidthUnits");
  cboHeightUnits = units("cboHeightUnits");
  // "None" is passed on by Settings as text, like the other items.
  cboTableAlignment = Named(new QComboBox(tabDimensions), "cboTableAlignment");
  cboTableAlignment->addItems(
      {QStringLiteral("None"), QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
  cboTableAlignment->setCurrentIndex(0);

  auto* fields = new QGridLayout;
  fields->addWidget(Text(tabDimensions, "Minimum width of table:", false), 0, 0);
  fields->addWidget(txtTableWidth, 0, 1);
  fields->addWidget(cboWidthUnits, 0, 2);
  fields->addWidget(Text(tabDimensions, "Minimum height of table:", false), 1, 0);
  fields->addWidget(txtTableHeight, 1, 1);
  fields->addWidget(cboHeightUnits, 1, 2);
  fields->addWidget(Text(tabDimensions, "Alignment of table:", false), 2, 0);
  fields->addWidget(cboTableAlignment, 2, 1, 1, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(pnlLayouts);
  right->addLayout(fields);
  right->addWidget(Text(tabDimensions, "Note: If you leave these values as zero the table will be inserted as the "
                                       "smallest size possible to hold all the data inside it."));
  auto* row = new QHBoxLayout(tabDimensions);
  row->addWidget(imgWizard, 0, Qt::AlignTop);
  row->addLayout(right, 1);
}

void TfrmTableWizard::BuildColors() {
  tabColors = Named(new QWidget, "tabColors");
  PageControl1->addWidget(tabColors);
  auto* grid = new QGridLayout(tabColors);
  grid->addWidget(Text(tabColors, "Select the size and colours of the borders around your table."), 0, 0, 1, 4);
  // Thickness runs from 0 to 1024, starts at 1 and can't be typed.
  spnBorderThickness = Named(static_cast<QSpinBox*>(new TArrowsOnlySpin(tabColors)), "spnBorderThickness");
  spnBorderThickness->setRange(0, 1024);
  spnBorderThickness->setValue(1);
  grid->addWidget(Text(tabColors, "Border Thickness", false), 1, 0);
  grid->addWidget(spnBorderThickness, 1, 1);

  auto colourRow = [&](int row, const char* caption, QFrame*& sample, const char* sampleName, QToolButton*& button,
                       const char* buttonName, void (TfrmTableWizard::*choose)()) {
    sample = Named(new QFrame(tabColors), sampleName);
    sample->setFixedSize(40, 20);
    // The filter sends a double-click on the sample to its chooser in eventFilter.
    sample->installEventFilter(this);
    button = Named(new QToolButton(tabColors), buttonName);
    button->setText(QStringLiteral("..."));
    // The chooser is passed as a member pointer, so each row's button calls its own Choose method.
    connect(button, &QToolButton::clicked, this, choose);
    grid->addWidget(Text(tabColors, caption, false), row, 0);
    grid->addWidget(sample, row, 1);
    grid->addWidget(button, row, 2);
  };
  colourRow(2, "Cell colour", pnlCellColor, "pnlCellColor", btnCellColor, "btnCellColor",
            &TfrmTableWizard::ChooseCellColor);
  colourRow(3, "Border colour light", pnlBCLight, "pnlBCLight", btnBCLight, "btnBCLight",
            &TfrmTableWizard::ChooseBorderLightColor);
  colourRow(4, "Border colour dark", pnlBCDark, "pnlBCDark", btnBCDark, "btnBCDark",
            &TfrmTableWizard::ChooseBorderDarkColor);
  // A click on a preview cell picks the cell colour, the same as its "..." button.
  imgPreview = Named(new TWizardPreview(tabColors, *this, [this] { ChooseCellColor(); }), "imgPreview");
  // The preview spans rows 1 to 4 of column 3, beside the thickness and the three colour rows.
  grid->addWidget(imgPreview, 1, 3, 4, 1, Qt::AlignCenter);
  btnRestore = Named(new QPushButton(QStringLiteral("Restore"), tabColors), "btnRestore");
  connect(btnRestore, &QPushButton::clicked, this, &TfrmTableWizard::btnRestoreClick);
  grid->addWidget(btnRestore, 5, 3, Qt::AlignCenter);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(6, 1);
}

void TfrmTableWizard::BuildCellPosition() {
  tabCellPosition = Named(new QWidget, "tabCellPosition");
  PageControl1->addWidget(tabCellPosition);
  imgPosition = Named(new TPositionDiagram(tabCellPosition), "imgPosition");
  spnCellSpacing = Spin(tabCellPosition, "spnCellSpacing", 0, 1024, 0);
  spnCellPadding = Spin(tabCellPosition, "spnCellPadding", 0, 1024, 0);
  // Label4 is the one caption that changes: NextButtClick turns it into the Finish prompt for
  // short layouts, and BackButtClick puts this text back.
  Label4 = Named(Text(tabCellPosition, "All units are in Pixels."), "Label4");
  auto* right = new QGridLayout;
  right->addWidget(Text(tabCellPosition, "Using the diagram on the left, decide how you want to position the cells "
                                         "within the framework of the table."),
                   0, 0, 1, 2);
  right->addWidget(Text(tabCellPosition, "Cell Spacing is the thickness of the frame around each cell."), 1, 0);
  right->addWidget(spnCellSpacing, 1, 1);
  right->addWidget(Text(tabCellPosition, "Cell Padding is the amount of room around the data in each cell."), 2, 0);
  right->addWidget(spnCellPadding, 2, 1);
  right->addWidget(Label4, 3, 0, 1, 2);
  right->setRowStretch(4, 1);
  auto* row = new QHBoxLayout(tabCellPosition);
  row->addWidget(imgPosition, 0, Qt::AlignTop);
  row->addLayout(right, 1);
}

void TfrmTableWizard::BuildFinish() {
  tabFinish = Named(new QWidget, "tabFinish");
  PageControl1->addWidget(tabFinish);
  imgWizardFinish = WizardPicture(tabFinish, "imgWizardFinish");
  // Both boxes start clear and are read only by Settings; Finish can be pressed before this page
  // is reached, and then they stay clear.
  cbxCommentedText = Named(new QCheckBox(QStringLiteral("Insert commented text"), tabFinish), "cbxCommentedText");
  cbxPlainText = Named(new QCheckBox(QStringLiteral("Insert plain text"), tabFinish), "cbxPlainText");
  auto* right = new QVBoxLayout;
  right->addWidget(Text(tabFinish, "To begin editing your table, click FINISH"));
  right->addWidget(Text(tabFinish, "To automatically insert text into each cell, describing the cells row and "
                                   "column, click any of the boxes below."));
  right->addWidget(cbxCommentedText);
  right->addWidget(cbxPlainText);
  right->addWidget(Text(tabFinish, "Commented text will not appear in the table when you preview it, while plain "
                                   "text will."));
  right->addStretch(1);
  auto* row = new QHBoxLayout(tabFinish);
  row->addWidget(imgWizardFinish, 0, Qt::AlignTop);
  row->addLayout(right, 1);
}

bool TfrmTableWizard::IsShortLayout() const {
  // For these three layouts Finish is offered one page early, on the cell position page.
  return optMarginT->isChecked() || optHeadFootT->isChecked() || optPresentT->isChecked();
}

void TfrmTableWizard::ShowFinish(bool finish) {
  // Only one of Next and Finish is visible at a time, and that one becomes the default, so Enter
  // presses it.
  NextButt->setVisible(!finish);
  FinishButt->setVisible(finish);
  (finish ? FinishButt : NextButt)->setDefault(true);
}

void TfrmTableWizard::NextButtClick() {
  const int next = PageControl1->currentIndex() + 1;
  // Nothing happens past the last page.
  if (next >= PageControl1->count()) return;
  PageControl1->setCurrentIndex(next);
  BackButt->setEnabled(true);
  // Reaching the last page swaps Next for Finish: with six pages, Next from index 4 goes to 5 and
  // Finish appears.
  if (next == PageControl1->count() - 1)
    ShowFinish(true);
  else
    NextButt->setEnabled(true);
  QWidget* page = PageControl1->currentWidget();
  if (page == tabDimensions) {
    const std::pair<QRadioButton*, QWidget*> panels[] = {{optClassicT, pnlClassic},   {optToolBarT, pnlToolBar},
                                                         {optCalendarT, pnlCalendar}, {optPresentT, pnlPresent},
                                                         {optHeadFootT, pnlHeadFoot}, {optMarginT, pnlMargin}};
    // The group keeps one option checked, so one panel matches.
    for (const auto& [option, panel] : panels)
      if (option->isChecked()) pnlLayouts->setCurrentWidget(panel);
    // Layout is refreshed from the checked option each time the dimensions page opens.
    Layout = LayoutName(Settings().Layout);
  } else if (page == tabCellPosition && IsShortLayout()) {
    // For a short layout the cell position page ends the wizard: Finish replaces Next and Label4
    // says so.
    ShowFinish(true);
    Label4->setText(QStringLiteral("Click FINISH to insert the table into Brannic"));
  }
}

void TfrmTableWizard::BackButtClick() {
  const int current = PageControl1->currentIndex();
  if (current <= 0) return;
  PageControl1->setCurrentIndex(current - 1);
  // Back undoes whatever Next may have done on the page it leaves: Finish goes back to Next and
  // Label4 to its pixel note.
  ShowFinish(false);
  NextButt->setEnabled(true);
  Label4->setText(QStringLiteral("All units are in Pixels."));
  // Back is disabled only on the first page: from page 1 it goes to 0 and turns itself off.
  BackButt->setEnabled(current - 1 > 0);
}

TWizardSettings TfrmTableWizard::Settings() const {
  TWizardSettings s;
  // Each layout test stands alone and the group allows one match at most; with Classic checked
  // none matches, so Layout keeps the value TWizardSettings starts with.
  if (optToolBarT->isChecked()) s.Layout = TWizardLayout::ToolBar;
  if (optCalendarT->isChecked()) s.Layout = TWizardLayout::Calendar;
  if (optPresentT->isChecked()) s.Layout = TWizardLayout::Presentation;
  if (optHeadFootT->isChecked()) s.Layout = TWizardLayout::HeaderFooter;
  if (optMarginT->isChecked()) s.Layout = TWizardLayout::Margin;
  s.Width = txtTableWidth->AsInteger();
  // Units are told by the list text: "%" means percent, "Pixels" does not.
  s.WidthInPercent = cboWidthUnits->currentText() == QStringLiteral("%");
  s.Height = txtTableHeight->AsInteger();
  s.HeightInPercent = cboHeightUnits->currentText() == QStringLiteral("%");
  s.Alignment = cboTableAlignment->currentText().toStdString();
  s.BorderThickness = spnBorderThickness->value();
  s.CellSpacing = spnCellSpacing->value();
  s.CellPadding = spnCellPadding->value();
  // The colours go on as optionals, so one that was never picked stays unset rather than taking a
  // sample's fallback.
  s.CellColor = CellColor;
  s.BorderLightColor = BorderLightColor;
  s.BorderDarkColor = BorderDarkColor;
  s.ClassicRows = spnClassicRows->value();
  s.ClassicCols = spnClassicCols->value();
  s.ToolBarButtons = spnToolBarButtons->value();
  s.CalendarYear = spnCalenderYear->value();
  s.CalendarRows = spnCalendarRows->value();
  s.CommentedText = cbxCommentedText->isChecked();
  s.PlainText = cbxPlainText->isChecked();
  return s;
}

void TfrmTableWizard::FinishButtClick() { TableHTML = GenerateWizardTable(Settings()); }

void TfrmTableWizard::btnRestoreClick() {
  // Restore clears all three picks and repaints, so the samples and the preview show the fallbacks
  // again.
  CellColor.reset();
  BorderLightColor.reset();
  BorderDarkColor.reset();
  ColorCells();
  ColorBorderLight();
  ColorBorderDark();
}

void TfrmTableWizard::ChooseCellColor() {
  // The chooser starts on the current colour, or on its fallback when none has been picked.
  if (auto c = AskColour(SampleColour(CellColor, vorrel::clBtnFace))) {
    CellColor = *c;
    ColorCells();
  }
}

void TfrmTableWizard::ChooseBorderLightColor() {
  if (auto c = AskColour(SampleColour(BorderLightColor, clBtnHighlight))) {
    BorderLightColor = *c;
    ColorBorderLight();
  }
}

void TfrmTableWizard::ChooseBorderDarkColor() {
  if (auto c = AskColour(SampleColour(BorderDarkColor, clBtnShadow))) {
    BorderDarkColor = *c;
    ColorBorderDark();
  }
}

void TfrmTableWizard::ColorCells() {
  PaintSample(pnlCellColor, SampleColour(CellColor, vorrel::clBtnFace));
  imgPreview->update();
}

void TfrmTableWizard::ColorBorderLight() {
  PaintSample(pnlBCLight, SampleColour(BorderLightColor, clBtnHighlight));
  imgPreview->update();
}

void TfrmTableWizard::ColorBorderDark() {
  PaintSample(pnlBCDark, SampleColour(BorderDarkColor, clBtnShadow));
  imgPreview->update();
}

bool TfrmTableWizard::eventFilter(QObject* watched, QEvent* event) {
  // Double-clicks on the three samples open their choosers, and the event still goes on to
  // TGradientForm.
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == pnlCellColor) ChooseCellColor();
    if (watched == pnlBCLight) ChooseBorderLightColor();
    if (watched == pnlBCDark) ChooseBorderDarkColor();
  }
  return TGradientForm::eventFilter(watched, event);
}

std::string RunTableWizard(QWidget* parent, const TModalRun& run) {
  TfrmTableWizard wizard(parent);
  // When the caller gives a run function, it shows the wizard instead of ShowModal.
  const platform::ModalResult result = run ? run(wizard) : wizard.ShowModal();
  // Any result but OK gives an empty string, whatever TableHTML holds.
  return result == platform::ModalResult::OK ? wizard.TableHTML : std::string();
}

}  // namespace tableform
