#include "app/preferences_writer.h"

#include "app/preference_domains.h"
#include "app/preference_values.h"
#include "app/preferences_damaged.h"
#include "app/preferences_file.h"
#include "app/preferences_grammar.h"
#include "colour/global_variables.h"
#include "framework/aside_syncs.h"
#include "framework/ordered_worker.h"
#include "framework/save_queue.h"
#include "framework/text_file.h"
#include "framework/user_prompt.h"
#include "shell/program_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <functional>
#include <future>
#include <memory>
#include <system_error>
#include <utility>

namespace app {

using GlobalVariables::PreferenceEntry;
using GlobalVariables::PrefKind;
using GlobalVariables::StringElementRef;
using namespace prefs;

namespace {

const QString kVersionLine = QStringLiteral("Tessara version: \"") + shell::ProgramVersion() + QLatin1Char('"');

// The writer gives a UTF-16 unit at most 4 bytes (an escaped control
// character; a character outside the BMP takes 4 for its 2 units), and a list
// holds at most 36 numbers of a few dozen characters: every file it writes
// is one the reader reads.
constexpr qsizetype kKeys = 135;
static_assert(kKeys * (64 + 4 + 4 * kMaxTextValue) + 1024 <= PreferencesFile::kMaxBytes);
static_assert(PreferencesFile::kMaxBytes <= PreferencesFile::kMaxReadBytes);

// The thread every save of the file is written on, one save after the
// other in the order they began: a later save never lands under an earlier
// one. It ends with the program, once every save handed to it is written.
framework::OrderedWorker& preferencesWriter() {
    static framework::OrderedWorker worker("prefs writer");
    return worker;
}

// Hands `work` to the preferences' writer; the future tells its end and
// carries what it threw.
std::future<void> postWrite(std::function<void()> work) {
    auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
    std::future<void> done = task->get_future();
    preferencesWriter().Post([task] { (*task)(); });
    return done;
}

}  // namespace

namespace prefs {

QString writtenValueText(const PreferenceEntry& e) {
    const Domain& domain = DomainOf(e);
    if (domain.holds(e))
        return valueText(e);
    auto repaired = [&](auto& property) {
        const auto kept = property;
        domain.bringInto(e);
        QString text = valueText(e);
        property = kept;
        return text;
    };
    switch (e.kind) {
    case PrefKind::String:
        return repaired(*std::get<QString*>(e.target));
    case PrefKind::Integer:
        return repaired(*std::get<int*>(e.target));
    case PrefKind::Double:
        return repaired(*std::get<double*>(e.target));
    case PrefKind::StringElement: {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        return repaired((*ref.array)(ref.index));
    }
    case PrefKind::Doubles:
        return repaired(*std::get<tessara::Array<double, 1>*>(e.target));
    case PrefKind::Integers:
        return repaired(*std::get<tessara::Array<int, 1>*>(e.target));
    case PrefKind::DoubleMatrix:
        return repaired(*std::get<tessara::Array<double, 2>*>(e.target));
    }
    return valueText(e);
}

// `aside`: the first run's file, put in place whole at once and synced on a
// thread of its own, so that the first start never waits for the disk. A
// power loss before that sync may leave the file empty (the next start is a
// first run again) or damaged (read as such: the first-run values it held
// are taken again); nothing the user set is in it yet.
// The warning of a file whole in place whose folder's sync failed (the disk
// may not keep the rename), else nothing.
QString writeWhole(const QString& path, const QByteArray& bytes, bool aside = false) {
    framework::WriteFailure failure;
    if (aside ? framework::WriteFileWholeSyncedAside(path, bytes, &failure)
              : framework::WriteFileWhole(path, bytes, &failure))
        return framework::RenameMayNotLast(failure) ? framework::SaveQueue::NotSettledText(path, failure) : QString();
    if (failure.error)
        throw SystemSaveError(failure.reason);
    throw PreferencesError(failure.reason, int(failure.kind));
}

QString systemSaveMessage(const QString& path, const QString& reason) {
    return QStringLiteral("There was a problem saving the preferences file.\n"
                          "The settings of this session were NOT saved to < %1 >.\n")
               .arg(QDir::toNativeSeparators(path)) +
           reason;
}

}  // namespace prefs

QString PreferencesFile::FileText() {
    Q_ASSERT(GlobalVariables::PreferenceTable().size() == size_t(kKeys));
    // The custom space's white and primaries are brought into their domain
    // together, as the reader brings them, and put back after.
    const auto primaries = GlobalVariables::Custom_primaries;
    const auto white = GlobalVariables::Custom_Illuminant;
    keepCustomSpaceToDomain(*GlobalVariables::FindPreference(u"Custom_primaries"),
                            *GlobalVariables::FindPreference(u"Custom_Illuminant"), [](const PreferenceEntry&) {});
    QString out = kVersionLine + u'\n';
    for (const PreferenceEntry& e : GlobalVariables::PreferenceTable()) {
        out += QLatin1StringView(e.key) + QStringLiteral(": \"") + escapedValue(writtenValueText(e)) +
               QStringLiteral("\"\n");
    }
    out += QStringLiteral(" \n\n");
    GlobalVariables::Custom_primaries = primaries;
    GlobalVariables::Custom_Illuminant = white;
    return out;
}

PreferencesSave PreferencesFile::BeginSave(bool firstRun) {
    saveRefusal().clear();
    PreferencesSave save;
    try {
        save.path_ = FilePath();
        const QString& path = save.path_;
        // Only the first run creates the file, or a later save where the
        // first start could not make it; a file removed while the program
        // runs is not brought back by a save.
        save.creates_ = firstRun || (firstFileUnmade() == path && !QFileInfo::exists(path));
        if (!save.creates_ && !QFileInfo::exists(path)) {
            save.refused_ = true;
            return save;
        }
        const ReadOutcome outcome = outcomeFor(path);
        if (outcome == ReadOutcome::Unreadable) {
            saveRefusal() = QStringLiteral("The preferences file < %1 > could not be read when the program "
                                           "started, so it is left as it is.")
                                .arg(QDir::toNativeSeparators(path));
            save.refused_ = true;
            return save;
        }
        if (framework::IsNotARegularFile(path))
            throw SystemSaveError(notARegularFile(path));
        QByteArray bytes = FileText().toUtf8();
        if (bytes.size() > kMaxBytes)
            throw PreferencesError(QStringLiteral("The preferences take more than %1 bytes.").arg(kMaxBytes),
                                   int(QFileDevice::WriteError));
        // A file read only in part is copied beside it before it is
        // replaced, on the save thread too: the copy of a large file is a
        // write of its own. Should the copy fail, the file is left as it
        // is, and the next save tries again.
        std::shared_ptr<std::atomic<bool>> keepDamaged;
        if (outcome == ReadOutcome::Damaged) {
            keepDamaged = readState().keptBySave;
            save.keptDamaged_ = keepDamaged;
        }
        // The writer touches no shared state: the path and the bytes are its
        // own copies; whether the damaged file is kept is the save thread's
        // own record, as the saves run there one after the other.
        auto unsettled = std::make_shared<QString>();
        save.unsettled_ = unsettled;
        save.write_ = postWrite([path, bytes = std::move(bytes), keepDamaged, firstRun, unsettled] {
            if (keepDamaged && !keepDamaged->load()) {
                QString why;
                if (framework::KeepDamagedFile(path, false, &why).isEmpty())
                    throw SystemSaveError(
                        QStringLiteral("The file as the program found it at the start could not be kept beside it, "
                                       "so it is left as it is: %1")
                            .arg(why));
                keepDamaged->store(true);
            }
            *unsettled = writeWhole(path, bytes, firstRun);
        });
    } catch (...) {
        save.early_ = std::current_exception();
    }
    return save;
}

PreferencesSave::~PreferencesSave() {
    if (write_.valid())
        write_.wait();
}

bool PreferencesSave::Finish(QString* failure) {
    if (refused_)
        return false;
    QString text;
    // A save that was to make the file and did not leaves it to the next one.
    if (creates_)
        PreferencesFile::firstFileUnmade() = path_;
    try {
        if (early_)
            std::rethrow_exception(std::exchange(early_, nullptr));
        if (!write_.valid())
            return false;
        write_.get();
        PreferencesFile::firstFileUnmade().clear();
        // The damaged file is kept beside it now: later saves replace it.
        if (keptDamaged_ && readState().keptBySave == keptDamaged_)
            remember(path_, ReadOutcome::Whole);
        // Saved, but the disk did not confirm the rename: told as a warning,
        // whatever the caller tells of a failure.
        if (unsettled_ && !unsettled_->isEmpty())
            framework::MsgBox(*unsettled_);
        return true;
    } catch (const SystemSaveError& e) {
        text = systemSaveMessage(path_, QString::fromStdString(e.what()));
    } catch (const std::system_error& e) {
        // The system refused the save thread (at its thread limit): said
        // plainly, with the system's reason.
        text = systemSaveMessage(path_, framework::SystemReason(e.code().value()));
    } catch (const PreferencesError& e) {
        text = failureMessage("saving", QString::fromStdString(e.what()), e.errorNumber());
    } catch (const std::exception& e) {
        text = failureMessage("saving", QString::fromStdString(e.what()), 0);
    }
    if (failure)
        *failure = text;
    else
        framework::MsgBox(text);
    return false;
}

bool PreferencesFile::saveTXT(bool firstRun) { return BeginSave(firstRun).Finish(); }

void PreferencesFile::SaveAside(std::function<void(bool saved, const QString& failure)> told) {
    auto save = std::make_shared<PreferencesSave>(BeginSave(false));
    const auto tell = [](PreferencesSave& save, const std::function<void(bool, const QString&)>& told) {
        QString failure;
        const bool saved = save.Finish(told ? &failure : nullptr);
        if (told)
            told(saved, failure);
    };
    if (!save->write_.valid()) {
        // Refused or failed before any write: said at once.
        tell(*save, told);
        return;
    }
    // Once the write has ended (the queue keeps the order), its result is
    // told on the GUI thread, whose event loop never waited for it.
    preferencesWriter().Post([save, told = std::move(told), tell]() mutable {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [save = std::move(save), told = std::move(told), tell] { tell(*save, told); },
            Qt::QueuedConnection);
    });
}

void PreferencesFile::WaitForSaves() { preferencesWriter().Drain(); }

QString PreferencesFile::SaveRefusal() { return saveRefusal(); }

QString& PreferencesFile::firstFileUnmade() {
    static QString unmade;
    return unmade;
}

}  // namespace app
