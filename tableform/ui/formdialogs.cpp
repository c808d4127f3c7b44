/*
 * Builds the property dialogs for the form controls on the canvas and the raw tag editor.
 * TFormElementDialog lays out a grid of labelled fields above an extra area and an OK and Cancel
 * row. Each AddEdit, AddMemo or AddCheck records a pair of closures that copy one TElementValues
 * member into its control and back. On first show the in closures fill the controls, and OK runs
 * the out closures and then accepts. The list dialog converts its option grid through OptionRows
 * and OptionsFromRows, and the image dialog resolves picture references against DocumentFile for
 * its preview.
 */
#include "tableform/ui/formdialogs.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "common/ui/vorredit.h"
#include "common/text.h"
#include "platform/dialogs.h"
#include "tableform/html/picturefiles.h"
#include "tableform/routines.h"

namespace tableform {
namespace {

// Text crosses between std::string and QString as UTF-8 in both directions.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace

// A file dialog filter ("desc|mask;mask|...") as Qt takes it, each mask
// matching names in any case: "*.GIF" becomes "*.[gG][iI][fF]".
std::string AnyCaseFilter(const std::string& filter) {
  vorrel::StringList parts;
  vorrel::SplitByDelimiter(filter, "|", parts);
  std::string out;
  // Parts are read in description and masks pairs, and a trailing description without masks is
  // dropped. For example, "A|*.GIF;*.JPG|B|*.JPG" gives "A (*.[gG][iI][fF] *.[jJ][pP][gG]);;B
  // (*.[jJ][pP][gG])".
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    vorrel::StringList masks;
    vorrel::SplitByDelimiter(parts[i + 1], ";", masks);
    std::string joined;
    for (const std::string& mask : masks) {
      std::string any;
      for (char c : vorrel::Trim(mask)) {
        // Only ASCII letters get a bracket pair; every other byte, UTF-8 bytes included, is copied
        // unchanged because its lower and upper forms match.
        const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        any += lower == upper ? std::string(1, c) : std::string{'[', lower, upper, ']'};
      }
      // Qt separates the masks of one filter with spaces, and each mask was trimmed above, so
      // "*.GIF; *.JPG" works too.
      joined += (joined.empty() ? "" : " ") + any;
    }
    // Qt separates filters with ";;" and reads the masks from the parentheses after the trimmed
    // description.
    out += (out.empty() ? "" : ";;") + vorrel::Trim(parts[i]) + " (" + joined + ")";
  }
  return out;
}

TFormElementDialog::TFormElementDialog(QWidget* parent, const char* name, const std::string& caption)
    : TGradientForm(parent) {
  setObjectName(QString::fromLatin1(name));
  SetCaption(caption);
  SetBorderStyle(vorrel::TFormBorderStyle::bsSingle);
  SetBorderIcons(vorrel::biSystemMenu);

  QWidget* client = ClientArea();
  auto* main = new QWidget(client);
  main->setObjectName(QStringLiteral("pnlMain"));
  // fields_ is a two-column grid, with labels in column 0 and controls in column 1, and each Add
  // call extends it by one row; extra_ below it holds a dialog's own controls.
  fields_ = new QGridLayout;
  fields_->setHorizontalSpacing(8);
  extra_ = new QVBoxLayout;
  auto* mainLayout = new QVBoxLayout(main);
  mainLayout->addLayout(fields_);
  mainLayout->addLayout(extra_);

  auto* bottom = new QWidget(client);
  bottom->setObjectName(QStringLiteral("pnlBottom"));
  btnOk = new QPushButton(QStringLiteral("&Ok"), bottom);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  // OK is the default button, so Enter presses it; Cancel is kept from becoming the default when
  // it takes focus.
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), bottom);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout(bottom);
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  // OK goes through btnOkClick, which is virtual so TfrmList can gather its grid first; Cancel
  // rejects without copying anything back.
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(6, 6, 6, 6);
  // The field area takes any extra height, while the button row keeps its own.
  layout->addWidget(main, 1);
  layout->addWidget(bottom);
}

vorrel::TVorrEdit* TFormElementDialog::AddEdit(const char* label, const char* name,
                                                std::string TElementValues::*value) {
  auto* edit = new vorrel::TVorrEdit(ClientArea(), vorrel::TVorrEditEdition::Edition14, DigitKeyFilter);
  edit->setObjectName(QString::fromLatin1(name));
  auto* caption = new QLabel(QString::fromLatin1(label), ClientArea());
  caption->setBuddy(edit);
  // Each field goes into a new row after those added before, so fields appear in call order.
  const int row = fields_->rowCount();
  fields_->addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  fields_->addWidget(edit, row, 1);
  // The closures capture the edit and the member pointer: in puts Values.*value into the text, and
  // out writes the text back as UTF-8, untrimmed.
  bindings_.push_back({[edit, value](const TElementValues& v) { edit->setText(Q(v.*value)); },
                       [edit, value](TElementValues& v) { v.*value = S(edit->text()); }});
  return edit;
}

