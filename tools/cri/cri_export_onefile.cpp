/*
 * Builds one report on the colour rendering of a series of light sources, as tab-separated plain
 * text or in the CGATS layout, with one table for each switched-on entry of s_. The constructor
 * settles the switches, then the header and column headings; AddRow turns one source's results
 * into a line in each of those tables; Write puts out header, headings and rows in a fixed order.
 * Rows gather in memory and move in large pieces to scratch files on a second thread, which Write
 * settles before reading. Heading code and row code test the same f_ slots in the same order and
 * must change together.
 */
#include "tools/cri/cri_export_onefile.h"

#include "colour/text_format.h"
#include "framework/file_dialogs.h"
#include "io/export/cgats_string.h"
#include "shell/report_save.h"
#include "tools/cri/cri_export_files.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace tools::cri {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kEnd = QStringLiteral("\r\n");

// Leaves the decimal separator alone. Numbers bound for a table go through num() instead, which
// deals with the separator of the plain-text layout.
QString Fmt(double v, const char16_t* mask) { return text::Format(v, mask); }

// Headings made of a beginning, a number and an ending, each after a tab.
QString Numbered(const QString& begin, int from, int to, const QString& end = {}) {
    // Both ends count: "R", 1, 3 with the ending "_2012" gives tab R1_2012, tab R2_2012, tab
    // R3_2012. The leading tab lets the result be put straight after the ID and Name columns or
    // after another block.
    QString t;
    for (int n = from; n <= to; ++n)
        t += kTab + begin + QString::number(n) + end;
    return t;
}

// The six pair headings of each sample label: T_L_Ref ... T_b_Test.
QString PairHeadings(const QStringList& labels, const QString& l) {
    // The side changes slower than the coordinate: TCS01 gives L_Ref, a_Ref, b_Ref, then L_Test,
    // a_Test, b_Test. The pairs lambda in addIndexRows walks its values in this same order, so
    // changing the nesting here alone would put values under wrong headings.
    QString t;
    for (const QString& s : labels)
        for (const QString& side : {QStringLiteral("_Ref"), QStringLiteral("_Test")})
            for (const QString& c : {l, QStringLiteral("a"), QStringLiteral("b")})
                t += kTab + s + u'_' + c + side;
    return t;
}

// Numbers from 1 to count. With twoDigits a zero goes before numbers below 10, so "TCS" runs TCS01
// to TCS14, while "VS" without it runs VS1 to VS15.
QStringList Labels(const QString& begin, int count, bool twoDigits) {
    QStringList l;
    for (int n = 1; n <= count; ++n)
        l << begin + (twoDigits && n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
    return l;
}

QString DeHeadings(const QStringList& labels) {
    QString t;
    for (const QString& s : labels)
        t += kTab + s + QStringLiteral("_dE");
    return t;
}

using Xyz = LightXyz;

// The order is that of MCRI_Si[0] to MCRI_Si[9], which AddRow writes without names. buildHeadings
// reads entries 0 to 9, so the list must keep ten names; the first heading becomes S1_Apple.
const QStringList& MemoryColourColumns() {
    static const QStringList n{"Apple",          "Banana",          "Orange",      "Lavender",       "Smurf",
                               "Strawberry_yoghurt", "Sliced_cucumber", "Cauliflower", "Caucasian_skin",
                               "N4_Munsell_gray"};
    return n;
}

}  // namespace

// A section's scratch file and its error, shared by the section and the
// scratch thread, which alone makes, fills and closes the file.
struct OneFileReport::Spill {
    // Stays null until the first piece arrives, so a section with few rows has no file. No lock
    // guards it: other threads may look at it only once ScratchWriter::Settle has returned.
    std::unique_ptr<framework::ScratchFile> file;
    // Atomic because the thread adding rows polls it while the scratch thread may be setting it.
    // Zero means no error so far.
    std::atomic<int> error{0};
};

// The report's scratch thread: it takes the sections' pieces in the order
// they came and appends each to its section's scratch file, made at its
// first piece. The rows are made on the GUI thread, which hands the pieces
// over and goes on; the report's writer settles the thread before it reads
// the files back. When the report goes, the thread drops the pieces not yet
// written and closes the files itself (closing a file of many megabytes
// gives its blocks back, which takes the disk's time), then ends.
class OneFileReport::ScratchWriter {
public:
    // Queues one piece and starts the thread at the first call. It must not be called after
    // EndPieces: a thread that has ended takes nothing more from the queue, and Settle would wait
    // for it to empty.
    void Post(std::shared_ptr<Spill> spill, QByteArray bytes) {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            // Without its thread no piece is kept: the section fails with
            // the system's reason, and the export ends with it.
            if (!started_ && !startError_)
                startError_ = StartExportThread([self = self_.lock()] { self->run(); });
            if (startError_) {
                spill->error.store(startError_);
                return;
            }
            started_ = true;
            // Counted before the bytes are moved into the queue, since the moved-from array no
            // longer tells its size.
            backlog_ += bytes.size();
            queue_.push_back({std::move(spill), std::move(bytes)});
        }
        wake_.notify_all();
    }
    // Blocks until each posted piece has been dealt with. busy_ is needed beside the empty queue
    // because run() takes a piece out before writing it. If no thread was started, both conditions
    // hold at once and the call returns immediately.
    void Settle() {
        std::unique_lock<std::mutex> hold(lock_);
        settled_.wait(hold, [this] { return queue_.empty() && !busy_; });
    }
    // Bytes posted but not yet dealt with. The piece being written still counts, as run()
    // subtracts it only afterwards.
    qint64 Backlog() {
        const std::lock_guard<std::mutex> hold(lock_);
        return backlog_;
    }
    // The function is called on the scratch thread, after each piece and with the lock released.
    // run() calls a copy, so one last call may still be under way just after EndPieces or Retire
    // has cleared it; what the function uses must allow for that.
    void WhenPieceWritten(std::function<void()> wake) {
        const std::lock_guard<std::mutex> hold(lock_);
        onWritten_ = std::move(wake);
    }
    // No more pieces come: the thread ends once it has written those it
    // holds.
    void EndPieces() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            ending_ = true;
            onWritten_ = nullptr;
        }
        wake_.notify_all();
    }
    // The report's end: the thread closes `spills` and ends. Without a
    // thread (nothing was spilled), or once it has ended, the caller closes
    // them as it lets them go.
    void Retire(std::vector<std::shared_ptr<Spill>> spills) {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            retiring_ = true;
            onWritten_ = nullptr;
            // Returning here leaves the files in the parameter, which goes out of scope in the
            // caller's thread and closes them there unless something else still shares them.
            // Handing them to a thread that has ended would leave them in retired_ with nobody to
            // take them out.
            if (!started_ || ended_)
                return;
            retired_ = std::move(spills);
        }
        wake_.notify_all();
    }
    // The writer keeps only a weak pointer to itself, because a strong one would form a cycle and
    // it would never be destroyed. Post turns it into a strong pointer when it starts the thread,
    // so a writer must be made here.
    static std::shared_ptr<ScratchWriter> Make() {
        auto writer = std::make_shared<ScratchWriter>();
        writer->self_ = writer;
        return writer;
    }

