#include "io/import/sample_parsing.h"
#include "io/import/spectrum_checks.h"

#include "colour/text_format.h"
#include "io/export/cgats_string.h"
#include "io/import/file_number.h"
#include "io/import/file_reading.h"
#include "io/import/import_messages.h"
#include "io/import/import_progress.h"
#include "io/import/text_scan.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <stdexcept>

namespace io {
namespace {

bool IsWhite(QChar c) { return c == u' ' || c == u'\t'; }

// Splits a row at runs of blanks and tabs. A run that holds k >= 2 tabs
// encloses k - 1 empty fields (an empty cell between two tabs stays a cell)
// when `tabsMakeEmptyFields` is set; otherwise any run is one separator.
// With `quoteAware`, a double quote that has a partner later on the row opens
// a quoted section, up to that partner, in which blanks and tabs belong to
// the field; a quote without a partner is an ordinary character. A row that
// ends in a separator ends in an empty field. The caller removes what leading
// white space it does not want to count.
void SplitAtWhite(QStringView row, bool tabsMakeEmptyFields, bool quoteAware,
                  std::vector<QStringView>& fields) {
    fields.clear();
    const char16_t* const begin = row.utf16();
    const char16_t* const end = begin + row.size();
    bool partnersLeft = quoteAware;  // false once a quote had no partner
    const char16_t* p = begin;
    for (;;) {
        const char16_t* const start = p;
        for (;;) {
            // Blanks and tabs end the field; a quote may open a section.
            p = quoteAware ? text_scan::FindFirstOf(p, end, std::array<char16_t, 3>{u' ', u'\t', u'"'})
                           : text_scan::FindFirstOf(p, end, std::array<char16_t, 2>{u' ', u'\t'});
            if (p == end || *p != u'"') break;
            if (partnersLeft) {
                const qsizetype close = row.indexOf(u'"', (p - begin) + 1);
                if (close >= 0) {
                    p = begin + close + 1;
                    continue;
                }
                partnersLeft = false;
            }
            ++p;
        }
        fields.emplace_back(start, p);
        if (p == end) return;
        int tabs = 0;
        while (p < end && (*p == u' ' || *p == u'\t')) {
            if (*p == u'\t') ++tabs;
            ++p;
        }
        if (tabsMakeEmptyFields)
            for (int k = 1; k < tabs; ++k) fields.emplace_back();
        if (p == end) {
            // A separator at the end of the row ends it in an empty field.
            fields.emplace_back();
            return;
        }
    }
}

void SplitAt(QStringView row, QChar delimiter, std::vector<QStringView>& fields) {
    fields.clear();
    qsizetype start = 0;
    for (;;) {
        const qsizetype p = row.indexOf(delimiter, start);
        if (p < 0) {
            fields.push_back(row.mid(start));
            return;
        }
        fields.push_back(row.mid(start, p - start));
        start = p + 1;
    }
}

bool AllEmpty(const std::vector<QStringView>& fields) {
    for (QStringView f : fields)
        if (!f.isEmpty()) return false;
    return true;
}

// Trailing empty fields beyond the expected count come from a separator at
// the end of the row and are not cells.
void DropTrailingEmpties(std::vector<QStringView>& fields, int fieldCount) {
    while (qsizetype(fields.size()) > fieldCount && fields.back().isEmpty()) fields.pop_back();
}

class SampleStore {
public:
    // With `eitherSeparator`, the block's decimal separators have not been
    // rewritten: numbers read "." and "," alike, and names get the rewrite
    // when they are stored.
    SampleStore(const ParseRequest& rq, ParsedSamples& out, int rowCapacity, bool eitherSeparator)
        : rq_(rq), out_(out), sep_(SystemUsesDecimalComma() ? u',' : u'.'),
          other_(eitherSeparator ? (sep_ == u',' ? u'.' : u',') : sep_), eitherSeparator_(eitherSeparator) {
        // Cleared, not replaced: the arrays keep their room.
        out_.count = 0;
        out_.ids.clear();
        out_.names.clear();
        out_.writtenNames.clear();
        out_.spectra.clear();
        out_.tri.clear();
        out_.triExtra.clear();
        out_.quad.clear();
        out_.spectralGaps.clear();
        out_.columns = rq.columns;
        out_.spectrumRows = SpectrumRows(rq.range.interval);
        out_.range = rq.range;
        reserve(rowCapacity);
    }

