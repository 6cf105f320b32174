// Fuzz target of text pasted from the clipboard, which any program may have
// put there. The input's first byte picks where it is pasted: the RGB vs RGB
// window's sample-text canvas (its words are then laid out and drawn in the
// window's fonts), or one of the custom RGB space dialog's number fields (a
// white point, a primary, a tone-curve parameter, the simple curve's inverse
// gamma; the field reads the paste as a typed number and, once left, shows
// it through its mask). The second byte picks the field and the list entry
// of the tone-curve menu; the rest is the clipboard's text, in UTF-8. The
// windows are made once, on the colour tables a start loads from the
// shipped deck database.
//
// A first byte with its top bit set pastes into a box of a window instead,
// as the user does: the window's mode that opens the box is chosen first (the
// L*a*b* input of an RGB vs RGB side, Yule-Nielsen for Density's n factor,
// the D series or a black body for the custom illuminant's temperature), the
// box gets the focus with its whole text selected, Ctrl+V goes to it through
// Qt's key handling (each typed edit through the window's own cleaning of
// typed numbers), and the focus leaves it, which applies the box's limits and
// display mask. The rest of that byte picks the window (RGB vs RGB, Munsell,
// Density, the custom illuminant, the ISO 3664+ targets, the CRI window's
// TM-30 report selector, Preferences), the second byte the box and its mode.
// The box is then compared with what was pasted, read as the box reads a
// number (blanks around it go; a "-" in front where the box takes negative
// numbers, digits, one separator "." or "," where it takes fractions): a
// paste that is no such number leaves the box as it was; one past the limit
// on its side of zero is refused whole and leaves it as it was too (never
// cut to the limit, as a typed digit is); one that is within shows that
// number, a number below the range held at the nearest bound, in the box's
// mask (or, a number below the range that no key takes into it, or one
// longer than the box takes, leaves the box as it was). A box left showing
// anything else (a "nan", a value past a bound, a shorter number than
// pasted) is a fault, and so is a read-only box whose text a paste changed.
//
// The custom RGB space dialog's fields read a paste by their own filter:
// the clipboard's number as a typed one reads (io::ScanNumber: "." and ","
// the separator, what belongs to no number left out). A paste with nothing
// of a number leaves the field's text as it was; any other shows, once the
// field is left, a finite number written in the field's mask and held in
// its range (the white's x and y 0 to 1, the curve's offset and transition
// 0 to 1 and its slope 0 to 200, the simple curve's inverse gamma 1 to 10),
// the pasted number itself where it lies within that range and fits the
// field's length.
//
// The windows are made once per process and kept, as a user keeps them
// open: each input reads the box as it finds it.

#include "fuzz/fuzz_support.h"
#include "fuzz/window_support.h"

#include "app/reference_loaders.h"
#include "dialogs/custom_illuminant.h"
#include "dialogs/preferences/options_window.h"
#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "data/colour_decks/colour_decks_file.h"
#include "data/shipped_decks_path.h"
#include "framework/instance.h"
#include "framework/controls.h"
#include "framework/menu_item.h"
#include "io/text_utils/entry_cleaning.h"
#include "platform/desktop.h"
#include "colour/text_format.h"
#include "tools/custom_space/space_define.h"
#include "tools/custom_space/space_masks.h"
#include "tools/cri/tm30_report_selector.h"
#include "tools/density/density_window.h"
#include "tools/iso3664/iso_targets.h"
#include "tools/munsell/munsell_window.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The start's colour tables, from a copy of the shipped database.
bool loadTables(fuzz::Process& p) {
    const QString folder = p.paths->paths().DocumentsFolder() + "/" + decks::kDocumentsSubFolder;
    QDir().mkpath(folder);
    const QString path = folder + "/" + decks::kColorDecksFileName;
    if (!QFile::exists(path) && !QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), path))
        return false;
    (void)decks::OpenDeckFile(path);
    return App::runReferenceLoaders() && !GlobalVariables::RealQuit;
}

// The CRI window's measurement list as the TM-30 report selector reads it: one row, checked.
class ReportRows final : public tools::ReportSelectorHost {
public:
    int MeasRowCount() const override { return 1; }
    bool MeasRowChecked(int) const override { return true; }
    QString MeasRowName(int) const override { return QStringLiteral("Lamp A"); }
    void SetReportCancel(bool) override {}
};

// What a number box may show once left: a number within its limits.
struct Limits {
    double minimum = 0, maximum = 0;
    bool integer = false;
    bool emptyAllowed = true;  // an emptied box may stay empty
    // The Munsell hue: a hue that shows as 0 in the box's mask of one decimal
    // is step 10 of the family before.
    bool zeroShowsTen = false;
};

