// Damaged lines of the preferences file read through the start-up's step:
// each costs the key it names, whatever the line ends, and nothing else; a
// file cut anywhere is noticed; every value read lies in its key's domain.

#include "app/app_startup.h"
#include "app/preferences_file.h"
#include "colour/global_variables.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace GV = GlobalVariables;
using app::PreferencesFile;

namespace {

class PreferenceLines : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        App::ResetStartupSteps();
    }
    void TearDown() override { GV::resetForTests(); }

    QString folder() const { return paths_.paths().PreferencesFolder() + "/Zelvarin"; }
    QString file() const { return folder() + "/data8.zvp"; }

    void write(const QByteArray& bytes) {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The start-up's step, as main runs it; its messages.
    bool start() {
        GV::resetForTests();
        prompt_.shown.clear();
        return App::Steps().readPreferences();
    }
    QStringList keptFiles() const {
        QStringList kept = QDir(folder()).entryList(QDir::Files);
        kept.removeAll("data8.zvp");
        return kept;
    }

    QTemporaryDir tmp_;
    framework::ScopedPaths paths_{tmp_.path()};
    framework::ScopedScriptedPrompt prompt_;
};

// The values of a file the program wrote, each a key's own.
void setKnownValues() {
    GV::PrefInstrument = "i1Pro 3";
    GV::PrefDisplayType = "CRT";
    GV::PrefCRI_RptManufacturer = "Acme";
    GV::PrefCRI_RptNotes = QString::fromUtf8("Zürich \xe2\x82\xac");
    GV::PrefOpenedWindows = ",CRI,TopWindow";
    GV::PrefOpenWinLeft = ",520,300";
    GV::PrefOpenWinTop = ",273,200";
    GV::DeltaPad = 0.7;
    GV::space1ID = 5;
    GV::ST_GUI_MI = "161312";
    GV::PrefMunsell_RGBin(0) = 7;
    GV::Custom_SpaceCode = "99990101";
    GV::Custom_Illuminant(0) = 0.3127;
    GV::Custom_Illuminant(1) = 0.329;
    GV::Custom_Illuminant(2) = (1 - 0.3127) - 0.329;
    const double primaries[3][2] = {{0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}};
    for (int r = 0; r < 3; ++r) {
        GV::Custom_primaries(r, 0) = primaries[r][0];
        GV::Custom_primaries(r, 1) = primaries[r][1];
        GV::Custom_primaries(r, 2) = (1 - primaries[r][0]) - primaries[r][1];
    }
}

// The key lines of a text as the writer writes them: key -> value text.
QMap<QString, QString> valuesOf(const QString& text) {
    QMap<QString, QString> values;
    for (const QString& line : text.split('\n')) {
        const qsizetype at = line.indexOf(": \"");
        if (at > 0 && line.endsWith('"'))
            values.insert(line.left(at), line.mid(at + 3).chopped(1));
    }
    return values;
}

QByteArray withLineEnds(QByteArray bytes, const char* end) {
    bytes.replace("\n", end);
    return bytes;
}

// Replaces the line of `key` (or inserts `line` before it, or removes it).
QByteArray withLine(QByteArray bytes, const QByteArray& key, const QByteArray& line) {
    const qsizetype at = bytes.indexOf("\n" + key + ": \"") + 1;
    const qsizetype end = bytes.indexOf('\n', at);
    return bytes.replace(at, end - at + (line.isNull() ? 1 : 0), line);
}

const QRegularExpression kDamagedCopy("^data8 \\(damaged \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d\\)\\.zvp$");

}  // namespace

