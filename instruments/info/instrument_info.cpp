/*
 * Builds the instrument information window and carries the user's choices in it to the device.
 * infoForm lists the controls, CreateControls ties the handlers to them by name, and Event_Open
 * picks a page from the chosen family and measurement mode and runs it. The change handlers store
 * a preference in GlobalVariables and then address the library; for the i1Display Pro they read
 * the setting back and compare. Page and change handlers run inside runGuarded, so an unbound
 * library function ends as text in the message area. They share the row labels, that area, and the
 * global preferences and device handles.
 */
#include "instruments/info/instrument_info.h"

#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "framework/form.h"
#include "framework/instance.h"
#include "framework/notes_area.h"
#include "framework/named_colours.h"
#include "framework/user_prompt.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/driver_support.h"
#include "instruments/info/info_rules.h"
#include "instruments/main_window_link.h"
#include "platform/instrument_libs/dorave_mbs.h"
#include "platform/instrument_libs/spyder_sdk.h"

#include <iterator>

namespace GV = GlobalVariables;
using namespace framework;
using framework::form::ControlSpec;
using platform::instrument_libs::FunctionNotFound;
using platform::instrument_libs::I1d3CalibrationEntry;
using platform::instrument_libs::SpyderSdk;

namespace instruments::info {

namespace {

using namespace framework::colours;

const QColor kTeal(0x00, 0x80, 0x80);
const QColor kOrange(0xBE, 0x5E, 0x00);

// The rows as the window is designed, in creation order around the other
// controls: the label sets at x 5, the pop-ups at x 135.
ControlSpec infoLabel(int n, int top, int width, const char* text, uint32_t flags) {
    // Row n has its top at 9 + 28 n, so row 5 sits at 149; a caption 125 wide ends at x 130, 5
    // short of its popup.
    return form::R(form::Kind::Label, "InfoLabel", n, "", 5, top, width, 20, -1, text, form::Small | flags);
}

ControlSpec infoPopup(const char* name, int top) {
    return form::R(form::Kind::PopupMenu, name, form::kNone, "", 135, top, 235, 20, -1, "", form::Small);
}

// The tops of the popups tie them to their rows: DisplayTypeSelect at 93 to row 3, MeasSpeedSelect
// at 121 to row 4, CalSelect at 149 to row 5. The names are what the handlers, the timer action
// and the header's accessors look up, so a rename has to be made in all of them.
std::vector<ControlSpec> infoForm() {
    using namespace form;
    using enum form::Kind;
    return {
        R(PushButton, "PushButton1", kNone, "", 160, 392, 70, 22, -1, "OK", System | Default),
        infoLabel(0, 9, 380, "Instrument name", Bold | AlignCenter),
        Colour(infoLabel(1, 37, 380, "CONNECTED ?", Bold | AlignCenter), 0x008000),
        infoLabel(2, 65, 380, "Instrument type:", AlignCenter),
        infoLabel(3, 93, 125, "Display type:", AlignRight),
        infoLabel(4, 121, 125, "Measurement speed:", AlignRight),
        infoLabel(5, 149, 125, "Calibration matrix:", AlignRight),
        infoLabel(6, 177, 380, "?:", AlignCenter),
        infoLabel(7, 205, 380, "?:", AlignCenter),
        Designed(R(NotesArea, "InfoMessage", kNone, "", 20, 309, 350, 70, -1, "", Small),
                 [](framework::ControlBase& c) {
                     auto& notes = dynamic_cast<framework::NotesArea&>(c);
                     notes.setReadOnly(true);
                     // A message, not an input: a click selects in it, Tab passes it by.
                     notes.setFocusPolicy(Qt::ClickFocus);
                     notes.setLineWrapMode(QPlainTextEdit::WidgetWidth);
                 }),
        R(Label, "StaticText1", kNone, "", 20, 289, 100, 20, -1, "Message:", Small),
        infoLabel(8, 233, 380, "?:", AlignCenter),
        infoPopup("CalSelect", 149),
        infoPopup("DisplayTypeSelect", 93),
        Clock("i1D3Timer", 150),
        infoLabel(9, 261, 380, "?:", AlignCenter),
        infoPopup("MeasSpeedSelect", 121),
    };
}

const QString kCrtWarning = QStringLiteral(
    "It is not recommended to measure a CRT display with the i1Display Pro and a FAST 'Measurement speed'!");
const QString kPlasmaWarning = QStringLiteral(
    "It is not recommended to measure a PLASMA/CRT display with the i1Display Pro and a FAST 'Measurement "
    "speed'!");

}  // namespace

InstrumentInfo::InstrumentInfo() : Dialog(QStringLiteral("InstrumentInfo")) {}

void InstrumentInfo::Layout() {
    SetTitle(QStringLiteral("Instrument info"));
    SetWindowKind(WindowKind::MovableModal);
    // The OK button is centred in this width: 160 + 70 / 2 = 195, half of 390.
    SetFixedContentSize(390, 428);
    SetTitleBarButtons(false, false, false);
    SetVisibleWhenCreated(true);
    // OK only closes the window, and Escape closes it too.
    SetCloseOnEscape(true);
    PlaceOverFrontWindow();
}

void InstrumentInfo::CreateControls() {
    using form::On;
    const form::Handlers handlers{
        On<PushButton>("PushButton1", [this](PushButton& b) { b.Action = [this] { PushButton1_Action(); }; }),
        On<PopupMenu>("CalSelect", [this](PopupMenu& p) { p.Change = [this] { CalSelect_Change(); }; }),
        On<PopupMenu>("DisplayTypeSelect", [this](PopupMenu& p) { p.Change = [this] { DisplayTypeSelect_Change(); }; }),
        On<PopupMenu>("MeasSpeedSelect", [this](PopupMenu& p) { p.Change = [this] { MeasSpeedSelect_Change(); }; }),
    };
    static const form::FormStyle style;
    form::BuildForm(*this, {infoForm()}, style,
                    {.handlers = handlers,
                     .timer = form::TimerActions({{QStringLiteral("i1D3Timer"), [this] { i1D3Timer_Action(); }}})});
}

// The families are tested in order and the first match wins. The measurement mode counts only for
// kI1ProXrga and kI1Pro3: mode 3 gives the DC page for the first and no page for the second, and a
// mode outside the listed ones gives nullptr.
InstrumentInfo::Page InstrumentInfo::PageFor(const QString& family, int mode) {
    if (menus::Shows(family, menus::kEyeOneDisplay) ||
        menus::Shows(family, menus::kI1ProNonXrga))
        return &InstrumentInfo::i1MBS_ShowData;
    if (menus::Shows(family, menus::kI1DisplayPro))
        return &InstrumentInfo::i1D3_ShowData;
    if (menus::Shows(family, menus::kI1ProXrga)) {
        if (mode == 0 || mode == 1 || mode == 3)
            return &InstrumentInfo::i1Pro2DC_ShowData;
        return mode == 2 ? &InstrumentInfo::i1Pro2PR_ShowData : nullptr;
    }
    if (menus::Shows(family, menus::kI1Pro3)) {
        if (mode == 0 || mode == 1)
            return &InstrumentInfo::i1Pro3DC_ShowData;
        return mode == 2 ? &InstrumentInfo::i1Pro3PR_ShowData : nullptr;
    }
    if (menus::Shows(family, menus::kSpyder5))
        return &InstrumentInfo::Spyder5_ShowData;
    if (menus::Shows(family, menus::kSpyderX))
        return &InstrumentInfo::SpyderX_ShowData;
    return nullptr;
}

void InstrumentInfo::Event_Open() {
    // A null page leaves the rows with the texts from infoForm.
    if (Page page = PageFor(GV::PrefInstrument, GV::i1_measureMode))
        runGuarded([this, page] { (this->*page)(); });
}

void InstrumentInfo::PushButton1_Action() { Close(); }

void ShowInstrumentInfo() { framework::Instance<InstrumentInfo>().ShowModal(); }

// Catches just FunctionNotFound; other exceptions pass through. A return inside a body leaves that
// body alone, and the explanation replaces what the message area held.
void InstrumentInfo::runGuarded(const std::function<void()>& body) {
    try {
        body();
    } catch (const FunctionNotFound& e) {
        InfoMessage().SetText(FunctionNotFoundText(e));
    }
}

// ---- shapes, rows and messages ---------------------------------------------

void InstrumentInfo::captionShape(int row, PopupMenu& popup) {
    // Sets the same three properties as fullShape, so a page can switch a row either way whatever
    // its present shape.
    InfoLabel(row).SetWidth(125);
    InfoLabel(row).SetAlignment(TextAlign::Right);
    popup.SetVisible(true);
}

void InstrumentInfo::fullShape(int row, PopupMenu& popup) {
    popup.SetVisible(false);
    InfoLabel(row).SetWidth(380);
    InfoLabel(row).SetAlignment(TextAlign::Center);
}

QString InstrumentInfo::connectionRow(bool connected) {
    // The colour changes at once, but the text reaches the label only when the caller puts it into
    // the rows for showRows.
    InfoLabel(1).SetTextColor(connected ? kDarkGreen : kRed);
    return connected ? QStringLiteral("CONNECTED") : QStringLiteral("NOT CONNECTED");
}

void InstrumentInfo::showRows(const Rows& rows) {
    // All ten labels are rewritten, so an entry left empty blanks its row, a popup's caption
    // included.
    for (int n = 0; n < kRows; ++n)
        InfoLabel(n).SetText(rows[static_cast<size_t>(n)]);
}

void InstrumentInfo::showMessage(const QString& text) {
    InfoMessage().SetText(text.isEmpty() ? QStringLiteral("All OK!") : text);
}

void InstrumentInfo::refusal(const QString& text) {
    MsgBox(text);
    InfoMessage().SetText(text);
}

namespace {
// The wait cursor while a page looks for its instrument; the standard one
// comes back on every way out, a missing library function included.
class CursorGuard {
public:
    ~CursorGuard() { StandardCursor(); }
    void wait() { WaitCursor(); }
    void standard() { StandardCursor(); }
};
}  // namespace

QString InstrumentInfo::findInstrument(const std::function<bool(QString&)>& check,
                                       const std::function<void()>& found, bool foundAgain) {
    CursorGuard cursor;
    QString message;
    cursor.wait();
    if (check(message)) {
        cursor.standard();
        if (found)
            found();
        return message;
    }
    cursor.standard();
    MainWindowLink::get().reconnect();
    cursor.wait();
    message.clear();
    // The order of the tests matters: a name left by the reconnection skips the check and returns
    // an empty message, while an empty name repeats the check even where foundAgain is false,
    // because its message is still returned.
    if (GV::InstrumentNameInternal.isEmpty() && check(message) && foundAgain && found) {
        cursor.standard();
        found();
    }
    cursor.standard();
    return message;
}

// ---- handlers ----------------------------------------------------------------

void InstrumentInfo::CalSelect_Change() {
    runGuarded([this] {
        const int r = CalSelect().ListIndex();
        if (menus::Shows(GV::PrefInstrument, menus::kI1DisplayPro)) {
            if (r < 0)
                return;
            GV::Prefi1D3_CalSource = CalSelect().Text();
            // Row 0 sends mbCals[1]; with a list of 3 entries row 2 asks for position 3 and gives
            // nullptr, which the test below reports as a refusal.
            const size_t at = static_cast<size_t>(r) + 1;
            const I1d3CalibrationEntry* sent = at < mbCals.size() ? mbCals[at] : nullptr;
            auto lib = I1d3Library();
            const auto handle = static_cast<uint64_t>(GV::i1D3_Handle);
            lib->SetCalibration(handle, sent);
            const I1d3CalibrationEntry* active = nullptr;
            lib->GetCalibration(handle, &active);
            // Success is judged by reading the active entry back and comparing addresses, so
            // mbCals must hold the library's own pointers. The test on sent stops a null that
            // reads back as null from passing as success.
            if (active != sent || !sent)
                refusal(QStringLiteral("The i1Display Pro Calibration mode could not be set!"));
            else
                InfoMessage().SetText(QString());
            return;
        }
        const bool five = menus::Shows(GV::PrefInstrument, menus::kSpyder5);
        if (!five && !menus::Shows(GV::PrefInstrument, menus::kSpyderX))
            return;
        // Spyder5 rows map to codes and SpyderX rows are used as they are: row 2 stores 6 for the
        // one and 2 for the other.
        static const int kSpyder5Codes[4] = {2, 4, 6, 7};
        int& preference = five ? GV::PrefSpyder5_CalSource : GV::PrefSpyderX_CalSource;
        // Without a valid row the stored preference stays and is sent again below.
        if (r >= 0 && r <= 3)
            preference = five ? kSpyder5Codes[r] : r;
        auto lib = SpyderLibrary(five ? QStringLiteral("Spyder5") : QStringLiteral("SpyderX"));
        if (lib->UseCalibration(static_cast<int32_t>(preference)) == 1) {
            InfoMessage().SetText(QString());
            return;
        }
        int64_t origin = 0;
        const int64_t code = lib->GetDetailedError(&origin);
        // Going through unsigned prints a negative code in two's complement: -1 becomes sixteen F
        // digits.
        const QString hex = QString::number(static_cast<qulonglong>(code), 16).toUpper();
        QString text;
        if (code == SpyderSdk::kInvalidSetting) {
            text = QStringLiteral("The calibration setting is invalid!") + kEOL + QStringLiteral("Error Code: ") + hex;
        } else {
            text = QStringLiteral("The program cannot set the instrument calibration!") + kEOL +
                   QStringLiteral("The instrument must be connected in order to set calibration.") + kEOL +
                   QStringLiteral("Error Code: ") + hex + kEOL + QStringLiteral("Error Origin: ") +
                   (origin != 0 ? QStringLiteral("SYSTEM") : QStringLiteral("API"));
        }
        refusal(text);
    });
}

// Judges the texts the two popups show, not the stored preferences, so both popups need their row
// before the answer means anything. A CRT row and a burst row each have their own text; other
// display types return false without touching the message area.
bool InstrumentInfo::fastSpeedWarning() {
    if (!menus::Shows(MeasSpeedSelect().Text(), menus::kSpeed))
        return false;
    const QString type = DisplayTypeSelect().Text();
    const QString* warning = menus::Shows(type, menus::kCrt)     ? &kCrtWarning
                             : menus::Shows(type, menus::kBurst) ? &kPlasmaWarning
                                                                 : nullptr;
    if (!warning)
        return false;
    refusal(*warning);
    return true;
}

void InstrumentInfo::DisplayTypeSelect_Change() {
    runGuarded([this] {
        // Cleared before the checks, so that a warning set further down stays visible.
        InfoMessage().SetText(QString());
        const int r = DisplayTypeSelect().ListIndex();
        if (menus::Shows(GV::PrefInstrument, menus::kI1DisplayPro)) {
            // The inverse of DisplayTypeRow: row 2 sends mode 7, and mode 7 selects row 2. The
            // array takes its length from the menu, so a row added there gets mode 0 until a value
            // is added here.
            static const uint32_t kModes[std::size(menus::kI1d3DisplayTypes)] = {0, 1, 7};
            if (r < 0 || r >= int(std::size(kModes)))
                return;
            GV::Prefi1D3_DisplayType = menus::WordOf(menus::kI1d3DisplayTypes, r);
            if (r != 1)
                fastSpeedWarning();
            auto lib = I1d3Library();
            const auto handle = static_cast<uint64_t>(GV::i1D3_Handle);
            lib->SetMeasurementMode(handle, kModes[r]);
            uint32_t mode = 0;
            lib->GetMeasurementMode(handle, &mode);
            if (mode != kModes[r]) {
                const QString failure = QStringLiteral("The i1Display Pro 'Display type' could not be set!");
                // A fast-speed warning may already stand in the message area. It is kept below the
                // failure text, which refusal would not do because it replaces the whole area.
                const QString before = InfoMessage().Text();
                MsgBox(failure);
                InfoMessage().SetText(failure + kEOL + before);
            }
            return;
        }
        if (menus::Shows(GV::PrefInstrument, menus::kEyeOneDisplay)) {
            // Any row but 0, no selection included, takes the second word; the same word serves as
            // preference and as option value.
            const QString value = menus::WordOf(menus::kDisplayTypes, r == 0 ? 0 : 1);
            GV::PrefDisplayType = value;
            const int code = DorAveMBS::SetOption(QStringLiteral("ScreenType"), value);
            if (code != 0)
                refusal(QStringLiteral("The Eye-One Display 'Display type' could not be set!"));
        }
    });
}

void InstrumentInfo::MeasSpeedSelect_Change() {
    runGuarded([this] {
        InfoMessage().SetText(QString());
        const QString row = MeasSpeedSelect().Text();
        const bool pro2 = menus::Shows(GV::PrefInstrument, menus::kI1ProXrga);
        const bool pro3 = menus::Shows(GV::PrefInstrument, menus::kI1Pro3);
        // The row's text, not its index, decides which preference changes, because the same popup
        // serves both speed and adaptive rows.
        if (menus::Shows(row, menus::kPrecision))
            GV::PrefMeasurements = menus::Word(menus::kPrecision);
        else if (menus::Shows(row, menus::kSpeed))
            GV::PrefMeasurements = menus::Word(menus::kSpeed);
        else if (menus::Shows(row, menus::kAdaptiveOn) || menus::Shows(row, menus::kAdaptiveOff)) {
            const QString value = menus::Word(menus::Shows(row, menus::kAdaptiveOff) ? menus::kAdaptiveOff : menus::kAdaptiveOn);
            if (pro2)
                GV::Prefi1Pro2_Adaptive = value;
            else if (pro3)
                GV::Prefi1Pro3_Adaptive = value;
        }
        // Runs after the preference is stored, since adaptiveSync compares the device with it.
        if (menus::Shows(GV::PrefInstrument, menus::kI1DisplayPro))
            fastSpeedWarning();
        else if (pro2 || pro3)
            adaptiveSync(pro3);
    });
}

// Writes just when device and preference disagree. The device's "0" with a preference of on writes
// "1", and "1" with off writes "0"; a different answer, or a preference that is neither on nor
// off, leaves the device alone. Selecting the row already in force therefore costs a read but no
// write.
void InstrumentInfo::adaptiveSync(bool pro3) {
    const QString model = pro3 ? QStringLiteral("i1Pro 3") : QStringLiteral("i1Pro 2");
    const QString& preference = pro3 ? GV::Prefi1Pro3_Adaptive : GV::Prefi1Pro2_Adaptive;
    auto lib = I1ProLibrary(pro3);
    const auto handle = static_cast<uint64_t>(I1ProHandle(pro3));
    OptionAreas areas;
    const int64_t got = areas.query(*lib, handle, QStringLiteral("AdaptiveMeasurement"));
    if (got != 0) {
        refusal(QStringLiteral("The %1 'Adaptive measurement' setting can not be read! (Error code: ").arg(model) +
                QString::number(got) + QStringLiteral(")."));
        return;
    }
    const QString reported = areas.valueText();
    const bool on = menus::Stores(preference, menus::kAdaptiveOn);
    const bool off = menus::Stores(preference, menus::kAdaptiveOff);
    if (!((reported == QLatin1String("0") && on) || (reported == QLatin1String("1") && off)))
        return;
    const int64_t set = areas.write(*lib, handle, QStringLiteral("AdaptiveMeasurement"),
                                    on ? QStringLiteral("1") : QStringLiteral("0"));
    if (set != 0)
        refusal(QStringLiteral("The %1 'Adaptive measurement' setting could not be set! (Error code: ").arg(model) +
                QString::number(set) + QStringLiteral(")."));
}

// Has its own try block instead of runGuarded, because it also has to stop the timer and mark row
// 6. A bad status only turns the row red; the timer keeps running, so a later tick can show the
// position again.
void InstrumentInfo::i1D3Timer_Action() {
    try {
        uint8_t diffuser[8] = {};
        const int64_t status = I1d3Library()->ReadDiffuserPosition(static_cast<uint64_t>(GV::i1D3_Handle), diffuser);
        if (status != 0) {
            InfoLabel(6).SetText(QStringLiteral("Diffuser position: N.A."));
            InfoLabel(6).SetTextColor(kRed);
        } else if (diffuser[0] == 1) {
            InfoLabel(6).SetText(QStringLiteral("Diffuser position: ON (for ambient meas.)"));
            InfoLabel(6).SetTextColor(kTeal);
        } else {
            // Any first byte other than 1 counts as off.
            InfoLabel(6).SetText(QStringLiteral("Diffuser position: OFF (for emission meas.)"));
            InfoLabel(6).SetTextColor(kOrange);
        }
    } catch (const FunctionNotFound& e) {
        // Nothing more can be read: the row says so and the poll ends.
        i1D3Timer().SetRunMode(Timer::Mode::Off);
        InfoLabel(6).SetText(QStringLiteral("Diffuser position: N.A."));
        InfoLabel(6).SetTextColor(kRed);
        InfoMessage().SetText(FunctionNotFoundText(e));
    }
}

}  // namespace instruments::info
