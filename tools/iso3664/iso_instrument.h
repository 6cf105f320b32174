#pragma once
// How the ISO 3664+ reports name the measuring instrument: the model name
// of an instrument code (the family chosen in the main window for every
// code outside the table); the filter word is instruments::FilterWord. The
// text report's header and the printed reports' instrument line read the
// same tables.

#include <QString>

namespace iso {

// "i1Pro 3 (XRGA)", "i1Pro 3 Plus (XRGA)", "i1Pro 2 (XRGA)", "i1Pro (XRGA)"
// for the i1Pro codes (with or without "NoAmb"); `family` for every other
// code, the empty one included.
QString InstrumentModelName(const QString& code, const QString& family);

// "Measuring instrument: <name> (S/N: <serial>, Filter: <word>)", without the
// filter part for the i1Pro 3 models.
QString InstrumentLine(const QString& code, const QString& filter, const QString& serial, const QString& family);

}  // namespace iso