// A box of a window, opened in the mode that lets it take a paste; no
// limits for a box of text.
struct Box {
    framework::TextField* field = nullptr;
    std::optional<Limits> limits;
};

constexpr int kWindows = 7;

// The L*a*b* input limits of an RGB vs RGB or Munsell box of `component`.
Limits labLimits(int labMode, int component) {
    const tools::LabBounds b =
        tools::LabInputBounds(GlobalVariables::PrefRGBvsRGB_clipXYZ == QLatin1String("1"), labMode, component);
    return {b.minimum, b.maximum, false, true};
}

// The box `which` of window `window`, its window made and set to the mode
// that opens it.
Box openBox(int window, int which) {
    switch (window) {
    case 0: {
        tools::Window1& w = framework::Instance<tools::Window1>();
        const int k = which % 12;
        const int side = k < 6 ? k / 3 : (k - 6) / 3;
        framework::CheckBox& labIn = side == 0 ? w.Sp1LabIn() : w.Sp2LabIn();
        const bool lab = k >= 6;
        if (labIn.Enabled() && labIn.Value() != lab)
            labIn.SetValue(lab);
        if (!lab)
            return {side == 0 ? &w.RGBboxSp1(k % 3) : &w.RGBboxSp2(k % 3), Limits{0, 255, true, true}};
        return {&w.LabBox(k - 6), labLimits(GlobalVariables::LabMode(side), (k - 6) % 3)};
    }
    case 1: {
        tools::Munsell& w = framework::Instance<tools::Munsell>();
        const int k = which % 9;
        if (k < 3)
            return {&w.RGBbox(k), Limits{0, 255, true, true}};
        if (k < 6) {
            const bool clip = GlobalVariables::PrefRGBvsRGB_clipXYZ == QLatin1String("1");
            static const double clipped[3][2] = {{0, 100}, {-220, 200}, {-200, 200}};
            static const double open[3][2] = {{-200, 100}, {-999, 999}, {-999, 999}};
            const double* b = clip ? clipped[k - 3] : open[k - 3];
            return {&w.LabBox(k - 3), Limits{b[0], b[1], false, true}};
        }
        // Hue number and value 0 to 10, the chroma to the family's largest.
        const double top = k < 8 ? 10.0 : static_cast<float>(::Munsell::ChromaMax(w.HueMenu().Text()));
        return {&w.HVCbox(k - 6), Limits{0, top, false, true, k == 6}};
    }
    case 2: {
        tools::Density& w = framework::Instance<tools::Density>();
        // The n factor is typed in the dot-area test with Yule-Nielsen.
        w.D_TestSel().SetListIndex(1);
        w.D_EqSel().SetListIndex(1);
        return {&w.D_nFactorIN(), Limits{0.5, 9.9, false, true}};
    }
    case 3: {
        // The custom illuminant serves the custom RGB space dialog, which is open.
        framework::Instance<tools::SpaceDefine>(framework::Creation::Hidden);
        CustomIlluminant& d = framework::Instance<CustomIlluminant>(framework::Creation::Hidden);
        const bool daylight = which % 2 == 0;
        d.illuminSel().SetListIndex(daylight ? CustomIlluminant::kDSeries : CustomIlluminant::kBlackBody);
        return {&d.Kelvin(), daylight ? Limits{4000, 25000, true, false} : Limits{1000, 99999, true, false}};
    }
    case 4: {
        static tools::ISO_Targets& d = *framework::Create<tools::ISO_Targets>();
        return {&d.MonitorDim(which % 3), Limits{1, 99999, true, false}};
    }
    case 5: {
        static ReportRows rows;
        tools::CRI_TM3018reports& d = tools::CRI_TM3018reports::Get(rows);
        return {&d.DataField(which % 4), std::nullopt};
    }
    default: {
        dialogs::Options& d = framework::Instance<dialogs::Options>(framework::Creation::Hidden);
        return {which % 2 == 0 ? &d.DeltaPadBox() : &d.DeltaExtentBox(), std::nullopt};
    }
    }
}

// Whether `shown` is a number within `limits`, written with the program's
// decimal separator.
bool withinLimits(const QString& shown, const Limits& limits) {
    if (shown.isEmpty())
        return limits.emptyAllowed;
    QString text = shown;
    const QChar sep = GlobalVariables::DecSepCheck().at(0);
    if (limits.integer && text.contains(sep))
        return false;
    text.replace(sep, QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) && v >= limits.minimum && v <= limits.maximum;
}

