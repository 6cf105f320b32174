// Fuzz target of what the desktop's opener writes on its error channel when
// the Help manual cannot be opened: the input is the channel's content, of
// which the failure message quotes the last line with words (the channel's
// last kOpenerWordsTail bytes are read, as the opener's end reads them).
//
// What the message may quote: one line of printable text (no line break,
// tab, terminal escape or other control or format character), with no blank
// at either end, that reads the same when quoted again.
//
// The same bytes decide whether the opener's words tell that the viewer it
// ran ended by a signal (saysChildEndedBySignal), which makes a failed
// opening no failure: true exactly when a line of them, blanks at its ends
// left out, is a signal's name (with " (core dumped)" or not) on its own, or
// ends in ": ", a process number, blanks and such a name, with a blank or
// nothing behind it. A line of any other words never says so.

#include "framework/system_opener.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The signals' names as the C library gives them, each alone and with the
// shell's " (core dumped)".
const QStringList& signalWords() {
    static const QStringList words = [] {
        QStringList all;
        for (int sig = 1; sig < NSIG; ++sig)
            if (const char* name = strsignal(sig); name && *name) {
                const QString n = QString::fromLocal8Bit(name);
                all << n << n + QStringLiteral(" (core dumped)");
            }
        return all;
    }();
    return words;
}

// Whether `line` (trimmed) is the shell's report of a signal, by plain
// string comparison.
bool reportsSignal(const QString& line) {
    for (const QString& w : signalWords()) {
        if (line == w)
            return true;
        // "...: <digits> +<name>" and then a blank or the end.
        for (qsizetype at = line.indexOf(QLatin1String(": ")); at >= 0;
             at = line.indexOf(QLatin1String(": "), at + 1)) {
            qsizetype i = at + 2;
            const qsizetype digits = i;
            while (i < line.size() && line.at(i).isDigit())
                ++i;
            if (i == digits)
                continue;
            const qsizetype blanks = i;
            while (i < line.size() && line.at(i) == u' ')
                ++i;
            if (i == blanks)
                continue;
            // Blanks before the name may also be taken by more of them.
            for (qsizetype k = blanks + 1; k <= i; ++k) {
                if (QStringView(line).mid(k).startsWith(w) &&
                    (k + w.size() == line.size() || line.at(k + w.size()) == u' '))
                    return true;
            }
        }
    }
    return false;
}

}  // namespace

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

    bool reported = false;
    for (const QByteArray& line : said.toByteArray().split('\n'))
        reported = reported || reportsSignal(QString::fromLocal8Bit(line).trimmed());
    if (framework::saysChildEndedBySignal(said) != reported)
        __builtin_trap();
    return 0;
}