private:
    // Shares ownership of the spill, so the file stays alive while a piece for it is queued or
    // being written, even when its section has gone.
    struct Piece {
        std::shared_ptr<Spill> spill;
        QByteArray bytes;
    };
    // The thread's loop. lock_ is held whenever the shared fields are read or changed, and
    // released for the slow work: writing, closing files and calling back.
    void run() {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [this] { return retiring_ || ending_ || !queue_.empty(); });
            // Pieces still queued come first: ending_ takes effect only once the queue is empty.
            // Retiring is excluded here because retired_ then holds files that the branch below
            // has to close.
            if (ending_ && !retiring_ && queue_.empty()) {
                ended_ = true;
                settled_.notify_all();
                return;
            }
            if (retiring_) {
                // Everything is moved to local variables under the lock, so the closing can happen
                // after it is released without touching shared state.
                std::deque<Piece> dropped = std::move(queue_);
                std::vector<std::shared_ptr<Spill>> spills = std::move(retired_);
                // A moved-from deque is in a valid but unspecified state. Clearing it makes the
                // queue surely empty, which Settle's condition relies on.
                queue_.clear();
                backlog_ = 0;
                settled_.notify_all();
                hold.unlock();
                // The files close here, off the GUI thread.
                dropped.clear();
                // Pieces and retired spills may share the same file, which closes when the last of
                // these pointers goes.
                spills.clear();
                return;
            }
            Piece piece = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            hold.unlock();
            Spill& spill = *piece.spill;
            // A piece for a section that has already failed is skipped but still passes through
            // the accounting below, so the backlog falls and Settle can finish.
            if (!spill.error.load()) {
                int error = 0;
                // The file is opened at the section's first piece. If opening fails, the append is
                // left out and the opening error is the one stored.
                if (!spill.file) {
                    spill.file = std::make_unique<framework::ScratchFile>();
                    error = spill.file->Open();
                }
                if (!error)
                    error = spill.file->Append(piece.bytes);
                // After an error nothing more is kept: the export ends with it.
                spill.error.store(error);
            }
            // The size is saved because the next line empties the piece. That line frees the bytes
            // and this thread's hold on the spill before the lock is taken again, so other threads
            // do not wait for it.
            const qsizetype size = piece.bytes.size();
            piece = {};
            hold.lock();
            busy_ = false;
            backlog_ -= size;
            // Copied under the lock, since WhenPieceWritten, EndPieces and Retire may replace the
            // member during the call. Calling without the lock lets the function use Backlog(),
            // which would otherwise block on the same mutex.
            const std::function<void()> wake = onWritten_;
            settled_.notify_all();
            if (wake) {
                hold.unlock();
                wake();
                hold.lock();
            }
        }
    }

    std::mutex lock_;
    // wake_ tells the thread of new pieces or of an end; settled_ tells callers of Settle that the
    // queue or busy_ has changed.
    std::condition_variable wake_, settled_;
    std::deque<Piece> queue_;
    std::vector<std::shared_ptr<Spill>> retired_;
    std::function<void()> onWritten_;
    std::weak_ptr<ScratchWriter> self_;
    qint64 backlog_ = 0;
    // ending_ asks the thread to finish its queue and stop, retiring_ asks it to drop the queue
    // and close the files, and ended_ records that it stopped by way of ending_. Retire reads
    // ended_ to decide who closes the files.
    bool started_ = false, busy_ = false, retiring_ = false, ending_ = false, ended_ = false;
    // The error number of a thread start the system refused.
    int startError_ = 0;
};

// The switches are corrected first, because Legend, buildHeadings and the row code all read f_ and
// not the caller's options. In the CGATS layout the prefix turns each line outside the test
// source's data into a comment line.
OneFileReport::OneFileReport(const ExportOptions& options, bool cgats, const QDateTime& created)
    : o_(options), f_(options.fields), cgats_(cgats), prefix_(cgats ? QStringLiteral("# \t") : QString()),
      scratch_(ScratchWriter::Make()) {
    // "Ri" writes R1 to R14, so no separate R9 column.
    if (f_[11])
        f_.on[12] = false;
    // Here the spectrum alone makes a test-source section.
    f_.doTestSource = f_.doTestSource || f_[0];
    if (cgats_) {
        for (const QString& l : CgatsHeaderLines(created))
            header_ += l + kEnd;
    } else {
        header_ = QStringLiteral("CRI Report") + kEnd + kEnd + QStringLiteral("Zelvarin Tessara Version: ") + kTab +
                  ExportVersion() + kEnd + QStringLiteral("Date: ") + kTab +
                  created.date().toString(QStringLiteral("yyyy-MM-dd")) + kEnd + QStringLiteral("Time: ") + kTab +
                  ExportTimeText(created.time()) + kEnd + kEnd;
    }
    header_ += Legend();
    buildHeadings();
}

