#include "io/import/cgats_stream.h"

#include "io/import/text_cleaning.h"

#include <algorithm>
#include <exception>

namespace io {

namespace {

bool IsLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

// The data block stops at the first END_DATA tag after BEGIN_DATA.
const QLatin1String kEndData("END_DATA");

}  // namespace

CgatsFileStream::CgatsFileStream(const QString& fileName, int countMode, const QStringList& acceptedTypes)
    : fileName_(fileName), countMode_(countMode), acceptedTypes_(acceptedTypes), out_(ReusedParsedSamples()) {}

CgatsFileStream::~CgatsFileStream() = default;

bool CgatsFileStream::Begin(QStringView t, bool whole, qint64 fileBytes) {
    try {
        if (IndexOfIgnoringCase(t, QLatin1String("BEGIN_DATA_FORMAT")) < 0) return false;
        // The tags as the analysis of the cleaned text finds them: cleaning
        // removes only white space, which no tag holds.
        const qsizetype endFormat = IndexOfIgnoringCase(t, QLatin1String("END_DATA_FORMAT"));
        if (endFormat < 0) return false;
        const qsizetype tag = IndexOfIgnoringCase(t, QLatin1String("BEGIN_DATA"), endFormat);
        if (tag < 0) return false;
        qsizetype start = tag + 10;
        while (start < t.size() && !IsLineEnd(t[start])) ++start;
        if (start == t.size()) return false;
        while (start < t.size() && IsLineEnd(t[start])) ++start;
        // The rows start on the next line unless END_DATA stands before them
        // or at their start, or there are none.
        if (start == t.size() || (!whole && t.size() - start < kEndData.size())) return false;
        const qsizetype end = IndexOfIgnoringCase(t.left(start + kEndData.size()), kEndData, tag + 10);
        if (end >= 0 && end <= start) return false;
        // Separators are converted only in a text without any tab, when it
        // holds a doubled one: a header with such a pair and no tab is left
        // to the whole-text reader. The rows are probed as they are cleaned.
        anyTab_ = t.contains(u'\t');
        const QStringView header = t.left(start);
        doubledSeparator_ = !anyTab_ && (header.contains(u";;") || header.contains(u",,"));
        if (doubledSeparator_) return false;

        // Without a conversion, the cleaned header is the first pass's; the
        // header alone may lack the tab that rules the conversion out.
        QString tail;
        std::optional<CgatsStructure> s = AnalyseCgats(NormaliseText(header.toString(), QChar(), false), tail);
        if (!s) return false;
        const CgatsDataChoice choice = ChooseCgatsDataType(*s, acceptedTypes_);
        if (choice.type == QLatin1String("UNKNOWN")) return false;

        columns_ = CgatsSampleColumns(*s, choice);
        ParseRequest rq;
        rq.columns = columns_;
        rq.range = s->range;
        rq.countMode = countMode_;
        rq.fieldCount = s->fieldCount();
        rq.fileName = fileName_;
        rows_.emplace(rq, out_, qsizetype(fileBytes) - start);
        choice_ = choice;
        structure_ = std::move(s);
        headerLeft_ = start;
        ended_ = failed_ = false;
        message_.clear();
        return true;
    } catch (const std::exception&) {
        // The whole-text reader meets the same fault and reports it.
        Void();
        return false;
    }
}

qsizetype CgatsFileStream::Take(char16_t* text, qsizetype size, bool last) {
    qsizetype n = size;
    if (!last) {
        // Whole lines only, so that no row and no tag is cut.
        while (n > 0 && !IsLineEnd(QChar(text[n - 1]))) --n;
    }
    qsizetype from = 0;
    if (headerLeft_ > 0) {
        from = std::min(headerLeft_, n);
        headerLeft_ -= from;
    }
    if (n > from) Rows(text + from, n - from);
    return n;
}

void CgatsFileStream::Rows(char16_t* rows, qsizetype size) {
    // Each piece starts on a new line: it is cleaned as the rest of a text
    // whose line has ended. Until a tab is met, the piece is probed for the
    // doubled separators that would make the whole text convert them.
    if ((ended_ || failed_) && anyTab_) return;
    SeparatorProbe probe;
    const qsizetype n = NormaliseInPlace(rows, size, QChar(), false, anyTab_ ? nullptr : &probe, true);
    if (!anyTab_) {
        anyTab_ = probe.tab;
        doubledSeparator_ = doubledSeparator_ || probe.semicolons || probe.commas;
    }
    if (ended_ || failed_) return;
    QStringView block(rows, n);
    const qsizetype end = IndexOfIgnoringCase(block, kEndData);
    if (end >= 0) {
        // The row the tag stands in ends before it.
        block = block.left(end);
        ended_ = true;
    }
    if (!rows_->Rows(block, message_)) failed_ = true;
}

void CgatsFileStream::Void() {
    structure_.reset();
    rows_.reset();
    headerLeft_ = 0;
    anyTab_ = doubledSeparator_ = ended_ = failed_ = false;
    message_.clear();
}

bool CgatsFileStream::Parsed(QString& message) {
    if (failed_) {
        message = message_;
        return false;
    }
    return rows_->Finish(message);
}

}  // namespace io
