#pragma once
// The control kinds of the kit, each a Qt widget with the program's
// properties and events.
//
// The rule they all keep: a value set from code raises the control's change
// handler exactly once, and only when the value really changes; the same
// change made by the user raises it once as well. Filling or clearing a popup
// menu raises nothing. Qt's own signals are never passed on as they come:
// each control blocks them while code sets a value and raises its handler
// itself.

#include "framework/control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QPainter;

namespace framework {

// Text alignment as the program numbers it.
enum class TextAlign { Default = 0, Left = 1, Center = 2, Right = 3 };

// A Qt widget kind W with the kit's control base.
template <class W>
class ControlOf : public W, public ControlBase {
public:
    explicit ControlOf(QWidget* parent) : W(parent), ControlBase(this) {}
};

// ---- text ---------------------------------------------------------------

// A one-line text field.
class TextField : public ControlOf<QLineEdit> {
public:
    explicit TextField(QWidget* parent);

    QString Text() const { return text(); }
    void SetText(const QString& text);  // raises TextChange on a real change
    // The same for a text given by its characters (a number written into a
    // buffer): made into a string only where it changes the field.
    void SetText(QStringView text);
    // The most characters the user may type; 0 is no limit. Text set from
    // code is never cut.
    int LimitText() const { return limit_; }
    void SetLimitText(int limit) { limit_ = limit < 0 ? 0 : limit; }
    bool ReadOnly() const { return isReadOnly(); }
    // A read-only field shows a result: Tab and a click reach it as they
    // reach an entry (Tab selects its text), unless its row takes it out of
    // the Tab order.
    void SetReadOnly(bool r);
    void SetAlignment(TextAlign a);
    void SetTextColor(const QColor& c);
    void SetBackColor(const QColor& c);
    int SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
    int SelLength() const { return static_cast<int>(selectedText().size()); }
    void SetSelection(int start, int length) { setSelection(start, length); }
    QString SelText() const { return selectedText(); }
    // A read-only field whose text is wider than it shows the text cut at
    // its end with "…" and the whole text as its tooltip; Text() stays whole.
    void SetElideEnd(bool elide);
    // The text as the field shows it, and the tooltip of a cut text.
    QString ShownText() const;

    // A number box keeps what the user types while it has the focus; its
    // handler cleans the text in two ways. Typing() is true while TextChange
    // runs for the user's edit (and for what the handler writes back meanwhile):
    // the handler then keeps the typed text. When a number box that the user
    // has typed into is left (the focus goes elsewhere, or Return or Enter is
    // pressed), TextChange runs once more with Typing() false, also when the
    // text is unchanged, so that the limits and the display mask apply then;
    // a text set from code is cleaned that way at once.
    // A number box keeps its own undo history (framework::EditHistory): the
    // cleaning that rewrites what is typed ends Qt's own.
    void SetNumberEntry(bool number);
    bool NumberEntry() const { return numberEntry_; }
    // Writes `text` as the user's own edit (an undo or a redo of one): the
    // text as typed, TextChange raised with Typing() true, so that a number
    // box keeps it as it was typed and cleans it in full once it is left.
    void SetTypedText(const QString& text);
    bool Typing() const { return typing_ > 0; }
    // True while TextChange runs for the box being left after typing.
    bool Leaving() const { return leaving_ > 0; }
    // Ends the user's typing as leaving the box does (a button that takes
    // the box's value while the box keeps the focus).
    void EndTyping() { typingEnds(); }
    // True while the field handles an input event of the user's (a key, an
    // input method's text, a drop, a middle-click paste): an edit its
    // validator judges then is the user's own.
    bool InUserInput() const { return userInput_ > 0; }
    // True while that input may edit the text: any key but Return, Enter,
    // Tab, Backtab and Escape (which leave the box or ask about the text it
    // holds, and edit nothing), an input method's text, a drop, a paste.
    bool InEditingInput() const { return editingInput_ > 0; }
    // True while the field handles a key of the user's that types one
    // character (a digit, a sign, a separator, a letter): an edit then is a
    // character typed, not a deletion, a paste or an undo.
    bool InTypedCharacter() const { return typedCharacter_ > 0; }
    // The text as the field last took it (from the user's edit or from code).
    const QString& LastText() const { return last_; }