// Explains just the columns that the switches turn on. Each block ends with an empty line that
// carries the prefix too, so in the CGATS layout it remains a comment; only the very last line end
// stands without it.
QString OneFileReport::Legend() const {
    const FieldSwitches& f = f_;
    QString t;
    auto line = [&](const QString& s) { t += prefix_ + s + kEnd; };
    auto close = [&] { t += prefix_ + kEnd; };
    // With tenNm off both are false and neither note on resampling appears; with it on exactly one
    // of them holds.
    const bool resampled = o_.tenNm && o_.resample;
    const bool copied = o_.tenNm && !o_.resample;
    // Version 0 stands for TM-30-20 alone, 1 for TM-30-15 alone and 2 for both, here and in the
    // tables.
    const int ver = o_.tm30Version;
    if (f.doTestSource) {
        if (f[0] && resampled)
            line(QStringLiteral("The Test source spectral data was resampled from 5 nm to 10 nm using a triangular "
                                "weighting function."));
        if (f[0] && copied)
            line(QStringLiteral("The 5 nm spectral data of the Test source was NOT resampled. Values at every 10 nm "
                                "were copied and those in between discarded."));
        if (f[1]) {
            line(QStringLiteral("CCT: Correlated Color Temperature of the Test source (and Reference), in kelvin. "
                                "Range: 1000 K to 100,000 K."));
            if (cgats_) {
                line(QStringLiteral("Test source xyY and XYZ (CIE1931): XYY_X, XYY_Y, XYY_CAPY, XYZ_X, XYZ_Y, XYZ_Z "
                                    "(XYY_CAPY is the brightness in lux)"));
                line(QStringLiteral("Test source u'v' (CIE1976): LUVP_U, LUVP_V"));
            } else {
                line(QStringLiteral("Test source xyY and XYZ (CIE1931): x_Test, y_Test, Y_Lux, X_Test, Y_Test, Z_Test "
                                    "(Y_Lux is the brightness in lux)"));
                line(QStringLiteral("Test source u'v' (CIE1976): uP_Test, vP_Test"));
            }
        }
        if (f[2])
            line(QStringLiteral("Duv: Distance in the CIE 1960 (u, v) Chromaticity Diagram between the Test source and "
                                "the Planckian locus. Range: -0.05 to +0.05 (OOR: Out-Of-Range)."));
        if (f[3])
            line(QStringLiteral("Brightness: lux"));
        if (f[4])
            line(QStringLiteral("LER: Light Efficiency Ratio; lm/W"));
        close();
    }
    if (f.doRefData) {
        if (f[0] && resampled)
            line(QStringLiteral("The Reference source spectral data was resampled from 5 nm to 10 nm using a "
                                "triangular weighting function."));
        if (f[0] && copied)
            line(QStringLiteral("The 5 nm spectral data of the Reference source was NOT resampled. Values at every "
                                "10 nm were copied and those in between discarded."));
        line(QStringLiteral("Reference (CRI/CRI2012/CQS): A blackbody if CCT < 5000 K; a D-series illuminant if CCT "
                            ">= 5000 K."));
        if (f.doTM30 && (ver == 2 || ver == 1))
            line(QStringLiteral("Reference (TM-30-15): A blackbody if CCT <= 4500 K; a D-series illuminant if CCT >= "
                                "5500 K; a mixed blackbody/D-series illuminant between 4500 K and 5500 K."));
        if (f.doTM30 && (ver == 2 || ver == 0))
            line(QStringLiteral("Reference (TM-30-20): A blackbody if CCT <= 4000 K; a D-series illuminant if CCT >= "
                                "5000 K; a mixed blackbody/D-series illuminant between 4000 K and 5000 K."));
        line(QStringLiteral("Reference source xy and XYZ (CIE1931): x_Ref, y_Ref, X_Ref, Y_Ref, Z_Ref"));
        line(QStringLiteral("Reference source u'v' (CIE1976): uP_Ref, vP_Ref"));
        close();
    }
    if (f.doCRI) {
        line(QStringLiteral("CRI: Color Rendering Index; CIE 13.3:1995"));
        if (f[15])
            line(QStringLiteral("L*a*b*: Computed using the Reference White Point."));
        if (f[16])
            line(QStringLiteral("dE: DeltaE*ab (CIELAB)"));
        close();
    }
    if (f.doCQS) {
        line(QStringLiteral("CQS: Color Quality Scale; NIST Version 9.0.3 (2013/01); Optical Engineering, March 2010, "
                            "Vol. 49(3), 033602-1 to -16"));
        if (f[24])
            line(QStringLiteral("L*a*b*: Computed using the Reference White Point."));
        if (f[25])
            line(QStringLiteral("dE: DeltaE*ab (CIELAB)"));
        close();
    }
    // Shared by the CRI2012 and TM-30 blocks, whose differences are explained by the same formula.
    const QString deltaE = QStringLiteral("dE: DeltaE' = SQRT((Delta J')^2 + (Delta a'M)^2 + (Delta b'M)^2)");
    if (f.doCRI2012) {
        line(QStringLiteral("CRI2012: A proposal for updating the CIE colour rendering index; nCRI Version 12.0; "
                            "Lighting Res. Technol., 2013, 45: 689-709"));
        if (f[32])
            line(QStringLiteral("J'a'b': Computed using the respective Reference and Test White Points."));
        if (f[33])
            line(deltaE);
        close();
    }
    if (f.doTM30) {
        line(ver == 0   ? QStringLiteral("TM-30-20: IES Method for Evaluating Light Source Color Rendition")
             : ver == 1 ? QStringLiteral("TM-30-15: IES Method for Evaluating Light Source Color Rendition")
                        : QStringLiteral("TM-30-15 and TM-30-20: IES Methods for Evaluating Light Source Color "
                                         "Rendition"));
        line(o_.stdCAT02 == 0 ? QStringLiteral("CIECAT02: Standard matrix")
                              : QStringLiteral("CIECAT02: Fixed matrix (without yellow-to-blue gamut problem)"));
        if (f[62])
            line(QStringLiteral("Rf_skin: The Fidelity index for skin tones (average Rf of CES 15 and CES 18)."));
        if (f[68] && ver != 1)
            line(QStringLiteral("CR_P | CR_V | CR_F: Color Rendition performance in terms of design intent "
                                "(Preference | Vividness | Fidelity); as per TM-30-20 Annex E."));
        if (f[63])
            line(QStringLiteral("Rf_ces: The Fidelity index for each of the 99 Color Evaluation Samples (CES)."));
        if (f[64]) {
            line(QStringLiteral("dE: CAM02-UCS color difference between each CES under the Test source and Reference "
                                "illuminant."));
            line(deltaE);
        }
        // The bin quantities have no switch of their own: they come with any of the three tables
        // by hue bin, by the same test as qty in buildTm30Headings.
        if (f[65] || f[66] || f[67])
            line(QStringLiteral("BinX_Qty: The number of CES samples within Hue Angle Bin number \"X\"."));
        if (f[65])
            line(QStringLiteral("Rf_h: The Fidelity index for the average of the data points within each of the 16 "
                                "Hue Angle Bins."));
        if (f[66])
            line(QStringLiteral("Rcs_h: The Chroma Shift, in percent (%), for the average of the data points within "
                                "each of the 16 Hue Angle Bins."));
        if (f[67])
            line(QStringLiteral("Rhs_h: The Hue Shift, in radian, for the average of the data points within each of "
                                "the 16 Hue Angle Bins."));
        close();
    }
    if (f.doGAI) {
        line(QStringLiteral("GAI: Gamut Area Index; COLOR research and application, Volume 33, Number 3, June 2008, "
                            "192-202"));
        if (f[41])
            line(QStringLiteral("GAI and Ra: Arithmetic mean of GAI and Ra (of the standard CRI); OPTICS EXPRESS, 25 "
                                "April 2011, Vol. 19, No. 9, 8151-8166."));
        close();
    }
    if (f.doMCRI) {
        line(QStringLiteral("MCRI: Memory Color Rendering Index; Energy and Buildings, 2012, Vol. 49, 216-225"));
        close();
    }
    t += kEnd;
    return t;
}

