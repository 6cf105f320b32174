#pragma once
// The CGATS.17 reader's analysis of a file text, as pure functions: the
// normalised text, its structure, chart type, field block, identifier, name
// and spectral columns, and the header keywords.

#include "io/import/sample_parsing.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace io {

// The reader's field-name table, in its fixed index order.
inline constexpr int kCgatsFieldNames = 26;
const std::array<QString, kCgatsFieldNames>& CgatsFieldNameTable();

// Line ends become '\n'; without any tab, ';' (when ";;" occurs) or ','
// (when ",," occurs) become tabs and runs of tabs shrink to one; leading
// white space and empty lines go. One pass over the text, in its own buffer
// when it is moved in (a second pass for a text whose separators convert).
QString NormaliseCgatsText(QString fileText);

struct CgatsStructure {
    QString text;               // the normalised text
    qsizetype dataTag = -1;     // 0-based position of the BEGIN_DATA tag
    QString chartType;
    QStringList fieldNames;     // as spelled in the file
    std::array<bool, kCgatsFieldNames> fieldPresent{};
    int idColumn = -1;
    int nameColumn = -1;
    int firstSpectralColumn = -1;
    SpectralRange range;        // start, interval and end found (0 = none)
    int unreadStep = 0;         // nm between the first spectral fields when not 5 or 10

    QStringView headerText() const { return QStringView(text).left(dataTag); }
    int fieldCount() const { return int(fieldNames.size()); }
    // 0-based position of the first field of that name (case ignored), or -1.
    int position(QStringView name) const;
};

// Analyses a normalised text. On a refusal, returns no value and sets
// `refusalTail` to the text that follows the file name in the message.
std::optional<CgatsStructure> AnalyseCgats(QString normalisedText, QString& refusalTail);

// The chart type named by a first line.
QString CgatsChartType(QStringView firstLine);

struct CgatsHeaderFacts {
    int rowLength = 0;
    std::optional<QString> instrumentSN;
    QString measurementCondition;
    QString deviceCalibrationStandard;
};

// Reads the keywords that the program uses from the header text. A keyword
// line is one whose first token is the keyword (letter case ignored); the
// first such line wins. Declaration lines (KEYWORD "NAME") are not keyword
// lines of NAME.
CgatsHeaderFacts ReadCgatsHeader(QStringView headerText);

// The data type chosen for the accepted types ("UNKNOWN" when none fits) and
// the columns it is read from.
struct CgatsDataChoice {
    QString type;
    int triColumn = -1;
    int quadColumn = -1;
};
CgatsDataChoice ChooseCgatsDataType(const CgatsStructure& s, const QStringList& acceptedTypes);

// The columns the samples are read from for that choice.
SampleColumns CgatsSampleColumns(const CgatsStructure& s, const CgatsDataChoice& choice);

// The data block after the BEGIN_DATA tag, ended by a line end; no value
// when the text has no data (the block would be a lone line end).
std::optional<QString> CutCgatsDataBlock(const CgatsStructure& s);
// The same, cut out of `s.text` itself without copying it; `s.text` is
// left empty.
std::optional<QString> TakeCgatsDataBlock(CgatsStructure& s);
// The same block as a view into `s.text`, which keeps its buffer; a line end
// the block lacks is written into the text (over the END_DATA tag, or added
// at its end). The view lasts while `s.text` is left alone.
std::optional<QStringView> CgatsDataRows(CgatsStructure& s);

}  // namespace io