TMemo* TFormElementDialog::AddMemo(const char* label, const char* name, std::string TElementValues::*value) {
  auto* memo = new TMemo(ClientArea());
  memo->setObjectName(QString::fromLatin1(name));
  // Tab moves focus on instead of being typed into the memo.
  memo->setTabChangesFocus(true);
  auto* caption = new QLabel(QString::fromLatin1(label), ClientArea());
  caption->setBuddy(memo);
  const int row = fields_->rowCount();
  // The memo's label is aligned to its top, since the memo is taller than one line.
  fields_->addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignTop);
  fields_->addWidget(memo, row, 1);
  bindings_.push_back({[memo, value](const TElementValues& v) { memo->SetText(v.*value); },
                       [memo, value](TElementValues& v) { v.*value = memo->Text(); }});
  return memo;
}

QCheckBox* TFormElementDialog::AddCheck(const char* caption, const char* name, bool TElementValues::*value) {
  auto* check = new QCheckBox(QString::fromLatin1(caption), ClientArea());
  check->setObjectName(QString::fromLatin1(name));
  // A check box carries its own caption, so it takes only the control column and leaves the label
  // column empty.
  fields_->addWidget(check, fields_->rowCount(), 1);
  bindings_.push_back({[check, value](const TElementValues& v) { check->setChecked(v.*value); },
                       [check, value](TElementValues& v) { v.*value = check->isChecked(); }});
  return check;
}

void TFormElementDialog::showEvent(QShowEvent* event) {
  // Values go into the controls only on the first show, so showing the dialog again keeps what was
  // typed; centring also happens only then.
  if (!shown_) {
    shown_ = true;
    FormActivate();
    CentreOnScreen();
  }
  TGradientForm::showEvent(event);
}

void TFormElementDialog::FormActivate() {
  for (const Binding& b : bindings_) b.in(Values);
}

void TFormElementDialog::btnOkClick() {
  // Every binding writes back before accept, so Values holds all the controls' contents once the
  // dialog closes with OK.
  for (const Binding& b : bindings_) b.out(Values);
  accept();
}

TfrmFText::TfrmFText(QWidget* parent) : TFormElementDialog(parent, "frmFText", "Text Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editSize = AddEdit("Text Element Size  (Number of Characters In Length) : ", "editSize",
                     &TElementValues::ElementSize);
  editlength = AddEdit("Maximum Number of  Characters :", "editlength", &TElementValues::ElementMaxLength);
  editValue = AddEdit("Default Text To Appear :", "editValue", &TElementValues::ElementValue);
}

TfrmPassword::TfrmPassword(QWidget* parent) : TFormElementDialog(parent, "frmPassword", "Password Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editSize = AddEdit("Element Size  (In Characters) : ", "editSize", &TElementValues::ElementSize);
  editlength = AddEdit("Maximum Number of  Characters :", "editlength", &TElementValues::ElementMaxLength);
  editValue = AddEdit("Default Value To Return :", "editValue", &TElementValues::ElementValue);
}

TfrmTextArea::TfrmTextArea(QWidget* parent) : TFormElementDialog(parent, "frmTextArea", "Text Area Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editRows = AddEdit("Rows : ", "editRows", &TElementValues::ElementRows);
  editCols = AddEdit("Number of Characters Wide : ", "editCols", &TElementValues::ElementCols);
  memValue = AddMemo("Default Text To Appear :", "memValue", &TElementValues::ElementValue);
}

TfrmRadio::TfrmRadio(QWidget* parent) : TFormElementDialog(parent, "frmRadio", "Radio Button Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editValue = AddEdit("Default Value To Return :", "editValue", &TElementValues::ElementValue);
  chkSelected = AddCheck("Selected", "chkSelected", &TElementValues::ElementChecked);
}

TfrmCheckbox::TfrmCheckbox(QWidget* parent) : TFormElementDialog(parent, "frmCheckbox", "CheckBox Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editValue = AddEdit("Default Value To Return :", "editValue", &TElementValues::ElementValue);
  chkChecked = AddCheck("Checked", "chkChecked", &TElementValues::ElementChecked);
}

TfrmReset::TfrmReset(QWidget* parent) : TFormElementDialog(parent, "frmReset", "Reset Button Form Element") {
  editValue = AddEdit("Caption : ", "editValue", &TElementValues::ElementValue);
}

