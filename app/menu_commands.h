#pragma once
// The application's menu commands and their binding to the menu bar.
//
// Every command is a function of App named after its item ("_FileQuit_Action"
// for FileQuit), bound once at start-up by item name
// (_ApplicationAddMenuHandlers). A command answers whether it has handled the
// choice: only page set-up and Exit (always) and the data file command (after
// its EM-34 and EM-36 messages) answer true.
//
// Event_EnableMenuItems is the enabling pass the menu bar runs before a menu
// opens, before a shortcut is carried out and before every command.

#include <QString>

#include <functional>

namespace App {

// Builds the menu bar (MenuBar1) and gives it the enabling pass: the
// application object's share of the start-up. Errors pass to the caller.
void _NewAppInstanceMenuBar();
// Binds the 38 commands to their item names.
void _ApplicationAddMenuHandlers();
// True for the two application events App implements: "Open" and "EnableMenuItems".
bool IsEventImplemented(const QString& eventName);

void Event_EnableMenuItems();

// File, Help and Instrument
bool _FileOptions_Action();
bool _FilePageSetup_Action();
bool _FileQuit_Action();
bool _HelpAbout_Action();
bool _HelpHelp_Action();
bool _InstrumentAbout_Action();
bool _InstrumentLampRestore_Action();

// RGB vs RGB
bool _RGBshow_Action();
bool _RGBcompare_Action();
bool _RGBLeft2Right_Action();
bool _RGBRight2Left_Action();
bool _RGBtablesCAT_Action();
bool _RGBtablesIlluminant_Action();
bool _RGBtablesRGB2XYZ_Action();
bool _RGBtablesSpace_Action();
bool _RGBdataNo_Action();
bool _RGBdataC_Action();
bool _RGBdataD50_Action();
bool _RGBdataD65_Action();
bool _RGBdataCMYK_Action(int index);
bool _RGBdataPlanck_Action();
bool _RGBprintGraphic_Action();
bool _RGBcustomRGB_Action();
bool _RGBsaveData_Action();

// Tools
bool _ToolsRGB_Action();
bool _ToolsMunsell_Action();
bool _ToolsCRI_Action();
bool _ToolsDensity_Action();
bool _ToolsFC_Action();
bool _ToolsGraph_Action();
bool _ToolsISO3664_Action();
bool _ToolsMI_Action();
bool _ToolsRAL_Action();
bool _ToolsWhiteness_Action();
bool _ToolsOpenAll_Action();
bool _ToolsCloseAll_Action();
bool _ToolsArrangeAll_Action();
bool _ToolsBringToFront_Action();


// The modal window the commands open through a binding: the custom RGB
// space "SpaceDefine" (tests put their own in its place), true when OK
// applied a space.
struct PendingWindows {
    std::function<bool()> ShowSpaceDefine;
};
PendingWindows& Pending();
void ResetPendingWindows();

}  // namespace App
