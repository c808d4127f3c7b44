#pragma once
// The find and replace tool's one window: the terms ("What"), the targets
// ("Where"), the run options ("Special") and the commands with the report
// ("Go !"), side panels for schemes and special texts, and the roll-up
// button that switches between the normal size and one filling the screen.
// Every handler is a public method, so tests run the commands as a click does.
#include <QDateTime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/gradientform.h"
#include "findreplace/run.h"
#include "findreplace/schemes.h"
#include "findreplace/ui/arrange.h"
#include "findreplace/ui/report.h"
#include "platform/registry.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace findreplace {

class TBarButton;

inline constexpr const char* kProgramTitle = "Vediz Ozoz Avev ove Dovuviv";
inline constexpr const char* kWindowCaption = "Vediz Ozoz Avev Ove Dovuviv";
inline constexpr const char* kProgramVersion = "1.11";
inline constexpr const char* kHelpFileName = "r2uze.hlp";
inline constexpr const char* kHelpWindow = "concepqu";

// The filter box's items; the mask is the text between the brackets.
inline constexpr const char* kFilterItems[] = {"All files (*.*)", "HTM (*.htm)", "HTML (*.html)",
                                               "Text Files (*.txt)"};

class TfrmMultiFile : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  explicit TfrmMultiFile(QWidget* parent = nullptr);
  ~TfrmMultiFile() override;

  // The lists as the window holds them now.
  std::vector<TTerm> Terms() const;
  std::vector<TTarget> Targets() const;
  TRunOptions Options() const;
  TReportView View() const;
  // The report list's rows, in their current order.
  std::vector<TReportLine> ReportListRows() const;
  const TReportBuffer& Report() const { return report_; }
  const std::string& CountCaption() const { return countCaption_; }
  bool ListsChanged() const { return listsChanged_; }
  // The folder the folder and file lists show.
  const std::string& Directory() const { return directory_; }
  int MarkerLeft() const { return markerLeft_; }
  QTreeWidgetItem* CurrentTerm() const { return currentTerm_; }
  platform::TRegIniFile& Settings() { return reg_; }

  // The clock the clipboard report is stamped with.
  std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

  // Controls, by their names.
  QTabWidget* pgMFAR;
  QWidget *tbTargets, *tbWhere, *tbSpecial, *tbDoIt;
  QToolButton* btnExit;
  // "What"
  QWidget* pnlTerms;  // the terms list, its boxes and Case Sensitive
  QTreeWidget* lvTerms;
  QPlainTextEdit* txtFind;
  QPlainTextEdit* txtReplace;
  QCheckBox* chkCaseSensitive;
  QToolButton *btnAdd, *btnDeleteTerm, *btnClear, *btnSchemeWhat, *btnSpecial;
  QGroupBox* pnlSchemeWhat;
  QComboBox* cmbSchemeWhat;
  QToolButton *btnSaveSchemeWhat, *btnSaveAsWhat, *btnDeleteSchemeWhat, *btnUseSchemeWhat;
  QCheckBox* chkAppend;
  QGroupBox* pnlSpecial;
  QComboBox* cmbSpecial;
  QToolButton* btnUseSpecialChar;
  // "Where"
  QGroupBox* grpLocal;
  QComboBox* drvLocal;
  QListWidget* dirLocal;
  QListWidget* fileLocal;
  QComboBox* cmbLocal;
  QGroupBox* grpTargets;
  QTreeWidget* lvWhere;
  QCheckBox* chkSubDirs;
  QCheckBox* chkAvoidGraphics;
  QToolButton *btnAddFiles, *btnRemoveTargets, *btnClearWhere, *btnSchemeWhere;
  QGroupBox* pnlSchemeWhere;
  QComboBox* cmbSchemeWhere;
  QToolButton *btnSaveSchemeWhere, *btnSaveAsWhere, *btnDeleteSchemeWhere, *btnUseSchemeWhere;
  QCheckBox* chkAppendWhere;
  // "Special"
  QCheckBox* chkPublish;
  QGroupBox* grpPublish;
  QLineEdit* txtPublishSourceDir;
  QLineEdit* txtPublishDestDir;
  QCheckBox* chkPublishAll;
  QToolButton *btnBrowseSource, *btnBrowseDest, *btnBrowseBackup;
  QGroupBox* rgFilenameCase;
  QButtonGroup* filenameCaseButtons;
  QCheckBox* chkBackup;
  QGroupBox* grpBackup;
  QLineEdit* txtBackupDir;
  // "Go !"
  QToolButton *btnFind, *btnReplace;
  QLabel* lblStatus;
  QProgressBar* prog;
  QGroupBox* grpReport;
  QRadioButton *rbReportLow, *rbReportHigh, *rbNoReport;
  QCheckBox* chkNonZero;
  QWidget* pnlGo;
  QToolButton *btnClipboard, *btnCreateScheme;
  QLabel *lblItems, *lblChanges;
  QTreeWidget* lvReport;
  TBarButton* BarButton1;

  // Terms.
  void btnAddClick();
  // A click in the terms list; rightOfFind: the press lay right of the "Find" column.
  void lvTermsClick(bool rightOfFind);
  // The term chosen in the list by any means becomes the current term.
  void lvTermsSelect();
  // Enables or disables the Find and Replace boxes; disabled, they say that
  // a term must be chosen first.
  void SetTermBoxesEnabled(bool enabled);
  void txtFindChange();
  void txtReplaceChange();
  void chkCaseSensitiveClick();
  void SwapTerms();  // Shift with the right button on the terms list
  void btnDeleteTermClick();
  void btnClearClick();
  void btnUseSpecialCharClick();
  // Targets.
  void ApplyFilter();
  void btnAddFilesClick();
  // A drop on the targets list from source (only the folder or file list count).
  bool DropOnTargets(QObject* source);
  void fileLocalDblClick();
  void AddToList(const std::string& target, const std::string& type);
  void lvWhereClick();
  void chkSubDirsClick();
  void btnRemoveTargetsClick();
  void btnClearWhereClick();
  void lvWhereDblClick();
  void SetDirectory(const std::string& folder);
  bool RemoveSelectedItems(QTreeWidget* list);
  // Schemes (kind "What" or "Where").
  void GetSchemes(const std::string& kind);
  void btnSaveSchemeClick(const std::string& kind);
  void btnSaveAsClick(const std::string& kind);
  bool SaveScheme(const std::string& name, const std::string& kind);
  void btnUseSchemeClick(const std::string& kind);
  bool DisplayWhatScheme(const std::string& name);
  bool DisplayWhereScheme(const std::string& name);
  void btnDeleteSchemeClick(const std::string& kind);
  void btnCreateSchemeClick();
  // Options.
  void chkPublishClick();
  void chkBackupClick();
  void txtPublishSourceDirExit();
  void txtPublishDestDirExit();
  std::string BrowseForDir(const std::string& valueName, const std::string& current);
  void rgFilenameCaseClick();
  void chkNonZeroClick();
  // The run and the report.
  void btnFindClick();
  void btnReplaceClick();
  void Status(const std::string& text);
  void DisplayReport();
  void FormatReport(int view);
  void lvReportColumnClick(int column);
  void lvReportDeleteKey();
  void lvReportDblClick();
  void btnClipboardClick();
  // The window.
  void RestoreSettings();
  void ShowForm(const std::string& panel);
  void BarButton1Roller(int mode);
  void FillScreen();
  void ArrangeControls();
  void btnExitClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void HelpButtonClick() override;

 private:
  friend class TWindowRunSink;
  void FormCreate();
  void BuildWhatPage();
  void BuildWherePage();
  void BuildSpecialPage();
  void BuildGoPage();
  void ProcessHints();
  void LoadGlyphs();
  void SetHelpContexts();
  void ConnectListChanges(QTreeWidget* list);
  void SetTermsFromList(const std::vector<TTerm>& terms);
  void SetTargetsFromList(const std::vector<TTarget>& targets);
  void ShowTerm(QTreeWidgetItem* item);
  void InsertSpecial(const std::string& text);
  void FillReportList(const std::vector<TReportLine>& rows);
  void SetReportColumns(TReportView view);
  // Sizes the report's columns to their contents and captions within the list.
  void FitReportColumnWidths();
  // Puts the totals where they show whole (see PlaceTotals).
  void PlaceTotalsLabels();
  void FillFolderList();
  void FillFileList();
  void FillDrives();
  QComboBox* SchemeBox(const std::string& kind) const;
  std::string Moment() const;
  void EndContextHelp();

  platform::TRegIniFile reg_;
  TSchemeStore store_;
  TReportBuffer report_;
  std::string countCaption_ = kChangesCaption;
  bool listsChanged_ = true;
  bool updating_ = false;
  bool rightOfFind_ = false;
  bool sortAscending_ = false;
  bool shown_ = false;
  bool contextHelp_ = false;
  QTreeWidgetItem* currentTerm_ = nullptr;
  QPlainTextEdit* lastEntered_ = nullptr;
  QObject* lastClicked_ = nullptr;  // the folder or the file list
  std::string directory_;
  std::string mask_ = "*.htm";
  int markerLeft_ = kNormalMarkerLeft;
  bool panelOpen_ = false;
};

}  // namespace findreplace