// Fills each entry of s_ with its heading, an empty set of rows and its switch. Tables that stay
// off get a heading as well, but add() and Write pass over them, so the switch alone decides what
// appears.
void OneFileReport::buildHeadings() {
    const FieldSwitches& f = f_;
    const SpectralSampling& sp = o_.sampling;
    const int ver = o_.tm30Version;
    const bool v15 = f.doTM30 && (ver == 1 || ver == 2);
    const bool v18 = f.doTM30 && (ver == 0 || ver == 2);
    QString spectra;
    // Both ends count: a range of 400 to 420 in steps of 10 gives nm400, nm410 and nm420. The
    // number of headings has to agree with sp.Count(), used below, and with the number of values
    // that spectrum() writes.
    for (int w = sp.firstWavelength; w <= sp.lastWavelength; w += sp.WavelengthStep())
        spectra += kTab + QStringLiteral("nm") + QString::number(w);
    const QString idName = prefix_ + QStringLiteral("ID") + kTab + QStringLiteral("Name");
    auto titled = [&](const char* title) { return prefix_ + QLatin1String(title) + kEnd + idName; };

    // 1: the test source, in the CGATS layout the data table.
    {
        QString h = cgats_ ? QStringLiteral("SAMPLE_ID") + kTab + QStringLiteral("SAMPLE_NAME")
                           : QStringLiteral("TEST SOURCE DATA") + kEnd + QStringLiteral("ID") + kTab +
                                 QStringLiteral("Name");
        // Starts at 2 for the ID and the name and must follow each column added below, as it
        // becomes NUMBER_OF_FIELDS. With slots 1 and 2 alone on, it reaches 2 + 9 + 1 = 12.
        int fields = 2;
        if (f[0]) {
            h += spectra;
            fields += sp.Count();
        }
        if (f[1]) {
            h += cgats_ ? QStringLiteral("\tCCT\tXYY_X\tXYY_Y\tXYY_CAPY\tXYZ_X\tXYZ_Y\tXYZ_Z\tLUVP_U\tLUVP_V")
                        : QStringLiteral("\tCCT\tx_Test\ty_Test\tY_Lux\tX_Test\tY_Test\tZ_Test\tuP_Test\tvP_Test");
            fields += 9;
        }
        for (int slot = 2; slot <= 4; ++slot)
            if (f[slot]) {
                h += kTab + TestSourceFieldNames()[slot];
                ++fields;
            }
        // The column names get no prefix, being part of the CGATS data format. This heading ends
        // with a line end, unlike the others, because Write adds NUMBER_OF_SETS and BEGIN_DATA
        // right after it.
        if (cgats_)
            h = prefix_ + QStringLiteral("TEST SOURCE DATA") + kEnd + QStringLiteral("NUMBER_OF_FIELDS") + kTab +
                QString::number(fields) + kEnd + QStringLiteral("BEGIN_DATA_FORMAT") + kEnd + h + kEnd +
                QStringLiteral("END_DATA_FORMAT") + kEnd;
        s_[kTest] = {h, {}, f.doTestSource};
    }
    // 2 to 4: the reference sources.
    const QString refColumns = (f[0] ? spectra : QString()) +
                               QStringLiteral("\tReference\tx_Ref\ty_Ref\tX_Ref\tY_Ref\tZ_Ref\tuP_Ref\tvP_Ref");
    s_[kRef] = {titled("REFERENCE SOURCE DATA (CRI/CRI2012/CQS)") + refColumns, {}, f.doRefData};
    // Needs both the reference switch and the version: with version 1, for instance, the TM-30-15
    // references are written and the TM-30-20 ones are not.
    s_[kRef15] = {titled("REFERENCE SOURCE DATA (TM-30-15)") + refColumns, {}, f.doRefData && v15};
    s_[kRef18] = {titled("REFERENCE SOURCE DATA (TM-30-20)") + refColumns, {}, f.doRefData && v18};

    // 5 to 7: CIE 13.3, CQS, CRI2012.
    buildIndexHeadings(titled);
    // 8 to 19: the TM-30 tables of each version.
    buildTm30Headings(idName);

    // 20, 21: GAI and MCRI.
    {
        QString h = titled("GAI DATA");
        if (f[40])
            h += QStringLiteral("\tGAI");
        if (f[41])
            h += QStringLiteral("\tGAI_and_Ra");
        s_[kGai] = {h, {}, f.doGAI};
    }
    {
        QString h = titled("MCRI DATA");
        if (f[50])
            h += QStringLiteral("\tRm");
        if (f[51])
            h += QStringLiteral("\tSa");
        if (f[52])
            for (int n = 1; n <= 10; ++n)
                h += kTab + u'S' + QString::number(n) + u'_' + MemoryColourColumns()[n - 1];
        s_[kMcri] = {h, {}, f.doMCRI};
    }
}

