#pragma once
// The delimited-text reader's analysis of a file text, as pure functions:
// the normalised text, the delimiter, the header fields with the ID, NAME
// and spectral columns, the known colorimetric column names and the choice
// of the data type.

#include "io/import/sample_parsing.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace io {

inline constexpr int kTextColumnNames = 39;
const std::array<QString, kTextColumnNames>& TextColumnNameTable();

struct TextStructure {
    QString text;                // the normalised text
    qsizetype firstLineEnd = -1; // 0-based position of the header line's end
    QChar delimiter;
    QStringList fields;          // header fields, cleaned for the delimiter
    std::array<bool, kTextColumnNames> flags{};
    int idColumn = -1;
    int nameColumn = -1;
    int firstSpectralColumn = -1;
    SpectralRange range;
    int unreadStep = 0;  // nm between the first spectral fields when not 5 or 10

    int fieldCount() const { return int(fields.size()); }
};

// Line ends become '\n', leading white space and empty lines go.
QString NormaliseDelimitedText(const QString& fileText);

// Analyses a file text. On a refusal, returns no value and sets
// `refusalTail` to the text that follows the file name in the message.
// A delimiter at the end of the header line does not add an empty field.
std::optional<TextStructure> AnalyseDelimitedText(const QString& fileText, QString& refusalTail);

struct TextDataChoice {
    QString type;               // "UNKNOWN" when none fits
    int firstSpectralColumn = -1;
    int triColumn = -1;
    int quadColumn = -1;
};
TextDataChoice ChooseTextDataType(const TextStructure& s, const QStringList& acceptedTypes);

// The rows behind the header line, ended by a line end.
QString DelimitedDataRows(const TextStructure& s);

}  // namespace io
