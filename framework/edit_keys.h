#pragma once
// The edit keys of a text box. Select all, copy, paste, cut and undo (Ctrl+A,
// C, V, X and Z) edit the text of the box that has the focus, as in every
// desktop editor; an application-wide shortcut filter asks here first and
// leaves such a key to the box, so that menu shortcuts on the same keys act
// only while no text box has the focus.

class QKeyEvent;
class QObject;

namespace framework {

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
// of its edit keys.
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

}  // namespace framework
