#include "framework/controls.h"

#include "framework/control_host.h"
#include "framework/edit_keys.h"
#include "framework/exception_guard.h"
#include "framework/focus_mark.h"
#include "framework/fonts.h"
#include "framework/plain_text.h"
#include "framework/popup_choice.h"

#include <QDialog>
#include <QMenu>
#include <QStyle>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace framework {

namespace {

Qt::Alignment qtAlign(TextAlign a) {
    switch (a) {
    case TextAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case TextAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlign::Default: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void setColor(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    // A colour the widget already has set for the role in every group is
    // left as it is: setting a palette resolves it against the
    // application's palettes again, the most of what a read-out's colour
    // change costs.
    const QPalette& now = w->palette();
    if (w->testAttribute(Qt::WA_SetPalette)) {
        bool same = true;
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            same = same && now.isBrushSet(g, role) && now.brush(g, role) == QBrush(c);
        if (same)
            return;
    }
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

// Whether two texts are equal, without Qt's general comparison: for the
// short texts of a read-out the call costs more than the comparison.
bool sameText(QStringView a, QStringView b) {
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const QChar* p = a.constData();
    const QChar* q = b.constData();
    if (p == q)
        return true;
    if (n > 32)
        return std::memcmp(p, q, static_cast<size_t>(n) * sizeof(char16_t)) == 0;
    // Four characters at a time, then the rest one by one.
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t x, y;
        std::memcpy(&x, p + i, sizeof x);
        std::memcpy(&y, q + i, sizeof y);
        if (x != y)
            return false;
    }
    for (; i < n; ++i)
        if (p[i] != q[i])
            return false;
    return true;
}

// The same for a text just written character by character into a buffer
// (a number made on the stack), compared one character at a time: a wider
// read of characters still being written waits for each of them to land.
bool sameWrittenText(QStringView written, QStringView b) {
    const qsizetype n = written.size();
    if (n != b.size())
        return false;
    const char16_t* p = written.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] != q[i])
            return false;
    return true;
}

}  // namespace

// ---- TextField ----------------------------------------------------------

TextField::TextField(QWidget* parent) : ControlOf<QLineEdit>(parent) {
    // Qt's own limit (32767 by default) would cut text set from code; the
    // field keeps its own, which applies to typing only.
    setMaxLength(std::numeric_limits<int>::max());
    setAlignment(Qt::AlignHCenter);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { userEdited(t); });
    // Any change of the shown text that SetText did not make (typing, an
    // undo, a paste, a clear) means the shown text may differ from last_.
    connect(this, &QLineEdit::textChanged, this, [this] { showsLast_ = false; });
}

void TextField::SetText(const QString& t) {
    // The shown text is read back only where something else may have
    // changed it since this set it: reading it copies it out of Qt.
    if (sameText(t, last_) && (showsLast_ || sameText(t, text())))
        return;
    {
        QSignalBlocker block(this);
        setText(t);
    }
    last_ = t;
    showsLast_ = true;
    // Code that writes a number box outside the user's edit sets its final
    // text: the box has nothing left to clean when it is left.
    if (typing_ == 0)
        edited_ = false;
    RaiseFromCode(TextChange);
}

void TextField::SetText(QStringView t) {
    if (showsLast_ && sameWrittenText(t, last_))
        return;
    SetText(t.toString());
}

void TextField::SetNumberEntry(bool number) {
    numberEntry_ = number;
    // The cleaning rewrites what is typed (a number held to its limit), which
    // ends Qt's own undo history at every key: the box keeps its own.
    if (number && !HasEditHistory(*this))
        KeepEditHistory(*this);
}

void TextField::SetTypedText(const QString& t) {
    if (sameText(t, text()) && sameText(t, last_))
        return;
    {
        QSignalBlocker block(this);
        setText(t);
    }
    last_ = t;
    showsLast_ = true;
    edited_ = true;
    struct Typing {
        int& n;
        explicit Typing(int& c) : n(c) { ++n; }
        ~Typing() { --n; }
    } typing(typing_);
    RaiseFromCode(TextChange);
}

void TextField::userEdited(const QString& t) {
    if (limit_ > 0 && t.size() > limit_ && t.size() > last_.size()) {
        // Typing past the limit: the part beyond it is not taken.
        const int cursor = cursorPosition();
        QSignalBlocker block(this);
        setText(t.left(limit_));
        setCursorPosition(std::min(cursor, limit_));
    }
    if (text() == last_)
        return;
    last_ = text();
    edited_ = true;
    ++typing_;
    RaiseFromQt([this] { RaiseFromCode(TextChange); });
    --typing_;
}

