#include "window_shots.h"

#include "app/about_box.h"
#include "app/app_startup.h"
#include "app/preferences_file.h"
#include "app/reference_loaders.h"
#include "app/simulate_instruments_option.h"
#include "app/tool_table.h"
#include "app/top_window.h"
#include "colour/global_variables.h"
#include "dialogs/cat_data.h"
#include "dialogs/custom_illuminant.h"
#include "dialogs/illuminant_data.h"
#include "dialogs/preferences/options_window.h"
#include "dialogs/rgb2xyz_data.h"
#include "dialogs/space_data.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "instruments/info/instrument_info.h"
#include "instruments/white_cal_patch.h"
#include "instruments/white_point_location.h"
#include "io/export/export_clock.h"
#include "io/import/import_prompts.h"
#include "io/import/spectra_file.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/observer_10nm.h"
#include "platform/instrument_libs/simulated_readings.h"
#include "tools/cri/cri_export_dialog.h"
#include "tools/cri/cri_tune_set.h"
#include "tools/cri/cri_window.h"
#include "tools/cri/tm30_report_selector.h"
#include "tools/custom_space/space_define.h"
#include "tools/density/density_window.h"
#include "tools/graph/graph_window.h"
#include "tools/iso3664/iso_report_forms.h"
#include "tools/iso3664/iso_take_five.h"
#include "tools/iso3664/iso_targets.h"
#include "tools/iso3664/iso_tune_set.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_import.h"
#include "tools/metamerism/mi_window.h"
#include "tools/munsell/munsell_window.h"
#include "tools/ral/ral_window.h"
#include "tools/rgb_vs_rgb/deck_select.h"
#include "tools/rgb_vs_rgb/window1.h"
#include "tools/whiteness/whiteness_window.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>

#include <array>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace manual {

