#include "framework/qt_prompt.h"

#include "framework/edit_keys.h"
#include "framework/focus_mark.h"
#include "framework/fonts.h"
#include "framework/keyboard_front.h"
#include "framework/plain_text.h"
#include "framework/window_list.h"
#include "framework/work_area.h"
#include "platform/desktop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcutEvent>

#include <algorithm>

namespace framework {

UserPrompt& UserPrompt::defaultBinding() {
    static QtPrompt prompt;
    return prompt;
}

namespace {

// `window` centred on `over` (on the main screen's work area without one),
// kept inside the work area with the window manager's frame.
void centreOn(QWidget& window, const QWidget* over) {
    const std::vector<QRect> areas = WorkAreas();
    const QRect around = over ? over->frameGeometry() : areas.empty() ? QRect() : areas.front();
    QRect r(QPoint(0, 0), window.size());
    r.moveCenter(around.center());
    const QPoint at = KeepInside(r, areas, platform::ScreenApi::get().WindowFrame(nullptr));
    // The content's corner: move() would put the frame's corner there.
    window.setGeometry(QRect(at, window.size()));
}

// The boxes speak in the program's font, as its windows do.
void UseProgramFont(QMessageBox& box) { box.setFont(ProgramFont(QStringLiteral("System"))); }

// A box's label wraps its text between words only: a run without a blank
// wider than this (a long file name or path) would run past the box's
// edge, and the box past the screen's.
constexpr int kWidestRun = 320;
constexpr QChar kBreakHere = QChar(0x200B);  // zero width space

// `text` with a break allowed after every character of each run wider than
// kWidestRun in `font`, so that the label wraps it where the box ends and
// every character shows.
QString WrappableRuns(const QString& text, const QFont& font, bool& changed) {
    const QFontMetrics metrics(font);
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        const QStringView run = QStringView(text).mid(start, end - start);
        if (metrics.horizontalAdvance(run.toString()) <= kWidestRun) {
            out += run;
            return;
        }
        changed = true;
        for (qsizetype i = 0; i < run.size(); ++i) {
            out += run[i];
            // Never between the two halves of one character.
            if (i + 1 < run.size() && !run[i].isHighSurrogate())
                out += kBreakHere;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSpace())
            continue;
        flush(i);
        out += text[i];
        start = i + 1;
    }
    flush(text.size());
    return out;
}

// The breaks are the box's alone: a copy of its text (Ctrl+C, or a
// selection of a label) is the message itself.
void CopiesWithoutBreaks(QMessageBox& box) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::dataChanged, &box, [clipboard] {
        QString copied = clipboard->text();
        if (copied.contains(kBreakHere))
            clipboard->setText(copied.remove(kBreakHere));
    });
}

// Sets the box's message and explanation as plain text that wraps inside
// the box.
void SetBoxTexts(QMessageBox& box, const QString& message, const QString& explanation) {
    bool changed = false;
    box.setTextFormat(Qt::PlainText);
    box.setText(WrappableRuns(PlainLines(message), box.font(), changed));
    if (!explanation.isEmpty()) {
        box.setInformativeText(WrappableRuns(PlainLines(explanation), box.font(), changed));
        // The informative label guesses the format of its own.
        if (auto* info = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            info->setTextFormat(Qt::PlainText);
    }
    if (changed)
        CopiesWithoutBreaks(box);
}

}  // namespace

QWidget* QtPrompt::AskingWindow() {
    const auto usable = [](QObject* o) -> QWidget* {
        auto* w = qobject_cast<QWidget*>(o);
        return w && w->isVisible() && !w->isMinimized() ? w->window() : nullptr;
    };
    // A save's end tells its failure over the window whose save it was.
    if (QWidget* over = usable(promptOver.data()))
        return over;
    // A message that follows from long work opens over the window whose
    // work it is, whatever window the system made active meanwhile.
    if (longWork.owner)
        if (auto* owner = qobject_cast<QWidget*>(longWork.owner()); owner && owner->isVisible() && !owner->isMinimized())
            return owner->window();
    // The window the dialog's Kept noted: the one the user works in, also
    // where a dialog follows another and the window manager activated
    // another window as the last one went.
    if (QWidget* noted = KeyboardAskingWindow())
        return noted;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const WindowList& list = WindowList::instance();
    for (int i = 0; i < list.WindowCount(); ++i) {
        auto* w = qobject_cast<QWidget*>(list.Window(i));
        if (w && w->isVisible() && !w->isMinimized())
            return w;
    }
    return nullptr;
}