    // Room for `rows` samples in every array in use.
    void reserve(int rows) {
        const auto cap = size_t(rows);
        const SampleColumns& c = rq_.columns;
        if (c.id >= 0) out_.ids.reserve(cap);
        if (c.name >= 0) {
            out_.names.reserve(cap);
            out_.writtenNames.reserve(cap);
        }
        if (c.firstSpectral >= 0) {
            const size_t before = out_.spectra.capacity();
            out_.spectra.reserve(cap * size_t(out_.spectrumRows));
            if (out_.spectra.capacity() != before)
                PreferLargePages(out_.spectra.data() + out_.spectra.size(),
                                 out_.spectra.data() + out_.spectra.capacity());
        }
        if (c.tri >= 0) out_.tri.reserve(cap * 3);
        if (c.triExtra >= 0) out_.triExtra.reserve(cap * 3);
        if (c.quad >= 0) out_.quad.reserve(cap * 4);
    }

    int count() const { return out_.count; }

    void store(const std::vector<QStringView>& fields) {
        const SampleColumns& c = rq_.columns;
        if (c.id >= 0) out_.ids.push_back(text::TruncToInt64(number(fields, c.id)));
        if (c.name >= 0) {
            // A CGATS string is the name as written, without its quotes; a
            // bare name may carry the decimal separator rule of its writer.
            const QStringView f = field(fields, c.name);
            const bool quoted = eitherSeparator_ && IsCgatsString(f);
            QString name = (quoted ? CgatsStringText(f) : f).toString();
            QString written = quoted ? name : QString();
            name.replace(u'_', u' ');
            if (!quoted && other_ != sep_) name.replace(other_, sep_);
            out_.writtenNames.push_back(quoted ? std::move(written) : name);
            out_.names.push_back(std::move(name));
        }
        if (c.firstSpectral >= 0) storeSpectrum(fields);
        if (c.tri >= 0)
            for (int k = 0; k < 3; ++k) out_.tri.push_back(number(fields, c.tri + k));
        if (c.triExtra >= 0)
            for (int k = 0; k < 3; ++k) out_.triExtra.push_back(number(fields, c.triExtra + k));
        if (c.quad >= 0)
            for (int k = 0; k < 4; ++k) out_.quad.push_back(number(fields, c.quad + k));
        ++out_.count;
    }

private:
    static QStringView field(const std::vector<QStringView>& f, int k) {
        return k >= 0 && size_t(k) < f.size() ? f[size_t(k)] : QStringView();
    }
    double number(const std::vector<QStringView>& f, int k) const {
        bool present = false;
        return ReadFileNumber(field(f, k), sep_, other_, present);
    }

    // The rows of the 380..730 nm grid that the file's fields fill. A range
    // that does not fit the grid is an index outside the spectrum array.
    void planSpectrum() {
        const SpectralRange& r = rq_.range;
        const int rows = out_.spectrumRows;
        if (r.interval <= 0) throw std::out_of_range("spectral interval");
        j0_ = (r.start - 380) / r.interval;
        const int d = r.end - 380;
        jE_ = d >= 0 ? d / r.interval : -((-d + r.interval - 1) / r.interval);
        const auto inGrid = [rows](int j) { return j >= 0 && j < rows; };
        if (j0_ <= jE_ && (!inGrid(j0_) || !inGrid(jE_))) throw std::out_of_range("spectral rows");
        if (r.start > 380 && !inGrid(j0_)) throw std::out_of_range("spectral start");
        if (r.end < 730 && !inGrid(jE_)) throw std::out_of_range("spectral end");
    }