void TextField::typingEnds() {
    if (!numberEntry_ || !edited_ || isReadOnly())
        return;
    edited_ = false;
    ++leaving_;
    RaiseFromQt([this] { RaiseFromCode(TextChange); });
    --leaving_;
}

void TextField::SetReadOnly(bool r) {
    // A result is reached as an entry is, by Tab and by a click, so that the
    // keyboard can copy it: Tab selects its whole text, ready for Ctrl+C.
    // The focus policy stays the one the window chose (a row that is no Tab
    // stop takes the focus from a click only).
    setReadOnly(r);
}

bool TextField::FilterEvent(QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        const bool byClick = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
        const bool eaten = ControlOf<QLineEdit>::FilterEvent(e);
        // The click that gave the focus would put the caret where it hit and
        // undo the selection the focus handler made (the whole text).
        keepFocusSelection_ = byClick && hasSelectedText();
        return eaten;
    }
    if (e->type() == QEvent::MouseButtonPress && std::exchange(keepFocusSelection_, false) &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        ControlOf<QLineEdit>::FilterEvent(e);
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            typingEnds();
        auto* arrows = dynamic_cast<UpDownArrows*>(arrows_.data());
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && arrows && arrows->isEnabled() &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            // The field's own key handler first, as for every key.
            if (!ControlOf<QLineEdit>::FilterEvent(e)) {
                // The value typed so far is taken before it is stepped.
                typingEnds();
                arrows->Press(key == Qt::Key_Up);
            }
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        // A context menu takes the focus for a moment; the box is not left.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            typingEnds();
    }
    return ControlOf<QLineEdit>::FilterEvent(e);
}

void TextField::SetElideEnd(bool elide) {
    elide_ = elide;
    update();
}

QRect TextField::textArea() const {
    // Where QLineEdit puts its text: the style's contents, less the margins
    // it keeps (2 px across, 1 px down).
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins())
        .adjusted(2, 1, -2, -1);
}

bool TextField::cut() const {
    return elide_ && isReadOnly() && fontMetrics().horizontalAdvance(text()) > textArea().width();
}

QString TextField::ShownText() const {
    return cut() ? fontMetrics().elidedText(text(), Qt::ElideRight, textArea().width()) : text();
}

void TextField::paintEvent(QPaintEvent* e) {
    if (!cut()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, ShownText());
}

bool TextField::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && cut()) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
        return true;
    }
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease: {
        struct Count {
            int& n;
            bool on;
            Count(int& c, bool counts) : n(c), on(counts) { n += on ? 1 : 0; }
            ~Count() { n -= on ? 1 : 0; }
        } input(userInput_, true);
        const auto* key = e->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(e) : nullptr;
        const auto asksOnly = [](int k) {
            return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab ||
                   k == Qt::Key_Escape;
        };
        const Count editing(editingInput_, !key || !asksOnly(key->key()));
        const Count typed(typedCharacter_, key && key->text().size() == 1 && key->text().front().isPrint() &&
                                               !IsTextEditKey(*key));
        if (key && RedoByKey(this, *static_cast<QKeyEvent*>(e)))
            return true;
        return QLineEdit::event(e);
    }
    default: return QLineEdit::event(e);
    }
}

void TextField::SetAlignment(TextAlign a) { setAlignment(a == TextAlign::Default ? Qt::AlignHCenter : qtAlign(a)); }
void TextField::SetTextColor(const QColor& c) { setColor(this, QPalette::Text, c); }
void TextField::SetBackColor(const QColor& c) { setColor(this, QPalette::Base, c); }

// ---- Label --------------------------------------------------------------

