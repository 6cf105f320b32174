#include "shell/number_entry.h"

#include "io/text_utils/entry_cleaning.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace shell {

namespace {

// The box's domain as Qt's line edit asks for it at every edit of the user's.
class DomainValidator : public QValidator {
public:
    DomainValidator(QObject* parent, const NumberDomain& d) : QValidator(parent), domain(d) {}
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
        switch (io::FitOfTyped(input, d.minimum, d.maximum, d.integerOnly)) {
        case io::TypedFit::Refused: return Invalid;
        case io::TypedFit::Unfinished: return Intermediate;
        case io::TypedFit::InRange: break;
        }
        return Acceptable;
    }
    NumberDomain current() const { return domainNow ? domainNow() : domain; }
    NumberDomain domain;
    std::function<NumberDomain()> domainNow;
};

DomainValidator& validatorOf(framework::TextField& box) {
    if (auto* v = dynamic_cast<DomainValidator*>(const_cast<QValidator*>(box.validator())))
        return *v;
    auto* v = new DomainValidator(&box, {});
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
    const io::TypedNumber t =
        io::CleanTyping(box.Text(), box.cursorPosition(), minimum, maximum, integerOnly, separator);
    if (t.text != box.Text())
        box.SetText(t.text);  // runs the handler again, nested, for the kept text
    box.setCursorPosition(t.caret);
    return t.value;
}

}  // namespace shell
