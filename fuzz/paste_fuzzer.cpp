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
// A number box left showing anything but a number within its limits (a
// "nan", "inf", a value past a bound, a fraction in a whole-number box) is a
// fault, and so is a read-only box whose text a paste changed.
//
// Every input starts from no open window and ends by closing every window it
// opened, so that nothing one input leaves grows the next one's state.

#include "fuzz/fuzz_support.h"
#include "fuzz/window_support.h"

#include "app/reference_loaders.h"
#include "dialogs/custom_illuminant.h"
#include "dialogs/preferences/options_window.h"
#include "colour/global_variables.h"
#include "data/colour_decks/colour_decks_file.h"
#include "data/shipped_decks_path.h"
#include "framework/instance.h"
#include "framework/controls.h"
#include "framework/menu_item.h"
#include "io/text_utils/entry_cleaning.h"
#include "platform/desktop.h"
#include "tools/custom_space/space_define.h"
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

#include <cmath>
#include <optional>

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
        // Hue number and value 0 to 10; the chroma's maximum depends on the
        // hue and value, so only its lower bound is checked.
        return {&w.HVCbox(k - 6), Limits{0, k < 8 ? 10.0 : 1e9, false, true}};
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
        tools::ISO_Targets& d = *framework::Create<tools::ISO_Targets>();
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

// Closes every window the input opened, as the program's end closes them.
void closeWindows() {
    GlobalVariables::RealQuit = true;
    framework::InstanceTable::DestroyAll();
    // The dialogs made anew on each use are no instance: closed one by one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<framework::WindowCore*>(w); window && !window->Closed())
            window->Close();
    GlobalVariables::RealQuit = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    struct Closing {
        ~Closing() { closeWindows(); }
    } closing;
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
        if (!readOnly && box.limits && !withinLimits(shown, *box.limits))
            __builtin_trap();  // a number box left showing no number within its limits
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
    switch (road % 5) {
    case 1: {
        const int i = which % 2;
        selectAll(d.illuminInfo(i));
        (void)d.illuminInfo_KeyDown(i, paste);
        d.illuminInfo_LostFocus(i);
        break;
    }
    case 2: {
        const int i = which % 9;
        selectAll(d.primaryInfo(i));
        (void)d.primaryInfo_KeyDown(i, paste);
        d.primaryInfo_LostFocus(i);
        break;
    }
    case 3: {
        const int i = which % 4;
        selectAll(d.gammaInfo(i));
        (void)d.gammaInfo_KeyDown(i, paste);
        d.gammaInfo_LostFocus(i);
        break;
    }
    default:
        selectAll(d.gammaSimpleInv());
        (void)d.gammaSimpleInv_KeyDown(paste);
        d.gammaSimpleInv_LostFocus();
        break;
    }
    return 0;
}