    void storeSpectrum(const std::vector<QStringView>& fields) {
        if (!planned_) {
            planSpectrum();
            planned_ = true;
        }
        const int rows = out_.spectrumRows;
        const size_t base = out_.spectra.size();
        out_.spectra.resize(base + size_t(rows), 0.0);
        double* s = out_.spectra.data() + base;
        int gap = 0;
        for (int j = j0_; j <= jE_; ++j) {
            const QStringView f = field(fields, rq_.columns.firstSpectral + (j - j0_));
            bool present = false;
            s[j] = ReadFileNumber(f, sep_, other_, present);
            // "nan", "inf", an empty cell or a value as 1e308 hold no
            // number a later step can use.
            if (gap == 0 && (!UsableValue(s[j]) || !present))
                gap = rq_.range.start + (j - j0_) * rq_.range.interval;
        }
        out_.spectralGaps.push_back(gap);
        if (rq_.range.start > 380)
            for (int j = 0; j < j0_; ++j) s[j] = s[j0_];
        if (rq_.range.end < 730)
            for (int j = jE_ + 1; j < rows; ++j) s[j] = s[jE_];
    }

    const ParseRequest& rq_;
    ParsedSamples& out_;
    const QChar sep_;
    const QChar other_;
    const bool eitherSeparator_;  // the CGATS block, whose names may be strings
    bool planned_ = false;
    int j0_ = 0;
    int jE_ = -1;
};

QString CountMessage(const ParseRequest& rq, int n) {
    if (n == 0) return FileError(rq.fileName, QStringLiteral(" > has ZERO sample."));
    const QString tail = kCrLf + QStringLiteral("Quantity required: ") + QString::number(rq.countMode) +
                         QStringLiteral(". Quantity in file: ") + QString::number(n) + u'.';
    if (n < rq.countMode)
        return FileError(rq.fileName, QStringLiteral(" > has not enough samples!") + tail);
    return FileError(rq.fileName, QStringLiteral(" > has too many samples!") + tail);
}

QString FieldCountMessage(const ParseRequest& rq, int dataRow, size_t fields) {
    return FileError(rq.fileName,
                     QStringLiteral(" > has %1 fields in data row %2, but its data format has %3.")
                         .arg(fields)
                         .arg(dataRow)
                         .arg(rq.fieldCount));
}

// Room for about one row per 64 characters of the rows; the arrays grow
// beyond it. A file that must hold exactly `countMode` samples has only
// that many stored: the rows after them are counted, with their fields
// checked, so that a file of 100,000 spectra given where one is wanted is
// refused with the same message without reading its numbers into arrays.
int RowCapacity(const ParseRequest& rq, qsizetype characters) {
    const int rows = int(std::min<qsizetype>(characters / 64 + 1, 1 << 20));
    return rq.countMode > 0 ? std::min(rows, rq.countMode) : rows;
}

// One row of the walk: `split` cleans and splits it and says whether it is
// a sample row, which is then checked and stored. False, with the message,
// for a row that does not fit the data format.
// A sample row beyond the `countMode` samples a request asks for is only
// counted, in `unstored`.
template <typename Split>
bool TakeRow(QStringView row, int dataRow, const ParseRequest& rq, SampleStore& store, int& unstored,
             std::vector<QStringView>& fields, QString& message, Split& split) {
    if (!split(row, fields)) return true;
    if (rq.fieldCount > 0) {
        DropTrailingEmpties(fields, rq.fieldCount);
        if (fields.size() != size_t(rq.fieldCount)) {
            message = FieldCountMessage(rq, dataRow, fields.size());
            return false;
        }
    }
    if (rq.countMode > 0 && store.count() >= rq.countMode) ++unstored;
    else store.store(fields);
    return true;
}

// After the last row: the number of samples the request asks for.
bool CountFits(const ParseRequest& rq, const ParsedSamples& out, int unstored, QString& message) {
    const int n = out.count + unstored;
    if (n == 0 || (rq.countMode != 0 && n != rq.countMode)) {
        message = CountMessage(rq, n);
        return false;
    }
    return true;
}

// The walk shared by both parsers: rows from line end to line end.
template <typename Split>
bool WalkRows(QStringView rows, const ParseRequest& rq, ParsedSamples& out, QString& message,
              bool eitherSeparator, Split split) {
    int unstored = 0;
    SampleStore store(rq, out, RowCapacity(rq, rows.size()), eitherSeparator);
    std::vector<QStringView> fields;
    fields.reserve(size_t(rq.fieldCount) + 8);
    const QStringView all = rows;
    qsizetype pos = 0;
    int dataRow = 0;
    // How far the rows' memory has been given back, in characters.
    // (1 Mi characters: 2 MB, the size of a large page.)
    constexpr qsizetype kGiveBackStep = qsizetype(1) << 20;
    qsizetype givenBack = 0;
    // A progress shown counts the lines first (one fast pass), so that it
    // can say how many are done of how many.
    ImportProgress* const progress = CurrentImportProgress();
    const qint64 lines = progress ? qint64(all.count(u'\n')) : 0;
    for (;;) {
        if (progress && dataRow % kLinesPerImportStep == 0 && !progress->Step(ImportStage::Parsing, dataRow, lines)) {
            message.clear();
            return false;
        }
        const qsizetype eol = all.indexOf(u'\n', pos);
        if (eol < 0) break;
        const QStringView row = all.mid(pos, eol - pos);
        if (rq.giveBackReadRows && pos - givenBack >= kGiveBackStep) {
            GiveBackPages(all.data() + givenBack, all.data() + pos);
            givenBack = pos;
        }
        pos = eol + 1;
        if (!TakeRow(row, ++dataRow, rq, store, unstored, fields, message, split)) return false;
    }
    return CountFits(rq, out, unstored, message);
}

// A CGATS data row: leading blanks and tabs go, a row that starts with '#'
// is a comment, and the fields are split at white space outside quotes.
bool SplitCgatsRow(QStringView row, std::vector<QStringView>& fields) {
    qsizetype i = 0;
    while (i < row.size() && IsWhite(row[i])) ++i;
    row = row.mid(i);
    if (row.startsWith(u'#')) return false;
    SplitAtWhite(row, true, true, fields);
    return !AllEmpty(fields);
}

}  // namespace

ParsedSamples& ReusedParsedSamples() {
    thread_local ParsedSamples samples;
    return samples;
}

void ReleaseIfLarge(ParsedSamples& s) {
    const auto bytes = [](const auto& v) { return qsizetype(v.capacity() * sizeof(v[0])); };
    const qsizetype held = bytes(s.ids) + bytes(s.names) + bytes(s.writtenNames) + bytes(s.spectra) + bytes(s.tri) +
                           bytes(s.triExtra) + bytes(s.quad);
    if (held <= kKeptImportBufferBytes) return;
    EndLargePages(s.spectra.data(), s.spectra.data() + s.spectra.capacity());
    s = ParsedSamples();
    ReturnFreedMemory();
}

bool ParseCgatsRows(QStringView block, const ParseRequest& rq, ParsedSamples& out,
                    QString& message) {
    try {
        // The block's decimal separators count as the system's: numbers read
        // either, and names are rewritten as they are stored.
        if (block.isEmpty()) {
            message = FileError(rq.fileName, QStringLiteral(" > has no sample data."));
            return false;
        }
        return WalkRows(block, rq, out, message, true, SplitCgatsRow);
    } catch (const std::exception& e) {
        message = ParserErrorReport("PC", rq.fileName, e);
    }
    return false;
}

struct CgatsRowStream::Walk {
    // The arrays get room for the first piece's rows; once it is parsed,
    // the rows it held give the room of the whole block, so that a large
    // file's arrays are sized once, near what they hold.
    Walk(const ParseRequest& request, ParsedSamples& out, qsizetype characters)
        : rq(request), store(rq, out, RowCapacity(rq, std::min(characters, kMeasurementReadPiece)), true),
          expected(characters) {
        fields.reserve(size_t(rq.fieldCount) + 8);
    }
    void sized(qsizetype read) {
        seen += read;
        if (fitted || dataRow == 0) return;
        fitted = true;
        if (seen >= expected) return;
        // The rows of the rest in the same measure, and 1/16 more, within
        // the most a block is given at first.
        const double rows = double(dataRow) * double(expected) / double(seen);
        store.reserve(int(std::min(rows + rows / 16 + 64, double(RowCapacity(rq, expected)))));
    }
    const ParseRequest rq;
    SampleStore store;
    std::vector<QStringView> fields;
    int dataRow = 0;
    int unstored = 0;
    bool (*split)(QStringView, std::vector<QStringView>&) = SplitCgatsRow;
    const qsizetype expected;
    qsizetype seen = 0;
    bool fitted = false;
};

CgatsRowStream::CgatsRowStream(const ParseRequest& request, ParsedSamples& out, qsizetype characters)
    : out_(out), walk_(std::make_unique<Walk>(request, out, characters)) {}

CgatsRowStream::~CgatsRowStream() = default;

bool CgatsRowStream::Rows(QStringView rows, QString& message) {
    Walk& w = *walk_;
    try {
        qsizetype pos = 0;
        while (pos < rows.size()) {
            qsizetype eol = rows.indexOf(u'\n', pos);
            if (eol < 0) eol = rows.size();
            if (!TakeRow(rows.sliced(pos, eol - pos), ++w.dataRow, w.rq, w.store, w.unstored, w.fields, message,
                         w.split))
                return false;
            pos = eol + 1;
        }
        w.sized(rows.size());
        return true;
    } catch (const std::exception& e) {
        message = ParserErrorReport("PC", w.rq.fileName, e);
    }
    return false;
}

bool CgatsRowStream::Finish(QString& message) { return CountFits(walk_->rq, out_, walk_->unstored, message); }

bool ParseTextRows(const QString& rowsIn, QChar delimiter, const ParseRequest& rq,
                   ParsedSamples& out, QString& message) {
    try {
        QString rows = rowsIn;
        if (SystemUsesDecimalComma()) {
            if (delimiter == u',') {
                rows.replace(u',', u'\t');
                delimiter = u'\t';
            }
            rows.replace(u'.', u',');
        } else if (delimiter != u',') {
            rows.replace(u',', u'.');
        }
        if (rows == QLatin1String("\n")) {
            message = FileError(rq.fileName, QStringLiteral(" > has no sample data."));
            return false;
        }
        QString cleaned;
        return WalkRows(rows, rq, out, message, false,
                        [delimiter, &cleaned](QStringView row, std::vector<QStringView>& fields) {
                            qsizetype i = 0;
                            if (delimiter == u'\t') {
                                while (i < row.size() && row[i] == u' ') ++i;
                                SplitAtWhite(row.mid(i), true, false, fields);
                            } else if (delimiter == u' ') {
                                while (i < row.size() && IsWhite(row[i])) ++i;
                                SplitAtWhite(row.mid(i), false, false, fields);
                            } else {
                                cleaned.resize(row.size());
                                qsizetype w = 0;
                                for (QChar c : row)
                                    if (!IsWhite(c)) cleaned[w++] = c;
                                cleaned.truncate(w);
                                SplitAt(cleaned, delimiter, fields);
                            }
                            return !AllEmpty(fields);
                        });
    } catch (const std::exception& e) {
        message = ParserErrorReport("PT", rq.fileName, e);
    }
    return false;
}

}  // namespace io
