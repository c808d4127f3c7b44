/*
 * Turns palette pictures and dragged cell objects into drops on table cells. Each palette entry
 * ties a picture's object name to an object kind and to the word that names new objects of that
 * kind. PaletteKind maps a dragged label to its kind, and CreatePaletteObject builds, names and
 * hooks up the new object in a cell panel. PanelDragDrop and ObjectDragDrop carry out a drop on a
 * cell or on an object in it, then realign and redraw. TDropHandlers wraps them for the window,
 * running each under Guarded with a fresh TDropContext, and InstallObjectDrops puts those handlers
 * into the window's hooks.
 */
#include "tableform/ui/objectdrops.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalBlocker>

#include <cstring>

#include "tableform/canvas/objectdrag.h"
#include "tableform/canvas/relayout.h"
#include "tableform/canvas/selection.h"
#include "tableform/model/editorstate.h"
#include "tableform/model/formcontrols.h"
#include "tableform/model/htmlimage.h"
#include "tableform/model/htmltext.h"
#include "tableform/model/listbox.h"
#include "tableform/model/unknown.h"
#include "tableform/model/url.h"
#include "tableform/ui/contenteditors.h"
#include "tableform/ui/mainwindow.h"

namespace tableform {
namespace {

// One palette picture: its object name, the kind it creates, and the word that, followed by a
// counter, names each object created from it.
struct TPaletteEntry {
  const char* picture;
  ObjectKind kind;
  const char* word;
};
constexpr TPaletteEntry kPalette[] = {
    {"imgText", ObjectKind::Text, "Text"},
    {"imgURL", ObjectKind::URL, "DRAGGEDURL"},
    {"imgHTMLImage", ObjectKind::HTMLImage, "DRAGGEDHTML"},
    {"imgUnknown", ObjectKind::Unknown, "UNKNOWNBACK"},
    {"imgTextBox", ObjectKind::TextBox, "TextBox"},
    {"imgListBox", ObjectKind::ListBox, "ComboBox"},
    {"imgRadio", ObjectKind::Radio, "RadioButton"},
    {"imgCheck", ObjectKind::CheckBox, "CheckBox"},
    {"imgTextArea", ObjectKind::TextArea, "TextArea"},
    {"imgResetButton", ObjectKind::ResetButton, "Reset"},
    {"imgSubmitButton", ObjectKind::SubmitButton, "Submit"},
    {"imgPassword", ObjectKind::Password, "Password"},
    {"imgHidden", ObjectKind::Hidden, "Hidden"},
    {"imgImage", ObjectKind::Image, "Image"},
};

// Looks up the entry of a kind; a kind with no entry falls back to the first entry, so its objects
// would be named with "Text".
const TPaletteEntry& EntryOf(ObjectKind kind) {
  for (const TPaletteEntry& e : kPalette)
    if (e.kind == kind) return e;
  return kPalette[0];
}

// Lowered inner and raised outer cut, used for new text and link objects.
TBevel LabelBevel() {
  TBevel bevel;
  bevel.StyleInner = TBevelCut::Lowered;
  bevel.StyleOuter = TBevelCut::Raised;
  return bevel;
}

// Raised inner cut only, used for new reset and submit buttons.
TBevel ButtonBevel() {
  TBevel bevel;
  bevel.StyleInner = TBevelCut::Raised;
  bevel.StyleOuter = TBevelCut::None;
  return bevel;
}

// Creates an object of the kind as a child of the cell panel, with its starting content and size;
// the result is null for a kind the switch does not list.
QWidget* MakeObject(ObjectKind kind, TBevelPanel& panel) {
  switch (kind) {
    case ObjectKind::Text: {
      auto* text = new THTMLText(&panel);
      text->SetCaption("");
      text->SetMultiLine(true);
      text->resize(LabelObjectWidth, text->height());
      text->SetBevel(LabelBevel());
      return text;
    }
    case ObjectKind::URL: {
      auto* link = new TURL(&panel);
      link->SetCaption("");
      link->SetMultiLine(true);
      link->resize(LabelObjectWidth, link->height());
      link->SetBevel(LabelBevel());
      QFont f = link->font();
      f.setUnderline(true);
      link->setFont(f);
      return link;
    }
    case ObjectKind::HTMLImage: return new THTMLImage(&panel);
    case ObjectKind::Unknown: {
      auto* raw = new TUnknown(&panel);
      raw->SourceMemo->SetText("");
      raw->SourceMemo->setReadOnly(false);
      return raw;
    }
    case ObjectKind::TextBox: {
      auto* box = new TCTextBox(&panel);
      // The field shows its text but takes no typing on the canvas; the password and hidden fields
      // are set up the same way.
      box->setReadOnly(true);
      box->SetText("");
      return box;
    }
    case ObjectKind::TextArea: {
      auto* area = new TCTextArea(&panel);
      area->resize(100, 100);
      area->setReadOnly(true);
      area->SetText("");
      area->SetBothScrollBars();
      return area;
    }
    case ObjectKind::ListBox: {
      auto* list = new TCListBox(&panel);
      // Editable, so the box has a line edit for the next lines to set up; setEditText then leaves
      // that edit empty.
      list->setEditable(true);
      // The text line takes no text drops of its own, and presses on it are
      // the select control's, as on any object.
      list->lineEdit()->setAcceptDrops(false);
      list->lineEdit()->setAttribute(Qt::WA_TransparentForMouseEvents);
      list->setEditText(QString());
      return list;
    }
    case ObjectKind::Radio: {
      auto* radio = new TCRadioButton(&panel);
      radio->resize(10, radio->height());
      radio->setText(QString());
      return radio;
    }
    case ObjectKind::CheckBox: {
      auto* check = new TCCheckBox(&panel);
      check->resize(10, check->height());
      check->setText(QString());
      return check;
    }
    case ObjectKind::ResetButton: return new TCResetButton(&panel);
    case ObjectKind::SubmitButton: return new TCSubmitButton(&panel);
    case ObjectKind::Password: {
      auto* box = new TCPassword(&panel);
      box->setReadOnly(true);
      box->SetText("");
      box->SetPasswordChar('*');
      return box;
    }
    case ObjectKind::Hidden: {
      auto* hidden = new TCHidden(&panel);
      hidden->setReadOnly(true);
      hidden->SetText("");
      return hidden;
    }
    case ObjectKind::Image: return new TCImage(&panel);
  }
  return nullptr;
}

// The cell whose panel is this widget in the current table; null when there is no table or the
// widget is no cell panel.
TCell* CellOf(TEditorState& state, QWidget* panel) {
  return state.CurrentTable ? FindCell(*state.CurrentTable, panel) : nullptr;
}

}  // namespace

// Only a QLabel whose object name matches a palette picture counts: a label named "imgRadio" gives
// Radio, while any other widget or name, imgTable included, gives nullopt.
std::optional<ObjectKind> PaletteKind(const QObject* source) {
  if (!qobject_cast<const QLabel*>(source)) return std::nullopt;
  const QString name = source->objectName();
  for (const TPaletteEntry& e : kPalette)
    if (name == QLatin1String(e.picture)) return e.kind;
  return std::nullopt;
}

QWidget* CreatePaletteObject(ObjectKind kind, TBevelPanel& panel, TEditorState& state,
                             TCellEventHandlers& handlers) {
  QWidget* object = MakeObject(kind, panel);
  // Centres the object in the panel: a 75 by 25 object in a 200 by 100 panel lands at (62, 37).
  object->move((panel.width() - object->width()) / 2, (panel.height() - object->height()) / 2);
  // Takes the kind's counter and then increments it: with a counter at 3, a text box is named
  // "TextBox3" and the counter is left at 4.
  const std::string number = std::to_string(state.NameCounter(kind)++);
  const std::string name = EntryOf(kind).word + number;
  switch (kind) {
    // A hidden field's name goes into HTMLName; its object name stays unset.
    case ObjectKind::Hidden: static_cast<TCHidden*>(object)->HTMLName = name; break;
    case ObjectKind::Unknown: {
      auto* raw = static_cast<TUnknown*>(object);
      raw->setObjectName(QString::fromStdString(name));
      // The raw element's label and memo get names built from the same number as the element.
      raw->CaptionLabel->setObjectName(QString::fromStdString("UNKNOWNLabel" + number));
      raw->SourceMemo->setObjectName(QString::fromStdString("UNKNOWNMEMO" + number));
      break;
    }
    case ObjectKind::ResetButton: {
      auto* reset = static_cast<TCResetButton*>(object);
      reset->SetCaption("Reset");
      reset->SetHTMLValue("Reset");
      reset->SetBevel(ButtonBevel());
      reset->resize(75, 25);
      reset->setObjectName(QString::fromStdString(name));
      break;
    }
    case ObjectKind::SubmitButton: {
      auto* submit = static_cast<TCSubmitButton*>(object);
      submit->SetBevel(ButtonBevel());
      submit->resize(75, 25);
      submit->setObjectName(QString::fromStdString(name));
      break;
    }
    default: object->setObjectName(QString::fromStdString(name)); break;
  }
  AssociateObjectEvents(object, handlers);
  // A dropped hidden field and raw element open their dialog on a double
  // click too (those read from a page do not).
  if (kind == ObjectKind::Hidden || kind == ObjectKind::Unknown)
    ControlEventsOf(object)->OnDblClick = [&handlers](QWidget* s) { handlers.ObjectDblClick(s); };
  object->show();
  return object;
}

void PanelDragDrop(TDropContext& context, QWidget* sender, QObject* source) {
  // Tracked because the editor of a new object runs in between, and the panel may be deleted
  // meanwhile; the check follows after the branches.
  QPointer<QWidget> panel = sender;
  auto* fore = qobject_cast<TBevelPanel*>(sender);
  // Drops count only on a panel that is a cell of the current table.
  if (!fore || !CellOf(context.State, fore)) return;
  if (const std::optional<ObjectKind> kind = PaletteKind(source)) {
    QPointer<QWidget> object = CreatePaletteObject(*kind, *fore, context.State, context.Handlers);
    if (context.EditNew) context.EditNew(object);
  } else if (auto* moved = qobject_cast<QWidget*>(source); moved && AsCellObject(moved)) {
    if (moved->parentWidget() != sender) {
      moved->setParent(sender);
      moved->show();
    }
  } else {
    return;  // nothing the canvas knows
  }
  // After the editor has run, the panel or the table may be gone, and then nothing more is done.
  if (!panel || !context.State.CurrentTable) return;
  if (TCell* cell = CellOf(context.State, panel)) AlignCellContents(*cell);
  RedrawAllCells(*context.State.CurrentTable);
  if (context.Reveal) context.Reveal(panel);
}

void ObjectDragDrop(TDropContext& context, QWidget* sender, QObject* source) {
  // A drop of an object onto itself does nothing.
  if (!sender || source == sender) return;
  QPointer<QWidget> target = sender;
  // Both are tracked because the drop on the cell can run an editor during which either may be
  // deleted.
  QPointer<QObject> dragged = source;
  PanelDragDrop(context, sender->parentWidget(), source);
  auto* moved = qobject_cast<QWidget*>(dragged.data());
  // Reorders only when the holder exists and the dragged object now shares the target's cell.
  if (!target || !moved || !context.Holder || moved->parentWidget() != target->parentWidget()) return;
  // Source first: every other object of the cell goes out and comes back
  // in its order, each joining the end of its group again.
  QWidget* panel = target->parentWidget();
  auto* fore = qobject_cast<TBevelPanel*>(panel);
  if (!fore) return;
  std::vector<QWidget*> others;
  for (QWidget* o : fore->ControlList())
    if (o != moved) others.push_back(o);
  // Parking the others in the hidden holder and bringing them back puts the dragged object first.
  // With order A, B, C and C dropped on A, the order becomes C, A, B.
  for (QWidget* o : others) o->setParent(context.Holder);
  for (QWidget* o : others) {
    o->setParent(panel);
    o->show();
  }
  if (context.State.CurrentTable) RedrawAllCells(*context.State.CurrentTable);
}

// Opens the matching editor for an object just created from the palette; a widget that is no cell
// object is ignored.
void ShowNewObjectEditor(QWidget* object, const TObjectEditing& editing) {
  TCellObject* kind = AsCellObject(object);
  if (!kind) return;
  switch (kind->Kind()) {
    case ObjectKind::Text:
    // Text and link objects get true here, an HTML image gets false, and every form-field editor
    // below gets true.
    case ObjectKind::URL: EditContentObject(object, true, editing); break;
    case ObjectKind::HTMLImage: EditContentObject(object, false, editing); break;
    case ObjectKind::Unknown: ShowUnknownEditor(static_cast<TUnknown&>(*object), editing); break;
    case ObjectKind::TextBox: ShowFTextEditor(static_cast<TCTextBox&>(*object), true, editing); break;
    case ObjectKind::TextArea: ShowFTextAreaEditor(static_cast<TCTextArea&>(*object), true, editing); break;
    case ObjectKind::ListBox: ShowFListBoxEditor(static_cast<TCListBox&>(*object), true, editing); break;
    case ObjectKind::Radio: ShowFRadioBevlo(static_cast<TCRadioButton&>(*object), true, editing); break;
    case ObjectKind::CheckBox: ShowFCheckBoxEditor(static_cast<TCCheckBox&>(*object), true, editing); break;
    case ObjectKind::ResetButton: ShowFResetEditor(static_cast<TCResetButton&>(*object), true, editing); break;
    case ObjectKind::SubmitButton: ShowFSubmitEditor(static_cast<TCSubmitButton&>(*object), true, editing); break;
    case ObjectKind::Password: ShowFPasswordEditor(static_cast<TCPassword&>(*object), true, editing); break;
    case ObjectKind::Image: ShowFImageEditor(static_cast<TCImage&>(*object), true, editing); break;
    case ObjectKind::Hidden: ShowFHidden(static_cast<TCHidden&>(*object), true, editing); break;
  }
}

// ---- the window's handlers -----------------------------------------------------------

TDropHandlers::TDropHandlers(TfrmMain& window)
    : TCanvasHandlers(window), window_(window), drag_(new TObjectDrag(&window)) {
  // Hidden child of the window where ObjectDragDrop parks a cell's other objects while it reorders
  // them.
  auto* holder = new QWidget(&window);
  holder->setObjectName(QStringLiteral("panHolder"));
  holder->hide();
  holder_ = holder;
}

TDropHandlers::~TDropHandlers() = default;

// Built fresh for each drop, over the window's state and these handlers.
TDropContext TDropHandlers::Context() {
  TDropContext context{window_.State, *this};
  context.Holder = holder_;
  context.EditNew = [this](QWidget* object) { ShowNewObjectEditor(object, window_.Editing()); };
  context.Reveal = [this](QWidget* panel) {
    // Pending events run first, and only then is the panel checked, repainted and scrolled into
    // view with no margin.
    QApplication::processEvents();
    if (!panel || !window_.ScrollBox) return;
    window_.ScrollBox->viewport()->repaint();
    window_.ScrollBox->ensureWidgetVisible(panel, 0, 0);
  };
  return context;
}

bool TDropHandlers::ObjectDragOver(QWidget*, QObject* source) {
  // Whatever the editor itself drags; nothing from outside it.
  return PaletteKind(source) || AsCellObject(qobject_cast<QWidget*>(source));
}

// Both drop handlers run under Guarded, so an error shows in the default error box instead of
// leaving the handler.
void TDropHandlers::PanelDragDrop(QWidget* sender, QObject* source, const QPoint&) {
  window_.Guarded([&] {
    TDropContext context = Context();
    tableform::PanelDragDrop(context, sender, source);
  });
}

void TDropHandlers::ObjectDragDrop(QWidget* sender, QObject* source, const QPoint&) {
  window_.Guarded([&] {
    TDropContext context = Context();
    tableform::ObjectDragDrop(context, sender, source);
  });
}

void TDropHandlers::ObjectMouseMove(QWidget* sender, QMouseEvent* event) {
  // A drag starts only when the shift state is exactly ssLeft, from the pointer's screen position.
  if (ShiftStateOf(*event) == ssLeft) drag_->Begin(sender, event->globalPosition().toPoint());
}

void TDropHandlers::ObjectDblClick(QWidget* sender) {
  window_.Guarded([&] {
    // A list box is also made the selected object, so that Properties acts on it; other objects
    // keep whatever SelectedObject already holds.
    if (qobject_cast<TCListBox*>(sender)) window_.State.SelectedObject = sender;
    window_.mnuPropertiesClick();
  });
}

// The Unknown handlers take events from a child of a raw element, its label or memo, and pass them
// on as if the element itself sent them; any other sender is ignored.
bool TDropHandlers::UnknownDragOver(QWidget* sender, QObject* source) {
  return qobject_cast<TUnknown*>(sender ? sender->parentWidget() : nullptr) && ObjectDragOver(sender, source);
}

void TDropHandlers::UnknownDragDrop(QWidget* sender, QObject* source, const QPoint& pos) {
  if (auto* raw = qobject_cast<TUnknown*>(sender ? sender->parentWidget() : nullptr))
    ObjectDragDrop(raw, source, pos);
}

void TDropHandlers::UnknownMouseMove(QWidget* sender, QMouseEvent* event) {
  if (auto* raw = qobject_cast<TUnknown*>(sender ? sender->parentWidget() : nullptr)) ObjectMouseMove(raw, event);
}

void TDropHandlers::UnknownDblClick(QWidget* sender) {
  if (auto* raw = qobject_cast<TUnknown*>(sender ? sender->parentWidget() : nullptr)) ObjectDblClick(raw);
}

void TDropHandlers::ListBoxChange(QWidget* sender) {
  auto* box = qobject_cast<TCListBox*>(sender);
  if (!box) return;
  // Signals of both the box and its line edit are blocked while ShowOptions runs, so what it
  // changes emits no change signals.
  const QSignalBlocker blockBox(box);
  QLineEdit* line = box->lineEdit();
  const QSignalBlocker blockLine(line);
  box->ShowOptions();
}

void TDropHandlers::ToolbarMouseDown(QLabel& picture, QMouseEvent& event) {
  // Only a left press on a palette picture starts a drag, at once rather than after a move.
  if (event.button() == Qt::LeftButton && PaletteKind(&picture)) drag_->StartNow(&picture);
}

void InstallObjectDrops(TfrmMain& window) {
  auto handlers = std::make_shared<TDropHandlers>(window);
  window.Hooks.CellEvents = handlers;
  // The palette hook keeps only a weak pointer, so once the window drops these handlers it does
  // nothing; the window owns them through Hooks.CellEvents.
  std::weak_ptr<TDropHandlers> weak = handlers;
  window.Hooks.PaletteMouseDown = [weak](TfrmMain&, QLabel& picture, QMouseEvent& event) {
    if (auto h = weak.lock()) h->ToolbarMouseDown(picture, event);
  };
  // Properties on an existing text, link or picture object opens the content editor with false.
  window.Hooks.ContentEditor = [](TfrmMain& w, QWidget* object) { EditContentObject(object, false, w.Editing()); };
}

}  // namespace tableform
