#pragma once
// "Instrument info": the modal window that shows what the instrument of the
// family chosen in the main window reports about itself, and lets the user
// change the settings that live on the device (display type, measurement
// speed or adaptive measurement, calibration matrix). It is made anew for
// every opening (Instance<InstrumentInfo>() then ShowModal), and making it
// runs the page of the chosen family: the instrument is checked again, the
// main window's panel kept in step (or the main window asked to reconnect),
// ten rows filled and the message area written last.
//
// The popups' handlers run whenever their row changes, also when a page
// selects a row while it fills the window, so opening the window sends the
// shown settings to the instrument again. Each handler writes its
// preference before it addresses the instrument; a refusal is shown in a
// box and then in the message area. A library or function that cannot be
// bound ends the page, handler or poll with its explanation in the message
// area (the diffuser poll shows "N.A." in red and stops).

#include "framework/controls.h"
#include "framework/notes_area.h"
#include "framework/timer.h"
#include "framework/window.h"
#include "platform/instrument_libs/i1d3_sdk.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace instruments::info {

class InstrumentInfo : public framework::Dialog {
public:
    InstrumentInfo();

    static constexpr int kRows = 10;

    // ---- controls ----------------------------------------------------------
    framework::PushButton& PushButton1() const { return Ctl<framework::PushButton>(QStringLiteral("PushButton1")); }
    framework::Label& InfoLabel(int row) const { return Ctl<framework::Label>(QStringLiteral("InfoLabel"), row); }
    framework::NotesArea& InfoMessage() const { return Ctl<framework::NotesArea>(QStringLiteral("InfoMessage")); }
    framework::Label& StaticText1() const { return Ctl<framework::Label>(QStringLiteral("StaticText1")); }
    framework::PopupMenu& CalSelect() const { return Ctl<framework::PopupMenu>(QStringLiteral("CalSelect")); }
    framework::PopupMenu& DisplayTypeSelect() const {
        return Ctl<framework::PopupMenu>(QStringLiteral("DisplayTypeSelect"));
    }
    framework::Timer& i1D3Timer() const { return GetTimer(QStringLiteral("i1D3Timer")); }
    framework::PopupMenu& MeasSpeedSelect() const {
        return Ctl<framework::PopupMenu>(QStringLiteral("MeasSpeedSelect"));
    }

    // ---- handlers ----------------------------------------------------------
    void PushButton1_Action();
    void CalSelect_Change();
    void DisplayTypeSelect_Change();
    void i1D3Timer_Action();
    void MeasSpeedSelect_Change();

    // ---- information pages -------------------------------------------------
    void i1D3_ShowData();
    void i1MBS_ShowData();
    void i1Pro2DC_ShowData();
    void i1Pro2PR_ShowData();
    void SpyderX_ShowData();
    void Spyder5_ShowData();
    void i1Pro3DC_ShowData();
    void i1Pro3PR_ShowData();

    // The i1Display Pro's calibration entries as the page read them (entry
    // k at position k); row r of CalSelect stands for entry r + 1.
    std::vector<const platform::instrument_libs::I1d3CalibrationEntry*> mbCals;

    // The page that the opening runs for a family and an i1 measurement
    // mode, or nullptr when none does.
    using Page = void (InstrumentInfo::*)();
    static Page PageFor(const QString& family, int measureMode);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    using Rows = std::array<QString, kRows>;

    // Row shapes: the caption beside its popup (125 wide, right-aligned,
    // popup shown) or a full information line (380 wide, centred, popup
    // hidden).
    void captionShape(int row, framework::PopupMenu& popup);
    void fullShape(int row, framework::PopupMenu& popup);
    // Row 1 "CONNECTED" in green or "NOT CONNECTED" in red; returns its text.
    QString connectionRow(bool connected);
    void showRows(const Rows& rows);
    // The message area: `text`, or "All OK!" when it is empty.
    void showMessage(const QString& text);

    // The first check of a page, the main window's reconnection when it
    // fails and, when that leaves no instrument, one more check. `found`
    // runs after a check that found the instrument (the first one, and the
    // third where `foundAgain` is set); returns the message to show.
    QString findInstrument(const std::function<bool(QString&)>& check, const std::function<void()>& found,
                           bool foundAgain);

    // A page, handler or poll run that a missing library function ends:
    // the explanation goes to the message area.
    void runGuarded(const std::function<void()>& body);

    // Shared pages of the i1Pro libraries (pro3: "i1Pro364") and of the
    // two Spyder models.
    void i1ProPage(bool pro3, bool reflectance);
    void spyderPage(bool five);

    // The i1Display Pro's two fast-speed warnings, each in a box and then in
    // the message area; returns whether one was shown.
    bool fastSpeedWarning();
    // A refusal: first a box, then the message area.
    void refusal(const QString& text);
    // Adaptive measurement of the i1Pro family: the device's option brought
    // into line with the preference.
    void adaptiveSync(bool pro3);
};

// Opens the window (made anew, its page run) and shows it modally: the Info
// button and the Instrument menu's "&Instrument info...".
void ShowInstrumentInfo();

}  // namespace instruments::info