// The headings of the CIE 13.3, CQS and CRI2012 tables (sections 5 to 7).
void OneFileReport::buildIndexHeadings(const std::function<QString(const char*)>& titled) {
    // The order of the tests below is the column order, and addIndexRows repeats it slot by slot.
    // A column added or moved in one has to be added or moved in the other.
    const FieldSwitches& f = f_;
    {
        const QStringList tcs = Labels(QStringLiteral("TCS"), 14, true);
        QString h = titled("CRI DATA");
        if (f[10])
            h += QStringLiteral("\tRa");
        if (f[11])
            h += Numbered(QStringLiteral("R"), 1, 14);
        // Cannot be on together with slot 11: the constructor clears it then, so R9 is not written
        // twice.
        if (f[12])
            h += QStringLiteral("\tR9");
        if (f[13])
            h += QStringLiteral("\tR(9-14)");
        if (f[14])
            h += QStringLiteral("\tR(1-14)");
        if (f[15])
            h += PairHeadings(tcs, QStringLiteral("L"));
        if (f[16])
            h += DeHeadings(tcs);
        s_[kCri] = {h, {}, f.doCRI};
    }
    {
        const QStringList vs = Labels(QStringLiteral("VS"), 15, false);
        QString h = titled("CQS DATA");
        if (f[20])
            h += QStringLiteral("\tQa");
        if (f[21])
            h += Numbered(QStringLiteral("Q"), 1, 15);
        if (f[22])
            h += QStringLiteral("\tQf");
        if (f[23])
            h += QStringLiteral("\tQg");
        if (f[24])
            h += PairHeadings(vs, QStringLiteral("L"));
        if (f[25])
            h += DeHeadings(vs);
        s_[kCqs] = {h, {}, f.doCQS};
    }
    {
        const QStringList hl = Labels(QStringLiteral("HL"), 17, false);
        QString h = titled("CRI2012 DATA");
        if (f[30])
            h += QStringLiteral("\tRa_2012");
        if (f[31])
            h += Numbered(QStringLiteral("R"), 1, 17, QStringLiteral("_2012"));
        if (f[32])
            h += PairHeadings(hl, QStringLiteral("J"));
        if (f[33])
            h += DeHeadings(hl);
        s_[kCri2012] = {h, {}, f.doCRI2012};
    }
}

// The headings of the TM-30 tables of each version (sections 8 to 19).
void OneFileReport::buildTm30Headings(const QString& idName) {
    const FieldSwitches& f = f_;
    const int ver = o_.tm30Version;
    const bool v15 = f.doTM30 && (ver == 1 || ver == 2);
    const bool v18 = f.doTM30 && (ver == 0 || ver == 2);
    // The titles stand apart from the table headings because each is written once, before all six
    // tables of its version.
    title15_ = prefix_ + QStringLiteral("TM-30-15 DATA");
    title18_ = prefix_ + QStringLiteral("TM-30-20 DATA");
    auto main = [&](bool is18) {
        QString h = idName;
        if (f[60])
            h += QStringLiteral("\tRf");
        if (f[61])
            h += QStringLiteral("\tRg");
        if (f[62])
            h += QStringLiteral("\tRf_skin");
        // The three design-intent columns belong to TM-30-20 alone, so the main tables of the two
        // versions can differ in width. addTm30Rows makes the same distinction.
        if (is18 && f[68])
            h += QStringLiteral("\tCR_P\tCR_V\tCR_F");
        if (f[63])
            h += Numbered(QStringLiteral("Rf_ces"), 1, 99);
        return h;
    };
    // Slot 68 is left out here because it adds no column to the TM-30-15 table. With slot 68 alone
    // on and both versions chosen, only the TM-30-20 main table is written, rather than an empty
    // one beside it.
    const bool main15 = f[60] || f[61] || f[62] || f[63];
    const bool main18 = main15 || f[68];
    const bool qty = f[65] || f[66] || f[67];
    s_[kMain15] = {main(false), {}, v15 && main15};
    s_[kMain18] = {main(true), {}, v18 && main18};
    const QString de = idName + Numbered(QStringLiteral("dE_"), 1, 99);
    const QString binQty = idName + Numbered(QStringLiteral("Bin"), 1, 16, QStringLiteral("_Qty"));
    const QString rfh = idName + Numbered(QStringLiteral("Rf_h"), 1, 16);
    const QString rcs = idName + Numbered(QStringLiteral("Rcs_h"), 1, 16);
    const QString rhs = idName + Numbered(QStringLiteral("Rhs_h"), 1, 16);
    s_[kDe15] = {de, {}, v15 && f[64]};
    s_[kDe18] = {de, {}, v18 && f[64]};
    s_[kQty15] = {binQty, {}, v15 && qty};
    s_[kQty18] = {binQty, {}, v18 && qty};
    s_[kRfh15] = {rfh, {}, v15 && f[65]};
    s_[kRfh18] = {rfh, {}, v18 && f[65]};
    s_[kRcs15] = {rcs, {}, v15 && f[66]};
    s_[kRcs18] = {rcs, {}, v18 && f[66]};
    s_[kRhs15] = {rhs, {}, v15 && f[67]};
    s_[kRhs18] = {rhs, {}, v18 && f[67]};
}

// A number as written: in the plain-text layout with the chosen separator
// at once (names are left alone); in the CGATS layout the rule runs over
// the gathered rows later.
QString OneFileReport::num(double v, const char16_t* mask) const {
    // Exactly one of the two places applies the separator: here for plain text, where a full stop
    // in a name must survive, or in add() for the CGATS layout.
    const QString s = Fmt(v, mask);
    return cgats_ ? s : o_.separator.Apply(s);
}

QString OneFileReport::key(const QString& name) const {
    // The same number and name begin the source's line in each table, which is how a reader
    // matches lines across tables.
    return QString::number(setNumber_) + kTab + ExportName(name, cgats_);
}

