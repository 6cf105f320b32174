#pragma once
// The edit keys of a text box. Select all, copy, paste, cut and undo (Ctrl+A,
// C, V, X and Z) edit the text of the box that has the focus, as in every
// desktop editor; an application-wide shortcut filter asks here first and
// leaves such a key to the box, so that menu shortcuts on the same keys act
// only while no text box has the focus.

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace framework {

class ControlBase;
class TextField;

// True when `target` is a text box: a one-line or multi-line text field
// (also read-only: its text can be selected and copied), a spin box or an
// editable popup.
bool IsTextBox(const QObject* target);

// True for the keys a text box edits its text with (redo included).
bool IsTextEditKey(const QKeyEvent& key);

// True for a redo key: Ctrl+Y and Ctrl+Shift+Z on every platform, and the
// platform's own (Qt's X11 bindings know Ctrl+Shift+Z only).
bool IsRedoKey(const QKeyEvent& key);

// A redo key sent to a text box: redoes its last undone edit (none in a
// read-only box), whatever keys the platform binds to redo, and returns
// true (the key is then handled). False for any other key or target.
bool RedoByKey(QObject* target, QKeyEvent& key);

// True when `key`, sent to `target`, belongs to the text box: the target is
// a text box (a key press goes first to the focused widget) and the key one
// of its edit keys, or a label whose text can be selected (a message box's
// text, clicked into) and the key select all or copy.
bool TextBoxTakesKey(const QObject* target, const QKeyEvent& key);

// True for a key that types no character and would still edit a text box:
// a letter, digit or sign held with Ctrl, Alt or Meta, other than the edit
// keys above (Qt's line edit would insert Alt+E's "e", or delete to
// the end of the line on Ctrl+K). Only typed characters, paste, Delete and
// Backspace edit a box; keys that move the caret or select pass, and Ctrl+Alt
// with a printable character (AltGr on some systems) types that character.
bool EditsWithoutTyping(const QKeyEvent& key);

// True when `key`, sent to the text box `target`, must not reach the box's
// own key handling: the box keeps its text and the key goes on to the
// box's parents as any key the box does not take.
bool TextBoxRefusesKey(const QObject* target, const QKeyEvent& key);

// Ctrl+Backspace or Ctrl+Delete in an editable text box that holds a
// selection: deletes the selection, as Delete does, and returns true (the
// key is then handled). Without a selection the box deletes the word before
// or after the caret itself; Qt's one-line box would grow the selection by
// that word first and delete more than is selected.
bool DeleteSelectionByWordKey(QObject* target, const QKeyEvent& key);

// Undo and redo for a one-line box whose window writes the user's edits
// itself (a filter that builds each key's text, a cleaning that cuts a number
// to its limit): Qt's own history ends at every text set from code, so that
// Ctrl+Z would undo nothing there. This history notes the box's text before
// each edit of the user's (a key, a paste, a drop) that changes it; Ctrl+Z
// writes the last one back, Ctrl+Y and Ctrl+Shift+Z the one undone, through
// `write` (the box's own setter: its handler cleans and checks the text as it
// does for every text set from code). A new edit drops what was undone.
// Where an edit of the box also changes other boxes (a white's x that holds
// its y), the history notes the texts of all of them (`capture`) and gives
// them all back (`restore`), so that an undo shows every box as it was.
// A run of characters typed one after the other is one edit; the run ends
// as the box loses or takes the focus, at Return or Enter (which commit the
// value as leaving does: what their cleaning writes back is no edit of its
// own), at a character typed over a selection (the text the selection held
// is a step of its own), and at a key the box does not take as typed
// (EditBeep::Beep raised for it: a digit that takes the number past its
// maximum is held there), which is an edit of its own: Ctrl+Z after it gives
// back the text as it stood before that key. So Ctrl+Z walks back through
// each value the box showed: each committed one, each typed over, each held.
// What Ctrl+Z takes, Ctrl+Y gives back as it was.
class EditHistory : public QObject {
public:
    using Capture = std::function<QStringList()>;
    using Restore = std::function<void(const QStringList&)>;
    EditHistory(QLineEdit& box, Capture capture, Restore restore);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool CanUndo() const;
    bool CanRedo() const { return !redo_.isEmpty(); }

private:
    // Notes the texts before an edit of the user's that begins.
    void arm(bool typed);
    void settle();
    void step(QList<QStringList>& from, QList<QStringList>& to);
    QLineEdit& box_;
    Capture capture_;
    Restore restore_;
    QList<QStringList> undo_;
    QList<QStringList> redo_;
    QStringList before_;
    bool armed_ = false;  // an edit of the user's began at before_
    bool armedTyped_ = false;  // that edit is a character typed
    unsigned heldAt_ = 0;  // the edits refused or held so far, as it began
    // Characters typed one after the other are one edit, as in Qt's own
    // history: the run's first texts are noted once, and groupEnd_ is what
    // the run has left so far.
    bool groupOpen_ = false;
    QStringList groupEnd_;
};

// The beep that answers a refused or cut edit of the user's, once per edit,
// for the boxes it watches: a run of characters typed one after the other
// ("12.5", held at its "2" and refused its "." and "5") is one edit, up to
// and with the box's leaving after it; any other key that may edit, a click,
// a drop, an input method's text or the focus coming back begins the next.
class EditBeep : public QObject {
public:
    explicit EditBeep(QObject* parent) : QObject(parent) {}
    // Watches the edits of `box` too.
    void Watch(QWidget& box);
    // The desktop's beep, unless the edit has had it.
    void Beep();
    // The edit ended (the box left, a text set from code): the next key
    // begins another.
    void EndEdit() { beeped_ = false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool beeped_ = false;
};

// Gives `box` an EditHistory (owned by the box) that writes through `write`,
// in the place of one it had.
void KeepEditHistory(QLineEdit& box, std::function<void(const QString&)> write);
// The same for a field that writes back through its own setter: a number box
// (TextField::SetNumberEntry, which gives it this one) as the user's own edit
// (TextField::SetTypedText, the text kept as typed), any other field as code
// writes it.
void KeepEditHistory(TextField& box);
// True when `box` keeps an EditHistory.
bool HasEditHistory(const QLineEdit& box);
// The same for a box whose edits change other boxes: `capture` gives the
// texts of all of them, `restore` writes such texts back.
void KeepEditHistory(QLineEdit& box, EditHistory::Capture capture, EditHistory::Restore restore);
// The same for a box of a window whose boxes one edit changes together (a
// white's x held to 1 sets its y to 0, a temperature writes its white's x,
// y, z and description): the history notes the texts of all of `boxes`
// (`box` among them); an undo writes the others back with `hold` raised
// (their handlers leave the writes alone), then `box` as the one-box history
// above writes it (its handler takes the text and writes what follows from
// it).
void KeepEditHistory(TextField& box, std::vector<TextField*> boxes, std::function<void(bool)> hold = {});

// Ctrl+C while `control` has the focus (a result, a list of results) runs
// `copy` first: true when it copied (what the control's menu's Copy gives),
// false leaves the key to the control (a result's own copy of its text).
void CopyByKey(ControlBase& control, std::function<bool()> copy);

// Runs the item of `control`'s context menu (built as for a right-click at
// its middle) captioned `caption`, or its first "Copy..." item where
// `caption` is empty, as choosing it would; false when the menu holds no
// such item. A result's copy by key (CopyByKey).
bool CopyByMenu(ControlBase& control, const QString& caption = QString());

}  // namespace framework
