#pragma once
// The application's start-up sequence and its shared settings.
//
// Event_Open runs once, before the event loop, in this order: read the
// preferences, read the operating-system version, load the reference data,
// set the layout metrics, select the fonts, set the diagram colours, set the
// title text, create the main window (whose own open event restores the
// previous layout) and hide it, then show the splash screen, whose timer
// shows the main window four seconds later.
//
// The first three steps go through StartupSteps so that tests can log them
// or make them fail; the program uses the defaults.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace App {

struct StartupSteps {
    // Reads the preferences file and shows its warnings (a file that could
    // not be read, values dropped); false when it could not be read.
    std::function<bool()> readPreferences;
    // The packed operating-system version (low byte major, next byte minor).
    std::function<int64_t()> getVersion;
    // Loads the reference data; false after a fatal colour-deck database error.
    std::function<bool()> loadReferenceData;
};

// The steps in force (tests replace members and put the defaults back with
// ResetStartupSteps).
StartupSteps& Steps();
void ResetStartupSteps();

// The version this platform reports in place of the Windows version: 6.2
// (build 9200), what Windows gives programs that declare no later version.
int64_t PlatformVersion();

// The open event. False when the program is to end at once: after a fatal
// database error (its one message already shown; no main window exists) or
// when creating the main window or the splash screen failed.
bool Event_Open();

// The five drawing fonts (names, sizes in points, bold flags) from the
// version in GlobalVariables::major / minor.
void fontSelection();
// GlobalVariables::SystemMetrics and the RGB vs RGB window's layout metrics.
void SetLayoutMetrics();
// The chromaticity diagram's background colours from DIMmode.
void SetDiagramColours();

// Moves the main window to its fixed place and cascades the visible tool
// windows below it; rewrites PrefOpenedWindows. `keepOrder`: the cascade
// keeps the order the windows stand in (a tool window just opened, in
// front) in place of the fixed one.
void ArrangeAllWindows(bool keepOrder = false);

// Builds the Graphics drop-down menu with the check mark on graphicData's entry.
void BuildGraphicsToolbarMenu();

}  // namespace App

namespace app {
// The Graphics menu's captions in code order (separators left out): the
// index of a caption is its code.
const QStringList& GraphicsMenuCaptions();
}  // namespace app
