#include "app/preferences_file.h"

#include "app/preference_domains.h"
#include "app/preference_values.h"
#include "app/preferences_damaged.h"
#include "app/preferences_grammar.h"
#include "app/program_end.h"
#include "colour/global_variables.h"
#include "framework/leftover_sweep.h"
#include "framework/paths.h"
#include "framework/save_journal.h"
#include "framework/text_file.h"
#include "framework/user_prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace app {

using GlobalVariables::FirstRunRule;
using GlobalVariables::PreferenceEntry;
using GlobalVariables::PrefKind;
using GlobalVariables::StringElementRef;
using namespace prefs;

namespace {

// The random source of the first-run values: the one given, or one seeded
// from the system's secure source at its first draw. Most reads draw
// nothing (a file the program wrote holds every value), and seeding cost
// more than the rest of the parse.
class FirstRunRandom final : public Draws {
public:
    FirstRunRandom() = default;
    explicit FirstRunRandom(QRandomGenerator& given) : source_(&given) {}
    FirstRunRandom(const FirstRunRandom&) = delete;
    FirstRunRandom& operator=(const FirstRunRandom&) = delete;

    quint32 bounded(quint32 highest) override {
        if (!source_)
            source_ = &own_.emplace(QRandomGenerator::securelySeeded());
        return source_->bounded(highest);
    }

private:
    QRandomGenerator* source_ = nullptr;
    std::optional<QRandomGenerator> own_;
};

// The first-run values of the preference table.
void firstRunValues(FirstRunRandom& random);

const QString kFolderName = QStringLiteral("Zelvarin");
// The save journal's folder in the program's settings folder.
const QString kJournalName = QStringLiteral("Save journal");
const QString kFileName = QStringLiteral("data8.zvp");

// The file held no key line at all (only blank lines, the version line, or
// lines that name no key): every setting took its first-run value.
bool& heldNoSettings() {
    static bool none = false;
    return none;
}

// There was no file to read (a first run): a first file that could not be
// written has said so itself, and the start adds no warning of a read.
bool& wasFirstRun() {
    static bool first = false;
    return first;
}

// Why the start-up could not read the file, for its warning.
QString& unreadableReason() {
    static QString why;
    return why;
}

// The values the last read found outside their keys' domains: each key
// with the value it had and what it takes, for the start-up's warning.
QStringList& outsideNotes() {
    static QStringList notes;
    return notes;
}

// A value as the warning quotes it: its first characters, with the file's
// escapes for what would break the message's lines.
QString quotedValue(QStringView value) {
    return u'"' + escapedValue(value.left(kShownLength).toString()) +
           (value.size() > kShownLength ? QStringLiteral("...") : QString()) + u'"';
}

QStringList assign(const ScanResult& scanned, FirstRunRandom& random) {
    const auto table = GlobalVariables::PreferenceTable();
    std::vector<bool> dropped(table.size());
    std::vector<Known> known(table.size(), Known::Nothing);
    outsideNotes().clear();
    const auto domains = DomainsInTableOrder();
    for (size_t k = 0; k < table.size(); ++k) {
        const QStringView* value = scanned.values[k] ? &*scanned.values[k] : nullptr;
        const Taken taken = domains[k]->take(table[k], value, scanned.malformed[k], random);
        dropped[k] = taken.dropped;
        known[k] = taken.known;
    }
    // The custom space as read, for the warning should its keys be dropped
    // (which the domains find as they bring it into its domain, with its
    // first-run values).
    const tessara::Array<double, 2> primariesRead = GlobalVariables::Custom_primaries;
    const tessara::Array<double, 1> whiteRead = GlobalVariables::Custom_Illuminant;
    keepToDomains(table, dropped, known);
    std::optional<QString> spaceFault;
    QStringList keys;
    for (size_t k = 0; k < table.size(); ++k) {
        if (!dropped[k])
            continue;
        keys << QString::fromLatin1(table[k].key);
        // A line of the key that is no key line (a character the writer
        // escapes standing as it is, a quote not doubled) is quoted as it
        // stands, with the file's escapes.
        std::optional<QStringView> was = scanned.values[k];
        if (!was)
            if (const QString* malformed = scanned.malformedValue(k))
                was = *malformed;
        const Domain& domain = *domains[k];
        if (!was)
            continue;
        QString spaceNote;
        if (domain.rule().chromaticities) {
            if (!spaceFault)
                spaceFault = CustomSpaceFault(primariesRead, whiteRead);
            if (!spaceFault->isEmpty())
                spaceNote = u' ' + *spaceFault;
        }
        outsideNotes() << QStringLiteral("%1 was %2; it takes %3.")
                                  .arg(QString::fromLatin1(table[k].key), quotedValue(*was), domain.words(table[k])) +
                              spaceNote;
    }
    return keys;
}

}  // namespace