namespace {

namespace GV = GlobalVariables;

// The tool windows' pictures, by the class names of the tool table.
const std::map<QString, QString>& toolShotNames() {
    static const std::map<QString, QString> names{
        {QStringLiteral("Window1"), QStringLiteral("rgb-vs-rgb")},
        {QStringLiteral("Munsell"), QStringLiteral("munsell")},
        {QStringLiteral("CRI"), QStringLiteral("cri")},
        {QStringLiteral("Density"), QStringLiteral("density")},
        {QStringLiteral("FC"), QStringLiteral("dodadavid")},
        {QStringLiteral("Graph"), QStringLiteral("graph")},
        {QStringLiteral("ISO3664"), QStringLiteral("iso3664")},
        {QStringLiteral("MI"), QStringLiteral("metamerism")},
        {QStringLiteral("RAL"), QStringLiteral("ral-design")},
        {QStringLiteral("Whiteness"), QStringLiteral("whiteness")},
    };
    return names;
}

// The TM-30 report selector's measurement list: two lamps, the first checked.
class ShotReportRows : public tools::ReportSelectorHost {
public:
    int MeasRowCount() const override { return 2; }
    bool MeasRowChecked(int r) const override { return r == 0; }
    QString MeasRowName(int r) const override { return r == 0 ? QStringLiteral("Lamp A") : QStringLiteral("Lamp B"); }
    void SetReportCancel(bool) override {}
};

// The open-file dialog of an import answered with one file, as the user
// chooses it; every other question keeps its default.
class ChosenFile : public io::ImportPrompts {
public:
    explicit ChosenFile(QString path) : path_(std::move(path)) {}
    std::optional<QString> chooseOpenFile(const io::OpenFileRequest&) override { return path_; }
    io::ScaleAnswer askScale(const io::ScaleQuestion&) override { return io::ScaleAnswer::NoChange; }
    void showMessage(const QString&) override {}

private:
    QString path_;
};

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class Shooter {
public:
    Shooter(QString folder, QString* error) : folder_(std::move(folder)), error_(error) {}

    bool save(QWidget& w, const QString& name) {
        const QImage shot = w.grab().toImage();
        if (shot.isNull()) {
            *error_ = QStringLiteral("the window of picture %1 cannot be grabbed").arg(name);
            return false;
        }
        if (!shot.save(QDir(folder_).filePath(name + QStringLiteral(".png")))) {
            *error_ = QStringLiteral("picture %1 cannot be saved in %2").arg(name, folder_);
            return false;
        }
        names_ << name;
        return true;
    }
    // A dialog as it first shows, then closed.
    bool dialog(framework::Dialog& d, const QString& name) {
        d.Show();
        settle();
        const bool ok = save(d, name);
        d.Close();
        settle();
        return ok;
    }
    const QStringList& names() const { return names_; }

private:
    QString folder_;
    QString* error_;
    QStringList names_;
};

// The main window with the simulated i1Pro 2 connected, as
// "--simulate-instruments" and a choice in the instrument list make it:
// the green light and the lamps of its modes. Last, so that every other
// picture shows the windows of a first run without an instrument.
bool instrumentPanel(Shooter& s) {
    std::array<char*, 2> args{const_cast<char*>("Tessara"), const_cast<char*>("--simulate-instruments")};
    if (!app::BindSimulatedInstrumentsOption(static_cast<int>(args.size()), args.data()))
        return false;
    app::TopWindow& main = app::TopWindow::Instance();
    const qsizetype row = main.InstrumentMenuList.indexOf(QStringLiteral("i1Pro / i1Pro 2 (XRGA)"));
    if (row < 0)
        return false;
    // The row is chosen (it is the first run's choice already), and the
    // choice connects as the list's change does.
    main.InstrumentList().SetListIndex(static_cast<int>(row));
    main.InstrumentList_Change();
    // No tool window is open now: their buttons are up.
    for (const app::ToolRow& r : app::ToolTable())
        main.ToolbarMain().Item(r.buttonName)->SetPushed(false);
    main.ToolbarMain().ToolButtonGraphics.SetEnabled(false);
    settle();
    return s.save(main, QStringLiteral("instrument-panel"));
}

// A number typed into a box key by key, then the box left as Tab leaves it.
void typeInto(framework::TextField& box, const QString& number) {
    box.setFocus();
    box.selectAll();
    for (const QChar c : number) {
        const int key = c.isDigit() ? Qt::Key_0 + (c.unicode() - u'0') : c == u'.' ? Qt::Key_Period : Qt::Key_Minus;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &release);
    }
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
}

// The row of a list whose text is `item` chosen, as a click chooses it.
bool choose(framework::PopupMenu& list, const QString& item) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == item) {
            list.SetListIndex(i);
            return true;
        }
    return false;
}

// The spectra of an example file, each with at least 36 values at 10 nm;
// empty when the file cannot be read or holds fewer than `count`.
std::vector<std::array<double, 36>> exampleSpectra(const QString& examples, const QString& file, size_t count) {
    QString refusal;
    const auto spectra = io::ReadCgatsSpectra(QDir(examples).filePath(file), refusal);
    std::vector<std::array<double, 36>> out;
    if (!spectra || spectra->size() < count)
        return out;
    for (const io::FileSpectrum& f : *spectra) {
        if (f.interval != 10 || f.values.size() < 36)
            return {};
        std::array<double, 36> a{};
        for (size_t i = 0; i < 36; ++i)
            a[i] = f.values[i];
        out.push_back(a);
    }
    return out;
}

