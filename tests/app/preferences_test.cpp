#include "app/preference_rules.h"
#include "app/preference_values.h"
#include "app/preferences_file.h"
#include "app/program_end.h"
#include "app/reference_loaders.h"
#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "framework/file_dialogs.h"
#include "framework/paths.h"
#include "framework/save_journal.h"
#include "framework/save_queue.h"
#include "framework/unnamed_temporary.h"
#include "framework/user_prompt.h"
#include "framework/whole_file_writer.h"
#include "shell/report_save.h"
#include "tests/app/preference_values_in.h"
#include "tests/support/read_file.h"
#include "tests/support/rgb_columns.h"
#include "tests/support/write_failures.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/file.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <ostream>

// Readable failure output for Qt texts.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace GV = GlobalVariables;
using app::PreferencesFile;
using GV::PrefKind;

namespace {


// A save the system refused: said plainly, with its reason on the last line.
QString systemSaveFailure(const QString& file, int error) {
    return "There was a problem saving the preferences file.\nThe settings of this session were NOT saved to < " +
           QDir::toNativeSeparators(file) + " >.\n" + qt_error_string(error);
}
const QString kWarning = "WARNING: Preferences could not be read.";

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray fixture(const char* name) {
    return readBytes(QStringLiteral(TESSARA_FIXTURES "/preferences/") + name);
}

using prefs_test::valueIn;

// Lets a test's writes to files stop at `bytes`, the way a full disk stops
// them: the write that crosses the limit is cut short and the next fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

class Preferences : public ::testing::Test {
protected:
    void SetUp() override { GV::resetForTests(); }
    void TearDown() override { GV::resetForTests(); }

    QString folder() const { return paths_.paths().PreferencesFolder() + "/Zelvarin"; }
    QString file() const { return folder() + "/data8.zvp"; }
    // `file` with `lines` in place of their keys' lines.
    static QByteArray withLines(QByteArray file, const QStringList& lines) {
        for (const QString& line : lines) {
            const QByteArray k = line.section(':', 0, 0).toUtf8();
            const qsizetype at = file.indexOf("\n" + k + ": \"") + 1;
            file.replace(at, file.indexOf('\n', at) - at, line.toUtf8());
        }
        return file;
    }
    // Starts up from `bytes` as the file, the prompts shown until then
    // forgotten; true when it read.
    bool startFrom(const QByteArray& bytes) {
        QDir(folder()).removeRecursively();
        writeBytes(file(), bytes);
        GV::resetForTests();
        prompt_.shown.clear();
        return app::PreferencesFile::loadAtStartUp();
    }
    bool startWith(const QByteArray& firstRun, const QStringList& lines) {
        return startFrom(withLines(firstRun, lines));
    }

    QTemporaryDir tmp_;
    framework::ScopedPaths paths_{tmp_.path()};
    framework::ScopedScriptedPrompt prompt_;
};

// Gives every preference a value of its own that no first-run value or
// start value has: texts with the characters the line form is sensitive to,
// numbers that need every digit, lists of the written length.
void fillEveryPreference() {
    const QMap<QString, QString> positions = {{"ST_GUI_D", "41011121011101"},
                                              {"ST_GUI_Graph", "712145"},
                                              {"ST_GUI_ISO", "211093051011200207"},
                                              {"ST_GUI_MI", "161312"},
                                              {"ST_GUI_Wh", "2"}};
    int k = 0;
    for (const GV::PreferenceEntry& e : GV::PreferenceTable()) {
        ++k;
        const QString key = e.key;
        const app::PreferenceRule* rule = app::FindPreferenceRule(key);
        switch (e.kind) {
        case PrefKind::String:
            *std::get<QString*>(e.target) =
                positions.value(key, QString("%1 \"quoted\"\ttab\nST_GUI_MI: \"999999\"\r\nZürich %2 \"")
                                         .arg(key)
                                         .arg(k));
            if (key == "PrefOpenedWindows")
                GV::PrefOpenedWindows = ",Munsell,CRI,TopWindow";
            if (key == "PrefOpenWinLeft" || key == "PrefOpenWinTop")
                *std::get<QString*>(e.target) = QString(",-%1,0,999999").arg(k);
            if (key == "Custom_SpaceCode")
                GV::Custom_SpaceCode = "99990101";
            break;
        case PrefKind::StringElement: {
            auto ref = std::get<GV::StringElementRef>(e.target);
            (*ref.array)(ref.index) = QString("%1, \"D\" \t %2").arg(key).arg(k);
            break;
        }
        case PrefKind::Integer:
            *std::get<int*>(e.target) = rule && rule->ranged ? rule->min + k % (rule->max - rule->min + 1)
                                                             : (k % 2 ? -1 : 1) * (1000 + k);
            break;
        case PrefKind::Double:
            *std::get<double*>(e.target) =
                rule && rule->rangedNumber ? rule->low + std::fmod(k + k / 3.0, rule->high - rule->low) : k + k / 3.0;
            break;
        case PrefKind::Integers: {
            auto& a = *std::get<GV::Array<int, 1>*>(e.target);
            for (int i = 0; i <= a.ubound(); ++i)
                a(i) = -k * 10 - i;
            break;
        }
        case PrefKind::Doubles: {
            auto& a = *std::get<GV::Array<double, 1>*>(e.target);
            if (key == "Wh_UVfilter")
                a.resize(35);
            for (int i = 0; i <= a.ubound(); ++i)
                a(i) = (i % 3 == 1 ? -1 : 1) * (k + i / 7.0) * (i == 5 ? 1e-9 : i == 6 ? 1e18 : 1);
            if (key == "Custom_Illuminant") {  // a white inside the diagram
                a(0) = 0.31 + k / 1e5;
                a(1) = 0.33 + 1 / 3e3;
                a(2) = (1 - a(0)) - a(1);
            }
            break;
        }
        case PrefKind::DoubleMatrix: {
            auto& m = *std::get<GV::Array<double, 2>*>(e.target);
            const double xy[3][2] = {{0.64, 0.33}, {0.3, 0.6}, {0.15, 0.06}};  // primaries of a space
            for (int r = 0; r <= m.ubound(0); ++r) {
                m(r, 0) = xy[r][0] + k / 1e5;
                m(r, 1) = xy[r][1] + 1 / 3e3;
                m(r, 2) = (1 - m(r, 0)) - m(r, 1);
            }
            break;
        }
        }
    }
}

TEST(PreferenceRules, EveryListHasALayoutAndEveryRuleAKey) {
    for (const GV::PreferenceEntry& e : GV::PreferenceTable()) {
        const bool isList = e.kind == PrefKind::Doubles || e.kind == PrefKind::Integers ||
                            e.kind == PrefKind::DoubleMatrix;
        const app::PreferenceRule* rule = app::FindPreferenceRule(e.key);
        EXPECT_EQ(isList, rule && rule->layout != app::ListLayout::None) << e.key;
    }
    for (const app::PreferenceRule& r : app::PreferenceRules()) {
        const GV::PreferenceEntry* e = GV::FindPreference(QString::fromLatin1(r.key));
        ASSERT_NE(e, nullptr) << r.key;
        if (r.ranged) {
            EXPECT_EQ(e->kind, PrefKind::Integer) << r.key;
        }
        if (!r.positions.empty()) {
            EXPECT_EQ(e->kind, PrefKind::String) << r.key;
        }
        // A list's own replacement lies in its ranges, and so do the zeros
        // the writer falls back on.
        if (!r.elementRanges.isEmpty()) {
            EXPECT_TRUE(r.elementRanges.size() == 1 || r.elementRanges.size() == r.fields) << r.key;
            if (r.fallback == app::Fallback::Values) {
                EXPECT_TRUE(app::ElementsInRanges(r, r.values)) << r.key;
            }
            EXPECT_TRUE(app::ElementsInRanges(r, QList<double>(r.fields, 0.0))) << r.key;
        }
    }
    // The chroma range is the largest family's chroma.
    double largest = 0;
    for (const char* family : {"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP"})
        largest = std::max(largest, ::Munsell::ChromaMax(QString::fromLatin1(family)));
    EXPECT_EQ(largest, inputs::kMunsellChroma.high);
}

TEST_F(Preferences, FirstRunCreatesTheFileWithTheDefaults) {
    for (bool folderThere : {false, true}) {
        SCOPED_TRACE(folderThere);
        GV::resetForTests();
        QDir(folder()).removeRecursively();
        if (folderThere)
            QDir().mkpath(folder());

        ASSERT_TRUE(PreferencesFile::loadTXT());
        EXPECT_TRUE(prompt_.texts().isEmpty());
        const QString text = QString::fromUtf8(readBytes(file()));
        EXPECT_EQ(text, PreferencesFile::FileText());

        const QStringList lines = text.split('\n');
        ASSERT_EQ(lines.size(), 1 + 135 + 2 + 1);  // the text ends with a line end
        EXPECT_EQ(lines[0], "Tessara version: \"6.0.7 b407\"");
        const auto table = GV::PreferenceTable();
        for (int i = 0; i < 135; ++i)
            EXPECT_TRUE(lines[i + 1].startsWith(QString(table[i].key) + ": \"")) << lines[i + 1];
        EXPECT_EQ(lines[136], " ");
        EXPECT_EQ(lines[137], "");

        const QList<QPair<QString, QString>> expected = {
            {"PrefInstrument", ""},
            {"PrefDisplayType", "LCD"},
            {"PrefMeasurements", "PRECISION"},
            {"DeltaPad", "0.2"},
            {"DeltaExtent", "22"},
            {"gammaMode", "1"},
            {"LChBorderMode", "1"},
            {"printMode", "1"},
            {"space1ID", "1"},
            {"space2ID", "22"},
            {"PrefMeasModeSp1", "Reflectance"},
            {"PrefMeasModeSp2", "Reflectance"},
            {"PrefRGBvsRGB_LABsp1", "0\t0\t0"},
            {"PrefRGBvsRGB_CAT", "CIECAT02"},  // the adaptation used for any other text
            {"Custom_SpaceCode", "99020101"},
            {"Custom_SpaceName", "Adobe D50 g18"},
            {"Custom_primaries", "0.64\t0.33\t0.21\t0.71\t0.15\t0.06"},
            {"Custom_gamma", "0\t0\t0\t0\t0.555556"},
            {"Custom_IllumStr1", "D50"},
            {"Custom_IllumStr2", "Daylight, used for Color Rendering, 5000 K *"},
            {"Custom_Illuminant", "0.345666841\t0.35848671"},
            {"PrefMunsell_RGBin", "0\t0\t0"},
            {"PrefMunsell_DeltaFormula", "CIEDE2000"},
            {"PrefCRI_TunePeriod", "0"},
            {"ST_GUI_D", "03001001000000"},
            {"ST_nFactor", "1.7"},
            {"ST_GUI_Graph", "203001"},
            {"ST_GUI_ISO", "312060120601206009"},
            {"ST_GUI_MI", "110003"},
            {"ST_GUI_Wh", "0"},
            {"PrefISO_GridSelect", "0"},
            {"Wh_UVfilter", ""},
            {"PrefLastFolderSaveUVfilter", ""},
        };
        for (const auto& [key, value] : expected)
            EXPECT_EQ(valueIn(text, key), value) << key.toStdString();
        for (const char* key : {"PrefRGBvsRGB_RGBsp1", "PrefRGBvsRGB_RGBsp2"}) {
            const QStringList rgb = valueIn(text, key).split('\t');
            ASSERT_EQ(rgb.size(), 3) << key;
            for (const QString& c : rgb) {
                bool ok = false;
                const int v = c.toInt(&ok);
                EXPECT_TRUE(ok && v >= 0 && v <= 255) << key << " " << c.toStdString();
            }
        }
    }
}

TEST_F(Preferences, FirstRunDrawsTheRandomTripletsAlternately) {
    QRandomGenerator a(42), b(42);
    PreferencesFile::setDefaults(a);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GV::PrefRGBvsRGB_RGBsp1(i), b.bounded(256)) << i;
        EXPECT_EQ(GV::PrefRGBvsRGB_RGBsp2(i), b.bounded(256)) << i;
    }
}