// Adds one source to each switched-on table. The test source's line takes the bare key, while the
// others take the key after the prefix, which makes them comments in the CGATS layout.
void OneFileReport::AddRow(const CriResults& r, const std::array<QString, 3>& levels, const QString& name) {
    const FieldSwitches& f = f_;
    const QString k = key(name);
    const QString row = prefix_ + k;
    addTestRow(r, name, k);

    // The references.
    auto reference = [&, this](const gv::Spectrum5nm& s, const QString& refName, const Xyz& c) {
        // Makes the line for one of the three reference tables, so they share one column order,
        // that of refColumns in buildHeadings: spectrum if wanted, name, x, y, X, Y, Z, u', v'.
        QString l = row;
        if (f[0])
            l += spectrum(s);
        l += kTab + refName + kTab + num(c.x(), u"-#.00000") + kTab + num(c.y(), u"-#.00000") + kTab +
             num(c.X, u"-#.000") + kTab + num(c.Y, u"-#.000") + kTab + num(c.Z, u"-#.000") + kTab +
             num(c.u(), u"-#.00000") + kTab + num(c.v(), u"-#.00000");
        return l;
    };
    // The switch is tested before the call although add() tests it too, which saves formatting a
    // whole spectrum that would be thrown away.
    if (s_[kRef].on)
        add(kRef, reference(r.REF_spectrum5nm, r.REF_CCTstring, CriLight(r, 0)));
    if (s_[kRef15].on)
        add(kRef15, reference(ToSpectrum(r.TM3015.REF_spectrum), r.TM3015.REF_CCTstring, Tm30ReferenceLight(r.TM3015)));
    if (s_[kRef18].on)
        add(kRef18, reference(ToSpectrum(r.TM3018.REF_spectrum), r.TM3018.REF_CCTstring, Tm30ReferenceLight(r.TM3018)));

    addIndexRows(r, row);

    // TM-30, each version into its own six tables.
    addTm30Rows(r.TM3015, false, levels, row, {kMain15, kDe15, kQty15, kRfh15, kRcs15, kRhs15});
    addTm30Rows(r.TM3018, true, levels, row, {kMain18, kDe18, kQty18, kRfh18, kRcs18, kRhs18});

    if (s_[kGai].on) {
        QString l = row;
        if (f[40])
            l += kTab + num(r.GAI, u"-#.0");
        if (f[41])
            l += kTab + num(r.GAI_Ra, u"-#.0");
        add(kGai, l);
    }
    if (s_[kMcri].on) {
        QString l = row;
        if (f[50])
            l += kTab + num(r.MCRI_Rm, u"-#.0");
        // Element 10 holds the overall value headed Sa; elements 0 to 9 below are the single
        // colours S1 to S10.
        if (f[51])
            l += kTab + num(r.MCRI_Si[10], u"-#.000");
        if (f[52])
            for (int i = 0; i <= 9; ++i)
                l += kTab + num(r.MCRI_Si[static_cast<size_t>(i)], u"-#.000");
        add(kMcri, l);
    }
    // Raised only after all the tables have their line, so one source keeps one number throughout.
    ++setNumber_;
}

// Each row's line is finished as it is made: the CGATS layout's separator
// rule runs over it (the test source's data line keeps its quoted texts,
// which are data), and it becomes the file's bytes at once.
void OneFileReport::add(int section, const QString& line) {
    Section& sec = s_[static_cast<size_t>(section)];
    // Rows for a table that is off are dropped, so callers need not test the switch for the sake
    // of correctness.
    if (!sec.on)
        return;
    QString l = line + kEnd;
    // In the test source's line only the numbers are changed, so a full stop inside a quoted name
    // stays. The other lines have the rule run over the whole text.
    if (cgats_)
        l = section == kTest ? o_.separator.ApplyToNumbers(std::move(l)) : o_.separator.Apply(std::move(l));
    sec.rows.Append(framework::EncodeText(l, {}), *scratch_);
}

OneFileReport::~OneFileReport() {
    // The spills are taken out of the sections before these are destroyed, so that the files do
    // not close with them on this thread. The destructor does not wait for the scratch thread,
    // which keeps the writer alive by itself.
    std::vector<std::shared_ptr<Spill>> spills;
    for (Section& sec : s_)
        spills.push_back(sec.rows.TakeSpill());
    scratch_->Retire(std::move(spills));
}

void OneFileReport::Settle() const { scratch_->Settle(); }

// To be called after the last AddRow. Rows that never filled a piece stay in memory, and Write
// takes them from there.
void OneFileReport::EndRows() { scratch_->EndPieces(); }

qint64 OneFileReport::Backlog() const { return scratch_->Backlog(); }

void OneFileReport::WhenPieceWritten(std::function<void()> wake) { scratch_->WhenPieceWritten(std::move(wake)); }

// The spill exists from the start, so Error() has something to read before any piece is posted.
OneFileReport::SpilledRows::SpilledRows() : spill_(std::make_shared<Spill>()) {}

OneFileReport::SpilledRows::~SpilledRows() = default;

int OneFileReport::SpilledRows::Error() const { return spill_->error.load(); }

void OneFileReport::SpilledRows::Append(const QByteArray& bytes, ScratchWriter& writer) {
    // After a failure further rows are dropped, as the section can no longer be written whole and
    // memory would only fill.
    if (Error())
        return;
    pending_ += bytes;
    // A piece always holds whole rows and may exceed the limit. Were the limit 100 bytes, rows of
    // 60 bytes would go out in pieces of 120: the first row waits and the second takes the total
    // past the limit.
    if (pending_.size() < kSpillBytes)
        return;
    // The exchange hands over the bytes and leaves an empty array, ready for the next row.
    writer.Post(spill_, std::exchange(pending_, QByteArray()));
}

// Needs the scratch thread settled beforehand, since it reads the file without a lock. The file
// comes before pending_ because it holds the older rows. Nothing is used up, so the rows can be
// written again.
bool OneFileReport::SpilledRows::Write(const framework::BytesSink& out) const {
    if (Error())
        return false;
    if (const framework::ScratchFile* file = spill_->file.get()) {
        QByteArray piece;
        // Reads at most kSpillBytes at a time, so a long table is never wholly in memory here.
        // With a limit of 100, a file of 250 bytes is read at 0, 100 and 200, the last piece being
        // 50 bytes.
        for (qint64 at = 0; at < file->Size(); at += piece.size()) {
            if (file->Read(at, std::min<qint64>(file->Size() - at, kSpillBytes), piece) != 0 || !out(piece))
                return false;
        }
    }
    return pending_.isEmpty() || out(pending_);
}

