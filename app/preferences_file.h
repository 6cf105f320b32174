#pragma once
// The preferences file: every remembered setting, read at start-up and
// written back at exit and from the dialogs that change settings.
//
// The file is "data8.zvp" in the "Zelvarin" sub-folder of the user's
// preferences folder (framework::Paths). It is UTF-8 text: a version line,
// then one line per preference in the order of the preference table
// (GlobalVariables::PreferenceTable), each the key, ": ", and the value
// between double quotes, then a line holding one blank and an empty line.
//
// Reading and writing share one line grammar (preferences_grammar.h): lines
// end in LF, CR LF or CR; a key line is the key at the very start of its
// line (letter case ignored), ": ", and the value between double quotes,
// with only blanks after it. Inside a value a double quote is written
// doubled ("") and a line end or another control character but the tab as
// a quote, "#" and its code in two hexadecimal digits ("#0A for a line
// feed); files whose values hold none of them read as they always did.
//
// Reading takes any bytes, and what is wrong costs only the key it stands
// in: a line that names a key (its first word) but is not exactly a key line
// (indented, another separator, bytes that are not valid text, a raw control
// character, a lone quote, no closing quote), or a value not of its key's
// domain (kind, length, field count, range, a number not strictly of its
// kind, the custom space's primaries and white: preference_domains.h). That
// key takes its first-run value (or its replacement), every
// other key is read, and the start-up's one warning names the keys and the
// lines that name no key. The text is UTF-8, or UTF-16 where the file starts
// with its byte-order mark. A file that ends inside a line, or before its end
// line, was cut off and is damaged. The writer writes nothing the reader
// would read otherwise: a value outside its domain is written as the reader
// would bring it into it, and a file of the longest values the reader takes
// is one the writer writes.
//
// Saving builds the whole text first and replaces the file through the kit's
// whole-file writer: a failed save leaves the old file as it was, and a failed
// first save leaves no file behind, so that the next start is a first run
// again; until then a later save of the run makes the file, as the first
// start meant to. A link is written through; anything else that is not a regular file
// is never replaced. A file that the start-up could not read (no permission,
// a read error, not a regular file) is never replaced either; one that it
// read only in part is copied beside it, under a dated name, as the start-up
// reads it (or, should that fail, before the first save replaces it).
//
// Start-up calls PreferencesFile::loadAtStartUp() before any reference data
// is loaded; the OK of the Preferences and custom RGB space dialogs save
// aside (PreferencesFile::SaveAside), return at once and report a false
// result when the write has ended.
// Every save is written on one save thread, in the order the saves began.
// The exit begins its save (PreferencesFile::BeginSave), hides its windows,
// and finishes the save after its 300 ms pause: the process ends only once
// the file is whole, and a write that outlasts the pause is waited for with
// a progress window naming the file (PreferencesSave::Ended).

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <functional>
#include <future>
#include <stdexcept>

namespace app {

// A failure of reading or saving, with the number the messages show.
class PreferencesError : public std::runtime_error {
public:
    PreferencesError(const QString& message, int errorNumber)
        : std::runtime_error(message.toStdString()), errorNumber_(errorNumber) {}
    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

// A save of the preferences file begun and not yet finished: the text is
// taken and checked when it begins, on the calling thread, and the file is
// written and waited for on a thread of its own. Finish gives saveTXT's
// result and shows its messages, on the calling thread; a save dropped
// unfinished still waits for its write, so that no write is ever cut off.
class PreferencesSave {
public:
    PreferencesSave(PreferencesSave&&) = default;
    PreferencesSave& operator=(PreferencesSave&&) = delete;
    ~PreferencesSave();
    // With `failure`, the message of a failed save is put there instead of
    // shown (the caller shows it within its own).
    bool Finish(QString* failure = nullptr);
    // Nothing was written and nothing was told (the file is gone, or was
    // unreadable at start-up: PreferencesFile::SaveRefusal says why).
    bool Refused() const { return refused_; }
    // The file the save writes (empty when there is no preferences folder).
    const QString& Path() const { return path_; }
    // True once the write has ended (or none began), after waiting at most
    // `ms` for it: Finish then returns at once.
    bool Ended(int ms = 0) const {
        return !write_.valid() || write_.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
    }

private:
    friend class PreferencesFile;
    PreferencesSave() = default;
    QString path_;
    bool refused_ = false;               // nothing written, no message
    bool creates_ = false;               // may make the file (none is there)
    // Set once the write has kept the damaged file beside it (the read's
    // record); null when the file was read whole.
    std::shared_ptr<std::atomic<bool>> keptDamaged_;
    std::exception_ptr early_;           // a failure before the write began
    std::future<void> write_;            // the write, once begun
    // The write's warning, once it has ended: the file is whole in place
    // but its folder's sync failed.
    std::shared_ptr<QString> unsettled_;
};

class PreferencesFile {
public:
    // The largest file that is read; a larger one is taken as damaged. A
    // value too long for its key (or not of its form) is dropped alone.
    static constexpr qint64 kMaxReadBytes = 64 * 1024 * 1024;
    // The largest file that is saved: the largest that is read, which holds
    // every key at the longest value the reader takes (each value is held to
    // its kind's length, so no file the writer makes can be larger).
    static constexpr qint64 kMaxBytes = kMaxReadBytes;