TEST_F(Preferences, FirstRunKeepsLongEnoughStringsAndTheirCompanions) {
    GV::Custom_SpaceCode = "05NANANA";
    GV::ST_GUI_D = "41011121011101";
    GV::ST_nFactor = 3.5;
    GV::ST_GUI_Wh = "2";
    PreferencesFile::setDefaults();
    EXPECT_EQ(GV::Custom_SpaceCode, "05NANANA");
    EXPECT_EQ(GV::Custom_SpaceName, "");
    EXPECT_EQ(GV::Custom_gamma(4), 0);
    EXPECT_EQ(GV::ST_GUI_D, "41011121011101");
    EXPECT_EQ(GV::ST_nFactor, 3.5);
    EXPECT_EQ(GV::ST_GUI_Wh, "2");
    EXPECT_EQ(GV::ST_GUI_MI, "110003");
}

TEST_F(Preferences, EveryKeyRoundTrips) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    fillEveryPreference();
    const QString written = PreferencesFile::FileText();
    const QString lastFolder = GV::PrefLastFolderSaveCRI;
    ASSERT_TRUE(PreferencesFile::saveTXT(false));

    GV::resetForTests();
    ASSERT_NE(PreferencesFile::FileText(), written);
    ASSERT_TRUE(PreferencesFile::loadTXT());
    EXPECT_TRUE(prompt_.texts().isEmpty());

    EXPECT_EQ(PreferencesFile::FileText(), written);
    // Values the line form is sensitive to come back as they were.
    EXPECT_EQ(GV::PrefLastFolderSaveCRI, lastFolder);
    EXPECT_TRUE(GV::PrefCRI_RptNotes.contains("\"quoted\"\ttab\nST_GUI_MI: \"999999\"\r\n"));
    EXPECT_TRUE(GV::PrefCRI_RptNotes.endsWith('"'));
    EXPECT_EQ(GV::ST_GUI_MI, "161312");
    EXPECT_EQ(GV::Wh_UVfilter.extent(), 36);
    EXPECT_EQ(GV::Custom_primaries(2, 2), (1 - GV::Custom_primaries(2, 0)) - GV::Custom_primaries(2, 1));
}

// Whatever a text preference holds, the file written keeps every value to
// its own line, and reading it gives every key's value back as it was; what
// no file could give back whole (a text longer than a value may be, a lone
// surrogate) is written as its first-run value, and reads back as that.
TEST_F(Preferences, EveryByteClassReadsBackAsItWasWritten) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    controls += QChar(0x7F);
    struct Case {
        const char* key;
        QString value;
        std::optional<QString> back;  // what reading gives, where it is not the value
    };
    const QString longest(64 * 1024, u'w');
    const Case cases[] = {
        {"Custom_SpaceName", QString("LC") + QChar(0) + "D", {}},           // a NUL
        {"Wh_filterName", "PRE\"CISION", {}},                                 // a lone quote
        {"PrefCRI_RptModel", "\"", {}},                                       // a quote alone
        {"PrefCRI_RptManufacturer", "unclosed \"", {}},                       // a quote at the end
        {"PrefCRI_RptNotes", "one\ntwo\r\nthree\rfour\n", {}},                // line breaks
        {"PrefISO_RptUserName", controls, {}},                                // every control character
        {"PrefISO_RptCustomer", "\"#0A \"\"#41 #0A", {}},                     // the escapes' own text
        {"PrefISO_RptLocation", QString::fromUtf8("Zürich \xef\xbf\xbd \xf0\x9f\x8e\xa8 \xe2\x80\xa8"), {}},
        {"PrefISO_RptMonitor", longest, {}},                                  // the longest value
        {"PrefISO_RptOS", longest + "w", QString()},                                 // too long: no first-run value
        {"Custom_IllumStr1", longest + "w", QString("D50")},                           // too long: its first-run value
        {"PrefISO_RptProfile", QString("a") + QChar(0xD800) + "b", QString()},       // a lone surrogate
        {"Custom_IllumStr2", QString("D") + QChar(0) + "\n\"", {}},           // a list's element
    };
    for (const Case& c : cases) {
        const GV::PreferenceEntry* e = GV::FindPreference(QString(c.key));
        ASSERT_NE(e, nullptr) << c.key;
        if (e->kind == PrefKind::StringElement) {
            const auto ref = std::get<GV::StringElementRef>(e->target);
            (*ref.array)(ref.index) = c.value;
        } else {
            *std::get<QString*>(e->target) = c.value;
        }
    }
    const QString written = PreferencesFile::FileText();
    ASSERT_TRUE(PreferencesFile::saveTXT(false));
    const QByteArray bytes = readBytes(file());
    // The version line, a line per key, the blank line and the empty one.
    EXPECT_EQ(bytes.count('\n'), qsizetype(GV::PreferenceTable().size()) + 3);
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_FALSE(bytes.contains('\0'));

    GV::resetForTests();
    ASSERT_TRUE(PreferencesFile::loadAtStartUp());
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
    EXPECT_TRUE(PreferencesFile::DroppedKeys().isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const GV::PreferenceEntry* e = GV::FindPreference(QString(c.key));
        const QString read = e->kind == PrefKind::StringElement
                                 ? (*std::get<GV::StringElementRef>(e->target).array)(
                                       std::get<GV::StringElementRef>(e->target).index)
                                 : *std::get<QString*>(e->target);
        EXPECT_EQ(read, c.back.value_or(c.value));
    }
    // Every other key as well: what is read writes the same file again.
    EXPECT_EQ(PreferencesFile::FileText(), written);
}

TEST_F(Preferences, AFileOfAnotherBuildReads) {
    writeBytes(file(), fixture("other_build.zvp"));
    GV::space2ID = 7;
    ASSERT_TRUE(PreferencesFile::loadTXT());
    EXPECT_EQ(GV::PrefDisplayType, "CRT");
    EXPECT_EQ(GV::PrefInstrument, "i1Pro 3");  // key in lower case
    // A value never runs past its line: one that went on over three lines
    // (a line starting with a key among them) costs its own key alone.
    // A key line without the blank after the colon is no key line; the
    // fixture has no primaries, no hue search extent and no n factor, which take
    // their first-run values (their start values are none the windows make).
    EXPECT_EQ(GV::PrefISO_RptUserName, "");
    EXPECT_EQ(PreferencesFile::DroppedKeys(),
              (QStringList{"DeltaExtent", "PrefMeasModeSp1", "Custom_primaries", "ST_nFactor", "PrefISO_RptUserName"}));
    EXPECT_EQ(PreferencesFile::StrayLines(), QList<qsizetype>{6});  // the value's last line
    EXPECT_EQ(GV::ST_GUI_MI, "161312");
    EXPECT_EQ(GV::space1ID, 5);
    EXPECT_EQ(GV::space2ID, 22);  // absent
    EXPECT_EQ(GV::DeltaPad, 0.3);
    EXPECT_EQ(GV::PrefMeasModeSp1, "Reflectance");
    EXPECT_EQ(GV::Custom_primaries(1, 1), 0.71);
    EXPECT_EQ(GV::PrefLastFolderOpenCRI, "C:\\");
    EXPECT_EQ(GV::Custom_Illuminant(2), (1 - 0.3127) - 0.329);
    EXPECT_EQ(GV::PrefMeasurements, "");            // absent, no first-run values
    EXPECT_EQ(GV::PrefRGBvsRGB_LABsp2(1), -1);      // absent list: its fallback
    EXPECT_EQ(readBytes(file()), fixture("other_build.zvp"));  // not rewritten at start-up
}

TEST_F(Preferences, KeysCountOnlyAtTheStartOfALine) {
    PreferencesFile::parsePRF(
        "PrefCRI_RptNotes: \"mind ST_GUI_MI: \"\n"
        "Custom_SpaceName: \"x\"   PrefCRI_RptModel: \"y\"\n"
        "PrefCRI_RptManufacturer: \"z\"  \n"
        "  ST_GUI_Graph: \"512145\"\n"
        "ST_GUI_MI: \"161312\"\n"
        "ST_GUI_MI: \"010000\"\n");
    EXPECT_EQ(GV::PrefCRI_RptNotes, "mind ST_GUI_MI: ");
    EXPECT_EQ(GV::ST_GUI_MI, "161312");  // the first line of a key wins
    EXPECT_EQ(GV::Custom_SpaceName, "Adobe D50 g18");  // a lone quote after the value: its first-run value
    EXPECT_EQ(GV::PrefCRI_RptManufacturer, "z");  // blanks after it are no harm
    EXPECT_EQ(GV::PrefCRI_RptModel, "");
    EXPECT_EQ(GV::ST_GUI_Graph, "203001");  // an indented line: its key's first-run value
}

