// The colour-rendering window's pictures are made when they are first read:
// none at the opening, those of the shown canvases at the first paint, the
// others when they are shown or asked for; and a picture made late shows
// what the window showed when it was marked, also after a computation (an
// export's, a refused spectrum's) has overwritten the results.

#include "cri_fixture.h"

#include "tools/cri/cri_pictures.h"

#include <QApplication>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/colour/rendering_fluorescent.inc"

namespace cri_test {
namespace {

using tools::cri::LazyPicture;

struct Pict {
    const char* name;
    LazyPicture tools::CRI::*picture;
    void (tools::CRI::*build)();
};

const std::vector<Pict>& pictures() {
    using C = tools::CRI;
    static const std::vector<Pict> all{
        {"spectrum", &C::spectrumPict, &C::Build_spectrumPict},
        {"CRI_Lab", &C::CRI_LabPict, &C::Build_CRI_LabPict},
        {"CQS_Lab", &C::CQS_LabPict, &C::Build_CQS_LabPict},
        {"CRI2012_Jab", &C::CRI2012_JabPict, &C::Build_CRI2012_JabPict},
        {"TM3015_Jab", &C::TM3015_JabPict, &C::Build_TM3015_JabPict},
        {"TM3018_Jab", &C::TM3018_JabPict, &C::Build_TM3018_JabPict},
        {"CRI_Patch", &C::CRI_PatchPict, &C::Build_CRI_PatchPict},
        {"CQS_Patch", &C::CQS_PatchPict, &C::Build_CQS_PatchPict},
        {"CRI2012_Patch", &C::CRI2012_PatchPict, &C::Build_CRI2012_PatchPict},
        {"TM3015_Patch", &C::TM3015_PatchPict, &C::Build_TM3015_PatchPict},
        {"TM3018_Patch", &C::TM3018_PatchPict, &C::Build_TM3018_PatchPict},
        {"CRI_Bar", &C::CRI_BarPict, &C::Build_CRI_BarPict},
        {"CQS_Bar", &C::CQS_BarPict, &C::Build_CQS_BarPict},
        {"CRI2012_Bar", &C::CRI2012_BarPict, &C::Build_CRI2012_BarPict},
        {"TM3015_Bar", &C::TM3015_BarPict, &C::Build_TM3015_BarPict},
        {"TM3018_Bar", &C::TM3018_BarPict, &C::Build_TM3018_BarPict},
        {"TM3015_BinBar", &C::TM3015_BinBarPict, &C::Build_TM3015_BinBarPict},
        {"TM3018_BinBar", &C::TM3018_BinBarPict, &C::Build_TM3018_BinBarPict},
        {"TM3015_Chroma", &C::TM3015_ChromaPict, &C::Build_TM3015_ChromaPict},
        {"TM3018_Chroma", &C::TM3018_ChromaPict, &C::Build_TM3018_ChromaPict},
        {"TM3015_Hue", &C::TM3015_HuePict, &C::Build_TM3015_HuePict},
        {"TM3018_Hue", &C::TM3018_HuePict, &C::Build_TM3018_HuePict},
        {"TM3015_CVG", &C::TM3015_CVGpict, &C::Build_TM3015_CVGpict},
        {"TM3018_CVG", &C::TM3018_CVGpict, &C::Build_TM3018_CVGpict},
        {"TM3015_RgRf", &C::TM3015_RgRfPict, &C::Build_TM3015_RgRfPict},
        {"TM3018_RgRf", &C::TM3018_RgRfPict, &C::Build_TM3018_RgRfPict}};
    return all;
}

GV::Spectrum5nm lamp(size_t k) {
    GV::Spectrum5nm s{};
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = kFluorescent[k][i];
    return s;
}

// Every picture as it reads now (made where it is stale).
std::vector<QImage> read(tools::CRI& w) {
    std::vector<QImage> images;
    for (const Pict& p : pictures())
        images.push_back((w.*p.picture).Image());
    return images;
}

TEST_F(CriTest, PicturesAreMadeWhenTheirCanvasFirstPaints) {
    GV::PrefCRI_Metric1 = "IES TM-30 / CIE 224";
    GV::PrefCRI_Metric2 = "CRI (CIE 13.3: 1995)";
    GV::PrefCRI_TM30dispVer = 0;
    GV::PrefCRI_TM3015show = 0;
    tools::CRI& w = cri();
    for (const Pict& p : pictures())
        EXPECT_TRUE((w.*p.picture).Stale()) << p.name << ": nothing is drawn at the opening";
    for (LazyPicture* back : {&w.LabCanvasBack, &w.JabCanvasBack, &w.Jab2CanvasBack, &w.CVGcanvasBack})
        EXPECT_TRUE(back->Stale());

    w.ShowFront();
    QApplication::processEvents();
    (void)w.Self()->grab();
    // The shown canvases drew the pictures of TM-30-20 and of the fidelity
    // chart; the CQS and CRI2012 panels are hidden, and so is TM-30-15.
    const std::set<std::string> drawn{"spectrum",     "CRI_Lab",     "CRI_Patch",     "CRI_Bar",
                                      "TM3018_Jab",   "TM3018_Bar",  "TM3018_BinBar", "TM3018_CVG",
                                      "TM3018_RgRf"};
    for (const Pict& p : pictures())
        EXPECT_EQ((w.*p.picture).Stale(), drawn.count(p.name) == 0) << p.name;
    EXPECT_FALSE(w.LabCanvasBack.Stale()) << "made with the first plot on it";
    EXPECT_TRUE(w.JabCanvasBack.Stale()) << "only the hidden CRI2012 plot draws on it";

    // A row shown marks every picture again; the shown ones are drawn at
    // once, as their canvases repaint.
    ASSERT_TRUE(append(lamp(10), "F11"));
    for (const Pict& p : pictures())
        EXPECT_EQ((w.*p.picture).Stale(), p.name != std::string("spectrum") && drawn.count(p.name) == 0) << p.name;
    QApplication::processEvents();
    EXPECT_FALSE(w.spectrumPict.Stale()) << "its canvas is repainted at the next paint";
    // A hidden picture read by anyone else is made then, as its builder makes it.
    const QImage hidden = w.CQS_BarPict;
    EXPECT_FALSE(w.CQS_BarPict.Stale());
    w.Build_CQS_BarPict();
    EXPECT_TRUE(hidden == w.CQS_BarPict.Image());
}

// The plot backgrounds depend on nothing but their canvas's size: a window
// opened after another takes the same pictures (the same pixels), drawn once
// in the process, and its plots drawn on them are those of a window that drew
// them itself.
TEST_F(CriTest, ANewWindowTakesThePlotBackgroundsDrawnBefore) {
    std::vector<qint64> first;
    std::vector<QImage> plots;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tools::CRI& w = cri();
        std::vector<qint64> keys;
        for (LazyPicture* back : {&w.LabCanvasBack, &w.JabCanvasBack, &w.Jab2CanvasBack, &w.CVGcanvasBack}) {
            const QImage& image = back->Image();
            ASSERT_FALSE(image.isNull());
            keys.push_back(image.cacheKey());
        }
        std::vector<QImage> drawn = {w.CRI_LabPict.Image(), w.CRI2012_JabPict.Image(), w.TM3018_JabPict.Image(),
                                     w.TM3018_CVGpict.Image()};
        if (round == 0) {
            first = keys;
            plots = drawn;
        } else {
            EXPECT_EQ(keys, first) << "drawn again for the new window";
            for (size_t i = 0; i < drawn.size(); ++i)
                EXPECT_TRUE(drawn[i] == plots[i]) << i;
        }
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        GV::RealQuit = false;
    }
}

TEST_F(CriTest, APictureMadeLateShowsTheRowItWasMarkedFor) {
    tools::CRI& w = cri();
    ASSERT_TRUE(append(lamp(1), "F2"));
    ASSERT_TRUE(append(lamp(10), "F11"));
    ASSERT_TRUE(append(lamp(6), "F7"));
    // F11 shown, every picture drawn at once as an eager refresh would.
    list().ClickCell(1, 1);
    ASSERT_EQ(checks(), ".x.");
    for (const Pict& p : pictures())
        (w.*p.build)();
    std::vector<QImage> eager;
    for (const Pict& p : pictures())
        eager.push_back((w.*p.picture).Image());
    const GV::Spectrum5nm f11 = w.TEST_spectrum5nm;

    struct Case {
        const char* what;
        std::function<void()> overwrite;
    } cases[] = {
        {"a row computed as an export computes it", [&] { ASSERT_TRUE(w.input_PROCESS(0)); }},
        {"two rows computed", [&] {
             ASSERT_TRUE(w.input_PROCESS(2));
             ASSERT_TRUE(w.input_PROCESS(0));
         }},
        {"a refused spectrum", [&] {
             for (int k = 0; k <= 70; ++k)
                 w.SAMPLES_spectrum5nm(k, w.SAMPLES_Number) = 0.001;
             ASSERT_FALSE(w.input_PROCESS(w.SAMPLES_Number));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.input_PROCESS(1);
        w.displayUpdate();
        const GV::Spectrum5nm before = w.TEST_spectrum5nm;
        ASSERT_EQ(before, f11);
        c.overwrite();
        const GV::Spectrum5nm overwritten = w.TEST_spectrum5nm;
        ASSERT_NE(overwritten, f11);
        const std::vector<QImage> late = read(w);
        for (size_t i = 0; i < late.size(); ++i)
            EXPECT_TRUE(late[i] == eager[i]) << pictures()[i].name;
        EXPECT_EQ(w.TEST_spectrum5nm, overwritten) << "the window keeps the results computed last";
    }

    // Pictures made after the export gave the window its row back are F11's
    // too, and a refresh afterwards draws from the results as they stand.
    w.input_PROCESS(1);
    w.displayUpdate();
    ASSERT_TRUE(w.input_PROCESS(0));
    ASSERT_TRUE(w.input_PROCESS(1));
    EXPECT_TRUE(read(w) == eager);
    ASSERT_TRUE(w.input_PROCESS(0));
    w.displayUpdate();
    const std::vector<QImage> f2 = read(w);
    for (const Pict& p : pictures())
        (w.*p.build)();
    EXPECT_TRUE(read(w) == f2);
    EXPECT_FALSE(f2 == eager);
}

}  // namespace
}  // namespace cri_test
