/*
 * Answers where preferences, documents and the program lie. SystemPaths asks Qt on each call and
 * is the default binding; FixedPaths holds three folders given to it and creates them when
 * constructed.
 */
#include "framework/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace framework {

Paths& Paths::defaultBinding() {
    static SystemPaths paths;
    return paths;
}

QString SystemPaths::PreferencesFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SystemPaths::DocumentsFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString SystemPaths::ProgramFolder() const {
    return QCoreApplication::applicationDirPath();
}

FixedPaths::FixedPaths(QString preferences, QString documents, QString program)
    : preferences_(std::move(preferences)), documents_(std::move(documents)),
      program_(std::move(program)) {
    // Reads the members, as the parameters have been moved from. mkpath also makes missing parent
    // folders.
    for (const QString& folder : {preferences_, documents_, program_})
        QDir().mkpath(folder);
}

FixedPaths::FixedPaths(const QString& root)
    : FixedPaths(root + QStringLiteral("/Preferences"), root + QStringLiteral("/Documents"),
                 root + QStringLiteral("/Program")) {}

}  // namespace framework
