#pragma once
// A CGATS.17 file read as its text is decoded: the header is analysed from
// the first piece of the file, and the data rows are cleaned and parsed a
// piece at a time, so that a large file's text is never held whole and each
// piece is parsed while it is still in the cache.

#include "io/import/cgats_structure.h"
#include "io/import/file_reading.h"
#include "io/import/sample_parsing.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace io {

class CgatsFileStream final : public DecodedTextSink {
public:
    // The reader's request: the types the caller takes and the number of
    // samples it asks for (0: any). The rows are parsed into the
    // ReusedParsedSamples() of the thread that makes the stream, which may
    // then be fed on another.
    CgatsFileStream(const QString& fileName, int countMode, const QStringList& acceptedTypes);
    ~CgatsFileStream() override;

    // Takes the text when its first piece holds the whole header of a CGATS
    // file that the whole-text reader would parse in the same rows: the data
    // type is one the caller takes, and the data rows start on the line after
    // the BEGIN_DATA tag. Anything else is left to that reader.
    bool Begin(QStringView first, bool whole, qint64 fileBytes) override;
    qsizetype Take(char16_t* text, qsizetype size, bool last) override;
    void Void() override;

    // Whether the file's text went here.
    bool Streamed() const { return structure_.has_value(); }
    // Whether the whole text turned out to need what only the whole-text
    // reader does (separators converted in a text without any tab): the file
    // must be read again whole.
    bool NeedsWholeText() const { return !anyTab_ && doubledSeparator_; }

    // What the header analysis found (only when Streamed()).
    const CgatsStructure& Structure() const { return *structure_; }
    const CgatsDataChoice& Choice() const { return choice_; }
    const SampleColumns& Columns() const { return columns_; }
    // After the last piece: whether the rows gave samples of the number
    // asked for, in ReusedParsedSamples(); else the message to show.
    bool Parsed(QString& message);

private:
    void Rows(char16_t* rows, qsizetype size);

    const QString fileName_;
    const int countMode_;
    const QStringList acceptedTypes_;
    ParsedSamples& out_;
    std::optional<CgatsStructure> structure_;
    CgatsDataChoice choice_;
    SampleColumns columns_;
    std::optional<CgatsRowStream> rows_;
    qsizetype headerLeft_ = 0;  // characters of the header still to be passed
    bool anyTab_ = false;
    bool doubledSeparator_ = false;  // ";;" or ",," anywhere
    bool ended_ = false;             // the END_DATA tag has been passed
    bool failed_ = false;            // a row did not fit: the rest is not parsed
    QString message_;
};

}  // namespace io
