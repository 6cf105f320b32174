// The custom RGB space dialog's OK (the triangle test, the transfer into the
// space tables, the neighbours updated and the preferences saved), its text
// report and its ICC profile.

#include "space_define_fixture.h"
#include "tests/support/clicks.h"
#include "tests/support/rgb_columns.h"
#include "tests/support/read_file.h"
#include "tests/support/write_failures.h"

#include "colour/icc_profile.h"
#include "colour/text_format.h"
#include "framework/exception_guard.h"
#include "framework/file_dialogs.h"
#include "io/export/export_clock.h"
#include "tools/custom_space/space_apply.h"
#include "tools/custom_space/space_entry.h"
#include "tools/custom_space/space_domain.h"
#include "tools/custom_space/space_profile.h"
#include "tests/tools/killed_save.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <lcms2.h>

#include <array>
#include <cmath>

namespace custom_space_test {
namespace {

using namespace tools::custom_space;

QByteArray ReadAll(const QString& path) { return test_support::ReadWholeFile(path); }

// The inverse of a 3 by 3 matrix given row by row, by cofactors; false for a
// determinant of 0.
bool Inverse3(const double* m, double out[3][3]) {
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                       m[2] * (m[3] * m[7] - m[4] * m[6]);
    if (det == 0)
        return false;
    const double inverse[3][3] = {
        {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det},
        {(m[5] * m[6] - m[3] * m[8]) / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det},
        {(m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = inverse[i][j];
    return true;
}

class Recording : public SpaceNeighbours {
public:
    int SpaceList(int side) override { return side == 0 ? left : -1; }
    void SetSpaceList(int side, int row) override {
        if (side == 0)
            left = row;
        calls << QStringLiteral("space %1 %2").arg(side).arg(row);
    }
    int DeckIlluminant(int, int) override { return 3; }
    void SetDeckIlluminant(int, int, int) override {}
    void Recalc(int side) override { calls << QStringLiteral("recalc %1").arg(side); }
    void MunsellCustomRefresh() override { calls << QStringLiteral("munsell"); }
    void SavePreferences(std::function<void(bool saved)> told) override {
        calls << QStringLiteral("save") + GV::Custom_SpaceCode;
        if (fail)
            throw framework::ProgramError(QStringLiteral("The disk is full."), 28);
        told(saved);
    }
    int left = 1;
    bool saved = true;
    bool fail = false;
    QStringList calls;
};

class SpaceOkTest : public SpaceDefineTest {
protected:
    void SetUp() override {
        SpaceDefineTest::SetUp();
        io::ExportClock() = [] { return QDateTime(QDate(2026, 12, 19), QTime(10, 30, 15)); };
        // sRGB's matrices in its slot.
        const double toRGB[3][3] = {{3.24045416211303, -1.53713851279711, -0.498531409555878},
                                    {-0.969266030505244, 1.87601084544687, 0.0415560175303553},
                                    {0.0556434309591118, -0.204025913516754, 1.0572251882232}};
        const double toXYZ[3][3] = {{0.412456439089806, 0.357576077643862, 0.180437483266396},
                                    {0.212672851405681, 0.715152155287724, 0.0721749933065582},
                                    {0.0193338955823346, 0.119192025881287, 0.95030407853635}};
        const float prim[3][3] = {{0.64f, 0.33f, 0.03f}, {0.3f, 0.6f, 0.1f}, {0.15f, 0.06f, 0.79f}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                GV::XYZtoRGB(22, i, j) = toRGB[i][j];
                GV::RGBtoXYZ(22, i, j) = toXYZ[i][j];
                GV::primaries(22, i, j) = prim[i][j];
            }
        const double curve[5] = {0.055, 0.416666666666667, 0.0031308, 12.92, 0.454545454545455};
        for (int k = 0; k < 5; ++k)
            GV::gamma(22, k) = curve[k];
        GV::spaceIDStr(22) = QStringLiteral("sRGB");
    }
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        SpaceDefineTest::TearDown();
    }
    void guarded(framework::TextField& f, const QString& text) {
        dialog().TextChangeCancel = true;
        f.SetText(text);
        dialog().TextChangeCancel = false;
    }

    Recording n;
    platform::ScopedSeam<SpaceNeighbours> seam{n};
    framework::ScopedScriptedFileDialogs files;
    QTemporaryDir dir;
};

TEST_F(SpaceOkTest, AWhiteOutsideThePrimariesIsRefusedAndNothingChanges) {
    SpaceDefine& d = dialog();
    const QString code = GV::Custom_SpaceCode;
    const QString name = GV::spaceIDStr(24);
    struct Case {
        const char* x;
        const char* y;
        const char* message;
    };
    const Case cases[] = {
        {"0.90000", "0.05000", "The Illuminant is located outside the space area!"},
        {"0.64000", "0.33000", "The Illuminant is located on the space periphery!"},
    };
    for (const Case& c : cases) {
        guarded(d.illuminInfo(0), QLatin1String(c.x));
        guarded(d.illuminInfo(1), QLatin1String(c.y));
        d.OK().Push();
        EXPECT_EQ(prompt.texts().last(), QLatin1String(c.message));
    }
    // Three primaries on one vertical line.
    for (int i : {0, 3, 6})
        guarded(d.primaryInfo(i), QStringLiteral("0.2"));
    guarded(d.illuminInfo(0), QStringLiteral("0.20000"));
    d.OK().Push();
    EXPECT_EQ(prompt.texts().last(), tools::custom_space::kPrimariesOnOneLineMessage);
    EXPECT_TRUE(n.calls.isEmpty());
    EXPECT_EQ(GV::Custom_SpaceCode, code);
    EXPECT_EQ(GV::spaceIDStr(24), name);
    EXPECT_TRUE(d.Visible());
}

// A space OK refuses gives the focus back to the box at fault with its text
// selected, so that the next key typed replaces it.
TEST_F(SpaceOkTest, ARefusedSpaceGivesTheFocusBackToTheBoxAtFault) {
    const struct {
        const char* x;
        const char* y;
        bool aces;  // ACES AP0's primaries (blue below y = 0)
        int faultBox;  // of the white
        const char* message;
    } cases[] = {
        {"0.90000", "0.05000", false, 0, "The Illuminant is located outside the space area!"},
        {"0.64000", "0.33000", false, 0, "The Illuminant is located on the space periphery!"},
        {"0.10000", "0.00000", true, 1, "The white point's y shall be above 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        SpaceDefine& d = dialog();
        d.Self()->show();
        QApplication::setActiveWindow(d.Self());
        if (c.aces) {
            const char* p[] = {"0.7347", "0.2653", "0.0000", "1.0000", "0.0001", "-0.0770"};
            for (int k = 0; k < 6; ++k)
                guarded(d.primaryInfo(3 * (k / 2) + k % 2), QLatin1String(p[k]));
        }
        guarded(d.illuminInfo(0), QLatin1String(c.x));
        guarded(d.illuminInfo(1), QLatin1String(c.y));
        prompt.shown.clear();
        d.OK().setFocus(Qt::TabFocusReason);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        ASSERT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)});
        framework::TextField& box = d.illuminInfo(c.faultBox);
        EXPECT_EQ(QApplication::focusWidget(), &box);
        EXPECT_EQ(box.selectedText(), box.Text());
        EXPECT_FALSE(d.Closed());
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
    }
    EXPECT_TRUE(n.calls.isEmpty());
}

// The keys of a dialog: Return in a field is OK (the space is stored and the
// dialog closes), Escape is Cancel (nothing stored).
TEST_F(SpaceOkTest, ReturnIsOkAndEscapeIsCancel) {
    const QString before = GV::spaceIDStr(24);
    {
        SpaceDefine& d = dialog();
        d.Self()->show();
        d.spaceName().SetText(QStringLiteral("Escaped"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d.spaceName().Widget(), &escape);
        EXPECT_TRUE(d.Closed());
        EXPECT_EQ(GV::spaceIDStr(24), before);
        EXPECT_TRUE(n.calls.isEmpty());
    }
    QApplication::processEvents();
    SpaceDefine& d = dialog();
    d.Self()->show();
    d.spaceName().SetText(QStringLiteral("Studio"));
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d.spaceName().Widget(), &ret);
    EXPECT_TRUE(d.Closed());
    EXPECT_EQ(GV::spaceIDStr(24), "Studio");
}

TEST_F(SpaceOkTest, OkWritesTheSlotUpdatesTheNeighboursSavesAndCloses) {
    n.left = 24;  // the left side shows the custom space
    SpaceDefine& d = dialog();
    d.spaceName().SetText(QStringLiteral("Studio"));
    guarded(d.gammaInfo(3), QStringLiteral("-1.000000"));
    d.OK().Push();
    EXPECT_EQ(n.calls, QStringList({"space 0 0", "space 0 24", "munsell", "save99020101"}));
    EXPECT_EQ(GV::spaceIDStr(24), "Studio");
    EXPECT_EQ(GV::Custom_SpaceName, "Studio");
    EXPECT_EQ(GV::spaceIlluminant(24), 2);  // a listed white keeps its row
    EXPECT_EQ(GV::illuminant(7, 0), GV::illuminant(2, 0));
    EXPECT_EQ(GV::illuminantIDStr(7, 0), GV::illuminantIDStr(2, 0));
    EXPECT_EQ(GV::primaries(24, 1, 0), 0.21f);
    EXPECT_EQ(GV::Custom_primaries(1, 0), 0.21);
    EXPECT_EQ(GV::gamma(24, 3), 0);  // a negative slope is stored as none
    EXPECT_EQ(GV::Custom_gamma(4), 0.5555556);
    // The matrices of the fields' white (D50, 0.34567/0.35850) and the Adobe
    // (1998) primaries, worked by the standard derivation: the primaries' XYZ
    // at Y = 1 as columns, scaled by their inverse applied to the white's XYZ
    // (0.964212/1/0.825188), then inverted.
    const double toXYZ[3][3] = {{0.645321, 0.181050, 0.137842},
                                {0.332743, 0.612120, 0.055137},
                                {0.030249, 0.068971, 0.725968}};
    const double toRGB[3][3] = {{1.824397, -0.504900, -0.308058},
                                {-0.993381, 1.922685, 0.042590},
                                {0.018359, -0.161629, 1.386262}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(GV::RGBtoXYZ(24, i, j), toXYZ[i][j], 2e-6) << i << j;
            EXPECT_NEAR(GV::XYZtoRGB(24, i, j), toRGB[i][j], 2e-6) << i << j;
        }
    EXPECT_FALSE(d.Visible());
}

// A green or a blue primary on the diagram's floor (y 0), typed as the user
// types it, is a space like any other: OK takes it, says nothing, and the
// custom slot's matrix is the primaries' columns solved for the white.
TEST_F(SpaceOkTest, OkTakesAGreenOrBlueYOfZero) {
    const struct {
        const char* what;
        int first;                    // the box typed first (3 green x, 6 blue x)
        const char* texts[4];         // for that box and the next three in the tab order
        double xy[3][2];
    } cases[] = {
        {"Adobe (1998)'s red and green, blue 0.15, 0.00",
         6,
         {"0.15", "0"},
         {{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.0}}},
        {"a green of 0.30, 0.00 below a blue of 0.15, 0.80",
         3,
         {"0.30", "0", "0.15", "0.80"},
         {{0.64, 0.33}, {0.30, 0.0}, {0.15, 0.80}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        n.calls.clear();
        prompt.shown.clear();
        SpaceDefine& d = dialog();
        ASSERT_EQ(d.illuminInfo(0).Text(), "0.34567");  // the first-run white, D50
        test_support::ShowWithFocus(*d.Self(), d.primaryInfo(c.first));
        for (int k = 0; k < 4 && c.texts[k]; ++k) {
            framework::TextField& box = d.primaryInfo(c.first + 3 * (k / 2) + k % 2);
            ASSERT_EQ(QApplication::focusWidget(), &box) << k;
            box.selectAll();
            test_support::TypeToFocus(*d.Self(), QLatin1String(c.texts[k]));
            test_support::KeyToFocus(*d.Self(), Qt::Key_Tab, QStringLiteral("\t"));
            QApplication::processEvents();
        }
        d.OK().Push();
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
        EXPECT_TRUE(d.Closed());
        ASSERT_FALSE(n.calls.isEmpty());
        EXPECT_TRUE(n.calls.last().startsWith(QLatin1String("save99"))) << n.calls.join(u'|').toStdString();
        const auto expected = test_support::ColumnsMatrix(c.xy, 0.34567, 0.3585);
        ASSERT_TRUE(expected);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(GV::Custom_primaries(i, 1), c.xy[i][1]);
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(GV::RGBtoXYZ(24, i, j), (*expected)[i][j], 1e-9) << i << "," << j;
                double product = 0;
                for (int k = 0; k < 3; ++k)
                    product += GV::XYZtoRGB(24, i, k) * GV::RGBtoXYZ(24, k, j);
                EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-9) << i << "," << j;
            }
        }
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
    }
}

TEST_F(SpaceOkTest, TransferOfTemplateAndTypedWhites) {
    // A template taken whole: its slot copied, the white from the menu.
    GV::Custom_SpaceCode = QStringLiteral("22NANANA");
    {
        SpaceDefine& d = dialog();
        GV::Custom_SpaceCode = d.SpaceCodeGen();
        EXPECT_EQ(GV::Custom_SpaceCode, "22NANANA");
        d.transferSpaceData();
        EXPECT_EQ(GV::spaceIDStr(24), "sRGB");
        EXPECT_EQ(GV::Custom_primaries(0, 0), 0.63999998569488525);
        EXPECT_EQ(GV::XYZtoRGB(24, 0, 1), GV::XYZtoRGB(22, 0, 1));
        EXPECT_EQ(GV::gamma(24, 4), 0.454545454545455);
        EXPECT_EQ(GV::spaceIlluminant(24), 3);
        d.Close();
        QApplication::processEvents();
    }
    // Own primaries and curve with the white of row 3.
    GV::Custom_SpaceCode = QStringLiteral("99030101");
    {
        SpaceDefine& d = dialog();
        EXPECT_EQ(d.SpaceCodeGen(), "99030101");
        d.transferSpaceData();
        EXPECT_EQ(GV::spaceIlluminant(24), 3);
        EXPECT_EQ(GV::illuminant(7, 1), GV::illuminant(3, 1));
        d.Close();
        QApplication::processEvents();
    }
    // A typed white: row 7 holds it.
    GV::Custom_SpaceCode = QStringLiteral("99001909");
    SpaceDefine& d = dialog();
    d.illuminSel().SetListIndex(7);
    d.illuminDesc(0).SetText(QStringLiteral("W1"));
    guarded(d.illuminInfo(0), QStringLiteral("0.31"));
    GV::Custom_SpaceCode = d.SpaceCodeGen();
    EXPECT_EQ(GV::Custom_SpaceCode, "99991909");
    guarded(d.gammaSimple(), QStringLiteral(".4545455"));
    d.transferSpaceData();
    EXPECT_EQ(GV::spaceIlluminant(24), 7);
    EXPECT_EQ(GV::illuminantIDStr(7, 0), "W1");
    EXPECT_EQ(GV::Custom_IlluminantStr(1), "Custom Illuminant defined by the user");
    EXPECT_EQ(GV::illuminant(7, 0), 0.31);
    EXPECT_EQ(GV::gamma(24, 4), 0.4545455);
}

TEST_F(SpaceOkTest, AFailedSaveShowsEm33AndTheDialogCloses) {
    n.saved = false;
    SpaceDefine& d = dialog();
    d.OK().Push();
    EXPECT_EQ(prompt.texts(), QStringList({"(EM-33) The Custom space data could not be saved."}));
    EXPECT_FALSE(d.Visible());
}

TEST_F(SpaceOkTest, AnExceptionInOkIsShownAndTheDialogStaysOpen) {
    n.fail = true;
    SpaceDefine& d = dialog();
    d.spaceName().SetText(QStringLiteral("Studio"));
    d.OK().click();  // as the user clicks: inside the exception guard
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith("(Exception error)"));
    EXPECT_TRUE(prompt.texts()[0].contains("The disk is full. Error No.: 28"));
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(GV::spaceIDStr(24), "Studio");  // what was done stays done
}