namespace {

// The box computes its size as it is shown: shown once off the screen, it
// has the size it will show with.
void SizeAsShown(QMessageBox& box) {
    const bool offScreen = box.testAttribute(Qt::WA_DontShowOnScreen);
    box.setAttribute(Qt::WA_DontShowOnScreen, true);
    box.show();
    box.hide();
    box.setAttribute(Qt::WA_DontShowOnScreen, offScreen);
}

// The fewest lines of a message that scrolls, and the room kept free above
// and below a box that fills the work area's height.
constexpr int kFewestScrolledLines = 3;
constexpr int kRoomAround = 8;

// A message too long for the work area the box stands on (a list of every
// setting a damaged file lost) would take the box's buttons off the screen:
// its text then scrolls, in a pane as wide as the text was laid out, so
// that the box, its frame and its buttons fit the area's height.
void ScrollTextToFit(QMessageBox& box, const QWidget* over) {
    const std::vector<QRect> areas = WorkAreas();
    const QMargins frame = platform::ScreenApi::get().WindowFrame(nullptr);
    QRect r(QPoint(0, 0), box.size());
    r.moveCenter(over ? over->frameGeometry().center() : areas.empty() ? QPoint() : areas.front().center());
    const QRect* area = WorkAreaOf(r, areas, frame);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!area || !label || !grid)
        return;
    const int excess = box.height() + frame.top() + frame.bottom() + 2 * kRoomAround - area->height();
    const int index = grid->indexOf(label);
    if (excess <= 0 || index < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    const QSize laidOut = label->size();
    const int fewest = kFewestScrolledLines * QFontMetrics(label->font()).lineSpacing();
    const int height = std::max(fewest, laidOut.height() - excess);
    auto* pane = new QScrollArea(&box);
    pane->setObjectName(QStringLiteral("messageScroll"));
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setWidgetResizable(true);
    // Tab reaches the text, and the arrow and page keys scroll it.
    pane->setFocusPolicy(Qt::StrongFocus);
    grid->removeWidget(label);
    pane->setWidget(label);
    const int bar = pane->verticalScrollBar()->sizeHint().width();
    pane->setFixedSize(laidOut.width() + bar, height);
    grid->addWidget(pane, row, column, rows, columns);
    SizeAsShown(box);
}

}  // namespace

void QtPrompt::Place(QMessageBox& box, const QWidget* over) {
    SizeAsShown(box);
    if (!box.findChild<QScrollArea*>(QStringLiteral("messageScroll")))
        ScrollTextToFit(box, over);
    centreOn(box, over);
}

namespace {

// Drops the keys that type no character before a text box of the dialog
// sees them; they go on to the box's parents as keys the box does not take.
class RefusedKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && TextBoxRefusesKey(watched, *static_cast<QKeyEvent*>(e))) {
            e->ignore();
            return true;
        }
        return false;
    }
};

// A button's access key (Alt+Y) presses it at once. Qt's own answer to
// the key shows the button down and clicks it 100 ms later: until then the
// dialog stays open, and a Space or Return the user types straight after
// the answer presses its focused or default button instead, another answer.
class AccessKeyClicks : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || static_cast<QShortcutEvent*>(e)->isAmbiguous() || !button->isEnabled() ||
            !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

}  // namespace

void QtPrompt::UseProgramKeysAndFocus(QDialog& dialog) {
    auto* refused = new RefusedKeys(&dialog);
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
        box->installEventFilter(refused);
    auto* accessKeys = new AccessKeyClicks(&dialog);
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        ShowFocusMark(*b);
        b->installEventFilter(accessKeys);
    }
    for (QAbstractItemView* list : dialog.findChildren<QAbstractItemView*>())
        if (list->focusPolicy() != Qt::NoFocus && !qobject_cast<QComboBox*>(list->parentWidget()))
            ShowFocusMark(*list);
}