// Integers and numbers read strictly: a value that is not exactly a number
// of its kind, or lies outside the range its window or dialog gives it,
// takes the key's first-run value (its start value where it has none) and
// is named; the boundaries themselves are kept.
TEST_F(Preferences, ScalarValuesReadStrictlyAndOutOfDomainValuesAreNamed) {
    struct Case {
        const char* key;
        const char* value;
        double expected;
        bool named;
    };
    const Case cases[] = {
        // Integers: whole decimal numbers of the type, nothing around them,
        // of the key's domain (a radio set's two members, a window's size).
        {"Pref_Interpolation", "1", 1, false},
        {"Pref_Interpolation", "800", 0, true},
        {"SM_WinHsize", "32767", 32767, false},
        {"SM_WinHsize", "32768", 0, true},
        {"SM_WinHsize", "-1", 0, true},
        {"Pref_Interpolation", "2147483648", 0, true},                // overflow
        {"Pref_Interpolation", "12345678901234567890123", 0, true},   // 23 digits
        {"PrefSpyder5_CalSource", "6", 6, false},
        {"PrefSpyder5_CalSource", "5", 0, true},
        {"PrefFC_Observer", "10", 10, false},
        {"PrefFC_Observer", "3", 0, true},
        {"PrefISO_TargetDiam", "1e308", 0, true},
        {"PrefISO_MonitorWidth", "12x", 0, true},                     // trailing junk
        {"PrefISO_MonitorWidth", "12.5", 0, true},
        {"PrefISO_MonitorWidth", "1,5", 0, true},
        {"PrefISO_MonitorWidth", " 7", 0, true},                      // leading blank
        {"PrefISO_MonitorWidth", "+7", 0, true},
        {"DIMmode", "2.9", 0, true},                                  // first-run value 0
        {"DIMmode", "", 0, true},
        {"gammaMode", "abc", 1, true},                                // first-run value 1
        // Indexes of tables and menus: the range, then the replacement.
        {"space1ID", "24", 24, false},
        {"space1ID", "25", 1, true},
        {"space2ID", "-1", 22, true},
        {"PrefRGBvsRGB_DeltaEmode", "13", 13, false},
        {"PrefRGBvsRGB_DeltaEmode", "14", 0, true},
        {"PrefSpyderX_CalSource", "4", 0, true},
        {"PrefCRI_FileOptions", "2", 2, false},
        {"PrefCRI_FileOptions", "3", 0, true},
        {"PrefCRI_TM30exportVer", "-2", 0, true},
        {"C1mode", "4", 4, false},
        {"C1mode", "5", 0, true},
        {"C1mode", "-1", 0, true},
        {"C1mode", "2147483647", 0, true},
        {"C1mode", "99999999999999999999", 0, true},
        {"PrefRGBvsRGB_LabMenuSp1", "1", 1, false},
        {"PrefRGBvsRGB_LabMenuSp1", "2", 0, true},
        {"PrefRGBvsRGB_LabMenuSp2", "-1", 0, true},
        // The target generator's pixels, or 0 for not entered yet.
        {"PrefISO_TargetDiam", "0", 0, false},
        {"PrefISO_TargetDiam", "99999", 99999, false},
        {"PrefISO_MonitorWidth", "1", 1, false},
        {"PrefISO_MonitorWidth", "100000", 0, true},
        {"PrefISO_MonitorHeight", "-1", 0, true},
        {"PrefISO_TargetDiam", "2147483647", 0, true},
        // The grid's two radios; another value is named and read as the
        // 5 x 5 grid, as the grid's users read it.
        {"PrefISO_GridSelect", "0", 0, false},
        {"PrefISO_GridSelect", "1", 1, false},
        {"PrefISO_GridSelect", "2", 1, true},
        {"PrefISO_GridSelect", "-1", 1, true},
        // Numbers: decimal, a full stop, an optional exponent, finite.
        {"PrefCRI_TunePeriod", "2.5", 2.5, false},
        {"ST_nFactor", ".5e1", 5, false},
        {"ST_nFactor", "-.5e-3", 1.7, true},
        {"PrefCRI_TunePeriod", "1e308", 0, true},
        // The tune period: 1 to 10 seconds, or 0 for not set yet.
        {"PrefCRI_TunePeriod", "0", 0, false},
        {"PrefCRI_TunePeriod", "10", 10, false},
        {"PrefCRI_TunePeriod", "-1", 0, true},
        {"PrefCRI_TunePeriod", "0.5", 0, true},
        {"PrefCRI_TunePeriod", "", 0, true},
        {"PrefCRI_TunePeriod", "0x1p3", 0, true},
        {"PrefCRI_TunePeriod", "1,5", 0, true},
        {"PrefCRI_TunePeriod", " 1.5", 0, true},
        {"PrefCRI_TunePeriod", "1.5 ", 0, true},
        {"PrefCRI_TunePeriod", "inf", 0, true},
        {"PrefCRI_TunePeriod", "1e309", 0, true},
        {"PrefCRI_TunePeriod", ".", 0, true},
        // Numbers of a window's or dialog's range: its bounds kept.
        {"ST_nFactor", "", 1.7, true},
        {"ST_nFactor", "0x1p3", 1.7, true},
        {"ST_nFactor", "0.5", 0.5, false},
        {"ST_nFactor", "9.9", 9.9, false},
        {"ST_nFactor", "0.49", 1.7, true},
        {"ST_nFactor", "10", 1.7, true},
        {"DeltaPad", "0", 0, false},
        {"DeltaPad", "10", 10, false},
        {"DeltaPad", "10.1", 0.2, true},
        {"DeltaPad", "1e308", 0.2, true},
        {"DeltaExtent", "5", 5, false},
        {"DeltaExtent", "60", 60, false},
        {"DeltaExtent", "4.9", 22, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.value + "\"");
        GV::resetForTests();
        ASSERT_TRUE(PreferencesFile::loadTXT());  // the first run's file
        QByteArray bytes = PreferencesFile::FileText().toUtf8();
        const QByteArray key = QByteArray(c.key);
        const qsizetype at = bytes.indexOf("\n" + key + ": \"") + 1;
        bytes.replace(at, bytes.indexOf('\n', at) - at, key + ": \"" + c.value + "\"");
        writeBytes(file(), bytes);
        GV::resetForTests();
        prompt_.shown.clear();
        EXPECT_TRUE(PreferencesFile::loadAtStartUp());
        const GV::PreferenceEntry* e = GV::FindPreference(QString::fromLatin1(c.key));
        const double v = e->kind == GV::PrefKind::Integer ? double(*std::get<int*>(e->target))
                                                          : *std::get<double*>(e->target);
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(PreferencesFile::DroppedKeys(), c.named ? QStringList{c.key} : QStringList());
        EXPECT_EQ(prompt_.texts().size(), c.named ? 1 : 0);
        EXPECT_TRUE(PreferencesFile::KeysOutsideTheirDomains().isEmpty());
    }
}

// The reader takes the digits of a number without the locale's look at
// each character: what it makes of every text of a number's form is what
// the C locale reads, to the last bit (rounding halfway, subnormals, the
// edges of overflow and underflow, more digits than a double holds), and an
// Integer is the locale's whole number within an int's range.
TEST(PreferenceValues, NumbersReadAsTheCLocaleReadsThem) {
    QStringList numbers = {
        "0", "-0", "007", ".5", "5.", "-.5e-3", "1E5", "1e+5", "0e999999", "1e-99999", "1e99999",
        "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "1e309",
        "4.9406564584124654e-324", "2.4703282292062328e-324", "2.4703282292062327e-324", "1e-400",
        "2.2250738585072011e-308", "2.2250738585072014e-308", "0.1", "9007199254740993",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203124999999999999",
        "1.000000000000000111022302462515654042363166809082031250000000000001",
        QString(400, '9') + ".5e-300", "0." + QString(330, '0') + "1", QString(320, '1')};
    QRandomGenerator random(11);
    for (int i = 0; i < 2000; ++i) {
        QString t = random.bounded(2) ? "-" : "";
        const int digits = 1 + random.bounded(30);
        for (int d = 0; d < digits; ++d)
            t += QChar(u'0' + char16_t(random.bounded(10)));
        if (random.bounded(2))
            t.insert(t.size() - random.bounded(digits), '.');
        if (random.bounded(2))
            t += "e" + QString::number(random.bounded(-340, 320));
        numbers << t;
    }
    for (const QString& t : numbers) {
        SCOPED_TRACE(t.toStdString());
        bool ok = false;
        const double expected = QLocale::c().toDouble(t, &ok);
        const std::optional<double> read = app::prefs::numberValue(t);
        ASSERT_EQ(read.has_value(), ok && std::isfinite(expected));
        if (read) {
            EXPECT_EQ(std::bit_cast<quint64>(*read), std::bit_cast<quint64>(expected));
        }
    }

    const QStringList integers = {"0", "-0", "0000000000000000000042", "2147483647", "2147483648", "-2147483648",
                                  "-2147483649", "00000000002147483647", "9223372036854775807",
                                  "9223372036854775808", "99999999999999999999", "-99999999999999999999"};
    for (const QString& t : integers) {
        SCOPED_TRACE(t.toStdString());
        bool ok = false;
        const qlonglong expected = t.toLongLong(&ok);
        const bool fits = ok && t.size() <= 20 && expected >= std::numeric_limits<int>::min() &&
                          expected <= std::numeric_limits<int>::max();
        const std::optional<int> read = app::prefs::integerValue(t);
        ASSERT_EQ(read.has_value(), fits);
        if (read) {
            EXPECT_EQ(*read, expected);
        }
    }
}

TEST_F(Preferences, ListsNeedTheirExactFieldCount) {
    GV::Custom_gamma(4) = 0.45;
    GV::Custom_primaries(0, 0) = 0.7;
    PreferencesFile::parsePRF(
        "PrefRGBvsRGB_LABsp1: \"60\t2\"\n"
        "PrefRGBvsRGB_LABsp2: \"60\t2\t3\t\"\n"
        "PrefMunsell_HVCin: \"2.5\t4\t6\"\n"
        "PrefMunsell_RGBin: \"12\t300\t-4\"\n"
        "Custom_primaries: \"0.64\t0.33\t0.3\t0.6\t0.15\"\n"
        "Custom_gamma: \"\"\n"
        "Custom_Illuminant: \"0.3127\t0.329\"\n"
        "Wh_UVfilter: \"" + QString("0.5\t").repeated(35) + "0.5\t\"\n");
    auto values = [](const GV::Array<double, 1>& a) {
        return std::vector<double>(a.data(), a.data() + a.count());
    };
    EXPECT_EQ(values(GV::PrefRGBvsRGB_LABsp1), (std::vector<double>{50, 1, 1}));      // 2 fields
    EXPECT_EQ(values(GV::PrefRGBvsRGB_LABsp2), (std::vector<double>{50, -1, -1}));    // trailing tab
    EXPECT_EQ(values(GV::PrefMunsell_HVCin), (std::vector<double>{2.5, 4, 6}));
    EXPECT_EQ(values(GV::PrefMunsell_LABin), (std::vector<double>{70.8, 0, 0}));      // absent
    // Codes outside 0 to 255 are no value of the key: three drawn codes
    // (the start's warning and the file after the exit: values_kept_test).
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(GV::PrefMunsell_RGBin(i), 0);
        EXPECT_LE(GV::PrefMunsell_RGBin(i), 255);
    }
    EXPECT_EQ(GV::Custom_primaries(0, 0), 0.64);  // 5 of 6 fields: the first-run primaries
    EXPECT_EQ(GV::Custom_gamma(4), 0.45);        // empty: unchanged
    EXPECT_EQ(GV::Custom_Illuminant(2), (1 - 0.3127) - 0.329);
    EXPECT_EQ(GV::Wh_UVfilter.extent(), 2);      // 37 fields: unchanged

    PreferencesFile::parsePRF("Wh_UVfilter: \"" + QString("0.25\t").repeated(35) + "1e-3\"");
    ASSERT_EQ(GV::Wh_UVfilter.extent(), 36);
    EXPECT_EQ(GV::Wh_UVfilter(0), 0.25);
    EXPECT_EQ(GV::Wh_UVfilter(35), 0.001);
    const QString written = valueIn(PreferencesFile::FileText(), "Wh_UVfilter");
    EXPECT_EQ(written.count('\t'), 35);
    EXPECT_FALSE(written.startsWith('\t') || written.endsWith('\t'));
}

TEST_F(Preferences, MissingRandomListsDrawInFileOrder) {
    QRandomGenerator a(7), b(7);
    PreferencesFile::parsePRF("PrefRGBvsRGB_RGBsp1: \"1\t2\t3\"\nPrefRGBvsRGB_RGBsp2: \"4\t5\t6\"\n", a);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GV::PrefMunsell_RGBin(i), int(b.bounded(256))) << i;
    EXPECT_EQ(GV::PrefRGBvsRGB_RGBsp2(2), 6);

    QRandomGenerator c(9), d(9);
    PreferencesFile::parsePRF("PrefRGBvsRGB_RGBsp2: \"4\t5\"\n", c);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GV::PrefRGBvsRGB_RGBsp1(i), double(d.bounded(256))) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GV::PrefRGBvsRGB_RGBsp2(i), double(d.bounded(256))) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GV::PrefMunsell_RGBin(i), int(d.bounded(256))) << i;
}