// The Density example's trap step: the paper of the press sheet (its
// first reading) and the red over-print, the yellow and the magenta (its
// 9th, 8th and 7th) filed into slot #1 of Apparent Trap under every
// condition as the measuring road files them, then computed and shown.
bool densityTrap(tools::Density& d, const std::vector<std::array<double, 36>>& sheet) {
    if (!choose(d.D_TestSel(), QStringLiteral("Apparent Trap")))
        return false;
    settle();
    const size_t readings[3] = {8, 7, 6};  // patch 0 the over-print, 1 the 2nd ink, 2 the 1st
    density::Family& f = d.Shown();
    for (int c = 0; c <= 2; ++c)
        for (int i = 0; i < 36; ++i) {
            d.spectra.paper(i, c) = sheet[0][static_cast<size_t>(i)];
            for (int p = 0; p < 3; ++p)
                d.spectra.TRAP(i, c, p, 0) = sheet[readings[p]][static_cast<size_t>(i)];
        }
    f.PAPERmeasured = true;
    d.D_PAPERstatus().SetFillColor(QColor(0, 255, 0));
    for (int p = 0; p < 3; ++p) {
        f.testStatus(2, 0, p) = true;
        d.D_MEASstatus(5 * p).SetFillColor(QColor(0, 255, 0));
    }
    f.testStatus(2, 0, 3) = true;
    d.D_RECOMP(true);
    settle();
    return d.D_WBASEsel(1).Value();
}

// The Graph example's last step: the card in S1 and the room light in S2
// as their readings file them, then "S2 vs Illum.".
bool graphCardAndLight(tools::Graph& g, const std::vector<std::array<double, 36>>& readings) {
    const int modes[2] = {2, 1};  // reflectance, ambient
    for (int side = 0; side < 2; ++side) {
        GV::i1_measureMode = modes[side];
        for (int k = 0; k < 36; ++k)
            GV::spectrumVector(k) = readings[static_cast<size_t>(side)][static_cast<size_t>(k)];
        g.GRAPH_input(side);
    }
    g.graphMath(7).SetValue(true);
    settle();
    g.mathCan_MouseExit();
    settle();
    return g.graphMath(7).Value();
}

