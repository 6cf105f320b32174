#include "framework/qt_settings.h"

#include <QSettings>
#include <QString>

namespace framework {

void KeepQtSettingsOffTheDisk() {
    // Below a device, not a folder: no folder can be made there, so a
    // settings object's sync stops before it writes, locks or syncs anything.
    for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope s : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(f, s, QStringLiteral("/dev/null/qt-settings"));
}

}  // namespace framework
