/*
 * Keeps one shared table of file types and turns them into dialog filter strings. The accessors go
 * through get(), which fills the table if start-up has not yet done so. Joined lists hold pointers
 * into that table rather than copies.
 */
#include "app/file_types.h"

#include <array>

namespace app {

QString FileType::Filter() const {
    // The text type gives "text (*.txt)"; All Files has an empty extension and gives "All Files
    // (*)".
    return name + QStringLiteral(" (") + (extensions.isEmpty() ? QStringLiteral("*") : QLatin1Char('*') + extensions) +
           QLatin1Char(')');
}

QString FileTypeList::Filter() const {
    QStringList parts;
    for (const FileType* t : types)
        parts << t->Filter();
    return parts.join(QStringLiteral(";;"));
}

FileTypeList operator+(const FileType& a, const FileType& b) { return FileTypeList{{&a, &b}}; }

// Only the address of `b` is stored, so the type must outlive the list; the accessors' types do,
// being static.
FileTypeList operator+(FileTypeList a, const FileType& b) {
    a.types.push_back(&b);
    return a;
}

namespace FileTypes {

namespace {

// Each value is a row number in _Initialize(), so both must keep the same order; kCount stays last
// because it sizes the table.
enum Index { kText, kBMP, kJPG, kPNG, kICC, kICM, kAllFiles, kCSV, kTIF, kXML, kCount };

std::array<FileType, kCount>& types() {
    static std::array<FileType, kCount> t;
    return t;
}

const FileType& get(Index i) {
    // The types exist from start-up on; a caller that runs earlier (a test)
    // finds them made on first use.
    if (types()[kText].name.isEmpty())
        _Initialize();
    return types()[i];
}

}  // namespace

void _Initialize() {
    static const struct {
        const char* name;
        const char* ext;
        const char* macType;
    } rows[kCount] = {
        {"text", ".txt", "TEXT"},           {"image/bmp", ".bmp", "BMPf"},      {"image/jpg", ".jpg", "JPEG"},
        {"image/png", ".png", "PNGf"},      {"ICC profile/ICC", ".icc", ".ICC"}, {"ICC profile/ICM", ".icm", ".ICM"},
        {"All Files", "", "????"},          {"text/CSV", ".csv", ".CSV"},       {"image/tif", ".tif", "TIFF"},
        {"XML", ".xml", ".xml"},
    };
    for (int i = 0; i < kCount; ++i) {
        // Filled in place, so references handed out earlier stay valid when this runs again.
        FileType& t = types()[i];
        t.name = QString::fromLatin1(rows[i].name);
        t.extensions = QString::fromLatin1(rows[i].ext);
        t.macType = QString::fromLatin1(rows[i].macType);
        t.macCreator = QStringLiteral("????");
        t.mimeType = QString();
        t.imported = true;
    }
}

const FileType& Text() { return get(kText); }
const FileType& BMP() { return get(kBMP); }
const FileType& JPG() { return get(kJPG); }
const FileType& PNG() { return get(kPNG); }
const FileType& ICC() { return get(kICC); }
const FileType& ICM() { return get(kICM); }
const FileType& AllFiles() { return get(kAllFiles); }
const FileType& CSV() { return get(kCSV); }
const FileType& TIF() { return get(kTIF); }
const FileType& XML() { return get(kXML); }

QString All() {
    // Written out by hand: a name changed in the rows above must be changed here too.
    return QStringLiteral("text;image/bmp;image/jpg;image/png;ICC profile/ICC;ICC profile/ICM;All Files;text/CSV;image/tif;XML");
}

}  // namespace FileTypes

}  // namespace app
