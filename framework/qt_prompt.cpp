#include "framework/qt_prompt.h"

#include "framework/plain_text.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace framework {

UserPrompt& UserPrompt::defaultBinding() {
    static QtPrompt prompt;
    return prompt;
}

std::unique_ptr<QMessageBox> QtPrompt::BuildMessageBox(const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QApplication::applicationName(),
                                             QString(), QMessageBox::Ok, QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    box->setText(PlainLines(text));
    return box;
}

std::unique_ptr<QMessageBox> QtPrompt::BuildCaution(const CautionDialog& d) {
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    box->setWindowTitle(d.title);
    box->setTextFormat(Qt::PlainText);
    box->setText(PlainLines(d.message));
    if (!d.explanation.isEmpty()) {
        box->setInformativeText(PlainLines(d.explanation));
        // The informative label guesses the format of its own.
        if (auto* info = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            info->setTextFormat(Qt::PlainText);
    }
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
    if (!d.alternateCaption.isEmpty())
        box->addButton(d.alternateCaption, QMessageBox::DestructiveRole)
            ->setObjectName(QStringLiteral("alternate"));
    QPushButton* cancel = nullptr;
    if (!d.cancelCaption.isEmpty()) {
        cancel = box->addButton(d.cancelCaption, QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cancel"));
    }
    box->setDefaultButton(action);
    box->setEscapeButton(cancel ? cancel : action);
    return box;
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
        return d.cancelCaption.isEmpty() ? PromptButton::Action : PromptButton::Cancel;
    return Answer(*box);
}

void QtPrompt::Beep() {
    QApplication::beep();
}

}  // namespace framework