Label::Label(QWidget* parent) : ControlOf<QLabel>(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Label::SetText(const QString& t) {
    // The same text again shows what shows already; cleaning it is skipped.
    if (sameText(t, text_))
        return;
    text_ = t;
    // A doubled ampersand in a caption stands for one ampersand.
    QString shown = PlainLines(t);
    setText(shown.replace(QStringLiteral("&&"), QStringLiteral("&")));
}

void Label::SetAlignment(TextAlign a) { setAlignment(qtAlign(a)); }

void Label::SetTextColor(const QColor& c) {
    textColor_ = c;
    setColor(this, QPalette::WindowText, c);
}

void Label::SetTransparent(bool t) {
    transparent_ = t;
    setAutoFillBackground(!t);
}

// ---- PushButton ---------------------------------------------------------

PushButton::PushButton(QWidget* parent) : ControlOf<QPushButton>(parent) {
    // Only the button the window names default reacts to Return.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The click that left a box with a refused value acts on nothing.
        if (const ControlHost* host = Window(); host && host->RefusalPending())
            return;
        RaiseFromQt([this] { RaiseFromCode(Action); });
    });
    // A default button's frame is the highlighted one with or without the focus.
    ShowFocusMark(*this);
}

void PushButton::SetDefault(bool d) {
    default_ = d;
    setDefault(d);
}

bool PushButton::FilterEvent(QEvent* e) {
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && !default_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            drawAsDefault(e->type() == QEvent::FocusIn);
    }
    return ControlOf<QPushButton>::FilterEvent(e);
}

void PushButton::drawAsDefault(bool focused) {
    QWidget* top = window();
    // Qt's own default mark only: which button Return presses stays the
    // window's choice (WindowCore::onDialogKey).
    if (!focused)
        setDefault(false);
    for (PushButton* b : top->findChildren<PushButton*>())
        if (b->default_ && b->window() == top)
            b->setDefault(!focused);
    if (focused)
        setDefault(true);
}

void PushButton::Push() {
    if (isEnabled())
        RaiseFromCode(Action);
}

// ---- BevelButton --------------------------------------------------------

BevelButton::BevelButton(QWidget* parent) : ControlOf<QToolButton>(parent) {
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!rows_.isEmpty())
            return;  // a menu button acts on the chosen row
        RaiseFromQt([this] { RaiseFromCode(Action); });
    });
}

void BevelButton::SetIcon(const QIcon& icon) {
    setIcon(icon);
    setToolButtonStyle(text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

void BevelButton::paintEvent(QPaintEvent* event) {
    if (icon().isNull()) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();
    opt.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    const QRect area = rect();
    p.drawPixmap(area, icon().pixmap(area.size(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
    if (!caption.isEmpty()) {
        p.setFont(font());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(area, Qt::AlignCenter, caption);
    }
}

void BevelButton::AddRow(const QString& t) {
    rows_ << t;
    rebuildMenu();
}

void BevelButton::DeleteAllRows() {
    rows_.clear();
    rebuildMenu();
}

void BevelButton::rebuildMenu() {
    if (rows_.isEmpty()) {
        setMenu(nullptr);
        return;
    }
    auto* m = menu();
    if (!m) {
        m = new QMenu(this);
        setMenu(m);
        setPopupMode(QToolButton::InstantPopup);
    }
    m->clear();
    for (int i = 0; i < rows_.size(); ++i) {
        QAction* a = m->addAction(rows_[i]);
        connect(a, &QAction::triggered, this, [this, i] {
            menuValue_ = i;
            RaiseFromQt([this] { RaiseFromCode(Action); });
        });
    }
}

void BevelButton::SetValue(bool v) {
    QSignalBlocker block(this);
    setChecked(v);
}

void BevelButton::Push() {
    if (isEnabled())
        RaiseFromCode(Action);
}

// ---- CheckBox -----------------------------------------------------------

CheckBox::CheckBox(QWidget* parent) : ControlOf<QCheckBox>(parent) {
    // Only a user's click reaches us through Qt; code goes through SetValue.
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        if (checked == value_)
            return;
        value_ = checked;
        RaiseFromQt([this] { RaiseFromCode(Action); });
    });
}

void CheckBox::SetValue(bool v) {
    if (v == value_)
        return;
    value_ = v;
    {
        QSignalBlocker block(this);
        setChecked(v);
    }
    RaiseFromCode(Action);
}

// ---- RadioButton --------------------------------------------------------

RadioButton::RadioButton(QWidget* parent) : ControlOf<QRadioButton>(parent) {
    // Qt's exclusivity could not be cleared and signals the button turned off.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (value_) {
            setState(true);  // a click on the chosen one changes nothing: checked again
            return;
        }
        RaiseFromQt([this] { SetValue(true); });
    });
}

bool RadioButton::setState(bool v) {
    const bool changed = std::exchange(value_, v) != v;
    if (isChecked() != v) {
        QSignalBlocker block(this);
        setChecked(v);
    }
    return changed;
}

