// The window-free rules of the information pages: the calibration age, the
// capability texts, the page dispatch and the option query of the i1Pro
// libraries.

#include "info_fixture.h"
#include "instruments/info/info_rules.h"

namespace GV = GlobalVariables;
using info_test::SimAnswer;
using instruments::info::CalibrationSeconds;
using instruments::info::InstrumentInfo;
using instruments::info::OptionQuery;
using instruments::info::TimeAndMeasRow;

TEST(InfoRulesTest, CalibrationAgeRowByTheSecondsAndTheQueryCode) {
    const struct {
        const char* text;
        int64_t code;
        const char* row;
    } cases[] = {
        {"0", 0, "Time && Meas. since last cal.: 0 minute  / 7 meas."},
        {"29", 0, "Time && Meas. since last cal.: 0 minute  / 7 meas."},
        {"30", 0, "Time && Meas. since last cal.: 1 minute  / 7 meas."},  // halves away from zero
        {"31", 0, "Time && Meas. since last cal.: 1 minute  / 7 meas."},
        {"89", 0, "Time && Meas. since last cal.: 1 minute  / 7 meas."},
        {"91", 0, "Time && Meas. since last cal.: 2 minutes  / 7 meas."},
        {"3600", 0, "Time && Meas. since last cal.: 60 minutes  / 7 meas."},
        {"3601", 0, "Time && Meas. since last cal.: 1 hour 0 minute  / 7 meas."},
        {"5000", 0, "Time && Meas. since last cal.: 1 hour 23 minutes  / 7 meas."},
        {"7199", 0, "Time && Meas. since last cal.: 1 hour 60 minutes  / 7 meas."},
        {"7200", 0, "Time && Meas. since last cal.: 2 hours 0 minute  / 7 meas."},
        {"12.9", 0, "Time && Meas. since last cal.: 0 minute  / 7 meas."},
        {"59.9", 0, "Time && Meas. since last cal.: 1 minute  / 7 meas."},
        {"-5", 0, "Time && Meas. since last cal.: N.A. / N.A."},
        // What an instrument answers before its first calibration.
        {"99999999", 0, "Time && Meas. since last cal.: not calibrated yet / 7 meas."},
        {"100000020", 0, "Time && Meas. since last cal.: not calibrated yet / 7 meas."},
        {"99999998", 0, "Time && Meas. since last cal.: 27777 hours 47 minutes  / 7 meas."},
        {"120", 3, "Time && Meas. since last cal.: N.A. / N.A."},
        {"", 0, "Time && Meas. since last cal.: 0 minute  / 7 meas."},
        {"abc", 0, "Time && Meas. since last cal.: 0 minute  / 7 meas."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeAndMeasRow(CalibrationSeconds(c.text, c.code), "7"), c.row) << c.text << " " << c.code;
}

TEST(InfoRulesTest, CapabilityTextsCompareWholeTexts) {
    const struct {
        const char* value;
        const char* text;
    } cases[] = {{"1", "YES"}, {"0", "NO"}, {"", "N.A./"}, {"2", "N.A./2"}, {" 1", "N.A./ 1"}, {"01", "N.A./01"}};
    for (const auto& c : cases)
        EXPECT_EQ(instruments::info::YesNoText(c.value), c.text) << c.value;
}

TEST(InfoRulesTest, TheFamilyAndTheModeChooseThePage) {
    using P = InstrumentInfo::Page;
    const struct {
        const char* family;
        int mode;
        P page;
    } cases[] = {
        {"Eye-One Display", 2, &InstrumentInfo::i1MBS_ShowData},
        {"i1pro / i1pro 2 (non-xrga)", 7, &InstrumentInfo::i1MBS_ShowData},
        {"i1Display Pro", 3, &InstrumentInfo::i1D3_ShowData},
        {"i1Pro / i1Pro 2 (XRGA)", 0, &InstrumentInfo::i1Pro2DC_ShowData},
        {"i1Pro / i1Pro 2 (XRGA)", 1, &InstrumentInfo::i1Pro2DC_ShowData},
        {"i1Pro / i1Pro 2 (XRGA)", 3, &InstrumentInfo::i1Pro2DC_ShowData},
        {"i1Pro / i1Pro 2 (XRGA)", 2, &InstrumentInfo::i1Pro2PR_ShowData},
        {"i1Pro / i1Pro 2 (XRGA)", 4, nullptr},
        {"i1Pro / i1Pro 2 (XRGA)", -1, nullptr},
        {"i1Pro 3", 0, &InstrumentInfo::i1Pro3DC_ShowData},
        {"i1Pro 3", 1, &InstrumentInfo::i1Pro3DC_ShowData},
        {"i1Pro 3", 2, &InstrumentInfo::i1Pro3PR_ShowData},
        {"i1Pro 3", 3, nullptr},
        {"Spyder5", 3, &InstrumentInfo::Spyder5_ShowData},
        {"spyderx", 0, &InstrumentInfo::SpyderX_ShowData},
        {"", 0, nullptr},
        {"Try to connect again...", 0, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(InstrumentInfo::PageFor(c.family, c.mode) == c.page) << c.family << " " << c.mode;
}

// A query the library leaves unanswered reads empty, never the previous
// key's value, and a value without its NUL is read no further than its area.
using info_test::InfoTest;

TEST_F(InfoTest, OptionQueryClearsTheValueAndStopsAtTheArea) {
    SimDevice& d = add(Sim::kI1Pro64, SimDevice::i1Pro2());
    d.handle = 0x2001;
    d.answers["HWRevision"] = SimAnswer{0, std::nullopt};
    d.answers["SDKVersion"] = SimAnswer{0, QString(300, QLatin1Char('x')), false};
    auto lib = instruments::I1ProLibrary(false);
    OptionQuery q(*lib, 0x2001);
    EXPECT_EQ(q.get("SupplierName"), "X-Rite");
    EXPECT_EQ(q.get("HWRevision"), "");
    EXPECT_EQ(q.get("SDKVersion").size(), 256);
    EXPECT_EQ(q.get("NoSuchKey"), "");
    EXPECT_NE(q.code(), 0);
}
