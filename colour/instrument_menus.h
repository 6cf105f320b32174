#pragma once
// The rows of the instrument menus whose choice the preferences keep: what
// each row shows and the word the preference stores for it. The windows
// fill their menus from these lists and the preferences file holds a stored
// value to the same list.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <span>

namespace menus {

struct Row {
    const char* stored;  // the word the preference keeps
    const char* shown;   // the menu's row
};

// The Eye-One Display's display types (PrefDisplayType).
inline constexpr Row kDisplayTypes[] = {{"CRT", "CRT"}, {"LCD", "LCD"}};
// The i1Display Pro's display types (Prefi1D3_DisplayType).
inline constexpr Row kI1d3DisplayTypes[] = {{"CRT", "CRT"}, {"LCD", "LCD"}, {"BURST", "PLASMA/CRT (Burst mode)"}};
// The display colorimeters' measurement speed (PrefMeasurements).
inline constexpr Row kMeasurementSpeeds[] = {{"PRECISION", "SLOW (more precise)"}, {"SPEED", "FAST"}};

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
        if (stored.compare(QLatin1StringView(rows[i].stored), Qt::CaseInsensitive) == 0)
            return int(i);
    return otherwise;
}

// The word of row `row`, or the empty text outside the rows.
inline QString WordOf(std::span<const Row> rows, int row) {
    return row >= 0 && size_t(row) < rows.size() ? QString::fromLatin1(rows[size_t(row)].stored) : QString();
}

}  // namespace menus
