#include "tools/density/density_display.h"

#include "colour/text_format.h"
#include "tools/density/density_results.h"

#include <cmath>
#include <functional>
#include <vector>

namespace density {

namespace {

const QString kMissing = QStringLiteral("...");
const QString kNotApplicable = QStringLiteral("n.a.");

QString Density2(double v) { return text::Format(v, u"-#.00"); }
QString InBrackets(const QString& t) { return QStringLiteral(" (") + t + QLatin1Char(')'); }
QString FieldBrackets(const QString& t) { return QStringLiteral("  (") + t + QLatin1Char(')'); }

// A cell or field text of one slot and channel (the channel unused where the
// value has none).
using SlotText = std::function<QString(int slot, int channel)>;

class Display {
public:
    Display(const Family& f, const DisplayOptions& o) : f_(f), o_(o) {}

    DisplayScreen run() {
        // The average styling and the heading of column 0.
        s_.italic = o_.showAvg;
        s_.heading0 = o_.showAvg ? QStringLiteral("Avg.")
                                 : QLatin1Char('#') + text::Format(static_cast<double>(o_.meas) + 1, u"#");
        switch (o_.test) {
        case 0: ReflectionDensityResults(); break;
        case 1: DotAreaResults(); break;
        case 2: ApparentTrap(); break;
        case 3: PrintContrastResults(); break;
        case 4: HueGraynessSaturation(); break;
        default: break;
        }
        // The closing step: the first of these that holds makes the light green.
        s_.green = o_.densityValid || (o_.test == 1 && f_.testStatus(1, o_.meas, 0)) ||
                   (o_.test == 2 && f_.testStatus(2, o_.meas, 1)) || (o_.test == 3 && f_.testStatus(3, o_.meas, 0)) ||
                   o_.showAvg;
        return s_;
    }

private:
    int shownSlot() const { return o_.showAvg ? kAverage : o_.meas; }
    bool paperReady() const { return o_.paper && o_.paperGreen; }
    bool status(int part) const { return f_.testStatus(o_.test, o_.meas, part); }
    // The reference was grabbed under "Absolute": it holds no paper densities.
    bool refHasNoPaper() const { return f_.paperRef(0) == -1.0; }
    // The first channel radio that is on; 0 when none is.
    int pickedChannel() const {
        for (int i = 0; i < 4; ++i)
            if (o_.picked[static_cast<size_t>(i)])
                return i;
        return 0;
    }
    std::optional<QString>& cell(int row, int column) {
        return s_.cells[static_cast<size_t>(row)][static_cast<size_t>(column - 1)];
    }
    void clearColumns(int last) {
        for (int c = 1; c <= last; ++c)
            for (int r = 0; r < 4; ++r)
                cell(r, c) = QString();
    }
    static std::vector<int> allRows() { return {0, 1, 2, 3}; }

    // The rows of a view with a channel filter, and its displayed channel:
    // the picked channel's row under "Man"; under "Auto" all four rows or the
    // automatic channel's. A one-row view first empties columns 1..last.
    std::vector<int> filteredRows(int last, const std::function<int()>& autoChannel) {
        if (o_.autoFilter) {
            channel_ = autoChannel();
            if (o_.showAll)
                return allRows();
        } else {
            channel_ = pickedChannel();
        }
        clearColumns(last);
        return {channel_};
    }

    // Column 1: the paper density of each row, "n.a." under "Absolute" where
    // the view has that case, then the reference paper density.
    void paperColumn(const std::vector<int>& rows, bool absoluteIsNA) {
        for (int r : rows) {
            QString t;
            if (absoluteIsNA && o_.absolute)
                t = kNotApplicable;
            else if (paperReady())
                t = Density2(f_.paper(r));
            else
                t = kMissing;
            if (o_.showRef)
                t += refHasNoPaper() ? InBrackets(kNotApplicable) : InBrackets(Density2(f_.paperRef(r)));
            cell(r, 1) = t;
        }
    }

