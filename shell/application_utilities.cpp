/*
 * Names the tool window in front and opens the help manual for the application shell. The window
 * query walks the framework's window list and falls back to the main window's name. The help path
 * looks for the manual in the program folder, and a failure reported by the opener comes back
 * through a callback that shows it to the user.
 */
#include "shell/application_utilities.h"

#include "framework/paths.h"
#include "framework/system_opener.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>

namespace GlobalVariables {
namespace {

const QString kMainWindowMarker = QStringLiteral("Zelvarin Tessara");
const QString kHelpManual = QStringLiteral("Tessara_Help.pdf");

}  // namespace

QString frontmostTool() {
    const framework::WindowList& list = framework::WindowList::instance();
    if (list.WindowCount() == 1)
        return list.WindowTitle(0);
    // The first window that qualifies wins, so the answer is the front-most one only while the
    // list runs from front to back.
    for (int i = 0; i <= list.WindowCount() - 1; ++i) {
        const QObject* w = list.Window(i);
        if (!w)
            continue;
        const QString title = w->property("windowTitle").toString();
        if (!title.contains(kMainWindowMarker, Qt::CaseInsensitive) && w->property("visible").toBool())
            return title;
    }
    return kMainWindowMarker;
}

QString HelpNotOpenedMessage(const QString& reason) {
    const QString folder = QDir::toNativeSeparators(framework::Paths::get().ProgramFolder());
    // The three-argument arg() fills the places in one pass, so a "%2" that happens to occur in
    // the reason stays as it is.
    return QStringLiteral("The Tessara Help cannot be opened!\n\n%1\n\n"
                          "The manual is the file \"%2\" in the folder \"%3\". Help opens it with the "
                          "desktop's opener xdg-open (Debian package xdg-utils), which starts a PDF viewer "
                          "(such as evince): install both, or open the file with a PDF viewer of your own.")
        .arg(reason, kHelpManual, folder);
}

void OpenHelpManual() {
    const QString manual = QDir(framework::Paths::get().ProgramFolder()).filePath(kHelpManual);
    if (QFileInfo::exists(manual)) {
        // The opener may report its failure at once or a moment later; one
        // message at a time, also when F1 is pressed again meanwhile.
        static bool telling = false;
        // The callback can run after this function has returned, so it captures nothing and relies
        // on the static flag alone.
        framework::SystemOpener::get().OpenFile(manual, [](const QString& reason) {
            if (telling)
                return;
            telling = true;
            framework::MsgBox(HelpNotOpenedMessage(reason));
            telling = false;
        });
        return;
    }
    framework::MsgBox(QStringLiteral("The Tessara Help file cannot be found!\n\n"
                                     "Please check that the \"Tessara_Help.pdf\" file is located in the "
                                     "Tessara application folder."));
}

}  // namespace GlobalVariables
