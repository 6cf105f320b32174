#pragma once
// The files of many spectra the load benchmarks read, and the prompts of
// the import answered without a dialog.

#include "io/import/import_prompts.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>
#include <optional>

namespace benchsupport {

// A reflectance file of `n` named spectra of 380..730 nm in 10 nm steps.
inline QByteArray ReflectanceFile(int n) {
    QByteArray t = "CGATS.17\r\nORIGINATOR\t\"bench\"\r\nNUMBER_OF_FIELDS\t38\r\nBEGIN_DATA_FORMAT\r\n"
                   "SAMPLE_ID\tSAMPLE_NAME";
    for (int w = 380; w <= 730; w += 10)
        t += "\tSPECTRAL_NM" + QByteArray::number(w);
    t += "\r\nEND_DATA_FORMAT\r\nNUMBER_OF_SETS\t" + QByteArray::number(n) + "\r\nBEGIN_DATA\r\n";
    for (int i = 0; i < n; ++i) {
        t += QByteArray::number(i + 1) + "\t\"Sample " + QByteArray::number(i + 1) + "\"";
        for (int w = 380; w <= 730; w += 10)
            t += '\t' + QByteArray::number(0.5 + 0.45 * std::sin(w / 60.0 + i * 0.01), 'f', 6);
        t += "\r\n";
    }
    t += "END_DATA\r\n";
    return t;
}

// Writes `bytes` to `path`; false when it cannot.
inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The import's prompts: the open dialog answers `file` (nothing when empty),
// the scale question "No change", a message is kept.
class QuietImportPrompts final : public io::ImportPrompts {
public:
    std::optional<QString> chooseOpenFile(const io::OpenFileRequest&) override {
        if (file.isEmpty())
            return std::nullopt;
        return file;
    }
    io::ScaleAnswer askScale(const io::ScaleQuestion&) override { return io::ScaleAnswer::NoChange; }
    void showMessage(const QString& text) override { last = text; }
    QString file;
    QString last;
};

}  // namespace benchsupport