// A settings string as its window writes it: digits, no more than its
// layout, each position in its list; another takes its first-run string.
TEST_F(Preferences, SettingsStringsOutsideTheirListsTakeTheirFirstRunValues) {
    struct Case {
        const char* key;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"ST_GUI_MI", "180099", "110003"},
        {"ST_GUI_MI", "1", "1"},  // short: the window reads the rest as 0
        {"ST_GUI_MI", "-1", "110003"},
        {"ST_GUI_MI", "1100031", "110003"},  // longer than the window writes
        {"ST_GUI_D", "53201001000000", "03001001000000"},
        {"ST_GUI_D", "4x", "03001001000000"},
        {"ST_GUI_D", "-1", "03001001000000"},
        {"ST_GUI_Graph", "913601", "203001"},
        {"ST_GUI_Graph", "312145", "312145"},
        {"ST_GUI_ISO", "9130601206012060-1", "312060120601206009"},
        {"ST_GUI_ISO", "312060120601206013", "312060120601206009"},
        {"ST_GUI_ISO", "212060120601206012", "212060120601206012"},
        {"ST_GUI_Wh", "3", "0"},
        {"ST_GUI_Wh", "-1", "0"},
        {"ST_GUI_Wh", "2", "2"},
    };
    for (const Case& c : cases) {
        PreferencesFile::parsePRF(QString("%1: \"%2\"").arg(c.key, c.value));
        EXPECT_EQ(*std::get<QString*>(GV::FindPreference(QString::fromLatin1(c.key))->target),
                  QString(c.expected))
            << c.key << " " << c.value;
    }
}

TEST_F(Preferences, ACustomSpaceCodeOutsideTheTablesGivesTheFirstRunSpace) {
    for (const char* code : {"05NANANA", "9907xxxx", "", "24NANANA"}) {
        GV::resetForTests();
        PreferencesFile::parsePRF(QString("Custom_SpaceCode: \"%1\"\nCustom_SpaceName: \"Mine\"").arg(code));
        EXPECT_EQ(GV::Custom_SpaceCode, code);
        EXPECT_EQ(GV::Custom_SpaceName, "Mine");
    }
    // Out of the tables, or not of the dialog's eight characters.
    for (const char* code : {"25NANANA", "-1", "9908xxxx", "9999", "98", "99", "7", "050101010"}) {
        GV::resetForTests();
        PreferencesFile::parsePRF(QString("Custom_SpaceCode: \"%1\"\nCustom_SpaceName: \"Mine\"").arg(code));
        EXPECT_EQ(GV::Custom_SpaceCode, "99020101") << code;
        EXPECT_EQ(GV::Custom_SpaceName, "Adobe D50 g18") << code;
        EXPECT_EQ(GV::Custom_primaries(1, 1), 0.71) << code;
        EXPECT_EQ(GV::Custom_IlluminantStr(0), "D50") << code;
    }
}

TEST_F(Preferences, AFileRefusedWholeGivesTheWarningAndTheDefaults) {
    QByteArray huge(PreferencesFile::kMaxReadBytes + 1, ' ');
    huge.prepend("PrefInstrument: \"i1Pro 3\"\n");
    const QList<QPair<const char*, QByteArray>> files = {
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe PrefInstrument", 30)},
        {"huge", huge},
        {"truncated", fixture("truncated.zvp")},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        GV::resetForTests();
        prompt_.shown.clear();
        writeBytes(file(), bytes);
        EXPECT_FALSE(PreferencesFile::loadAtStartUp());
        ASSERT_EQ(prompt_.texts().size(), 1);
        EXPECT_TRUE(prompt_.texts()[0].startsWith(kWarning + "\nThe settings that could not be read from < " +
                                                  file() + " > take their first-run values."));
        EXPECT_EQ(GV::PrefMeasurements, "PRECISION");
        EXPECT_EQ(GV::ST_GUI_D, "03001001000000");
        EXPECT_EQ(GV::space2ID, 22);
        EXPECT_EQ(readBytes(file()), bytes);  // left until a save replaces it
        if (QByteArray(name) == "truncated") {  // what could be read is kept
            EXPECT_EQ(GV::PrefInstrument, "i1Pro 3");
            EXPECT_EQ(GV::PrefDisplayType, "CRT");
        } else {
            EXPECT_EQ(GV::PrefInstrument, "");
        }
    }
}

// The files of the table below are this build's own file with the values
// here, changed by each case.
void setKnownValues() {
    GV::PrefInstrument = "i1Pro 3";
    GV::PrefDisplayType = "CRT";
    GV::PrefCRI_RptNotes = QString::fromUtf8("Zürich \xe2\x82\xac");
    GV::DeltaPad = 0.7;
    GV::space1ID = 5;
    GV::ST_GUI_MI = "161312";
}

QByteArray withLine(QByteArray bytes, const QByteArray& key, const QByteArray& value) {
    const qsizetype at = bytes.indexOf("\n" + key + ": \"") + 1;
    const qsizetype end = bytes.indexOf('\n', at);
    return bytes.replace(at, end - at, key + ": \"" + value + "\"");
}

QByteArray utf16(const QString& text, bool littleEndian) {
    QStringEncoder encode(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                          QStringConverter::Flag::WriteBom);
    return encode(text);
}

QStringList filesBeside(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// One start and one exit with each file: the values in force, the messages,
// and what the file is after the exit's save.
TEST_F(Preferences, WhatEachFileGivesAndWhatTheExitLeaves) {
    setKnownValues();
    const QString text = PreferencesFile::FileText();
    const QByteArray good = text.toUtf8();
    GV::resetForTests();

    enum class Start { Read, Dropped, Damaged, Unreadable };
    enum class After { Replaced, KeptAside, Untouched };
    struct Case {
        const char* name;
        std::function<void()> make;
        Start start;
        After after;
        std::function<void()> check;  // the values in force
    };
    const QString fifo = tmp_.filePath("pipe");
    const std::vector<Case> cases = {
        {"one bad byte",
         [&] { writeBytes(file(), withLine(good, "PrefDisplayType", "C\xffT")); },
         Start::Dropped, After::KeptAside,
         [] {
             EXPECT_EQ(GV::PrefDisplayType, "LCD");  // the damaged line: its first-run value
             EXPECT_EQ(GV::PrefInstrument, "i1Pro 3");
             EXPECT_EQ(GV::PrefCRI_RptNotes, QString::fromUtf8("Zürich \xe2\x82\xac"));
             EXPECT_EQ(GV::DeltaPad, 0.7);
             EXPECT_EQ(GV::space1ID, 5);
         }},
        {"a bad byte in a value without a first-run value",
         [&] { writeBytes(file(), withLine(good, "PrefInstrument", "i1Pro\xc3 3")); },
         Start::Dropped, After::KeptAside,
         [] {
             EXPECT_EQ(GV::PrefInstrument, "");
             EXPECT_EQ(GV::PrefDisplayType, "CRT");
         }},
        {"UTF-16 little-endian", [&] { writeBytes(file(), utf16(text, true)); }, Start::Read, After::Replaced,
         [] {
             EXPECT_EQ(GV::PrefCRI_RptNotes, QString::fromUtf8("Zürich \xe2\x82\xac"));
             EXPECT_EQ(GV::DeltaPad, 0.7);
             EXPECT_EQ(GV::ST_GUI_MI, "161312");
         }},
        {"UTF-16 big-endian", [&] { writeBytes(file(), utf16(text, false)); }, Start::Read, After::Replaced,
         [] { EXPECT_EQ(GV::PrefInstrument, "i1Pro 3"); }},
        {"UTF-8 with a byte-order mark", [&] { writeBytes(file(), "\xEF\xBB\xBF" + good); }, Start::Read,
         After::Replaced, [] { EXPECT_EQ(GV::PrefInstrument, "i1Pro 3"); }},
        {"no read permission",
         [&] {
             writeBytes(file(), good);
             QFile::setPermissions(file(), QFileDevice::WriteOwner);  // mode 200
         },
         Start::Unreadable, After::Untouched, [] {}},
        {"a named pipe",
         [&] {
             QDir().mkpath(folder());
             ASSERT_EQ(mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
         },
         Start::Unreadable, After::Untouched, [] {}},
        {"a link to a named pipe",
         [&] {
             QDir().mkpath(folder());
             ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
             ASSERT_TRUE(QFile::link(fifo, file()));
         },
         Start::Unreadable, After::Untouched, [] {}},
        {"a folder", [&] { QDir().mkpath(file()); }, Start::Unreadable, After::Untouched, [] {}},
        {"infinite numbers",
         [&] {
             QByteArray b = withLine(good, "DeltaPad", "1e999");
             b = withLine(b, "space1ID", "-1e999");
             b = withLine(b, "PrefCRI_TunePeriod", "1e999");
             b = withLine(b, "Custom_gamma", "0\t0\t0\t0\t1e999");
             b = withLine(b, "PrefRGBvsRGB_LABsp1", "1e999\t0\t0");
             writeBytes(file(), b);
         },
         Start::Dropped, After::KeptAside,
         [] {
             EXPECT_EQ(GV::DeltaPad, 0.2);        // first-run value
             EXPECT_EQ(GV::space1ID, 1);          // first-run value
             EXPECT_EQ(GV::PrefCRI_TunePeriod, 0);  // none: as if missing
             EXPECT_EQ(GV::Custom_gamma(4), 0.555556);
             EXPECT_EQ(GV::PrefRGBvsRGB_LABsp1(0), 50);  // a missing list's values
             EXPECT_EQ(GV::PrefInstrument, "i1Pro 3");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GV::resetForTests();
        prompt_.shown.clear();
        QDir(folder()).removeRecursively();
        QFile::remove(fifo);
        c.make();
        if (c.start == Start::Unreadable && QByteArray(c.name) == "no read permission" &&
            QFile(file()).open(QIODevice::ReadOnly)) {
            // The rest of the table still runs; this case needs an unprivileged user.
            std::cout << "[ SKIPPED  ] \"no read permission\": running as root, who reads any file\n";
            continue;
        }
        const QStringList before = filesBeside(folder());

        EXPECT_EQ(PreferencesFile::loadAtStartUp(), c.start == Start::Read || c.start == Start::Dropped);
        c.check();
        if (c.start == Start::Read) {
            EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
        } else if (c.start == Start::Dropped) {
            ASSERT_EQ(prompt_.texts().size(), 1);
            EXPECT_TRUE(prompt_.texts()[0].startsWith("WARNING: Some preferences could not be read: ")) << prompt_.texts()[0];
        } else if (c.start == Start::Damaged) {
            ASSERT_EQ(prompt_.texts().size(), 1);
            EXPECT_TRUE(prompt_.texts()[0].startsWith(kWarning + "\n"));
        } else {
            // The first-run values and one warning: the system's reason,
            // plainly (the user's file, no fault of the program), and that
            // the file stays.
            EXPECT_EQ(GV::PrefDisplayType, "LCD");
            EXPECT_EQ(GV::ST_GUI_MI, "110003");
            EXPECT_EQ(GV::space2ID, 22);
            ASSERT_EQ(prompt_.texts().size(), 1);
            const QString reason = QByteArray(c.name) == "a folder"      ? "< " + file() + " > is a folder, not a file."
                                   : QByteArray(c.name) == "no read permission" ? "< " + file() + " > cannot be read: Permission denied."
                                                                               : "< " + file() + " > is not a regular file.";
            EXPECT_EQ(prompt_.texts()[0], kWarning + "\n" + reason + "\nThe first-run settings are used, and < " +
                                              file() +
                                              " > is left as it is: the settings of this session will not be saved.");
        }

        const QByteArray read = c.after == After::Untouched ? QByteArray() : readBytes(file());
        prompt_.shown.clear();
        const bool saved = PreferencesFile::saveTXT(false);
        const QString written = c.after == After::Untouched ? QString() : QString::fromUtf8(readBytes(file()));
        switch (c.after) {
        case After::Replaced:
            EXPECT_TRUE(saved);
            EXPECT_EQ(written, PreferencesFile::FileText());
            EXPECT_EQ(filesBeside(folder()), before);
            break;
        case After::KeptAside: {
            EXPECT_TRUE(saved);
            EXPECT_EQ(written, PreferencesFile::FileText());
            const QStringList now = filesBeside(folder());
            ASSERT_EQ(now.size(), 2) << now.join("|");
            const QString kept = now[0] == "data8.zvp" ? now[1] : now[0];
            EXPECT_TRUE(QRegularExpression("^data8 \\(damaged \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d\\)\\.zvp$")
                            .match(kept)
                            .hasMatch())
                << kept;
            EXPECT_EQ(readBytes(folder() + "/" + kept), read);
            // Only the first save after the start keeps a copy.
            EXPECT_TRUE(PreferencesFile::saveTXT(false));
            EXPECT_EQ(filesBeside(folder()).size(), 2);
            break;
        }
        case After::Untouched: {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
            EXPECT_EQ(PreferencesFile::SaveRefusal(),
                      "The preferences file < " + file() +
                          " > could not be read when the program started, so it is left as it is.");
            const QFileInfo info(file());
            EXPECT_FALSE(info.isFile() && info.permissions().testFlag(QFileDevice::ReadOwner));
            EXPECT_EQ(filesBeside(folder()), before);
            if (QByteArray(c.name) == "a link to a named pipe") {
                EXPECT_TRUE(info.isSymLink());
            }
            break;
        }
        }
        if (c.after != After::Untouched) {  // and the next start reads it whole
            GV::resetForTests();
            prompt_.shown.clear();
            EXPECT_TRUE(PreferencesFile::loadAtStartUp());
            c.check();
        }
    }
}

TEST_F(Preferences, NumbersThatAreNotFiniteAreWrittenAsTheirFirstRunValues) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    GV::DeltaPad = std::numeric_limits<double>::quiet_NaN();
    GV::DeltaExtent = std::numeric_limits<double>::infinity();
    GV::PrefCRI_TunePeriod = -std::numeric_limits<double>::infinity();
    GV::Custom_Illuminant(1) = std::numeric_limits<double>::quiet_NaN();
    GV::PrefMunsell_LABin(2) = std::numeric_limits<double>::infinity();
    GV::Custom_gamma(0) = 0.45;  // finite: written as it is
    ASSERT_TRUE(PreferencesFile::saveTXT(false));
    const QString text = QString::fromUtf8(readBytes(file()));
    EXPECT_EQ(valueIn(text, "DeltaPad"), "0.2");
    EXPECT_EQ(valueIn(text, "DeltaExtent"), "22");
    EXPECT_EQ(valueIn(text, "PrefCRI_TunePeriod"), "0");  // no first-run value: its start value
    EXPECT_EQ(valueIn(text, "Custom_Illuminant"), "0.345666841\t0.35848671");
    EXPECT_EQ(valueIn(text, "PrefMunsell_LABin"), "70.8\t0\t0");  // a missing list's values
    EXPECT_EQ(valueIn(text, "Custom_gamma"), "0.45\t0\t0\t0\t0.555556");

    GV::resetForTests();
    ASSERT_TRUE(PreferencesFile::loadTXT());
    EXPECT_EQ(GV::DeltaPad, 0.2);
    EXPECT_EQ(GV::Custom_Illuminant(1), 0.35848671);
    EXPECT_EQ(GV::PrefMunsell_LABin(0), 70.8);
}

TEST_F(Preferences, ASaveNeverReplacesWhatIsNotAFileAndWritesThroughALink) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    // A link to a regular file elsewhere: the file is written, the link stays.
    const QString real = tmp_.filePath("real.zvp");
    ASSERT_TRUE(QFile::rename(file(), real));
    ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::link(real, file()));
    GV::PrefInstrument = "SpyderX";
    ASSERT_TRUE(PreferencesFile::saveTXT(false));
    EXPECT_TRUE(QFileInfo(file()).isSymLink());
    EXPECT_EQ(valueIn(QString::fromUtf8(readBytes(real)), "PrefInstrument"), "SpyderX");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "the file keeps its mode";

    // A named pipe that took the file's place while the program ran.
    QFile::remove(file());
    ASSERT_EQ(mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
    EXPECT_FALSE(PreferencesFile::saveTXT(false));
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts()[0], "There was a problem saving the preferences file.\nThe settings of this session were "
                                  "NOT saved to < " + file() + " >.\n< " + file() + " > is not a regular file.");
    const QFileInfo info(file());
    EXPECT_FALSE(info.isFile());
    EXPECT_TRUE(info.exists());
}

TEST_F(Preferences, AnEmptyFileIsAFirstRun) {
    writeBytes(file(), {});
    ASSERT_TRUE(PreferencesFile::loadTXT());
    EXPECT_EQ(GV::PrefDisplayType, "LCD");
    EXPECT_EQ(QString::fromUtf8(readBytes(file())), PreferencesFile::FileText());
}

TEST_F(Preferences, ASaveDoesNotBringBackARemovedFile) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    ASSERT_TRUE(PreferencesFile::saveTXT(false));
    QFile::remove(file());
    EXPECT_FALSE(PreferencesFile::saveTXT(false));
    EXPECT_TRUE(prompt_.texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(Preferences, ASaveThatFailsMidwayKeepsTheOldFile) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    const QByteArray old = readBytes(file());
    GV::PrefCRI_RptNotes = QString(20000, 'n');
    bool saved = true;
    {
        FileSizeLimit limit(old.size() + 100);  // the disk fills up in the middle
        saved = PreferencesFile::saveTXT(false);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts()[0], systemSaveFailure(file(), EFBIG));
    EXPECT_EQ(readBytes(file()), old);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{"data8.zvp"});  // no leftovers

    EXPECT_TRUE(PreferencesFile::saveTXT(false));
    EXPECT_EQ(valueIn(QString::fromUtf8(readBytes(file())), "PrefCRI_RptNotes"), GV::PrefCRI_RptNotes);
}

