#pragma once
// The table editor's main window: toolbar, object palette, canvas and menus,
// the editor state, the load step that replaces the edited table, the file
// commands and the host commands, cell selection with the menu enabling, the
// canvas pop-up menu, Delete Cell(s), the object dialogs and the colour
// grids. The logic lives in filecommands.h, hostcommands.h, the canvas's
// selection.h, cellcommands.h and gridcolours.h, and objecteditors.h; this
// window wires it to its controls.
//
// The window offers hook points for the pieces of the editor still to come
// (dropping objects, the cell commands Add, Split and Merge, the text, link
// and picture editors, the table wizard, the About box): see
// TMainWindowHooks. The table and cell dialogs (tableproperties.h,
// cellproperties.h) are hooked in by the window itself.
#include <functional>
#include <memory>
#include <string>

#include <QPoint>
#include <QPointer>

#include "common/ui/gradientform.h"
#include "tableform/canvas/cellevents.h"
#include "tableform/canvas/gridcolours.h"
#include "tableform/canvas/selection.h"
#include "tableform/html/pictureloader.h"
#include "tableform/model/editorstate.h"
#include "tableform/ui/objecteditors.h"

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
  // The cell commands Add Right, Add Below, Split Right, Split Below and Merge
  // (AddRight to Merge; Delete Cell(s) is the window's own): run by their
  // pop-up menu items, and by the Cells menu items and their keys once the
  // menu enabling still offers them.
  std::function<void(TfrmMain&, TCellsItem)> CellCommand;
  // The pop-up menu's Table > Properties and Cell(s) > Properties.
  std::function<void(TfrmMain&)> TableProperties;
  std::function<void(TfrmMain&)> CellProperties;
  // The editor of a text, link or picture object (Properties on one).
  std::function<void(TfrmMain&, QWidget* object)> ContentEditor;
  // Runs each property dialog; empty: shown modally. Tests script it.
  TModalRun RunDialog;
  // The table wizard: shows it modally and answers its table text.
  std::function<std::string(TfrmMain&)> RunTableWizard;
  // Help, About: shows the About box.
  std::function<void(TfrmMain&)> ShowAbout;
  // A mouse press on a palette picture (`ToolbarMouseDown`): the start of a drag.
  std::function<void(TfrmMain&, QLabel& picture, QMouseEvent& event)> PaletteMouseDown;
  // The handlers hooked onto the cells and objects of every table loaded from
  // now on. The window starts with its own (TCanvasHandlers: selection and
  // the canvas pop-up menu); none: cells take no part in mouse and drag events.
  std::shared_ptr<TCellEventHandlers> CellEvents;
};

// Sets up the application before its window: its style (common/ui/
// lazyiconstyle.h), its name, and its title as the caption of message boxes. The title is not Qt's application display name:
// Qt would append that to the title of every window it hands to the window
// system, and a window's title there must be its caption alone.
void SetUpApplication();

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

  // The menu enabling over the current selection (see selection.h), applied
  // to the Cells menu and the canvas pop-up menu; answers what it offers.
  TMenuEnabling SetupMenus();
  void ApplyEnabling(const TMenuEnabling& offer);

  // The Cells menu: its own click (the enabling, when it opens and before a
  // function key's command), and its items' handlers, which run the
  // enabling again and start their command while it is still offered.
  void mmCellsClick();
  void CellsItemClick(TCellsItem item);
  // A function key F2 to F7: the enabling first, then the item's handler when
  // the item is enabled after it.
  void CellsFunctionKey(TCellsItem item);
  QAction* CellsAction(TCellsItem item) const;
  // A cell command itself, as its pop-up menu item starts it, under the busy
  // cursor.
  void RunCellCommand(TCellsItem item);
  // Delete Cell(s).
  void mnuDeleteCellsClick();
  // The Object items: Properties and Delete Object, on SelectedObject.
  void mnuPropertiesClick();
  void mnuDeleteClick();
  // What the object editors need from this window.
  TObjectEditing Editing();

  // The canvas pop-up menu. PopupMainPopup is its opening handler: ActivePanel
  // becomes the control it was opened on and the enabling runs.
  // ShowCanvasPopup opens it there (through the dialogs seam) and runs the
  // item chosen. RequestCanvasPopup opens it once the events of the click
  // that asked for it are handled: after the right button's release.
  void PopupMainPopup(QWidget* sender);
  void ShowCanvasPopup(QWidget* sender, const QPoint& globalPos);
  void RequestCanvasPopup(QWidget* sender, const QPoint& globalPos);
  // The pop-up menu's commands as the seam lists them: the items that open
  // no submenu, depth first.
  std::vector<QAction*> PopupCommands() const;

  // The colour grids: colour the selection, or the table when it is all
  // selected, and repaint.
  void colorBGClick();
  void colorBCLightClick();
  void ColorBCDarkClick();

  // Runs a handler of a canvas event; an error is shown as the default
  // error box shows it.
  void Guarded(const std::function<void()>& handler);

  // The canvas on which the table panel and every cell panel lie.
  QWidget* Canvas() const { return canvas_; }
  // Decodes the pictures of the tables loaded, beside the window.
  TPictureLoader& Pictures() { return *pictures_; }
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

  // The canvas pop-up menu. The submenus are enabled through menuAction().
  QMenu* PopupMain = nullptr;
  QMenu* mnuTable = nullptr;
  QAction* mnuTableProperties = nullptr;
  QMenu* mnuCells = nullptr;
  QAction* mnuCellProperties = nullptr;
  QMenu* mnuSplit = nullptr;
  QAction* mnuSplitRight = nullptr;
  QAction* mnuSplitBelow = nullptr;
  QAction* mnuMergeCells = nullptr;
  QMenu* mnuAdd = nullptr;
  QAction* mnuAddRight = nullptr;
  QAction* mnuAddBelow = nullptr;
  QAction* mnuDeleteCells = nullptr;
  QMenu* mnuObject = nullptr;
  QAction* mnuProperties = nullptr;
  QAction* mnuDelete = nullptr;

  // The help file and window that Help opens (context 1).
  const std::string& HelpFile() const { return helpFile_; }
  const std::string& HelpWindow() const { return helpWindow_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The Menu key and Shift+F10 where the focused control has no menu of its
  // own: the canvas menu of the object or cell in hand.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void BuildMenus();
  void BuildPopupMenu();
  void ColorGridClick(const TColorGrid& grid, TGridColour which);
  void OpenRequestedPopup();
  void BuildToolbar();
  void BuildPalette();
  void FormCreate();
  void FormShow();
  void FormCloseQuery();

  // A picture that came back with another size than its frame's: the table
  // is laid out again.
  void PicturesShown(bool resized);

  QWidget* canvas_ = nullptr;
  std::shared_ptr<TCellEventHandlers> idleEvents_;
  std::unique_ptr<TPictureLoader> pictures_;
  // The canvas pop-up menu asked for and not yet opened.
  QPointer<QWidget> popupTarget_;
  QPoint popupAt_;
  QObject* releaseWatcher_ = nullptr;
  std::string helpFile_;
  std::string helpWindow_;
  bool shown_ = false;
  // A load is under way (it lets events through between its steps and while
  // it reads), and a close came meanwhile: it is carried out once the load ends.
  bool loading_ = false;
  bool closeAfterLoad_ = false;
  // The text the last load read, the table file's folder then, and the
  // table's shape right after it: a Save whose page reads as that same text
  // into the same folder, of a table still of that shape, need not read it
  // again.
  std::string loadedPage_;
  std::string loadedFolder_;
  std::string loadedShape_;
};

}  // namespace tableform
