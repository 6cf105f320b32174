/*
 * Keeps a plain text widget and its TextChange event in step, whether the text comes from code or
 * from the user. Both ways meet in last_, the text last set or reported: SetText silences the
 * widget's own signal and raises the event itself, while a user's edit comes through userChanged.
 */
#include "framework/notes_area.h"

#include <QPalette>
#include <QTextCursor>

#include <algorithm>

namespace framework {

NotesArea::NotesArea(QWidget* parent) : QPlainTextEdit(parent), ControlBase(this) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFrameShape(QFrame::StyledPanel);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    p.setColor(QPalette::Text, QColor(0, 0, 0));
    setPalette(p);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingFromCode_)
            userChanged();
    });
}

void NotesArea::SetText(const QString& text) {
    if (text == last_ && text == toPlainText())
        return;
    // setPlainText emits textChanged before it returns; without the flag that signal would run
    // userChanged too.
    settingFromCode_ = true;
    setPlainText(text);
    settingFromCode_ = false;
    last_ = text;
    RaiseFromCode(TextChange);
}

void NotesArea::userChanged() {
    if (toPlainText() == last_)
        return;
    last_ = toPlainText();
    RaiseFromQt([this] { RaiseFromCode(TextChange); });
}

int NotesArea::SelStart() const { return textCursor().position(); }

void NotesArea::SetSelStart(int position) {
    QTextCursor c = textCursor();
    // Keeps the caret within the text: with 5 characters, 9 becomes 5 and -2 becomes 0.
    c.setPosition(std::clamp(position, 0, static_cast<int>(toPlainText().size())));
    setTextCursor(c);
}

}  // namespace framework
