#include "framework/qt_prompt.h"

#include "framework/plain_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace framework {

UserPrompt& UserPrompt::defaultBinding() {
    static QtPrompt prompt;
    return prompt;
}

void QtPrompt::MsgBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), PlainLines(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

PromptButton QtPrompt::ShowCaution(const CautionDialog& d) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(d.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(PlainLines(d.message));
    box.setInformativeText(PlainLines(d.explanation));
    switch (d.icon) {
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case PromptIcon::Note: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Caution: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QPushButton* action = box.addButton(d.actionCaption.isEmpty() ? QStringLiteral("OK")
                                                                   : d.actionCaption,
                                        QMessageBox::AcceptRole);
    QPushButton* alternate = d.alternateCaption.isEmpty()
                                 ? nullptr
                                 : box.addButton(d.alternateCaption, QMessageBox::DestructiveRole);
    QPushButton* cancel = d.cancelCaption.isEmpty()
                              ? nullptr
                              : box.addButton(d.cancelCaption, QMessageBox::RejectRole);
    box.setDefaultButton(action);
    box.setEscapeButton(cancel ? cancel : action);
    box.exec();
    if (box.clickedButton() == alternate && alternate)
        return PromptButton::Alternate;
    if (box.clickedButton() == cancel && cancel)
        return PromptButton::Cancel;
    return PromptButton::Action;
}

void QtPrompt::Beep() {
    QApplication::beep();
}

}  // namespace framework