// The worked example of a tool window's chapter done on the window, so
// that its picture shows the example's data: the example files are in
// "examples" beside the program. False when a file cannot be read.
bool runExample(const QString& className, app::ToolWindowBase& w, const QString& examples) {
    if (className == QLatin1String("CRI")) {
        // The three lamps loaded; the last, F11, is shown.
        ChosenFile file(QDir(examples).filePath(QStringLiteral("cri-fluorescent-lamps.txt")));
        io::ScopedPrompts prompts(file);
        auto& cri = dynamic_cast<tools::CRI&>(w);
        cri.CRI_loadData().Push();
        settle();
        return cri.SAMPLES_Number == 3;
    }
    if (className == QLatin1String("Window1")) {
        // The last step: ProPhoto 120, 110, 100 converted into sRGB.
        auto& rgb = dynamic_cast<tools::Window1&>(w);
        rgb.ModeButton().Push();
        settle();
        if (!choose(rgb.Sp1SpaceList(), QStringLiteral("ProPhoto")) || !choose(rgb.Sp2SpaceList(), QStringLiteral("sRGB")))
            return false;
        const char* levels[3] = {"120", "110", "100"};
        for (int i = 0; i < 3; ++i)
            typeInto(rgb.RGBboxSp1(i), QLatin1String(levels[i]));
        settle();
        return true;
    }
    if (className == QLatin1String("Munsell")) {
        // Zone 1's sRGB 104, 1, 68; zones 2 and 3 as the example types them.
        auto& munsell = dynamic_cast<tools::Munsell&>(w);
        const char* rgb[3] = {"104", "1", "68"};
        for (int i = 0; i < 3; ++i)
            typeInto(munsell.RGBbox(i), QLatin1String(rgb[i]));
        const char* hvc[3] = {"5.0", "6.5", "12.0"};
        if (!choose(munsell.HueMenu(), QStringLiteral("YR")))
            return false;
        for (int i = 0; i < 3; ++i)
            typeInto(munsell.HVCbox(i), QLatin1String(hvc[i]));
        const char* lab[3] = {"70.8", "0", "0"};
        for (int i = 0; i < 3; ++i)
            typeInto(munsell.LabBox(i), QLatin1String(lab[i]));
        settle();
        return true;
    }
    if (className == QLatin1String("MI")) {
        // The two test colour samples under D65 and A, CIE94, 10 degrees,
        // each spectrum in every condition of its side.
        QString refusal;
        const auto spectra =
            io::ReadCgatsSpectra(QDir(examples).filePath(QStringLiteral("metamerism-tcs01-tcs02.txt")), refusal);
        if (!spectra || spectra->size() != 2)
            return false;
        auto& mi = dynamic_cast<tools::MI&>(w);
        mi.MI_illuminSel(0).SetListIndex(6);
        mi.MI_illuminSel(1).SetListIndex(0);
        mi.MI_Observer(1).SetValue(true);
        mi.MI_DeltaSel().SetListIndex(1);
        for (int side = 0; side <= 1; ++side) {
            const std::vector<double>& values = spectra->at(static_cast<size_t>(side)).values;
            if (values.size() < 36)
                return false;
            for (int c = 0; c <= 2; ++c)
                for (int j = 0; j <= 35; ++j)
                    mi.results.MI_spectrumMx(j, c, side) = values[static_cast<size_t>(j)];
            mi.MI_status(side).SetFillColor(tools::MI::Green());
            mi.MI_input(side);
        }
        settle();
        return true;
    }
    if (className == QLatin1String("Density")) {
        const auto sheet = exampleSpectra(examples, QStringLiteral("density-press-sheet.txt"), 9);
        return !sheet.empty() && densityTrap(dynamic_cast<tools::Density&>(w), sheet);
    }
    if (className == QLatin1String("Graph")) {
        const auto readings = exampleSpectra(examples, QStringLiteral("graph-card-and-light.txt"), 2);
        return !readings.empty() && graphCardAndLight(dynamic_cast<tools::Graph&>(w), readings);
    }
    if (className == QLatin1String("ISO3664")) {
        // The third light of the example, the simulator's D65, tested as P2
        // at the centre: its relative spectrum at the illuminance the
        // simulated instrument reads it at.
        const auto& scene = platform::instrument_libs::NamedReading(QStringLiteral("D65 ambient")).scene;
        double sumY = 0.0;
        for (size_t i = 0; i < 36; ++i)
            sumY += scene.spectrum[i] * platform::instrument_libs::kYbar2[i];
        if (sumY <= 0.0)
            return false;
        auto& iso = dynamic_cast<tools::ISO3664&>(w);
        iso.ISO_testSel().SetListIndex(1);
        settle();
        for (int k = 0; k < 36; ++k)
            GV::spectrumVector(k) = scene.spectrum[static_cast<size_t>(k)] * scene.luminance / (6.83 * sumY);
        iso.ISO_input();
        settle();
        return true;
    }
    if (className == QLatin1String("RAL")) {
        // The chapter's mid-grey with a faint warm cast, L*a*b* 71.2, 1.1,
        // 0.9, read under all three conditions (no brightener).
        auto& ral = dynamic_cast<tools::RAL&>(w);
        for (int m = 0; m < 3; ++m) {
            ral.RAL_Lab[static_cast<size_t>(m)] = {71.2, 1.1, 0.9};
            ral.RALspectrum[static_cast<size_t>(m)].fill(0.43);
            ral.RAL_input(m);
        }
        settle();
        return true;
    }
    if (className == QLatin1String("Whiteness")) {
        // The sheet on black, on white and through the filter, each filed
        // into its paper slot as its reading files it.
        const auto sheet = exampleSpectra(examples, QStringLiteral("whiteness-sheet.txt"), 3);
        if (sheet.empty())
            return false;
        auto& wh = dynamic_cast<tools::Whiteness&>(w);
        for (int slot = 0; slot < 3; ++slot) {
            for (int k = 0; k < 36; ++k)
                GV::spectrumVector(k) = sheet[static_cast<size_t>(slot)][static_cast<size_t>(k)];
            wh.Wh_input(slot);
        }
        settle();
        return true;
    }
    return true;
}