// Each damaged line with each line end: the key it names takes its
// first-run value (or its replacement), a line naming no key is mentioned,
// every other key keeps the value the file gives, the warning names what
// was lost, a copy of the file is kept, and every value is in its domain.
TEST_F(PreferenceLines, ADamagedLineCostsOnlyTheKeyItNames) {
    setKnownValues();
    const QByteArray good = PreferencesFile::FileText().toUtf8();
    const QMap<QString, QString> known = valuesOf(QString::fromUtf8(good));
    GV::resetForTests();
    const QMap<QString, QString> startValues = valuesOf(PreferencesFile::FileText());
    PreferencesFile::setDefaults();
    const QMap<QString, QString> firstRun = valuesOf(PreferencesFile::FileText());

    struct Case {
        const char* name;
        std::function<QByteArray(QByteArray)> damage;
        QStringList dropped;              // keys named in the warning
        QMap<QString, QString> expected;  // values other than the file's
        bool strayLine = false;           // a line that names no key is mentioned
    };
    const QByteArray m = "PrefCRI_RptManufacturer";
    auto line = [](QByteArray key, QByteArray text) {
        return [key, text](QByteArray b) { return withLine(b, key, text); };
    };
    const QString fromFirstRun = "<first run>";
    const QString fromStart = "<start>";
    const std::vector<Case> cases = {
        {"one bad byte", line(m, m + ": \"Ac\xffme\""), {m}, {{m, ""}}},
        {"no blank after the colon", line(m, m + ":\"keepX\""), {m}, {{m, ""}}},
        {"a blank before the colon", line(m, m + " : \"keepX\""), {m}, {{m, ""}}},
        {"no colon", line(m, m + " \"keepX\""), {m}, {{m, ""}}},
        {"two colons", line(m, m + ":: \"keepX\""), {m}, {{m, ""}}},
        {"two blanks", line(m, m + ":  \"keepX\""), {m}, {{m, ""}}},
        {"indented with a blank", line(m, " " + m + ": \"keepX\""), {m}, {{m, ""}}},
        {"indented with a tab", line(m, "\t" + m + ": \"keepX\""), {m}, {{m, ""}}},
        {"text after the closing quote", line(m, m + ": \"keep\" X"), {m}, {{m, ""}}},
        {"no closing quote", line(m, m + ": \"keep"), {m}, {{m, ""}}},
        {"no value at all", line(m, m), {m}, {{m, ""}}},
        {"a key in other letter case", line(m, "prefcri_rptmanufacturer: \"keepX\""), {}, {{m, "keepX"}}},
        {"a longer name", line(m, m + "X: \"keepX\""), {}, {{m, ""}}, true},
        {"a line of text between keys",
         [](QByteArray b) { return b.replace("\nDeltaPad: ", "\nhello there\nDeltaPad: "); },
         {},
         {},
         true},
        // Values of the wrong shape, one for each kind of key.
        {"an Integer that is no number", line("DIMmode", "DIMmode: \"abc\""), {"DIMmode"}, {{"DIMmode", fromFirstRun}}},
        {"an index out of its table", line("space1ID", "space1ID: \"25\""), {"space1ID"}, {{"space1ID", "1"}}},
        {"a Double that is no number", line("DeltaPad", "DeltaPad: \"wide\""), {"DeltaPad"},
         {{"DeltaPad", fromFirstRun}}},
        {"a list of two numbers for three", line("PrefRGBvsRGB_LABsp1", "PrefRGBvsRGB_LABsp1: \"60\t2\""),
         {"PrefRGBvsRGB_LABsp1"}, {{"PrefRGBvsRGB_LABsp1", "50\t1\t1"}}},
        {"a settings string's position out of its list", line("ST_GUI_MI", "ST_GUI_MI: \"180099\""),
         {"ST_GUI_MI"}, {{"ST_GUI_MI", fromFirstRun}}},
        {"four numbers of the primaries", line("Custom_primaries", "Custom_primaries: \"0.64\t0.33\t0.3\t0.6\""),
         {"Custom_primaries"}, {{"Custom_primaries", fromFirstRun}}},
        {"primaries on one line", line("Custom_primaries", "Custom_primaries: \"0.3\t0.3\t0.3\t0.3\t0.3\t0.3\""),
         {"Custom_primaries"}, {{"Custom_primaries", fromFirstRun}}},
        {"primaries outside the diagram", line("Custom_primaries", "Custom_primaries: \"0.64\t0.33\t0.3\t1.2\t0.15\t0.06\""),
         {"Custom_primaries"}, {{"Custom_primaries", fromFirstRun}}},
        {"a white of zeros", line("Custom_Illuminant", "Custom_Illuminant: \"0\t0\""), {"Custom_Illuminant"},
         {{"Custom_Illuminant", fromFirstRun}}},
        {"a white of one number", line("Custom_Illuminant", "Custom_Illuminant: \"0.3127\""), {"Custom_Illuminant"},
         {{"Custom_Illuminant", fromFirstRun}}},
        {"a window that does not exist", line("PrefOpenedWindows", "PrefOpenedWindows: \",CRI,Nowhere\""),
         {"PrefOpenedWindows"}, {{"PrefOpenedWindows", ""}, {"PrefOpenWinLeft", ""}, {"PrefOpenWinTop", ""}}},
        // The layout is one: a list of it outside its domain gives none.
        {"a position that is no number", line("PrefOpenWinLeft", "PrefOpenWinLeft: \",520,abc\""),
         {"PrefOpenWinLeft"}, {{"PrefOpenedWindows", ""}, {"PrefOpenWinLeft", ""}, {"PrefOpenWinTop", ""}}},
        {"a position off every screen", line("PrefOpenWinTop", "PrefOpenWinTop: \",99999,0\""),
         {"PrefOpenWinTop"}, {{"PrefOpenedWindows", ""}, {"PrefOpenWinLeft", ""}, {"PrefOpenWinTop", ""}}},
        {"a control character in a list's element", line("Custom_IllumStr1", "Custom_IllumStr1: \"D\x01\""),
         {"Custom_IllumStr1"}, {{"Custom_IllumStr1", fromFirstRun}}},
        {"the custom space's lines removed",
         [](QByteArray b) {
             for (const char* key : {"Custom_SpaceCode", "Custom_SpaceName", "Custom_primaries", "Custom_gamma",
                                     "Custom_IllumStr1", "Custom_IllumStr2", "Custom_Illuminant"})
                 b = withLine(b, key, QByteArray());
             return b;
         },
         {"Custom_primaries", "Custom_Illuminant"},
         {{"Custom_SpaceCode", fromStart},
          {"Custom_SpaceName", fromStart},
          {"Custom_gamma", fromStart},
          {"Custom_IllumStr1", fromStart},
          {"Custom_IllumStr2", fromStart},
          {"Custom_primaries", fromFirstRun},
          {"Custom_Illuminant", fromFirstRun}}},
    };
    for (const char* end : {"\n", "\r\n", "\r"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (end[0] == '\r' ? end[1] ? " CRLF" : " CR" : " LF"));
            const QByteArray bytes = withLineEnds(c.damage(good), end);
            write(bytes);
            EXPECT_TRUE(start());
            EXPECT_EQ(PreferencesFile::DroppedKeys(), c.dropped);
            EXPECT_EQ(PreferencesFile::StrayLines().size(), c.strayLine ? 1 : 0);
            EXPECT_TRUE(PreferencesFile::KeysOutsideTheirDomains().isEmpty())
                << PreferencesFile::KeysOutsideTheirDomains().join(", ").toStdString();
            if (c.dropped.isEmpty() && !c.strayLine) {
                EXPECT_TRUE(prompt_.texts().isEmpty());
                EXPECT_TRUE(keptFiles().isEmpty());
            } else {
                ASSERT_EQ(prompt_.texts().size(), 1);
                const QString warning = prompt_.texts()[0];
                EXPECT_TRUE(warning.startsWith("WARNING: Some ")) << warning.toStdString();
                for (const QString& key : c.dropped)
                    EXPECT_TRUE(warning.contains(key)) << warning.toStdString();
                if (c.strayLine) {
                    EXPECT_TRUE(warning.contains(QString("Line %1 of the file holds no preference and was left out.")
                                                     .arg(PreferencesFile::StrayLines().value(0))))
                        << warning.toStdString();
                }
                ASSERT_EQ(keptFiles().size(), 1);
                EXPECT_TRUE(kDamagedCopy.match(keptFiles()[0]).hasMatch()) << keptFiles()[0].toStdString();
                QFile kept(folder() + "/" + keptFiles()[0]);
                ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                EXPECT_EQ(kept.readAll(), bytes);
            }
            const QMap<QString, QString> now = valuesOf(PreferencesFile::FileText());
            for (auto k = known.begin(); k != known.end(); ++k) {
                QString expected = c.expected.value(k.key(), k.value());
                if (expected == fromFirstRun)
                    expected = firstRun.value(k.key());
                else if (expected == fromStart)
                    expected = startValues.value(k.key());
                EXPECT_EQ(now.value(k.key()), expected) << k.key().toStdString();
            }
        }
    }
}