// Gives the error of the first failing section in table order, or 0 if there is none. Without
// Settle beforehand, a piece still queued may yet fail.
int OneFileReport::ScratchError() const {
    for (const Section& sec : s_)
        if (sec.rows.Error())
            return sec.rows.Error();
    return 0;
}

QString OneFileReport::spectrum(const gv::Spectrum5nm& s) const {
    QString t;
    // The sampling is the one the headings were made from, so each value falls under its own
    // wavelength.
    for (double v : SampledSpectrum(s, o_.sampling, o_.Smooth()))
        t += kTab + num(v, u"-#.00000");
    return t;
}

// The test source's line: the row key `k` alone begins it.
void OneFileReport::addTestRow(const CriResults& r, const QString& name, const QString& k) {
    const FieldSwitches& f = f_;
    // A text field of the test source's line: in the CGATS layout that line
    // is a data line, whose texts are CGATS strings.
    auto text = [&](const QString& t) { return cgats_ ? io::CgatsString(t) : t; };

    if (s_[kTest].on) {
        // The CGATS line is built afresh and not from k, because here the name must be a CGATS
        // string; the name in k is the form used in comment lines.
        QString l = cgats_ ? QString::number(setNumber_) + kTab + io::CgatsString(name) : k;
        if (f[0])
            l += spectrum(r.TEST_spectrum5nm);
        if (f[1]) {
            const Xyz c = CriLight(r, 1);
            // Both limits are inside the range: 1000 and 100000 are written as numbers, while 999
            // gives OOR- and 100001 gives OOR+.
            l += kTab + (r.TEST_CCT < 1000     ? text(QStringLiteral("OOR-"))
                         : r.TEST_CCT > 100000 ? text(QStringLiteral("OOR+"))
                                               : Fmt(r.TEST_CCT, u"#"));
            l += kTab + num(c.x(), u"-#.00000") + kTab + num(c.y(), u"-#.00000") + kTab +
                 num(r.TEST_Brightness, u"-#.000") + kTab + num(c.X, u"-#.000") + kTab + num(c.Y, u"-#.000") + kTab +
                 num(c.Z, u"-#.000") + kTab + num(c.u(), u"-#.00000") + kTab + num(c.v(), u"-#.00000");
        }
        // Exactly 1000.0 is the mark for a distance that is out of range, so it is compared for
        // equality and not as a limit.
        if (f[2])
            l += kTab + (r.TEST_Duv == 1000.0 ? text(QStringLiteral("OOR")) : num(r.TEST_Duv, u"-#.0000"));
        // The same brightness also stands in the xyY block of slot 1, so it appears twice when
        // both slots are on.
        if (f[3])
            l += kTab + num(r.TEST_Brightness, u"#.000");
        if (f[4])
            l += kTab + num(r.TEST_LER, u"-#.0");
        add(kTest, l);
    }
}

// The lines of the CIE 13.3, CQS and CRI2012 tables.
void OneFileReport::addIndexRows(const CriResults& r, const QString& row) {
    const FieldSwitches& f = f_;
    // The pair and difference columns of a sample set.
    auto pairs = [&](const auto& lab, int count) {
        QString t;
        for (int s = 0; s < count; ++s)
            for (int side = 0; side <= 1; ++side)
                for (int c = 0; c < 3; ++c)
                    t += kTab + num(lab[static_cast<size_t>(side)][static_cast<size_t>(c)][static_cast<size_t>(s)],
                                    u"-#.000");
        return t;
    };
    // Writes elements from `from` to `to`, both included and counted from 0: 0 to 13 fill the
    // columns R1 to R14.
    auto list = [&](const auto& a, int from, int to, const char16_t* mask) {
        QString t;
        for (int i = from; i <= to; ++i)
            t += kTab + num(a[static_cast<size_t>(i)], mask);
        return t;
    };
    if (s_[kCri].on) {
        QString l = row;
        // The array holds the single indices first and the average after them: elements 0 to 13
        // are R1 to R14 and element 14 is Ra. Slot 12 therefore reads element 8 for R9.
        if (f[10])
            l += kTab + num(r.CRI_Ri[14], u"-#.0");
        if (f[11])
            l += list(r.CRI_Ri, 0, 13, u"-#.0");
        if (f[12])
            l += kTab + num(r.CRI_Ri[8], u"-#.0");
        if (f[13])
            l += kTab + num(r.CRI_R9R14, u"-#.0");
        if (f[14])
            l += kTab + num(r.CRI_R1R14, u"-#.0");
        if (f[15])
            l += pairs(r.CRI_Lab, 14);
        if (f[16])
            l += list(r.CRI_DeltaE, 0, 13, u"-#.0");
        add(kCri, l);
    }
    if (s_[kCqs].on) {
        QString l = row;
        // Elements 0 to 14 are Q1 to Q15, followed by Qa at 15, Qf at 16 and Qg at 17.
        if (f[20])
            l += kTab + num(r.CQS_Qi[15], u"-#.0");
        if (f[21])
            l += list(r.CQS_Qi, 0, 14, u"-#.0");
        if (f[22])
            l += kTab + num(r.CQS_Qi[16], u"-#.0");
        if (f[23])
            l += kTab + num(r.CQS_Qi[17], u"-#.0");
        if (f[24])
            l += pairs(r.CQS_Lab, 15);
        if (f[25])
            l += list(r.CQS_DeltaE, 0, 14, u"-#.0");
        add(kCqs, l);
    }
    if (s_[kCri2012].on) {
        QString l = row;
        // Element 17, after the 17 single indices at 0 to 16, is the average Ra_2012.
        if (f[30])
            l += kTab + num(r.CRI2012_Ri[17], u"-#.0");
        if (f[31])
            l += list(r.CRI2012_Ri, 0, 16, u"-#.0");
        if (f[32])
            l += pairs(r.CRI2012_JabM, 17);
        if (f[33])
            l += list(r.CRI2012_DeltaE, 0, 16, u"-#.0");
        add(kCri2012, l);
    }
}

