#include "shell/number_entry.h"

#include "framework/edit_keys.h"
#include "io/text_utils/entry_cleaning.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace shell {

namespace {

// The box's domain as Qt's line edit asks for it at every edit of the user's.
class DomainValidator : public QValidator {
public:
    DomainValidator(framework::TextField& box, const NumberDomain& d)
        : QValidator(&box), domain(d), box_(box), beep_(new framework::EditBeep(this)) {
        beep_->Watch(box);
    }
    // One edit of the user's is answered by one beep at most (EditBeep).
    void BeepOnce() { beep_->Beep(); }
    void EndEdit() { beep_->EndEdit(); }
    State validate(QString& input, int& pos) const override {
        // Blanks around a pasted number go; a typed blank is so refused.
        const QString trimmed = input.trimmed();
        if (trimmed.size() != input.size()) {
            qsizetype lead = 0;
            while (lead < input.size() && input.at(lead).isSpace())
                ++lead;
            pos = std::clamp(pos - static_cast<int>(lead), 0, static_cast<int>(trimmed.size()));
            input = trimmed;
        }
        const NumberDomain d = current();
        // Longer than the box takes (and growing): refused whole, never cut
        // to a shorter number.
        const int limit = box_.LimitText();
        const bool tooLong = limit > 0 && input.size() > limit && input.size() > box_.LastText().size();
        io::TypedFit fit = tooLong ? io::TypedFit::Refused : io::FitOfTyped(input, d.minimum, d.maximum, d.integerOnly);
        // The cut to a limit answers a character typed; a deletion, a paste
        // or an undo of the user's that would pass a limit is refused, as a
        // spin box refuses it: the text and the caret stay as they were.
        if (fit == io::TypedFit::PastLimit && box_.InUserInput() && !box_.InTypedCharacter())
            fit = io::TypedFit::Refused;
        switch (fit) {
        case io::TypedFit::Refused:
            // A key or paste of the user's that no further key can make a
            // number of the box: the desktop's beep says it was not taken,
            // also where the edit would have left the text as it was (a
            // digit typed over itself in a text the box no longer takes).
            // Qt also asks about the text the box holds on Return and as the
            // focus leaves: that is no edit, and no beep.
            if (box_.InEditingInput())
                const_cast<DomainValidator*>(this)->BeepOnce();
            return Invalid;
        case io::TypedFit::Unfinished:
        case io::TypedFit::PastLimit:  // taken: the box's handler cuts it to the limit
            return Intermediate;
        case io::TypedFit::InRange: break;
        }
        return Acceptable;
    }
    NumberDomain current() const { return domainNow ? domainNow() : domain; }
    NumberDomain domain;
    std::function<NumberDomain()> domainNow;

private:
    const framework::TextField& box_;
    framework::EditBeep* beep_;  // owned by the validator
};

DomainValidator& validatorOf(framework::TextField& box) {
    if (auto* v = dynamic_cast<DomainValidator*>(const_cast<QValidator*>(box.validator())))
        return *v;
    auto* v = new DomainValidator(box, {});
    box.setValidator(v);
    return *v;
}

}  // namespace

void SetNumberDomain(framework::TextField& box, const NumberDomain& domain) { validatorOf(box).domain = domain; }

void SetNumberDomain(framework::TextField& box, std::function<NumberDomain()> domainNow) {
    validatorOf(box).domainNow = std::move(domainNow);
}

void ForgetDomainFunctions(QWidget& window) {
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        if (auto* v = dynamic_cast<DomainValidator*>(const_cast<QValidator*>(box->validator())))
            v->domainNow = nullptr;
}

bool HoldsNumberInDomain(const framework::TextField& box) {
    const auto* v = dynamic_cast<const DomainValidator*>(box.validator());
    if (!v)
        return true;
    const NumberDomain d = v->current();
    return io::FitOfTyped(box.Text(), d.minimum, d.maximum, d.integerOnly) == io::TypedFit::InRange;
}

std::optional<double> KeepTyped(framework::TextField& box, float minimum, float maximum, bool integerOnly,
                                QChar separator) {
    SetNumberDomain(box, {minimum, maximum, integerOnly});
    if (!box.Typing())
        return std::nullopt;
    // A number typed past a limit is cut to it at once, as the box's full
    // cleaning cuts it (with the window's mask and flags), never left to be
    // read as a shorter number.
    if (io::FitOfTyped(box.Text(), minimum, maximum, integerOnly) == io::TypedFit::PastLimit)
        return std::nullopt;
    const io::TypedNumber t =
        io::CleanTyping(box.Text(), box.cursorPosition(), minimum, maximum, integerOnly, separator);
    if (t.text != box.Text())
        box.SetText(t.text);  // runs the handler again, nested, for the kept text
    box.setCursorPosition(t.caret);
    return t.value;
}

TakenNumber TakeNumber(framework::TextField& box, const NumberDomain& domain, const io::NumberForm& form,
                       QChar separator) {
    if (const auto typed = KeepTyped(box, domain.minimum, domain.maximum, domain.integerOnly, separator))
        return {*typed, true, 0, false};
    const QString before = box.Text();
    const int caretWas = box.SelStart();
    const io::CleanedNumber c =
        io::CleanNumber(before, domain.minimum, domain.maximum, domain.integerOnly, form, separator);
    const TakenNumber taken{c.value, false, c.cut, c.text != before};
    // A number of the user's held to a limit is an edit refused as typed:
    // the one beep of every refused edit says so (a text set from code is
    // cleaned without it).
    if (taken.cut != 0 && (box.Typing() || box.Leaving()))
        validatorOf(box).BeepOnce();
    // The box left, or a text set from code: the next key begins an edit.
    if (!box.Typing())
        validatorOf(box).EndEdit();
    if (taken.rewritten)
        box.SetText(c.text);
    const QString now = box.Text();
    int at = caretWas;
    if (c.caret)
        at = *c.caret;
    else if (now.startsWith(QLatin1String("-0")) && caretWas < 2)
        at = 2;
    else if (now.startsWith(QLatin1Char('0')) && caretWas == 0)
        at = 1;
    box.setCursorPosition(std::clamp(at, 0, static_cast<int>(now.size())));
    return taken;
}

}  // namespace shell