TEST_F(SpaceOkTest, ReportOfATemplateSpace) {
    GV::Custom_SpaceCode = QStringLiteral("22NANANA");
    SpaceDefine& d = dialog();
    guarded(d.gammaInfo(3), QStringLiteral("-1.000000"));
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    files.answers.push_back(path);
    d.Export().Push();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].suggestedName, "CustomRGB_sRGB");
    QByteArray expected = ReadAll(QStringLiteral(TESSARA_FIXTURES "/custom_space/srgb_template_report.txt"));
    expected.replace("{time}", io::ExportTimeText(QTime(10, 30, 15)).toUtf8());
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(SpaceOkTest, ReportOfTheCustomSpaceAndItsFailures) {
    SpaceDefine& d = dialog();
    d.spaceName().SetText(QString());
    d.illuminSel().SetListIndex(7);
    // Cancelled: nothing written, nothing shown.
    d.Export().Push();
    EXPECT_EQ(files.requests.back().suggestedName, "CustomRGB_");
    EXPECT_TRUE(prompt.texts().isEmpty());
    const QString path = dir.filePath(QStringLiteral("custom.txt"));
    files.answers.push_back(path);
    d.Export().Push();
    const QStringList lines = QString::fromUtf8(ReadAll(path)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 52);  // 51 lines and the end of the last
    EXPECT_EQ(lines[2], "Space Name: \t");
    EXPECT_EQ(lines[11], "Name: \tCustom");
    EXPECT_EQ(lines[12], "Description: \tCustom Illuminant defined by the user");
    EXPECT_EQ(lines[18], "Name: \tAdobe (1998)");
    EXPECT_EQ(lines[26], "Gamma set name: \tsimple 1.8");
    // The matrices of the fields: XYZ = M RGB with M's rows summing to the white.
    const QStringList y = lines[49].split(QLatin1Char('\t'));
    ASSERT_EQ(y.size(), 5);
    EXPECT_EQ(y[0], "Y=     ");
    EXPECT_EQ(y[4], " G");
    EXPECT_NEAR(text::CDbl(y[1].trimmed()) + text::CDbl(y[2].trimmed()) + text::CDbl(y[3].trimmed()), 1, 2e-7);
    // A target that is no file: refused with its message, the folder left alone.
    const QString folder = dir.filePath(QStringLiteral("folder.txt"));
    QDir().mkpath(folder);
    files.answers.push_back(folder);
    d.Export().Push();
    ASSERT_FALSE(prompt.texts().isEmpty());
    EXPECT_TRUE(prompt.texts().last().contains("\n(EM-3")) << prompt.texts().last().toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(SpaceOkTest, AReadOnlyReportTargetGivesEm34AndStaysAsItWas) {
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    {
        QFile f(locked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    test_support::ScopedWriteFailures failures;
    test_support::PermissionBindsRoot(failures, framework::SaveStep::Check, locked, locked);
    files.answers.push_back(locked);
    dialog().Export().Push();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains("\n(EM-34) The < locked.txt >"));
    EXPECT_EQ(ReadAll(locked), "old");
}

// The profile read back by Little CMS.
struct ReadProfile {
    explicit ReadProfile(const QByteArray& bytes)
        : h(cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()))) {}
    ~ReadProfile() {
        if (h)
            cmsCloseProfile(h);
    }
    QString text(cmsTagSignature tag) const {
        auto* mlu = static_cast<cmsMLU*>(cmsReadTag(h, tag));
        if (!mlu)
            return {};
        wchar_t buf[256] = {};
        cmsMLUgetWide(mlu, "en", "US", buf, sizeof buf);
        return QString::fromWCharArray(buf);
    }
    cmsHPROFILE h;
};