// The lines of one TM-30 version's six tables, in the sections `sections`
// (main, dE, bin quantities, Rf, Rcs and Rhs by hue bin).
void OneFileReport::addTm30Rows(const CriResults::Tm30& t, bool is18, const std::array<QString, 3>& levels,
                                const QString& row, const std::array<int, 6>& sections) {
    const FieldSwitches& f = f_;
    // The order of the names is that of the section numbers AddRow passes. Two of them swapped
    // would send values to the wrong table with no error, since all are plain ints.
    const auto [mainS, deS, qtyS, rfhS, rcsS, rhsS] = sections;
    if (s_[static_cast<size_t>(mainS)].on) {
        QString l = row;
        // Ri(0) to Ri(98) are the 99 samples; Ri(99) is Rf and Ri(100) is Rg.
        if (f[60])
            l += kTab + num(t.Ri(99), u"-#.0");
        if (f[61])
            l += kTab + num(t.Ri(100), u"-#.0");
        // Samples 15 and 18 stand at 14 and 17, counting from 0. Values of 80 and 90 give 85.
        if (f[62])
            l += kTab + num((t.Ri(14) + t.Ri(17)) / 2.0, u"-#.0");
        // Each level follows its letter: levels "1", "2" and "3" are written as P1, V2 and F3 in
        // three columns.
        if (is18 && f[68])
            l += kTab + u'P' + levels[0] + kTab + u'V' + levels[1] + kTab + u'F' + levels[2];
        if (f[63])
            for (int i = 0; i <= 98; ++i)
                l += kTab + num(t.Ri(i), u"-#.0");
        add(mainS, l);
    }
    // Writes one line of 16 values, bins 0 to 15, under the headings numbered 1 to 16. The four
    // tables by hue bin differ only in section, source of the value and number format.
    auto bins = [&](int section, const std::function<double(int)>& v, const char16_t* mask) {
        if (!s_[static_cast<size_t>(section)].on)
            return;
        QString l = row;
        for (int b = 0; b <= 15; ++b)
            l += kTab + num(v(b), mask);
        add(section, l);
    };
    if (s_[static_cast<size_t>(deS)].on) {
        QString l = row;
        for (int i = 0; i <= 98; ++i)
            l += kTab + num(t.DeltaE(i), u"-#.0");
        add(deS, l);
    }
    bins(qtyS, [&t](int b) { return t.ChromaBin(0, 2, b); }, u"-#");
    bins(rfhS, [&t](int b) { return t.ChromaBin(0, 3, b); }, u"-#");
    // The first index picks the kind of shift: 1 is the chroma shift of the Rcs table and 0 the
    // hue shift of the Rhs table, the reverse of the order in which the tables are written.
    bins(rcsS, [&t](int b) { return t.HCshift(1, b); }, u"-#.0");
    bins(rhsS, [&t](int b) { return t.HCshift(0, b); }, u"-#.00");
}

// Gathers the whole report in memory, which Write itself avoids. After a scratch error the text is
// empty, because Write then stops before its first piece.
QString OneFileReport::Text() const {
    QByteArray bytes;
    Write([&bytes](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    return QString::fromUtf8(bytes);
}

bool OneFileReport::Write(const framework::BytesSink& out) const {
    // Has to come first: until the thread is settled, a file may still be growing and an error may
    // not have been stored yet. Checking the errors next means a known failure puts out nothing,
    // not even the header.
    Settle();
    if (ScratchError())
        return false;
    // Each piece ends a line: its line ends are those the whole text gets.
    const auto text = [&out](const QString& t) { return out(framework::EncodeText(t, {})); };
    // Writes one table, and returns true for one that is off so that the loops below go on. It
    // returns false as soon as the sink or a scratch file fails, which ends the whole report.
    const auto section = [&](int i) {
        const Section& sec = s_[static_cast<size_t>(i)];
        if (!sec.on)
            return true;
        const bool data = cgats_ && i == kTest;
        // The number of sets is known only now, after the rows have been added, so it is put in
        // here and not in buildHeadings.
        const QString heading = data ? sec.heading + QStringLiteral("NUMBER_OF_SETS") + kTab +
                                           QString::number(Rows()) + kEnd + QStringLiteral("BEGIN_DATA")
                                     : sec.heading;
        return text(kEnd + heading + kEnd) && sec.rows.Write(out) &&
               text((data ? QStringLiteral("END_DATA") + kEnd : QString()) + kEnd);
    };
    if (!text(header_))
        return false;
    // These loops run over section numbers, so the order of the enumerators is the order of the
    // tables, and each group has to stay without gaps.
    for (int i = kTest; i <= kCri2012; ++i)
        if (!section(i))
            return false;
    const int ver = o_.tm30Version;
    if (f_.doTM30) {
        if (ver == 1 || ver == 2) {
            // The title has no line end of its own; the line end that begins the next table closes
            // it. It is written whenever the version is chosen, even if none of its tables is on.
            if (!text(kEnd + title15_))
                return false;
            for (int i = kMain15; i <= kRhs15; ++i)
                if (!section(i))
                    return false;
        }
        if (ver == 0 || ver == 2) {
            if (!text(kEnd + title18_))
                return false;
            for (int i = kMain18; i <= kRhs18; ++i)
                if (!section(i))
                    return false;
        }
    }
    return section(kGai) && section(kMcri);
}

QString OneFileDefaultName(const QDateTime& when) {
    // The hour is not padded but the minute has two digits: at seven minutes past nine the name
    // ends in 9h07.
    return QStringLiteral("CRI_Report_") + when.date().toString(QStringLiteral("yyyy-MM-dd")) + u'_' +
           QString::number(when.time().hour()) + u'h' + QStringLiteral("%1").arg(when.time().minute(), 2, 10, QLatin1Char('0'));
}

QString OneFilePath(const QString& chosen) {
    // Uses the first extension of the text file type, so that list must not be empty: front() on
    // an empty container is undefined.
    return framework::WithSuffixWhereNone(chosen, shell::TextFileType().extensions.front());
}

}  // namespace tools::cri