TfrmSubmit::TfrmSubmit(QWidget* parent) : TFormElementDialog(parent, "frmSubmit", "Submit Button Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editValue = AddEdit("Caption :", "editValue", &TElementValues::ElementValue);
}

TfrmHidden::TfrmHidden(QWidget* parent) : TFormElementDialog(parent, "frmHidden", "Hidden Box Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editValue = AddEdit("Default Value To Return :", "editValue", &TElementValues::ElementValue);
}

std::vector<TOptionRow> OptionRows(const std::vector<TOptions>& options) {
  std::vector<TOptionRow> rows;
  for (const TOptions& o : options) rows.push_back({o.Value, o.Text, o.Selected ? "Selected" : ""});
  return rows;
}

std::vector<TOptions> OptionsFromRows(const std::vector<TOptionRow>& rows) {
  std::vector<TOptions> options;
  for (const TOptionRow& row : rows) {
    // A row is dropped only when both its value and its text are blank after trimming; the cells
    // that are kept are stored untrimmed.
    if (vorrel::Trim(row[0]).empty() && vorrel::Trim(row[1]).empty()) continue;
    // Any non-empty third cell selects the option, not just "Selected".
    options.push_back({row[0], row[1], !row[2].empty()});
  }
  return options;
}

std::string SelectedMark(const std::string& typed) {
  // "Selected" maps to itself, so writing the mark back into the cell does not clear it.
  if (typed == "Y" || typed == "y" || typed == "Selected") return "Selected";
  return {};
}

TfrmList::TfrmList(QWidget* parent) : TFormElementDialog(parent, "frmList", "Select(List) Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editSize = AddEdit("No of Items to Display :", "editSize", &TElementValues::ElementSize);
  // Starts with two empty rows; FormActivate replaces them only when options exist.
  strOptions = new QTableWidget(2, 3, ClientArea());
  strOptions->setObjectName(QStringLiteral("strOptions"));
  strOptions->setHorizontalHeaderLabels({"Value To Return", "Text To Display", "Selected (Press Y)"});
  strOptions->verticalHeader()->hide();
  // Each column as wide as its heading needs in the font at hand, and the
  // three side by side without a horizontal scroll bar.
  const int leastWidths[] = {86, 139, 90};
  int columns = 0;
  for (int c = 0; c < 3; ++c) {
    // The header's size hint wins when it is wider than the least width. For column 0, a hint of
    // 120 gives 120, and a hint of 70 gives 86.
    const int width = std::max(leastWidths[c], strOptions->horizontalHeader()->sectionSizeHint(c));
    strOptions->setColumnWidth(c, width);
    columns += width;
  }
  strOptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The sum of the columns, the frame on both sides and room for a vertical scroll bar, so a
  // scroll bar appearing never covers a column.
  strOptions->setMinimumWidth(columns + 2 * strOptions->frameWidth() +
                              strOptions->verticalScrollBar()->sizeHint().width());
  connect(strOptions, &QTableWidget::itemChanged, this, [](QTableWidgetItem* item) {
    if (item->column() != 2) return;
    // For example, typing "y" becomes "Selected", and "x" becomes empty.
    const QString mark = Q(SelectedMark(S(item->text())));
    if (item->text() != mark) item->setText(mark);  // the change comes back here once, unchanged
  });
  spdAddRow = new QPushButton(QStringLiteral("Add new row to list. "), ClientArea());
  spdAddRow->setObjectName(QStringLiteral("spdAddRow"));
  spdRemoveRow = new QPushButton(QStringLiteral("Remove last row from list. "), ClientArea());
  spdRemoveRow->setObjectName(QStringLiteral("spdRemoveRow"));
  // Neither row button becomes the default when focused, so Enter still reaches OK.
  for (QPushButton* b : {spdAddRow, spdRemoveRow}) b->setAutoDefault(false);
  connect(spdAddRow, &QPushButton::clicked, this, [this] { spdAddRowClick(); });
  connect(spdRemoveRow, &QPushButton::clicked, this, [this] { spdRemoveRowClick(); });
  // Bound like the other fields, so AllowMultiple goes in and comes back with them; it sits in the
  // field grid above the option grid.
  chkMultiple = AddCheck("Allow Multiple Selections", "chkMultiple", &TElementValues::AllowMultiple);
  auto* rowButtons = new QVBoxLayout;
  rowButtons->addWidget(spdAddRow);
  rowButtons->addWidget(spdRemoveRow);
  rowButtons->addStretch(1);
  auto* grid = new QHBoxLayout;
  grid->addWidget(strOptions, 1);
  grid->addLayout(rowButtons);
  Extra()->addLayout(grid);
}

