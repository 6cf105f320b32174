#pragma once
// The sample parsers of the two measurement-file readers as pure functions:
// data rows in, parsed samples (or a finished message) out. The readers
// store a successful result in the imported measurement set.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {

// 0-based field numbers; -1 means the file has no such column.
struct SampleColumns {
    int id = -1;
    int name = -1;
    int firstSpectral = -1;
    int tri = -1;
    int triExtra = -1;
    int quad = -1;
};

// The spectral fields of a file, in nm; the grid of the stored spectra
// always starts at 380 nm and ends at 730 nm.
struct SpectralRange {
    int start = 0;
    int end = 0;
    int interval = 0;
};

// Wavelength rows of a stored spectrum for an interval: 71 at 5 nm, else 36.
constexpr int SpectrumRows(int interval) { return interval == 5 ? 71 : 36; }

struct ParsedSamples {
    int count = 0;
    int spectrumRows = 36;
    SampleColumns columns;           // which arrays below are in use
    std::vector<int64_t> ids;        // count entries when columns.id >= 0
    std::vector<QString> names;      // count entries when columns.name >= 0
    // The names as the file wrote them: a CGATS string's text whole, its "_"
    // kept (names holds them with "_" read as a blank); else as in names.
    std::vector<QString> writtenNames;
    std::vector<double> spectra;     // sample-major: [i * spectrumRows + j]
    std::vector<double> tri;         // [i * 3 + k]
    std::vector<double> triExtra;    // [i * 3 + k]
    std::vector<double> quad;        // [i * 4 + k]
    // Per sample when spectra are read: the wavelength (nm) of its first
    // spectral field that holds no usable number (none, read as 0; one that
    // is not finite or beyond kLargestUsableValue), 0 when every one does.
    std::vector<int> spectralGaps;
    // The file's own spectral fields (the stored spectra fill 380 to 730 nm
    // from them).
    SpectralRange range;
};

// Parsed samples kept between the imports of a thread, for a parse that
// reuses the room of the last one.
ParsedSamples& ReusedParsedSamples();

// Gives the room of `samples` back (emptying them) when it passes
// kKeptImportBufferBytes; called when an import is done with them.
void ReleaseIfLarge(ParsedSamples& samples);

struct ParseRequest {
    SampleColumns columns;
    SpectralRange range;
    int countMode = 0;   // 0: any number (at least one); n: exactly n
    int fieldCount = 0;  // fields every sample row must have; 0: not checked
    QString fileName;
    // The rows' text is not read again once parsed (its buffer is given up
    // after the import): the parse gives the memory of the rows behind it
    // back to the system as it goes, so that a large file's text and its
    // parsed values are not held in full at once.
    bool giveBackReadRows = false;
};

// The parsers clear `out` but keep the room of its arrays: a parse into the
// same samples again fills the memory of the last one. A parse the user
// cancelled (io/import/import_progress.h) returns False with an empty
// message.

// The CGATS data block: rows ended by '\n', already cut out of the
// normalised file text.
bool ParseCgatsRows(QStringView block, const ParseRequest& request, ParsedSamples& out,
                    QString& message);

// The same parse of a CGATS data block that comes in pieces: each piece
// holds whole rows ended by '\n' (the block's last row may lack it), and the
// rows are numbered on from piece to piece. Rows gives False, with the
// message, for the row that does not fit the data format; Finish checks the
// number of samples once the last piece is in.
class CgatsRowStream {
public:
    // `characters`: about how many characters the block holds, for the room
    // the arrays are given at first.
    CgatsRowStream(const ParseRequest& request, ParsedSamples& out, qsizetype characters);
    ~CgatsRowStream();
    CgatsRowStream(const CgatsRowStream&) = delete;
    CgatsRowStream& operator=(const CgatsRowStream&) = delete;

    bool Rows(QStringView rows, QString& message);
    bool Finish(QString& message);

private:
    struct Walk;
    ParsedSamples& out_;
    std::unique_ptr<Walk> walk_;
};

// The rows behind a delimited-text file's header line. `delimiter` is a tab,
// ';', ',' or a blank.
bool ParseTextRows(const QString& rows, QChar delimiter, const ParseRequest& request,
                   ParsedSamples& out, QString& message);

}  // namespace io