QString PreferencesFile::FilePath() {
    const QString folder = framework::Paths::get().PreferencesFolder();
    if (folder.isEmpty())
        throw PreferencesError(QStringLiteral("The preferences folder is not known."), 0);
    return folder + u'/' + kFolderName + u'/' + kFileName;
}

void PreferencesFile::parsePRF(const QString& text) {
    FirstRunRandom random;
    assign(scan(text), random);
}

void PreferencesFile::parsePRF(const QString& text, QRandomGenerator& given) {
    FirstRunRandom random(given);
    assign(scan(text), random);
}

void PreferencesFile::setDefaults() {
    FirstRunRandom random;
    firstRunValues(random);
}

void PreferencesFile::setDefaults(QRandomGenerator& given) {
    FirstRunRandom random(given);
    firstRunValues(random);
}

namespace {

void firstRunValues(FirstRunRandom& random) {
    const auto table = GlobalVariables::PreferenceTable();
    // Guards look at the values as they were before any first-run value.
    std::vector<bool> apply(table.size());
    std::vector<const PreferenceEntry*> randoms;
    for (size_t k = 0; k < table.size(); ++k) {
        const GlobalVariables::FirstRunDefault& d = table[k].firstRun;
        switch (d.rule) {
        case FirstRunRule::Keep:
            break;
        case FirstRunRule::Always:
            apply[k] = true;
            break;
        case FirstRunRule::Random0to255:
            randoms.push_back(&table[k]);
            break;
        case FirstRunRule::WhenGuardShort: {
            const PreferenceEntry* guard = GlobalVariables::FindPreference(QString::fromLatin1(d.guardKey));
            apply[k] = guard && std::get<QString*>(guard->target)->toUtf8().size() < d.guardBytes;
            break;
        }
        }
    }
    for (size_t k = 0; k < table.size(); ++k)
        if (apply[k])
            assignVariant(table[k], table[k].firstRun.value);
    // Random values are drawn element by element, alternating between the
    // preferences that take them.
    auto arrayOf = [](const PreferenceEntry* e) -> tessara::Array<double, 1>& {
        return *std::get<tessara::Array<double, 1>*>(e->target);
    };
    int most = 0;
    for (const PreferenceEntry* e : randoms)
        most = std::max(most, arrayOf(e).extent());
    for (int i = 0; i < most; ++i)
        for (const PreferenceEntry* e : randoms)
            if (i < arrayOf(e).extent())
                arrayOf(e)(i) = random.bounded(256);
}

}  // namespace

