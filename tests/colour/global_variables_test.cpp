/*
 * Checks the shared variables of GlobalVariables and the preference table that points into them.
 * The fixture tests look at the start shapes and values, bounds checks, resizing, the handing over
 * of column memory and the reset. The preference tests check the order of the keys, the variable
 * behind several entries and the first-run rules. The variables outlive each test, so whatever a
 * test writes has to be undone by resetForTests: the fixture calls it on both sides of a test, and
 * the plain test that writes through the table calls it itself.
 */
#include "colour/global_variables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gv = GlobalVariables;
using DoubleMatrix = gv::Array<double, 2>;
using IntegerArray = gv::Array<int, 1>;

namespace {

// GoogleTest builds a new fixture object for each test, but the variables live at namespace scope
// and would carry values from one test to the next without these resets.
class GlobalStateTest : public ::testing::Test {
protected:
    void SetUp() override { gv::resetForTests(); }
    void TearDown() override { gv::resetForTests(); }
};

// Collects the last valid index of each dimension, not its size: {7, 2} stands for 8 by 3
// elements.
template <class T, int N>
std::vector<int> bounds(const tessara::Array<T, N>& a) {
    std::vector<int> ub;
    for (int d = 0; d < N; ++d)
        ub.push_back(a.ubound(d));
    return ub;
}

TEST_F(GlobalStateTest, ArraysStartWithTheirDeclaredShapesAndZeroElements) {
    using V = std::vector<int>;
    EXPECT_EQ(bounds(gv::XYZvector), V{3});
    EXPECT_EQ(bounds(gv::LabVector), V{2});
    EXPECT_EQ(bounds(gv::CLIPstatus), V{3});
    EXPECT_EQ(bounds(gv::spectrumVector), V{35});
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces; a one-number list needs none.
    EXPECT_EQ(bounds(gv::illuminant), (V{7, 2}));
    EXPECT_EQ(bounds(gv::illuminantIDStr), (V{7, 1}));
    // 25 entries of 3 by 3 values, which block() addresses by the first index.
    EXPECT_EQ(bounds(gv::primaries), (V{24, 2, 2}));
    EXPECT_EQ(bounds(gv::RGBtoXYZ), (V{24, 2, 2}));
    EXPECT_EQ(bounds(gv::gamma), (V{24, 4}));
    EXPECT_EQ(bounds(gv::CIEdata), (V{2, 46}));
    EXPECT_EQ(bounds(gv::CMYKdata), (V{1, 5, 7}));
    EXPECT_EQ(bounds(gv::Macbeth), (V{2, 1, 18}));
    EXPECT_EQ(bounds(gv::CCTuv), (V{2, 1847}));
    EXPECT_EQ(bounds(gv::CES3018), (V{70, 98}));
    EXPECT_EQ(bounds(gv::AlarmCodesRGB), V{15});
    EXPECT_EQ(bounds(gv::LCHab), (V{1, 2}));
    EXPECT_EQ(bounds(gv::D1_Compare), (V{3, 650}));
    EXPECT_EQ(bounds(gv::D2PadIndex), (V{6, 3}));
    EXPECT_EQ(bounds(gv::HVC_Data), (V{6, 650}));
    // An upper bound of 0 still means one element, here one column of 36 values. An array without
    // elements has the upper bound -1, as PlanckX below.
    EXPECT_EQ(bounds(gv::Sample_spectrumArray), (V{35, 0}));
    EXPECT_EQ(bounds(gv::Sample_NameArray), V{0});
    EXPECT_EQ(bounds(gv::QuadArray), (V{3, 0}));
    EXPECT_EQ(bounds(gv::Wh_UVfilter), V{1});
    EXPECT_EQ(bounds(gv::PrefMunsell_RGBin), V{2});

    // No elements until their writers fill them.
    EXPECT_EQ(gv::PlanckX.ubound(), -1);
    EXPECT_EQ(gv::PlanckY.count(), 0u);
    EXPECT_EQ(gv::displayProfilesName.ubound(), -1);
    EXPECT_EQ(gv::displayProfilesPath.ubound(), -1);

    // Covers the whole first row, 1848 elements. ASSERT ends the test at the first wrong one
    // instead of reporting each.
    for (int i = 0; i <= 1847; ++i)
        ASSERT_EQ(gv::CCTuv(0, i), 0.0);
    for (int s = 0; s <= 24; ++s)
        ASSERT_TRUE(gv::spaceIDStr(s).isEmpty());
    EXPECT_TRUE(gv::illuminantIDStr(7, 1).isEmpty());
    EXPECT_EQ(gv::Sample_IDarray(0), 0);
}

// The two exceptions are InstrumentCalRequired, which starts true, and PrefMunsell_DeltaFormula,
// which starts with a formula name.
TEST_F(GlobalStateTest, ScalarsStartAtZeroExceptTheTwoNamedOnes) {
    EXPECT_TRUE(gv::InstrumentCalRequired);
    EXPECT_EQ(gv::PrefMunsell_DeltaFormula, "CIEDE2000");
    EXPECT_EQ(gv::spaceID, 0);
    EXPECT_EQ(gv::illuminantID, 0);
    EXPECT_FALSE(gv::RealQuit);
    EXPECT_TRUE(gv::InstrumentNameInternal.isEmpty());
    EXPECT_TRUE(gv::InstrumentType.isEmpty());
    EXPECT_EQ(gv::i1Pro2_Handle, 0);
    EXPECT_EQ(gv::i1Pro3_Handle, 0);
    EXPECT_EQ(gv::i1D3_Handle, 0);
    EXPECT_EQ(gv::i1MBS, nullptr);
    // An empty optional tells "no date yet" apart from any real date.
    EXPECT_FALSE(gv::i1D3_LastCalDate.has_value());
    EXPECT_EQ(gv::spectrumBW, 0);
    EXPECT_EQ(gv::sp1color, 0u);
    EXPECT_FALSE(gv::D1CompareLoaded || gv::D2CompareLoaded || gv::D1ConvertLoaded ||
                 gv::D2ConvertLoaded);
    EXPECT_EQ(gv::DeltaExtent, 0.0);
}

TEST_F(GlobalStateTest, OutOfBoundsIndexThrowsBeforeAnythingIsWritten) {
    gv::XYZvector(3) = 1.0;  // the spare element is in bounds
    // The index is checked while the element is being looked up, so the exception leaves before
    // the assignment can happen.
    EXPECT_THROW(gv::XYZvector(4) = 1.0, gv::OutOfBoundsException);
    EXPECT_THROW(gv::XYZvector(-1), gv::OutOfBoundsException);
    EXPECT_THROW(gv::illuminant(8, 0), gv::OutOfBoundsException);
    EXPECT_THROW(gv::illuminant(0, 3), gv::OutOfBoundsException);
    EXPECT_THROW(gv::RGBtoXYZ(25, 0, 0), gv::OutOfBoundsException);
    EXPECT_THROW(gv::RGBtoXYZ.block(25), gv::OutOfBoundsException);
    // With the upper bound at -1 even index 0 is outside.
    EXPECT_THROW(gv::PlanckX(0), gv::OutOfBoundsException);
    // A 64-bit index far beyond int range is still caught, not wrapped.
    EXPECT_THROW(gv::CCTuv(0, int64_t{1} << 33), gv::OutOfBoundsException);
    // The failed accesses above left the first element at its start value.
    EXPECT_EQ(gv::XYZvector(0), 0.0);
}

TEST_F(GlobalStateTest, ResizeKeepsOverlappingElementsAndAppendGrows) {
    gv::Sample_spectrumArray(35, 0) = 7.0;
    // The arguments are new upper bounds, not counts: 36 by 1 elements become 71 by 5. The old
    // value must stay at the same index pair although the column length changes.
    gv::Sample_spectrumArray.resize(70, 4);
    EXPECT_EQ(gv::Sample_spectrumArray.ubound(0), 70);
    EXPECT_EQ(gv::Sample_spectrumArray.ubound(1), 4);
    EXPECT_EQ(gv::Sample_spectrumArray(35, 0), 7.0);
    EXPECT_EQ(gv::Sample_spectrumArray(70, 4), 0.0);
    // Shrinking the first dimension to 10 elements drops row 35, so the index that held 7.0 is now
    // refused.
    gv::Sample_spectrumArray.resize(9, 0);
    EXPECT_THROW(gv::Sample_spectrumArray(35, 0), gv::OutOfBoundsException);

    // Appending to an array without elements moves its upper bound from -1 to 0, and the second
    // call moves it to 1.
    gv::PlanckX.append(0.5);
    gv::PlanckX.append(0.6);
    EXPECT_EQ(gv::PlanckX.ubound(), 1);
    EXPECT_EQ(gv::PlanckX(1), 0.6);

    // Blocks address rows and matrices of the table.
    gv::RGBtoXYZ(22, 1, 2) = 0.25;
    // The block is one 3 by 3 matrix stored row after row, so row 1, column 2 is at offset 1 * 3 +
    // 2 = 5.
    EXPECT_EQ(gv::RGBtoXYZ.block(22)[1 * 3 + 2], 0.25);
}

TEST_F(GlobalStateTest, TheSpectraArrayTakesAndGivesItsColumnsWithoutACopy) {
    // Sample after sample, three values each, as a parse leaves them, with
    // room for more.
    std::vector<double> values;
    // Room for 16 values while 12 are filled, so that a fifth column of three fits later without
    // new memory.
    values.reserve(16);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            values.push_back(10.0 * i + k);
    // Taken before the move, since the vector gives up its buffer there. The later checks compare
    // against this address.
    const double* memory = values.data();
    // Adopt takes counts, unlike resize: 3 values by 4 samples give the upper bounds 2 and 3.
    gv::Sample_spectrumArray = gv::ColumnArray<double>::Adopt(std::move(values), 3, 4);
    EXPECT_EQ(gv::Sample_spectrumArray.data(), memory) << "taken, not copied";
    EXPECT_EQ(bounds(gv::Sample_spectrumArray), (std::vector<int>{2, 3}));
    // The first index runs within a sample: value 2 of sample 1 is at offset 1 * 3 + 2 = 5 and
    // holds 10 * 1 + 2 = 12.
    EXPECT_EQ(gv::Sample_spectrumArray(2, 1), 12.0);
    EXPECT_EQ(gv::Sample_spectrumArray.column(3)[1], 31.0);
    EXPECT_THROW(gv::Sample_spectrumArray(3, 0), gv::OutOfBoundsException);
    EXPECT_THROW(gv::Sample_spectrumArray.column(4), gv::OutOfBoundsException);

    // Columns added at the end: the others stay in their memory.
    gv::Sample_spectrumArray.resize(2, 4);
    // Five columns of three need 15 values, within the 16 reserved, and the column length is
    // unchanged, so nothing has to move.
    EXPECT_EQ(gv::Sample_spectrumArray.data(), memory);
    EXPECT_EQ(gv::Sample_spectrumArray(1, 3), 31.0);
    EXPECT_EQ(gv::Sample_spectrumArray(1, 4), 0.0);

    // Release hands the same buffer back with all 15 values, the added column included, and leaves
    // the array without columns, so that even (0, 0) throws.
    std::vector<double> given = gv::Sample_spectrumArray.Release();
    EXPECT_EQ(given.data(), memory);
    EXPECT_EQ(given.size(), 15u);
    EXPECT_EQ(gv::Sample_spectrumArray.extent(1), 0);
    EXPECT_THROW(gv::Sample_spectrumArray(0, 0), gv::OutOfBoundsException);

    // Bounds of 3 by 2 need 6 values and only 5 are given.
    EXPECT_THROW(gv::ColumnArray<double>::Adopt(std::vector<double>(5), 3, 2), gv::OutOfBoundsException)
        << "fewer values than the bounds hold";
}

// Changes one variable of each kind (fixed and growing arrays, strings, a flag, an optional date,
// a number), so a kind left out of the reset shows up here.
TEST_F(GlobalStateTest, ResetRestoresEveryKindOfProperty) {
    gv::XYZvector(1) = 5;
    gv::PlanckX.append(1.0);
    gv::displayProfilesName.resize(2);
    gv::Sample_NameArray.resize(10);
    gv::spaceIDStr(22) = "sRGB";
    gv::InstrumentCalRequired = false;
    gv::PrefMunsell_DeltaFormula = "CMC";
    gv::winCaption = "Zelvarin Tessara ";
    gv::i1D3_LastCalDate = QDateTime::currentDateTime();
    gv::OSversion = 0x1234;

    gv::resetForTests();

    EXPECT_EQ(gv::XYZvector(1), 0.0);
    EXPECT_EQ(gv::PlanckX.ubound(), -1);
    EXPECT_EQ(gv::displayProfilesName.ubound(), -1);
    // Back to its start shape of one element, whereas the two arrays above return to having none.
    EXPECT_EQ(gv::Sample_NameArray.ubound(), 0);
    EXPECT_TRUE(gv::spaceIDStr(22).isEmpty());
    EXPECT_TRUE(gv::InstrumentCalRequired);
    EXPECT_EQ(gv::PrefMunsell_DeltaFormula, "CIEDE2000");
    EXPECT_TRUE(gv::winCaption.isEmpty());
    EXPECT_FALSE(gv::i1D3_LastCalDate.has_value());
    EXPECT_EQ(gv::OSversion, 0);
}

TEST(PreferenceTable, HoldsTheFileKeysOnceEachInFileOrder) {
    const auto table = gv::PreferenceTable();
    // ASSERT, because the subscripts below reach up to 134 and need the full table.
    ASSERT_EQ(table.size(), 135u);
    std::set<std::string> keys;
    // The insertion reports false in its second member when the key is already in the set, which
    // names the duplicate.
    for (const auto& e : table)
        EXPECT_TRUE(keys.insert(e.key).second) << e.key;
    // Fixed positions at both ends and on neighbouring entries such as 31 and 32 or 58 and 59: a
    // key inserted or removed before one of them shifts it and fails the check.
    EXPECT_STREQ(table[0].key, "PrefInstrument");
    EXPECT_STREQ(table[31].key, "PrefMeasCondSp2");
    EXPECT_STREQ(table[32].key, "PrefRGBvsRGB_RGBsp1");
    EXPECT_STREQ(table[58].key, "PrefMunsell_MeasSpace");
    EXPECT_STREQ(table[59].key, "PrefCRI_Metric1");
    EXPECT_STREQ(table[97].key, "PrefMeasCondGraph");
    EXPECT_STREQ(table[98].key, "ST_GUI_ISO");
    EXPECT_STREQ(table[134].key, "PrefLastFolderSaveUVfilter");
    // The report texts of the TM-30 report being made are not kept.
    EXPECT_EQ(gv::FindPreference(u"PrefCRI_RptDate"), nullptr);
    EXPECT_EQ(gv::FindPreference(u"Custom_IlluminantStr"), nullptr);
}

// Each std::get names the pointer type expected for the entry and throws if the target holds
// another one, so type and address are checked together.
TEST(PreferenceTable, EntriesReachTheirPropertiesWithTheirKinds) {
    gv::resetForTests();
    const auto* e = gv::FindPreference(u"gammaMode");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, gv::PrefKind::Integer);
    *std::get<int*>(e->target) = 3;
    EXPECT_EQ(gv::gammaMode, 3);

