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

void OpenHelpManual() {
    const QString manual = QDir(framework::Paths::get().ProgramFolder()).filePath(kHelpManual);
    if (QFileInfo::exists(manual)) {
        framework::SystemOpener::get().OpenFile(manual);
        return;
    }
    framework::MsgBox(QStringLiteral("The Tessara Help file cannot be found!\n\n"
                                     "Please check that the \"Tessara_Help.pdf\" file is located in the "
                                     "Tessara application folder."));
}

}  // namespace GlobalVariables