TEST_F(Preferences, AFailedFirstSaveLeavesAFirstRunForNextTime) {
    bool loaded = true;
    {
        FileSizeLimit limit(200);
        loaded = PreferencesFile::loadTXT();
    }
    EXPECT_FALSE(loaded);
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts()[0], systemSaveFailure(file(), EFBIG));
    EXPECT_FALSE(QFileInfo::exists(file()));

    GV::resetForTests();
    ASSERT_TRUE(PreferencesFile::loadTXT());
    EXPECT_EQ(GV::ST_GUI_ISO, "312060120601206009");
    EXPECT_EQ(QString::fromUtf8(readBytes(file())), PreferencesFile::FileText());
}

}  // namespace

// The system's refusals at the exit's save are no fault of the program: each
// is said plainly with its own reason, the file stays as it was and nothing
// is left beside it.
TEST_F(Preferences, ASaveTheSystemRefusesSaysWhyAndKeepsTheFile) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    const QByteArray old = readBytes(file());
    GV::PrefCRI_RptNotes = "changed";
    struct Case {
        framework::SaveStep step;
        int error;
    };
    const Case cases[] = {
        {framework::SaveStep::Open, EROFS},    // a read-only mount
        {framework::SaveStep::Open, EACCES},   // a read-only folder
        {framework::SaveStep::Write, ENOSPC},  // a full disk
        {framework::SaveStep::Sync, EIO},      // a failing device
        {framework::SaveStep::Rename, EROFS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        prompt_.shown.clear();
        test_support::ScopedWriteFailures failures;
        failures.Fail(c.step, c.error);
        EXPECT_FALSE(PreferencesFile::saveTXT(false));
        EXPECT_EQ(prompt_.texts(), QStringList{systemSaveFailure(file(), c.error)});
        EXPECT_EQ(readBytes(file()), old);
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"data8.zvp"});
    }
}

// The disk fails, or is full, at the folder's sync once the file is in
// place: the settings are saved, and a warning that names the file says
// that the disk did not confirm it.
TEST_F(Preferences, AFolderSyncThatFailsAfterTheSaveIsToldAsAWarning) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    for (const int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(error);
        GV::PrefCRI_RptNotes = "changed " + QString::number(error);
        prompt_.shown.clear();
        test_support::ScopedWriteFailures failures;
        failures.Fail(framework::SaveStep::FolderSync, error);
        EXPECT_TRUE(PreferencesFile::saveTXT(false));
        EXPECT_TRUE(readBytes(file()).contains("changed " + QByteArray::number(error)));
        EXPECT_EQ(prompt_.texts(),
                  QStringList{qt_error_string(error) +
                              "\nWARNING: The < data8.zvp > file was saved, but its disk could not confirm it: the "
                              "file may be lost if the computer stops now. Check the disk, or save it again to "
                              "another one."});
    }
}

// What a save of an earlier build killed at its rename left beside the file
// goes at the next start, aside (those builds swept the settings folder at
// every start); files of other programs stay.
TEST_F(Preferences, TheNextStartRemovesAKilledSavesTemporaryFile) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    writeBytes(folder() + "/.tessara~data8.zvp~Ab3dE9xZ.saving", PreferencesFile::FileText().toUtf8());
    writeBytes(folder() + "/data8.zvp.Ab3dE9", "another program's file");
    writeBytes(folder() + "/.data8.zvp~Ab3dE9xZ.saving", "another program's file");
    writeBytes(folder() + "/.tessara~data8.zvp~short.saving", "not the writer's name");
    GV::resetForTests();
    ASSERT_TRUE(PreferencesFile::loadAtStartUp());
    app::WaitForStartUpSweeps();
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({".data8.zvp~Ab3dE9xZ.saving", ".tessara~data8.zvp~short.saving", "data8.zvp",
                           "data8.zvp.Ab3dE9"}));
}

