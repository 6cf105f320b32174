/*
 * Builds a plain-text editor on QTextEdit whose colours and alignments are laid over the text as
 * character and block formats. The area keeps a default text colour and alignment, which SetText
 * stamps onto the whole document; the run and paragraph setters then override parts of it. Styles
 * therefore have to be set after the text, since the next SetText wipes them.
 */
#include "framework/styled_text_area.h"

#include "framework/controls.h"
#include "framework/exception_guard.h"

#include <QTextBlock>
#include <QTextCursor>

namespace framework {

void StyledTextArea::SetReadOnly(bool r) {
    setReadOnly(r);
    // Only the tab-reachable policies are swapped, so an area set to NoFocus stays that way.
    // WheelFocus comes back as StrongFocus after a read-only spell.
    if (r && (focusPolicy() == Qt::StrongFocus || focusPolicy() == Qt::WheelFocus))
        setFocusPolicy(Qt::ClickFocus);
    else if (!r && focusPolicy() == Qt::ClickFocus)
        setFocusPolicy(Qt::StrongFocus);
}

namespace {

Qt::Alignment paragraphAlign(TextAlign a) {
    switch (a) {
    case TextAlign::Center: return Qt::AlignHCenter;
    case TextAlign::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

}  // namespace

StyledTextArea::StyledTextArea(QWidget* parent) : QTextEdit(parent), ControlBase(this) {
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    document()->setDocumentMargin(2);
    SetBackColor(back_);
}

QString StyledTextArea::Text() const { return toPlainText(); }

void StyledTextArea::SetText(const QString& text) {
    // Compared before the text is replaced; setting an equal text still resets its styles but
    // raises no TextChange.
    const bool changed = text != toPlainText();
    setPlainText(text);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setForeground(textColor_);
    all.mergeCharFormat(f);
    for (int p = 0; p < document()->blockCount(); ++p)
        SetParagraphAlignment(p, static_cast<TextAlign>(align_));
    // Raised last, so a handler already sees the new text with its default styles.
    if (changed) RaiseFromCode(TextChange);
}

void StyledTextArea::SetBorder(bool b) { setFrameShape(b ? QFrame::StyledPanel : QFrame::NoFrame); }

void StyledTextArea::SetScrollBars(bool horizontal, bool vertical) {
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void StyledTextArea::SetBackColor(const QColor& c) {
    back_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

// Characters that SetText or SetRunColor has coloured carry their own foreground and keep it; they
// take this colour at the next SetText.
void StyledTextArea::SetTextColor(const QColor& c) {
    textColor_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Text, c);
    setPalette(p);
}

void StyledTextArea::SetAlignment(TextAlign a) { align_ = static_cast<int>(a); }

void StyledTextArea::SetRunColor(int start, int length, const QColor& c) {
    const int size = static_cast<int>(toPlainText().size());
    if (start < 0 || length < 0 || start > size)
        throw OutOfBoundsError(QStringLiteral("Text run %1, %2 is out of bounds.").arg(start).arg(length));
    QTextCursor cur(document());
    cur.setPosition(start);
    // A run past the end is cut: with 10 characters, start 8 and length 5 give min(10, 13) = 10,
    // colouring characters 8 and 9. A start equal to the size is accepted and colours nothing.
    cur.setPosition(std::min(size, start + length), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(c);
    cur.mergeCharFormat(f);
}

QColor StyledTextArea::RunColor(int position) const {
    QTextCursor cur(document());
    // The format of a character is the one the cursor reads after it.
    cur.setPosition(position + 1);
    const QBrush b = cur.charFormat().foreground();
    // A character without a foreground of its own reads as the area's colour.
    return b.style() == Qt::NoBrush ? textColor_ : b.color();
}

void StyledTextArea::SetParagraphAlignment(int paragraph, TextAlign a) {
    const QTextBlock block = document()->findBlockByNumber(paragraph);
    if (!block.isValid())
        throw OutOfBoundsError(QStringLiteral("Paragraph %1 is out of bounds.").arg(paragraph));
    QTextCursor cur(block);
    // Starts from the block's present format, so its other properties survive the change of
    // alignment.
    QTextBlockFormat f = cur.blockFormat();
    f.setAlignment(paragraphAlign(a));
    cur.setBlockFormat(f);
}

TextAlign StyledTextArea::ParagraphAlignment(int paragraph) const {
    const QTextBlock block = document()->findBlockByNumber(paragraph);
    if (!block.isValid())
        throw OutOfBoundsError(QStringLiteral("Paragraph %1 is out of bounds.").arg(paragraph));
    const Qt::Alignment al = block.blockFormat().alignment();
    if (al & Qt::AlignHCenter)
        return TextAlign::Center;
    if (al & Qt::AlignRight)
        return TextAlign::Right;
    return TextAlign::Left;
}

}  // namespace framework