    // A column of slot values: the average without a status test, the
    // selected slot once its `part` is measured, else "..."; then the
    // reference in the same form.
    void slotColumn(const std::vector<int>& rows, int column, int part, const SlotText& text) {
        for (int r : rows) {
            QString t;
            if (o_.showAvg)
                t = text(kAverage, r);
            else if (status(part))
                t = text(o_.meas, r);
            else
                t = kMissing;
            if (o_.showRef)
                t += InBrackets(text(kReference, r));
            cell(r, column) = t;
        }
    }

    // ---- test 0 -----------------------------------------------------------------
    void ReflectionDensityResults() {
        const int s = shownSlot();
        const std::vector<int> rows =
            filteredRows(3, [&] { return ChannelIndex(o_.absolute ? f_.densAbs(s, 4) : f_.densRel(s, 4)); });
        paperColumn(rows, true);
        slotColumn(rows, 2, 3, [this](int s, int c) { return Density2(f_.densAbs(s, c)); });
        // The relative density needs the paper, the average included.
        for (int r : rows) {
            QString t;
            if (o_.absolute)
                t = kNotApplicable;
            else if (o_.showAvg && paperReady())
                t = Density2(f_.densRel(kAverage, r));
            else if (!o_.showAvg && status(3) && paperReady())
                t = Density2(f_.densRel(o_.meas, r));
            else
                t = kMissing;
            if (o_.showRef)
                t += refHasNoPaper() ? InBrackets(kNotApplicable) : InBrackets(Density2(f_.densRel(kReference, r)));
            cell(r, 3) = t;
        }
    }

    // ---- test 1 -----------------------------------------------------------------
    void DotAreaResults() {
        if (!o_.autoFilter) {
            clearColumns(4);
            channel_ = pickedChannel();
            // Only the M3 family's manual row writes "n.a." under "Absolute".
            dotAreaRows({channel_}, o_.m3);
            return;
        }
        channel_ = ChannelIndex(o_.showAvg ? f_.DAout(kAverage, 4) : f_.DAin(o_.meas, 0, 4));
        clearColumns(4);
        if (!o_.showAll)
            dotAreaRows({channel_}, false);
        else if (o_.formula == 0 || o_.formula == 1)
            dotAreaRows(allRows(), false);
        else if (o_.formula == 2)
            DotAreaSCTVRow();
    }

    void dotAreaRows(const std::vector<int>& rows, bool absoluteIsNA) {
        paperColumn(rows, absoluteIsNA);
        slotColumn(rows, 2, 0, [this](int s, int c) { return Density2(f_.DAin(s, 0, c)); });
        slotColumn(rows, 3, 1, [this](int s, int c) { return Density2(f_.DAin(s, 1, c)); });
        slotColumn(rows, 4, 3, [this](int s, int c) { return PercentText(f_.DAout(s, c)); });
    }

    // Row 0 under "SCTV": the displayed channel's paper and solid, the
    // wavelength of the solid's lowest reflectance and the tone value; the
    // reference's densities in its own channel, with that channel's letter.
    void DotAreaSCTVRow() {
        const int d = channel_;
        const int rc = ChannelIndex(f_.DAin(kReference, 0, 4));
        const QString refLetter = ChannelLetter(rc);
        QString t = paperReady() ? Density2(f_.paper(d)) : kMissing;
        if (o_.showRef)
            t += refHasNoPaper() ? InBrackets(kNotApplicable) : InBrackets(Density2(f_.paperRef(rc)) + refLetter);
        cell(0, 1) = t;
        auto value = [this](int part, const std::function<QString(int)>& text) {
            if (o_.showAvg)
                return text(kAverage);
            return status(part) ? text(o_.meas) : kMissing;
        };
        t = value(0, [this, d](int s) { return Density2(f_.DAin(s, 0, d)); });
        if (o_.showRef)
            t += InBrackets(Density2(f_.DAin(kReference, 0, rc)) + refLetter);
        cell(0, 2) = t;
        auto nm = [this](int s) { return text::Format(f_.DAoutSCTV(s, 0), u"#") + QStringLiteral("nm"); };
        t = value(0, nm);
        if (o_.showRef)
            t += InBrackets(nm(kReference));
        cell(0, 3) = t;
        auto tv = [this](int s) { return text::Format(f_.DAoutSCTV(s, 1), u"-#.0") + QLatin1Char('%'); };
        t = value(3, tv);
        if (o_.showRef)
            t += InBrackets(tv(kReference));
        cell(0, 4) = t;
    }