// A pasted text as a number box reads it.
struct Pasted {
    bool number = false;  // a number the box can read (digits or none)
    bool digits = false;
    double value = 0;
    qsizetype length = 0;  // without the blanks around it
};
Pasted readPasted(const QString& text, const Limits& limits) {
    const QString t = text.trimmed();
    Pasted p;
    p.length = t.size();
    QString plain;
    bool separator = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'-' && i == 0 && limits.minimum < 0) {
            plain += c;
        } else if (c >= u'0' && c <= u'9') {
            plain += c;
            p.digits = true;
        } else if ((c == u'.' || c == u',') && !separator && !limits.integer) {
            plain += u'.';
            separator = true;
        } else {
            return p;
        }
    }
    p.number = true;
    if (p.digits)
        p.value = plain.toDouble();
    return p;
}

// Whether `shown` is `expected` in a mask of the box: within half a unit of
// its last decimal.
bool showsValue(const QString& shown, double expected) {
    QString text = shown;
    const QChar sep = GlobalVariables::DecSepCheck().at(0);
    const qsizetype at = text.indexOf(sep);
    const qsizetype decimals = at < 0 ? 0 : text.size() - at - 1;
    text.replace(sep, QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) && std::fabs(v - expected) <= 0.5 * std::pow(10.0, -double(decimals)) + 1e-6;
}

// Whether `value` shows as 0 in a mask of one decimal, as the box masks it
// (in single precision): ".0" for 0.0031308, not for 0.05.
bool showsAsZeroAtOneDecimal(double value) {
    return std::round(std::fabs(static_cast<double>(static_cast<float>(value))) * 10.0) == 0;
}

// Whether the box, `before` and `shown` around the paste of `pasted`, took
// it whole or refused it whole.
bool pasteTakenWhole(const QString& before, const QString& shown, const QString& pasted, const Limits& limits,
                     int lengthLimit) {
    const Pasted p = readPasted(pasted, limits);
    if (!p.number)
        return shown == before;
    if (!p.digits)
        return withinLimits(shown, limits);
    // Past the limit on its side of zero (compared in single precision, as
    // the box compares): refused whole, never cut to the limit as a typed
    // digit is.
    const float value = static_cast<float>(p.value);
    if ((value > static_cast<float>(limits.maximum) && value > 0) ||
        (value < static_cast<float>(limits.minimum) && value < 0))
        return shown == before;
    if (shown == before) {
        // Refused whole: too long for the box, or below the range toward zero.
        const double towardZero = p.value >= 0 ? std::max(0.0, limits.minimum) : std::max(0.0, -limits.maximum);
        if ((lengthLimit > 0 && p.length > lengthLimit) || std::fabs(p.value) < towardZero)
            return true;
    }
    const double expected = std::clamp(p.value, limits.minimum, limits.maximum);
    if (limits.zeroShowsTen && showsAsZeroAtOneDecimal(expected) && showsValue(shown, 10))
        return true;
    return withinLimits(shown, limits) && showsValue(shown, expected);
}

// A custom RGB space field: its mask, and its range where the field holds
// its number in one (none for a primary, refused as it is left).
struct SpaceField {
    framework::TextField* field = nullptr;
    QStringView mask;
    std::optional<std::pair<double, double>> range;
    int length = 0;  // the longest text in which a pasted number stays as pasted
};

// Whether the custom space's field, `before` and `shown` around the paste
// of `pasted`, shows what the field's own filter makes of it.
bool spaceFieldTook(const SpaceField& f, const QString& before, const QString& shown, const QString& pasted) {
    const QChar sep = GlobalVariables::DecSepCheck().at(0);
    const QString scanned = io::ScanNumber(pasted, 0, true, sep).text;
    if (scanned.isEmpty())
        return shown == before;
    QString plain = shown;
    plain.replace(sep, QLatin1Char('.'));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    // The simple curve's inverse shows 10 with one decimal fewer.
    const QStringView mask = f.mask == tools::custom_space::kInverseMask && v >= 10
                                 ? tools::custom_space::kInverseTenMask
                                 : f.mask;
    if (!ok || !std::isfinite(v) || shown != text::Format(v, mask, sep))
        return false;
    if (!f.range)
        return true;
    if (v < f.range->first || v > f.range->second)
        return false;
    const double typed = io::ReadScanned(scanned, sep);
    // Held at a bound, or the pasted number itself; a longer one the field
    // rounds to its mask.
    if (typed <= f.range->first || typed >= f.range->second)
        return showsValue(shown, std::clamp(typed, f.range->first, f.range->second));
    return scanned.size() > f.length || showsValue(shown, typed);
}