// A short file cut at every offset: cut before its end line it is damaged
// (the warning, a copy kept as it was); the keys whose lines were read
// whole keep their values, the others take their first-run values. Cut in
// its last line, or not at all, it reads quietly.
TEST_F(PreferenceLines, AFileCutAnywhereIsNoticed) {
    const QByteArray whole =
        "Tessara version: \"6\"\n"
        "PrefInstrument: \"i1Pro 3\"\n"
        "PrefDisplayType: \"CRT\"\n"
        "space1ID: \"5\"\n"
        "DeltaExtent: \"22\"\n"  // a start value of 0, which no window makes, would be named
        "ST_nFactor: \"1.7\"\n"
        "Custom_primaries: \"0.64\t0.33\t0.21\t0.71\t0.15\t0.06\"\n"  // the first-run space's
        "Custom_Illuminant: \"0.345666841\t0.35848671\"\n"
        " \n"
        "\n";
    struct Key {
        const char* line;
        std::function<bool()> read;  // the property holds the file's value
        std::function<bool()> first; // it holds its first-run value
    };
    const Key keys[] = {
        {"PrefInstrument: \"i1Pro 3\"", [] { return GV::PrefInstrument == "i1Pro 3"; },
         [] { return GV::PrefInstrument.isEmpty(); }},
        {"PrefDisplayType: \"CRT\"", [] { return GV::PrefDisplayType == "CRT"; },
         [] { return GV::PrefDisplayType == "LCD"; }},
        {"space1ID: \"5\"", [] { return GV::space1ID == 5; }, [] { return GV::space1ID == 1; }},
    };
    const qsizetype endLine = whole.indexOf("\n \n") + 2;  // just after the end line's blank
    for (qsizetype n = 1; n <= whole.size(); ++n) {
        const QByteArray cut = whole.left(n);
        SCOPED_TRACE(cut.toStdString());
        write(cut);
        const bool quiet = n >= endLine;
        EXPECT_EQ(start(), quiet);
        if (quiet) {
            EXPECT_TRUE(prompt_.texts().isEmpty());
            EXPECT_TRUE(keptFiles().isEmpty());
        } else {
            ASSERT_EQ(prompt_.texts().size(), 1);
            EXPECT_TRUE(prompt_.texts()[0].startsWith("WARNING: Preferences could not be read.\n"));
            ASSERT_EQ(keptFiles().size(), 1);
            QFile kept(folder() + "/" + keptFiles()[0]);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), cut);
        }
        for (const Key& k : keys) {
            const qsizetype at = whole.indexOf(k.line);
            if (n >= at + qsizetype(qstrlen(k.line)))
                EXPECT_TRUE(k.read()) << k.line;
            else
                EXPECT_TRUE(k.first()) << k.line;
        }
        EXPECT_TRUE(PreferencesFile::KeysOutsideTheirDomains().isEmpty());
    }
}