    e = gv::FindPreference(u"Custom_IllumStr2");
    ASSERT_NE(e, nullptr);
    // A single string inside an array is reached by the array's address and an index: the key
    // ending in 2 leads to element 1.
    const auto ref = std::get<gv::StringElementRef>(e->target);
    EXPECT_EQ(ref.array, &gv::Custom_IlluminantStr);
    EXPECT_EQ(ref.index, 1);

    EXPECT_EQ(std::get<DoubleMatrix*>(gv::FindPreference(u"Custom_primaries")->target),
              &gv::Custom_primaries);
    EXPECT_EQ(std::get<IntegerArray*>(gv::FindPreference(u"PrefMunsell_RGBin")->target),
              &gv::PrefMunsell_RGBin);
    EXPECT_EQ(std::get<double*>(gv::FindPreference(u"ST_nFactor")->target), &gv::ST_nFactor);
    EXPECT_EQ(std::get<QString*>(gv::FindPreference(u"PrefMunsell_DeltaFormula")->target),
              &gv::PrefMunsell_DeltaFormula);
    // Undoes the write to gammaMode made through the table, as no fixture does it here.
    gv::resetForTests();
}

TEST(PreferenceTable, FirstRunValuesAndTheirConditions) {
    using R = gv::FirstRunRule;
    // Looks up the rule without a null check, so each key used below has to be in the table.
    auto rule = [](const char16_t* key) { return gv::FindPreference(key)->firstRun; };
    EXPECT_EQ(rule(u"PrefDisplayType").value.toString(), "LCD");
    EXPECT_EQ(rule(u"space1ID").value.toInt(), 1);
    EXPECT_EQ(rule(u"space2ID").value.toInt(), 22);
    EXPECT_EQ(rule(u"gammaMode").value.toInt(), 1);
    EXPECT_DOUBLE_EQ(rule(u"DeltaPad").value.toDouble(), 0.2);
    EXPECT_EQ(rule(u"PrefRGBvsRGB_RGBsp2").rule, R::Random0to255);
    EXPECT_EQ(rule(u"PrefInstrument").rule, R::Keep);
    EXPECT_EQ(rule(u"PrefRGBvsRGB_clipXYZ").rule, R::Keep);

    const auto code = rule(u"Custom_SpaceCode");
    EXPECT_EQ(code.rule, R::WhenGuardShort);
    // Besides its value this rule carries a guard key and a byte count. Here the key is its own
    // guard; ST_nFactor below is guarded by ST_GUI_D.
    EXPECT_STREQ(code.guardKey, "Custom_SpaceCode");
    EXPECT_EQ(code.guardBytes, 8);
    EXPECT_EQ(code.value.toString(), "99020101");
    const auto white = rule(u"Custom_Illuminant").value.value<QList<double>>();
    ASSERT_EQ(white.size(), 3);
    // The third coordinate is what the first two leave of 1, about 0.29585. The comparison is
    // exact, so the subtractions must be done in this order to round alike.
    EXPECT_EQ(white[2], (1 - 0.345666841) - 0.35848671);
    EXPECT_EQ(rule(u"Custom_gamma").value.value<QList<double>>().at(4), 0.555556);
    EXPECT_EQ(rule(u"Custom_primaries").value.value<QList<double>>().size(), 9);

    const auto n = rule(u"ST_nFactor");
    EXPECT_STREQ(n.guardKey, "ST_GUI_D");
    EXPECT_EQ(n.guardBytes, 14);
    EXPECT_DOUBLE_EQ(n.value.toDouble(), 1.7);
    EXPECT_EQ(rule(u"ST_GUI_ISO").value.toString(), "312060120601206009");
    EXPECT_EQ(rule(u"ST_GUI_Wh").guardBytes, 1);
}

}  // namespace