bool PreferencesFile::loadTXT() {
    saveRefusal().clear();
    firstFileUnmade().clear();
    droppedKeys().clear();
    outsideNotes().clear();
    strayLines() = {};
    heldNoSettings() = false;
    wasFirstRun() = false;
    unreadableReason().clear();
    QString path;
    try {
        path = FilePath();
        remember(path, ReadOutcome::Whole);
        const QFileInfo info(path);
        const QString name = QDir::toNativeSeparators(path);
        // A file that cannot be read (the user's file system says why: no
        // permission, a folder in its place) leaves the first-run values in
        // force, and no save replaces it.
        auto unreadable = [&](const QString& why) {
            setDefaults();
            remember(path, ReadOutcome::Unreadable);
            unreadableReason() = why;
            return false;
        };
        // A file the system cannot even look for (a folder on its way that
        // may not be searched, a file in place of a folder) is no first run:
        // it is unreadable, for the system's reason, and nothing is made.
        struct stat looked {};
        const int lookError = ::stat(QFile::encodeName(path).constData(), &looked) == 0 ? 0 : errno;
        if (lookError && lookError != ENOENT)
            return unreadable(QStringLiteral("< %1 > cannot be read: %2.").arg(name, framework::SystemReason(lookError)));
        // An empty file is what a failed first save of an earlier build
        // leaves; it is a first run, like no file at all.
        if (info.exists() && !(info.isFile() && info.size() == 0)) {
            // Only a regular file is opened: a named pipe would block the
            // reader, a device would feed it without end.
            if (!info.isFile())
                return unreadable(notARegularFile(path));
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return unreadable(QStringLiteral("< %1 > cannot be read: %2.").arg(name, file.errorString()));
            // What the file holds, and one byte past the limit at most: a
            // buffer of the limit's size for a file of a few kilobytes would
            // be taken (and given back) at every start.
            QByteArray bytes = file.read(std::min(file.size(), kMaxReadBytes) + 1);
            while (bytes.size() <= kMaxReadBytes && file.error() == QFileDevice::NoError && !file.atEnd()) {
                // The file grew while it was read.
                const QByteArray more = file.read(std::min<qint64>(kMaxReadBytes + 1 - bytes.size(), 1 << 20));
                if (more.isEmpty())
                    break;
                bytes += more;
            }
            if (file.error() != QFileDevice::NoError)
                return unreadable(QStringLiteral("< %1 > cannot be read: %2.").arg(name, file.errorString()));
            file.close();

            const Decoded decoded = decode(bytes, kMaxReadBytes);
            if (decoded.refused) {
                setDefaults();  // damaged: nothing of it is used
                keepAsRead(path);
                return false;
            }
            const ScanResult scanned = scan(decoded.text, decoded.damage);
            const bool notText = !decoded.damage.empty() || decoded.text.contains(QChar(u'\0'));
            FirstRunRandom random;
            if (!scanned.anyKey && !notText && !scanned.cutOff) {
                // A text in which no line names a key: nothing of it can be
                // read, and every setting takes its first-run value. A file
                // that holds more than blank lines and its version line is
                // kept as it was.
                firstRunValues(random);
                heldNoSettings() = true;
                strayLines() = {scanned.strayLines, scanned.strayCount};
                if (scanned.strayCount > 0)
                    keepAsRead(path);
                return false;
            }
            // A file cut off inside a value, or one that is not text and
            // holds no key at all, is damaged as a whole; anything else
            // costs only the keys it touches.
            const bool damaged = scanned.cutOff || (notText && !scanned.anyKey);
            if (damaged)
                firstRunValues(random);  // the first-run values under what could be read
            droppedKeys() = assign(scanned, random);
            strayLines() = {scanned.strayLines, scanned.strayCount};
            // A file with values dropped or lines left out is kept as it
            // was, beside the new one, as one read in part.
            if (damaged || !droppedKeys().isEmpty() || scanned.strayCount > 0)
                keepAsRead(path);
            return !damaged;
        }
        // First run.
        const QString folder = QFileInfo(path).absolutePath();
        std::error_code failed;
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), failed);
        if (failed)
            throw PreferencesError(QStringLiteral("The folder %1 cannot be created: %2.")
                                       .arg(QDir::toNativeSeparators(folder),
                                            QString::fromLocal8Bit(failed.message())),
                                   failed.value());
        setDefaults();
        wasFirstRun() = true;
        return saveTXT(true);
    } catch (const PreferencesError& e) {
        framework::MsgBox(failureMessage("reading", QString::fromStdString(e.what()), e.errorNumber()));
    } catch (const std::exception& e) {
        framework::MsgBox(failureMessage("reading", QString::fromStdString(e.what()), 0));
    }
    return false;
}

