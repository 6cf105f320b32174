#pragma once
// Loads the Munsell test table (tests/fixtures/munsell_hvc_fixture.csv, the
// renotation data in the layout of the colour-deck database's Munsell
// table) into GlobalVariables::HVC_Data and sets the hue-family names.

#include "colour/global_variables.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace munsell_test {

// A table of the given entries (L, a, b, H1, H2, V, C).
inline void LoadTable(const std::vector<std::array<double, 7>>& rows)
{
    namespace gv = GlobalVariables;
    gv::HVC_Data.resize(6, static_cast<int>(rows.size()) - 1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        for (int c = 0; c < 7; ++c) gv::HVC_Data(c, i) = rows[i][c];
    const char* names[] = {"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP"};
    for (int i = 0; i < 10; ++i) gv::HVC_HueName(i) = QString::fromLatin1(names[i]);
}

// Reads a table file (header line, then L,a,b,H1,H2,V,C per line); false
// when the file cannot be opened.
inline bool LoadMunsellFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    std::vector<std::array<double, 7>> rows;
    f.readLine();  // header
    while (!f.atEnd()) {
        const QStringList fields = QString::fromLatin1(f.readLine()).trimmed().split(u',');
        if (fields.size() != 7) continue;
        std::array<double, 7> r{};
        for (int c = 0; c < 7; ++c) r[c] = fields[c].toDouble();
        rows.push_back(r);
    }
    LoadTable(rows);
    return true;
}

// Every slot and pair value a neighbour search leaves, bit for bit, after a
// search that starts from the same marked slots.
inline std::vector<std::uint64_t> SearchOutcome(void (*search)())
{
    namespace gv = GlobalVariables;
    for (int s = 0; s <= 7; ++s)
        for (int c = 0; c <= 7; ++c) gv::HVC_Raw(s, c) = -7777 - s * 8 - c;
    gv::DLxx.fill(-1);
    search();
    std::vector<std::uint64_t> out;
    for (int s = 0; s <= 7; ++s)
        for (int c = 0; c <= 7; ++c) out.push_back(std::bit_cast<std::uint64_t>(gv::HVC_Raw(s, c)));
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 2; ++c) out.push_back(std::bit_cast<std::uint64_t>(gv::DLxx(r, c)));
    return out;
}

#ifdef TESSARA_FIXTURES
inline void LoadMunsellFixture()
{
    if (!LoadMunsellFile(QStringLiteral(TESSARA_FIXTURES "/munsell_hvc_fixture.csv")))
        throw std::runtime_error("Munsell fixture missing");
}
#endif

}  // namespace munsell_test
