#pragma once
// The colours the windows share by meaning, so that one status reads the
// same everywhere: red for what is not measured or failed, green for what is
// measured or passed, the green of a file saved or loaded, the dark green of
// success texts, plain black and white, and the greys of read-only fields
// and empty areas. Colours that only one window's drawing uses stay with it.

#include <QColor>

namespace framework::colours {

inline const QColor kBlack{0x00, 0x00, 0x00};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
// Not measured, failed, out of tolerance.
inline const QColor kRed{0xFF, 0x00, 0x00};
// Measured, passed: the status ovals.
inline const QColor kGreen{0x00, 0xFF, 0x00};
// Success and progress texts.
inline const QColor kDarkGreen{0x00, 0x80, 0x00};
// A file saved or loaded.
inline const QColor kFileGreen{0x00, 0xBF, 0x00};
inline const QColor kYellow{0xFF, 0xFF, 0x00};
inline const QColor kBlue{0x00, 0x00, 0xFF};
// Read-only fields, result areas and empty patches.
inline const QColor kFieldGrey{0xE1, 0xE1, 0xE1};
inline const QColor kSilver{0xC0, 0xC0, 0xC0};

}  // namespace framework::colours
