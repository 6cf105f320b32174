#pragma once
// The writer of the preferences file: the text a save writes (every key in
// its domain, as the reader would bring it there), the whole-file write, and
// the message of a save the system refused. It owns the save: the reader
// (preferences_file.cpp) does not include it.

#include "colour/preference_table.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace app::prefs {

// The value text of a key as the writer writes it: a property outside its
// domain is written as the reader would bring it into its domain (the
// property itself is left as it is), so that no save writes a value the
// next start refuses.
QString writtenValueText(const GlobalVariables::PreferenceEntry& e);

// A failure the system reports (a read-only file system, no permission, a
// full disk, a folder where the file should be) is no fault of the program:
// its message says so plainly.
class SystemSaveError : public std::runtime_error {
public:
    explicit SystemSaveError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

// Replaces the file whole or not at all, through the kit's writer (a link
// is written through, the file keeps its permissions, a short write reports
// the system's reason). Throws SystemSaveError or PreferencesError.
void writeWhole(const QString& path, const QByteArray& bytes);

// "There was a problem saving the preferences file." with the file and the
// system's reason.
QString systemSaveMessage(const QString& path, const QString& reason);

}  // namespace app::prefs