bool RadioButton::takesTab() const { return tabHeld_ || (focusPolicy() & Qt::TabFocus); }

void RadioButton::placeSetsTabStop() {
    // The set in creation order: its first in use is the first created.
    std::vector<RadioButton*> set{this};
    if (parentWidget()) {
        set.clear();
        for (QObject* o : parentWidget()->children())
            if (auto* r = dynamic_cast<RadioButton*>(o))
                set.push_back(r);
    }
    RadioButton* stop = nullptr;
    for (RadioButton* r : set) {
        if (!r->takesTab() || !r->isVisibleTo(r->window()) || !r->isEnabled())
            continue;
        if (r->value_) {
            stop = r;
            break;
        }
        if (!stop)
            stop = r;
    }
    for (RadioButton* r : set) {
        if (!r->takesTab())
            continue;
        const bool held = r != stop && stop;
        if (held == r->tabHeld_)
            continue;
        r->tabHeld_ = held;
        const int policy = held ? (r->focusPolicy() & ~Qt::TabFocus) : (r->focusPolicy() | Qt::TabFocus);
        r->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
    }
}

bool RadioButton::FilterEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::EnabledChange:
    case QEvent::ParentChange:
        placeSetsTabStop();
        break;
    default:
        break;
    }
    return ControlOf<QRadioButton>::FilterEvent(e);
}

std::vector<RadioButton*> RadioButton::Siblings() const {
    std::vector<RadioButton*> out;
    if (!parentWidget())
        return out;
    for (QObject* o : parentWidget()->children())
        if (auto* r = dynamic_cast<RadioButton*>(o); r && r != this)
            out.push_back(r);
    return out;
}

void RadioButton::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (!arrow || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier))) {
        ControlOf<QRadioButton>::keyPressEvent(e);
        return;
    }
    // The set's members in the order Tab visits them, from this one on.
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    RadioButton* next = nullptr;
    for (QWidget* w = forward ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        auto* r = dynamic_cast<RadioButton*>(w);
        if (r && r->parentWidget() == parentWidget() && r->isVisibleTo(window()) && r->isEnabled() &&
            r->takesTab()) {
            next = r;
            break;
        }
    }
    if (!next) {
        ControlOf<QRadioButton>::keyPressEvent(e);  // a set of one: Qt's own move
        return;
    }
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    next->click();
    e->accept();
}

void RadioButton::SetValue(bool v) {
    // The set's Tab stop moves only with a change of the chosen button: a
    // value set again (a reading that sets every option it shows) walks no
    // set.
    if (!v) {
        if (setState(false))
            placeSetsTabStop();
        return;
    }
    if (value_) {
        setState(true);
        return;
    }
    for (RadioButton* r : Siblings())
        r->setState(false);
    setState(true);
    placeSetsTabStop();
    RaiseFromCode(Action);
}

// ---- UpDownArrows -------------------------------------------------------

namespace {

// An arrow of an up-down pair. It takes no focus itself; while its pair has
// the focus it draws the focus mark, so that the pair shows it whole.
class ArrowButton : public QToolButton {
public:
    explicit ArrowButton(QWidget* pair) : QToolButton(pair) { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent* e) override {
        QToolButton::paintEvent(e);
        if (!parentWidget()->hasFocus())
            return;
        QPainter p(this);
        DrawFocusFrame(p, *this, rect().adjusted(1, 1, -1, -1));
    }
};

}  // namespace

