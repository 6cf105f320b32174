// Fuzz target of the save journal's reader (framework::JournalledFolders),
// which every start runs over the notes in the settings folder: files any
// program, a kill in the middle of a note or a damaged disk may have left
// there, whose folders the start then sweeps. The input lays out the
// journal's folder, one entry after another: a control byte, a length of
// two bytes (little-endian, at most 8,192) and that many bytes. The control
// byte's low two bits make the entry a note ("<n>.folder"), a hidden note
// (".<n>.folder"), a file of another name ("<n>.note") or a folder named as
// a note; bit 2 makes a note a link to a file outside the journal that
// holds the bytes. "$HOME" in the bytes is written as the fuzzer's own
// home folder, so that notes name folders that are there.
//
// What must hold: the reader gives exactly the folders of the notes whose
// first 8,193 bytes up to their first NUL (a note holds its folder, a NUL
// and its volume's root), read as UTF-8, are an absolute path (a file of
// another name and a folder give none), each once; and the sweep
// of a folder it gives, done as the start does it, leaves a file of another
// program there untouched, and a temporary file of the run's own (a save
// under way) too.

#include "framework/leftover_sweep.h"
#include "framework/save_journal.h"
#include "framework/temporary_names.h"
#include "fuzz/fuzz_support.h"


#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

struct Entry {
    int kind = 0;  // 0 note, 1 hidden note, 2 another name, 3 a folder
    bool link = false;
    QByteArray bytes;
};

std::vector<Entry> entriesOf(const uint8_t* data, size_t size) {
    std::vector<Entry> entries;
    size_t at = 0;
    while (at < size && entries.size() < 64) {
        Entry e;
        e.kind = data[at] & 3;
        e.link = (data[at] & 4) != 0;
        ++at;
        size_t length = 0;
        if (at < size)
            length = data[at++];
        if (at < size)
            length |= size_t(data[at++]) << 8;
        length = std::min({length, size_t(8192), size - at});
        e.bytes = QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(length));
        at += length;
        entries.push_back(std::move(e));
    }
    return entries;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    const QString journal = p.home->path() + QStringLiteral("/journal");
    const QString outside = p.home->path() + QStringLiteral("/outside");
    QDir(journal).removeRecursively();
    QDir(outside).removeRecursively();
    if (!QDir().mkpath(journal) || !QDir().mkpath(outside))
        __builtin_trap();

    const QByteArray homeBytes = QFile::encodeName(p.home->path());
    QSet<QString> expected;
    const std::vector<Entry> entries = entriesOf(data, size);
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry e = entries[i];
        e.bytes.replace("$HOME", homeBytes);
        const QString n = QString::number(i);
        const QString name = e.kind == 1 ? u'.' + n + QStringLiteral(".folder")
                             : e.kind == 2 ? n + QStringLiteral(".note")
                                           : n + QStringLiteral(".folder");
        const QString path = QDir(journal).filePath(name);
        if (e.kind == 3) {
            if (!QDir().mkpath(path))
                __builtin_trap();
            continue;
        }
        if (e.link) {
            const QString held = QDir(outside).filePath(n);
            if (!write(held, e.bytes) || !QFile::link(held, path))
                __builtin_trap();
        } else if (!write(path, e.bytes)) {
            __builtin_trap();
        }
        const QByteArray held = e.bytes.left(8193);
        const qsizetype nul = held.indexOf('\0');
        const QString folder = QString::fromUtf8(nul < 0 ? held : held.left(nul));
        if (e.kind != 2 && QDir::isAbsolutePath(folder))
            expected.insert(folder);
    }

    const QString before = framework::SetSaveJournal(journal);
    const QStringList folders = framework::JournalledFolders();
    if (QSet<QString>(folders.begin(), folders.end()) != expected || folders.size() != expected.size())
        __builtin_trap();  // a note dropped, a folder made up, or one given twice

    // The start sweeps every folder the journal gives; here only those in
    // the fuzzer's own home, with a file of another program and one of the
    // run's own saves in each that exists.
    const QString home = QDir::cleanPath(p.home->path()) + u'/';
    for (const QString& folder : folders) {
        const QString clean = QDir::cleanPath(folder);
        if (!clean.startsWith(home) || !QFileInfo(clean).isDir())
            continue;
        const QString other = QDir(clean).filePath(QStringLiteral("another program's.txt"));
        const QString left = QDir(clean).filePath(framework::RandomSaveTemporaryName(QStringLiteral("r.png")));
        const bool made = write(other, "kept") && write(left, "left");
        framework::RemoveLeftTemporaries(folder);
        if (made && (!QFile::exists(other) || !QFile::exists(left)))
            __builtin_trap();
        QFile::remove(other);
        QFile::remove(left);
    }
    framework::SetSaveJournal(before);
    return 0;
}