// Every picture, in order; false at the first failure.
bool shootAll(Shooter& s, const QString& examples, QString* error) {
    app::TopWindow& main = app::TopWindow::Instance();
    main.Show();
    settle();
    if (!s.save(main, QStringLiteral("main-window")))
        return false;
    for (const app::ToolRow& r : app::ToolTable()) {
        app::ToolWindowBase& w = r.instance();
        w.Show();
        settle();
        if (!runExample(r.className, w, examples)) {
            *error = QStringLiteral("the example of the %1 window cannot be done with the files of %2")
                         .arg(r.className, examples);
            return false;
        }
        if (!s.save(w, toolShotNames().at(r.className)))
            return false;
        w.Hide();
        settle();
    }
    auto& options = framework::Instance<dialogs::Options>(framework::Creation::Hidden);
    options.Show();
    settle();
    if (!s.save(options, QStringLiteral("preferences")))
        return false;
    options.Hide();
    auto& space = framework::Instance<tools::SpaceDefine>(framework::Creation::Hidden);
    space.Show();
    settle();
    if (!s.save(space, QStringLiteral("custom-space")))
        return false;
    // The illuminant dialog serves the custom RGB space dialog, open here.
    if (!s.dialog(framework::Instance<CustomIlluminant>(), QStringLiteral("custom-illuminant")))
        return false;
    space.Hide();
    settle();

    if (!s.dialog(framework::Instance<instruments::info::InstrumentInfo>(), QStringLiteral("instrument-information")) ||
        !s.dialog(*framework::Create<tools::CRIexport>(), QStringLiteral("cri-export")))
        return false;
    // The report selector's date and time fields read a fixed clock, so that
    // the picture is the same at every build.
    ShotReportRows rows;
    io::ExportClock() = [] { return QDateTime(QDate(2026, 3, 24), QTime(10, 30, 0)); };
    const bool reports = s.dialog(tools::CRI_TM3018reports::Get(rows), QStringLiteral("cri-tm30-reports"));
    io::ExportClock() = [] { return QDateTime::currentDateTime(); };
    if (!reports || !s.dialog(*framework::Create<tools::CRI_TuneSet>(), QStringLiteral("cri-tune")) ||
        !s.dialog(*framework::Create<tools::ISO_TuneSet>(), QStringLiteral("iso-tune")) ||
        !s.dialog(*framework::Create<tools::ISO_Targets>(), QStringLiteral("iso-targets")) ||
        !s.dialog(*framework::Create<tools::ISO_FormMonitor>(), QStringLiteral("iso-form-monitor")) ||
        !s.dialog(*framework::Create<tools::ISO_FormPrint>(), QStringLiteral("iso-form-print")))
        return false;
    framework::Instance<tools::ISO3664>();
    if (!s.dialog(framework::Instance<tools::TakeFive>(), QStringLiteral("take-five")) ||
        !s.dialog(*framework::Create<tools::MIimport>(framework::Instance<tools::MI>()), QStringLiteral("mi-import")))
        return false;
    auto* decks = framework::Create<tools::DeckSelect>();
    decks->Show();
    settle();
    if (!s.save(*decks, QStringLiteral("deck-select")))
        return false;
    decks->Close();
    settle();
    if (!s.dialog(framework::Instance<instruments::WhitePointLocation>(), QStringLiteral("white-point-location")))
        return false;
    // The patch as a white-point calibration with the i1Pro 2 shows it: its
    // size is the instrument's.
    const QString instrument = GV::InstrumentNameInternal;
    GV::InstrumentNameInternal = QStringLiteral("i1Pro2");
    const bool patch = s.dialog(framework::Instance<instruments::WhiteCalPatch>(), QStringLiteral("white-cal-patch"));
    GV::InstrumentNameInternal = instrument;
    return patch && s.dialog(framework::Instance<IlluminantData>(), QStringLiteral("illuminant-data")) &&
           s.dialog(framework::Instance<RGB2XYZdata>(), QStringLiteral("rgb2xyz-data")) &&
           s.dialog(framework::Instance<SpaceData>(), QStringLiteral("space-data")) &&
           s.dialog(framework::Instance<CATdata>(), QStringLiteral("cat-data")) &&
           s.dialog(app::About::Instance(), QStringLiteral("about")) && instrumentPanel(s);
}

}  // namespace