bool PreferencesFile::loadAtStartUp() {
    // The run's saves, the first-run file's among them, are noted in the
    // save journal of the program's settings folder, under the run's mark.
    const QString settings = framework::Paths::get().PreferencesFolder();
    framework::SetSaveJournal(settings.isEmpty() ? QString() : settings + u'/' + kFolderName + u'/' + kJournalName);
    const bool read = loadTXT();
    // What the saves and exports of runs that have ended left for good (a
    // kill, a file system without unnamed files) is taken away beside the
    // start-up, which does not wait for it, nor does the end (a folder on a
    // share that does not answer may hold its listing for good): as the
    // save journal records it, in the settings folder, the temporary folder,
    // the folders the user last worked in and every folder the journal
    // notes, whichever it was. The journal's notes are read there too, not
    // before the splash screen.
    QStringList folders{QDir::tempPath()};
    if (!settings.isEmpty())
        folders.prepend(settings + u'/' + kFolderName);
    for (const PreferenceEntry& e : GlobalVariables::PreferenceTable())
        if (e.kind == PrefKind::String && QLatin1StringView(e.key).startsWith(QLatin1StringView("PrefLastFolder")))
            folders << *std::get<QString*>(e.target);
    SweepLeftTemporariesAside(folders, AndJournalled::Yes);
    const ReadState& state = readState();
    const QString name = QDir::toNativeSeparators(state.path);
    // Where the file as it was is kept; a copy that could not be made is
    // said so, with the system's reason (the next save tries again, and
    // leaves the file as it is while it cannot).
    QString kept;
    if (!state.keptAs.isEmpty())
        kept = QStringLiteral("The file as it was is kept as < %1 >.").arg(QDir::toNativeSeparators(state.keptAs));
    else if (state.outcome == ReadOutcome::Damaged)
        kept = QStringLiteral("The file as it was could not be kept beside it: %1").arg(state.keptFailure);
    if (read) {
        if (!droppedKeys().isEmpty())
            framework::MsgBox(QStringLiteral("WARNING: Some preferences could not be read: %1.\n")
                                  .arg(droppedKeys().join(QStringLiteral(", "))) +
                              (outsideNotes().isEmpty() ? QString() : outsideNotes().join(u'\n') + u'\n') +
                              QStringLiteral("They take their first-run values. ") + strayLinesNote() + kept);
        else if (strayLines().count > 0)
            framework::MsgBox(QStringLiteral("WARNING: Some lines of the preferences file could not be read.\n") +
                              strayLinesNote() + kept);
        return true;
    }
    // Nothing was there to read: the first file's failure is told already.
    if (wasFirstRun())
        return false;
    QString warning = QStringLiteral("WARNING: Preferences could not be read.");
    if (heldNoSettings())
        warning += QStringLiteral("\n< %1 > holds no settings: every setting takes its first-run value. ").arg(name) +
                   strayLinesNote() + kept;
    else if (!state.keptAs.isEmpty() || state.outcome == ReadOutcome::Damaged)
        warning += QStringLiteral("\nThe settings that could not be read from < %1 > take their first-run "
                                  "values. ")
                       .arg(name) +
                   strayLinesNote() + kept;
    else if (state.outcome == ReadOutcome::Unreadable)
        warning += u'\n' + unreadableReason() +
                   QStringLiteral("\nThe first-run settings are used, and < %1 > is left as it is: "
                                  "the settings of this session will not be saved.")
                       .arg(name);
    framework::MsgBox(warning.trimmed());
    return false;
}

QStringList PreferencesFile::DroppedKeys() { return droppedKeys(); }

QList<qsizetype> PreferencesFile::StrayLines() {
    return QList<qsizetype>(strayLines().first.begin(), strayLines().first.end());
}

QStringList PreferencesFile::KeysOutsideTheirDomains() {
    QStringList keys;
    for (const PreferenceEntry& e : GlobalVariables::PreferenceTable())
        if (!DomainOf(e).holds(e))
            keys << QString::fromLatin1(e.key);
    return keys;
}

}  // namespace app