    // Reads the file into the preferences, or on a first run (no file, or an
    // empty one that a failed first save left) applies the first-run values
    // and creates the file. True when the file was read, or created and
    // saved. A damaged file (larger than kMaxReadBytes, cut off inside a line
    // or before its end line, or not text and holding no key) gives false and the
    // first-run values, with what could be read on top. A text in which no
    // line names a key gives false and the first-run values. A file that
    // cannot be read (or is not a regular file) gives false and the first-run
    // values, and its reason is kept for loadAtStartUp's warning; a fault of
    // the program's own is shown with the reading message.
    static bool loadTXT();
    // loadTXT, and "WARNING: Preferences could not be read." when it fails,
    // with a line saying what becomes of a damaged or unreadable file; when
    // it read the file but dropped values, one warning naming their keys and
    // where the file as it was is kept. The start-up's step.
    static bool loadAtStartUp();
    // The keys whose values the last loadTXT dropped: on a line that gives no
    // value (see above), or outside their domain (longer than their kind
    // takes, not of its form, out of range). Each takes its fixed first-run
    // value or its replacement, or reads as absent; every other key is read.
    static QStringList DroppedKeys();
    // The lines (counted from 1) that the last loadTXT left out as naming no
    // key, the first ten of them; the start-up's warning names them.
    static QList<qsizetype> StrayLines();
    // The keys whose properties hold a value outside their domain (see
    // preferences_file.cpp); reading leaves none.
    static QStringList KeysOutsideTheirDomains();

    // Sets the preferences of every key found in `text`; the keys' own
    // values for absent or malformed keys. `random` serves the keys that
    // draw random values.
    static void parsePRF(const QString& text);
    static void parsePRF(const QString& text, QRandomGenerator& random);

    // The first-run values of the preference table.
    static void setDefaults();
    static void setDefaults(QRandomGenerator& random);

    // Rewrites the whole file from the preferences. `firstRun` is true only
    // from loadTXT's first run, which may create the file; every other save
    // returns false without a message when the file does not exist, or when
    // the start-up could not read it (SaveRefusal then says so). Other
    // failures are shown with the saving message and give false.
    static bool saveTXT(bool firstRun);
    // saveTXT in two halves: the text is taken now, the file written beside
    // the caller; PreferencesSave::Finish waits for it and gives the result.
    static PreferencesSave BeginSave(bool firstRun);
    // saveTXT(false) that returns at once (the OK of the Preferences window
    // and of the custom RGB space dialog): the text is taken now and written
    // on the save thread, after every save begun before it (a damaged file
    // is copied aside there too); `told` runs on the GUI thread with the
    // result once the write has ended (at once when the save was refused
    // before any write), with the message of a failed save, not yet shown,
    // or an empty one when the save was refused without a message.
    static void SaveAside(std::function<void(bool saved, const QString& failure)> told);
    // Waits until every save begun is written (a test; the exit's save
    // waits for those before it on its own). The results of SaveAside are
    // told from the event loop after that.
    static void WaitForSaves();
    // Why the last saveTXT wrote nothing without a message of its own, for
    // its caller's warning; empty otherwise.
    static QString SaveRefusal();

    // The file, designated through the preferences folder; throws
    // PreferencesError when there is no preferences folder.
    static QString FilePath();
    // The text that saveTXT writes.
    static QString FileText();

private:
    friend class PreferencesSave;
    // The file this run's first start could not make (its save failed on
    // the disk, which said why at once), else empty: until a save of it
    // succeeds, every save makes it again, the exit's included, so that the
    // session's settings are not lost once the disk is well again.
    static QString& firstFileUnmade();
};

}  // namespace app
