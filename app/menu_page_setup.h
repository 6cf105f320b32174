#pragma once
// The page set-up of the current run (the "Page Set&up..." command): the
// printer set-up dialog and the settings string live in the kit
// (framework/print_dialog.h), where the tool windows' print jobs share them.

#include "framework/print_dialog.h"

namespace app {

using framework::ApplyPrinterSettings;
using framework::PageSetupDialog;
using framework::PrinterSettingsOf;
using framework::ScopedScriptedPageSetup;
using framework::ScriptedPageSetup;

}  // namespace app