QStringList WindowShotNames() {
    return {QStringLiteral("main-window"),      QStringLiteral("rgb-vs-rgb"),
            QStringLiteral("munsell"),          QStringLiteral("cri"),
            QStringLiteral("density"),          QStringLiteral("dodadavid"),
            QStringLiteral("graph"),            QStringLiteral("iso3664"),
            QStringLiteral("metamerism"),       QStringLiteral("ral-design"),
            QStringLiteral("whiteness"),        QStringLiteral("preferences"),
            QStringLiteral("custom-space"),     QStringLiteral("custom-illuminant"),
            QStringLiteral("instrument-information"), QStringLiteral("cri-export"),
            QStringLiteral("cri-tm30-reports"), QStringLiteral("cri-tune"),
            QStringLiteral("iso-tune"),         QStringLiteral("iso-targets"),
            QStringLiteral("iso-form-monitor"), QStringLiteral("iso-form-print"),
            QStringLiteral("take-five"),        QStringLiteral("mi-import"),
            QStringLiteral("deck-select"),      QStringLiteral("white-point-location"),
            QStringLiteral("white-cal-patch"),  QStringLiteral("illuminant-data"),
            QStringLiteral("rgb2xyz-data"),     QStringLiteral("space-data"),
            QStringLiteral("cat-data"),         QStringLiteral("about"),
            QStringLiteral("instrument-panel")};
}

bool MakeWindowShots(const QString& folder, const QString& workFolder, const QString& programFolder,
                     QString* error) {
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("%1 cannot be made").arg(folder);
        return false;
    }
    // The program's first-run state: its own preferences file in the work
    // folder, one 1920 x 1080 screen, no real sleeps, and prompts and modal
    // windows that answer themselves.
    GV::resetForTests();
    framework::WindowList::instance().Clear();
    framework::FixedPaths fixed(QDir(workFolder).filePath(QStringLiteral("Preferences")),
                                QDir(workFolder).filePath(QStringLiteral("Documents")), programFolder);
    platform::ScopedSeam<framework::Paths> paths(fixed);
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    platform::Installed<platform::FakeSleeper, platform::Sleeper> sleeper;
    framework::ScopedScriptedPrompt prompt;
    framework::ScopedScriptedModal modal;
    GV::winCaption = QStringLiteral("Zelvarin Tessara ");
    if (!app::PreferencesFile::loadTXT()) {
        *error = QStringLiteral("the preferences file in %1 cannot be made").arg(workFolder);
        return false;
    }
    // The start-up's steps after the preferences: the reference data (the
    // spaces, illuminants and the decks of the shipped database that the
    // windows list), the layout metrics, fonts and diagram colours.
    GV::OSversion = App::PlatformVersion();
    GV::major = static_cast<int>(GV::OSversion & 0xFF);
    GV::minor = static_cast<int>((GV::OSversion >> 8) & 0xFF);
    if (!App::runReferenceLoaders() || GV::RealQuit) {
        *error = QStringLiteral("the reference data cannot be loaded from %1").arg(programFolder);
        return false;
    }
    App::SetLayoutMetrics();
    App::fontSelection();
    App::SetDiagramColours();
    GV::winCaption = QStringLiteral("Zelvarin Tessara ");
    Shooter s(folder, error);
    const bool ok = shootAll(s, QDir(programFolder).filePath(QStringLiteral("examples")), error);
    GV::RealQuit = true;
    framework::InstanceTable::DestroyAll();
    QApplication::processEvents();
    framework::WindowList::instance().Clear();
    if (ok && s.names() != WindowShotNames()) {
        *error = QStringLiteral("the pictures made differ from the list of pictures");
        return false;
    }
    return ok;
}

}  // namespace manual
