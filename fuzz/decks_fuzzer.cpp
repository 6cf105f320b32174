// Fuzz target of the colour-deck database "ColorDecks_R2.zvd" as a user may
// copy it in, damaged or edited by another tool. The input is a list of
// edits applied to a copy of the shipped database: rows changed, added or
// deleted with values of any type (bound as parameters, over a fixed list of
// the program's tables and columns), and bytes of the file overwritten. The
// start-up check and the reference loaders then read the copy as a start
// does. Where the start would go on and the input's first byte asks for it
// (one input in eight), the RGB vs RGB window is built and loads its decks
// from the copy; the others stay quick, so that many inputs run a second and
// they may grow long enough to edit many rows.

#include "fuzz/fuzz_support.h"

#include "app/reference_loaders.h"
#include "colour/global_variables.h"
#include "data/colour_decks/colour_decks_file.h"
#include "data/colour_decks/deck_schema.h"
#include "data/colour_decks/sqlite_database.h"
#include "data/shipped_decks_path.h"
#include "framework/instance.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "shell/main_window_host.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <QDir>
#include <QFile>
#include <QVariant>

#include <cstring>
#include <optional>

namespace {

namespace GV = GlobalVariables;

// Reads the input from the front, a byte or a number at a time; zeros
// once it is used up.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    int64_t number() {
        int64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | byte();
        return v;
    }
    QVariant value() {
        switch (byte() % 6) {
        case 0: return QVariant();
        case 1: return QVariant::fromValue<qlonglong>(int8_t(byte()));
        case 2: return QVariant::fromValue<qlonglong>(number());
        case 3: {
            int64_t bits = number();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case 4: return QVariant(double(int16_t(byte() << 8 | byte())) / 16.0);
        default: {
            QByteArray text;
            for (int n = byte() % 24; n > 0; --n)
                text.append(char(byte()));
            return QString::fromUtf8(text);
        }
        }
    }
};

QString table(Input& in) {
    const int t = in.byte() % 12;
    if (t == 0) return QStringLiteral("deckInfo");
    if (t == 1) return QStringLiteral("Munsell_HVC");
    return QStringLiteral("Deck") + QString::number(t - 1);
}

QStringList columnsOf(const QString& t) {
    if (t == QLatin1String("deckInfo")) return decks::DeckInfoColumns();
    if (t == QLatin1String("Munsell_HVC")) return decks::MunsellColumns();
    return decks::DeckChipColumns();
}

void edit(const QString& path, Input& in) {
    std::optional<decks::Database> db = decks::Database::openExisting(path);
    if (!db)
        return;
    for (int steps = 0; in.more() && steps < 16; ++steps) {
        const uint8_t op = in.byte() % 5;
        if (op == 4)
            break;  // the rest of the input overwrites bytes of the file
        const QString t = table(in);
        const QStringList columns = columnsOf(t);
        const QString column = columns.value(in.byte() % columns.size());
        const qlonglong row = in.byte() % 40;
        if (op == 0)
            db->execute(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowID = ?2").arg(t, column),
                        {in.value(), row});
        else if (op == 1)
            db->execute(QStringLiteral("DELETE FROM %1 WHERE rowID = ?1").arg(t), {row});
        else if (op == 2)
            db->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?1)").arg(t, column), {in.value()});
        else
            db->execute(QStringLiteral("UPDATE %1 SET %2 = ?1").arg(t, column), {in.value()});
    }
    db.reset();
    QFile f(path);
    if (!in.more() || !f.open(QIODevice::ReadWrite))
        return;
    const qint64 length = f.size();
    while (in.more() && length > 0) {
        const qint64 offset = (int64_t(in.byte()) << 16 | int64_t(in.byte()) << 8 | in.byte()) % length;
        f.seek(offset);
        const char b = char(in.byte());
        f.write(&b, 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    static platform::Installed<shell::IdleMainWindowHost, shell::MainWindowHost> host;
    static platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    static const QByteArray seed = [] {
        QFile f(QStringLiteral(TESSARA_SHIPPED_DECKS));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    if (seed.isEmpty())
        __builtin_trap();  // the build did not make the shipped database

    const QString folder = p.paths->paths().DocumentsFolder() + "/" + decks::kDocumentsSubFolder;
    QDir().mkpath(folder);
    const QString path = folder + "/" + decks::kColorDecksFileName;
    QFile::remove(path + "-journal");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(seed);
    }
    if (size < 1)
        return 0;
    const bool buildWindow = (data[0] & 7) == 0;
    Input in{data + 1, size - 1};
    edit(path, in);

    GV::resetForTests();
    decks::BusyTimeoutMs = 0;
    (void)decks::OpenDeckFile(path);
    if (!App::runReferenceLoaders() || GV::RealQuit || !buildWindow)
        return 0;
    {
        tools::Window1& w = framework::Instance<tools::Window1>();
        w.loadD2Convert();
    }
    GV::RealQuit = true;
    framework::InstanceTable::DestroyAll();
    QApplication::processEvents();
    framework::WindowList::instance().Clear();
    return 0;
}
