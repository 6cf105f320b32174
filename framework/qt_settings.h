#pragma once
// Qt's own settings of the process (those QSettings keeps under its default
// paths, for every format and scope), which the program never writes.

namespace framework {

// A start-up step, taken before the application object is made: points every
// default place of Qt's own settings below a device, where no folder and no
// file can be made, so that no settings object of Qt's (a file dialog's
// state: its last folder, history, side bar and view mode) ever writes,
// locks or syncs a file. Qt's file dialog saves that state as it is
// destroyed, with a lock file and a sync on the GUI thread: on a slow disk
// each closing dialog would hold the program. The program keeps its folders
// itself (ChooseFile's folder rule) and has no settings of Qt's kind, so the
// step holds for the whole process. main and the tests' main take it.
void KeepQtSettingsOffTheDisk();

}  // namespace framework