// What the reader takes the writer writes whole: values of 60,000
// characters in twenty keys are read quietly and written anew, and read
// back the same.
TEST_F(PreferenceLines, TheLongestValuesReadAreWrittenAgain) {
    const QString text(60000, u'x');
    QStringList keys;
    for (const GV::PreferenceEntry& e : GV::PreferenceTable())
        if (e.kind == GV::PrefKind::String && keys.size() < 20 && QByteArray(e.key).startsWith("PrefISO_Rpt"))
            keys << e.key;
    for (const GV::PreferenceEntry& e : GV::PreferenceTable())
        if (e.kind == GV::PrefKind::String && keys.size() < 20 && QByteArray(e.key).startsWith("PrefLastFolder"))
            keys << e.key;
    ASSERT_EQ(keys.size(), 20);
    QByteArray bytes = PreferencesFile::FileText().toUtf8();
    for (const QString& key : keys)
        bytes = withLine(bytes, key.toUtf8(), key.toUtf8() + ": \"" + text.toUtf8() + "\"");
    write(bytes);
    ASSERT_TRUE(start());
    EXPECT_TRUE(prompt_.texts().isEmpty());
    ASSERT_TRUE(PreferencesFile::saveTXT(false));
    EXPECT_TRUE(prompt_.texts().isEmpty());
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QMap<QString, QString> written = valuesOf(QString::fromUtf8(f.readAll()));
    for (const QString& key : keys)
        EXPECT_EQ(written.value(key), text) << key.toStdString();
}

// A file the system cannot look for (a file where its folder would be, or a
// folder that may not be searched, as mode 000 makes it for a plain user):
// one warning with the system's reason, nothing made, and no save replaces
// anything until the next start.
TEST_F(PreferenceLines, AFileTheSystemCannotLookForIsOneWarningWithTheSystemsReason) {
    QDir().mkpath(paths_.paths().PreferencesFolder());
    QFile blocker(folder());  // a file where the folder would be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    GV::resetForTests();
    EXPECT_FALSE(App::Steps().readPreferences());
    const QString name = QDir::toNativeSeparators(file());
    EXPECT_EQ(prompt_.texts(), QStringList({"WARNING: Preferences could not be read.\n< " + name +
                                            " > cannot be read: Not a directory.\nThe first-run settings are used, "
                                            "and < " + name +
                                            " > is left as it is: the settings of this session will not be saved."}));
    EXPECT_FALSE(PreferencesFile::saveTXT(false));
    EXPECT_TRUE(QFileInfo(folder()).isFile());
}
