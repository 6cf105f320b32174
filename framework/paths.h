#pragma once
// The folders the program works with: the user's preferences folder, the
// documents folder and the program folder (where the help manual and the
// shipped database lie). Production binds the platform's standard locations;
// tests point all three at a temporary folder with ScopedPaths.
//
// QtCore only, so that non-widget code can use it.

#include "platform/seam.h"

#include <QString>

#include <memory>

namespace framework {

class Paths {
public:
    virtual ~Paths() = default;
    // The user's preferences folder (the program keeps its own sub-folder in it).
    virtual QString PreferencesFolder() const = 0;
    // The user's documents folder.
    virtual QString DocumentsFolder() const = 0;
    // The folder that holds the executable and the files shipped beside it.
    virtual QString ProgramFolder() const = 0;

    // The binding in force (the installed one, else the system's folders).
    static Paths& get() { return platform::Seam<Paths>::get(); }
    static Paths& defaultBinding();
};

// The system's folders: the generic configuration location, the documents
// location and the application's folder.
class SystemPaths : public Paths {
public:
    QString PreferencesFolder() const override;
    QString DocumentsFolder() const override;
    QString ProgramFolder() const override;
};

// Three folders given explicitly; created on construction when missing.
class FixedPaths : public Paths {
public:
    FixedPaths(QString preferences, QString documents, QString program);
    // "Preferences", "Documents" and "Program" sub-folders of `root`.
    explicit FixedPaths(const QString& root);

    QString PreferencesFolder() const override { return preferences_; }
    QString DocumentsFolder() const override { return documents_; }
    QString ProgramFolder() const override { return program_; }

private:
    QString preferences_, documents_, program_;
};

// Test helper: installs FixedPaths under `root` while it lives.
class ScopedPaths {
public:
    explicit ScopedPaths(const QString& root) : paths_(root), scope_(paths_) {}
    const FixedPaths& paths() const { return paths_; }

private:
    FixedPaths paths_;
    platform::ScopedSeam<Paths> scope_;
};

}  // namespace framework