TEST_F(SpaceOkTest, ProfileCurveAndTagsReadBack) {
    SpaceDefine& d = dialog();
    d.spaceName().SetText(QStringLiteral("Studio"));
    d.gammaSel().SetListIndex(5);  // "NTSC / PAL": offset 0.099, gamma 0.45, transition 0.018, slope 4.5
    guarded(d.gammaInfo(3), QStringLiteral("4.500000"));
    d.illuminSel().SetListIndex(3);  // D65
    ASSERT_EQ(d.illuminInfo(0).Text(), "0.31270");
    ASSERT_EQ(d.illuminInfo(1).Text(), "0.32900");
    const ProfileBytes p = BuildProfile(d.ProfileValues());
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    ReadProfile r(p.bytes);
    ASSERT_TRUE(r.h);
    EXPECT_EQ(r.text(cmsSigProfileDescriptionTag), "Studio");
    EXPECT_EQ(r.text(cmsSigDeviceMfgDescTag), "Zelvarin Tessara / lcms");
    EXPECT_EQ(r.text(cmsSigDeviceModelDescTag), "Studio");
    EXPECT_TRUE(r.text(cmsSigCopyrightTag).contains("2026"));
    auto* red = static_cast<cmsToneCurve*>(cmsReadTag(r.h, cmsSigRedTRCTag));
    auto* green = static_cast<cmsToneCurve*>(cmsReadTag(r.h, cmsSigGreenTRCTag));
    ASSERT_TRUE(red && green);
    EXPECT_EQ(cmsGetToneCurveParametricType(red), 4);
    const double* q = cmsGetToneCurveParams(red);
    const double expected[5] = {2.222222, 0.909918, 0.090082, 0.222222, 0.081};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(q[k], expected[k], 1e-4) << k;
    EXPECT_EQ(cmsGetToneCurveParametricType(green), 4);
    EXPECT_EQ(cmsGetToneCurveParams(green)[0], q[0]);
    // The white D65 (0.31270/0.32900) and the Adobe (1998) primaries: the red
    // column of RGB -> XYZ by the standard derivation is 0.576669/0.297345/
    // 0.027031. The profile holds it adapted to D50 (0.9642/1/0.8249) by
    // Bradford: 0.609741/0.311113/0.019465, and that adaptation as its tag.
    const auto* rXYZ = static_cast<cmsCIEXYZ*>(cmsReadTag(r.h, cmsSigRedColorantTag));
    // The adaptation matrix: nine doubles, row by row.
    const auto* m = static_cast<const double*>(cmsReadTag(r.h, cmsSigChromaticAdaptationTag));
    ASSERT_TRUE(rXYZ && m);
    EXPECT_NEAR(rXYZ->X, 0.609741, 1e-4);
    EXPECT_NEAR(rXYZ->Y, 0.311113, 1e-4);
    EXPECT_NEAR(rXYZ->Z, 0.019465, 1e-4);
    const double bradford[9] = {1.047886, 0.022919, -0.050216, 0.029582, 0.990484,
                                -0.017079, -0.009252, 0.015073, 0.751678};
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(m[k], bradford[k], 1e-4) << k;
    // The adaptation undone, the red colorant is the worked column.
    double inverse[3][3];
    ASSERT_TRUE(Inverse3(m, inverse));
    const double v[3] = {rXYZ->X, rXYZ->Y, rXYZ->Z};
    const double redColumn[3] = {0.576669, 0.297345, 0.027031};
    for (int i = 0; i < 3; ++i) {
        const double back = inverse[i][0] * v[0] + inverse[i][1] * v[1] + inverse[i][2] * v[2];
        EXPECT_NEAR(back, redColumn[i], 1e-4) << i;
    }
    // Through the program's own reader: the space name.
    EXPECT_EQ(GV::parseProfile_LCMS2(colour::IccProfile::OpenProfileFromMemory(p.bytes), u"desc"), "Studio");
}

