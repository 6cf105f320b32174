/*
 * Turns a font name of the program into a ready QFont. A family lookup and a size lookup, both
 * blind to case, feed makeFont, and ProgramFont keeps one shared font in front of it for the plain
 * "System" request. The list of installed families is separate: it comes from Qt's font database,
 * behind a binding that tests can replace.
 */
#include "framework/fonts.h"

#include <QFontDatabase>

namespace framework {

QString InstalledFamily(const QString& name) {
    // Trimmed first, so " Tahoma " still matches; an empty or blank name gets the family of
    // "System".
    const QString n = name.trimmed();
    if (n.isEmpty() || n.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (n.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    if (n.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return n;
}

int DefaultPixelSize(const QString& name) {
    return name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0 ? 11 : 12;
}

namespace {

QFont makeFont(const QString& name, int pixelSize, bool bold, bool italic, bool underline) {
    QFont f(InstalledFamily(name));
    // Zero and negative sizes both mean the default: "SmallSystem" with 0 gives 11 pixels, with 14
    // it gives 14.
    f.setPixelSize(pixelSize > 0 ? pixelSize : DefaultPixelSize(name));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

}  // namespace

QFont ProgramFont(const QString& name, int pixelSize, bool bold, bool italic, bool underline) {
    // Every control starts in the plain "System" font: made once, shared.
    if (pixelSize <= 0 && !bold && !italic && !underline && name == QLatin1String("System")) {
        // Never deleted, so no font destructor runs at program exit; callers get a copy.
        static const QFont* const system = new QFont(makeFont(name, 0, false, false, false));
        return *system;
    }
    return makeFont(name, pixelSize, bold, italic, underline);
}

namespace {

class SystemFonts : public InstalledFonts {
public:
    QStringList Families() override { return QFontDatabase::families(); }
};

}  // namespace

InstalledFonts& InstalledFonts::defaultBinding() {
    static SystemFonts binding;
    return binding;
}

}  // namespace framework