    std::function<void()> TextChange;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
    bool FilterEvent(QEvent* e) override;

private:
    friend class UpDownArrows;
    void userEdited(const QString& text);
    void typingEnds();
    QRect textArea() const;
    bool cut() const;
    int limit_ = 0;
    QString last_;
    // True while the field shows last_ as SetText set it: no change of the
    // text has been signalled since (SetText's own change is not signalled).
    bool showsLast_ = false;
    bool elide_ = false;
    bool numberEntry_ = false;
    bool edited_ = false;  // typed into since the text was last cleaned in full
    bool keepFocusSelection_ = false;  // the focus came by a click and selected text
    int typing_ = 0;
    int leaving_ = 0;
    int userInput_ = 0;
    int editingInput_ = 0;
    int typedCharacter_ = 0;
    // The arrows beside the field that make it a spin box: Up and Down press them.
    QPointer<QWidget> arrows_;
};

// A label; its text is always plain text, CR LF line ends allowed.
class Label : public ControlOf<QLabel> {
public:
    explicit Label(QWidget* parent);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    void SetAlignment(TextAlign a);
    void SetTextColor(const QColor& c);
    QColor TextColor() const { return textColor_; }
    void SetMultiline(bool m) { setWordWrap(m); }
    // Opaque labels paint the window background colour behind their text.
    void SetTransparent(bool t);

private:
    QString text_;
    QColor textColor_{0, 0, 0};
    bool transparent_ = true;
};

// ---- buttons ------------------------------------------------------------

class PushButton : public ControlOf<QPushButton> {
public:
    explicit PushButton(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    // The button Return presses / the button Escape presses in a dialog.
    bool IsDefault() const { return default_; }
    void SetDefault(bool d);
    bool IsCancel() const { return cancel_; }
    void SetCancel(bool c) { cancel_ = c; }
    // Presses the button from code: runs Action when the button is enabled,
    // also while it (or its window) is hidden.
    void Push();

    std::function<void()> Action;

protected:
    bool FilterEvent(QEvent* e) override;

private:
    // The button Return presses is drawn as the default, in every window:
    // the focused push button while it has the focus, else the default one.
    void drawAsDefault(bool focused);
    bool default_ = false;
    bool cancel_ = false;
};

// A bevel button: caption and/or picture, optionally a menu of rows.
class BevelButton : public ControlOf<QToolButton> {
public:
    explicit BevelButton(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    void SetIcon(const QIcon& icon);
    // The menu rows; choosing one sets MenuValue and raises Action.
    void AddRow(const QString& text);
    void DeleteAllRows();
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int MenuValue() const { return menuValue_; }
    void SetMenuValue(int v) { menuValue_ = v; }
    // Toggle buttons keep their pushed state (Value).
    void SetToggles(bool t) { setCheckable(t); }
    bool Value() const { return isChecked(); }
    void SetValue(bool v);  // no event, as a pushed state set from code
    void Push();

    std::function<void()> Action;

protected:
    // With a picture, the picture fills the button and the caption is drawn
    // over it: a caption under a picture would not fit a 21 px button.
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildMenu();
    QStringList rows_;
    int menuValue_ = -1;
};

class CheckBox : public ControlOf<QCheckBox> {
public:
    explicit CheckBox(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Value() const { return value_; }
    // Raises Action on a real change, also while the box is disabled (the
    // handler tells by Enabled()).
    void SetValue(bool v);

    std::function<void()> Action;

private:
    bool value_ = false;
};

// Radio buttons with the same parent widget form one set: turning one on
// turns the others off. Code may also turn every one of a set off.
// A set is one Tab stop, its chosen button (the first one in use where none
// is chosen or the chosen one is not in use); the arrow keys move within it.
class RadioButton : public ControlOf<QRadioButton> {
public:
    explicit RadioButton(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Value() const { return value_; }
    // True: turns the others of the set off and raises Action of this one
    // (only if it was off). False: turns it off, raising nothing.
    void SetValue(bool v);
    // The other buttons of the set.
    std::vector<RadioButton*> Siblings() const;

    std::function<void()> Action;

protected:
    // The arrow keys choose the next or the one before of the set's buttons
    // that take the focus, as a click does, and move the focus to it.
    void keyPressEvent(QKeyEvent* e) override;
    bool FilterEvent(QEvent* e) override;

private:
    // Sets the state without placing the set's Tab stop; true when it changed.
    bool setState(bool v);
    // Whether the button is one the Tab key may reach (now or once it is
    // the set's stop).
    bool takesTab() const;
    // Gives the set's Tab stop to the button it belongs to: run when a
    // member's checked state, visibility or enabling changes, and only then.
    void placeSetsTabStop();
    bool value_ = false;
    bool tabHeld_ = false;  // a Tab stop, held back while another of the set is the stop
};

// A pair of arrow buttons. Beside a text field (up to 6 px right of it, their
// heights overlapping) the two make one spin box: one Tab stop,
// the field's, whose Up and Down keys press the arrows. On their own the
// arrows are one Tab stop, which shows the focus and takes Up and Down.
class UpDownArrows : public ControlOf<QWidget> {
public:
    explicit UpDownArrows(QWidget* parent);
    std::function<void()> Up;
    std::function<void()> Down;
    void PushUp() { RaiseFromCode(Up); }
    void PushDown() { RaiseFromCode(Down); }
    // The field the arrows belong to, or nullptr.
    TextField* Field() const;
    // The user's press of an arrow (the click's road).
    void Press(bool up);

protected:
    bool FilterEvent(QEvent* event) override;

private:
    void findField();
};

// ---- lists and values ---------------------------------------------------

class PopupMenu : public ControlOf<QComboBox> {
public:
    explicit PopupMenu(QWidget* parent);

