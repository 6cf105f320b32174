// The options of a plain-text CRI export and the assembly of one report.

#include "tools/cri/cri_text_report.h"

#include "colour/global_variables.h"
#include "io/text_utils/entry_cleaning.h"

#include <QLocale>

#include <initializer_list>

namespace tools {

PlainTextFields ReadFieldSettings(const CriFieldSettings& s) {
    struct Group {
        const QString* setting;
        std::initializer_list<const char16_t*> labels;
        bool PlainTextFields::*flag;
    };
    const Group groups[] = {
        {&s.testSource,
         {u"Spectrum", u"CCT/XYZ", u"Duv", u"Brightness", u"LER", u"Ref. data"},
         &PlainTextFields::testSource},
        {&s.cri, {u"Ra", u"Ri", u"R9", u"R(9-14)", u"R(1-14)", u"L*a*b*", u"DeltaE*ab"}, &PlainTextFields::cri},
        {&s.cqs, {u"Qa", u"Qi", u"Qf", u"Qg", u"L*a*b*", u"DeltaE*ab"}, &PlainTextFields::cqs},
        {&s.cri2012, {u"Ra 2012", u"Ri 2012", u"J'a'b'", u"DeltaE'"}, &PlainTextFields::cri2012},
        {&s.gai, {u"GAI  ", u"GAI and Ra"}, &PlainTextFields::gai},
        {&s.mcri, {u"Rm", u"Sa", u"Si"}, &PlainTextFields::mcri},
        {&s.tm30,
         {u"Rf ", u"Rg", u"Rf,skin", u"Rf,ces", u"DeltaE'", u"Rf,h", u"Rcs,h", u"Rhs,h", u"P | V | F"},
         &PlainTextFields::tm30},
    };
    PlainTextFields f;
    int g = 0;
    for (const Group& group : groups) {
        int place = 0;
        for (const char16_t* label : group.labels) {
            if (group.setting->contains(QStringView(label), Qt::CaseSensitive)) {
                f.field[static_cast<size_t>(10 * g + place)] = true;
                // "Ref. data" selects the reference blocks, not the test-source block.
                if (g == 0 && place == 5)
                    f.reference = true;
                else
                    f.*group.flag = true;
            }
            ++place;
        }
        ++g;
    }
    return f;
}

QString DecimalConversion::Apply(QString text) const {
    if (on)
        text.replace(find, replacement);
    return text;
}

DecimalConversion ChooseDecimalConversion(const QString& systemSeparator, const QString& chosen) {
    DecimalConversion d;
    if (systemSeparator == QStringLiteral(",") && chosen == QStringLiteral("Period"))
        d = {true, QStringLiteral(","), QStringLiteral(".")};
    else if (systemSeparator == QStringLiteral(".") && chosen == QStringLiteral("Comma"))
        d = {true, QStringLiteral("."), QStringLiteral(",")};
    return d;
}

SpectralSampling ChooseSpectralSampling(const QString& bandwidth, const QString& range, bool resample) {
    SpectralSampling s;
    s.bandwidth = bandwidth;
    s.resample = resample;
    s.step = bandwidth == QStringLiteral("5 nm") ? 1 : 2;
    if (range != QStringLiteral("380 - 730 nm")) {
        s.firstWavelength = 400;
        s.lastWavelength = 700;
        s.firstIndex = 4;
        s.lastIndex = 64;
    }
    return s;
}

QString ReportDateText(const QDateTime& moment) { return moment.date().toString(QStringLiteral("yyyy-MM-dd")); }

QString ReportTimeText(const QDateTime& moment) {
    return QLocale::system().toString(moment.time(), QLocale::LongFormat);
}

PlainTextOptions PlainTextOptionsFromSettings(bool resample, const QDateTime& now) {
    using namespace GlobalVariables;
    PlainTextOptions o;
    o.fields = ReadFieldSettings({PrefCRI_TestSourceFields, PrefCRI_CRIfields, PrefCRI_CQSfields,
                                  PrefCRI_CRI2012fields, PrefCRI_GAIfields, PrefCRI_MCRIfields,
                                  PrefCRI_TM3015fields});
    o.sampling = ChooseSpectralSampling(PrefExport_Bandwitdh, PrefExport_SpectrRange, resample);
    o.decimal = ChooseDecimalConversion(DecSepCheck(), PrefExport_DecSeparator);
    o.reportDate = ReportDateText(now);
    o.reportTime = ReportTimeText(now);
    o.tm30Version = static_cast<int>(PrefCRI_TM30exportVer);
    o.stdCAT02 = static_cast<int>(PrefCRI_stdCAT02);
    o.allRows = PrefCRI_DataSelect == QStringLiteral("All rows");
    return o;
}

QString PlainTextReport(const QString& measurementName, const CriResultSnapshot& r,
                        const PlainTextOptions& options) {
    const PlainTextFields& f = options.fields;
    QString report = ReportHeader(measurementName, options);
    report.reserve(f.tm30 ? 64 * 1024 : 16 * 1024);
    const auto sampleBlock = [&report](const ResultBlockPieces& b) {
        report += b.heading;
        report += b.summary;
        report += b.tableHeader;
        report += b.tableBody;
    };
    if (f.testSource) {
        const TestSourcePieces t = TestSourceBlock(r, options);
        report += t.heading;
        report += t.values;
    }
    if (f.reference) {
        const ReferencePieces ref = ReferenceSourceBlocks(r, options);
        report += ref.heading;
        report += ref.data;
    }
    if (f.cri)
        sampleBlock(CriBlock(r, options));
    if (f.cqs)
        sampleBlock(CqsBlock(r, options));
    if (f.cri2012)
        sampleBlock(Cri2012Block(r, options));
    if (f.tm30) {
        const Tm30Pieces t = Tm30Block(r, options);
        const auto side = [&](const QString& summary, const QString& ces, const QString& bins) {
            report += summary;
            report += t.cesHeader;
            report += ces;
            report += t.binHeader;
            report += bins;
        };
        const int v = options.tm30Version;
        if (v == 0 || v == 1 || v == 2)
            report += t.heading;
        if (v == 1 || v == 2)
            side(t.summary15, t.ces15, t.bin15);
        if (v == 0 || v == 2)
            side(t.summary20, t.ces20, t.bin20);
    }
    if (f.gai) {
        const GaiPieces g = GaiBlock(r, options);
        report += g.heading;
        report += g.summary;
    }
    if (f.mcri)
        sampleBlock(McriBlock(r, options));
    return report;
}

}  // namespace tools
