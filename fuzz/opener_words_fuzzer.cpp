// Fuzz target of what the desktop's opener writes on its error channel when
// the Help manual cannot be opened: the input is the channel's content, of
// which the failure message quotes the last line with words (the channel's
// last kOpenerWordsTail bytes are read, as the opener's end reads them).
//
// What the message may quote: one line of printable text (no line break,
// tab, terminal escape or other control or format character), with no blank
// at either end, that reads the same when quoted again.

#include "framework/system_opener.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArrayView said(reinterpret_cast<const char*>(data), qsizetype(size));
    if (said.size() > framework::kOpenerWordsTail)
        said = said.last(framework::kOpenerWordsTail);
    const QString words = framework::OpenerLastWords(said);
    for (const QChar c : words) {
        const QChar::Category k = c.category();
        if (k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line ||
            k == QChar::Separator_Paragraph)
            __builtin_trap();
    }
    if (words != words.trimmed() || words.size() > said.size())
        __builtin_trap();
    if (framework::OpenerLastWords(words.toLocal8Bit()) != words)
        __builtin_trap();
    return 0;
}
