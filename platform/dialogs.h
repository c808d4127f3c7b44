#pragma once
// The one seam for message boxes, file and folder dialogs, help requests,
// pop-up menus and pointer confinement. Programs install the Qt dialogs
// (platform/qtdialogs/qtdialogs.h) at start; tests install a ScriptedDialogs
// (testsupport/scripteddialogs.h) that answers from a script and records requests.
#include <optional>
#include <string>
#include <vector>

#include <QPoint>
#include <QRect>

class QAction;
class QMenu;
class QWidget;

namespace platform {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons of a message box, combinable as flags.
enum MsgDlgBtn : unsigned {
  mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3,
  mbAbort = 1u << 4, mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7,
  mbYesToAll = 1u << 8, mbNoToAll = 1u << 9, mbHelp = 1u << 10,
};
constexpr unsigned mbYesNo = mbYes | mbNo;
constexpr unsigned mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr unsigned mbOKCancel = mbOK | mbCancel;

enum class ModalResult { None, OK, Cancel, Abort, Retry, Ignore, Yes, No, All, NoToAll, YesToAll };

// The three help requests: make a file the application's help file, open a
// topic in the help window, show a topic as a context pop-up.
enum class HelpCommand { Topic, Popup, SetFile };

// What a caller asked to be shown; the scripted provider keeps a list of them.
struct DialogRequest {
  enum class Kind { Message, OpenFile, SaveFile, BrowseFolder, Help, PopupMenu, ClipCursor, InputBox, Colour, OpenFiles };
  Kind kind = Kind::Message;
  std::string text;      // message text, dialog title, help file
  std::string caption;   // box caption, filter ("desc (*.a *.b);;..."), help window
  MsgDlgType type = MsgDlgType::Information;
  unsigned buttons = mbOK;
  std::string initial;   // start folder or file name; an input box's default text
  std::string defaultExt;  // file dialogs: added to a typed name without extension
  int context = 0;       // help topic
  HelpCommand help = HelpCommand::Topic;
  std::vector<std::string> items;  // pop-up menu items
  // Pop-up menus: the screen point of the menu's top-left corner when
  // hasPoint is set; at the pointer otherwise.
  bool hasPoint = false;
  int x = 0, y = 0;
  // A pop-up menu built by the caller (submenus, disabled items), shown as it
  // stands. `commands` lists the items that can be chosen, `items` their
  // captions in the same order, and the answer indexes them. The provider
  // triggers none of them: the caller runs the command it is answered.
  QMenu* menu = nullptr;
  std::vector<QAction*> commands;
};

class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  virtual ModalResult messageBox(const DialogRequest& request) = 0;
  // File dialogs answer the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> openFile(const DialogRequest& request) = 0;
  virtual std::optional<std::string> saveFile(const DialogRequest& request) = 0;
  virtual std::optional<std::string> browseFolder(const DialogRequest& request) = 0;
  virtual void help(const DialogRequest& request) = 0;
  // Answers the chosen item's index, or -1 when the menu was dismissed.
  virtual int popupMenu(const DialogRequest& request) = 0;
  // Confines the pointer to the widget's screen rectangle; nullptr releases it.
  virtual void clipCursor(QWidget* area) = 0;
  // Told of each change of the pointer clamp (see ClampCursor); nullptr when
  // it is released. The clamp itself needs nothing of the provider.
  virtual void clampCursor(const QRect* screenRect) {}
  // An input box (title in text, prompt in caption, default in initial):
  // the text entered, or nothing when cancelled.
  virtual std::optional<std::string> inputBox(const DialogRequest& request) { return std::nullopt; }
  // An open dialog where several files may be chosen; nothing when
  // cancelled. Providers without one answer as cancelled.
  virtual std::optional<std::vector<std::string>> openFiles(const DialogRequest&) { return std::nullopt; }
  // The colour dialog, starting on request.context as 0xRRGGBB: the chosen
  // colour in the same form, or nothing when cancelled.
  virtual std::optional<unsigned> chooseColour(const DialogRequest& request) { return std::nullopt; }
};

// Answers for a program nobody sits at: a box answers its first button
// (its text is shown by ShowText, on the standard error stream unless a
// driver says otherwise), file dialogs are cancelled and menus dismissed.
class UnattendedDialogs : public DialogProvider {
 public:
  ModalResult messageBox(const DialogRequest& request) override;
  std::optional<std::string> openFile(const DialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFile(const DialogRequest&) override { return std::nullopt; }
  std::optional<std::string> browseFolder(const DialogRequest&) override { return std::nullopt; }
  void help(const DialogRequest&) override {}
  int popupMenu(const DialogRequest&) override { return -1; }
  void clipCursor(QWidget*) override {}

 protected:
  virtual void ShowText(const std::string& text);
};

// The installed provider. With none installed, UnattendedDialogs answers.
DialogProvider& Dialogs();
// Installs a provider (not owned); nullptr installs none.
void SetDialogProvider(DialogProvider* provider);
// The provider installed by SetDialogProvider, or nullptr.
DialogProvider* InstalledDialogProvider();

// What a box answers when its first button (in the order Yes, No, OK,
// Cancel, Abort, Retry, Ignore, All, YesToAll, NoToAll, Help) is taken; OK for none.
ModalResult FirstButtonResult(unsigned buttons);

// The application's help file as "file>window" (the window part may be
// missing). Setting it is a request of its own, so tests see it.
void SetHelpFile(const std::string& fileAndWindow);
const std::string& HelpFile();
// Opens a topic of the help file in its help window, or shows it as a
// context pop-up.
void HelpContext(int topic);
void HelpContextPopup(int topic);

// The program's title, the caption of message boxes that name none. Kept
// here rather than as Qt's application display name, which Qt would append
// to the window system's title of every window.
void SetApplicationTitle(const std::string& title);
// The title set, else the application's name.
std::string ApplicationTitle();

// A plain message box with an OK button (the class library's ShowMessage).
void ShowMessage(const std::string& text);
// A message box of a type with buttons; answers the button pressed.
ModalResult MessageDlg(const std::string& text, MsgDlgType type, unsigned buttons);
// The class library's InputBox: the text entered, or the default when cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultText);

// Pointer clamping: the form of confinement that leaves the pointer free, so
// that the user can still reach a tool bar. While a rectangle is set (screen
// coordinates), ClampedPoint moves a screen point into it. (Zonara's regions
// keep their own rectangle in the window's coordinates and clamp the events'
// own positions, which need no screen position.)
void ClampCursor(const QRect& screenRect);
void ReleaseCursorClamp();
QPoint ClampedPoint(const QPoint& screenPoint);
bool CursorClamped();

}  // namespace platform