    // ---- test 2 -----------------------------------------------------------------
    void ApparentTrap() {
        const int s = shownSlot();
        channel_ = ChannelIndex(f_.TRAPin(s, 1, 4));
        const std::vector<int> rows = allRows();
        paperColumn(rows, true);
        for (int k = 0; k < 3; ++k)
            slotColumn(rows, 2 + k, k, [this, k](int slot, int c) { return Density2(f_.TRAPin(slot, k, c)); });
        QString trap = kMissing, pair = kMissing;
        if (o_.showAvg || status(3)) {
            trap = PercentText(f_.TRAPout(s));
            pair = f_.TRAPoutStr(s);
        }
        if (o_.showRef) {
            trap += FieldBrackets(PercentText(f_.TRAPout(kReference)));
            pair += FieldBrackets(f_.TRAPoutStr(kReference));
        }
        s_.fields[0] = trap;
        s_.fields[1] = pair;
    }

    // ---- test 3 -----------------------------------------------------------------
    void PrintContrastResults() {
        const std::vector<int> rows = filteredRows(
            4, [this] { return ChannelIndex(o_.showAvg ? f_.PCout(kAverage, 4) : f_.PCin(o_.meas, 0, 4)); });
        paperColumn(rows, true);
        slotColumn(rows, 2, 0, [this](int s, int c) { return Density2(f_.PCin(s, 0, c)); });
        slotColumn(rows, 3, 1, [this](int s, int c) { return Density2(f_.PCin(s, 1, c)); });
        slotColumn(rows, 4, 3, [this](int s, int c) { return PercentText(f_.PCout(s, c)); });
    }

    // ---- test 4 -----------------------------------------------------------------
    void HueGraynessSaturation() {
        channel_ = ChannelIndex(f_.HGSin(shownSlot(), 4));
        const std::vector<int> rows = allRows();
        paperColumn(rows, true);
        slotColumn(rows, 2, 3, [this](int s, int c) { return Density2(f_.HGSin(s, c)); });
        slotColumn(rows, 3, 3, [this](int s, int c) { return f_.HGSrank(s, c); });
        const std::array<std::function<QString(int)>, 4> text{
            [this](int s) { return PercentText(f_.HGSout(s, 0)); },
            [this](int s) { return f_.HGSoutStr(s); },
            [this](int s) { return PercentText(f_.HGSout(s, 1)); },
            [this](int s) { return Density2(f_.HGSout(s, 2)); },
        };
        const bool shown = o_.showAvg || status(3);
        for (size_t i = 0; i < 4; ++i) {
            QString t = shown ? text[i](shownSlot()) : kMissing;
            if (o_.showRef)
                t += FieldBrackets(text[i](kReference));
            s_.fields[i] = t;
        }
    }

    const Family& f_;
    const DisplayOptions& o_;
    DisplayScreen s_;
    int& channel_ = s_.channel;
};

}  // namespace

QString PercentNumber(double v) { return text::Format(v, std::abs(v) < 99.95 ? u"-#.0" : u"-#"); }

QString PercentText(double v) { return std::isfinite(v) ? PercentNumber(v) + QLatin1Char('%') : kNotApplicable; }

DisplayScreen ResultsDisplay(const Family& f, const DisplayOptions& o) { return Display(f, o).run(); }

}  // namespace density