UpDownArrows::UpDownArrows(QWidget* parent) : ControlOf<QWidget>(parent) {
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new ArrowButton(this);
    auto* down = new ArrowButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    for (QToolButton* b : {up, down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, [this] { Press(true); });
    connect(down, &QToolButton::clicked, this, [this] { Press(false); });
}

void UpDownArrows::Press(bool up) {
    RaiseFromQt([this, up] { RaiseFromCode(up ? Up : Down); });
}

TextField* UpDownArrows::Field() const {
    for (QObject* o : parentWidget() ? parentWidget()->children() : QObjectList()) {
        auto* f = dynamic_cast<TextField*>(o);
        if (f && f->arrows_ == this)
            return f;
    }
    return nullptr;
}

void UpDownArrows::findField() {
    if (!parentWidget())
        return;
    TextField* field = nullptr;
    for (QObject* o : parentWidget()->children()) {
        auto* f = dynamic_cast<TextField*>(o);
        if (!f || f->isReadOnly())
            continue;
        const QRect r = f->geometry();
        const int gap = x() - (r.right() + 1);
        if (gap >= -2 && gap <= 6 && r.top() < y() + height() && y() < r.bottom() + 1)
            field = f;
    }
    for (QObject* o : parentWidget()->children())
        if (auto* f = dynamic_cast<TextField*>(o); f && f != field && f->arrows_ == this)
            f->arrows_ = nullptr;
    if (field)
        field->arrows_ = this;
    setFocusPolicy(field ? Qt::NoFocus : Qt::TabFocus);
}

bool UpDownArrows::FilterEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Move:
        findField();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        for (QWidget* b : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            b->update();
        break;
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && k->modifiers() == Qt::NoModifier) {
            if (!ControlBase::FilterEvent(e))
                Press(k->key() == Qt::Key_Up);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return ControlBase::FilterEvent(e);
}

// ---- PopupMenu ----------------------------------------------------------

namespace {
// The pop-up menu whose Change runs for the user's choice, if any.
const QComboBox* choosingByUser = nullptr;
}  // namespace

bool ChoosingByUser(const PopupMenu& menu) { return choosingByUser == &menu; }

PopupMenu::PopupMenu(QWidget* parent) : ControlOf<QComboBox>(parent) {
    // The kit's font, set here where the menu's own answer to a font change
    // is in place (ControlBase leaves a pop-up menu's font to it).
    setFont(ProgramFont(QStringLiteral("System")));
    // `activated` is the user's choice only, also a re-choice of the same row.
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (row == index_)
            return;
        index_ = row;
        const QComboBox* const outer = std::exchange(choosingByUser, this);
        RaiseFromQt([this] { RaiseFromCode(Change); });
        choosingByUser = outer;
    });
}

// Qt's answer to a font change lays the rows' list out again in the new
// font, and first makes the list (its pop-up window and view) where there
// is none yet: the most of what building a pop-up menu cost. The list is
// only seen when it pops up, so the change waits until then, or until the
// menu's size is asked for.
void PopupMenu::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange && !listFontKept_) {
        listFontDue_ = true;
        QWidget::changeEvent(e);
        return;
    }
    ControlOf<QComboBox>::changeEvent(e);
}

void PopupMenu::keepListFont() const {
    if (listFontKept_)
        return;
    auto* self = const_cast<PopupMenu*>(this);
    self->listFontKept_ = true;
    if (std::exchange(self->listFontDue_, false)) {
        QEvent change(QEvent::FontChange);
        self->ControlOf<QComboBox>::changeEvent(&change);
    }
}

void PopupMenu::showPopup() {
    keepListFont();
    ControlOf<QComboBox>::showPopup();
}

QSize PopupMenu::sizeHint() const {
    keepListFont();
    return ControlOf<QComboBox>::sizeHint();
}

QSize PopupMenu::minimumSizeHint() const {
    keepListFont();
    return ControlOf<QComboBox>::minimumSizeHint();
}

void PopupMenu::showIndex() {
    QSignalBlocker block(this);
    setCurrentIndex(index_ < count() ? index_ : -1);
}

void PopupMenu::AddRow(const QString& t) {
    {
        QSignalBlocker block(this);
        addItem(t);
    }
    showIndex();  // Qt would select the first row added
}

void PopupMenu::AddRows(const QStringList& rows) {
    for (const QString& r : rows)
        AddRow(r);
}

void PopupMenu::InsertRow(int at, const QString& t) {
    {
        QSignalBlocker block(this);
        insertItem(at, t);
    }
    if (index_ >= 0 && at <= index_)
        ++index_;
    showIndex();
}

void PopupMenu::RemoveRow(int at) {
    if (at < 0 || at >= count())
        throw OutOfBoundsError(QStringLiteral("Row %1 of %2 is out of bounds.").arg(at).arg(count()));
    {
        QSignalBlocker block(this);
        removeItem(at);
    }
    if (at == index_)
        index_ = -1;
    else if (at < index_)
        --index_;
    showIndex();
}

void PopupMenu::DeleteAllRows() {
    {
        QSignalBlocker block(this);
        clear();
    }
    index_ = -1;
}

QString PopupMenu::List(int row) const {
    if (row < 0 || row >= count())
        throw OutOfBoundsError(QStringLiteral("Row %1 of %2 is out of bounds.").arg(row).arg(count()));
    return itemText(row);
}