// A killed export leaves its temporary file beside its target where the
// file system keeps no unnamed file: the next start takes it away aside
// (the start-up does not wait for it) from the folders the preferences name
// as last used, as the save journal records it. The user's own files named
// as the writer's are, in those folders and the temporary folder, stay, and
// so does what a save under way holds locked.
TEST_F(Preferences, TheStartRemovesWhatKilledExportsLeftInTheLastFoldersAndNothingElse) {
    const QString temporary = tmp_.filePath("temporary"), saved = tmp_.filePath("reports"),
                  opened = tmp_.filePath("measurements");
    for (const QString& f : {temporary, saved, opened})
        QDir().mkpath(f);
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    ASSERT_TRUE(PreferencesFile::loadTXT());
    GV::PrefLastFolderSaveCRI = saved;
    GV::PrefLastFolderOpenMI = opened;
    ASSERT_TRUE(PreferencesFile::saveTXT(false));
    const QString journal = folder() + "/Save journal";
    writeBytes(saved + "/whole.txt", "the old report");
    const QString left = test_support::LeftByAnEndedRun(journal, saved + "/whole.txt", QByteArray(90000, 'w'));
    ASSERT_FALSE(left.isEmpty());
    writeBytes(temporary + "/.tessara~scratch~Ab3dE9xZ.saving", QByteArray(70000, 'r'));
    writeBytes(temporary + "/Tessara.a8F3kQ", "another run's file of another name");
    writeBytes(temporary + "/.scratch~Ab3dE9xZ.saving", "another program's file");
    writeBytes(opened + "/.tessara~lamps.txt~Zz09aaQQ.saving", "the user's");
    writeBytes(opened + "/.tessara~busy.txt~.saving", "a save under way");
    QFile busy(opened + "/.tessara~busy.txt~.saving");
    ASSERT_TRUE(busy.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(busy.handle(), LOCK_EX), 0);
    GV::resetForTests();
    ASSERT_TRUE(PreferencesFile::loadAtStartUp());
    app::WaitForStartUpSweeps();
    qputenv("TMPDIR", oldTemp);
    const auto entries = [](const QString& f) { return QDir(f).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    EXPECT_EQ(entries(temporary),
              QStringList({".scratch~Ab3dE9xZ.saving", ".tessara~scratch~Ab3dE9xZ.saving", "Tessara.a8F3kQ"}));
    EXPECT_EQ(entries(saved), QStringList({"whole.txt"}));
    EXPECT_EQ(test_support::ReadWholeFile(saved + "/whole.txt"), "the old report");
    EXPECT_EQ(entries(opened), QStringList({".tessara~busy.txt~.saving", ".tessara~lamps.txt~Zz09aaQQ.saving"}));
    EXPECT_TRUE(prompt_.texts().isEmpty());
}

// A report saved to a folder whose file system makes no unnamed files (a
// vfat stick), which no preference names, and killed inside its sync: its
// named temporary file is beside the old report. The next start takes it
// away aside, as it takes what killed saves left in the folders it always
// sweeps: the save journal of the settings folder noted that folder.
TEST_F(Preferences, TheNextStartRemovesWhatASaveKilledWhereNoUnnamedFileIsMadeLeft) {
    const QString stick = tmp_.filePath("stick/reports");
    QDir().mkpath(stick);
    const QString p = stick + "/r.txt";
    writeBytes(p, "an older file\r\n");
    test_support::NoUnnamedFilesUnder vfat(tmp_.filePath("stick"));
    const platform::ScopedSeam<framework::UnnamedFiles> noUnnamedFiles(vfat);
    ASSERT_TRUE(PreferencesFile::loadAtStartUp());  // the run of the killed save
    app::WaitForStartUpSweeps();
    framework::ScopedScriptedFileDialogs dialogs;
    ASSERT_TRUE(test_support::KillSaveAt(framework::SaveStep::Sync, p, [&] {
        dialogs.answers.push_back(p);
        shell::SaveReportText("the new report\n", {"Report"});
    }));
    const auto entries = [](const QString& f) { return QDir(f).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    const QStringList left = entries(stick);
    ASSERT_EQ(left.size(), 2) << left.join("|").toStdString();
    ASSERT_TRUE(left.front().startsWith(".tessara~r.txt~")) << left.front().toStdString();
    framework::SaveQueue::FinishAll();
    PreferencesFile::WaitForSaves();
    ASSERT_FALSE(test_support::ReadWholeFile(PreferencesFile::FilePath()).contains("stick"))
        << "no preference names the folder";

    GV::resetForTests();
    ASSERT_TRUE(PreferencesFile::loadAtStartUp());
    app::WaitForStartUpSweeps();
    EXPECT_EQ(entries(stick), QStringList{"r.txt"});
    EXPECT_EQ(test_support::ReadWholeFile(p), "an older file\r\n");
    EXPECT_EQ(framework::JournalledFolders(), QStringList()) << "the folder swept clean is no longer noted";
    EXPECT_TRUE(prompt_.texts().isEmpty());
}

// One value a key cannot take (too long for its kind, not of its form, or
// on a line with any byte the writer never writes as it is) costs that key
// alone: the start reads every other key, says once which key it dropped and
// where the file as it was is kept, and the dropped key takes its first-run
// value where it has a fixed one. Among the keys kept: the windows open at
// the last exit.
TEST_F(Preferences, AValueTheKeyCannotTakeIsDroppedAlone) {
    setKnownValues();
    GV::PrefOpenedWindows = "CRI";
    GV::PrefLastFolderMI = "/home/user/measurements";
    const QString known = PreferencesFile::FileText();
    const QByteArray tenMegabytes(10 * 1024 * 1024, 'a');
    struct Case {
        const char* key;
        QByteArray value;
        QString after;  // the value text the key then writes
        bool closed = true;  // the value's closing quote is there
    };
    const QByteArray tooManyDigits(65, '7');
    const Case cases[] = {
        {"PrefDisplayType", QByteArray("LC\0D", 4), "LCD"},            // a NUL
        {"PrefDisplayType", "LC\"D", "LCD"},                            // a lone quote
        {"PrefMeasurements", "SPECTRAL", "PRECISION", false},          // no closing quote
        {"PrefLastFolderMI", "/home/\nuser", "<kept>"},                 // line breaks
        {"PrefLastFolderMI", "/home/\ruser", "<kept>"},
        {"PrefDisplayType", "C\xffT", "LCD"},                           // not UTF-8
        {"PrefDisplayType", "C\"#41T", "LCD"},                          // no escape of the writer's
        {"PrefLastFolderMI", tenMegabytes, "<kept>"},                   // String
        {"PrefLastFolderMI", "/home/\x01user", "<kept>"},
        {"Custom_IllumStr1", tenMegabytes, "D50"},                      // StringElement
        {"Custom_IllumStr1", "D\x1b" "50", "D50"},
        {"DIMmode", tooManyDigits, "0"},                                // Integer
        {"DIMmode", "abc", "0"},
        {"DeltaPad", tooManyDigits, "0.2"},                             // Double
        {"DeltaPad", "wide", "0.2"},
        {"DeltaExtent", "nan", "22"},  // no number
        {"PrefRGBvsRGB_LABsp1", "50\t" + tenMegabytes + "\t1", "50\t1\t1"},  // Doubles
        {"PrefRGBvsRGB_LABsp1", "50\tone\t1", "50\t1\t1"},
        // Integers: as an absent key, three whole numbers drawn from 0 to 255
        {"PrefMunsell_RGBin", "1\t2\t" + tooManyDigits.repeated(4), "<drawn>"},
        {"PrefMunsell_RGBin", "1\t2\tx3", "<drawn>"},
        // DoubleMatrix: the first-run primaries
        {"Custom_primaries", tenMegabytes, "0.64\t0.33\t0.21\t0.71\t0.15\t0.06"},
        {"Custom_primaries", "0.64\t0.33\t0.3\t0.6\t0.15\tsix", "0.64\t0.33\t0.21\t0.71\t0.15\t0.06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.left(20).toStdString());
        GV::resetForTests();
        QDir(folder()).removeRecursively();
        const QString initial = valueIn(PreferencesFile::FileText(), c.key);
        QByteArray bytes = known.toUtf8();
        const qsizetype at = bytes.indexOf("\n" + QByteArray(c.key) + ": \"") + 1;
        bytes.replace(at, bytes.indexOf('\n', at) - at,
                      QByteArray(c.key) + ": \"" + c.value + (c.closed ? "\"" : ""));
        writeBytes(file(), bytes);
        prompt_.shown.clear();
        EXPECT_TRUE(PreferencesFile::loadAtStartUp());
        EXPECT_EQ(PreferencesFile::DroppedKeys(), QStringList{c.key});
        ASSERT_EQ(prompt_.texts().size(), 1);
        const QRegularExpressionMatch warning =
            QRegularExpression(QString("^WARNING: Some preferences could not be read: ") + c.key + "\\.\\n(" +
                               c.key + " was \"[^\\n]*\"; it takes [^\\n]*\\.\\n)?"
                               "They take their first-run values\\. (Line \\d+ of the file holds no preference and was "
                               "left out\\. )?The file as it was is kept as < (.*) >\\.$")
                .match(prompt_.texts()[0]);
        ASSERT_TRUE(warning.hasMatch()) << prompt_.texts()[0];
        EXPECT_EQ(QFileInfo(warning.captured(3)).absolutePath(), folder());
        EXPECT_EQ(readBytes(warning.captured(3)), bytes);
        // Every other key as the file gave it.
        const QString now = PreferencesFile::FileText();
        QStringList expected = known.split('\n'), got = now.split('\n');
        ASSERT_EQ(expected.size(), got.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            if (got[i].startsWith(QString(c.key) + ": \"")) {
                const QString taken = valueIn(now, c.key);
                if (c.after == "<drawn>") {
                    const QStringList drawn = taken.split('\t');
                    ASSERT_EQ(drawn.size(), 3) << taken;
                    for (const QString& n : drawn)
                        EXPECT_TRUE(n.toInt() >= 0 && n.toInt() <= 255 && n.size() <= 3) << taken;
                } else {
                    EXPECT_EQ(taken, c.after == "<kept>" ? initial : c.after);
                }
                continue;
            }
            EXPECT_EQ(got[i], expected[i]);
        }
        EXPECT_EQ(GV::PrefOpenedWindows, "CRI") << "the windows of the last exit open again";
    }
    // The exit saves a file that reads whole, with the damaged one kept aside.
    ASSERT_TRUE(PreferencesFile::saveTXT(false));
    EXPECT_EQ(filesBeside(folder()).size(), 2);
    GV::resetForTests();
    prompt_.shown.clear();
    EXPECT_TRUE(PreferencesFile::loadAtStartUp());
    EXPECT_TRUE(prompt_.texts().isEmpty());
    EXPECT_TRUE(PreferencesFile::DroppedKeys().isEmpty());
}

namespace {

// The keys whose domain is their kind's: texts the user types or the
// system gives (report texts, names, notes, folders), a list the program
// computes (a UV filter's transmittance) and the custom space's
// chromaticities, whose domain has tests of its own.
const QStringList kKindsDomain = {
    "PrefCRI_RptManufacturer", "PrefCRI_RptModel",      "PrefCRI_RptNotes",
    "Custom_SpaceName",        "Custom_IllumStr1",
    "Custom_IllumStr2",        "Custom_primaries",        "Custom_Illuminant",
    "PrefISO_RptCustLoc",      "PrefISO_RptCustomer",     "PrefISO_RptGraphCard",  "PrefISO_RptLampDesc",
    "PrefISO_RptLampUse",      "PrefISO_RptLightbooth",   "PrefISO_RptLocation",   "PrefISO_RptMonitor",
    "PrefISO_RptNomWP",        "PrefISO_RptOS",           "PrefISO_RptProfile",    "PrefISO_RptResolution",
    "PrefISO_RptUserName",     "Wh_filterName",           "Wh_UVfilter",           "PrefLastFolderOpenCRI",
    "PrefLastFolderISO",       "PrefLastFolderMI",        "PrefLastFolderOpenMI",  "PrefLastFolderOpenUVfilter",
    "PrefLastFolderSaveCRI",   "PrefLastFolderSaveUVfilter"};

struct Generated {
    QStringList inside, outside;
};

QString numbers(const QList<double>& v) {
    QStringList t;
    for (const double d : v)
        t << QString::number(d, 'g', 17);
    return t.join('\t');
}

// Values inside and outside a key's domain, made from what its rule says
// the key takes.
Generated valuesFor(const GV::PreferenceEntry& e, const app::PreferenceRule* r) {
    Generated g;
    const QString key = QString::fromLatin1(e.key);
    if (key == "Custom_SpaceCode")
        return {{"99020101", "05NANANA"}, {"7", "050101010", "25NANANA"}};
    if (!r)
        return g;
    if (!r->positions.empty()) {
        const app::PositionField& last = r->positions.back();
        const int length = last.start - 1 + last.width;
        QString most(length, u'0');
        for (const app::PositionField& f : r->positions)
            most.replace(f.start - 1, f.width, QString::number(f.last).rightJustified(f.width, u'0'));
        g.inside = {QString(length, u'0'), most, "0"};
        QString beyond = most;
        beyond.replace(r->positions.back().start - 1, r->positions.back().width, QString(last.width, u'9'));
        g.outside = {"-1", beyond, most + "0", QString(length - 1, u'0') + "x"};
        if (beyond == most)  // a list of ten: no digit lies beyond it
            g.outside.removeAll(beyond);
        return g;
    }
    if (r->form == app::TextForm::WindowList)
        return {{",CRI,Window1,TopWindow"}, {",Nowhere,TopWindow", "CRI;RAL"}};
    if (r->form == app::TextForm::PositionList)
        return {{",10,-20,32767", ",-32768"}, {",99999", ",10,abc", ",32768"}};
    if (r->form == app::TextForm::Calibration)
        return {{"CCFL (EDR 3)", "__Generic CMF__ (Internal)", " (EDR 22)"}, {"Zz junk", "99999", "(EDR 0)"}};
    if (r->captionList)
        return {{r->texts.first(), r->texts.first() + '\t' + r->texts.last(), r->texts.last() + '\t' + r->texts.first(), ""},
                {r->texts.first() + '\t' + r->texts.first(), r->texts.first() + "\tZz junk", "Zz junk"}};
    if (!r->texts.isEmpty()) {
        g.inside = {r->texts.first(), r->texts.last()};
        g.outside = {"Zz junk", r->texts.last() + " "};
        if (!r->prefix.isEmpty())
            g.inside << r->prefix + "Mine";
        if (!r->holding.isEmpty())
            g.inside << "My " + r->holding;
        return g;
    }
    if (!r->members.isEmpty()) {
        for (const int m : r->members)
            g.inside << QString::number(m);
        g.outside = {QString::number(r->members.last() + 1), "-1"};
        return g;
    }
    if (r->ranged) {
        g.inside = {QString::number(r->min), QString::number(r->max)};
        g.outside = {QString::number(qint64(r->min) - 1), QString::number(qint64(r->max) + 1)};
        return g;
    }
    if (r->rangedNumber) {
        g.inside = {app::prefs::numberText(r->low), app::prefs::numberText(r->high)};
        if (r->zeroToo)
            g.inside << "0";
        g.outside = {app::prefs::numberText(r->high + 1), app::prefs::numberText(r->low - 0.25)};
        return g;
    }
    const std::span<const inputs::Range> ranges = app::ElementRanges(*r);
    if (!ranges.empty()) {
        QList<double> low, high;
        for (int i = 0; i < r->fields; ++i) {
            const inputs::Range& range = ranges[std::min<size_t>(size_t(i), ranges.size() - 1)];
            low << range.low;
            high << range.high;
        }
        g.inside = {numbers(low), numbers(high)};
        QList<double> above = high, below = low;
        above.last() += 1;
        below.first() -= 1;
        g.outside = {numbers(above), numbers(below)};
        if (r->wholeElements) {
            QList<double> half = low;
            half.first() = 127.5;
            g.outside << numbers(half);
        }
    }
    return g;
}

}  // namespace

// Every key the program writes, with values made from its domain: a value
// inside is kept, quietly, and written back as it was read; a value outside
// is named in the start-up's warning with the value it had and what the key
// takes, and replaced by one inside its domain, which the exit writes and
// the next start reads quietly. Every key has a domain of its own but those
// whose kind's is theirs (kKindsDomain, above).
TEST_F(Preferences, EveryKeyKeepsWhatItsDomainHoldsAndNamesWhatLiesOutside) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    const QByteArray firstRun = PreferencesFile::FileText().toUtf8();
    int outsideCount = 0;
    for (const GV::PreferenceEntry& e : GV::PreferenceTable()) {
        const QString key = QString::fromLatin1(e.key);
        const Generated g = valuesFor(e, app::FindPreferenceRule(key));
        EXPECT_EQ(g.outside.isEmpty(), kKindsDomain.contains(key)) << e.key;
        const auto startWith = [&](const QString& value) {
            QByteArray bytes = firstRun;
            const QByteArray k(e.key);
            const qsizetype at = bytes.indexOf("\n" + k + ": \"") + 1;
            bytes.replace(at, bytes.indexOf('\n', at) - at, k + ": \"" + value.toUtf8() + "\"");
            QDir(folder()).removeRecursively();
            writeBytes(file(), bytes);
            GV::resetForTests();
            prompt_.shown.clear();
            return PreferencesFile::loadAtStartUp();
        };
        for (const QString& value : g.inside) {
            SCOPED_TRACE(key.toStdString() + " inside: \"" + value.toStdString() + "\"");
            EXPECT_TRUE(startWith(value));
            EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
            EXPECT_EQ(valueIn(PreferencesFile::FileText(), key), value);
        }
        for (const QString& value : g.outside) {
            SCOPED_TRACE(key.toStdString() + " outside: \"" + value.toStdString() + "\"");
            ++outsideCount;
            EXPECT_TRUE(startWith(value));
            EXPECT_EQ(PreferencesFile::DroppedKeys(), QStringList{key});
            ASSERT_EQ(prompt_.texts().size(), 1);
            // A long value is quoted by its first 40 characters.
            EXPECT_TRUE(prompt_.texts()[0].contains("\n" + key + " was \"" +
                                                    (value.size() > 40 ? value.left(40) + "...\"" : value + "\"; it takes ")))
                << prompt_.texts()[0];
            EXPECT_TRUE(PreferencesFile::KeysOutsideTheirDomains().isEmpty());
            const QString written = valueIn(PreferencesFile::FileText(), key);
            EXPECT_NE(written, value);
            ASSERT_TRUE(PreferencesFile::saveTXT(false));
            GV::resetForTests();
            prompt_.shown.clear();
            EXPECT_TRUE(PreferencesFile::loadAtStartUp());
            EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
            EXPECT_EQ(valueIn(PreferencesFile::FileText(), key), written);
        }
    }
    EXPECT_GT(outsideCount, 200);
}

// The start-up's warning names every value it replaced with the value as
// the file held it (what would break the message's lines in the file's
// escapes, a quote the writer never leaves alone as it stood) and what the
// key takes; the lists a key names are checked too: the i1Display Pro's
// calibrations by the form the device lists them in, the Munsell window's
// RGB spaces by the space table, the last L*a*b* triplets by the ranges of
// their side's boxes.
TEST_F(Preferences, TheWarningQuotesEveryReplacedValueAndWhatItsKeyTakes) {
    struct Case {
        QStringList lines;  // key lines in place of the first run's, as bytes
        QString key;
        QString quoted;     // the value as the warning quotes it, "" where it is kept
        QString takes;      // a part of what the warning says the key takes
        QString written;    // the value the exit then writes
    };
    const QString instruments = "one of \"Eye-One Display\", \"i1Display Pro\"";
    const Case cases[] = {
        // Control characters standing as they are, and as the writer escapes them.
        // A line that is no key line gives the key its first-run value (the
        // empty text), a value outside the list its replacement.
        {{"PrefInstrument: \"Zz\x01\x07\x1b[31mred\x7f\""}, "PrefInstrument",
         "\"Zz\"#01\"#07\"#1B[31mred\"#7F\"", instruments, ""},
        {{"PrefInstrument: \"Zz\"#01\"#07\"#1B[31mred\"#7F\""}, "PrefInstrument",
         "\"Zz\"#01\"#07\"#1B[31mred\"#7F\"", instruments, "i1Pro / i1Pro 2 (XRGA)"},
        // An escaped quote of another program's kind, and the writer's own.
        {{"PrefInstrument: \"say \\\"hi\\\" 'x'\""}, "PrefInstrument", "\"say \\\"\"hi\\\"\" 'x'\"", instruments, ""},
        {{"PrefInstrument: \"say \"\"hi\"\" 'x'\""}, "PrefInstrument", "\"say \"\"hi\"\" 'x'\"", instruments,
         "i1Pro / i1Pro 2 (XRGA)"},
        {{"PrefDisplayType: \"LCD"}, "PrefDisplayType", "\"LCD\"", "one of \"LCD\", \"CRT\"", "LCD"},
        // The i1Display Pro's calibrations.
        {{"Prefi1D3_CalSource: \"Zz junk\""}, "Prefi1D3_CalSource", "\"Zz junk\"", "a calibration as the i1Display Pro", ""},
        {{"Prefi1D3_CalSource: \"99999\""}, "Prefi1D3_CalSource", "\"99999\"", "(EDR", ""},
        {{"Prefi1D3_CalSource: \"" + QString(300, 'x') + "\""}, "Prefi1D3_CalSource",
         "\"" + QString(40, 'x') + "...\"", "(Internal)", ""},
        {{"Prefi1D3_CalSource: \"" + QString(33, 'x') + " (Internal)\""}, "Prefi1D3_CalSource", "\"" + QString(33, 'x') + " (Inter...\"",
         "(Internal)", ""},
        {{"Prefi1D3_CalSource: \"(EDR 0)\""}, "Prefi1D3_CalSource", "\"(EDR 0)\"", "(EDR", ""},
        {{"Prefi1D3_CalSource: \"__Generic CMF__ (Internal)\""}, "Prefi1D3_CalSource", "", "", "__Generic CMF__ (Internal)"},
        {{"Prefi1D3_CalSource: \"CCFL (EDR 3)\""}, "Prefi1D3_CalSource", "", "", "CCFL (EDR 3)"},
        {{"Prefi1D3_CalSource: \" (EDR 22)\""}, "Prefi1D3_CalSource", "", "", " (EDR 22)"},
        // The Munsell window's RGB spaces.
        {{"PrefMunsell_RGBspace: \"Zz junk\""}, "PrefMunsell_RGBspace", "\"Zz junk\"", "\"sRGB\"", "sRGB"},
        {{"PrefMunsell_RGBspace: \"99999\""}, "PrefMunsell_RGBspace", "\"99999\"",
         "or a text that holds \"Custom\"", "sRGB"},
        {{"PrefMunsell_RGBspace: \"" + QString(300, 'x') + "\""}, "PrefMunsell_RGBspace",
         "\"" + QString(40, 'x') + "...\"", "\"sRGB\"", "sRGB"},
        {{"PrefMunsell_RGBspace: \"srgb\""}, "PrefMunsell_RGBspace", "", "", "srgb"},
        {{"PrefMunsell_RGBspace: \"Custom: Adobe D50 g18\""}, "PrefMunsell_RGBspace", "", "", "Custom: Adobe D50 g18"},
        // The last L*a*b* triplets of the RGB vs RGB sides and the Munsell
        // window: open only while X, Y, Z keep their negative values ("0"),
        // else clipped at zero (the empty text clips), the L*a*b* or
        // L*u*v* list's. An L* below 0 is named wherever the boxes clip.
        {{"PrefRGBvsRGB_LABsp1: \"99999\t0\t0\"", "PrefRGBvsRGB_clipXYZ: \"0\""}, "PrefRGBvsRGB_LABsp1",
         "\"99999\t0\t0\"", "3 numbers separated by tabs, from -200 to 100, from -999 to 999 and from -999 to 999",
         "50\t1\t1"},
        {{"PrefRGBvsRGB_LABsp2: \"-1\t0\t0\"", "PrefRGBvsRGB_clipXYZ: \"0\""}, "PrefRGBvsRGB_LABsp2", "", "",
         "-1\t0\t0"},
        {{"PrefRGBvsRGB_LABsp2: \"-1\t0\t0\"", "PrefRGBvsRGB_clipXYZ: \"1\""}, "PrefRGBvsRGB_LABsp2",
         "\"-1\t0\t0\"", "from 0 to 100, from -220 to 200 and from -200 to 200", "50\t-1\t-1"},
        {{"PrefRGBvsRGB_LABsp1: \"-1\t-1\t-1\""}, "PrefRGBvsRGB_LABsp1", "\"-1\t-1\t-1\"",
         "3 numbers separated by tabs, from 0 to 100, from -220 to 200 and from -200 to 200", "50\t1\t1"},
        {{"PrefRGBvsRGB_LABsp2: \"-1\t-1\t-1\"", "PrefRGBvsRGB_LabMenuSp2: \"1\""}, "PrefRGBvsRGB_LABsp2",
         "\"-1\t-1\t-1\"", "from 0 to 100, from -200 to 400 and from -200 to 200", "50\t-1\t-1"},
        {{"PrefRGBvsRGB_LABsp1: \"0\t-1\t-1\""}, "PrefRGBvsRGB_LABsp1", "", "", "0\t-1\t-1"},
        {{"PrefRGBvsRGB_LABsp1: \"100\t200\t-200\""}, "PrefRGBvsRGB_LABsp1", "", "", "100\t200\t-200"},
        {{"PrefMunsell_LABin: \"-1\t-1\t-1\""}, "PrefMunsell_LABin", "\"-1\t-1\t-1\"",
         "3 numbers separated by tabs, from 0 to 100, from -220 to 200 and from -200 to 200", "70.8\t0\t0"},
        {{"PrefMunsell_LABin: \"-1\t-1\t-1\"", "PrefRGBvsRGB_clipXYZ: \"1\""}, "PrefMunsell_LABin",
         "\"-1\t-1\t-1\"", "from 0 to 100", "70.8\t0\t0"},
        {{"PrefMunsell_LABin: \"-1\t-1\t-1\"", "PrefRGBvsRGB_clipXYZ: \"0\""}, "PrefMunsell_LABin", "", "",
         "-1\t-1\t-1"},
        {{"PrefMunsell_LABin: \"100.5\t0\t0\""}, "PrefMunsell_LABin", "\"100.5\t0\t0\"", "from 0 to 100",
         "70.8\t0\t0"},
        {{"PrefMunsell_LABin: \"0\t-220\t200\""}, "PrefMunsell_LABin", "", "", "0\t-220\t200"},
        {{"PrefRGBvsRGB_LABsp1: \"50\t300\t0\"", "PrefRGBvsRGB_clipXYZ: \"1\"", "PrefRGBvsRGB_LabMenuSp1: \"1\""},
         "PrefRGBvsRGB_LABsp1", "", "", "50\t300\t0"},
        {{"PrefRGBvsRGB_LABsp1: \"50\t300\t0\"", "PrefRGBvsRGB_clipXYZ: \"1\""}, "PrefRGBvsRGB_LABsp1",
         "\"50\t300\t0\"", "from -220 to 200", "50\t1\t1"},
    };
    ASSERT_TRUE(PreferencesFile::loadTXT());
    const QByteArray firstRun = PreferencesFile::FileText().toUtf8();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        EXPECT_TRUE(startWith(firstRun, c.lines));
        if (c.quoted.isEmpty()) {
            EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
        } else {
            ASSERT_EQ(prompt_.texts().size(), 1);
            const QString warning = prompt_.texts()[0];
            const QString line = warning.section('\n', 1, 1);
            EXPECT_TRUE(warning.startsWith("WARNING: Some preferences could not be read: " + c.key + ".\n")) << warning;
            EXPECT_TRUE(line.startsWith(c.key + " was " + c.quoted + "; it takes ")) << line;
            EXPECT_TRUE(line.contains(c.takes)) << line;
            EXPECT_FALSE(line.contains("\"\", ") || line.contains("\"\".")) << "no empty text among those it takes: " << line;
            for (const QChar ch : warning)
                EXPECT_TRUE(ch >= u' ' || ch == u'\n' || ch == u'\t') << "a control character in " << line;
        }
        EXPECT_EQ(valueIn(PreferencesFile::FileText(), c.key), c.written);
    }
}

// A stored custom RGB space that the dialog would refuse is named with the
// value that breaks which rule, in the words of the dialog's OK.
TEST_F(Preferences, TheWarningSaysWhichValueOfTheCustomSpaceBreaksWhichRule) {
    const struct {
        const char* line;
        const char* key;
        const char* fault;
    } cases[] = {
        {"Custom_primaries: \"0.6\t0.3\t0.4\t0.3\t0.2\t0.3\"", "Custom_primaries",
         "The three primaries lie on one line: the space's matrix cannot be inverted."},
        {"Custom_primaries: \"0.64\t0.33\t0.3\t0.6\t0.15\t-1.5\"", "Custom_primaries",
         "The blue primary's y is -1.5000: a primary's x and y shall each lie between -1 and 1."},
        {"Custom_Illuminant: \"0.1\t0.8\"", "Custom_Illuminant",
         "The Illuminant is located outside the space area!"},
    };
    ASSERT_TRUE(PreferencesFile::loadTXT());
    const QByteArray firstRun = PreferencesFile::FileText().toUtf8();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(startWith(firstRun, {QString::fromUtf8(c.line)}));
        ASSERT_EQ(prompt_.texts().size(), 1);
        const QString line = prompt_.texts()[0].section('\n', 1, 1);
        EXPECT_TRUE(line.startsWith(QString::fromLatin1(c.key) + " was ")) << line;
        EXPECT_TRUE(line.endsWith(QStringLiteral("custom RGB space dialog takes. ") + QString::fromLatin1(c.fault)))
            << line;
    }
}

