#include "instruments/reading_values.h"

#include "instruments/driver_support.h"

namespace instruments {

QString UnusableReadingText() {
    return QStringLiteral("The instrument's reading is not valid (not a number, negative or out of range).") + kEOL +
           QStringLiteral("The measurement is cancelled!");
}

}  // namespace instruments
