#pragma once
// What the CRI benchmarks share: the reference tables a start-up loads for
// the colour-rendering window (once per process), and every export field of
// both TM-30 versions as the export dialog stores them.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "colour/rendering_cqs.h"
#include "colour/rendering_cri.h"
#include "colour/rendering_cri2012.h"
#include "colour/tm30_ces.h"

namespace benchsupport {

inline void LoadCriTables() {
    namespace gv = GlobalVariables;
    static const bool loaded = [] {
        gv::CCTuv = gv::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(gv::CCTuv);
        gv::load_CRI_TCS();
        gv::load_CQS_VS();
        gv::load_CRI2012_HL17();
        gv::load_TM3015_CES();
        gv::load_TM3018_CES();
        // The D50 row of the illuminant table, as start-up loads it.
        gv::illuminant(2, 0) = 0.345666841;
        gv::illuminant(2, 1) = 0.35848671;
        gv::illuminant(2, 2) = 0.295846448;
        return true;
    }();
    (void)loaded;
}

// Every data field of every section, both TM-30 versions, all rows.
inline void ChooseEveryExportField() {
    namespace gv = GlobalVariables;
    gv::PrefCRI_DataSelect = "All rows";
    gv::PrefCRI_TM30exportVer = 2;
    gv::PrefCRI_TestSourceFields = "Spectrum\tCCT/XYZ\tDuv\tBrightness\tLER\tRef. data";
    gv::PrefCRI_CRIfields = "Ra\tRi\tR9\tR(9-14)\tR(1-14)\tL*a*b*\tDeltaE*ab";
    gv::PrefCRI_CQSfields = "Qa\tQi\tQf\tQg\tL*a*b*\tDeltaE*ab";
    gv::PrefCRI_CRI2012fields = "Ra 2012\tRi 2012\tJ'a'b'\tDeltaE'";
    gv::PrefCRI_TM3015fields = "Rf \tRg\tRf,skin\tRf,ces\tDeltaE'\tRf,h\tRcs,h\tRhs,h\tP | V | F";
    gv::PrefCRI_GAIfields = "GAI  \tGAI and Ra";
    gv::PrefCRI_MCRIfields = "Rm\tSa\tSi";
}

}  // namespace benchsupport