    // Filling and clearing raise nothing and keep ListIndex as it was (-1
    // until a row is chosen).
    void AddRow(const QString& text);
    void AddRows(const QStringList& rows);
    void InsertRow(int at, const QString& text);
    void RemoveRow(int at);
    void DeleteAllRows();
    int ListCount() const { return count(); }
    QString List(int row) const;  // OutOfBoundsError outside the rows

    int ListIndex() const { return index_; }
    // -1 clears the choice. Raises Change on a real change; an index outside
    // the rows raises OutOfBoundsError.
    void SetListIndex(int index);
    QString Text() const { return index_ >= 0 ? List(index_) : QString(); }

    std::function<void()> Change;

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void showIndex();
    // Brings the rows' list to the menu's font before it is seen or the
    // menu's size is read; font changes from then on reach it at once.
    void keepListFont() const;
    int index_ = -1;
    bool listFontKept_ = false;
    bool listFontDue_ = false;
};

// A scroll bar used as a slider (the mouse wheel moves it too).
class ScrollBar : public ControlOf<QScrollBar> {
public:
    explicit ScrollBar(QWidget* parent);

    int Value() const { return value_; }
    void SetValue(int v);  // clamped to the range; ValueChanged on a real change
    // A range that cuts the value moves it, raising ValueChanged.
    void SetMinimum(int v);
    void SetMaximum(int v);
    void SetLineStep(int s) { setSingleStep(s); }
    void SetPageStep(int s) { setPageStep(s); }
    void SetHorizontal(bool h) { setOrientation(h ? Qt::Horizontal : Qt::Vertical); }

    std::function<void()> ValueChanged;

protected:
    // A click in the trough steps the value by the page step, whatever the
    // style would do (some styles jump to the pointer instead).
    bool FilterEvent(QEvent* event) override;
    // A new value draws again only where the handle was and where it goes.
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void sync(bool fromCode);
    QRect handleArea() const;
    int value_ = 0;
    // The handle's area and the value as last drawn (no area before the
    // first paint).
    QRect shownHandle_;
    int shownValue_ = 0;
};

// ---- drawing ------------------------------------------------------------

// A canvas: its Paint handler draws it; an optional backdrop is drawn first.
class Canvas : public ControlOf<QWidget> {
public:
    explicit Canvas(QWidget* parent);

    void SetBackdrop(const QImage& picture);
    const QImage& Backdrop() const { return backdrop_; }
    void SetDoubleBuffer(bool d) { doubleBuffer_ = d; }
    bool DoubleBuffer() const { return doubleBuffer_; }
    void SetTransparent(bool t);
    // Renders the canvas as it would appear (backdrop and Paint) into a picture.
    QImage Render();
    // Draws a picture with its top left corner at the canvas's; during a
    // paint only over the area being painted, one rectangle at a time.
    void ShowPicture(QPainter& g, const QImage& picture) const;

    // The painter, and the rectangle to repaint in canvas coordinates.
    std::function<void(QPainter& g, const QRect& area)> Paint;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw(QPainter& g, const QRegion& area);
    QImage backdrop_;
    QRegion painting_;
    bool doubleBuffer_ = false;
};

// Shapes: their colours are state and read back exactly as set.
class Shape : public ControlOf<QWidget> {
public:
    explicit Shape(QWidget* parent);
    QColor FillColor() const { return fill_; }
    void SetFillColor(const QColor& c);
    QColor BorderColor() const { return border_; }
    void SetBorderColor(const QColor& c);
    double BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(double w);

protected:
    QColor fill_{255, 255, 255};
    QColor border_{0, 0, 0};
    double borderWidth_ = 1.0;
};

class Oval : public Shape {
public:
    explicit Oval(QWidget* parent) : Shape(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

class RectangleShape : public Shape {
public:
    explicit RectangleShape(QWidget* parent) : Shape(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A line between two points given in window coordinates.
class Line : public ControlOf<QWidget> {
public:
    explicit Line(QWidget* parent);
    void SetPoints(int x1, int y1, int x2, int y2);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void SetLineColor(const QColor& c);
    void SetLineWidth(int w);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int width_ = 1;
    QColor color_{0, 0, 0};
};

// A separator line, horizontal when wider than high.
class Separator : public ControlOf<QFrame> {
public:
    explicit Separator(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A group box as the layouts were drawn for: its frame line runs through the
// middle of the caption, which stands on the top edge, and its inside is the
// window's own background. (Qt's styles put the caption above the frame and
// shade the inside: controls placed a line below the box's top would sit on
// the frame, and an opaque label would show as a lighter patch.)
class GroupBox : public ControlOf<QGroupBox> {
public:
    explicit GroupBox(QWidget* parent);
    QString Caption() const { return title(); }
    void SetCaption(const QString& c) { setTitle(c); }
    // The frame's top line, in the box's own coordinates.
    int FrameTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace framework