// A stored custom space with a primary's y of 0, red, green or blue, is a
// space like any other: the start-up takes it without a word, and the custom
// slot's matrix is the primaries' columns solved for the white.
TEST_F(Preferences, AStoredPrimaryWithAYOfZeroIsTaken) {
    const struct {
        const char* value;
        double xy[3][2];
    } cases[] = {
        {"0.64\t0.33\t0.21\t0.71\t0.15\t0", {{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.0}}},
        {"0.64\t0.33\t0.3\t0\t0.15\t0.8", {{0.64, 0.33}, {0.3, 0.0}, {0.15, 0.8}}},
        {"0.15\t0\t0.64\t0.33\t0.21\t0.71", {{0.15, 0.0}, {0.64, 0.33}, {0.21, 0.71}}},
    };
    ASSERT_TRUE(PreferencesFile::loadTXT());
    const QByteArray firstRun = PreferencesFile::FileText().toUtf8();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE(startWith(firstRun, {QStringLiteral("Custom_primaries: \"%1\"").arg(QLatin1String(c.value))}));
        EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join(u'|').toStdString();
        EXPECT_EQ(valueIn(PreferencesFile::FileText(), QStringLiteral("Custom_primaries")), QLatin1String(c.value));
        App::loadIlluminants();
        App::loadSpaces();
        ASSERT_EQ(GV::spaceIDStr(24), GV::Custom_SpaceName);  // the space of its own values
        const int white = GV::spaceIlluminant(24);
        const auto expected = test_support::ColumnsMatrix(c.xy, GV::illuminant(white, 0), GV::illuminant(white, 1),
                                                          GV::illuminant(white, 2));
        ASSERT_TRUE(expected);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(GV::RGBtoXYZ(24, i, j), (*expected)[i][j], 1e-9) << i << "," << j;
                EXPECT_TRUE(std::isfinite(GV::XYZtoRGB(24, i, j))) << i << "," << j;
            }
    }
}

