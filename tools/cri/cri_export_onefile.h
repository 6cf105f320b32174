#pragma once
// The text of the one-file export: every chosen measurement in one file,
// either a CGATS.17 table of the test-source data (which io's reader reads
// back) with every other result group as comment lines, or a plain-text
// report of titled tab-separated tables. A header and a legend of notes
// come first, then up to 21 sections in a fixed order: test source, three
// reference sources, CIE 13.3, CQS, CRI2012, six tables per TM-30 version,
// GAI and MCRI, one line per measurement in each.

#include "framework/scratch_file.h"
#include "framework/whole_file_writer.h"
#include "tools/cri/cri_export_core.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace tools::cri {

class OneFileReport {
public:
    // `cgats`: the CGATS layout, else the plain-text one.
    OneFileReport(const ExportOptions& options, bool cgats, const QDateTime& created);

    // One exported measurement: its results, TM-30-20 design-intent levels
    // and name in the list. IDs run 1, 2, 3 over the added rows.
    void AddRow(const CriResults& r, const std::array<QString, 3>& levels, const QString& name);
    int Rows() const { return setNumber_ - 1; }

    ~OneFileReport();
    OneFileReport(const OneFileReport&) = delete;
    OneFileReport& operator=(const OneFileReport&) = delete;

    // The whole file: header, legend and the sections that are switched on.
    QString Text() const;
    // The same file as its bytes (UTF-8, CR LF), handed to `out` piece by
    // piece: the rows of each section as they were made, so that the file
    // is never held whole. False when `out` refused a piece or a section's
    // scratch file failed. It waits for the scratch pieces first (Settle):
    // the export calls it on its writer thread.
    bool Write(const framework::BytesSink& out) const;
    // 0, or the system's error number of the first section whose scratch
    // file failed (ENOSPC on a full temporary folder): the report is not
    // whole, and the export ends with that reason. It tells the failures the
    // scratch thread has met so far; after Settle, every one.
    int ScratchError() const;
    // Waits until every piece handed to the scratch thread is written (or
    // failed). Never on the GUI thread: the export's writer thread settles.
    void Settle() const;
    // No row comes any more: the scratch thread ends once it has written
    // the pieces handed to it, and the scratch files are closed by the
    // thread that lets the report go (the writer of its file).
    void EndRows();
    // The bytes of rows handed to the scratch thread and not yet written.
    qint64 Backlog() const;
    // `wake` runs on the scratch thread each time it has written a piece
    // (thread-safe; empty: nothing runs). The export posts from it a wake
    // of its GUI thread, which waits for a backlog to fall in its event loop.
    void WhenPieceWritten(std::function<void()> wake);
    // The most bytes the rows may keep waiting for the scratch thread; the
    // export lets the disk catch up beyond it.
    static constexpr qint64 kMostBacklog = qint64(64) << 20;

    // The legend of notes that follows the header lines.
    QString Legend() const;

    // The field switches as this export reads them: "Ri" clears "R9", and
    // "Spectrum" alone makes a test-source section.
    const FieldSwitches& Fields() const { return f_; }

private:
    // The bytes of a section's rows in the order they came: in memory up to
    // kSpillBytes, then in a scratch file of the system's temporary folder
    // (framework::ScratchFile: never linked into the folder, gone with it),
    // so that an export of many rows holds no more than that per section. A
    // scratch file that cannot be made or takes only part of its bytes (a
    // full disk) is an error: the section keeps nothing more, and its error
    // number ends the export. The scratch file is made, filled and closed on
    // the report's scratch thread (ScratchWriter): the GUI thread that makes
    // the rows never waits on the disk.
    class ScratchWriter;
    struct Spill;
    class SpilledRows {
    public:
        SpilledRows();
        SpilledRows(SpilledRows&&) noexcept = default;
        SpilledRows& operator=(SpilledRows&&) noexcept = default;
        ~SpilledRows();
        void Append(const QByteArray& bytes, ScratchWriter& writer);
        // Every byte, in pieces, in order; false after an error. Only once
        // the scratch thread has written every piece handed to it.
        bool Write(const framework::BytesSink& out) const;
        // 0, or the system's error number of the scratch file.
        int Error() const;
        // The scratch file, taken at the report's end by its scratch thread.
        std::shared_ptr<Spill> TakeSpill() { return std::move(spill_); }

    private:
        QByteArray pending_;
        std::shared_ptr<Spill> spill_;
    };
    static constexpr qsizetype kSpillBytes = qsizetype(256) << 10;
    struct Section {
        QString heading;  // without a line end after its last line
        SpilledRows rows;      // each row line followed by a line end, as the file's bytes
        bool on = false;
    };
    // The section numbers of the assembly, 1 to 21.
    enum { kTest = 1, kRef, kRef15, kRef18, kCri, kCqs, kCri2012, kMain15, kDe15, kQty15, kRfh15, kRcs15, kRhs15,
           kMain18, kDe18, kQty18, kRfh18, kRcs18, kRhs18, kGai, kMcri, kSections = 22 };

    void buildHeadings();
    void buildIndexHeadings(const std::function<QString(const char*)>& titled);
    void buildTm30Headings(const QString& idName);
    // The row's line into a section that is on.
    void add(int section, const QString& line);
    // The spectral columns of a spectrum at the chosen sampling.
    QString spectrum(const gv::Spectrum5nm& s) const;
    void addTestRow(const CriResults& r, const QString& name, const QString& k);
    void addIndexRows(const CriResults& r, const QString& row);
    void addTm30Rows(const CriResults::Tm30& t, bool is18, const std::array<QString, 3>& levels, const QString& row,
                     const std::array<int, 6>& sections);
    QString num(double v, const char16_t* mask) const;
    QString key(const QString& name) const;

    ExportOptions o_;
    FieldSwitches f_;
    bool cgats_;
    QString prefix_;  // "# " TAB in the CGATS layout, empty in plain text
    QString header_;
    QString title15_, title18_;
    std::array<Section, kSections> s_{};
    int setNumber_ = 1;
    std::shared_ptr<ScratchWriter> scratch_;
};

// "CRI_Report_2024-05-17_9h05": the suggested name of the one file.
QString OneFileDefaultName(const QDateTime& when);

// The path written: `chosen` as the save dialog names it, the text type's
// ".txt" added only to a file name without an extension, as the save
// dialogs add it (framework::WithSuffixWhereNone; for a name given back by a
// dialog that adds none): "n_0.3_1" is "n_0.3_1.txt"; "b.png", "report." and
// ".hidden" as they are.
QString OneFilePath(const QString& chosen);

}  // namespace tools::cri
