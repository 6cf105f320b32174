#include "shell/number_entry.h"

#include "io/text_utils/entry_cleaning.h"

namespace shell {

std::optional<double> KeepTyped(framework::TextField& box, float minimum, float maximum, bool integerOnly,
                                QChar separator) {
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
