#pragma once
// The RAL Design window's set-up rule: the measurement conditions an
// instrument delivers (what RAL_MeasCond records) and the reflectance set-up
// it takes (mode and condition, illuminant D65, 10 degree observer), by the
// family chosen in the main window, the connected model and its filter code.
// Text comparisons ignore letter case.

#include "instruments/spectro_reading.h"

#include <QString>

namespace ral {

// "M0", "M2", "M0M1M2" or "M0M1M2M3"; empty for a family that measures no
// reflectance here.
QString MeasCondOf(instruments::SpectroFamily family, const QString& code, const QString& uvFilter);

// The set-up of a reading (and of the Calibrate button).
instruments::SpectroSetting ReflectanceSetting(instruments::SpectroFamily family, const QString& code,
                                               const QString& uvFilter);

// True for the codes of instruments that cannot measure reflective samples,
// and for no instrument.
bool MeasuresNoReflectance(const QString& code);

}  // namespace ral