TEST_F(SpaceOkTest, ASimpleCurvesProfileEncodesItsGammaNotItsInverse) {
    // "simple 1.8": the profile's curve maps a device value v to v^1.8 (0.5 to
    // 0.287175, 0.25 to 0.082469); its inverse, v^(1/1.8), would give 0.680395
    // and 0.462937. Read back through Little CMS, as any other program reads it.
    SpaceDefine& d = dialog();
    d.gammaSel().SetListIndex(1);
    ASSERT_EQ(d.gammaSel().Text(), "simple 1.8");
    const ProfileBytes p = BuildProfile(d.ProfileValues());
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    ReadProfile r(p.bytes);
    ASSERT_TRUE(r.h);
    for (const cmsTagSignature tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
        auto* curve = static_cast<cmsToneCurve*>(cmsReadTag(r.h, tag));
        ASSERT_TRUE(curve);
        EXPECT_NEAR(cmsEvalToneCurveFloat(curve, 0.5f), 0.287175, 1e-4);
        EXPECT_NEAR(cmsEvalToneCurveFloat(curve, 0.25f), 0.082469, 1e-4);
        EXPECT_NEAR(cmsEstimateGamma(curve, 0.01), 1.8, 0.01);
    }
    // A mid grey of the device through the whole profile: its Y relative to
    // the white is the curve's value.
    cmsHPROFILE xyz = cmsCreateXYZProfile();
    cmsHTRANSFORM t = cmsCreateTransform(r.h, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_TRUE(t);
    const double grey[3] = {0.5, 0.5, 0.5}, white[3] = {1, 1, 1};
    cmsCIEXYZ g{}, w{};
    cmsDoTransform(t, grey, &g, 1);
    cmsDoTransform(t, white, &w, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(xyz);
    EXPECT_NEAR(g.Y / w.Y, 0.287175, 1e-3);
}

TEST_F(SpaceOkTest, AProfileSaveKilledHalfWayLeavesTheFileWhole) {
    SpaceDefine& d = dialog();
    const QString icc = dir.filePath(QStringLiteral("killed.icc"));
    // The header's creation date and time (bytes 24 to 35) is the moment of the write.
    tool_test::ExpectAKilledSaveLeavesTheFileWhole(
        icc,
        [&] {
            files.answers.push_back(icc);
            d.SaveProfileButton().Push();
        },
        [](const QByteArray& b) { return b.size() < 36 ? b : b.left(24) + b.mid(36); });
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(SpaceOkTest, AFailedSaveSaysTheSystemsReason) {
    SpaceDefine& d = dialog();
    const QString icc = dir.filePath(QStringLiteral("killed.icc"));
    // The header's creation date and time (bytes 24 to 35) is the moment of the write.
    tool_test::ExpectFailedSavesToSayWhy(
        icc,
        [&] {
            files.answers.push_back(icc);
            d.SaveProfileButton().Push();
        });
}

// Every kind of space OK refuses, Save profile and the definition's export
// refuse too, with OK's own message, before they ask for a file: the box at
// fault takes the focus, selected, and nothing is written. Among them whites
// outside their primaries' triangle: a D 5000 K white beside a small
// triangle (a profile of it maps RGB 0/0/255 to an L* in the hundreds of
// thousands below 0), one beyond the red and D65 outside a thin triangle.
TEST_F(SpaceOkTest, SaveProfileAndExportRefuseEverySpaceOkRefuses) {
    const QString outside = QStringLiteral("The Illuminant is located outside the space area!");
    constexpr int kWhiteX = 9, kWhiteY = 10;
    const struct {
        const char* what;
        const char* p[6];  // R x, y, G x, y, B x, y; none: the stored Adobe (1998) primaries
        const char* white[2];
        QString message;
        int box;  // 0 to 8 a primary's, kWhiteX or kWhiteY the white's
    } cases[] = {
        {"a D 5000 K white beside a small triangle",
         {"0.4000", "0.3400", "0.3200", "0.4200", "0.3601", "0.3800"},
         {"0.34574", "0.35867"},
         outside,
         kWhiteX},
        {"a white beyond the red", {}, {"0.90000", "0.05000"}, outside, kWhiteX},
        {"D65 outside a thin triangle",
         {"0.6400", "0.3300", "0.3001", "0.6001", "0.4004", "0.5204"},
         {"0.31270", "0.32900"},
         outside,
         kWhiteX},
        {"the white on the red primary", {}, {"0.64000", "0.33000"},
         QStringLiteral("The Illuminant is located on the space periphery!"), kWhiteX},
        {"primaries on one line",
         {"0.6000", "0.3000", "0.4000", "0.3000", "0.2000", "0.3000"},
         {"0.34567", "0.35850"},
         kPrimariesOnOneLineMessage,
         0},
        {"a white y of 0 under ACES AP0's primaries",
         {"0.7347", "0.2653", "0.0000", "1.0000", "0.0001", "-0.0770"},
         {"0.10000", "0.00000"},
         QStringLiteral("The white point's y shall be above 0."),
         kWhiteY},
        {"a green x below -1 not yet left",
         {"0.6400", "0.3300", "-1.2000", "0.7100", "0.1500", "0.0600"},
         {"0.34567", "0.35850"},
         kPrimaryRefusedMessage,
         3},
    };
    const QString icc = dir.filePath(QStringLiteral("refused.icc"));
    const QString txt = dir.filePath(QStringLiteral("refused.txt"));
    // Each button pressed by its key in a dialog of its own (leaving the box
    // at fault would run that box's own check); a file dialog, were one
    // asked, would answer with a name.
    const struct {
        const char* name;
        framework::PushButton& (SpaceDefine::*button)() const;
        QString answer;
    } buttons[] = {
        {"Save profile", &SpaceDefine::SaveProfileButton, icc},
        {"Export to file...", &SpaceDefine::Export, txt},
        {"OK", &SpaceDefine::OK, QString()},
    };
    for (const auto& c : cases)
        for (const auto& b : buttons) {
            SCOPED_TRACE(std::string(c.what) + ", " + b.name);
            SpaceDefine& d = dialog();
            if (c.p[0])
                for (int k = 0; k < 6; ++k)
                    guarded(d.primaryInfo(3 * (k / 2) + k % 2), QLatin1String(c.p[k]));
            guarded(d.illuminInfo(0), QLatin1String(c.white[0]));
            guarded(d.illuminInfo(1), QLatin1String(c.white[1]));
            framework::TextField& box =
                c.box == kWhiteX ? d.illuminInfo(0) : c.box == kWhiteY ? d.illuminInfo(1) : d.primaryInfo(c.box);
            const size_t asked = files.requests.size();
            test_support::ShowWithFocus(*d.Self(), (d.*b.button)());
            prompt.shown.clear();
            files.answers.clear();
            if (!b.answer.isEmpty())
                files.answers.push_back(b.answer);
            test_support::KeyToFocus(*d.Self(), Qt::Key_Space);
            EXPECT_EQ(prompt.texts(), QStringList{c.message});
            EXPECT_EQ(files.requests.size(), asked) << "no file is asked for";
            EXPECT_FALSE(QFileInfo::exists(icc));
            EXPECT_FALSE(QFileInfo::exists(txt));
            EXPECT_EQ(QApplication::focusWidget(), &box);
            EXPECT_EQ(box.selectedText(), box.Text());
            EXPECT_FALSE(d.Closed());
            files.answers.clear();
            framework::InstanceTable::DestroyAll();
            QApplication::processEvents();
        }
    EXPECT_TRUE(n.calls.isEmpty()) << "nothing was applied";
}

TEST_F(SpaceOkTest, ProfileSavedAsIccOrIcmAndItsRefusals) {
    SpaceDefine& d = dialog();
    d.gammaSel().SetListIndex(0);  // "linear 1.0": a simple curve of exponent 1
    const QString icc = dir.filePath(QStringLiteral("p.icc"));
    files.answers.push_back(icc);
    d.SaveProfileButton().Push();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].types[0].name, "ICC profile/ICC");
    EXPECT_EQ(files.requests[0].suggestedName, "My space");
    {
        ReadProfile r(ReadAll(icc));
        ASSERT_TRUE(r.h);
        auto* red = static_cast<cmsToneCurve*>(cmsReadTag(r.h, cmsSigRedTRCTag));
        ASSERT_TRUE(red);
        EXPECT_NEAR(cmsEstimateGamma(red, 0.01), 1.0, 1e-3);
    }
    d.ExtensionButton(1).SetValue(true);
    const QString icm = dir.filePath(QStringLiteral("p.icm"));
    files.answers.push_back(icm);
    d.SaveProfileButton().Push();
    EXPECT_EQ(files.requests[1].types[0].name, "ICC profile/ICM");
    // The same profile; only the header's creation time (bytes 24 to 35) and
    // the profile ID computed over it (bytes 84 to 99) may differ.
    auto withoutTime = [](QByteArray b) {
        if (b.size() >= 100) {
            b.replace(24, 12, QByteArray(12, '\0'));
            b.replace(84, 16, QByteArray(16, '\0'));
        }
        return b;
    };
    EXPECT_EQ(withoutTime(ReadAll(icm)), withoutTime(ReadAll(icc)));
    // Cancelled after the profile is built.
    d.SaveProfileButton().Push();
    EXPECT_EQ(prompt.texts().last(), "The profile was NOT saved!");
    // Values no profile can hold: refused before the save dialog, with the
    // reason (OK's own, where OK refuses them too).
    const size_t asked = files.requests.size();
    guarded(d.primaryInfo(0), QStringLiteral("0.2000"));
    guarded(d.primaryInfo(3), QStringLiteral("0.2000"));
    guarded(d.primaryInfo(6), QStringLiteral("0.2000"));
    d.SaveProfileButton().Push();
    EXPECT_EQ(prompt.texts().last(), tools::custom_space::kPrimariesOnOneLineMessage);
    EXPECT_EQ(files.requests.size(), asked);
    ProfileInputs line;
    for (int p = 0; p < 3; ++p)
        line.primaries[p][0] = 0.2, line.primaries[p][1] = 0.1 * (p + 1);
    line.white[0] = 0.2, line.white[1] = 0.15;
    line.inverseGamma = 1;
    EXPECT_EQ(BuildProfile(line).error, "The profile could not be created!\r\n" +
                                            tools::custom_space::kPrimariesOnOneLineMessage);
    ProfileInputs bad;
    bad.white[0] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(BuildProfile(bad).error, "The profile could not be created!\r\n"
                                       "A white point, primary or tone curve field holds no number.");
    // A slope of 0 leaves no linear segment instead of dividing by it.
    double q[5];
    ProfileCurveParameters(0.099, 0.45, 0.018, 0, q);
    EXPECT_EQ(q[3], 0);
    EXPECT_EQ(q[4], 0);
}

}  // namespace
}  // namespace custom_space_test

