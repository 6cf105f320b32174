// The paper slots: storing a reading into a slot with its colour values,
// clearing a slot with the results that need it, the computation of
// whiteness, tint, brightness, fluorescence and opacity over the measured
// slots, and the formula selector that shows one formula's stored result.
//
// A slot counts as measured exactly while its status light is green. A clear
// keeps the slot's spectrum and colour values; the red light makes the graph
// and the computation pass it by.

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "colour/text_format.h"
#include "colour/white_points.h"
#include "framework/user_prompt.h"
#include "tools/whiteness/whiteness_window.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace GV = GlobalVariables;

namespace tools {

namespace {

const QString kReqWh = QStringLiteral("(Req.: Paper on Wh)");
const QString kReqBrightness = QStringLiteral("(Req.: Paper on Wh or w/filter)");
const QString kReqOpacity = QStringLiteral("(Req.: Paper on Wh, on Bk)");
const QString kReqFluorescence = QStringLiteral("(Req.: Paper on Wh, w/filter)");
const QString kFluorescenceNote = QStringLiteral("(= Brightness difference)");

// The working spectrum's first 36 values, checked once for the whole copy
// (an element access checks its index each time).
double* spectrumValues() {
    if (GV::spectrumVector.count() < 36)
        throw std::out_of_range("Whiteness: 36 spectral values required");
    return GV::spectrumVector.data();
}

// The 36 values copied two at a time, written out: a copy of this fixed
// length is otherwise made with a string instruction or a library call,
// either of which takes longer to start than these moves take to finish.
template <size_t... I>
void copyPairs(const double* from, double* to, std::index_sequence<I...>) {
    const auto pair = [](const double* f, double* t) {
        double v[2];
        std::memcpy(v, f, sizeof v);
        std::memcpy(t, v, sizeof v);
    };
    (pair(from + 2 * I, to + 2 * I), ...);
}
void copy36(const double* from, double* to) { copyPairs(from, to, std::make_index_sequence<18>()); }

void toSpectrumVector(const wh::Spectrum& s) { copy36(s.data(), spectrumValues()); }

wh::Spectrum fromSpectrumVector() {
    wh::Spectrum s;
    copy36(spectrumValues(), s.data());
    return s;
}

// The three values of `v` written into `to` one by one: returned as a
// triple, they were stored one by one and read back in pairs, and a read
// that spans two stores still on their way waits for both to land.
inline __attribute__((always_inline)) void put3(wh::Triple& to, const tessara::Array<double, 1>& v) {
    to[0] = v(0);
    to[1] = v(1);
    to[2] = v(2);
}

// The lights a reading is seen under, with their whites. Both are fixed
// data (weighting tables and a fixed white), so each is looked up once, not
// by name on every reading, and the three are reached through one guard.
struct SeenUnder {
    GV::Light10nm light;
    colour::White white;
};
struct Lights {
    SeenUnder d65_2, d50_2, d65_10;
};
const Lights& lights() {
    static const Lights l{{GV::Light10nm(QStringLiteral("D65"), 2), GV::NamedWhite(u"D65", 2)},
                          {GV::Light10nm(QStringLiteral("D50"), 2), GV::NamedWhite(u"D50", 2)},
                          {GV::Light10nm(QStringLiteral("D65"), 10), GV::NamedWhite(u"D65", 10)}};
    return l;
}

// The colours of a reading for slots other than "Paper on Wh": D65/2 with
// its L*a*b* (stored as LabValuesOf stores it) and the D50/2 X, Y, Z, whose
// L*a*b* is made after the D65 chromaticity.
std::array<GV::XYZLab, 3> d65AndD50XYZ(const Lights& l, const double* values) {
    const auto xyz = GV::Light10nm::XYZ<2>({&l.d65_2.light, &l.d50_2.light}, {values, 36});
    return {GV::LabValuesOf(xyz[0], l.d65_2.white), GV::XYZLab{xyz[1], {}}, GV::XYZLab{}};
}

// The L*a*b* values of a spectrum where no text of them is shown: the
// shared L*a*b* computation without its text, XYZvector, LabVector and
// spaceVector left as it leaves them.
GV::XYZLab labValues(const SeenUnder& s, const wh::Spectrum& R) { return GV::LabValuesUnder(s.light, s.white, R); }

// The masks of the results, each read once.
const text::ParsedMask& oneDecimal() {
    static const text::ParsedMask mask(u"-#.0");
    return mask;
}
const text::ParsedMask& twoDecimals() {
    static const text::ParsedMask mask(u"-#.00");
    return mask;
}

// A formula's range note as shown (wh::Shown): a note without a doubled
// "&" shows as it is, without a copy made and searched again.
void showNote(framework::Label& label, const QString& note) {
    if (note.isEmpty() || !note.contains(QLatin1StringView("&&")))
        label.SetText(note);
    else
        label.SetText(wh::Shown(note));
}

}  // namespace

void Whiteness::Wh_input(int slot) {
    // The reading goes straight into its slot, without a copy on the way.
    const double* const values = spectrumValues();
    if (slot == 0 || slot == 1 || (slot == 2 && M2Source())) {
        copy36(values, WhSpectrum[static_cast<size_t>(slot)].data());
    } else if (slot == 2) {
        const wh::Spectrum reading = fromSpectrumVector();
        wh::Spectrum filter{};
        for (int i = 0; i < 36; ++i)
            filter[static_cast<size_t>(i)] = GV::Wh_UVfilter(i);
        WhSpectrum[2] = wh::WithoutFilter(reading, filter);
    }
    Wh_CanvasStale(slot);
    // The colour values are those of the reading as measured (through the
    // external filter for slot 2). Its X, Y, Z under both lights, and for
    // "Paper on Wh" under the D65/10 light of Wh_Compute (which reads the
    // same values from the slot), are summed in one pass: summed light by
    // light, each sum waits on the last addition of the one before.
    // For "Paper on Wh" the three L*a*b* values are made side by side as
    // well (one after another, each root waits on the one before; the
    // D65/10 values are kept for Wh_Compute), and each is stored into the
    // vectors where its separate computation stored it.
    // The colours are used where they were made: copied out of the array
    // just written, each copy would wait on the writes it reads.
    const Lights& l = lights();
    std::array<GV::XYZLab, 3> c =
        slot == 1 ? GV::LabValuesOfThree(
                        GV::Light10nm::XYZ<3>({&l.d65_2.light, &l.d50_2.light, &l.d65_10.light}, {values, 36}),
                        {l.d65_2.white, l.d50_2.white, l.d65_10.white})
                  : d65AndD50XYZ(l, values);
    const GV::XYZLab& d65 = c[0];
    GV::XYZLab& d50 = c[1];
    WideKept wide(*this);
    if (slot == 1) {
        wide.keep(c[2]);
        GV::StoreLabValues(d65);
    }
    GV::XYZ2xyY(u"D65", 2);
    const bool paper = slot >= 0 && slot <= 2;
    if (paper) {
        put3(Wh_xyY_2D65[static_cast<size_t>(slot)], GV::xyYvector);
        Wh_Lab_2D65[static_cast<size_t>(slot)] = d65.lab;
    }
    // The D50 L*a*b* values and their text, as the shared computation
    // gives them, written on the stack (or, for a value the line writer
    // leaves, into a kept buffer): an unchanged text costs no allocation.
    if (slot == 1)
        GV::StoreLabValues(d50);
    else
        d50 = GV::LabValuesOf(d50.xyz, l.d50_2.white);
    GV::XYZ2xyY(u"D50", 2);
    if (!paper)
        return;
    char16_t line[GV::kLabLineRoom];
    if (const char16_t* end = GV::WriteLabLine(line, d50.lab)) {
        WhData(slot).SetText(QStringView(line, end));
    } else {
        GV::WriteLabText(labText_, d50.lab);
        WhData(slot).SetText(labText_);
    }
    put3(Wh_xyY_2D50[static_cast<size_t>(slot)], GV::xyYvector);
    Wh_Lab_2D50[static_cast<size_t>(slot)] = d50.lab;
    // The light turns green in the paint that follows, with the results: a
    // light redrawn at once here would draw every field changed so far a
    // second time.
    WhStatus(slot).SetFillColor(Green());
    updateFlags(slot, false);
    enableWhereChanged(WhShowBox(slot), true);
    WhShowBox(slot).SetValue(true);
    showWhereHidden(WhShowColor(slot));
    repaintGraph();
    Wh_Compute();
    framework::Beep();
}

void Whiteness::Wh_ClearInput(int slot) {
    auto clearOne = [this](int s) {
        WhData(s).SetText(QString());
        setLight(WhStatus(s), Red());
        WhShowBox(s).SetValue(false);
        WhShowBox(s).SetEnabled(false);
        WhShowColor(s).SetVisible(false);
    };
    if (slot >= 0 && slot <= 2)
        clearOne(slot);
    switch (slot) {
    case 0:
        WhData(7).SetText(QString());
        WhMsgText(2).SetText(kReqOpacity);
        WhMsgText(2).SetTextColor(QColor(0, 0, 0));
        Wh_Opacity = 0.0;
        break;
    case 1:
        for (int f : {3, 4, 5, 7, 8})
            WhData(f).SetText(QString());
        WhMsgText(0).SetText(kReqWh);
        WhMsgText(0).SetTextColor(QColor(0, 0, 0));
        if (!Measured(2))
            WhMsgText(1).SetText(kReqBrightness);
        WhMsgText(2).SetText(kReqOpacity);
        WhMsgText(2).SetTextColor(QColor(0, 0, 0));
        WhMsgText(3).SetText(kReqFluorescence);
        Wh_CIE.fill(0.0);
        Wh_CIEtint.fill(0.0);
        Wh_Brightness[0] = 0.0;
        Wh_Opacity = 0.0;
        if (M2Source()) {
            clearOne(2);
            WhData(6).SetText(QString());
            WhMsgText(1).SetText(kReqBrightness);
            Wh_Brightness[1] = 0.0;
        }
        break;
    case 2:
        WhData(6).SetText(QString());
        WhData(8).SetText(QString());
        if (!Measured(1))
            WhMsgText(1).SetText(kReqBrightness);
        WhMsgText(3).SetText(kReqFluorescence);
        Wh_Brightness[1] = 0.0;
        break;
    default: break;
    }
    repaintGraph();
    Wh_Compute();
    framework::Beep();
}

void Whiteness::forgetFilteredPaper() {
    WhData(2).SetText(QString());
    setLight(WhStatus(2), Red());
    WhShowBox(2).SetEnabled(false);
    WhShowColor(2).SetVisible(false);
    WhData(6).SetText(QString());
    WhData(8).SetText(QString());
    if (!Measured(1))
        WhMsgText(1).SetText(kReqBrightness);
    WhMsgText(3).SetText(kReqFluorescence);
    Wh_Brightness[1] = 0.0;
}

void Whiteness::Wh_Compute() {
    const bool onBk = Measured(0), onWh = Measured(1), filtered = Measured(2);
    // The kept messages are moved through the formulas and back: a copy
    // each way costs two reference counts per text for nothing. They go
    // back after the brightness: copied at once, the copies' reads waited
    // on the formulas' last writes.
    wh::Formulas f;
    if (onWh) {
        f.whiteness = Wh_CIE;
        f.tint = Wh_CIEtint;
        f.valid = Wh_WhValid;
        f.message.swap(Wh_WhMsg);
        const wh::Triple& xyY = Wh_xyY_2D65[1];
        wh::GanzUchida(xyY[0], xyY[1], xyY[2], f);
        // Paper 1 is read from its slot. spectrumVector, checked here, gets
        // it below unless paper 2 follows it there.
        spectrumValues();
        GV::XYZLab summed;
        const GV::XYZLab* d65Wide = wideXYZ_;
        if (d65Wide) {
            GV::StoreLabValues(*d65Wide);
        } else {
            summed = labValues(lights().d65_10, WhSpectrum[1]);
            d65Wide = &summed;
        }
        wh::He2007(d65Wide->lab[0], d65Wide->lab[1], d65Wide->lab[2], f);
    }
    // With both papers their two brightness sums run side by side, and go
    // straight into their places (returned, the two values were stored one
    // by one and read back as a pair, which waits for both stores to land).
    if (onWh && filtered) {
        wh::BrightnessOfBoth(WhSpectrum[1], WhSpectrum[2], Wh_Brightness);
    } else if (onWh) {
        Wh_Brightness[0] = wh::Brightness(WhSpectrum[1]);
    }
    // spectrumVector ends with paper 2 where that is measured, else with
    // paper 1 where that is.
    if (filtered) {
        toSpectrumVector(WhSpectrum[2]);
        if (!onWh)
            Wh_Brightness[1] = wh::Brightness(WhSpectrum[2]);
    } else if (onWh) {
        toSpectrumVector(WhSpectrum[1]);
    }
    if (onBk && onWh)
        Wh_Opacity = wh::Opacity(Wh_xyY_2D50[0][2], Wh_xyY_2D50[1][2]);
    if (onWh) {
        Wh_CIE = f.whiteness;
        Wh_CIEtint = f.tint;
        Wh_WhValid = f.valid;
        Wh_WhMsg.swap(f.message);
    }

    // The separator and the mask are looked up once for all the numbers.
    const QChar separator = text::DecimalSeparator();
    const text::ParsedMask& one = oneDecimal();
    if (onWh) {
        const int k = selectedFormula();
        if (k >= 0) {
            showNumber(WhData(3), Wh_CIE[static_cast<size_t>(k)], one, separator);
            showNumber(WhData(4), Wh_CIEtint[static_cast<size_t>(k)], twoDecimals(), separator);
            framework::Label& note = WhMsgText(0);
            showNote(note, Wh_WhMsg[static_cast<size_t>(k)]);
            if (note.TextColor() != Red())
                note.SetTextColor(Red());
        }
        showNumber(WhData(5), Wh_Brightness[0], one, separator);
    }
    if (filtered)
        showNumber(WhData(6), Wh_Brightness[1], one, separator);
    if (onWh || filtered)
        WhMsgText(1).SetText(QString());
    if (onBk && onWh) {
        showNumber(WhData(7), Wh_Opacity, one, separator, u'%');
        // Empty, or the note of an opacity that cannot be, in red.
        framework::Label& note = WhMsgText(2);
        note.SetText(wh::OpacityNote(Wh_Opacity));
        if (note.TextColor() != Red())
            note.SetTextColor(Red());
    }
    if (onWh && filtered) {
        showNumber(WhData(8), Wh_Brightness[0] - Wh_Brightness[1], one, separator);
        WhMsgText(3).SetText(kFluorescenceNote);
    }
}

int Whiteness::selectedFormula() const {
    // The selector's rows are the formula names in formula order
    // (WhiteFormSel_Open), so its row is the formula's index.
    const int row = WhiteFormSel().ListIndex();
    return row >= 0 && row < static_cast<int>(wh::FormulaNames().size()) ? row : -1;
}

void Whiteness::showNumber(framework::TextField& field, double value, const text::ParsedMask& mask, QChar separator,
                           QChar suffix) {
    // Written on the stack, and made into a string only where it changes
    // the field's text: an unchanged result costs no string at all.
    char16_t digits[text::kPlainFixedRoom + 1];
    if (char16_t* end = text::WritePlainFixed(digits, value, mask, separator)) {
        if (!suffix.isNull())
            *end++ = suffix.unicode();
        field.SetText(QStringView(digits, end));
        return;
    }
    // The text is built in one kept buffer, which a field holds only after
    // its text changed: an unchanged result costs no allocation.
    number_.resize(0);
    text::AppendFormat(number_, value, mask, separator);
    if (!suffix.isNull())
        number_ += suffix;
    field.SetText(number_);
}

// ---- the formula selector -------------------------------------------------------

void Whiteness::WhiteFormSel_Open() {
    WhiteFormSel().AddRows(wh::FormulaNames());
    WhiteFormSel().SetListIndex(wh::FormulaRowOf(GV::ST_GUI_Wh));
}

void Whiteness::WhiteFormSel_Change() {
    if (!Measured(1))
        return;
    const int k = selectedFormula();
    if (k < 0)
        return;
    WhData(3).SetText(text::Format(Wh_CIE[static_cast<size_t>(k)], u"-#.0"));
    WhData(4).SetText(text::Format(Wh_CIEtint[static_cast<size_t>(k)], u"-#.00"));
    WhMsgText(0).SetText(wh::Shown(Wh_WhMsg[static_cast<size_t>(k)]));
}

void Whiteness::WhiteFormSel_MouseEnter() {
    const QString name = WhiteFormSel().Text();
    const int k = wh::FormulaIndex(name);
    if (k >= 0)
        WhiteFormSel().SetHelpTag(name + QLatin1Char('\n') + wh::FormulaDescription(k));
}

}  // namespace tools