// New cells have no items until typed into, and Rows reads them as empty strings.
void TfrmList::spdAddRowClick() { strOptions->insertRow(strOptions->rowCount()); }

void TfrmList::spdRemoveRowClick() {
  // The button never removes the last remaining row.
  if (strOptions->rowCount() > 1) strOptions->removeRow(strOptions->rowCount() - 1);
}

std::vector<TOptionRow> TfrmList::Rows() const {
  std::vector<TOptionRow> rows;
  for (int r = 0; r < strOptions->rowCount(); ++r) {
    TOptionRow row;
    for (int c = 0; c < 3; ++c)
      if (const QTableWidgetItem* item = strOptions->item(r, c)) row[size_t(c)] = S(item->text());
    rows.push_back(row);
  }
  return rows;
}

void TfrmList::FormActivate() {
  TFormElementDialog::FormActivate();
  // The base fills the bound fields first. clearContents keeps the rows, so with no options the
  // grid keeps its current row count with blank cells.
  strOptions->clearContents();
  if (Values.OptionList.empty()) return;
  const std::vector<TOptionRow> rows = OptionRows(Values.OptionList);
  // Otherwise the grid takes exactly one row per option.
  strOptions->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < 3; ++c) strOptions->setItem(r, c, new QTableWidgetItem(Q(rows[size_t(r)][size_t(c)])));
}

void TfrmList::btnOkClick() {
  // Options are gathered before the base runs, so they reach Values along with the bound fields
  // before accept.
  Values.OptionList = OptionsFromRows(Rows());
  TFormElementDialog::btnOkClick();
}

TfrmFImage::TfrmFImage(QWidget* parent) : TFormElementDialog(parent, "frmFImage", "Image Form Element") {
  editName = AddEdit("Name : ", "editName", &TElementValues::ElementName);
  editImageName = AddEdit("Filename : ", "editImageName", &TElementValues::ImageSrc);
  spdImgFile = new QToolButton(ClientArea());
  spdImgFile->setObjectName(QStringLiteral("spdImgFile"));
  spdImgFile->setText(QStringLiteral("..."));
  connect(spdImgFile, &QToolButton::clicked, this, [this] { spdImgFileClick(); });
  pmiPreview = new TImageControl(ClientArea());
  pmiPreview->setObjectName(QStringLiteral("pmiPreview"));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(spdImgFile);
  Extra()->addLayout(row);
  Extra()->addWidget(pmiPreview, 1, Qt::AlignCenter);
}

void TfrmFImage::FormActivate() {
  TFormElementDialog::FormActivate();
  // The base runs first so ImageSrc holds the stored reference; the path it resolves to against
  // DocumentFile feeds the preview.
  Values.ImagePath = PictureFile(Values.ImageSrc, DocumentFile);
  ShowPictureFile(*pmiPreview, Values.ImagePath);
}

void TfrmFImage::spdImgFileClick() {
  platform::DialogRequest request;
  request.kind = platform::DialogRequest::Kind::OpenFile;
  request.text = "Open";
  // The filter goes into the request in the request's caption field.
  request.caption = AnyCaseFilter("Graphic files |*.GIF;*.JPG|GIF (*.GIF)|*.GIF|JPEG(*.JPG)|*.JPG");
  const std::optional<std::string> file = platform::Dialogs().openFile(request);
  // A cancelled dialog changes nothing.
  if (!file) return;
  ShowPictureFile(*pmiPreview, *file);
  Values.ImagePath = *file;
  // The field shows the reference made relative to DocumentFile, while ImagePath keeps the full
  // chosen path.
  editImageName->setText(Q(PictureReference(*file, DocumentFile)));
}

TfrmEdit::TfrmEdit(QWidget* parent) : TGradientForm(parent) {
  setObjectName(QStringLiteral("frmEdit"));
  SetCaption("Edit Unknown Tag");
  SetBorderStyle(vorrel::TFormBorderStyle::bsSingle);
  SetBorderIcons(vorrel::biSystemMenu);
  QWidget* client = ClientArea();
  memEditTag = new TMemo(client);
  memEditTag->setObjectName(QStringLiteral("memEditTag"));
  memEditTag->SetBothScrollBars();
  btnOk = new QPushButton(QStringLiteral("&OK"), client);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), client);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  // Unlike the form element dialogs, OK only accepts here; the caller reads memEditTag itself.
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* footer = new QHBoxLayout;
  footer->addStretch(1);
  footer->addWidget(btnOk);
  footer->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(memEditTag, 1);
  layout->addLayout(footer);
  // Sized and centred at construction, not on first show as the form element dialogs are.
  SetClientSize(420, 260);
  CentreOnScreen();
}

}  // namespace tableform
