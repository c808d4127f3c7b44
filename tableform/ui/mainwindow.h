#pragma once
// The table editor's main window: toolbar, object palette, canvas and menus,
// the editor state, the load step that replaces the edited table, the file
// commands and the host commands. The logic of the commands lives in
// filecommands.h and hostcommands.h; this window wires it to its controls.
//
// The window offers hook points for the pieces of the editor that act on the
// canvas (selection, dropping objects, the cell commands and their menu
// enabling), the table wizard, the About box and the colour grids: see
// TMainWindowHooks.
#include <functional>
#include <memory>
#include <string>

#include "common/ui/gradientform.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/model/editorstate.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace vorrel { struct TBrowserItem; }

namespace tableform {

class TColorGrid;
class TfrmMain;
using vorrel::TBrowserItem;

// The six items of the Cells menu, in menu order (keys F2 to F7).
enum class TCellsItem { AddRight, AddBelow, SplitRight, SplitBelow, Merge, Delete };

// Where the later pieces of the editor plug in. An empty hook does nothing.
struct TMainWindowHooks {
  // The Cells menu's own click (`mmCellsClick`): the menu enabling. Runs when
  // the menu opens and before the command of each function key F2 to F7.
  std::function<void(TfrmMain&)> CellsMenuClick;
  // The handler of a Cells menu item; runs only while the item is enabled.
  std::function<void(TfrmMain&, TCellsItem)> CellsItemClick;
  // The table wizard: shows it modally and answers its table text.
  std::function<std::string(TfrmMain&)> RunTableWizard;
  // Help, About: shows the About box.
  std::function<void(TfrmMain&)> ShowAbout;
  // A click on a colour grid (colorBG, colorBCLight, ColorBCDark).
  std::function<void(TfrmMain&, TColorGrid& grid, const QColor& colour)> ColorGridClick;
  // A mouse press on a palette picture (`ToolbarMouseDown`): the start of a drag.
  std::function<void(TfrmMain&, QLabel& picture, QMouseEvent& event)> PaletteMouseDown;
  // The handlers hooked onto the cells and objects of every table loaded from
  // now on (selection, dropping, the canvas pop-up menu). None: cells take no
  // part in mouse and drag events.
  std::shared_ptr<TCellEventHandlers> CellEvents;
};

class TfrmMain : public vorrel::TGradientForm {
  Q_OBJECT
 public:
  // Runs FormCreate: creates the host's automation object (see HostCreated),
  // loads the glyphs and the cursor and sets the caption.
  explicit TfrmMain(QWidget* parent = nullptr);
  ~TfrmMain() override;

  // False when the host's automation object could not be created: the
  // program then ends quietly without showing the window.
  bool HostCreated() const { return bool(State.HostObject); }

  // The table file named by the caption, or empty.
  std::string TableFile() const;

  // The load step: replaces the edited table with the one in the HTML text.
  // Any failure leaves the canvas empty, without a message.
  void OpenFile(const std::string& html);

  // Commands, as the buttons and menu items run them.
  void New1Click();
  void InstantTable();  // the New button's mouse-down: the quick-table picker
  void btnWizardClick();
  void btnOpenClick();
  void btnSaveClick();
  void btnCompileClick();
  void btnPreviewClick();
  void Help2Click();
  void About1Click();
  // Loads the host's selection, as the first showing does.
  void LoadHostSelection();

  // Preview: the browser menu from the host's list, popped up; a chosen item
  // runs popBrowserClick. Host errors reach the caller.
  void Preview();
  void BuildBrowserMenus(const std::vector<TBrowserItem>& items);
  void popBrowserClick(QAction* item);

  // The Cells menu: its enabling and its items (see TMainWindowHooks).
  void mmCellsClick();
  void CellsItemClick(TCellsItem item);
  // A function key F2 to F7: the enabling first, then the item's handler when
  // the item is enabled after it.
  void CellsFunctionKey(TCellsItem item);
  QAction* CellsAction(TCellsItem item) const;

  // The canvas on which the table panel and every cell panel lie.
  QWidget* Canvas() const { return canvas_; }
  TCellEventHandlers& CellEvents();

  TEditorState State;
  TMainWindowHooks Hooks;

  // Controls, named as the editor's other pieces know them.
  QMenuBar* MainMenu = nullptr;
  QMenu* File1 = nullptr;
  QAction* New1 = nullptr;
  QAction* Open1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Table1 = nullptr;
  QAction* ShowBlankCells1 = nullptr;
  QAction* Compile2 = nullptr;
  QAction* Preview1 = nullptr;
  QMenu* mmCells = nullptr;
  QAction* mmAddRight = nullptr;
  QAction* mmAddBelow = nullptr;
  QAction* mmSplitCellRight = nullptr;
  QAction* mmSplitCellBelow = nullptr;
  QAction* mmMergeCells = nullptr;
  QAction* mmDelete = nullptr;
  QMenu* Help1 = nullptr;
  QAction* Help2 = nullptr;
  QAction* About1 = nullptr;

  QWidget* Panel1 = nullptr;  // the toolbar
  QToolButton* btnPreview = nullptr;
  QToolButton* btnNew = nullptr;
  QToolButton* btnWizard = nullptr;
  QToolButton* btnOpen = nullptr;
  QToolButton* btnSave = nullptr;
  QToolButton* btnCompile = nullptr;
  QToolButton* btnQuit = nullptr;
  QWidget* GroupBox2 = nullptr;  // the colour grids
  TColorGrid* colorBG = nullptr;
  TColorGrid* colorBCLight = nullptr;
  TColorGrid* ColorBCDark = nullptr;

  QWidget* GroupBox1 = nullptr;  // the object palette
  QTabWidget* pageToolbar = nullptr;
  QLabel* imgText = nullptr;
  QLabel* imgURL = nullptr;
  QLabel* imgHTMLImage = nullptr;
  QLabel* imgUnknown = nullptr;
  QLabel* imgTable = nullptr;  // hidden
  QLabel* imgTextBox = nullptr;
  QLabel* imgListBox = nullptr;
  QLabel* imgRadio = nullptr;
  QLabel* imgCheck = nullptr;
  QLabel* imgTextArea = nullptr;
  QLabel* imgResetButton = nullptr;
  QLabel* imgSubmitButton = nullptr;
  QLabel* imgPassword = nullptr;
  QLabel* imgHidden = nullptr;
  QLabel* imgImage = nullptr;

  QScrollArea* ScrollBox = nullptr;
  QMenu* popBrowser = nullptr;

  // The help file and window that Help opens (context 1).
  const std::string& HelpFile() const { return helpFile_; }
  const std::string& HelpWindow() const { return helpWindow_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void BuildPalette();
  void FormCreate();
  void FormShow();
  void FormCloseQuery();

  QWidget* canvas_ = nullptr;
  std::shared_ptr<TCellEventHandlers> idleEvents_;
  std::string helpFile_;
  std::string helpWindow_;
  bool shown_ = false;
};

}  // namespace tableform