// The values the windows showed in place of outside ones: each named, and
// each taking the value a first run gives it.
TEST_F(Preferences, OutsideValuesTakeTheirFirstRunValues) {
    struct Case {
        QStringList lines;  // key lines in place of the first run's
        QString key, written;
    };
    const Case cases[] = {
        {{"PrefInstrument: \"Zz junk\""}, "PrefInstrument", "i1Pro / i1Pro 2 (XRGA)"},
        {{"PrefInstrument: \"i1pro 3\""}, "PrefInstrument", "i1pro 3"},  // the selector ignores letter case
        {{"PrefCRI_Metric1: \"CRI\""}, "PrefCRI_Metric1", ""},
        {{"PrefCRI_Select4: \"TM-30-18 Rf,skin\""}, "PrefCRI_Select4", "TM-30-18 Rf,skin"},
        {{"PrefRGBvsRGB_RGBsp1: \"127.5\t0\t255\""}, "PrefRGBvsRGB_RGBsp1", "<drawn>"},
        {{"Custom_gamma: \"99999\t99999\t99999\t99999\t99999\""}, "Custom_gamma", "0\t0\t0\t0\t0.555556"},
        {{"PrefOpenWinLeft: \",99999,10\""}, "PrefOpenWinLeft", ""},
        {{"PrefCRI_TunePeriod: \"-1\""}, "PrefCRI_TunePeriod", "0"},
        {{"gammaMode: \"2\""}, "gammaMode", "1"},
        // The chroma the hue family takes: 24 for YR, 44 for PB.
        {{"PrefMunsell_HVCin: \"5\t6.5\t30\"", "PrefMunsell_Hue: \"YR\""}, "PrefMunsell_HVCin", "5\t6.5\t12"},
        {{"PrefMunsell_HVCin: \"5\t6.5\t30\"", "PrefMunsell_Hue: \"PB\""}, "PrefMunsell_HVCin", "5\t6.5\t30"},
        {{"PrefMunsell_HVCin: \"5\t6.5\t3\"", "PrefMunsell_Hue: \"N\""}, "PrefMunsell_HVCin", "5\t6.5\t0"},
    };
    ASSERT_TRUE(PreferencesFile::loadTXT());
    const QByteArray firstRun = PreferencesFile::FileText().toUtf8();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        const QByteArray bytes = withLines(firstRun, c.lines);
        EXPECT_TRUE(startFrom(bytes));
        const QString was = valueIn(QString::fromUtf8(bytes), c.key);
        const QString written = valueIn(PreferencesFile::FileText(), c.key);
        if (written == was) {
            EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
        } else {
            ASSERT_EQ(prompt_.texts().size(), 1);
            EXPECT_TRUE(prompt_.texts()[0].startsWith("WARNING: Some preferences could not be read: " + c.key + ".\n" +
                                                      c.key + " was \"" + was + "\""))
                << prompt_.texts()[0];
        }
        if (c.written == "<drawn>")
            EXPECT_NE(written, was);
        else
            EXPECT_EQ(written, c.written);
    }
    // The chroma's domain in the warning names the family's largest.
    QByteArray bytes = firstRun;
    for (const QByteArray& line : {QByteArray("PrefMunsell_HVCin: \"5\t6.5\t30\""), QByteArray("PrefMunsell_Hue: \"YR\"")}) {
        const QByteArray k = line.left(line.indexOf(':'));
        const qsizetype at = bytes.indexOf("\n" + k + ": \"") + 1;
        bytes.replace(at, bytes.indexOf('\n', at) - at, line);
    }
    writeBytes(file(), bytes);
    GV::resetForTests();
    prompt_.shown.clear();
    EXPECT_TRUE(PreferencesFile::loadAtStartUp());
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].contains("(the chroma at most 24 for the hue family YR)")) << prompt_.texts()[0];
}
