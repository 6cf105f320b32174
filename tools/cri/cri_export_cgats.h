#pragma once
// The text of one CGATS.17 file per measurement: a header shared by every
// file of a run, then the measurement's data set (the test source's xyY,
// XYZ and spectrum, which io's reader reads back) and its comment blocks
// (test source, reference sources, CIE 13.3, CQS, CRI2012, TM-30, GAI and
// MCRI), each as the export options choose.

#include "tools/cri/cri_export_core.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace tools::cri {

// From "CGATS.17" down to "BEGIN_DATA", every line ended by CR LF.
QString CgatsFileHeader(const ExportOptions& o, const QDateTime& created);

// The data set and the chosen blocks of one measurement: `r` its results,
// `levels` its TM-30-20 design-intent levels, `name` its name in the list.
QString CgatsRowText(const CriResults& r, const std::array<QString, 3>& levels, const QString& name,
                     const ExportOptions& o);

// The blocks one at a time (empty when switched off).
QString CgatsDataSet(const CriResults& r, const QString& name, const ExportOptions& o);
QString CgatsTestSourceBlock(const CriResults& r, const ExportOptions& o);
QString CgatsReferenceBlocks(const CriResults& r, const ExportOptions& o);
QString CgatsCriBlock(const CriResults& r, const ExportOptions& o);
QString CgatsCqsBlock(const CriResults& r, const ExportOptions& o);
QString CgatsCri2012Block(const CriResults& r, const ExportOptions& o);
QString CgatsTm30Block(const CriResults& r, const std::array<QString, 3>& levels, const ExportOptions& o);
QString CgatsGaiBlock(const CriResults& r, const ExportOptions& o);
QString CgatsMcriBlock(const CriResults& r, const ExportOptions& o);

// The names of the ten memory colours of MCRI, in table order.
const QStringList& MemoryColourNames();

}  // namespace tools::cri