void QtPrompt::PlaceDialog(QDialog& dialog, const QWidget* over) {
    // The size the dialog's first show would give it.
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    centreOn(dialog, over);
    KeepInsideOnceFramed(dialog);
}

std::unique_ptr<QMessageBox> QtPrompt::BuildMessageBox(const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QApplication::applicationName(),
                                             QString(), QMessageBox::Ok, AskingWindow());
    UseProgramFont(*box);
    SetBoxTexts(*box, text, QString());
    UseProgramKeysAndFocus(*box);
    return box;
}

std::unique_ptr<QMessageBox> QtPrompt::BuildCaution(const CautionDialog& d) {
    auto box = std::make_unique<QMessageBox>(AskingWindow());
    UseProgramFont(*box);
    box->setWindowTitle(d.title);
    SetBoxTexts(*box, d.message, d.explanation);
    switch (d.icon) {
    case PromptIcon::None: box->setIcon(QMessageBox::NoIcon); break;
    case PromptIcon::Note: box->setIcon(QMessageBox::Information); break;
    case PromptIcon::Caution: box->setIcon(QMessageBox::Warning); break;
    case PromptIcon::Stop: box->setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box->setIcon(QMessageBox::Question); break;
    }
    QPushButton* action = box->addButton(d.actionCaption.isEmpty() ? QStringLiteral("OK") : d.actionCaption,
                                         QMessageBox::AcceptRole);
    action->setObjectName(QStringLiteral("action"));
    QPushButton* alternate = nullptr;
    if (!d.alternateCaption.isEmpty()) {
        alternate = box->addButton(d.alternateCaption, QMessageBox::DestructiveRole);
        alternate->setObjectName(QStringLiteral("alternate"));
    }
    QPushButton* cancel = nullptr;
    if (!d.cancelCaption.isEmpty()) {
        cancel = box->addButton(d.cancelCaption, QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cancel"));
    } else if (!d.alternateCaption.isEmpty() && !d.escapeIsAlternate) {
        // A choice between two buttons: Escape and the close box choose
        // neither. They press this button, which is never shown.
        cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cancel"));
        cancel->hide();
    }
    QPushButton* byDefault = action;
    if (d.defaultButton == PromptButton::Alternate && alternate)
        byDefault = alternate;
    else if (d.defaultButton == PromptButton::Cancel && cancel && !d.cancelCaption.isEmpty())
        byDefault = cancel;
    box->setDefaultButton(byDefault);
    box->setEscapeButton(cancel ? cancel : alternate && d.escapeIsAlternate ? alternate : action);
    UseProgramKeysAndFocus(*box);
    return box;
}

void QtPrompt::PlaceBox(QMessageBox& box) {
    Place(box, box.parentWidget() ? box.parentWidget()->window() : nullptr);
    KeepInsideOnceFramed(box);
}

PromptButton QtPrompt::Answer(const QMessageBox& box) {
    const QAbstractButton* b = box.clickedButton();
    if (b && b->objectName() == QLatin1String("alternate"))
        return PromptButton::Alternate;
    if (b && b->objectName() == QLatin1String("cancel"))
        return PromptButton::Cancel;
    return PromptButton::Action;
}

namespace {

// Runs the box; false when its parent window went away meanwhile and took
// the box with it (the box is then released, not deleted a second time).
bool runBox(std::unique_ptr<QMessageBox>& box) {
    QPointer<QMessageBox> alive(box.get());
    QtPrompt::PlaceBox(*box);
    box->exec();
    if (alive)
        return true;
    (void)box.release();
    return false;
}

}  // namespace

void QtPrompt::MsgBox(const QString& text) {
    auto box = BuildMessageBox(text);
    runBox(box);
}

PromptButton QtPrompt::ShowCaution(const CautionDialog& d) {
    auto box = BuildCaution(d);
    if (!runBox(box))  // dismissed with its window: the answer Escape gives
        return ClosedAnswer(d);
    return Answer(*box);
}

void QtPrompt::Beep() {
    QApplication::beep();
}

}  // namespace framework
