#pragma once
// The rows of a menu or a radio set whose choice a preference keeps: what
// each row shows and the word the preference stores for it. A window fills
// its menu from its list and the preferences file holds a stored value to
// the same list.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <span>

namespace menus {

struct Row {
    const char* stored;  // the word the preference keeps
    const char* shown;   // the menu's row
};

// The word a row stores, and the text it shows.
inline QString Word(const Row& row) { return QString::fromLatin1(row.stored); }
inline QString Shown(const Row& row) { return QString::fromLatin1(row.shown); }
// True when `stored` is the word of `row` (letter case ignored, as the
// drivers compare it).
inline bool Stores(const QString& stored, const Row& row) {
    return stored.compare(QLatin1StringView(row.stored), Qt::CaseInsensitive) == 0;
}
// True when `shown` is the text of `row` (letter case ignored).
inline bool Shows(const QString& shown, const Row& row) {
    return shown.compare(QLatin1StringView(row.shown), Qt::CaseInsensitive) == 0;
}

// The rows as a menu shows them.
inline QStringList ShownRows(std::span<const Row> rows) {
    QStringList shown;
    for (const Row& r : rows)
        shown << QString::fromLatin1(r.shown);
    return shown;
}

// The words the preference may keep.
inline QStringList StoredWords(std::span<const Row> rows) {
    QStringList words;
    for (const Row& r : rows)
        words << QString::fromLatin1(r.stored);
    return words;
}

// The row whose word is `stored` (letter case ignored), else `otherwise`.
inline int RowOf(std::span<const Row> rows, const QString& stored, int otherwise) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (Stores(stored, rows[i]))
            return int(i);
    return otherwise;
}

// The word of row `row`, or the empty text outside the rows.
inline QString WordOf(std::span<const Row> rows, int row) {
    return row >= 0 && size_t(row) < rows.size() ? QString::fromLatin1(rows[size_t(row)].stored) : QString();
}

}  // namespace menus
