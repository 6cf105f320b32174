#pragma once
// The Metamerism Index window's copy menus and clipboard texts, without
// widgets: every menu's captions and every table, built from one snapshot
// of the window (its arrays, the selectors' texts, the status lights and the
// read-outs). The window's handlers take the snapshot, show the captions and
// put the built text on the clipboard once. Lines are joined by "\n"; no text
// ends with a line end.

#include "tools/metamerism/mi_analysis.h"

#include <QString>
#include <QStringList>

#include <array>

namespace mi {

// What the copies read of the window at the moment of a menu or a choice.
struct Snapshot {
    const Results* results = nullptr;
    std::array<QString, 2> illuminant;  // the rows of the reference and test selectors
    QString ciiIlluminant;
    QString formula;                    // the row text of the formula selector
    bool observer2 = false;             // "2 deg." is chosen
    bool m0Enabled = true;              // the "M0" radio is enabled
    int condition = 0;                  // the selected radio, 0 when none is
    std::array<bool, 2> sidePresent{};  // the side's status light is not pure red
    Texts texts;                        // the read-outs as they stand
};

// The placeholder of a menu with nothing to copy; choosing it changes nothing.
inline QString NoDataItem() { return QStringLiteral("(no data to copy)"); }

// Menu and title names of an illuminant row: "Ill-" or "Illuminant-" before
// the single letters A, B, C and E, the row itself otherwise.
QString ShortLabel(const QString& row);
QString TitleLabel(const QString& row);
QString ObserverText(const Snapshot& s);

// The captions of the menus ("-" a separator), by the area's index.
QStringList LabMenu(const Snapshot& s, int area);
QStringList HunterMenu(const Snapshot& s);
QStringList SmiMenu(const Snapshot& s, int area);
QStringList CiiMenu(const Snapshot& s, int label);

// The clipboard text of a chosen caption, dispatched on its fragments.
// The L*a*b*, HunterLab and SMI copies lose their leading blanks, tabs and
// line ends; the CII copies are taken as built.
QString LabCopy(const Snapshot& s, int area, const QString& item);
QString HunterCopy(const Snapshot& s, const QString& item);
QString SmiCopy(const Snapshot& s, int area, const QString& item);
QString CiiCopy(const Snapshot& s, int label, const QString& item);

// The tables that several menus offer.
// The whole metamerism table of the selected condition, or of M0, M1 and M2
// when the item names them; the labels are shortened to "Ill-" on a copy.
QString MI_allDataText(const Snapshot& s, const QString& item, const QString& observer,
                       std::array<QString, 2> labels, int condition);
// The DeltaE*/SMI table of one condition: layout 0 the reference
// illuminant, 1 the test illuminant, 2 the corrected sample.
QString MI_SMIdataTable(const Snapshot& s, int layout, int condition, const QString& observer,
                        const QString& label0, const QString& label1);

// Leading blanks, tabs, CR and LF removed.
QString TrimLeading(const QString& text);

}  // namespace mi