void PopupMenu::SetListIndex(int index) {
    if (index < -1 || index >= count())
        throw OutOfBoundsError(
            QStringLiteral("List index %1 of %2 rows is out of bounds.").arg(index).arg(count()));
    if (index == index_)
        return;
    index_ = index;
    showIndex();
    RaiseFromCode(Change);
}

// ---- ScrollBar ----------------------------------------------------------

ScrollBar::ScrollBar(QWidget* parent) : ControlOf<QScrollBar>(parent) {
    setOrientation(Qt::Horizontal);
    setFocusPolicy(Qt::WheelFocus);
    // Qt's own value changes come from the user: dragging, arrows, wheel.
    connect(this, &QAbstractSlider::valueChanged, this, [this] { sync(false); });
}

void ScrollBar::sync(bool fromCode) {
    if (value() == value_)
        return;
    value_ = value();
    if (fromCode)
        RaiseFromCode(ValueChanged);
    else
        RaiseFromQt([this] { RaiseFromCode(ValueChanged); });
}

void ScrollBar::SetValue(int v) {
    {
        QSignalBlocker block(this);
        setValue(v);
    }
    sync(true);
}

bool ScrollBar::FilterEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && isEnabled()) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            QStyleOptionSlider opt;
            initStyleOption(&opt);
            const QStyle::SubControl hit =
                style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, e->position().toPoint(), this);
            if (hit == QStyle::SC_ScrollBarAddPage || hit == QStyle::SC_ScrollBarSubPage) {
                triggerAction(hit == QStyle::SC_ScrollBarAddPage ? QAbstractSlider::SliderPageStepAdd
                                                                 : QAbstractSlider::SliderPageStepSub);
                return true;
            }
        }
    }
    if (ControlBase::FilterEvent(event))
        return true;
    // Qt's scroll bar turns its controls round for the wheel, and with them
    // the arrow keys of a horizontal bar: Right would lower the value. Right
    // moves the handle right (left in a right-to-left window), as it looks.
    if (event->type() == QEvent::KeyPress && isEnabled() && orientation() == Qt::Horizontal) {
        const auto* e = static_cast<QKeyEvent*>(event);
        const bool right = e->key() == Qt::Key_Right;
        if ((right || e->key() == Qt::Key_Left) && !(e->modifiers() & ~Qt::KeypadModifier)) {
            triggerAction(right != isRightToLeft() ? QAbstractSlider::SliderSingleStepAdd
                                                   : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return false;
}

QRect ScrollBar::handleArea() const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    // With room for the outline and shade the style draws around it.
    return style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this).adjusted(-2, -2, 2, 2);
}

void ScrollBar::sliderChange(SliderChange change) {
    // Qt's own answer to every change is to draw the whole bar. A value
    // moves only the handle over a trough that stays as it is, so that the
    // area the handle leaves and the one it takes suffice; at either end of
    // the range the arrows may change their look, and there the whole bar is
    // drawn as before.
    const auto atEnd = [this](int v) { return v <= minimum() || v >= maximum(); };
    if (change != SliderValueChange || shownHandle_.isEmpty() || atEnd(value()) || atEnd(shownValue_)) {
        update();
        return;
    }
    update(QRegion(shownHandle_) + handleArea());
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    shownHandle_ = handleArea();
    shownValue_ = value();
    QScrollBar::paintEvent(event);
    // The style draws no focus on a scroll bar: the slider shows it framed.
    if (hasFocus()) {
        QPainter p(this);
        DrawFocusFrame(p, *this, rect());
    }
}

void ScrollBar::SetMinimum(int v) {
    {
        QSignalBlocker block(this);
        setMinimum(v);
    }
    sync(true);
}

void ScrollBar::SetMaximum(int v) {
    {
        QSignalBlocker block(this);
        setMaximum(v);
    }
    sync(true);
}

// ---- Canvas -------------------------------------------------------------

