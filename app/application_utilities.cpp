/*
 * Gives the shell the title of the front tool window, the path of the user's own colour-deck
 * database and a way to open the manual. The database is copied from the program folder on first
 * need, through a temporary file, and later calls find it in place. The manual is opened straight
 * from the program folder.
 */
#include "app/application_utilities.h"

#include "framework/paths.h"
#include "framework/system_opener.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVariant>

namespace GlobalVariables {
namespace {

const QString kMainWindowMarker = QStringLiteral("Zelvarin Tessara");
const QString kDataFolder = QStringLiteral("Zelvarin");
const QString kDatabase = QStringLiteral("ColorDecks_R2.zvd");
const QString kHelpManual = QStringLiteral("Tessara_Help.pdf");

// Copies `from` to `to` through a temporary file in the target folder, so
// that `to` never exists half-written.
void copyWhole(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return;
    char buffer[65536];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            // After a cancel, the commit below discards the temporary file, so a failed read or
            // write leaves no target behind.
            out.cancelWriting();
            break;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            break;
        }
    }
    out.commit();
}

}  // namespace

// The list is searched from index 0, and the first window that qualifies wins. With no windows at
// all the loop is skipped and the marker itself is returned.
QString frontmostTool() {
    const framework::WindowList& list = framework::WindowList::instance();
    if (list.WindowCount() == 1)
        return list.WindowTitle(0);
    for (int i = 0; i <= list.WindowCount() - 1; ++i) {
        const QObject* w = list.Window(i);
        if (!w)
            continue;
        // Read as properties because the list holds plain QObjects; one without a "visible"
        // property reads as false and is passed over.
        const QString title = w->property("windowTitle").toString();
        if (!title.contains(kMainWindowMarker, Qt::CaseInsensitive) && w->property("visible").toBool())
            return title;
    }
    return kMainWindowMarker;
}

QString GetColorDecks() {
    const QDir documents(framework::Paths::get().DocumentsFolder());
    const QString folder = documents.filePath(kDataFolder);
    if (!QFileInfo(folder).isDir())
        documents.mkpath(kDataFolder);
    const QString target = QDir(folder).filePath(kDatabase);
    // A database already there is never overwritten, so whatever the user's copy holds is kept.
    if (!QFileInfo::exists(target))
        copyWhole(QDir(framework::Paths::get().ProgramFolder()).filePath(kDatabase), target);
    return target;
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
