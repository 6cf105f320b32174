#pragma once
// Drivers of the display colorimeters: the i1Display Pro through "i1d3SDK64",
// the Spyder5 through "dccmtr" and the SpyderX through "dcxmtr". Connection
// checks, the i1Display Pro set-up, calibration list and diffuser check, the
// display white-point readings, and stopping the vendor utilities that hold
// these devices.
//
// Checks and set-ups write their report into the message argument and show
// nothing. A missing library or function does not escape a check or a set-up:
// it becomes a failed result with its explanation in the message.

#include "platform/instrument_libs/i1d3_sdk.h"
#include "platform/instrument_libs/spyder_sdk.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace GlobalVariables {

bool i1D3_checkDevice(QString& message);
bool i1D3_setDevice(QString& message);
// `wanted`: "ON" or "OFF".
bool i1D3_checkDiffuser(const QString& wanted);
// While i1D3_checkDiffuser reads the unit's diffuser, the position it asks
// for (true: on); none at any other time. The simulated i1Display Pro turns
// its diffuser to it, as the user turns the real one.
std::optional<bool> i1D3_diffuserAsked();

// The display names of the unit's calibrations and, position for position,
// the addresses of their entries.
void i1D3_getCalsStrings(QStringList& names,
                         std::vector<const platform::instrument_libs::I1d3CalibrationEntry*>& entries);
// The display technologies of "TechnologyStrings.txt" (line n: EDR number n).
void i1D3_getTechStrings(QStringList& technologies);

bool Spyder5_checkDevice(QString& message);
bool SpyderX_checkDevice(QString& message);

void WhitePatchi1D3_input();
void WhitePatchSpyder5_input();
void WhitePatchSpyderX_input();

// Vendor utilities. The kill routines request the end of the first process
// of the utility's exact name; the stop routines ask the user first and then
// connect the device again.
bool i1D3_KILLutility();
bool Spyder4_KILLutility();
void i1ProfilerTray_Stop();
// `model`: "Spyder5" or "SpyderX".
void SpyderUtility_Stop(const QString& model);

}  // namespace GlobalVariables

namespace instruments {

// Whether this program has started the Spyder library of `model` ("Spyder5"
// or "SpyderX") and not shut it down since. The release shuts a started
// library down also when no Spyder is connected any more.
bool SpyderStarted(const QString& model);
void SpyderShutdown(const QString& model);

// The folder "i1d3 Support Files" in the program's folder.
QString I1d3SupportFolder();

// The libraries from the program's folder; FunctionNotFound when missing.
std::shared_ptr<platform::instrument_libs::I1d3Sdk> I1d3Library();
std::shared_ptr<platform::instrument_libs::SpyderSdk> SpyderLibrary(const QString& model);

// Forgets which Spyder libraries were started (tests).
void ResetSpyderStateForTests();

}  // namespace instruments
