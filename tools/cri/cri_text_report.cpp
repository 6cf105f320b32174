// The options of a plain-text CRI export and the assembly of one report.

#include "tools/cri/cri_text_report.h"

#include "colour/global_variables.h"
#include "tools/cri/cri_menus.h"

namespace tools::cri {

// Assembles one plain-text CRI report from pieces that the block functions return.
// PlainTextOptionsFromSettings takes the settings and the clock once, and PlainTextReport then
// only reads those options, so reports built from the same options agree in fields, date and time.
// The order of the blocks is fixed by the order of the tests in PlainTextReport, not by the
// settings.
QString ReportDateText(const QDateTime& moment) { return moment.date().toString(QStringLiteral("yyyy-MM-dd")); }

// The same time text as the other exports' headers: the locale's long time
// format without the time zone Qt adds to it.
QString ReportTimeText(const QDateTime& moment) { return ExportTimeText(moment.time()); }

// The clock is read once and both texts come from that moment; two readings around midnight could
// pair the old date with the new time.
PlainTextOptions PlainTextOptionsFromSettings(bool resample) {
    PlainTextOptions o;
    o.exportOptions = ReadExportOptions(resample);
    const QDateTime now = ExportClock()();
    o.reportDate = ReportDateText(now);
    o.reportTime = ReportTimeText(now);
    o.allRows = GlobalVariables::PrefCRI_DataSelect == menus::Word(kAllRows);
    return o;
}

QString PlainTextReport(const QString& measurementName, const CriResults& r, const std::array<QString, 3>& levels,
                        const PlainTextOptions& options) {
    const FieldSwitches& f = options.exportOptions.fields;
    QString report = ReportHeader(measurementName, options);
    // Reserves capacity only, to spare regrowth while the pieces are appended; a longer report
    // still grows normally.
    report.reserve(f.doTM30 ? 64 * 1024 : 16 * 1024);
    const auto sampleBlock = [&report](const ResultBlockPieces& b) {
        report += b.heading;
        report += b.summary;
        report += b.tableHeader;
        report += b.tableBody;
    };
    if (options.TestSourceBlock()) {
        const TestSourcePieces t = TestSourceBlock(r, options);
        report += t.heading;
        report += t.values;
    }
    if (f.doRefData) {
        const ReferencePieces ref = ReferenceSourceBlocks(r, options);
        report += ref.heading;
        report += ref.data;
    }
    if (f.doCRI)
        sampleBlock(CriBlock(r, options));
    if (f.doCQS)
        sampleBlock(CqsBlock(r, options));
    if (f.doCRI2012)
        sampleBlock(Cri2012Block(r, options));
    if (f.doTM30) {
        const Tm30Pieces t = Tm30Block(r, levels, options);
        // The CES and bin headers are shared by both versions, so they are written again for each
        // one.
        const auto side = [&](const QString& summary, const QString& ces, const QString& bins) {
            report += summary;
            report += t.cesHeader;
            report += ces;
            report += t.binHeader;
            report += bins;
        };
        // Version 0 writes the 2020 pieces alone, 1 the 2015 pieces alone, and 2 both under one
        // heading, 2015 first. Another value adds nothing, not even the heading.
        const int v = options.exportOptions.tm30Version;
        if (v == 0 || v == 1 || v == 2)
            report += t.heading;
        if (v == 1 || v == 2)
            side(t.summary15, t.ces15, t.bin15);
        if (v == 0 || v == 2)
            side(t.summary20, t.ces20, t.bin20);
    }
    if (f.doGAI) {
        const GaiPieces g = GaiBlock(r, options);
        report += g.heading;
        report += g.summary;
    }
    if (f.doMCRI)
        sampleBlock(McriBlock(r, options));
    return report;
}

}  // namespace tools::cri