namespace custom_space_test {
namespace {

// The inputs of a matrix profile: ACES AP0 (an imaginary blue with a
// negative y) on the ACES white, a simple 1.0 curve.
ProfileInputs Ap0() {
    ProfileInputs in;
    in.white[0] = 0.32168;
    in.white[1] = 0.33767;
    const double p[3][2] = {{0.7347, 0.2653}, {0.0, 1.0}, {0.0001, -0.077}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            in.primaries[i][j] = p[i][j];
    in.inverseGamma = 1;
    in.name = QStringLiteral("ACES");
    in.year = 2026;
    return in;
}

// The xy of an RGB colour through a profile: the profile's colour in the
// connection space, adapted back to the space's own white by the inverse of
// the profile's chromatic adaptation ('chad').
std::array<double, 3> XyzOf(cmsHPROFILE profile, double r, double g, double b) {
    cmsHPROFILE xyz = cmsCreateXYZProfile();
    cmsHTRANSFORM t = cmsCreateTransform(profile, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsCloseProfile(xyz);
    const auto* chad = static_cast<const double*>(cmsReadTag(profile, cmsSigChromaticAdaptationTag));
    if (!t || !chad)
        return {std::nan(""), std::nan(""), std::nan("")};
    const double rgb[3] = {r, g, b};
    cmsCIEXYZ c{};
    cmsDoTransform(t, rgb, &c, 1);
    cmsDeleteTransform(t);
    const double(&m)[9] = *reinterpret_cast<const double(*)[9]>(chad);
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                       m[2] * (m[3] * m[7] - m[4] * m[6]);
    const double inv[9] = {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det,
                           (m[1] * m[5] - m[2] * m[4]) / det, (m[5] * m[6] - m[3] * m[8]) / det,
                           (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
                           (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det,
                           (m[0] * m[4] - m[1] * m[3]) / det};
    const double X = inv[0] * c.X + inv[1] * c.Y + inv[2] * c.Z;
    const double Y = inv[3] * c.X + inv[4] * c.Y + inv[5] * c.Z;
    const double Z = inv[6] * c.X + inv[7] * c.Y + inv[8] * c.Z;
    return {X, Y, Z};
}

QPointF ChromaticityOf(cmsHPROFILE profile, double r, double g, double b) {
    const auto [X, Y, Z] = XyzOf(profile, r, g, b);
    return {X / (X + Y + Z), Y / (X + Y + Z)};
}

// A profile of a primary on the diagram's floor (y 0), red, green or blue,
// is written, and Little CMS reads it back: each primary's XYZ is the
// primaries' column solved for the white (to the precision of the profile's
// fixed-point numbers), and its XYZ goes back to the same RGB.
TEST(CustomSpaceProfile, APrimaryWithAYOfZeroIsWrittenAndReadBack) {
    const double r[2] = {0.64, 0.33}, g[2] = {0.21, 0.71}, low[2] = {0.15, 0.0};
    const struct {
        const char* what;
        double xy[3][2];
        int onFloor;
    } cases[] = {
        {"Adobe (1998)'s red and green, blue 0.15, 0.00", {{r[0], r[1]}, {g[0], g[1]}, {low[0], low[1]}}, 2},
        {"green 0.15, 0.00", {{r[0], r[1]}, {low[0], low[1]}, {g[0], g[1]}}, 1},
        {"red 0.15, 0.00", {{low[0], low[1]}, {r[0], r[1]}, {g[0], g[1]}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileInputs in;
        in.white[0] = 0.34567;
        in.white[1] = 0.3585;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                in.primaries[i][j] = c.xy[i][j];
        in.inverseGamma = 1;
        in.name = QStringLiteral("Floor");
        in.year = 2026;
        const ProfileBytes p = BuildProfile(in);
        ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        ReadProfile back(p.bytes);
        ASSERT_TRUE(back.h);
        EXPECT_EQ(back.text(cmsSigProfileDescriptionTag), "Floor");
        const auto columns = test_support::ColumnsMatrix(c.xy, in.white[0], in.white[1]);
        ASSERT_TRUE(columns);
        for (int j = 0; j < 3; ++j) {
            const auto xyz = XyzOf(back.h, j == 0, j == 1, j == 2);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(xyz[size_t(i)], (*columns)[i][j], 2e-4) << "primary " << j << ", XYZ " << i;
        }
        EXPECT_NEAR(XyzOf(back.h, c.onFloor == 0, c.onFloor == 1, c.onFloor == 2)[1], 0, 2e-4);
        const QPointF white = ChromaticityOf(back.h, 1, 1, 1);
        EXPECT_NEAR(white.x(), 0.34567, 1e-4);
        EXPECT_NEAR(white.y(), 0.3585, 1e-4);
        // The profile's other direction: the XYZ of an RGB colour gives it back.
        cmsHPROFILE xyz = cmsCreateXYZProfile();
        cmsHTRANSFORM there = cmsCreateTransform(back.h, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsHTRANSFORM home = cmsCreateTransform(xyz, TYPE_XYZ_DBL, back.h, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(xyz);
        ASSERT_TRUE(there && home);
        const double rgb[3] = {0.2, 0.5, 0.7};
        cmsCIEXYZ mid{};
        double again[3] = {};
        cmsDoTransform(there, rgb, &mid, 1);
        cmsDoTransform(home, &mid, again, 1);
        cmsDeleteTransform(there);
        cmsDeleteTransform(home);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(again[k], rgb[k], 1e-3) << k;
    }
}

// The dialog's own "ACES AP0" primaries are saved as a profile, and Little
// CMS reads back the white and the imaginary blue where they were put.
TEST_F(SpaceOkTest, AProfileHoldsPrimariesWithNegativeCoordinates) {
    SpaceDefine& d = dialog();
    d.primariesSel().SetListIndex(0);
    ASSERT_EQ(d.primariesSel().Text(), "ACES AP0");
    ASSERT_EQ(d.primaryInfo(7).Text(), "-0.0770");
    const QString icc = dir.filePath(QStringLiteral("ap0.icc"));
    files.answers.push_back(icc);
    d.SaveProfileButton().Push();
    const QByteArray bytes = ReadAll(icc);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
    ReadProfile saved(bytes);
    ASSERT_TRUE(saved.h);
    const QPointF blue = ChromaticityOf(saved.h, 0, 0, 1);
    EXPECT_NEAR(blue.x(), 0.0001, 1e-3);
    EXPECT_NEAR(blue.y(), -0.077, 1e-3);

    const ProfileBytes p = BuildProfile(Ap0());
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    ReadProfile r(p.bytes);
    ASSERT_TRUE(r.h);
    const QPointF white = ChromaticityOf(r.h, 1, 1, 1);
    EXPECT_NEAR(white.x(), 0.32168, 1e-4);
    EXPECT_NEAR(white.y(), 0.33767, 1e-4);
    const QPointF red = ChromaticityOf(r.h, 1, 0, 0);
    EXPECT_NEAR(red.x(), 0.7347, 1e-4);
    EXPECT_NEAR(red.y(), 0.2653, 1e-4);
}

// What no profile can hold, refused with its reason; an imaginary primary
// below the x axis is no such case.
TEST_F(SpaceOkTest, AProfileRefusalSaysWhy) {
    const QString head = QStringLiteral("The profile could not be created!\r\n");
    const struct {
        const char* what;
        std::function<void(ProfileInputs&)> change;
        const char* reason;  // nullptr: the profile is made
    } cases[] = {
        {"a white y of 0", [](ProfileInputs& in) { in.white[1] = 0; }, "The white point's y shall be above 0."},
        {"a green y of 0", [](ProfileInputs& in) { in.primaries[1][1] = 0; }, nullptr},
        {"primaries on one line",
         [](ProfileInputs& in) {
             in.primaries[0][0] = 0.6, in.primaries[0][1] = 0.3;
             in.primaries[1][0] = 0.4, in.primaries[1][1] = 0.3;
             in.primaries[2][0] = 0.2, in.primaries[2][1] = 0.3;
         },
         "The three primaries lie on one line: the space's matrix cannot be inverted."},
        {"the white on a side of the triangle",
         [](ProfileInputs& in) {
             in.white[0] = (0.7347 + 0.0) / 2;
             in.white[1] = (0.2653 + 1.0) / 2;
         },
         "The white point lies on a line through two primaries: the space's matrix cannot be inverted."},
        {"a negative blue y", [](ProfileInputs&) {}, nullptr},
        // s15Fixed16 numbers hold -32768 to just under 32768.
        {"a simple exponent beyond the profile's numbers", [](ProfileInputs& in) { in.inverseGamma = 40000; },
         "The tone curve's numbers lie outside -32768 to 32768: a profile cannot hold them."},
        {"a simple exponent just inside them", [](ProfileInputs& in) { in.inverseGamma = 32767.99; }, nullptr},
        {"a slope near 0, whose inverse the curve holds",
         [](ProfileInputs& in) {
             in.offset = 0.099, in.gamma = 0.45, in.transition = 0.018, in.slope = 1e-5;
         },
         "The tone curve's numbers lie outside -32768 to 32768: a profile cannot hold them."},
        {"a white outside a thin triangle",
         [](ProfileInputs& in) {
             in.white[0] = 0.3127, in.white[1] = 0.329;
             in.primaries[0][0] = 0.64, in.primaries[0][1] = 0.33;
             in.primaries[1][0] = 0.3001, in.primaries[1][1] = 0.6001;
             in.primaries[2][0] = 0.4004, in.primaries[2][1] = 0.5204;
         },
         "The space's matrix holds numbers outside -32768 to 32768: a profile cannot hold them."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileInputs in = Ap0();
        c.change(in);
        const ProfileBytes p = BuildProfile(in);
        if (c.reason) {
            EXPECT_EQ(p.error, head + QString::fromLatin1(c.reason));
            EXPECT_TRUE(p.bytes.isEmpty());
        } else {
            EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
            EXPECT_FALSE(p.bytes.isEmpty());
        }
    }
}

// A space whose matrix the profile's s15Fixed16 numbers cannot hold (a
// thin triangle, twice its area 1e-5 to 1e-7, with the white outside it:
// colorants of tens of thousands to millions, which the library would
// write as -32768) makes no profile, and says why; one just inside them is
// made, and Little CMS reads back colorants that add up to D50 and lie at
// the primaries. The dialog's Save profile refuses every one of them as
// OK does, its white lying outside the triangle: no file is asked for and
// the white's x takes the focus.
TEST_F(SpaceOkTest, AProfileIsMadeOnlyWhereItsNumbersHoldTheMatrix) {
    const struct {
        const char* blue[2];
        double largest;  // the largest colorant entry, as worked out aside
        bool held;
    } cases[] = {
        {{"0.4004", "0.5204"}, 141866, false},    // 1e-6
        {{"0.4121", "0.5111"}, 1394853, false},   // 1e-7
        {{"-0.0565", "0.8835"}, 33252, false},    // 1e-5, just outside
        {{"-0.0231", "0.8569"}, 31654, true},     // 1e-5, just inside
        {{"0.3168", "0.5868"}, 15886, true},      // 1e-5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blue[0]);
        SpaceDefine& d = dialog();
        const char* fields[6] = {"0.6400", "0.3300", "0.3001", "0.6001", c.blue[0], c.blue[1]};
        for (int k = 0; k < 6; ++k)
            guarded(d.primaryInfo(3 * (k / 2) + k % 2), QLatin1String(fields[k]));
        guarded(d.illuminInfo(0), QStringLiteral("0.31270"));
        guarded(d.illuminInfo(1), QStringLiteral("0.32900"));
        test_support::ShowWithFocus(*d.Self(), d.SaveProfileButton());
        prompt.shown.clear();
        const size_t asked = files.requests.size();
        const QString icc = dir.filePath(QStringLiteral("thin.icc"));
        QFile::remove(icc);
        files.answers.push_back(icc);
        test_support::KeyToFocus(*d.Self(), Qt::Key_Space);
        EXPECT_EQ(prompt.texts(), QStringList{"The Illuminant is located outside the space area!"});
        EXPECT_EQ(files.requests.size(), asked) << "no file is asked for";
        EXPECT_FALSE(QFileInfo::exists(icc));
        EXPECT_EQ(QApplication::focusWidget(), &d.illuminInfo(0));
        files.answers.clear();
        const ProfileBytes profile = BuildProfile(d.ProfileValues());
        if (!c.held) {
            EXPECT_TRUE(profile.bytes.isEmpty());
            EXPECT_EQ(profile.error, "The profile could not be created!\r\n" + kMatrixNotHeldMessage);
        } else {
            ASSERT_TRUE(profile.error.isEmpty()) << profile.error.toStdString();
            ReadProfile r(profile.bytes);
            ASSERT_TRUE(r.h);
            const auto* m = static_cast<const double*>(cmsReadTag(r.h, cmsSigChromaticAdaptationTag));
            ASSERT_TRUE(m);
            double undo[3][3];
            ASSERT_TRUE(Inverse3(m, undo));
            double sum[3] = {}, largest = 0;
            const double primaries[3][2] = {{0.64, 0.33}, {0.3001, 0.6001},
                                            {text::CDbl(QString::fromLatin1(c.blue[0])), text::CDbl(QString::fromLatin1(c.blue[1]))}};
            int p = 0;
            for (const cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
                const auto* v = static_cast<const cmsCIEXYZ*>(cmsReadTag(r.h, tag));
                ASSERT_TRUE(v);
                const double xyz[3] = {v->X, v->Y, v->Z};
                double own[3] = {};
                for (int i = 0; i < 3; ++i) {
                    sum[i] += xyz[i];
                    largest = std::max(largest, std::abs(xyz[i]));
                    for (int j = 0; j < 3; ++j)
                        own[i] += undo[i][j] * xyz[j];
                }
                // Within what the adaptation's own fixed-point numbers keep.
                const double total = own[0] + own[1] + own[2];
                EXPECT_NEAR(own[0] / total, primaries[p][0], 2e-5) << p;
                EXPECT_NEAR(own[1] / total, primaries[p][1], 2e-5) << p;
                ++p;
            }
            EXPECT_NEAR(largest, c.largest, 1);
            EXPECT_NEAR(sum[0], 0.9642, 1e-3);
            EXPECT_NEAR(sum[1], 1.0, 1e-3);
            EXPECT_NEAR(sum[2], 0.8249, 1e-3);
        }
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
    }
}

// Primaries all near the diagram's origin hold little X and Y and nearly
// all Z: a white far from their small triangle gives colorants whose Z
// alone lies beyond the profile's numbers (worked aside: X and Y within 30,
// the green's Z -33940 after the adaptation, the red's 32591 just inside).
// No profile is made of it, with its reason; the dialog's Save profile
// refuses it as OK does (the white lies outside the triangle) and asks for
// no file: nothing is written that would hold the clipped number.
TEST_F(SpaceOkTest, AMatrixWhoseZAloneIsBeyondTheProfilesNumbersIsRefused) {
    SpaceDefine& d = dialog();
    const char* fields[6] = {"-0.0011", "0.0021", "-0.0010", "0.0021", "0.0021", "0.0029"};
    for (int k = 0; k < 6; ++k)
        guarded(d.primaryInfo(3 * (k / 2) + k % 2), QLatin1String(fields[k]));
    guarded(d.illuminInfo(0), QStringLiteral("0.32850"));
    guarded(d.illuminInfo(1), QStringLiteral("0.38110"));
    test_support::ShowWithFocus(*d.Self(), d.SaveProfileButton());
    prompt.shown.clear();
    const size_t asked = files.requests.size();
    const QString icc = dir.filePath(QStringLiteral("z.icc"));
    files.answers.push_back(icc);
    test_support::KeyToFocus(*d.Self(), Qt::Key_Space);
    EXPECT_EQ(prompt.texts(), QStringList{"The Illuminant is located outside the space area!"});
    EXPECT_EQ(files.requests.size(), asked) << "no file is asked for";
    EXPECT_FALSE(QFileInfo::exists(icc));
    EXPECT_EQ(QApplication::focusWidget(), &d.illuminInfo(0));
    files.answers.clear();
    const ProfileBytes p = BuildProfile(d.ProfileValues());
    EXPECT_TRUE(p.bytes.isEmpty());
    EXPECT_EQ(p.error, "The profile could not be created!\r\n" + kMatrixNotHeldMessage);
}

}  // namespace
}  // namespace custom_space_test

namespace custom_space_test {
namespace {

// Primaries of four decimals span a triangle whenever twice its area is at
// least 1e-8: thin triangles from 1e-3 down to 1e-7 (a green just off the
// line from red to blue, and a wide-gamut red and green with a blue just
// off their line) are spaces like any other, with a white inside them. OK
// applies each, its matrices are finite and a profile is made of it; only
// primaries truly on one line are refused.
TEST_F(SpaceOkTest, ThinTrianglesAreSpacesAndOnlyPrimariesOnALineAreRefused) {
    struct Case {
        const char* name;
        const char* p[6];  // R x, y, G x, y, B x, y
        const char* white[2];
        bool taken;
    };
    const Case cases[] = {
        {"thin 1e-3", {"0.6400", "0.3300", "0.2000", "0.0856", "0.1500", "0.0601"}, {"0.32390", "0.15523"}, true},
        {"thin 1e-4", {"0.6400", "0.3300", "0.4000", "0.1976", "0.1500", "0.0601"}, {"0.39683", "0.19599"}, true},
        {"thin 1e-5", {"0.6400", "0.3300", "0.4200", "0.2088", "0.1500", "0.0601"}, {"0.40389", "0.19994"}, true},
        {"thin 1e-6", {"0.6400", "0.3300", "0.5200", "0.2639", "0.1500", "0.0601"}, {"0.44057", "0.22015"}, true},
        {"thin 1e-7", {"0.6400", "0.3300", "0.5790", "0.2964", "0.1500", "0.0601"}, {"0.46860", "0.23559"}, true},
        {"wide pair 1e-5", {"0.7080", "0.2920", "0.1700", "0.7970", "0.4550", "0.5295"}, {"0.44542", "0.53848"},
         true},
        {"wide pair 1e-7", {"0.7080", "0.2920", "0.1700", "0.7970", "0.4553", "0.5292"}, {"0.44552", "0.53838"},
         true},
        {"on a slanted line", {"0.1000", "0.1000", "0.2000", "0.2000", "0.3000", "0.3000"}, {"0.20000", "0.20000"},
         false},
        {"on the wide pair's line", {"0.7080", "0.2920", "0.1700", "0.7970", "0.4390", "0.5445"},
         {"0.43900", "0.54450"}, false},
        {"green on red", {"0.6400", "0.3300", "0.6400", "0.3300", "0.1500", "0.0600"}, {"0.31270", "0.32900"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double xy[3][2];
        for (int k = 0; k < 6; ++k)
            xy[k / 2][k % 2] = text::CDbl(QString::fromLatin1(c.p[k]));
        const double twice = (xy[1][0] - xy[0][0]) * (xy[2][1] - xy[0][1]) - (xy[2][0] - xy[0][0]) * (xy[1][1] - xy[0][1]);
        EXPECT_EQ(PrimariesOnOneLine(xy), !c.taken) << "twice the area " << twice;
        SpaceDefine& d = dialog();
        // Each value as a paste or a drop brings it: the field's own checks
        // write z and move the menus to their custom rows.
        for (int k = 0; k < 6; ++k)
            d.primaryInfo(3 * (k / 2) + k % 2).SetText(QLatin1String(c.p[k]));
        d.illuminInfo(0).SetText(QLatin1String(c.white[0]));
        d.illuminInfo(1).SetText(QLatin1String(c.white[1]));
        for (int k = 0; k < 6; ++k)
            ASSERT_EQ(d.primaryInfo(3 * (k / 2) + k % 2).Text(), QLatin1String(c.p[k]));
        ASSERT_EQ(d.illuminInfo(0).Text(), QLatin1String(c.white[0]));
        ASSERT_EQ(d.illuminInfo(1).Text(), QLatin1String(c.white[1]));
        const ProfileBytes profile = BuildProfile(d.ProfileValues());
        prompt.shown.clear();
        n.calls.clear();
        d.OK().Push();
        if (!c.taken) {
            EXPECT_EQ(prompt.texts(), QStringList{kPrimariesOnOneLineMessage});
            EXPECT_FALSE(d.Closed());
            EXPECT_TRUE(n.calls.isEmpty());
            EXPECT_TRUE(profile.bytes.isEmpty());
            EXPECT_EQ(profile.error, "The profile could not be created!\r\n" + kPrimariesOnOneLineMessage);
        } else {
            EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'\n').toStdString();
            EXPECT_TRUE(d.Closed());
            EXPECT_TRUE(n.calls.contains(QStringLiteral("save") + GV::Custom_SpaceCode));
            for (int p = 0; p < 3; ++p)
                for (int k = 0; k < 2; ++k)
                    EXPECT_NEAR(GV::Custom_primaries(p, k), xy[p][k], 1e-12) << p << k;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    EXPECT_TRUE(std::isfinite(GV::XYZtoRGB(24, i, j))) << i << j;
                    EXPECT_TRUE(std::isfinite(GV::RGBtoXYZ(24, i, j))) << i << j;
                }
            // R = G = B = 1 is the white at Y = 1, and the two matrices are
            // each other's inverse.
            const double wx = text::CDbl(QString::fromLatin1(c.white[0]));
            const double wy = text::CDbl(QString::fromLatin1(c.white[1]));
            const double white[3] = {wx / wy, 1, (1 - wx - wy) / wy};
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(GV::RGBtoXYZ(24, i, 0) + GV::RGBtoXYZ(24, i, 1) + GV::RGBtoXYZ(24, i, 2), white[i], 1e-6)
                    << i;
                for (int j = 0; j < 3; ++j) {
                    double product = 0;
                    for (int k = 0; k < 3; ++k)
                        product += GV::XYZtoRGB(24, i, k) * GV::RGBtoXYZ(24, k, j);
                    EXPECT_NEAR(product, i == j ? 1 : 0, 1e-6) << i << j;
                }
            }
            EXPECT_FALSE(FaultOfSpace({{{xy[0][0], xy[0][1]}, {xy[1][0], xy[1][1]}, {xy[2][0], xy[2][1]}}}, wx, wy));
            EXPECT_FALSE(FaultOfPrimaries({{{xy[0][0], xy[0][1]}, {xy[1][0], xy[1][1]}, {xy[2][0], xy[2][1]}}}));
            EXPECT_TRUE(profile.error.isEmpty()) << profile.error.toStdString();
            // The profile's colorants, adapted to D50, add up to D50.
            ReadProfile r(profile.bytes);
            ASSERT_TRUE(r.h);
            double sum[3] = {};
            for (const cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
                const auto* v = static_cast<const cmsCIEXYZ*>(cmsReadTag(r.h, tag));
                ASSERT_TRUE(v);
                sum[0] += v->X;
                sum[1] += v->Y;
                sum[2] += v->Z;
            }
            EXPECT_NEAR(sum[0], 0.9642, 1e-3);
            EXPECT_NEAR(sum[1], 1.0, 1e-3);
            EXPECT_NEAR(sum[2], 0.8249, 1e-3);
        }
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace custom_space_test

namespace custom_space_test {
namespace {

// The opener says whether a space was applied: OK's, and OK's alone, also
// when a refused OK came before the Cancel; Escape and the close box are
// Cancel's.
TEST_F(SpaceOkTest, TheOpenerTellsAnAppliedSpaceFromACancel) {
    const struct {
        const char* name;
        std::function<void(SpaceDefine&)> close;
        bool applied;
    } cases[] = {
        {"OK", [](SpaceDefine& d) { d.OK().Push(); }, true},
        {"Cancel", [](SpaceDefine& d) { d.Cancel().Push(); }, false},
        {"a refused OK, then Cancel",
         [](SpaceDefine& d) {
             for (int i : {0, 3, 6})
                 d.primaryInfo(i).SetText(QStringLiteral("0.2000"));
             d.OK().Push();
             d.Cancel().Push();
         },
         false},
        {"Escape",
         [](SpaceDefine& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d.spaceName().Widget(), &escape);
         },
         false},
        {"the close box", [](SpaceDefine& d) { d.Close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        modal.steps.push_back([&c](framework::WindowCore& w) { c.close(static_cast<SpaceDefine&>(w)); });
        EXPECT_EQ(tools::ShowSpaceDefine(), c.applied);
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace custom_space_test
