#pragma once
// A plain multi-line text area: unstyled text with line breaks, a border, a
// white background and a vertical scroll bar; Tab moves the focus on. A text
// set from code raises TextChange once and only on a real change; the user's
// change raises it once as well. The caret reads and sets as a character
// position.

#include "framework/control.h"

#include <QPlainTextEdit>

#include <functional>

namespace framework {

class NotesArea : public QPlainTextEdit, public ControlBase {
public:
    explicit NotesArea(QWidget* parent);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text);
    // The insertion point, in characters from the start.
    int SelStart() const;
    void SetSelStart(int position);

    std::function<void()> TextChange;

private:
    void userChanged();
    QString last_;
    bool settingFromCode_ = false;
};

}  // namespace framework
