#pragma once
// A text area with styled text: plain text whose character runs can take
// their own colour and whose paragraphs their own alignment. Read-only or
// editable, with or without border and scroll bars; the styles read back as
// set.

#include "framework/control.h"

#include <QTextEdit>

namespace framework {

enum class TextAlign;

class StyledTextArea : public QTextEdit, public ControlBase {
public:
    explicit StyledTextArea(QWidget* parent);

    QString Text() const;
    // Replaces the text; every character takes the area's text colour and
    // every paragraph the area's alignment. Raises TextChange on a real change.
    void SetText(const QString& text);
    // A read-only area shows a result: a click selects in it, Tab passes it by.
    void SetReadOnly(bool r);
    void SetBorder(bool b);
    void SetScrollBars(bool horizontal, bool vertical);
    void SetBackColor(const QColor& c);
    QColor BackColor() const { return back_; }
    void SetTextColor(const QColor& c);
    QColor TextColor() const { return textColor_; }
    // The alignment new text takes.
    void SetAlignment(TextAlign a);

    // The styled text: runs counted in characters from 0.
    void SetRunColor(int start, int length, const QColor& c);
    QColor RunColor(int position) const;
    void SetParagraphAlignment(int paragraph, TextAlign a);
    TextAlign ParagraphAlignment(int paragraph) const;

    std::function<void()> TextChange;

private:
    QColor back_{255, 255, 255};
    QColor textColor_{0, 0, 0};
    int align_ = 0;
};

}  // namespace framework