Canvas::Canvas(QWidget* parent) : ControlOf<QWidget>(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::SetBackdrop(const QImage& picture) {
    backdrop_ = picture;
    update();
}

void Canvas::SetTransparent(bool t) {
    setAttribute(Qt::WA_OpaquePaintEvent, !t);
}

void Canvas::draw(QPainter& g, const QRegion& area) {
    painting_ = area;
    if (!backdrop_.isNull())
        ShowPicture(g, backdrop_);
    if (Paint)
        Paint(g, area.boundingRect());
    painting_ = QRegion();
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter g(this);
    Guarded([&] { draw(g, event->region()); });
    // A canvas that takes the keys shows the focus with the style's mark.
    if (hasFocus()) {
        g.setClipping(false);
        g.resetTransform();
        DrawFocusFrame(g, *this, rect());
    }
}

QImage Canvas::Render() {
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter g(&img);
    draw(g, rect());
    return img;
}

void Canvas::ShowPicture(QPainter& g, const QImage& picture) const {
    // A clip of one rectangle lets the raster engine copy the picture's rows
    // straight across. Under the clip of a many-rectangle area it would fill
    // span by span instead, and hand every run taller than about a hundred
    // rows to worker threads and wait for them, which costs more than the
    // copy on a small canvas.
    if (painting_.rectCount() <= 1) {
        g.drawImage(QPoint(0, 0), picture);
        return;
    }
    g.save();
    for (const QRect& r : painting_) {
        g.setClipRect(r);
        g.drawImage(r.topLeft(), picture, r);
    }
    g.restore();
}

// ---- shapes -------------------------------------------------------------

Shape::Shape(QWidget* parent) : ControlOf<QWidget>(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

// A shape repaints only when what it shows changes: the key poll and the
// flag masters set the same colours again on every change of the front tool.
void Shape::SetFillColor(const QColor& c) {
    if (std::exchange(fill_, c) != c)
        update();
}
void Shape::SetBorderColor(const QColor& c) {
    if (std::exchange(border_, c) != c)
        update();
}
void Shape::SetBorderWidth(double w) {
    if (std::exchange(borderWidth_, w) != w)
        update();
}

namespace {

void prepare(QPainter& g, const QColor& fill, const QColor& border, double width) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QBrush(fill));
    if (width > 0)
        g.setPen(QPen(border, width));
    else
        g.setPen(Qt::NoPen);
}

QRectF inner(const QRect& r, double width) {
    const double h = width / 2.0;
    return QRectF(r).adjusted(h, h, -h, -h);
}

}  // namespace

void Oval::paintEvent(QPaintEvent*) {
    QPainter g(this);
    prepare(g, fill_, border_, borderWidth_);
    g.drawEllipse(inner(rect(), borderWidth_));
}

void RectangleShape::paintEvent(QPaintEvent*) {
    QPainter g(this);
    prepare(g, fill_, border_, borderWidth_);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.drawRect(inner(rect(), borderWidth_));
}

Line::Line(QWidget* parent) : ControlOf<QWidget>(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::SetPoints(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    const int pad = width_;
    Place(std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::abs(x2 - x1) + 2 * pad + 1,
          std::abs(y2 - y1) + 2 * pad + 1);
    update();
}

void Line::SetLineColor(const QColor& c) {
    color_ = c;
    update();
}

void Line::SetLineWidth(int w) {
    width_ = std::max(1, w);
    SetPoints(x1_, y1_, x2_, y2_);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setPen(QPen(color_, width_));
    const QPoint o(Left(), Top());
    g.drawLine(QPoint(x1_, y1_) - o, QPoint(x2_, y2_) - o);
}

Separator::Separator(QWidget* parent) : ControlOf<QFrame>(parent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

void Separator::resizeEvent(QResizeEvent* event) {
    setFrameShape(width() >= height() ? QFrame::HLine : QFrame::VLine);
    QFrame::resizeEvent(event);
}

GroupBox::GroupBox(QWidget* parent) : ControlOf<QGroupBox>(parent) {}

int GroupBox::FrameTop() const { return title().isEmpty() ? 0 : QFontMetrics(font()).height() / 2; }

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QPalette& pal = palette();
    // An etched frame: a dark line with a light one inside it.
    const QRect frame = rect().adjusted(0, FrameTop(), -1, -1);
    g.setPen(pal.color(QPalette::Mid));
    g.drawRect(frame.adjusted(0, 0, -1, -1));
    g.setPen(pal.color(QPalette::Light));
    g.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    const QFontMetrics fm(font());
    const QRect caption(8, 0, fm.horizontalAdvance(title()) + 4, fm.height());
    g.fillRect(caption, pal.color(backgroundRole()));
    style()->drawItemText(&g, caption, Qt::AlignCenter | Qt::TextShowMnemonic, pal, isEnabled(), title(),
                          QPalette::WindowText);
}

}  // namespace framework
