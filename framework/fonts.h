#pragma once
// The font names the program uses mapped onto the fonts installed with it
// (Liberation, the metric twins of Arial and Courier New, and DejaVu). Sizes
// are in pixels, so that layouts come out the same whatever the display's DPI.

#include "platform/seam.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace framework {

// The installed family for a program font name: "System", "SmallSystem",
// "Arial", "Helvetica" -> "Liberation Sans"; "Tahoma" -> "DejaVu Sans";
// "Courier", "Courier New" -> "Liberation Mono". Other names pass unchanged.
QString InstalledFamily(const QString& programName);

// The default pixel size of a program font: 12 for "System", 11 for
// "SmallSystem", 12 for every other name.
int DefaultPixelSize(const QString& programName);

// A font for a program font name; size 0 is the name's default size.
QFont ProgramFont(const QString& programName, int pixelSize = 0, bool bold = false,
                  bool italic = false, bool underline = false);

// The names of the fonts installed on the system, in the platform's order.
class InstalledFonts {
public:
    virtual ~InstalledFonts() = default;
    virtual QStringList Families() = 0;

    static InstalledFonts& get() { return platform::Seam<InstalledFonts>::get(); }
    static InstalledFonts& defaultBinding();
};

// Test binding: the names in `families`.
class FixedFonts : public InstalledFonts {
public:
    QStringList Families() override { return families; }
    QStringList families;
};

using ScopedFixedFonts = platform::Installed<FixedFonts, InstalledFonts>;

}  // namespace framework