// Ctrl+V into `box` over its whole text, then the focus leaving it.
void pasteInto(framework::TextField& box) {
    box.setFocus(Qt::MouseFocusReason);
    box.selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(&box, &release);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    fuzz::Process& p = fuzz::process();
    (void)fuzz::windowSeams();
    static platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard;
    static const bool tables = loadTables(p);
    if (!tables)
        __builtin_trap();  // the build did not make the shipped database

    const uint8_t road = data[0];
    const uint8_t which = data[1];
    clipboard.text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    struct Settling {
        // What the input's handlers left to run later runs now, not in the next input.
        ~Settling() { QCoreApplication::sendPostedEvents(); }
    } settling;
    if (road & 0x80) {
        QGuiApplication::clipboard()->setText(clipboard.text);
        const Box box = openBox((road & 0x7F) % kWindows, which);
        framework::TextField& field = *box.field;
        const bool readOnly = field.ReadOnly() || !field.Enabled();
        const QString before = field.Text();
        pasteInto(field);
        const QString shown = field.Text();
        if (readOnly && shown != before)
            __builtin_trap();  // a paste changed a box the user cannot edit
        if (!readOnly && box.limits &&
            !pasteTakenWhole(before, shown, clipboard.text, *box.limits, field.LimitText()))
            __builtin_trap();  // a number box left showing another number than the one pasted
        return 0;
    }
    if (road % 5 == 0) {
        tools::Window1& w = framework::Instance<tools::Window1>();
        framework::MenuItem paste;
        paste.text = QStringLiteral("Paste");
        w.LoremCan_ContextualMenuAction(which % 6, paste);  // lays the words out again
        QImage strip(400, 60, QImage::Format_RGB32);
        QPainter g(&strip);
        w.LoremCan_Paint(which % 6, g, strip.rect());
        return 0;
    }
    tools::SpaceDefine& d = framework::Instance<tools::SpaceDefine>();
    d.gammaSel().SetListIndex(which % 8);
    const QString paste(QChar(22));
    // The paste replaces the field's whole text, as after a click and Ctrl+A.
    const auto selectAll = [](framework::TextField& f) {
        f.setFocus();
        f.selectAll();
    };
    namespace cs = tools::custom_space;
    SpaceField f;
    std::function<void()> take;
    switch (road % 5) {
    case 1: {
        const int i = which % 2;
        f = {&d.illuminInfo(i), cs::kWhiteMask, std::pair{0.0, 1.0}, 7};
        take = [&d, i, paste] {
            (void)d.illuminInfo_KeyDown(i, paste);
            d.illuminInfo_LostFocus(i);
        };
        break;
    }
    case 2: {
        const int i = which % 9;
        f = {&d.primaryInfo(i), cs::kPrimaryMask, std::nullopt, 0};
        take = [&d, i, paste] {
            (void)d.primaryInfo_KeyDown(i, paste);
            d.primaryInfo_LostFocus(i);
        };
        break;
    }
    case 3: {
        const int i = which % 4;
        // The gamma itself (1) has rules of its own below 0.1: no range judged.
        std::optional<std::pair<double, double>> range;
        if (i == 0 || i == 2)
            range = std::pair{0.0, 1.0};
        else if (i == 3)
            range = std::pair{0.0, 200.0};
        f = {&d.gammaInfo(i), cs::kGammaMask, range, 8};
        take = [&d, i, paste] {
            (void)d.gammaInfo_KeyDown(i, paste);
            d.gammaInfo_LostFocus(i);
        };
        break;
    }
    default:
        f = {&d.gammaSimpleInv(), cs::kInverseMask, std::pair{1.0, 10.0}, 8};
        take = [&d, paste] {
            (void)d.gammaSimpleInv_KeyDown(paste);
            d.gammaSimpleInv_LostFocus();
        };
        break;
    }
    selectAll(*f.field);
    const bool readOnly = f.field->ReadOnly() || !f.field->Enabled();
    const QString before = f.field->Text();
    take();
    const QString shown = f.field->Text();
    if (readOnly && shown != before)
        __builtin_trap();  // a paste changed a field the user cannot edit
    if (!readOnly && !spaceFieldTook(f, before, shown, clipboard.text))
        __builtin_trap();  // a field left showing what its filter does not make of the paste
    return 0;
}
